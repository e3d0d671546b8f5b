// Editing operations of the node-matrix editor on the real engine facade with the node plug-ins of
// the build tree: adding nodes through the node-type dialog, moving the selection, removing,
// copying, storing and inserting, renaming and morphing; dialogs and boxes answered by the test.
#include "tests/gui/nodematrix/nodeediting/NodeEditingFixture.h"
#include "tests/gui/nodematrix/support/ScriptBoxes.h"

#include "gui/nodematrix/ZrNodeMatrixGraphCopy.h"
#include "gui/nodematrix/ZrNodeRenamingDialog.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"
#include "gui/nodematrix/ZrNodeWire.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QSignalSpy>
#include <QTreeWidget>

// Drives the editor's slots, menus and dialogs and then compares the engine graph, the tiles and
// wires of the scene and the GUI section, which have to agree after success and after failure
// alike. Dialogs and menus run modally inside the call that opens them, so an Answerer or
// MenuAnswerer has to be alive before that call; what it recorded is checked afterwards. Failures
// come from the forwarding pump: refuse names the call to reject, passes lets some calls through
// first and refusals limits how many are rejected. These are set after the graph is built, because
// the fixture's helpers use the same pump.
FACADE_WINDOW_ENVIRONMENT();

using namespace Zr;
using nodeeditingtest::Answerer;
using nodeeditingtest::MenuAnswerer;
using nodeeditingtest::NodeEditingTest;
using nodeeditingtest::treeItem;

namespace
{

// Answers the node-type dialog with Gain and Gamma chosen; other dialogs are accepted.
bool chooseGainAndGamma(QDialog* dialog)
{
    if (auto* selection = qobject_cast<ZrNodeSelectionDialog*>(dialog))
    {
        treeItem(selection->tree(), "Gain")->setSelected(true);
        treeItem(selection->tree(), "Gamma")->setSelected(true);
    }
    // False leaves closing the dialog to the answerer. A callback that has dealt with the dialog
    // itself returns true.
    return false;
}
} // namespace

TEST_F(NodeEditingTest, RightClickOnFreeCellAddsChosenTypesThereAndBeside)
{
    Answerer answerer(chooseGainAndGamma);
    editor->scene()->requestNewNode(QPoint(4, 4));

    ASSERT_EQ(answerer.objectNames, QStringList{"ZrNodeSelectionDialog"});
    const QList<ZrNode*> nodes = editor->scene()->nodes();
    ASSERT_EQ(nodes.size(), 2);
    // Places and types are collected separately, because the test does not fix which type gets the
    // clicked cell.
    QList<QPoint> places;
    QStringList types;
    for (ZrNode* n : nodes)
    {
        EXPECT_TRUE(isUuidName(n->nodeName())) << n->nodeName().toStdString();
        places << n->getIndex();
        types << n->nodeType();
        EXPECT_FALSE(n->inputPorts(NormalPort).isEmpty());
    }
    types.sort();
    EXPECT_EQ(types, (QStringList{"Gain", "Gamma"}));
    EXPECT_TRUE(places.contains(QPoint(4, 4)));
    // Two types were chosen for one cell: one node takes (4, 4), the other the neighbour with the
    // next lower x.
    EXPECT_TRUE(places.contains(QPoint(3, 4)));
    EXPECT_EQ(engineNodes().size(), 2);
    EXPECT_EQ(guiNames().size(), 2);
}

TEST_F(NodeEditingTest, LockedEditingRefusesAddingWithoutDialog)
{
    editor->setEditingAllowed(false);
    Answerer answerer;
    editor->slotRaiseNodeSelection(QPoint(4, 4));
    ASSERT_EQ(answerer.objectNames.size(), 1);
    // The one dialog that opened is the message box; the type selection must not appear at all.
    EXPECT_NE(answerer.objectNames.first(), "ZrNodeSelectionDialog");
    EXPECT_TRUE(answerer.texts.first().contains("Editing is locked. To add a node, unlock first."));
    EXPECT_TRUE(editor->scene()->nodes().isEmpty());
}

TEST_F(NodeEditingTest, IndexSelectedMovesNearestSelectedNodeOntoCell)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(2, 0));
    select({a, b});
    // b at (2, 0) is one cell from the target, a is three away, so b sets the shift of (1, 0).
    // Both nodes move by it and keep their distance: a goes to (1, 0), b to (3, 0).
    editor->slotIndexSelected(QPoint(3, 0));
    EXPECT_EQ(a->getIndex(), QPoint(1, 0));
    EXPECT_EQ(b->getIndex(), QPoint(3, 0));
}

