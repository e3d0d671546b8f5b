// The editor rebuilt through the real engine facade whenever a processing becomes current: tiles,
// panels, layout from <ipgui>, render targets, wires, housekeeping, parameter forwarding and the
// script refresh, with real node plug-ins and real script files.

#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixNodeActionInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSet>

// Feeds processing XML to the pump and compares what the editor makes of it: the scene, the
// message boxes, the engine's stored parameters and the stored layout XML. The fixture gives a
// test its own script directory and an editor connected to the pump, so that load() has rebuilt
// the scene by the time it returns. Script changes take another path: the files are edited or
// touched on disk and slotRefreshScripts() compares them with the current panels. Deleted panels
// and controls are watched through QPointer or counted by class, after pending deferred deletions
// have been carried out.
FACADE_WINDOW_ENVIRONMENT();

using scripttest::Boxes;

namespace
{
// One connection, from src to sat, with gain left unconnected. Tests that load this graph can
// therefore expect three nodes and exactly one wire.
const char* const Graph = "<ipgraph version=\"1.0\">"
                          "<node id=\"src\" type=\"filein\"/>"
                          "<node id=\"sat\" type=\"Saturation\">"
                          "<connection parent=\"src\" outport=\"out\" inport=\"in\"/></node>"
                          "<node id=\"gain\" type=\"Gain\"/>"
                          "</ipgraph>";

// The sections follow the graph inside the <ip> element, so processing("") is the bare graph
// without layout or render targets. Another graph can replace the default one.
QString processing(const QString& sections, const char* graph = Graph)
{
    return QStringLiteral("<ip>") + graph + sections + QStringLiteral("</ip>");
}

// The parameter name must match the engine's, because the same name is used to look up the control
// and to read the stored value. The title differs from the node type, which shows that it came
// from the script.
const char* const SaturationScript = "var panel = new ParameterWidget();\n"
                                     "panel.setTitle(\"Sat\");\n"
                                     "panel.addDouble(\"saturation\", 4, 0.0, 4.0);\n";
const char* const GainScript = "var panel = new ParameterWidget();\n"
                               "panel.addDouble(\"gain\", 4, -10.0, 10.0);\n";
const char* const InputScript = "var panel = new ParameterWidget();\n"
                                "panel.addString(\"filename\");\n";

class RebuildTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The directory carries the test's name, so scripts that one test changes or deletes do
        // not affect the next.
        dir = scripttest::makeDir(facadetest::settingsDir(), QStringLiteral("scripts-") + info->name());
        // The variable belongs to the whole process, so TearDown has to unset it again.
        qputenv(Zr::EnvScriptPath, dir.toLocal8Bit());
        script("Saturation.js", SaturationScript);
        script("Gain.js", GainScript);
        script("filein.js", InputScript);
        Zr::ZrCredentials& credentials = *facadetest::window().credentials();
        credentials.storeEntry(Zr::ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(Zr::ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new Zr::ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr,
                                                nullptr, Zr::ZrNodeMatrixParameterWidgetFactory::LookupByNodeName,
                                                nullptr));
        // From here on the editor follows the pump; a processing loaded earlier would not have
        // been announced to it.
        editor->setImagePump(pump.get());
    }
    void TearDown() override
    {
        // The editor holds the pump it was given, so it goes before the base fixture is torn down.
        editor.reset();
        qunsetenv(Zr::EnvScriptPath);
        facadetest::FacadeTest::TearDown();
    }

    void script(const QString& file, const QString& text) { scripttest::writeFile(dir + "/" + file, text); }
    // A failed assertion here leaves this function but not the calling test, which goes on with
    // the scene as it is.
    void load(const QString& xml)
    {
        const ErrorValue e = pump->setProcessingXml(xml);
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }
    Zr::ZrNode* node(const QString& name) { return editor->scene()->node(name); }
    QStringList wireNames()
    {
        QStringList names;
        for (Zr::ZrNodeWire* wire : editor->scene()->wirings())
            names << wire->wireName();
        return names;
    }
    // Reads the entries from the engine's layout XML, not from the scene. That makes entries
    // visible which have no tile, and so shows what housekeeping removed or kept.
    QStringList guiNodeNames()
    {
        QStringList names;
        for (TiXmlElement* e = pump->getGuiXmlHandle()->FirstChildElement("Node"); e; e = e->NextSiblingElement("Node"))
            names << QString::fromUtf8(e->Attribute("name"));
        return names;
    }
    // Looks on the node's own panel, not among its extended widgets. A missing node, panel or
    // control gives null, so callers check the result before using it.
    Zr::ZrNodeMatrixParameterCommInterface* control(const QString& nodeName, const QString& parameter)
    {
        Zr::ZrNode* n = node(nodeName);
        return n && n->parameterWidget() ? n->parameterWidget()->childWidget(parameter) : nullptr;
    }

    QString dir;
    std::unique_ptr<Zr::ZrNodeMatrixEditor> editor;
};
} // namespace

