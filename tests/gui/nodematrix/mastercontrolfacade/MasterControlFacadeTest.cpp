// A colour-temperature master node in the editor over the real engine facade: wired by hand to real
// ColorBalance and ColorMatrix nodes, its values reach the slave panels and the engine's parameter
// store; connections and settings live in <ipmastercontrol> and come back with a restore.
#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/engine/support/FacadeFixture.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixScripting.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QComboBox>
#include <QMenu>
#include <QMainWindow>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <tinyxml.h>

#include <filesystem>

// Drives a node matrix editor on top of a real image pump and checks that a master control node,
// the nodes wired to it, the pump's parameters and the master control section of the XML stay in
// step. The fixture puts a counting pump in place, points the plugin path at a scratch directory
// and only then builds the editor. Tests create nodes, wire them and move the temperature slider;
// values travel from the control to the slave panels, whose messages write them into the pump.
// Modal boxes and menus block their caller, so the timer-driven helpers must exist before the call
// that opens one.
FACADE_WINDOW_ENVIRONMENT();

using namespace Zr;

namespace
{
const char* const Type = "NorvaColorTemperatureControl";
// Indexed as 3 * first digit + second digit, so entry 5 is set12.
const QString matrixNames[9] = {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};

// The facade, counting the slaving calls the editor makes.
class CountingPump : public ZrImagePump
{
public:
    using ZrImagePump::ZrImagePump;
    // Records before delegating, so a call that the pump refuses is listed too. An entry in the
    // list proves the attempt, not its success.
    ErrorValue enslaveNode(QString masterPort, QString nodeType, QString nodeName, DataSourceV2* source) override
    {
        enslaved << masterPort + "|" + nodeName;
        return ZrImagePump::enslaveNode(masterPort, nodeType, nodeName, source);
    }
    ErrorValue unslaveNode(QString masterPort, QString nodeType, QString nodeName) override
    {
        unslaved << masterPort + "|" + nodeName;
        return ZrImagePump::unslaveNode(masterPort, nodeType, nodeName);
    }
    QStringList enslaved;
    QStringList unslaved;
};

// Records and closes every modal message box.
class Boxes
{
public:
    // The box blocks the code that opened it, but its event loop still runs timers. Polling every
    // 10 ms therefore finds the box and closes it, and the blocked call in the test returns.
    Boxes()
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this]()
                         {
                             auto* box = qobject_cast<KivoMessageBox*>(QApplication::activeModalWidget());
                             // Only a visible box counts, so one that is already hidden is not
                             // recorded.
                             if (!box || !box->isVisible())
                                 return;
                             // An entry reads title|text|detail. A box without a detail label
                             // still gets the second bar, so its entry ends in "|".
                             seen << box->title() + "|" + box->textLabel()->text() + "|" +
                                         (box->detailLabel() ? box->detailLabel()->text() : QString());
                             box->reject();
                         });
        m_timer.start(10);
    }
    QStringList seen;

private:
    QTimer m_timer;
};

class MasterControlFacadeTest : public facadetest::FacadeTest
{
protected:
    // The order matters: pump, plugin directory and environment variable are in place before the
    // editor is built on them. A failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        dropPump();
        // The fixture's smart pointer and the window must refer to the same pump, so both are set
        // to the new object.
        counting = new CountingPump(facadetest::window());
        pump.reset(counting);
        facadetest::window().pump = counting;

        // getenv gives null for an unset variable, and a std::string can't be built from null,
        // hence the empty text.
        const char* before = std::getenv("ZAV_MASTERCONTROL_PLUGINS");
        previous = before ? before : "";
        plugins.reset(new testsupport::ScratchDir("mastercontrol-facade"));
        const std::string plugin = "libNorvaColorTemperatureControl_ZrNodeMatrixMasterControl.so";
        // Only this one plugin is copied into the fresh directory, which is why the editor can be
        // expected to list exactly one master control type below.
        std::filesystem::copy_file(std::string(TINTWERK_BINARY_DIR) + "/bin/mastercontrolplugins/" + plugin,
                                   plugins->path() + "/" + plugin);
        setenv("ZAV_MASTERCONTROL_PLUGINS", plugins->path().c_str(), 1);
        ZrCredentials& credentials = *facadetest::window().credentials();
        credentials.storeEntry(ZrCredentials::PixelFont, QFont("DejaVu Sans", 8));
        credentials.storeEntry(ZrCredentials::TitleFont, QFont("DejaVu Sans", 9));
        editor.reset(new ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                            ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
        ASSERT_EQ(editor->getMasterControlSet(), QStringList{Type});
    }
    // The editor goes first because it was given the bare pump pointer; the base class clears up
    // its own part only after that.
    void TearDown() override
    {
        editor.reset();
        setenv("ZAV_MASTERCONTROL_PLUGINS", previous.c_str(), 1);
        facadetest::FacadeTest::TearDown();
    }

