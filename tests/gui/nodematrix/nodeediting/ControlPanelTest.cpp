// The editor's "GRAPH" control panel: nine buttons, their texts, enabling by the editor's
// selection signals and the rename lock while the current processing has unsaved changes.
#include "tests/gui/engine/support/FacadeFixture.h"

#include "gui/engine/ZrProcessingInfo.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QHBoxLayout>
#include <QLayout>

using namespace Zr;

namespace
{
class ProcessingInfo : public ZrProcessingInfo
{
public:
    int currentJobId() override { return 1; }
    int currentProcessingId() override { return 7; }
    QString currentProcessingName() override { return "grade"; }
    bool isProcessingChanged(int processingId) override { return processingId == 7 && changed; }
    bool changed = false;
};

class ControlPanelTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        facadetest::FacadeTest::SetUp();
        ZrCredentials& credentials = *facadetest::window().credentials();
        editor.reset(new ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                            ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    }
    void TearDown() override
    {
        panel.reset();
        editor.reset();
        facadetest::FacadeTest::TearDown();
    }
    void makePanel(ZrProcessingInfo* info)
    {
        panel.reset(new ZrNodeMatrixControlPanel(*facadetest::appHolder(), info, editor.get()));
    }
    ZrNode* node(const QString& name, const QString& type, const QPoint& index)
    {
        const ErrorValue created = editor->ipGraphCreateNode(type, name);
        EXPECT_FALSE(created.isError()) << created.getMsg();
        ZrNode* n = editor->scene()->addNode(name, type, ProcessingNode);
        editor->addPorts(n, type);
        n->moveToIndex(index);
        return n;
    }
    void select(const QList<ZrNode*>& nodes)
    {
        editor->scene()->resetSelection();
        for (ZrNode* n : nodes)
            editor->scene()->requestSelection(n, true);
        editor->slotItemSelectionChanged();
    }

    std::unique_ptr<ZrNodeMatrixEditor> editor;
    std::unique_ptr<ZrNodeMatrixControlPanel> panel;
};
} // namespace

TEST_F(ControlPanelTest, NineDisabledButtonsWithTheirTexts)
{
    makePanel(nullptr);
    struct Expected
    {
        KivoPushButton* button;
        const char* text;
        const char* tip;
    } expected[] = {
        {panel->copyNodeButton(), "Copy", "Copy Node(s)"},
        {panel->removeNodeButton(), "Remove", "Remove Node(s)"},
        {panel->removeWireButton(), "Remove", "Remove Wire"},
        {panel->addWireButton(), "Add", "Add Wire"},
        {panel->renameNodeButton(), "Rename", "Rename Node(s)"},
        {panel->syncNodeButton(), "Sync", "Synchronize node data. The most recent selection is the master node!"},
        {panel->nodeExportButton(), "Switch", "Switch exported nodes in/out"},
        {panel->storeButton(), "Store", "Store node selection"},
        {panel->insertButton(), "Insert", "Insert node selection from store"},
    };
    for (const Expected& e : expected)
    {
        ASSERT_NE(e.button, nullptr) << e.text;
        EXPECT_EQ(e.button->parent(), panel.get());
        EXPECT_FALSE(e.button->isEnabled()) << e.text;
        EXPECT_EQ(e.button->getAction()->text(), e.text);
        EXPECT_EQ(e.button->toolTip(), e.tip);
    }
    EXPECT_FALSE(panel->acceptDrops());
    EXPECT_TRUE(panel->nodeExportButton()->isHidden());
    EXPECT_FALSE(panel->renameNodeButton()->isHidden());
    // Seven buttons in the column, then store and insert side by side.
    QLayout* column = panel->mainLayout();
    EXPECT_GE(column->indexOf(panel->copyNodeButton()), 0);
    EXPECT_LT(column->indexOf(panel->copyNodeButton()), column->indexOf(panel->nodeExportButton()));
    EXPECT_LT(column->indexOf(panel->insertButton()), 0);
}

TEST_F(ControlPanelTest, RenamingFeatureOffHidesRename)
{
    editor->enableNodeRenamingFeature(false);
    makePanel(nullptr);
    EXPECT_TRUE(panel->renameNodeButton()->isHidden());
}

TEST_F(ControlPanelTest, SelectionEnablesNodeButtonsAndInsertStaysAfterStore)
{
    makePanel(nullptr);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gain", QPoint(1, 0));
    select({a, b});
    for (KivoPushButton* button : {panel->copyNodeButton(), panel->removeNodeButton(), panel->renameNodeButton(),
                                   panel->syncNodeButton(), panel->storeButton()})
        EXPECT_TRUE(button->isEnabled());
    EXPECT_FALSE(panel->removeWireButton()->isEnabled());
    EXPECT_FALSE(panel->insertButton()->isEnabled());
    panel->storeButton()->click();
    EXPECT_TRUE(panel->insertButton()->isEnabled());

    // Input and output port selected: add wire.
    editor->scene()->requestSelection(a->outputPorts(NormalPort).first(), true);
    editor->scene()->requestSelection(b->inputPorts(NormalPort).first(), true);
    editor->slotItemSelectionChanged();
    EXPECT_TRUE(panel->addWireButton()->isEnabled());

    select({});
    for (KivoPushButton* button : {panel->copyNodeButton(), panel->removeNodeButton(), panel->renameNodeButton(),
                                   panel->syncNodeButton(), panel->storeButton(), panel->addWireButton()})
        EXPECT_FALSE(button->isEnabled());
    EXPECT_TRUE(panel->insertButton()->isEnabled());
}

TEST_F(ControlPanelTest, RenameLockedWhileProcessingHasUnsavedChanges)
{
    ProcessingInfo info;
    info.changed = true;
    makePanel(&info);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    select({a});
    EXPECT_TRUE(panel->removeNodeButton()->isEnabled());
    EXPECT_FALSE(panel->renameNodeButton()->isEnabled());

    info.changed = false;
    panel->slotProcessingDataModelChanges(QModelIndex(), QModelIndex());
    EXPECT_TRUE(panel->renameNodeButton()->isEnabled());
    info.changed = true;
    panel->slotProcessingDataModelChanges(QModelIndex(), QModelIndex());
    EXPECT_FALSE(panel->renameNodeButton()->isEnabled());

    panel->slotProcessingReloaded();
    EXPECT_TRUE(editor->scene()->currentNodeSelection().isEmpty());
}

TEST_F(ControlPanelTest, SwitchButtonHiddenWithoutExportedNodes)
{
    makePanel(nullptr);
    panel->slotNodeExportUpdate();
    EXPECT_TRUE(panel->nodeExportButton()->isHidden());
    EXPECT_FALSE(panel->nodeExportButton()->isEnabled());
}