TEST_F(RebuildTest, TilesPanelsLayoutWiresAndHousekeeping)
{
    // The catcher is created before the load so that boxes shown during the rebuild are counted.
    Boxes boxes;
    // The layout mixes valid values with unreadable numbers, an unknown port and entries for nodes
    // absent from the graph. They must be tolerated without a box.
    load(processing("<ipgui>"
                    "<Node name=\"gone1\" col=\"7\"/>"
                    "<Node name=\"sat\" col=\"3\" row=\"2\" col_extent=\"2\" row_extent=\"x\">"
                    "<Port name=\"in\" index=\"x\"/><Port name=\"out\" index=\"5\"/><Port name=\"nosuch\" index=\"2\"/>"
                    "<Export row=\"a\" col=\"3\"/></Node>"
                    "<Node name=\"gone2\"/>"
                    "<Node name=\"gain\"/>"
                    "</ipgui>"
                    "<output version=\"1.0\"><target id=\"sat\" type=\"Saturation\"><port id=\"out\"/>"
                    "<port id=\"nosuch\"/></target></output>"));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("|").toStdString();
    ASSERT_EQ(editor->scene()->nodes().size(), 3);
    EXPECT_TRUE(editor->nodeTypesLoaded());

    Zr::ZrNode* sat = node("sat");
    ASSERT_NE(sat, nullptr);
    // The point holds column, then row: col="3" and row="2" give (3, 2).
    EXPECT_EQ(sat->getIndex(), QPoint(3, 2));
    EXPECT_EQ(sat->colSpan(), 2);
    EXPECT_EQ(sat->rowSpan(), 1); // "x" reads as 0, the tile keeps at least one row
    const QMap<QString, unsigned int> indexes = sat->currentPortIndexes();
    // index="x" reads as 0. The fallback 99 tells a port that is missing from the map apart from
    // one whose index really is 0.
    EXPECT_EQ(indexes.value("in", 99), 0u);
    EXPECT_EQ(indexes.value("out", 99), 5u);
    EXPECT_FALSE(indexes.contains("nosuch"));
    // Here the row comes first, the reverse of getIndex(). The unreadable row "a" gives -1, while
    // column 3 is kept.
    EXPECT_EQ(sat->exportIndex, QPoint(-1, 3));
    // The target marks both the node and its port "out"; the unknown port in the same target does
    // not prevent that.
    EXPECT_TRUE(sat->isProcessingRenderTarget());
    EXPECT_TRUE(sat->outputPort("out", Zr::NormalPort)->isProcessingRenderTarget());

    // Only a name: row 0, column 0, one by one.
    EXPECT_EQ(node("gain")->getIndex(), QPoint(0, 0));
    EXPECT_EQ(node("gain")->colSpan(), 1);
    // No entry: the free tile nearest the origin.
    EXPECT_NE(node("src")->getIndex(), QPoint(0, 0));
    // The origin is taken by gain, so src has to land elsewhere, and (-1, -1) is ruled out as
    // well.
    EXPECT_NE(node("src")->getIndex(), QPoint(-1, -1));

    // Panels from the scripts, processor from the engine's render mode.
    ASSERT_NE(sat->parameterWidget(), nullptr);
    EXPECT_EQ(sat->parameterWidget()->title(), QStringLiteral("Sat"));
    EXPECT_EQ(sat->parameterWidget()->processor(), Zr::ZrNodeMatrixParameterWidget::GPU);
    ASSERT_NE(node("src")->parameterWidget(), nullptr);
    EXPECT_EQ(node("src")->parameterWidget()->processor(), Zr::ZrNodeMatrixParameterWidget::CPU);
    ASSERT_NE(control("sat", "saturation"), nullptr);
    // The script does not mention 1.0, so the rebuild must have filled the control with a value
    // after creating it.
    EXPECT_EQ(control("sat", "saturation")->currentSetting().toDouble(), 1.0);
    EXPECT_TRUE(node("src")->inputPort(QStringLiteral("slaveport"), Zr::SlavePort) != nullptr);

    const QStringList first = wireNames();
    ASSERT_EQ(first.size(), 1);
    // A UUID written with braces has this length: 32 hexadecimal digits, 4 hyphens and 2 braces
    // make 38.
    EXPECT_EQ(first[0].size(), 38);
    EXPECT_TRUE(first[0].startsWith('{') && first[0].endsWith('}'));

    // Two consecutive stale entries went in one pass; the others stay.
    EXPECT_FALSE(guiNodeNames().contains("gone1"));
    EXPECT_FALSE(guiNodeNames().contains("gone2"));
    EXPECT_TRUE(guiNodeNames().contains("sat"));

    // The same processing again: new wire names.
    load(processing(""));
    ASSERT_EQ(wireNames().size(), 1);
    // The graph is unchanged, so a differing name shows that the wire was made anew instead of
    // being kept.
    EXPECT_NE(wireNames()[0], first[0]);
}