    // A node in the engine and its tile with the type's ports, the slave port and a panel with a
    // control per driven parameter, whose messages reach the engine.
    ZrNode* slave(const QString& name, const QString& type, const QPoint& index, bool inEngine = true)
    {
        // Without the engine node only the tile is made. Tests use that for a slave the engine
        // must refuse, and for tiles rebuilt over engine nodes that outlived an editor reset.
        if (inEngine)
            EXPECT_FALSE(editor->ipGraphCreateNode(type, name).isError());
        ZrNode* node = editor->scene()->addNode(name, type, ProcessingNode);
        editor->addPorts(node, type);
        editor->addStandardSlavePort(node);
        node->moveToIndex(index);
        auto* panel = new ZrNodeMatrixParameterWidget(*editor, *node, type, "panel_" + name);
        panel->setTile(qMakePair(type, name));
        // Every type other than ColorBalance gets the nine matrix controls, so a new slave type
        // with other parameters needs its own branch here.
        const QStringList names =
            type == "ColorBalance" ? QStringList{"red", "green", "blue"} : QStringList(matrixNames, matrixNames + 9);
        for (const QString& parameter : names)
            panel->addDouble(parameter, 14, -100.0, 100.0);
        // The master does not drive this control. It is the counterpart that has to stay enabled
        // when the driven ones are locked.
        panel->addDouble("setImageDataOffsetValue", 0, 0, 100);
        node->setParameterWidget(panel);
        // This link carries panel values into the pump, so a test that reads getNodeParameter()
        // after a slider move covers the whole path from control through panel to engine. The
        // lambda uses the fixture's pump and must not run once that is gone.
        QObject::connect(panel, &ZrNodeMatrixParameterWidget::nodeMessage,
                         [this](QPair<QString, QString> tile, QString parameter, QVariant value, bool)
                         { pump->setNodeParameter(tile.first, tile.second, parameter, value); });
        return node;
    }
    ZrNode* master(const QString& name = "{master}", const QPoint& index = QPoint(0, 0))
    {
        ZrNode* node = editor->addMasterControlNode(index, Type, name);
        // EXPECT rather than ASSERT, because the ASSERT macros return without a value and can't be
        // used in a function that returns one.
        EXPECT_NE(node, nullptr);
        return node;
    }
    // Takes the same route as the user: both ports are selected, then the add-wire slot works on
    // the selection. The reset comes first so that ports or wires left selected by an earlier step
    // don't take part.
    void wire(ZrNode* masterNode, const QString& port, ZrNode* slaveNode)
    {
        editor->scene()->resetSelection();
        editor->scene()->requestSelection(masterNode->outputPort(port, MasterPort), true);
        editor->scene()->requestSelection(slaveNode->inputPort(ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME, SlavePort),
                                          true);
        editor->slotExecuteAddWire();
    }
    // The control is reached through an interface pointer. The cross-cast gets to its QObject
    // side, which the signal spies and QPointer need, and gives null if the control is no QObject.
    QObject* control(ZrNode* node) { return dynamic_cast<QObject*>(node->masterControl()); }
    // Recognises the slider by its maximum of 10000; the first match wins and null means none was
    // found. If the control's range changes, this test value has to change with it.
    QSlider* temperatureSlider(ZrNode* node)
    {
        QWidget* gui = node->masterControl()->masterControlGui();
        for (QSlider* slider : gui->findChildren<QSlider*>())
            if (slider->maximum() == 10000)
                return slider;
        return nullptr;
    }
    // Reads what the panel displays, not what the engine holds. The "(none)" text tells a missing
    // control from one with an empty value.
    QString shown(ZrNode* node, const QString& parameter)
    {
        ZrNodeMatrixParameterCommInterface* c = node->parameterWidget()->childWidget(parameter);
        return c ? c->currentSetting().toString() : QString("(none)");
    }
    // Asks the pump anew on each call instead of keeping the pointer.
    TiXmlElement* section() { return pump->getMasterControlXmlHandle(); }
    static std::string text(TiXmlElement* element)
    {
        TiXmlPrinter printer;
        // Stream printing leaves out indentation and line breaks, so an element can be compared
        // with a one-line string.
        printer.SetStreamPrinting();
        element->Accept(&printer);
        return printer.CStr();
    }