TEST_F(NodeEditingTest, SelectionDrivesTheEnablingSignals)
{
    QSignalSpy sync(editor.get(), &ZrNodeMatrixEditor::allowSyncNode);
    QSignalSpy copy(editor.get(), &ZrNodeMatrixEditor::allowCopyNode);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gain", QPoint(1, 0));
    ZrNode* c = node("c", "Gamma", QPoint(2, 0));
    select({a, b});
    // The slot is called by hand, so the last entry of each spy belongs to the selection just
    // made.
    editor->slotItemSelectionChanged();
    EXPECT_TRUE(editor->isUniqueTypeSelection());
    EXPECT_TRUE(sync.last().at(0).toBool());
    EXPECT_TRUE(copy.last().at(0).toBool());
    // Gain and Gamma together: synchronising needs a single type, so its signal turns false.
    select({a, c});
    editor->slotItemSelectionChanged();
    EXPECT_FALSE(editor->isUniqueTypeSelection());
    // Without panels no shared parameter.
    EXPECT_TRUE(editor->jointParameterSelection().isEmpty());
    EXPECT_FALSE(sync.last().at(0).toBool());
    // With nothing selected, copying is switched off as well.
    editor->scene()->resetSelection();
    editor->slotItemSelectionChanged();
    EXPECT_FALSE(copy.last().at(0).toBool());
}

TEST_F(NodeEditingTest, RubberBandAndEnablingSignalsOnlyWhileEditingIsAllowed)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    // Lies outside the rubber band and must not turn up in the selection.
    node("far", "Gain", QPoint(5, 5));
    ZrNodeMatrixGraphicsScene* scene = editor->scene();
    QSignalSpy removeNode(editor.get(), &ZrNodeMatrixEditor::allowRemoveNode);
    QSignalSpy addWire(editor.get(), &ZrNodeMatrixEditor::allowAddWire);
    QSignalSpy removeWire(editor.get(), &ZrNodeMatrixEditor::allowRemoveWire);

    editor->setEditingAllowed(false);
    // The polygon runs from the centre of one tile to the centre of the other and so contains
    // neither completely; overlapping is enough to be selected.
    editor->slotRubberBandSelection(
        QPolygonF(QRectF(a->sceneBoundingRect().center(), b->sceneBoundingRect().center())));
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    scene->requestSelection(a, true);
    editor->slotItemSelectionChanged();
    // While locked the signal is not sent at all, not even with false, although a node is
    // selected.
    EXPECT_EQ(removeNode.count(), 0);

    editor->setEditingAllowed(true);
    editor->slotRubberBandSelection(
        QPolygonF(QRectF(a->sceneBoundingRect().center(), b->sceneBoundingRect().center())));
    QStringList selected;
    for (ZrNode* n : scene->currentNodeSelection())
        selected << n->nodeName();
    selected.sort();
    EXPECT_EQ(selected, (QStringList{"a", "b"}));
    editor->slotItemSelectionChanged();
    // last() needs at least one entry, so an absent signal has to stop the test here.
    ASSERT_FALSE(removeNode.isEmpty());
    EXPECT_TRUE(removeNode.last().at(0).toBool());

    scene->resetSelection();
    // An output of one node and an input of another is the selection that permits a new wire. No
    // node or wire is selected, so both removal signals have to be false.
    scene->requestSelection(a->outputPorts(NormalPort).first(), true);
    scene->requestSelection(b->inputPorts(NormalPort).first(), true);
    editor->slotItemSelectionChanged();
    EXPECT_TRUE(addWire.last().at(0).toBool());
    EXPECT_FALSE(removeWire.last().at(0).toBool());
    EXPECT_FALSE(removeNode.last().at(0).toBool());
    editor->slotExecuteAddWire();
    scene->resetSelection();
    ASSERT_EQ(scene->wirings().size(), 1);
    // Now the wire itself is the selection, which reverses the two wire signals.
    scene->requestSelection(scene->wirings().first(), true);
    editor->slotItemSelectionChanged();
    EXPECT_FALSE(addWire.last().at(0).toBool());
    EXPECT_TRUE(removeWire.last().at(0).toBool());
}