TEST_F(RebuildTest, EmptyGraphOnlyEmptiesTheScene)
{
    load(processing(""));
    // Makes sure there is something to empty; otherwise the checks below would also pass on a
    // scene that was never filled.
    ASSERT_EQ(editor->scene()->nodes().size(), 3);
    load(QStringLiteral("<ip><ipgraph version=\"1.0\"/><ipgui><Node name=\"stale\"/></ipgui></ip>"));
    EXPECT_TRUE(editor->scene()->nodes().isEmpty());
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
    EXPECT_TRUE(guiNodeNames().contains("stale")); // no housekeeping
}

TEST_F(RebuildTest, HousekeepingKeepsEntriesOfFailedNodesAndRefusesOldMasterControls)
{
    Boxes boxes;
    // The signal is emitted by hand, in place of an engine that refuses a node. Two emissions for
    // the same name make the rebuild report 2 errors.
    emit pump->IpGraphError("ghost", "engine refused");
    emit pump->IpGraphError("ghost", "again");
    // Drops boxes raised by the signals themselves, so that the comparison below sees just those
    // of the rebuild.
    boxes.clear();
    load(processing("<ipgui><Node name=\"ghost\"/><Node name=\"stale\"/></ipgui>"));
    EXPECT_EQ(boxes.texts(), QStringList({"Node [ghost] wasn't created due to 2 IpGraph error(s)."}));
    // Neither ghost nor stale is in the graph. The recorded errors save the entry of ghost, so its
    // layout survives a node that could not be created; stale has none and is removed.
    EXPECT_TRUE(guiNodeNames().contains("ghost"));
    EXPECT_FALSE(guiNodeNames().contains("stale"));
    // The rebuild uses up the recorded errors, so a later one does not report them again.
    EXPECT_TRUE(editor->ipGraphErrors().isEmpty());

    boxes.clear();
    load(processing("<ipgui><MasterControl name=\"m\"/><Node name=\"stale\"/></ipgui>"));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].text, QStringLiteral("Please migrate your processing XML!"));
    EXPECT_EQ(boxes.all()[0].detail, QStringLiteral("MasterControls must not appear in section <ipgui> anymore.\nMove "
                                                    "<MasterControl> elements to section <ipmastercontrol> (as is)."));
    // This entry was removed by the previous load but stays now: a MasterControl in <ipgui> stops
    // housekeeping for the whole section.
    EXPECT_TRUE(guiNodeNames().contains("stale"));
}