    // A second, typed pointer to the object that pump owns, needed to reach the recorded lists. It
    // must not be deleted.
    CountingPump* counting = nullptr;
    std::unique_ptr<testsupport::ScratchDir> plugins;
    std::unique_ptr<ZrNodeMatrixEditor> editor;
    std::string previous;
};
} // namespace

TEST_F(MasterControlFacadeTest, MasterNodeIsWrittenIntoTheSection)
{
    QSignalSpy stored(editor.get(), &ZrNodeMatrixEditor::updateIpMasterControlSection);
    master("{m}", QPoint(3, 2));
    ASSERT_NE(section(), nullptr);
    TiXmlElement* element = section()->FirstChildElement("MasterControl");
    ASSERT_NE(element, nullptr);
    // The x of the index becomes col and the y becomes row: QPoint(3, 2) gives col 3 and row 2.
    EXPECT_EQ(text(element), "<MasterControl name=\"{m}\" type=\"NorvaColorTemperatureControl\" col=\"3\" row=\"2\" "
                             "col_extent=\"1\" row_extent=\"1\" />");
    // Only a lower bound: adding a node may announce the section more than once.
    EXPECT_GE(stored.count(), 1);
}

TEST_F(MasterControlFacadeTest, WiredSlavesReceiveTheValues)
{
    ZrNode* m = master();
    ZrNode* balance = slave("cb", "ColorBalance", QPoint(2, 0));
    ZrNode* matrix = slave("cm", "ColorMatrix", QPoint(2, 1));
    // A second ColorMatrix node on the ColorSpace port. Both matrices start out alike, and only
    // the change of colour space at the end tells the two ports apart.
    ZrNode* space = slave("cs", "ColorMatrix", QPoint(2, 2));
    wire(m, "ColorBalance", balance);
    wire(m, "ColorMatrix", matrix);
    wire(m, "ColorSpace", space);
    ASSERT_EQ(editor->scene()->wirings().size(), 3);
    // The calls come in the order of wiring, each as master port|slave name.
    EXPECT_EQ(counting->enslaved, (QStringList{"ColorBalance|cb", "ColorMatrix|cm", "ColorSpace|cs"}));
    for (ZrNodeWire* w : editor->scene()->wirings())
        EXPECT_TRUE(w->isVisible());
    // Each wire is a Connection of the master's element.
    TiXmlElement* element = section()->FirstChildElement("MasterControl");
    ASSERT_NE(element, nullptr);
    TiXmlElement* connection = element->FirstChildElement("Connection");
    ASSERT_NE(connection, nullptr);
    EXPECT_EQ(text(connection), "<Connection slave=\"cb\" outport=\"ColorBalance\" inport=\"slaveport\" />");
    // The driven controls are locked, the others not.
    EXPECT_FALSE(dynamic_cast<QWidget*>(balance->parameterWidget()->childWidget("red"))->isEnabled());
    EXPECT_TRUE(
        dynamic_cast<QWidget*>(balance->parameterWidget()->childWidget("setImageDataOffsetValue"))->isEnabled());

    // Text-based signal names, because the control comes from a plugin and the test sees it only
    // as a plain QObject.
    QSignalSpy values(control(m), SIGNAL(masterControlSettingSlave(QString, QString, QVariant)));
    QSignalSpy renders(control(m), SIGNAL(renderCurrentImage()));
    QSignalSpy stored(editor.get(), &ZrNodeMatrixEditor::updateIpMasterControlSection);
    QSlider* slider = temperatureSlider(m);
    ASSERT_NE(slider, nullptr);
    slider->setValue(5600);
    // One slider move sends 26 values but asks for a single render and stores the section once, so
    // the work that follows a change does not grow with the number of values.
    EXPECT_EQ(values.count(), 26);
    EXPECT_EQ(renders.count(), 1);
    EXPECT_EQ(stored.count(), 1);

    // Each value is checked at both ends, as the panel's text and as the engine's number. The
    // comparison is exact, so any decimals lost on the way through the panel would show.
    EXPECT_EQ(shown(balance, "red"), "1.64496170551578");
    EXPECT_EQ(shown(balance, "blue"), "1.36672332519109");
    EXPECT_EQ(pump->getNodeParameter("ColorBalance", "cb", "red").toDouble(), 1.64496170551578);
    // Green stays at 1.0 while red and blue carry the correction, here about 1.645 and 1.367.
    EXPECT_EQ(pump->getNodeParameter("ColorBalance", "cb", "green").toDouble(), 1.0);
    EXPECT_EQ(shown(matrix, "set00"), "1.94514495821684");
    EXPECT_EQ(pump->getNodeParameter("ColorMatrix", "cm", "set00").toDouble(), 1.94514495821684);
    EXPECT_EQ(pump->getNodeParameter("ColorMatrix", "cs", "set22").toDouble(), 1.45164753268014);

    // The settings went into the section, in name order.
    std::string settings;
    // The element pointer was fetched before the slider moved and is still used here, so this
    // relies on a settings update changing the element in place.
    for (TiXmlElement* s = element->FirstChildElement("Setting"); s; s = s->NextSiblingElement("Setting"))
        settings += text(s);
    EXPECT_EQ(settings, "<Setting name=\"colorSpace\" value=\"ITU709\" /><Setting name=\"colorTemperature\" "
                        "value=\"5600\" /><Setting name=\"datasetVersion\" value=\"Norva 02Jun10\" /><Setting "
                        "name=\"greenMagentaTint\" value=\"0\" />");

    // Nothing changed: nothing sent.
    values.clear();
    renders.clear();
    stored.clear();
    // QSlider emits valueChanged only when the value really differs, so setting 5600 again must
    // leave all three spies empty.
    slider->setValue(5600);
    EXPECT_EQ(values.count(), 0);
    EXPECT_EQ(renders.count(), 0);
    EXPECT_EQ(stored.count(), 0);

    // P3 on the colour-space port: the CCT matrix times the P3 matrix.
    QComboBox* spaces = nullptr;
    // Hidden combo boxes are passed over, and the last one not hidden wins. isVisibleTo() is asked
    // relative to the GUI, so it works even if the GUI itself is not on screen.
    for (QComboBox* box : m->masterControl()->masterControlGui()->findChildren<QComboBox*>())
        if (box->isVisibleTo(m->masterControl()->masterControlGui()))
            spaces = box;
    ASSERT_NE(spaces, nullptr);
    spaces->setCurrentText("P3");
    // Only the node on the ColorSpace port may change. The one on the ColorMatrix port keeps the
    // value it got from 5600.
    EXPECT_NE(pump->getNodeParameter("ColorMatrix", "cs", "set00").toDouble(), 1.94514495821684);
    EXPECT_EQ(pump->getNodeParameter("ColorMatrix", "cm", "set00").toDouble(), 1.94514495821684);
}