TEST_F(NodeEditingTest, RemovingWiredNodesLeavesEngineSceneAndGuiSection)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    ZrNode* c = node("c", "Saturation", QPoint(2, 0));
    wire(a, b);
    wire(b, c);
    ASSERT_EQ(connections().size(), 2);
    // The wire from b to c belongs to both removed nodes, and the one from a to b reaches a node
    // that stays. Both have to go, each once.
    select({b, c});
    editor->slotExecuteRemoveNode();
    EXPECT_EQ(engineNodes(), QStringList{"a"});
    EXPECT_TRUE(connections().isEmpty());
    EXPECT_EQ(editor->scene()->nodes().size(), 1);
    EXPECT_TRUE(editor->scene()->wirings().isEmpty());
    EXPECT_EQ(guiNames(), QStringList{"a"});
    // The cell is free again and can take another node.
    EXPECT_TRUE(editor->scene()->baseTile(QPoint(1, 0))->isEmpty());
}

TEST_F(NodeEditingTest, RefusedDestroyKeepsTileAndGuiEntry)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    ZrNode* c = node("c", "Gamma", QPoint(2, 0));
    wire(a, b);
    // Refuses only the destruction. The wires are disconnected before that step, so the removal
    // fails halfway through.
    forwarding->refuse = "destroyNode";
    select({b, c});
    Answerer answerer;
    editor->slotExecuteRemoveNode();
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("Failed to remove node from IpGraph"));
    EXPECT_TRUE(answerer.texts.first().contains("refused destroy"));
    // The wire went; the node stays everywhere, and the operation stopped before c.
    EXPECT_TRUE(connections().isEmpty());
    EXPECT_EQ(editor->scene()->node("b"), b);
    EXPECT_EQ(editor->scene()->node("c"), c);
    EXPECT_EQ(guiNames(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(engineNodes(), (QStringList{"a", "b", "c"}));
    // One attempt for two selected nodes: the refusal of b ends the loop before c is tried.
    EXPECT_EQ(forwarding->destroyCalls, 1);
    // The selection is not cleared on failure.
    EXPECT_EQ(editor->scene()->currentNodeSelection().size(), 2);
}

TEST_F(NodeEditingTest, RefusedDisconnectKeepsNodeAndSkipsDestroy)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    wire(a, b);
    forwarding->refuse = "disconnectNodes";
    select({b});
    Answerer answerer;
    // Called directly for its return value, which reports to the caller that the node is still
    // there.
    EXPECT_FALSE(editor->removeNodeFromEditor(b));
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("Failed to disconnect in IpGraph. Node still connected."));
    EXPECT_EQ(editor->scene()->node("b"), b);
    EXPECT_EQ(editor->scene()->wirings().size(), 1);
    // Destroying comes only after every wire was disconnected, so the engine must not have been
    // asked for it.
    EXPECT_EQ(forwarding->destroyCalls, 0);
}

TEST_F(NodeEditingTest, NodeLosesRenderTargetAndViewingEvenWhenItsRemovalFails)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    wire(a, b);
    ZrNodePort* output = b->outputPorts(NormalPort).first();
    output->enableRenderTarget(true);
    b->selectForViewing(true);
    ASSERT_TRUE(output->renderTarget());
    ASSERT_TRUE(b->selectedForViewing());
    // Refuses the first step in the engine. Render target and viewing are given up before it and
    // are not restored, which is why both are off below although the node stays.
    forwarding->refuse = "disconnectNodes";
    select({b});
    Answerer answerer;
    editor->slotExecuteRemoveNode();
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_EQ(editor->scene()->node("b"), b);
    EXPECT_EQ(forwarding->destroyCalls, 0);
    EXPECT_FALSE(output->renderTarget());
    EXPECT_FALSE(b->selectedForViewing());
}