TEST_F(RebuildTest, PanelEditReachesTheEngineStore)
{
    Boxes boxes;
    load(processing(""));
    Zr::ZrNodeMatrixParameterCommInterface* saturation = control("sat", "saturation");
    ASSERT_NE(saturation, nullptr);
    // preset() puts the value into the control and sendMessage() passes it on, through the panel
    // and the editor, to the engine's store.
    saturation->preset(QVariant(2.5));
    saturation->sendMessage(false);
    EXPECT_EQ(pump->getNodeParameter("Saturation", "sat", "saturation").toDouble(), 2.5);

    // The pair holds node type first, then node name. Calling the slot directly tests the
    // forwarding without a control.
    editor->slotForwardNodeMessage(qMakePair(QStringLiteral("Gain"), QStringLiteral("gain")), "gain", QVariant(0.75),
                                   true);
    EXPECT_EQ(pump->getNodeParameter("Gain", "gain", "gain").toDouble(), 0.75);
    EXPECT_EQ(boxes.count(), 0); // no preview: nothing to render, nothing failed

    // Without an engine interface messages are dropped.
    editor->setImagePump(nullptr);
    editor->slotForwardNodeMessage(qMakePair(QStringLiteral("Gain"), QStringLiteral("gain")), "gain", QVariant(0.5),
                                   true);
    // The store still holds 0.75 from the earlier call and not 0.5. It can be read because only
    // the editor was detached; the pump itself lives on.
    EXPECT_EQ(pump->getNodeParameter("Gain", "gain", "gain").toDouble(), 0.75);
}

TEST_F(RebuildTest, RefreshFollowsTouchedAddedAndDeletedScripts)
{
    Boxes boxes;
    load(processing(""));
    // The old panels are kept for comparison: the same pointer after a refresh means that the
    // panel was not replaced.
    Zr::ZrNodeMatrixParameterWidget* oldSat = node("sat")->parameterWidget();
    Zr::ZrNodeMatrixParameterWidget* oldGain = node("gain")->parameterWidget();
    ASSERT_NE(oldSat, nullptr);
    // Saturation starts without a .jsn script, so its time stamp is invalid. The file's later
    // appearance is what the refresh has to notice.
    ASSERT_FALSE(oldSat->timeStamp(".jsn").isValid());

    // Nothing changed: only the checks.
    editor->slotRefreshScripts();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.all()[0].text, QStringLiteral("Node refreshment report"));
    // In the report a "Checking:" line names the node and a line starting with "- " tells what was
    // done, so none of the latter means no change.
    EXPECT_FALSE(boxes.all()[0].detail.contains("- "));
    EXPECT_EQ(node("sat")->parameterWidget(), oldSat);

    // A second script appears for Saturation, Gain's first script is touched, filein's is deleted.
    boxes.clear();
    script("Saturation.jsn", "Node.setTitle(\"Sat2\");\n");
    // One hour back is sure to differ from the recorded time, however coarse the file system's
    // clock. It also shows that an older time counts as a change, not just a newer one.
    scripttest::touch(dir + "/Gain.js", QDateTime::currentDateTime().addSecs(-3600));
    QFile::remove(dir + "/filein.js");
    // A QPointer becomes null when its object is destroyed. Comparing addresses would not prove
    // deletion, since a new panel may be allocated at the old address.
    QPointer<Zr::ZrNodeMatrixParameterWidget> guardSat(oldSat);
    QPointer<Zr::ZrNodeMatrixParameterWidget> guardGain(oldGain);
    editor->slotRefreshScripts();
    ASSERT_EQ(boxes.count(), 1);
    const QString report = boxes.all()[0].detail;
    EXPECT_TRUE(report.contains("Checking: sat/Saturation\n- Updating parameter widget.\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("Checking: gain/Gain\n- Updating parameter widget.\n")) << report.toStdString();
    EXPECT_TRUE(report.contains("Checking: src/filein\n- Removing parameter widget.\n")) << report.toStdString();
    EXPECT_TRUE(guardSat.isNull());
    EXPECT_TRUE(guardGain.isNull());
    ASSERT_NE(node("sat")->parameterWidget(), nullptr);
    // The title comes from the .jsn script and has replaced the "Sat" set by the .js script.
    EXPECT_EQ(node("sat")->parameterWidget()->title(), QStringLiteral("Sat2"));
    // Neither script selects a processor, so the fresh panel must be given the node's render mode
    // again.
    EXPECT_EQ(node("sat")->parameterWidget()->processor(), Zr::ZrNodeMatrixParameterWidget::GPU);
    EXPECT_EQ(node("src")->parameterWidget(), nullptr);

    // The script comes back: the panel is created again.
    boxes.clear();
    script("filein.js", InputScript);
    editor->slotRefreshScripts();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.all()[0].detail.contains("Checking: src/filein\n- Creating parameter widget.\n"));
    EXPECT_NE(node("src")->parameterWidget(), nullptr);

    // No script at all for a type.
    boxes.clear();
    QFile::remove(dir + "/filein.js");
    // The first refresh removes the panel and its report is discarded. Only the second one meets a
    // node with neither script nor panel, which is a case of its own in the report.
    editor->slotRefreshScripts();
    boxes.clear();
    editor->slotRefreshScripts();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.all()[0].detail.contains("Checking: src/filein\n- No script available for this node.\n"));
}