TEST_F(MasterControlFacadeTest, NewSlaveGetsThePortsCurrentValues)
{
    ZrNode* m = master();
    // The temperature is set while no slave exists. The value therefore can't come from the
    // slider's signal and has to be sent by the act of wiring.
    temperatureSlider(m)->setValue(5600);
    ZrNode* balance = slave("cb", "ColorBalance", QPoint(2, 0));
    wire(m, "ColorBalance", balance);
    EXPECT_EQ(shown(balance, "red"), "1.64496170551578");
    EXPECT_EQ(pump->getNodeParameter("ColorBalance", "cb", "red").toDouble(), 1.64496170551578);
}

TEST_F(MasterControlFacadeTest, RefusedEnslaveTakesWireAndConnectionBack)
{
    // Must be alive before wire(), which does not return until the error box is closed.
    Boxes boxes;
    ZrNode* m = master();
    // A tile without an engine node: the engine refuses to slave it.
    ZrNode* ghost = slave("ghost", "ColorBalance", QPoint(2, 0), false);
    wire(m, "ColorBalance", ghost);
    ASSERT_EQ(boxes.seen.size(), 1);
    // Checked as start and end only, which leaves the engine's wording in between free. The start
    // holds title and text, the end the last part of the detail.
    EXPECT_TRUE(boxes.seen.first().startsWith("ZrNodeMatrixEditor|Failed to register master control\n\n["
                                              "NorvaColorTemperatureControl]\n[{master}]\n\n as a V2 DataSource w/ s "
                                              "ImagePump|"))
        << boxes.seen.first().toStdString();
    EXPECT_TRUE(boxes.seen.first().endsWith("Node not found")) << boxes.seen.first().toStdString();
    // Objects given to deleteLater() go only when the event loop handles them, and the test does
    // not return to one. Sending these events by hand lets the wire disappear before the list is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
    // The master's own element must still be there, or this chain would run into a null pointer.
    // Only its Connection child is taken back.
    EXPECT_EQ(section()->FirstChildElement("MasterControl")->FirstChildElement("Connection"), nullptr);
    EXPECT_TRUE(dynamic_cast<QWidget*>(ghost->parameterWidget()->childWidget("red"))->isEnabled());
    EXPECT_FALSE(ghost->isSlaveNode());
}

