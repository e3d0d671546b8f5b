// Node operations on panels and master controls over the real engine facade: synchronising panel
// values from the last selected node into the others and the engine, moving a panel to the tool
// view and back, and removing slaved nodes and master-control nodes.
#include "tests/gui/nodematrix/nodeediting/NodeEditingFixture.h"

#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/nodematrix/ZrNodeMatrixToolView.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QPointer>
#include <QSignalSpy>

using namespace Zr;
using nodeeditingtest::Answerer;
using nodeeditingtest::MenuAnswerer;

namespace
{
class NodePanelsTest : public nodeeditingtest::NodeEditingTest
{
protected:
    ZrNodeMatrixParameterCommInterface* control(ZrNode* n, const QString& parameter)
    {
        return n && n->parameterWidget() ? n->parameterWidget()->childWidget(parameter) : nullptr;
    }
    // Sets the control as the user does: the value goes to the engine.
    void set(ZrNode* n, const QString& parameter, double value)
    {
        ZrNodeMatrixParameterCommInterface* c = control(n, parameter);
        ASSERT_NE(c, nullptr);
        c->preset(value);
        c->sendMessage(false);
    }
    double engineValue(ZrNode* n, const QString& parameter)
    {
        return pump->getNodeParameter(n->nodeType(), n->nodeName(), parameter).toDouble();
    }
    // A tool view with one page, taken by a fresh editor.
    ZrNodeMatrixToolView* withToolView()
    {
        auto* view = new ZrNodeMatrixToolView(QStringLiteral("SecondaryView"), QBoxLayout::TopToBottom);
        view->addPage(QStringLiteral("Grade"), QBoxLayout::TopToBottom);
        makeEditor(view);
        return view;
    }
    TiXmlElement* exportElement(const QString& name)
    {
        TiXmlElement* element = guiElement(name);
        return element ? element->FirstChildElement("Export") : nullptr;
    }
};

class RemovingSlavesTest : public nodeeditingtest::NodeEditingTest
{
protected:
    TiXmlElement* masterElement(const QString& name)
    {
        TiXmlElement* section = pump->getMasterControlXmlHandle();
        for (TiXmlElement* e = section ? section->FirstChildElement("MasterControl") : nullptr; e;
             e = e->NextSiblingElement("MasterControl"))
        {
            if (QString::fromUtf8(e->Attribute("name")) == name)
                return e;
        }
        return nullptr;
    }
    QStringList connectedSlaves(const QString& master)
    {
        QStringList slaves;
        TiXmlElement* element = masterElement(master);
        for (TiXmlElement* c = element ? element->FirstChildElement("Connection") : nullptr; c;
             c = c->NextSiblingElement("Connection"))
            slaves << QString::fromUtf8(c->Attribute("slave"));
        slaves.sort();
        return slaves;
    }
    bool controlEnabled(ZrNode* n, const QString& parameter)
    {
        ZrNodeMatrixParameterCommInterface* c = n->parameterWidget()->childWidget(parameter);
        return c && dynamic_cast<QWidget*>(c)->isEnabled();
    }
};
} // namespace

TEST_F(NodePanelsTest, SyncCopiesTheLastSelectedValuesIntoTheOthersAndTheEngine)
{
    ZrNode* a = panelNode("a", "Gain", QPoint(0, 0));
    ZrNode* b = panelNode("b", "Gain", QPoint(1, 0));
    ZrNode* s = panelNode("s", "Saturation", QPoint(2, 0));
    ZrNode* master = panelNode("m", "Gain", QPoint(3, 0));
    set(a, "gain", 1.25);
    set(s, "saturation", 0.5);
    set(master, "gain", 2.5);
    ASSERT_EQ(engineValue(master, "gain"), 2.5);
    ASSERT_EQ(engineValue(a, "gain"), 1.25);

    // One node alone has nobody to pass its values to.
    select({master});
    editor->slotExecuteSyncNode();
    EXPECT_EQ(engineValue(a, "gain"), 1.25);

    select({a, s, b, master});
    editor->slotExecuteSyncNode();
    for (ZrNode* n : {a, b})
    {
        EXPECT_EQ(control(n, "gain")->currentSetting().toDouble(), 2.5) << n->nodeName().toStdString();
        EXPECT_EQ(engineValue(n, "gain"), 2.5) << n->nodeName().toStdString();
    }
    // A node of another type takes what its panel knows of the values: nothing here.
    EXPECT_EQ(control(s, "saturation")->currentSetting().toDouble(), 0.5);
    EXPECT_EQ(engineValue(s, "saturation"), 0.5);
    EXPECT_EQ(control(master, "gain")->currentSetting().toDouble(), 2.5);
}