// A node type's script fault is told once for all the nodes of that type, in a rebuild and in a
// refresh: a query that does not compile, an uncaught exception.
TEST_F(RebuildTest, AScriptFaultIsToldOnceForAllNodesOfItsType)
{
    // Both nodes use Gain.js, so a fault told per node would give two boxes where one is expected.
    const char* const twoGains = "<ipgraph version=\"1.0\"><node id=\"gain\" type=\"Gain\"/>"
                                 "<node id=\"gain2\" type=\"Gain\"/></ipgraph>";
    struct Case
    {
        // The first text names the case in failure output, the second is added to the valid
        // script, and the third must occur in the box.
        const char* what;
        const char* appended;
        const char* says;
    };
    const Case cases[] = {
        {"a query that does not compile", "new Util().XmlQuery(\"for $x in\");\n", "syntax error"},
        {"an uncaught exception", "throw \"broken\";\n", "Uncaught exception"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The file is written afresh from GainScript, so the fault of the previous case does not
        // carry over.
        script("Gain.js", QString(GainScript) + c.appended);
        Boxes boxes;
        load(processing("", twoGains));
        // A faulty script must not cost the nodes their tiles.
        ASSERT_EQ(editor->scene()->nodes().size(), 2);
        ASSERT_EQ(boxes.count(), 1) << boxes.texts().join("|").toStdString();
        EXPECT_TRUE(boxes.all()[0].text.contains(c.says)) << boxes.all()[0].text.toStdString();

        boxes.clear();
        // The new time makes the refresh run the script again although its text is the same.
        scripttest::touch(dir + "/Gain.js", QDateTime::currentDateTime().addSecs(-3600));
        editor->slotRefreshScripts();
        // The fault is told once while the two nodes are refreshed, and the report follows as the
        // second box.
        ASSERT_EQ(boxes.count(), 2) << boxes.texts().join("|").toStdString();
        EXPECT_TRUE(boxes.all()[0].text.contains(c.says)) << boxes.all()[0].text.toStdString();
        EXPECT_EQ(boxes.all()[1].text, QStringLiteral("Node refreshment report"));
    }
}

namespace
{
// The graph of every installed node type, each with its shipped script.
QString everyInstalledType(Zr::ZrImagePump& pump)
{
    std::string graph = "<ipgraph version=\"1.0\">";
    int i = 0;
    for (const NodeTypeInfo& type : pump.getAvailableNodeTypes())
        graph += "<node id=\"n" + std::to_string(i++) + "\" type=\"" + type.type + "\"/>";
    return processing("", (graph + "</ipgraph>").c_str());
}

// Widgets by class name, as many as exist now; deferred deletions done first.
QMap<QString, int> livingWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMap<QString, int> counts;
    for (QWidget* widget : QApplication::allWidgets())
        ++counts[QString::fromLatin1(widget->metaObject()->className())];
    return counts;
}

// Gives text such as "QLabel=3 QWidget=5", so that a failed comparison names the classes that
// differ. QMap iterates in key order, hence equal counts give equal text.
std::string countsText(const QMap<QString, int>& counts)
{
    QStringList parts;
    for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
        parts << it.key() + "=" + QString::number(it.value());
    return parts.join(' ').toStdString();
}
} // namespace