TEST_F(MasterControlFacadeTest, RemovingTheWireUnslavesAndDropsTheConnection)
{
    ZrNode* m = master();
    ZrNode* balance = slave("cb", "ColorBalance", QPoint(2, 0));
    wire(m, "ColorBalance", balance);
    ASSERT_EQ(editor->scene()->wirings().size(), 1);
    // The remove slot works on the selection, so the wire is selected first.
    editor->scene()->requestSelection(editor->scene()->wirings().first(), true);
    editor->slotExecuteRemoveWire();
    EXPECT_EQ(counting->unslaved, QStringList{"ColorBalance|cb"});
    // The master node was not removed, so its element stays and only the child for this wire goes.
    EXPECT_EQ(section()->FirstChildElement("MasterControl")->FirstChildElement("Connection"), nullptr);
    EXPECT_TRUE(dynamic_cast<QWidget*>(balance->parameterWidget()->childWidget("red"))->isEnabled());
}

TEST_F(MasterControlFacadeTest, FullResetUnslavesBeforeTheControlsGo)
{
    ZrNode* m = master();
    wire(m, "ColorBalance", slave("cb", "ColorBalance", QPoint(2, 0)));
    wire(m, "ColorMatrix", slave("cm", "ColorMatrix", QPoint(2, 1)));
    // QPointer turns null when its object is destroyed, so it can be asked after the reset without
    // touching freed memory.
    QPointer<QObject> watched(control(m));
    editor->reset();
    // Sorted copy, because the order in which a reset releases the slaves is not part of the
    // expectation. Comparing whole lists also rules out a slave released twice.
    QStringList unslaved = counting->unslaved;
    unslaved.sort();
    EXPECT_EQ(unslaved, (QStringList{"ColorBalance|cb", "ColorMatrix|cm"}));
    EXPECT_TRUE(watched.isNull());
}

TEST_F(MasterControlFacadeTest, SettingsAndConnectionsComeBackWithARestore)
{
    ZrNode* m = master("{m}", QPoint(1, 1));
    wire(m, "ColorBalance", slave("cb", "ColorBalance", QPoint(3, 0)));
    wire(m, "ColorMatrix", slave("cm", "ColorMatrix", QPoint(3, 1)));
    temperatureSlider(m)->setValue(3200);
    // Taken after the slider move, so it holds both connections and the 3200 setting that the
    // restored section has to match.
    const std::string before = text(section());

    // A rebuild: the scene goes, the processing nodes come back, the master controls from the section.
    editor->reset();
    // The engine nodes and the section outlive editor->reset(), so only the tiles are made again.
    // They must exist before the restore, which looks for its slaves by name.
    ZrNode* balance = slave("cb", "ColorBalance", QPoint(3, 0), false);
    slave("cm", "ColorMatrix", QPoint(3, 1), false);
    // Drops the calls from the first wiring, so the list below holds just those made by the
    // restore.
    counting->enslaved.clear();
    editor->restoreMasterControlsFromXml();

    ZrNode* restored = editor->scene()->node("{m}");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->getIndex(), QPoint(1, 1));
    EXPECT_EQ(counting->enslaved, (QStringList{"ColorBalance|cb", "ColorMatrix|cm"}));
    ASSERT_EQ(editor->scene()->wirings().size(), 2);
    // Wires that come back from the section are hidden, unlike those drawn by hand, which
    // WiredSlavesReceiveTheValues expects to be visible.
    for (ZrNodeWire* w : editor->scene()->wirings())
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(temperatureSlider(restored)->value(), 3200);
    EXPECT_EQ(restored->masterControl()->masterControlSettings().value("colorTemperature").toInt(), 3200);
    EXPECT_FALSE(dynamic_cast<QWidget*>(balance->parameterWidget()->childWidget("red"))->isEnabled());
    // The engine value belongs to 3200; at 5600 the same parameter is 1.64496170551578.
    EXPECT_EQ(pump->getNodeParameter("ColorBalance", "cb", "red").toDouble(), 1.12819534227395);
    // Still one element with two connections, settings as stored.
    EXPECT_EQ(text(section()), before);
}