TEST_F(NodeEditingTest, CopyingTwoWiredNodesWiresTheCopiesAlike)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    ZrNode* outside = node("outside", "Saturation", QPoint(5, 5));
    // This wire comes from outside the selection. It must not be copied, while the one from a to b
    // must.
    wire(outside, a);
    wire(a, b);
    select({a, b});
    editor->slotExecuteCopyNode();
    const QStringList names = engineNodes();
    // Three originals and two copies.
    ASSERT_EQ(names.size(), 5);
    QStringList copies;
    for (const QString& name : names)
    {
        if (name != "a" && name != "b" && name != "outside")
        {
            EXPECT_TRUE(isUuidName(name)) << name.toStdString();
            copies << name;
        }
    }
    ASSERT_EQ(copies.size(), 2);
    // The copies have random names and engineNodes() sorts by name, so either one can come first.
    // The type tells them apart.
    ZrNode* copyA = editor->scene()->node(copies[0])->nodeType() == "Gain" ? editor->scene()->node(copies[0])
                                                                           : editor->scene()->node(copies[1]);
    ZrNode* copyB =
        copyA == editor->scene()->node(copies[0]) ? editor->scene()->node(copies[1]) : editor->scene()->node(copies[0]);
    EXPECT_EQ(copyB->nodeType(), "Gamma");
    const QString outPort = a->outputPorts(NormalPort).first()->portName();
    const QString inPort = b->inputPorts(NormalPort).first()->portName();
    const QStringList wires = connections();
    // Two original wires and the one between the copies. A copy of the wire from outside would
    // make it four.
    EXPECT_EQ(wires.size(), 3);
    EXPECT_TRUE(wires.contains(copyA->nodeName() + "." + outPort + ">" + copyB->nodeName() + "." + inPort));
    EXPECT_EQ(editor->scene()->currentNodeSelection().size(), 2);
}

TEST_F(NodeEditingTest, StoreAndInsertTwiceRefusesEveryNodeTheSecondTime)
{
    QSignalSpy insertAllowed(editor.get(), &ZrNodeMatrixEditor::allowCreateFromGraphInfo);
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    ZrNode* outside = node("outside", "Saturation", QPoint(2, 0));
    wire(a, b);
    // Leads out of the selection, so the store must hold one connection and not two.
    wire(b, outside);
    select({a, b});
    editor->slotExecuteSelectionToGraphInfo();
    ASSERT_EQ(insertAllowed.count(), 1);
    const GraphCopyInformation& store = editor->selectionStore();
    ASSERT_EQ(store.graph.nodes.size(), 2u);
    ASSERT_EQ(store.graph.connections.size(), 1u);
    const QString storedA = QString::fromStdString(store.graph.nodes[0].first);
    // The new names are given when the selection is stored, not when it is inserted. This is why
    // the same store can be inserted only once.
    EXPECT_TRUE(isUuidName(storedA));
    // The stored connection already uses the new names, so it joins the copies and not the
    // originals.
    EXPECT_EQ(store.graph.connections[0].sourceNode, store.graph.nodes[0].first);
    EXPECT_EQ(store.graph.connections[0].destinationNode, store.graph.nodes[1].first);
    EXPECT_EQ(store.positions.value(storedA), QPoint(0, 0));

    {
        Answerer answerer;
        editor->slotExecuteCreateFromGraphInfo();
        ASSERT_EQ(answerer.texts.size(), 1);
        EXPECT_TRUE(answerer.texts.first().contains("Insert 2 node(s) from selection store ?"));
    }
    // Three nodes plus two inserted ones, and two wires plus the stored one.
    EXPECT_EQ(engineNodes().size(), 5);
    EXPECT_EQ(connections().size(), 3);
    ZrNode* inserted = editor->scene()->node(storedA);
    ASSERT_NE(inserted, nullptr);
    // Its stored place is taken: the nearest free cell.
    EXPECT_NE(inserted->getIndex(), QPoint(0, 0));
    EXPECT_EQ(editor->scene()->currentNodeSelection().size(), 2);

    Answerer second;
    editor->slotExecuteCreateFromGraphInfo();
    int refusals = 0;
    // Other boxes may be among the texts, such as the question before inserting, so only the
    // refusals are counted. Two of them show that the first refusal does not end the insertion.
    for (const QString& text : second.texts)
        refusals += text.contains("Failed to add node in IpGraph.") ? 1 : 0;
    EXPECT_EQ(refusals, 2);
    EXPECT_EQ(engineNodes().size(), 5);
    EXPECT_EQ(editor->scene()->nodes().size(), 5);
}

TEST_F(NodeEditingTest, StoringMasterControlsOnlyKeepsTheStore)
{
    QSignalSpy insertAllowed(editor.get(), &ZrNodeMatrixEditor::allowCreateFromGraphInfo);
    ZrNode* m = masterControl("{m}", QPoint(0, 0));
    // Nothing remains once the master control is stripped, so the store is left as it was and no
    // signal announces something to insert.
    select({m});
    Answerer answerer;
    editor->slotExecuteSelectionToGraphInfo();
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(
        answerer.texts.first().contains("Master controls were stripped from the selection (copying not supported)."));
    EXPECT_TRUE(editor->selectionStore().isEmpty());
    EXPECT_EQ(insertAllowed.count(), 0);
    EXPECT_TRUE(editor->scene()->currentNodeSelection().isEmpty());
}