TEST_F(RebuildTest, ShippedScriptsBuildEveryInstalledTypeWithoutABox)
{
    // The editor already exists at this point, so the test relies on the script path being looked
    // up during the rebuild. With the variable unset, the scripts directory beside the program is
    // used.
    qunsetenv(Zr::EnvScriptPath);
    // Stops early if the shipped scripts are not in place, instead of failing later for each node
    // type.
    ASSERT_TRUE(QFileInfo(QCoreApplication::applicationDirPath() + "/scripts/Saturation.js").isFile());
    Boxes boxes;
    load(everyInstalledType(*pump));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("\n").toStdString();
    ASSERT_EQ(static_cast<size_t>(editor->scene()->nodes().size()), pump->getAvailableNodeTypes().size());
    for (Zr::ZrNode* n : editor->scene()->nodes())
    {
        SCOPED_TRACE(n->nodeType().toStdString());
        ASSERT_NE(n->parameterWidget(), nullptr);
        // Shipped scripts title their panel with the node type.
        EXPECT_EQ(n->parameterWidget()->title(), n->nodeType());
        for (const Zr::ZrNodeMatrixNodeParam& param : editor->nodeParamMap().value(n->nodeType()))
        {
            // These parameters are exempt: the test does not ask for a control of their name.
            if (param.name == "rendermode" || param.name == "disable" || param.type == "custom")
                continue;
            // A control in either place will do, on the tile or among the extended widgets.
            const bool present = n->parameterWidget()->childWidget(param.name) ||
                                 n->parameterWidget()->extendedWidgets().value(param.name);
            EXPECT_TRUE(present) << param.name.toStdString();
        }
    }
}

// Every rebuild deletes what the previous graph's panels made: a processing activated again and
// again must not leave controls behind.
TEST_F(RebuildTest, RebuildsLeaveNoWidgetOfThePreviousGraph)
{
    qunsetenv(Zr::EnvScriptPath);
    const QString all = everyInstalledType(*pump);
    const QString other = processing("");
    Boxes boxes;
    load(all);
    // One full round comes before the first count, so widgets that are created once and then kept
    // are already included. Both counts are taken with the same graph loaded, which makes them
    // comparable.
    load(other);
    const QMap<QString, int> before = livingWidgets();
    // Several rounds let even a single leftover widget per rebuild show up as a difference.
    for (int i = 0; i < 3; ++i)
    {
        load(all);
        load(other);
    }
    EXPECT_EQ(countsText(before), countsText(livingWidgets()));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("\n").toStdString();
}