TEST_F(MasterControlFacadeTest, RestoreSkipsWhatIsMissing)
{
    Boxes boxes;
    TiXmlElement* s = section();
    TiXmlDocument doc;
    // The second master has no col or row, one connection to a node that doesn't exist, an empty
    // setting and an export row that is no number. None of these may stop the rest of the element
    // from being restored.
    doc.Parse("<x><MasterControl name=\"{u}\" type=\"Unknown\" col=\"1\" row=\"1\" col_extent=\"1\" row_extent=\"1\"/>"
              "<MasterControl name=\"{k}\" type=\"NorvaColorTemperatureControl\">"
              "<Connection slave=\"nobody\" outport=\"ColorBalance\" inport=\"slaveport\"/>"
              "<Connection slave=\"cb\" outport=\"ColorBalance\" inport=\"slaveport\"/>"
              "<Setting name=\"colorTemperature\" value=\"\"/>"
              "<Export view=\"\" row=\"x\" col=\"2\"/></MasterControl></x>");
    // InsertEndChild() stores a copy, so the source document keeps its elements and the loop can
    // go on to the next sibling.
    for (TiXmlElement* e = doc.RootElement()->FirstChildElement(); e; e = e->NextSiblingElement())
        s->InsertEndChild(*e);
    slave("cb", "ColorBalance", QPoint(3, 3));
    editor->restoreMasterControlsFromXml();
    // Only the unknown type raises a box. The missing slave, the empty setting and the bad export
    // row pass without a message.
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_EQ(boxes.seen.first(),
              "ZrNodeMatrixEditor|Master control type [Unknown] isn't available this time (missing plugin?)|");
    EXPECT_EQ(editor->scene()->node("{u}"), nullptr);
    // The unknown element stays.
    EXPECT_STREQ(s->FirstChildElement("MasterControl")->Attribute("type"), "Unknown");
    ZrNode* known = editor->scene()->node("{k}");
    ASSERT_NE(known, nullptr);
    EXPECT_EQ(known->getIndex(), QPoint(0, 0));
    // The export index holds row first and column second, the reverse of the node index. The row
    // "x" reads as -1 and the column as 2.
    EXPECT_EQ(known->exportIndex, QPoint(-1, 2));
    // Of the two stored connections only the one to "cb" finds its node.
    EXPECT_EQ(editor->scene()->wirings().size(), 1);
    // An empty text does not end up as temperature 0: the control reports 2000.
    EXPECT_EQ(known->masterControl()->masterControlSettings().value("colorTemperature").toInt(), 2000);
}

TEST_F(MasterControlFacadeTest, ConnectionWritersFindTheirElement)
{
    ZrNode* m = master("{m}");
    ZrNode* balance = slave("cb", "ColorBalance", QPoint(2, 0));
    ZrNodePort* masterPort = m->outputPort("ColorBalance", MasterPort);
    ZrNodePort* slavePort = balance->inputPort("slaveport", SlavePort);
    // Calls the writer directly, without a wire. It does not look for an equal entry, so two calls
    // leave two identical Connection elements.
    editor->addMasterControlConnectionToXml(masterPort, slavePort);
    editor->addMasterControlConnectionToXml(masterPort, slavePort);
    TiXmlElement* element = section()->FirstChildElement("MasterControl");
    int count = 0;
    for (TiXmlElement* c = element->FirstChildElement("Connection"); c; c = c->NextSiblingElement("Connection"))
        ++count;
    EXPECT_EQ(count, 2);
    // Removing one of two identical connections removes only the first.
    ZrNodeWire* w = editor->scene()->addWire(masterPort, slavePort, true, "w");
    ASSERT_NE(w, nullptr);
    QSignalSpy stored(editor.get(), &ZrNodeMatrixEditor::updateIpMasterControlSection);
    editor->removeMasterControlConnectionFromXml(w);
    EXPECT_EQ(stored.count(), 1);
    EXPECT_NE(element->FirstChildElement("Connection"), nullptr);
    EXPECT_EQ(element->FirstChildElement("Connection")->NextSiblingElement("Connection"), nullptr);

    // A settings update replaces the Setting children, in name order.
    const ZrNode* constMaster = m;
    // The second update shares no name with the first. If settings were merged instead of
    // replaced, "a" and "b" would still be listed below.
    editor->slotNodeRequestingMasterControlSettingsUpdate(constMaster, {{"b", 2}, {"a", "x"}});
    editor->slotNodeRequestingMasterControlSettingsUpdate(constMaster, {{"zz", 1.5}, {"aa", "y"}});
    std::string settings;
    for (TiXmlElement* s = element->FirstChildElement("Setting"); s; s = s->NextSiblingElement("Setting"))
        settings += text(s);
    EXPECT_EQ(settings, "<Setting name=\"aa\" value=\"y\" /><Setting name=\"zz\" value=\"1.5\" />");

    // Removing the master drops its element, without a signal.
    stored.clear();
    // The element pointer is not used after this call, and the section is asked again instead.
    editor->removeMasterControlFromXml(m);
    EXPECT_EQ(section()->FirstChildElement("MasterControl"), nullptr);
    EXPECT_EQ(stored.count(), 0);
}