TEST_F(NodePanelsTest, SharedParametersOfTheLastSelectedNodeEnableSync)
{
    ZrNode* gain = panelNode("gain", "Gain", QPoint(0, 0));
    ZrNode* brightness = panelNode("brightness", "Brightness", QPoint(1, 0));
    ZrNode* saturation = panelNode("saturation", "Saturation", QPoint(2, 0));
    ZrNode* bare = node("bare", "Gain", QPoint(3, 0));
    ZrNode* gain2 = panelNode("gain2", "Gain", QPoint(4, 0));
    struct Case
    {
        QList<ZrNode*> selection;
        QStringList joint;
        bool sync;
    };
    const Case cases[] = {
        {{brightness, gain}, {"setImageDataOffsetValue"}, true},
        {{gain, saturation}, {}, false},
        // The last selected node is the reference: without a panel it shares nothing ...
        {{gain, bare}, {}, true},
        // ... while another node without a panel does not count.
        {{bare, brightness}, {"brightness", "setImageDataOffsetValue"}, true},
        // One type alone enables sync.
        {{gain, gain2}, {"gain", "setImageDataOffsetValue"}, true},
        {{gain}, {}, false},
    };
    QSignalSpy sync(editor.get(), &ZrNodeMatrixEditor::allowSyncNode);
    for (const Case& c : cases)
    {
        select(c.selection);
        editor->slotItemSelectionChanged();
        EXPECT_EQ(editor->jointParameterSelection(), c.joint) << c.selection.last()->nodeName().toStdString();
        ASSERT_FALSE(sync.isEmpty());
        EXPECT_EQ(sync.last().at(0).toBool(), c.sync) << c.selection.last()->nodeName().toStdString();
    }
}

TEST_F(NodePanelsTest, ExportMovesThePanelToTheToolViewAndTransferBringsItBack)
{
    ZrNodeMatrixToolView* view = withToolView();
    ZrNode* g = panelNode("g", "Gain", QPoint(1, 1));
    ZrNodeMatrixParameterWidget* panel = g->parameterWidget();
    ASSERT_TRUE(g->hasProxyContent(panel));
    QSignalSpy updates(editor.get(), &ZrNodeMatrixEditor::nodeExportUpdate);

    {
        MenuAnswerer menu("Export");
        editor->execNodeContextMenue(g, QPointF());
        EXPECT_TRUE(menu.entries.contains("Lock application view"));
        EXPECT_EQ(menu.checked.value(menu.entries.indexOf("Export")), false);
    }
    EXPECT_TRUE(g->exportAllowed());
    EXPECT_FALSE(g->hasProxyContent(panel));
    EXPECT_TRUE(view->isAncestorOf(panel));
    EXPECT_EQ(editor->exportedNodes().keys(), QStringList{"g"});
    ASSERT_NE(exportElement("g"), nullptr);
    EXPECT_STREQ(exportElement("g")->Attribute("view"), "default");
    EXPECT_EQ(updates.count(), 1);

    g->allowExport(false);
    editor->slotTransferNode(g);
    EXPECT_TRUE(g->hasProxyContent(panel));
    EXPECT_FALSE(view->isAncestorOf(panel));
    EXPECT_TRUE(editor->exportedNodes().isEmpty());
    EXPECT_EQ(exportElement("g"), nullptr);
    EXPECT_EQ(updates.count(), 2);
}

TEST_F(NodePanelsTest, NodeMenuLocksAndUnlocksTheToolView)
{
    ZrNodeMatrixToolView* view = withToolView();
    ZrNode* g = panelNode("g", "Gain", QPoint(1, 1));
    ASSERT_FALSE(view->isLocked());
    {
        MenuAnswerer menu("Lock application view");
        editor->execNodeContextMenue(g, QPointF());
        EXPECT_EQ(menu.entries.last(), "Lock application view");
        EXPECT_FALSE(menu.checked.last());
    }
    EXPECT_TRUE(view->isLocked());
    {
        MenuAnswerer menu("Unlock application view");
        editor->execNodeContextMenue(g, QPointF());
        EXPECT_EQ(menu.entries.last(), "Unlock application view");
        EXPECT_TRUE(menu.checked.last());
    }
    EXPECT_FALSE(view->isLocked());
}

