// The editor's "GRAPH" control panel: nine buttons, their texts, enabling by the editor's
// selection signals and the rename lock while the current processing has unsaved changes.
#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/gui/jobs/support/MessageCapture.h"

#include "gui/engine/ZrProcessingInfo.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QHBoxLayout>
#include <QLayout>
#include <QPixmap>

using namespace Zr;

namespace
{
// Answers the panel's questions about the current processing with fixed ids, leaving the changed
// flag as the only thing a test varies.
class ProcessingInfo : public ZrProcessingInfo
{
public:
    int currentJobId() override { return 1; }
    int currentProcessingId() override { return 7; }
    QString currentProcessingName() override { return "grade"; }
    // Only id 7, the one currentProcessingId() returns, can count as changed. With changed set, id
    // 7 gives true and id 8 would still give false.
    bool isProcessingChanged(int processingId) override { return processingId == 7 && changed; }
    bool changed = false;
};

// Gives each test an editor connected to the pump, but leaves building the panel to the test, so
// that a test can first adjust the editor or choose the processing info.
class ControlPanelTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, because the window and its credentials are used right
        // below.
        facadetest::FacadeTest::SetUp();
        ZrCredentials& credentials = *facadetest::window().credentials();
        editor.reset(new ZrNodeMatrixEditor(facadetest::window(), credentials, "ZrNodeMatrixEditor", nullptr, nullptr,
                                            ZrNodeMatrixParameterWidgetFactory::DSLookup(0), nullptr));
        editor->setImagePump(pump.get());
        // Stops the test here when the node types cannot be read, since node() later creates nodes
        // by type name.
        ASSERT_FALSE(editor->ipGraphGetAvailableNodeTypes().isError());
    }
    // Tears down in reverse order of construction: the panel was given a plain pointer to the
    // editor, and the editor was built on the fixture's window.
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
    // Creates the node twice under one name, first in the engine graph and then as a scene item
    // with its ports, so both sides know it. The check is an EXPECT because a fatal ASSERT cannot
    // be used in a function that returns a value.
    ZrNode* node(const QString& name, const QString& type, const QPoint& index)
    {
        const ErrorValue created = editor->ipGraphCreateNode(type, name);
        EXPECT_FALSE(created.isError()) << created.getMsg();
        ZrNode* n = editor->scene()->addNode(name, type, ProcessingNode);
        editor->addPorts(n, type);
        n->moveToIndex(index);
        return n;
    }
    // Replaces the whole selection with the given nodes. An empty list just clears it.
    void select(const QList<ZrNode*>& nodes)
    {
        editor->scene()->resetSelection();
        for (ZrNode* n : nodes)
            editor->scene()->requestSelection(n, true);
        // Called directly, so the editor evaluates the finished selection before the test looks at
        // the buttons.
        editor->slotItemSelectionChanged();
    }

    // Declared before the panel, so that member destruction also removes the panel first.
    std::unique_ptr<ZrNodeMatrixEditor> editor;
    std::unique_ptr<ZrNodeMatrixControlPanel> panel;
};
} // namespace

TEST_F(ControlPanelTest, NineDisabledButtonsWithTheirTexts)
{
    makePanel(nullptr);
    // Two buttons share the text "Remove", so the tool tip is what tells the node button from the
    // wire button.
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
        // Fatal, because the following checks dereference the button.
        ASSERT_NE(e.button, nullptr) << e.text;
        EXPECT_EQ(e.button->parent(), panel.get());
        EXPECT_FALSE(e.button->isEnabled()) << e.text;
        EXPECT_EQ(e.button->getAction()->text(), e.text);
        EXPECT_EQ(e.button->toolTip(), e.tip);
    }
    EXPECT_FALSE(panel->acceptDrops());
    // isHidden() is used rather than isVisible(): the panel is never shown here, so isVisible()
    // would be false for every button, while isHidden() tells which one was hidden explicitly.
    EXPECT_TRUE(panel->nodeExportButton()->isHidden());
    EXPECT_FALSE(panel->renameNodeButton()->isHidden());
    // Seven buttons in the column, then store and insert side by side.
    QLayout* column = panel->mainLayout();
    // indexOf() looks only at the layout's own items and returns -1 for others. Copy must
    // therefore sit directly in the column, and insert, placed in a nested row, must give a
    // negative index.
    EXPECT_GE(column->indexOf(panel->copyNodeButton()), 0);
    EXPECT_LT(column->indexOf(panel->copyNodeButton()), column->indexOf(panel->nodeExportButton()));
    EXPECT_LT(column->indexOf(panel->insertButton()), 0);
}