TEST_F(NodeEditingTest, RenamingRewritesGuiSectionWithSimplifiedName)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    node("b", "Gamma", QPoint(1, 0));
    select({a});
    QSignalSpy modified(editor.get(), &ZrNodeMatrixEditor::nodeNamesModified);
    // The callback can be asked about the same dialog again while it is open. The flag makes sure
    // that the name is entered and Apply is clicked only once.
    bool applied = false;
    Answerer answerer(
        [&applied](QDialog* dialog)
        {
            auto* renaming = qobject_cast<ZrNodeRenamingDialog*>(dialog);
            // Any other box, such as the question Apply asks, is left to the answerer.
            if (!renaming)
                return false;
            if (applied)
                return true;
            applied = true;
            // Blanks at the ends are dropped and inner runs become one, so this is stored as
            // "grade one".
            renaming->nameEdits().first()->setText("  grade   one ");
            for (QAbstractButton* button : renaming->buttonBox()->buttons())
            {
                // Apply asks again in a box of its own: click it outside this timer callback.
                if (renaming->buttonBox()->buttonRole(button) == QDialogButtonBox::ApplyRole)
                    QTimer::singleShot(0, button, &QAbstractButton::click);
            }
            // The dialog has to stay open until the click queued above arrives, so the answerer
            // must not close it.
            return true;
        });
    editor->slotExecuteRenameNode();
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(guiNames(), (QStringList{"b", "grade one"}));
    // The live objects keep their names until the reload.
    EXPECT_EQ(a->nodeName(), "a");
}

TEST_F(NodeEditingTest, MorphKeepsPlaceSpansAndWiresByPortName)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(2, 1));
    ZrNode* c1 = node("c1", "Saturation", QPoint(4, 0));
    ZrNode* c2 = node("c2", "Saturation", QPoint(4, 2));
    wire(a, b);
    wire(b, c1);
    wire(b, c2);
    // A span other than the default shows whether the new tile takes it over.
    b->setRowSpan(2);
    const QStringList morphs = editor->computeMorphSet(b);
    ASSERT_FALSE(morphs.isEmpty());
    // The node's own type is not offered as a target.
    EXPECT_FALSE(morphs.contains("Gamma"));
    QString target;
    for (const QString& type : morphs)
    {
        const ZrNodeMatrixPortList ports = editor->portListMap().value(type);
        // Takes the first type that has both wired ports under the same names, so that all three
        // wires can follow. Searching for it keeps the test independent of which types the
        // plug-ins offer.
        if (ports.inputs.contains(b->inputPorts(NormalPort).first()->portName()) &&
            ports.outputs.contains(b->outputPorts(NormalPort).first()->portName()))
        {
            target = type;
            break;
        }
    }
    ASSERT_FALSE(target.isEmpty());
    select({b});
    editor->morphNode(b, target);

    EXPECT_EQ(editor->scene()->node("b"), nullptr);
    QList<ZrNode*> morphed = editor->scene()->nodes(target);
    // The target may be Gain, in which case the list also contains a. For other types this changes
    // nothing.
    morphed.removeOne(a);
    ASSERT_EQ(morphed.size(), 1);
    ZrNode* m = morphed.first();
    EXPECT_TRUE(isUuidName(m->nodeName()));
    EXPECT_EQ(m->getIndex(), QPoint(2, 1));
    EXPECT_EQ(m->rowSpan(), 2);
    EXPECT_TRUE(editor->scene()->currentNodeSelection().contains(m));
    const QStringList wires = connections();
    EXPECT_EQ(wires.size(), 3);
    // All wires led to or from b, so each one must now name the new node.
    for (const QString& w : wires)
        EXPECT_TRUE(w.contains(m->nodeName())) << w.toStdString();
    EXPECT_FALSE(engineNodes().contains("b"));
}