TEST_F(MasterControlFacadeTest, PortTogglingAndAutomaticCompletion)
{
    ZrNode* m = master("{m}", QPoint(5, 5));
    QList<ZrNodePort*> ports = m->outputPorts(MasterPort);
    // Starts from a mixed state with one port shown. The toggle must bring all ports to one common
    // state, first shown and then hidden, rather than flip each one by itself.
    ports.first()->show();
    editor->toggleMasterSlaveConnection(m);
    for (ZrNodePort* p : ports)
        EXPECT_TRUE(p->isVisible());
    editor->toggleMasterSlaveConnection(m);
    for (ZrNodePort* p : ports)
        EXPECT_FALSE(p->isVisible());

    // Completion makes a slave of the first allowed type (sorted) for every unwired port; CCT's only
    // type is no node type of this system, so the engine refuses it and the completion stops there.
    Boxes boxes;
    editor->automatedMasterSlaveCompletion(m);
    ASSERT_EQ(boxes.seen.size(), 1);
    EXPECT_TRUE(boxes.seen.first().startsWith("ZrNodeMatrixEditor|Failed to add node in IpGraph.|"));
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());

    // Wire CCT by hand is impossible here; with it filled, the others complete.
    m->outputPort("CCT", MasterPort)->setWiringConstraints({});
    boxes.seen.clear();
    editor->automatedMasterSlaveCompletion(m);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join("\n").toStdString();
    ASSERT_EQ(editor->scene()->wirings().size(), 3);
    QStringList types;
    for (ZrNodeWire* w : editor->scene()->wirings())
    {
        // In these wires the destination is the master's port and the source is the slave's. An
        // entry therefore reads master port > slave type.
        types << w->destPort()->portName() + ">" + w->sourcePort()->node()->nodeType();
        EXPECT_FALSE(w->isVisible());
    }
    types.sort();
    // The ColorBalance port gets a BayerColorBalance node because that name sorts before
    // ColorBalance among the allowed types.
    EXPECT_EQ(types,
              (QStringList{"ColorBalance>BayerColorBalance", "ColorMatrix>ColorMatrix", "ColorSpace>ColorMatrix"}));
}

TEST_F(MasterControlFacadeTest, AutomaticallyCompletedSlavesGetTheirScriptPanels)
{
    const QByteArray before = qgetenv(EnvScriptPath);
    // The variable has to be set before completion, since the new slaves' panels are built from
    // the scripts during that call. It is put back straight afterwards, before an ASSERT could
    // leave the test early.
    qputenv(EnvScriptPath, QByteArray(TINTWERK_SOURCE_DIR) + "/gui/nodematrix/scripts");
    ZrNode* m = master("{m}", QPoint(5, 5));
    m->outputPort("CCT", MasterPort)->setWiringConstraints({});
    Boxes boxes;
    editor->automatedMasterSlaveCompletion(m);
    // qgetenv() returns an empty array for an unset variable, so empty is put back by unsetting
    // it.
    if (before.isEmpty())
        qunsetenv(EnvScriptPath);
    else
        qputenv(EnvScriptPath, before);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join("\n").toStdString();
    ASSERT_EQ(editor->scene()->wirings().size(), 3);

    for (ZrNodeWire* w : editor->scene()->wirings())
    {
        ZrNode* node = w->sourcePort()->node();
        SCOPED_TRACE(node->nodeType().toStdString());
        ZrNodeMatrixParameterWidget* panel = node->parameterWidget();
        ASSERT_NE(panel, nullptr);
        // The shipped script's controls, the driven ones locked by the slaving; they take the
        // control's values with all their decimals.
        const QString driven = node->nodeType() == "BayerColorBalance" ? "red" : "set00";
        ZrNodeMatrixParameterCommInterface* c = panel->childWidget(driven);
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(dynamic_cast<QWidget*>(c)->isEnabled());
        EXPECT_EQ(panel->processor(), ZrNodeMatrixParameterWidget::GPU);
    }

    // A new temperature reaches the completed slaves' panels and the engine without a refusal.
    temperatureSlider(m)->setValue(5600);
    EXPECT_TRUE(boxes.seen.isEmpty()) << boxes.seen.join("\n").toStdString();
    for (ZrNodeWire* w : editor->scene()->wirings())
    {
        ZrNode* node = w->sourcePort()->node();
        const QString driven = node->nodeType() == "BayerColorBalance" ? "red" : "set00";
        // Panel and engine could also agree on a value that never changed, so the next check rules
        // out 1.0.
        EXPECT_EQ(shown(node, driven).toDouble(),
                  pump->getNodeParameter(node->nodeType(), node->nodeName(), driven).toDouble());
        EXPECT_NE(shown(node, driven).toDouble(), 1.0);
    }
}