TEST_F(ControlPanelTest, RenamingFeatureOffHidesRename)
{
    // Switched off before the panel is built, so the panel meets the setting during construction.
    editor->enableNodeRenamingFeature(false);
    makePanel(nullptr);
    EXPECT_TRUE(panel->renameNodeButton()->isHidden());
}

// Follows the buttons through three states: two nodes selected, two ports selected as well, and
// nothing selected.
TEST_F(ControlPanelTest, SelectionEnablesNodeButtonsAndInsertStaysAfterStore)
{
    makePanel(nullptr);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gain", QPoint(1, 0));
    select({a, b});
    for (KivoPushButton* button : {panel->copyNodeButton(), panel->removeNodeButton(), panel->renameNodeButton(),
                                   panel->syncNodeButton(), panel->storeButton()})
        EXPECT_TRUE(button->isEnabled());
    // Nodes alone enable neither wire removal nor insertion, as no wire is selected and nothing
    // has been stored yet.
    EXPECT_FALSE(panel->removeWireButton()->isEnabled());
    EXPECT_FALSE(panel->insertButton()->isEnabled());
    panel->storeButton()->click();
    EXPECT_TRUE(panel->insertButton()->isEnabled());

    // Input and output port selected: add wire.
    editor->scene()->requestSelection(a->outputPorts(NormalPort).first(), true);
    // Both ports are added without a reset in between. The pair runs from an output of one node to
    // an input of another, which is what a new wire needs.
    editor->scene()->requestSelection(b->inputPorts(NormalPort).first(), true);
    editor->slotItemSelectionChanged();
    EXPECT_TRUE(panel->addWireButton()->isEnabled());

    select({});
    for (KivoPushButton* button : {panel->copyNodeButton(), panel->removeNodeButton(), panel->renameNodeButton(),
                                   panel->syncNodeButton(), panel->storeButton(), panel->addWireButton()})
        EXPECT_FALSE(button->isEnabled());
    // Insert depends on the store having content and not on the selection, so clearing the
    // selection leaves it enabled.
    EXPECT_TRUE(panel->insertButton()->isEnabled());
}

// Checks the lock both when a selection arrives and when the processing's state changes under an
// existing selection.
TEST_F(ControlPanelTest, RenameLockedWhileProcessingHasUnsavedChanges)
{
    ProcessingInfo info;
    // Set before the panel exists, so the lock already applies when the first node is selected.
    info.changed = true;
    makePanel(&info);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    select({a});
    // Remove stays enabled for the same selection, which shows that the lock concerns renaming and
    // not all node buttons.
    EXPECT_TRUE(panel->removeNodeButton()->isEnabled());
    EXPECT_FALSE(panel->renameNodeButton()->isEnabled());

    info.changed = false;
    // Flipping the flag notifies nobody, so the slot is called by hand to make the panel ask
    // again. The selection is untouched, so the rename button follows the flag alone. Invalid
    // indexes are enough for this.
    panel->slotProcessingDataModelChanges(QModelIndex(), QModelIndex());
    EXPECT_TRUE(panel->renameNodeButton()->isEnabled());
    info.changed = true;
    panel->slotProcessingDataModelChanges(QModelIndex(), QModelIndex());
    EXPECT_FALSE(panel->renameNodeButton()->isEnabled());

    // The node was still selected up to here, so the empty selection is the effect of the reload
    // slot.
    panel->slotProcessingReloaded();
    EXPECT_TRUE(editor->scene()->currentNodeSelection().isEmpty());
}

// The scene has no nodes at all here, so an explicit update must leave the switch button as it was
// after construction, hidden and disabled.
TEST_F(ControlPanelTest, SwitchButtonHiddenWithoutExportedNodes)
{
    makePanel(nullptr);
    panel->slotNodeExportUpdate();
    EXPECT_TRUE(panel->nodeExportButton()->isHidden());
    EXPECT_FALSE(panel->nodeExportButton()->isEnabled());
}