TEST_F(NodeEditingTest, FreeCellMenuOffersAddNodeWhichOpensTheDialog)
{
    Answerer dialogs(
        [](QDialog* dialog)
        {
            // The dialog only has to open; rejecting it must leave the scene empty.
            dialog->reject();
            return true;
        });
    MenuAnswerer menu("Add Node");
    editor->execBaseTileContextMenue(editor->scene()->baseTile(QPoint(6, 6)), QPointF());
    // A free cell has no node type to show as a title.
    EXPECT_TRUE(menu.title.isEmpty());
    EXPECT_EQ(menu.entries, (QStringList{"Add Node", "Add Master Control", "Refresh node scripts"}));
    EXPECT_EQ(dialogs.objectNames, QStringList{"ZrNodeSelectionDialog"});
    EXPECT_TRUE(editor->scene()->nodes().isEmpty());
}

TEST_F(NodeEditingTest, FreeCellMenuRefreshesTheNodeScripts)
{
    ZrNode* g = panelNode("g", "Gain", QPoint(0, 0));
    ZrNodeMatrixParameterWidget* before = g->parameterWidget();
    ASSERT_NE(before->childWidget("gain"), nullptr);
    // The script changes while the program runs: the panel is rebuilt from it.
    script("Gain", "var panel = new ParameterWidget();\npanel.addDouble(\"gain\", 4, -10.0, 10.0);\n"
                   "panel.addDouble(\"offset\", 4, -1.0, 1.0);\n");
    // A time stamp one minute ahead makes the script newer than the one the panel was built from,
    // even if both were written within the same moment.
    scripttest::touch(scripts + "/Gain.js", QDateTime::currentDateTime().addSecs(60));
    Answerer boxes;
    MenuAnswerer menu("Refresh node scripts");
    editor->execBaseTileContextMenue(editor->scene()->baseTile(QPoint(6, 6)), QPointF());
    ASSERT_EQ(menu.menus, 1);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(boxes.texts.first().contains("Node refreshment report"));
    EXPECT_TRUE(boxes.texts.first().contains("Checking: g/Gain")) << boxes.texts.first().toStdString();
    EXPECT_TRUE(boxes.texts.first().contains("- Updating parameter widget."));
    // The panel is fetched anew, because the refresh replaces it and the earlier pointer must not
    // be used any more.
    ASSERT_NE(g->parameterWidget(), nullptr);
    EXPECT_NE(g->parameterWidget()->childWidget("offset"), nullptr);
}

TEST_F(NodeEditingTest, ContextMenuRequestOpensTheMenuOfTheItemUnderTheClick)
{
    ZrNode* a = node("a", "Gain", QPoint(2, 2));
    // A port is an item of its own on the tile. A click on it has to open the menu of its node,
    // titled with the type.
    const QPointF onPort = a->outputPorts(NormalPort).first()->sceneBoundingRect().center();
    // Beside the node: the matrix shows the cells around the nodes.
    const QPointF onFreeCell = editor->scene()->baseTile(QPoint(3, 2))->sceneBoundingRect().center();
    struct Case
    {
        QPointF position;
        int menus;
        QString title;
        QString entry;
    };
    const Case cases[] = {
        {onPort, 1, "Gain", "Toggle slave port"},
        {onFreeCell, 1, QString(), "Add Node"},
        // The empty canvas outside the matrix.
        {QPointF(-5000.0, -5000.0), 0, QString(), QString()},
    };
    for (const Case& c : cases)
    {
        // A fresh answerer for each case, so that the count starts at zero.
        MenuAnswerer menu{QString()};
        // A menu runs modally inside the call.
        editor->slotGeneralContextMenuRequest(c.position);
        EXPECT_EQ(menu.menus, c.menus) << c.position.x() << "," << c.position.y();
        EXPECT_EQ(menu.title, c.title);
        // The canvas case opens no menu and so has no entries to look at.
        if (c.menus > 0)
        {
            EXPECT_TRUE(menu.entries.contains(c.entry));
        }
    }
}

TEST_F(NodeEditingTest, NodeMenuOffersItsEntriesUnderTheTypeTitle)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    MenuAnswerer menu{QString()};
    editor->execNodeContextMenue(a, QPointF());
    EXPECT_EQ(menu.title, "Gain");
    // Built from the node's own properties, because the morph targets and ports depend on the
    // plug-ins.
    QStringList expected;
    if (!editor->computeMorphSet(a).isEmpty())
        expected << "Morph ...";
    expected << "Toggle slave port"
             << "Export";
    // A single output is toggled directly by the menu entry, several lead to a dialog, and without
    // an output there is no entry.
    const int outputs = a->outputPorts(NormalPort).size();
    if (outputs == 1)
        expected << "Add to render targets";
    else if (outputs > 1)
        expected << "Manage render targets ...";
    // No node-export view: no lock entry.
    EXPECT_EQ(menu.entries, expected);
}

