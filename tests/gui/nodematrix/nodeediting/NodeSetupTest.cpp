// Every editing operation that makes a processing node (adding, copying, inserting a stored
// selection, morphing) gives it the panel of its node script with the range overrides applied, the
// enable/disable permission of its type and a processor; on the real engine facade.
#include "tests/gui/nodematrix/nodeediting/NodeEditingFixture.h"

#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"

#include <QDoubleValidator>
#include <QSettings>
#include <QTreeWidget>

FACADE_WINDOW_ENVIRONMENT();

using namespace Zr;
using nodeeditingtest::Answerer;
using nodeeditingtest::treeItem;

namespace
{
// A HOME of its own, so that the range-override file is the test's.
class NodeSetupTest : public nodeeditingtest::NodeEditingTest
{
protected:
    void SetUp() override
    {
        oldHome = qgetenv("HOME");
        NodeEditingTest::SetUp();
        const QString home = QString::fromStdString(scratch->path()) + "/home";
        QDir().mkpath(home);
        qputenv("HOME", home.toLocal8Bit());
        QSettings overrides(home + "/.HalvaronParameterRangeOverride", QSettings::IniFormat);
        overrides.setValue("Gain/gain/min", -2.0);
        overrides.setValue("Gain/gain/max", 2.0);
        overrides.sync();
    }
    void TearDown() override
    {
        NodeEditingTest::TearDown();
        qputenv("HOME", oldHome);
    }

    // The nodes of the scene that were not there before.
    QList<ZrNode*> newNodes(const QStringList& before)
    {
        QList<ZrNode*> result;
        for (ZrNode* n : editor->scene()->nodes())
        {
            if (!before.contains(n->nodeName()))
                result << n;
        }
        return result;
    }

    // A node as the editor sets it up: panel, permission and, unless copied in place, the overrides.
    void expectSetUp(ZrNode* n, bool overridden = true)
    {
        SCOPED_TRACE(n->nodeType().toStdString());
        ZrNodeMatrixParameterWidget* panel = n->parameterWidget();
        ASSERT_NE(panel, nullptr);
        const ZrNodeMatrixNodeInfo info = editor->nodeInfoMap().value(n->nodeType());
        EXPECT_EQ(panel->disablingAllowed(), info.canBeDisabled);
        EXPECT_FALSE(panel->childWidgets().isEmpty());
        if (n->nodeType() != "Gain")
            return;
        auto* edit = dynamic_cast<ZrNodeMatrixLineEdit*>(panel->childWidget("gain"));
        ASSERT_NE(edit, nullptr);
        auto* validator = qobject_cast<const QDoubleValidator*>(edit->validator());
        ASSERT_NE(validator, nullptr);
        EXPECT_DOUBLE_EQ(validator->bottom(), overridden ? -2.0 : -10.0);
        EXPECT_DOUBLE_EQ(validator->top(), overridden ? 2.0 : 10.0);
    }

    QByteArray oldHome;
};

} // namespace

TEST_F(NodeSetupTest, AddedNodesGetPanelOverridesPermissionAndTheGpuProcessor)
{
    Answerer answerer(
        [](QDialog* dialog)
        {
            if (auto* selection = qobject_cast<ZrNodeSelectionDialog*>(dialog))
            {
                treeItem(selection->tree(), "Gain")->setSelected(true);
                treeItem(selection->tree(), "Saturation")->setSelected(true);
            }
            return false;
        });
    editor->scene()->requestNewNode(QPoint(4, 4));
    const QList<ZrNode*> added = editor->scene()->nodes();
    ASSERT_EQ(added.size(), 2);
    for (ZrNode* n : added)
    {
        expectSetUp(n);
        EXPECT_EQ(n->parameterWidget()->processor(), ZrNodeMatrixParameterWidget::GPU);
    }
}

TEST_F(NodeSetupTest, CopiesAndInsertedNodesGetTheirOwnPanelsWithTheOriginalsValues)
{
    ZrNode* a = panelNode("a", "Gain", QPoint(0, 0));
    ZrNode* b = panelNode("b", "Gamma", QPoint(1, 0));
    wire(a, b);
    a->parameterWidget()->setStateSpace({{"gain", 1.5}});
    a->parameterWidget()->selectProcessor(ZrNodeMatrixParameterWidget::CPU);
    select({a, b});
    editor->slotExecuteSelectionToGraphInfo();

    QStringList before = sceneNodes();
    editor->slotExecuteCopyNode();
    QList<ZrNode*> copies = newNodes(before);
    ASSERT_EQ(copies.size(), 2);

    before = sceneNodes();
    {
        Answerer answerer;
        editor->slotExecuteCreateFromGraphInfo();
    }
    QList<ZrNode*> inserted = newNodes(before);
    ASSERT_EQ(inserted.size(), 2);

    // A copy in place takes its original's panel as it is, without the range overrides.
    for (ZrNode* n : copies + inserted)
    {
        expectSetUp(n, inserted.contains(n));
        EXPECT_NE(n->parameterWidget(), a->parameterWidget());
        if (n->nodeType() != "Gain")
            continue;
        EXPECT_EQ(n->parameterWidget()->processor(), ZrNodeMatrixParameterWidget::CPU);
        EXPECT_DOUBLE_EQ(n->parameterWidget()->stateSpace().value("gain").toDouble(), 1.5);
    }
}

TEST_F(NodeSetupTest, MorphedNodeGetsThePanelOfItsNewType)
{
    ZrNode* a = panelNode("a", "Gain", QPoint(0, 0));
    const QStringList morphs = editor->computeMorphSet(a);
    ASSERT_TRUE(morphs.contains("Brightness"));
    select({a});
    editor->morphNode(a, "Brightness");
    const QList<ZrNode*> morphed = editor->scene()->nodes("Brightness");
    ASSERT_EQ(morphed.size(), 1);
    expectSetUp(morphed.first());
    EXPECT_NE(morphed.first()->parameterWidget()->childWidget("brightness"), nullptr);
    EXPECT_EQ(morphed.first()->parameterWidget()->processor(), ZrNodeMatrixParameterWidget::GPU);
}