// The node's extended window holds the extended controls, action controls and labels the panel's
// script asked for, placed or not, and they go with the node; so do the panel's own action controls.
TEST_F(RebuildTest, ExtendedControlsLiveInTheNodesExtendedWindowAndGoWithTheNode)
{
    // The script covers the combinations: controls, a label and actions, with and without a
    // position, plus one action for the node itself. A widget without a position call is created
    // but gets no grid cell.
    script("Saturation.js", "var panel = new ParameterWidget();\n"
                            "panel.assign(\"placed\", \"ZrNodeMatrixLineEdit\", Destination.Extended);\n"
                            "panel.setWidgetPos(\"placed\", 0, 1, 1, 1, Destination.Extended);\n"
                            "panel.assign(\"unplaced\", \"ZrNodeMatrixLineEdit\", Destination.Extended);\n"
                            "panel.addInteger(\"own\", 0, 9, \"\", Destination.Extended);\n"
                            "panel.setWidgetPos(\"own\", 1, 1, 1, 1, Destination.Extended);\n"
                            "panel.addLabel(\"own_label\", \"Own\", Destination.Extended);\n"
                            "panel.setLabelPos(\"own_label\", 1, 0, 1, 1, Destination.Extended);\n"
                            "panel.assignAction(\"go\", \"ZrNodeMatrixCommandButton\", Destination.Extended);\n"
                            "panel.setActionPos(\"go\", 2, 1, 1, 1, Destination.Extended);\n"
                            "panel.assignAction(\"stop\", \"ZrNodeMatrixCommandButton\", Destination.Extended);\n"
                            "panel.assignAction(\"reset\", \"ZrNodeMatrixCommandButton\", Destination.Node);\n");
    // Selects which of the panel's collections holds the widget, since controls, labels and
    // actions are looked up separately.
    enum Kind
    {
        Control,
        Label,
        Action
    };
    struct Case
    {
        const char* name;
        Kind kind;
        int destination;
        // Whether the widget is expected in the extended window's grid, which is the case for
        // those the script gives a position.
        bool inGrid;
    };
    // This local hides the fixture's node() method, which is why the lookup further down is
    // written this->node().
    const int node = Zr::ZrNodeMatrixParameterWidget::Node;
    const int extended = Zr::ZrNodeMatrixParameterWidget::Extended;
    const Case cases[] = {
        {"placed", Control, extended, true}, {"unplaced", Control, extended, false},
        {"own", Control, extended, true},    {"own_label", Label, extended, true},
        {"go", Action, extended, true},      {"stop", Action, extended, false},
        {"reset", Action, node, false},
    };
    // Controls and actions are stored as interface pointers, so a cast is needed to reach the
    // QWidget. A name that is not found gives null.
    auto widgetOf = [](Zr::ZrNodeMatrixParameterWidget* panel, const Case& c) -> QWidget*
    {
        switch (c.kind)
        {
            case Control:
                return dynamic_cast<QWidget*>(panel->extendedWidgets().value(c.name));
            case Label:
                return panel->labels(c.destination).value(c.name);
            case Action:
                return dynamic_cast<QWidget*>(panel->actionControls(c.destination).value(c.name));
        }
        return nullptr;
    };
    Boxes boxes;
    load(processing(""));
    EXPECT_EQ(boxes.count(), 0) << boxes.texts().join("\n").toStdString();
    Zr::ZrNode* sat = this->node("sat");
    ASSERT_TRUE(sat && sat->extendedWidget());
    // The window belongs to the node and not to the panel, so this grid stays valid when a refresh
    // replaces the panel.
    QGridLayout* grid = sat->extendedWidget()->layout();
    // Checks where the current panel's widgets are and returns them.
    auto current = [&]
    {
        // The grid shows what it takes from the event loop.
        QCoreApplication::processEvents();
        // QPointers let the caller check later whether these very widgets were destroyed.
        std::vector<QPointer<QWidget>> made;
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            QWidget* widget = sat->parameterWidget() ? widgetOf(sat->parameterWidget(), c) : nullptr;
            EXPECT_TRUE(widget);
            if (!widget)
                continue;
            // Extended widgets must be inside the node's extended window, and the panel's own
            // action must not be.
            EXPECT_EQ(c.destination == extended, sat->extendedWidget()->isAncestorOf(widget));
            // indexOf() returns -1 for a widget that the layout does not hold.
            EXPECT_EQ(c.inGrid, grid->indexOf(widget) >= 0);
            if (c.destination == extended)
            {
                // An extended widget without a cell has to stay hidden, or it would show in the
                // window outside the layout.
                EXPECT_EQ(c.inGrid, !widget->isHidden());
            }
            made.emplace_back(widget);
        }
        return made;
    };
    auto expectGone = [&](const std::vector<QPointer<QWidget>>& made)
    {
        // Deletion may have been deferred, so it is carried out before the pointers are checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (size_t i = 0; i < made.size(); ++i)
            EXPECT_TRUE(made[i].isNull()) << cases[i].name;
    };
    const std::vector<QPointer<QWidget>> first = current();
    // Remembered to show that the refresh neither leaves old items in the grid nor adds extra
    // ones.
    const int inGrid = grid->count();

    // A refreshed script gives the node a fresh panel; the window holds the fresh panel's controls only.
    scripttest::touch(dir + "/Saturation.js", QDateTime::currentDateTime().addSecs(-3600));
    editor->slotRefreshScripts();
    expectGone(first);
    const std::vector<QPointer<QWidget>> fresh = current();
    EXPECT_EQ(inGrid, grid->count());

    // An empty graph removes the node together with its extended window. The pointers sat and grid
    // dangle from here on, so only the QPointers may still be used.
    load(processing("", "<ipgraph version=\"1.0\"/>"));
    expectGone(fresh);
}