TEST_F(NodeEditingTest, NodeMenuTogglesRenderTargetAndSlavePort)
{
    ZrNode* g = node("g", "Gain", QPoint(0, 0));
    // With exactly one output the menu has the direct entry the steps below choose.
    ASSERT_EQ(g->outputPorts(NormalPort).size(), 1);
    ZrNodePort* slavePort = g->inputPort(ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME, SlavePort);
    ASSERT_NE(slavePort, nullptr);
    const bool slavePortShown = slavePort->isVisible();
    // Reads the output section anew on each call, so that the pump's record can be compared with
    // the state of the tile.
    auto targets = [this]()
    {
        QStringList ids;
        TiXmlElement* output = pump->getOutputXmlHandle();
        for (TiXmlElement* t = output ? output->FirstChildElement("target") : nullptr; t;
             t = t->NextSiblingElement("target"))
            ids << QString::fromUtf8(t->Attribute("id"));
        return ids;
    };
    struct Step
    {
        QString choice;
        bool checkedBefore;
        bool targetAfter;
        bool slavePortToggled;
    };
    // The steps run on the same node and build on each other. The first two switch the render
    // target on and off, the last two the slave port, so the node ends as it began.
    const Step steps[] = {
        {"Add to render targets", false, true, false},
        {"Remove from render targets", true, false, false},
        {"Toggle slave port", false, false, true},
        {"Toggle slave port", false, false, false},
    };
    for (const Step& step : steps)
    {
        MenuAnswerer menu(step.choice);
        editor->execNodeContextMenue(g, QPointF());
        // The wording of the entry follows the state: once the output is a target, "Remove"
        // replaces "Add". A wrong state therefore already fails here, with -1.
        const int entry = menu.entries.indexOf(step.choice);
        ASSERT_GE(entry, 0) << step.choice.toStdString();
        // Only the render target entries have their check mark compared; the value is not used for
        // the slave port steps.
        if (step.choice.contains("render targets"))
        {
            EXPECT_EQ(menu.checked.value(entry), step.checkedBefore) << step.choice.toStdString();
        }
        EXPECT_EQ(g->isProcessingRenderTarget(), step.targetAfter) << step.choice.toStdString();
        EXPECT_EQ(targets().contains("g"), step.targetAfter) << step.choice.toStdString();
        // The step gives the difference from the start, not the visibility itself. If the port was
        // hidden at first, a toggled step expects it visible and the next one hidden again.
        EXPECT_EQ(slavePort->isVisible(), slavePortShown != step.slavePortToggled) << step.choice.toStdString();
    }
}

TEST_F(NodeEditingTest, NameTakenInTheSceneLeavesNoEngineNodeBehind)
{
    // Another tile takes the name between the engine's creation and the editor's.
    QString taken;
    forwarding->afterCreate = [this, &taken](const QString& type, const QString& name)
    {
        // Only the first name is taken; later creations would pass undisturbed.
        if (!taken.isEmpty())
            return;
        taken = name;
        // Puts the tile into the scene only, without an engine node, so the editor's own tile for
        // this name is refused.
        editor->scene()->addNode(name, type, ProcessingNode);
    };
    Answerer answerer(chooseGainAndGamma);
    editor->slotRaiseNodeSelection(QPoint(4, 4));

    ASSERT_FALSE(taken.isEmpty());
    // The first text belongs to the selection dialog, the second to the error box.
    ASSERT_EQ(answerer.texts.size(), 2);
    EXPECT_TRUE(answerer.texts[1].contains("Internal error while adding node to editor"));
    EXPECT_TRUE(answerer.texts[1].contains("A node with name '" + taken + "' already exists in the editor"));
    // The engine node made for the refused tile is gone again, and the later type was not added.
    EXPECT_TRUE(engineNodes().isEmpty());
    // The creation is undone by a matching destroy, and no second create follows for the other
    // type.
    EXPECT_EQ(forwarding->calls, (QStringList{"create:" + taken, "destroy:" + taken}));
    EXPECT_EQ(sceneNodes(), QStringList{taken});
    EXPECT_TRUE(guiNames().isEmpty());
}