// Verifies each picture in two steps: the resource loads in the expected size, and the button's
// drawing differs from one of the same type without a picture.
TEST_F(ControlPanelTest, EveryButtonShowsItsPicture)
{
    makePanel(nullptr);
    EXPECT_FALSE(panel->pictureError().isError()) << panel->pictureError().getMsg();
    struct Case
    {
        KivoPushButton* button;
        KivoPushButton::eType type;
        const char* picture;
        QSize size;
    } cases[] = {
        {panel->copyNodeButton(), KivoPushButton::Bt30x30, ":/Node_Copy_Panel", QSize(20, 20)},
        {panel->removeNodeButton(), KivoPushButton::Bt30x30, ":/Node_Remove_Panel", QSize(20, 20)},
        {panel->removeWireButton(), KivoPushButton::Bt30x30, ":/Wire_Remove_Panel", QSize(20, 20)},
        {panel->addWireButton(), KivoPushButton::Bt30x30, ":/Wire_Add_Panel", QSize(20, 20)},
        {panel->renameNodeButton(), KivoPushButton::Bt30x30, ":/Node_Rename_Panel", QSize(20, 20)},
        {panel->syncNodeButton(), KivoPushButton::Bt30x30, ":/Node_SyncStates_Panel", QSize(20, 20)},
        {panel->nodeExportButton(), KivoPushButton::Bt30x30, ":/Node_Switch_Panel", QSize(20, 20)},
        {panel->storeButton(), KivoPushButton::Bt15x17Left, ":/CopyGraphInfo", QSize(9, 11)},
        {panel->insertButton(), KivoPushButton::Bt15x17Right, ":/CreateFromGraphInfo", QSize(9, 11)},
    };
    for (const Case& c : cases)
    {
        const QPixmap picture(QString::fromLatin1(c.picture));
        // A resource path that does not resolve gives a null pixmap, and comparing drawings would
        // then prove nothing.
        ASSERT_FALSE(picture.isNull()) << c.picture;
        EXPECT_EQ(picture.size(), c.size) << c.picture;
        // The same button without a picture draws differently: the picture is on the button.
        KivoPushButton plain;
        ASSERT_FALSE(plain.create(c.type, QString(), 0, 0).isError());
        // State and size must match the panel's button, which starts disabled. Otherwise the
        // drawings could differ for those reasons and the check would pass even with the picture
        // absent.
        plain.setEnabled(false);
        plain.resize(c.button->size());
        // Compared as images because QPixmap has no equality operator.
        EXPECT_NE(c.button->getPixmapRepresentation().toImage(), plain.getPixmapRepresentation().toImage())
            << c.picture;
    }
}

// A picture that cannot be loaded must not cost the panel its button: the button is still made,
// and the failure arrives both in the error argument and as a logged warning.
TEST_F(ControlPanelTest, MissingButtonPictureIsReportedAndLogged)
{
    // Must exist before makeButton() runs, so that the warning falls into the capture.
    jobstest::MessageCapture messages;
    // Owns the buttons made below and deletes them as its children at the end of the test.
    QWidget parent;
    ErrorValue error;
    KivoPushButton* button = ZrNodeMatrixControlPanel::makeButton(
        &parent, KivoPushButton::Bt30x30, ":/Node_Nothing_Panel", -1, 0, "Copy", "Copy Node(s)", error);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), &parent);
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), "Copy Node(s)");
    ASSERT_TRUE(error.isError());
    EXPECT_EQ(error.getMsg(), "Picture ':/Node_Nothing_Panel' of the control-panel button 'Copy' cannot be loaded.");
    EXPECT_TRUE(messages.warnings().contains(QString::fromStdString(error.getMsg())));

    // A fresh error value, so the result belongs to this second call alone. The same arguments
    // with an existing picture must leave it without an error.
    ErrorValue found;
    ZrNodeMatrixControlPanel::makeButton(&parent, KivoPushButton::Bt30x30, ":/Node_Copy_Panel", -1, 0, "Copy",
                                         "Copy Node(s)", found);
    EXPECT_FALSE(found.isError()) << found.getMsg();
}