namespace
{
// Chooses the entry of the next pop-up menu with that text (none: closes it) and keeps its entries.
class MenuChooser
{
public:
    // Has to be created before the call that opens the menu, since that call blocks until the menu
    // closes. The timer fires inside the menu's own event loop.
    explicit MenuChooser(const QString& choice) : m_choice(choice)
    {
        QObject::connect(&m_timer, &QTimer::timeout,
                         [this]()
                         {
                             auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                             if (!menu)
                                 return;
                             entries.clear();
                             QAction* chosen = nullptr;
                             for (QAction* action : menu->actions())
                             {
                                 // Separators have no text of their own and are listed as "-", so
                                 // their position can be compared too.
                                 entries << (action->isSeparator() ? QString("-") : action->text());
                                 if (action->text() == m_choice)
                                     chosen = action;
                             }
                             // Stopped before the choice is made, so one object serves one menu
                             // only. A test that opens another menu needs a new chooser.
                             m_timer.stop();
                             if (chosen)
                             {
                                 menu->setActiveAction(chosen);
                                 QTest::keyClick(menu, Qt::Key_Return);
                             }
                             else
                             {
                                 // Without a matching entry the menu has to be closed here, or the
                                 // call that opened it would not return.
                                 menu->close();
                             }
                         });
        m_timer.start(10);
    }
    QStringList entries;

private:
    QString m_choice;
    QTimer m_timer;
};
} // namespace

TEST_F(MasterControlFacadeTest, ContextMenuOffersWhatTheNodeHas)
{
    ZrNode* m = master("{m}", QPoint(5, 5));
    wire(m, "ColorBalance", slave("cb", "ColorBalance", QPoint(2, 0)));
    QWidget* gui = m->masterControl()->masterControlGui();
    {
        MenuChooser chooser("Toggle GUI");
        editor->execMasterControlContextMenue(m, QPointF());
        // CCT's type set is not empty and the port unwired; ColorBalance is wired.
        EXPECT_EQ(chooser.entries, (QStringList{"NorvaColorTemperatureControl", "-", "Toggle master ports",
                                                "Toggle GUI", "Auto-complete [3]", "Export", "-"}));
    }
    ASSERT_TRUE(m->parameterWidget()->pushedIn(gui));
    // The first choice above has already toggled the GUI once. Only the change from this state is
    // tested: the next toggle flips it and the one after brings it back.
    const bool first = gui->isHidden();
    {
        MenuChooser chooser("Toggle GUI");
        editor->execMasterControlContextMenue(m, QPointF());
    }
    EXPECT_NE(gui->isHidden(), first);
    {
        MenuChooser chooser("Toggle GUI");
        editor->execMasterControlContextMenue(m, QPointF());
    }
    EXPECT_EQ(gui->isHidden(), first);
}

TEST_F(MasterControlFacadeTest, TypeMenuAddsAMasterNodeWithItsPanel)
{
    // Chooses the master control type by its text. The node's name is not given anywhere, so the
    // editor has to generate one.
    MenuChooser chooser(Type);
    editor->slotRaiseMasterControlSelection(QPoint(4, 4), QStringList());
    EXPECT_EQ(chooser.entries, QStringList{Type});
    ASSERT_EQ(editor->scene()->nodes().size(), 1);
    ZrNode* node = editor->scene()->nodes().first();
    EXPECT_EQ(node->nodeType(), Type);
    EXPECT_TRUE(ZrNode::isGeneratedName(node->nodeName()));
    EXPECT_EQ(node->getIndex(), QPoint(4, 4));
    ASSERT_NE(node->parameterWidget(), nullptr);
    EXPECT_TRUE(node->parameterWidget()->pushedIn(node->masterControl()->masterControlGui()));
}