TEST_F(NodeEditingTest, EngineRefusingOneTypeSkipsItAndAddsTheOthers)
{
    forwarding->refuse = "createNode";
    // Only one creation is refused, so the second chosen type gets through.
    forwarding->refusals = 1;
    Answerer answerer(chooseGainAndGamma);
    editor->slotRaiseNodeSelection(QPoint(4, 4));
    ASSERT_EQ(answerer.texts.size(), 2);
    EXPECT_TRUE(answerer.texts[1].contains("Failed to add node in IpGraph."));
    EXPECT_TRUE(answerer.texts[1].contains("refused create"));
    const QList<ZrNode*> nodes = editor->scene()->nodes();
    ASSERT_EQ(nodes.size(), 1);
    // Engine and GUI section hold just the node that was made; the refused one left no entry.
    EXPECT_EQ(engineNodes(), QStringList{nodes.first()->nodeName()});
    EXPECT_EQ(guiNames(), QStringList{nodes.first()->nodeName()});
    // A later pair goes to the free cell nearest to the clicked one: that cell itself, left free.
    EXPECT_EQ(nodes.first()->getIndex(), QPoint(4, 4));
}

TEST_F(NodeEditingTest, CopyingWithAMasterControlAsksAndCopiesOnlyProcessingNodes)
{
    ZrNode* m = masterControl("{m}", QPoint(0, 0));
    ZrNode* g = node("g", "Gain", QPoint(1, 0));
    const QString skipped = "Selected master controls will be skipped (copy not yet supported).";
    select({m, g});
    {
        Answerer cancel(
            [](QDialog* dialog)
            {
                dialog->reject();
                return true;
            });
        editor->slotExecuteCopyNode();
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(cancel.texts.first().contains(skipped));
    }
    // Cancelling the question must leave the engine untouched, including the node that could have
    // been copied.
    EXPECT_EQ(engineNodes(), QStringList{"g"});
    EXPECT_EQ(editor->scene()->nodes().size(), 2);
    // Cancelled: the master control stays deselected, the rest as it was.
    EXPECT_EQ(editor->scene()->currentNodeSelection(), QList<ZrNode*>{g});

    select({m, g});
    {
        Answerer ok;
        editor->slotExecuteCopyNode();
        ASSERT_EQ(ok.texts.size(), 1);
        EXPECT_TRUE(ok.texts.first().contains(skipped));
    }
    EXPECT_EQ(engineNodes().size(), 2);
    EXPECT_EQ(editor->scene()->nodes("Gain").size(), 2);
    EXPECT_EQ(editor->scene()->nodes(MasterControlType).size(), 1);
    const QList<ZrNode*> selection = editor->scene()->currentNodeSelection();
    ASSERT_EQ(selection.size(), 1);
    // The selection has moved from the original to its copy.
    EXPECT_NE(selection.first(), g);
    EXPECT_TRUE(isUuidName(selection.first()->nodeName()));
}

TEST_F(NodeEditingTest, RefusedSecondCopyEndsTheCopyingWithoutWires)
{
    ZrNode* a = node("a", "Gain", QPoint(0, 0));
    ZrNode* b = node("b", "Gamma", QPoint(1, 0));
    ZrNode* c = node("c", "Saturation", QPoint(2, 0));
    wire(a, b);
    wire(b, c);
    select({a, b, c});
    forwarding->calls.clear();
    forwarding->refuse = "createNode";
    // The first creation gets through and the second is refused, so the copying breaks off between
    // the nodes.
    forwarding->passes = 1;
    Answerer answerer;
    editor->slotExecuteCopyNode();
    ASSERT_EQ(answerer.texts.size(), 1);
    EXPECT_TRUE(answerer.texts.first().contains("Failed to add node in IpGraph."));
    // The first copy stays, unwired; the third node is not copied.
    EXPECT_EQ(forwarding->calls.size(), 2) << forwarding->calls.join(" ").toStdString();
    // Three originals and the one copy made before the refusal.
    EXPECT_EQ(engineNodes().size(), 4);
    EXPECT_EQ(editor->scene()->nodes("Gain").size(), 2);
    EXPECT_EQ(editor->scene()->nodes("Saturation").size(), 1);
    // Still the two original wires: the copies are not wired when the copying ended early.
    EXPECT_EQ(connections().size(), 2);
    EXPECT_EQ(editor->scene()->wirings().size(), 2);
}