TEST_F(NodePanelsTest, TransferWithoutPanelOrExportViewChangesNothing)
{
    ZrNode* bare = node("bare", "Gain", QPoint(0, 0));
    ZrNode* g = panelNode("g", "Gain", QPoint(1, 0));
    QSignalSpy updates(editor.get(), &ZrNodeMatrixEditor::nodeExportUpdate);
    for (ZrNode* n : {bare, g})
    {
        n->allowExport(true);
        editor->slotTransferNode(n);
    }
    editor->slotTransferNode(nullptr);
    EXPECT_TRUE(g->hasProxyContent(g->parameterWidget()));
    EXPECT_TRUE(editor->exportedNodes().isEmpty());
    EXPECT_EQ(exportElement("g"), nullptr);
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(NodePanelsTest, RemovingANodeWithAnExportedPanelTakesThePanelBackFirst)
{
    ZrNodeMatrixToolView* view = withToolView();
    ZrNode* g = panelNode("g", "Gain", QPoint(1, 1));
    QPointer<ZrNodeMatrixParameterWidget> panel(g->parameterWidget());
    g->allowExport(true);
    editor->slotTransferNode(g);
    ASSERT_TRUE(view->isAncestorOf(panel));
    select({g});
    editor->slotExecuteRemoveNode();
    EXPECT_TRUE(panel.isNull());
    EXPECT_TRUE(editor->exportedNodes().isEmpty());
    EXPECT_TRUE(editor->scene()->nodes().isEmpty());
    EXPECT_TRUE(guiNames().isEmpty());
    EXPECT_TRUE(engineNodes().isEmpty());
}

TEST_F(RemovingSlavesTest, SlavedNodeIsReleasedBeforeItsImageWiresGo)
{
    ZrNode* m = masterControl("{m}", QPoint(0, 0));
    ZrNode* src = panelNode("src", "Gain", QPoint(1, 0));
    ZrNode* cb = panelNode("cb", "ColorBalance", QPoint(2, 0));
    ZrNode* cm = panelNode("cm", "ColorMatrix", QPoint(2, 1));
    wire(src, cb);
    slave(m, "ColorBalance", cb);
    slave(m, "ColorMatrix", cm);
    ASSERT_TRUE(cb->isSlaveNode());
    ASSERT_EQ(connectedSlaves("{m}"), (QStringList{"cb", "cm"}));
    ASSERT_EQ(connections().size(), 1);
    forwarding->calls.clear();

    select({cb});
    editor->slotExecuteRemoveNode();

    ASSERT_EQ(forwarding->calls.size(), 3) << forwarding->calls.join(" ").toStdString();
    EXPECT_EQ(forwarding->calls[0], "unslave:ColorBalance|cb");
    EXPECT_TRUE(forwarding->calls[1].startsWith("disconnect:")) << forwarding->calls[1].toStdString();
    EXPECT_EQ(forwarding->calls[2], "destroy:cb");
    EXPECT_EQ(connectedSlaves("{m}"), QStringList{"cm"});
    EXPECT_EQ(engineNodes(), (QStringList{"cm", "src"}));
    EXPECT_EQ(sceneNodes(), (QStringList{"cm", "src", "{m}"}));
    // Only the master wire of the other slave is left.
    ASSERT_EQ(editor->scene()->wirings().size(), 1);
    EXPECT_TRUE(m->outputPort("ColorBalance", MasterPort)->wire().isEmpty());
    EXPECT_TRUE(cm->isSlaveNode());
}

TEST_F(RemovingSlavesTest, MasterControlGoesWithoutTheEngineAndReleasesItsSlaves)
{
    ZrNode* m = masterControl("{m}", QPoint(0, 0));
    ZrNode* cb = panelNode("cb", "ColorBalance", QPoint(2, 0));
    ZrNode* cm = panelNode("cm", "ColorMatrix", QPoint(2, 1));
    ZrNode* g = node("g", "Gain", QPoint(4, 0));
    slave(m, "ColorBalance", cb);
    slave(m, "ColorMatrix", cm);
    ASSERT_FALSE(controlEnabled(cb, "red"));
    ASSERT_FALSE(controlEnabled(cm, "set00"));
    QPointer<QObject> controlObject(dynamic_cast<QObject*>(m->masterControl()));
    ASSERT_FALSE(controlObject.isNull());
    forwarding->calls.clear();

    select({m, g});
    editor->slotExecuteRemoveNode();

    QStringList calls = forwarding->calls;
    calls.sort();
    EXPECT_EQ(calls, (QStringList{"destroy:g", "unslave:ColorBalance|cb", "unslave:ColorMatrix|cm"}));
    EXPECT_EQ(masterElement("{m}"), nullptr);
    EXPECT_EQ(sceneNodes(), (QStringList{"cb", "cm"}));
    EXPECT_EQ(engineNodes(), (QStringList{"cb", "cm"}));
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
    EXPECT_FALSE(cb->isSlaveNode());
    EXPECT_TRUE(controlEnabled(cb, "red"));
    EXPECT_TRUE(controlEnabled(cm, "set00"));
    EXPECT_TRUE(controlObject.isNull());
    EXPECT_TRUE(editor->scene()->baseTile(QPoint(0, 0))->isEmpty());
}
