// The grid of the node matrix: base tiles, keys and positions, occupancy, the free-cell search,
// the visible matrix, node moves, spans and drops; clicks on cells of an editor over the real
// engine facade.
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeSelectionDialog.h"
#include "tests/gui/nodematrix/support/FacadeEditorTest.h"
#include "tests/gui/nodematrix/support/ModalAnswerers.h"
#include "tests/gui/nodematrix/support/NodeMatrixSceneTest.h"

#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

using namespace Zr;

// Checks the tile grid of the node matrix from two sides. Most cases call the scene of an editor
// harness directly and read back tiles, nodes and signals; the mouse case shows an editor's scene
// in a plain view and follows clicks through signals and a dialog into the engine's node list.
// Placing a node marks the grid tiles below it as taken, and the free-cell search, moves and spans
// answer from those marks. Positions follow one pitch of 171 per cell.
NODEMATRIX_FACADE_TEST_ENVIRONMENT();

namespace
{
class TileMatrixTest : public testing::Test
{
protected:
    // The scene pointer below is read out of this harness, so the harness has to be declared
    // first: members are initialised in the order of their declaration.
    nmscene::EditorHarness harness;
    ZrNodeMatrixGraphicsScene* scene = harness.scene();

    // Moves the node to its cell first and lets it grow afterwards, so the index is the top left
    // cell of the block; the size is columns by rows. The name must be new to the scene: addNode
    // answers a used name with null, and the result is used unchecked.
    ZrNode* placedNode(const QString& name, const QPoint& index, const QSize& size = QSize(1, 1))
    {
        ZrNode* node = scene->addNode(name, "Saturation", ProcessingNode);
        node->moveToIndex(index);
        node->setSize(size);
        return node;
    }
};

// The editor's scene over the real engine facade: a click on a cell reaches editing operations.
using TileMatrixEditingTest = nmfacade::FacadeEditorTest;
} // namespace

TEST_F(TileMatrixTest, EditorBuildsTheTwentyFiveByTwentyFiveGrid)
{
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->objectName(), "ZrNodeMatrixGraphicsScene");
    EXPECT_EQ(scene->rows(), 25);
    EXPECT_EQ(scene->columns(), 25);
    EXPECT_DOUBLE_EQ(scene->getTileSpacing(), 7.0);
    EXPECT_DOUBLE_EQ(scene->innerTileSize(), 150.0);
    EXPECT_EQ(scene->matrixLayout(), ZrNodeMatrixGraphicsScene::StandardLayout);
    EXPECT_EQ(scene->backgroundBrush().color(), QColor(67, 65, 75));
    int tiles = 0;
    // The z value of 1 tells grid tiles from nodes, which rest at 2 and are dragged at 12. Without
    // arguments, items() returns hidden items too, so all 25 * 25 = 625 tiles are counted.
    for (QGraphicsItem* item : scene->items())
    {
        if (item->zValue() == 1)
            ++tiles;
    }
    EXPECT_EQ(tiles, 625);
}

TEST_F(TileMatrixTest, KeysPositionsAndLabelsRunColumnFirst)
{
    struct Case
    {
        QPoint index;
        const char* key;
        QPointF pos;
        const char* label;
    };
    // Each position is the index times 171: (3, 2) gives 3 * 171 = 513 and 2 * 171 = 342. Unequal
    // pairs such as this one show up swapped axes, which (0, 0) and (24, 24) cannot.
    const Case cases[] = {{QPoint(3, 2), "3_2", QPointF(513, 342), "3 | 2"},
                          {QPoint(0, 0), "0_0", QPointF(0, 0), "0 | 0"},
                          {QPoint(7, 3), "7_3", QPointF(1197, 513), "7 | 3"},
                          {QPoint(24, 24), "24_24", QPointF(4104, 4104), "24 | 24"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(scene->indexToKey(c.index), c.key);
        ZrNodeMatrixBaseTile* tile = scene->baseTile(c.index);
        ASSERT_NE(tile, nullptr);
        EXPECT_EQ(tile->getIndex(), c.index);
        EXPECT_EQ(tile->pos(), c.pos);
        EXPECT_EQ(scene->indexPosition(c.index), c.pos);
        EXPECT_EQ(tile->indexLabel()->toPlainText(), c.label);
        EXPECT_FALSE(tile->indexLabel()->isVisible());
        EXPECT_TRUE(tile->isEmpty());
        EXPECT_EQ(tile->zValue(), 1.0);
    }
    // Columns run from 0 to 24, so 25 is the first one without a tile. The lookup answers null
    // there, while indexPosition falls back to the last tile and so cannot tell whether an index
    // exists.
    EXPECT_EQ(scene->baseTile(QPoint(25, 0)), nullptr);
    // Outside the matrix: the position of the last tile.
    EXPECT_EQ(scene->indexPosition(QPoint(30, 2)), QPointF(4104, 4104));
    // The last tile starts at 4104 and is 165 wide: the grid ends at 4269, with no gap after the
    // last column.
    EXPECT_EQ(scene->baseTile(QPoint(24, 24))->pos().x() + scene->baseTile(QPoint(24, 24))->boundingRect().width(),
              4269.0);
}

TEST_F(TileMatrixTest, BaseTileSpansAndOutline)
{
    ZrNodeMatrixBaseTile loose(*harness.editor, 150, 5, QColor(53, 52, 58));
    EXPECT_EQ(loose.getIndex(), QPoint(-1, -1));
    EXPECT_EQ(loose.boundingRect(), QRectF(0, 0, 165, 165));
    EXPECT_EQ(loose.unitRect(), QRectF(0, 0, 165, 165));
    // Outside a scene the spacing counts as 0.
    loose.setColSpan(2);
    // The second column adds the inner size alone: 165 + 150 = 315.
    EXPECT_EQ(loose.boundingRect(), QRectF(0, 0, 315, 165));

    struct SpanCase
    {
        int asked;
        int stored;
    };
    // Spans below 1 are raised to 1, so a tile cannot shrink below one cell.
    for (const SpanCase c : {SpanCase{0, 1}, SpanCase{-3, 1}, SpanCase{1, 1}, SpanCase{2, 2}})
    {
        loose.setRowSpan(c.asked);
        EXPECT_EQ(loose.rowSpan(), c.stored);
    }

    auto* tile = new ZrNodeMatrixBaseTile(*harness.editor, 150, 5, QColor(53, 52, 58));
    scene->addItem(tile);
    tile->setColSpan(2);
    // Inside the scene the spacing of 7 counts three times for each further cell: 165 + 150 + 21 =
    // 336. The step of 171 equals the grid's pitch, so a spanning tile ends exactly where the last
    // cell it covers ends.
    EXPECT_EQ(tile->boundingRect(), QRectF(0, 0, 336, 165));
    EXPECT_EQ(tile->unitRect(), QRectF(0, 0, 165, 165));
    tile->setRowSpan(3);
    EXPECT_EQ(tile->boundingRect(), QRectF(0, 0, 336, 165 + 300 + 42));
    // The outline starts at the top right corner and is closed.
    const QPainterPath shape = tile->shape();
    // The first point lies on the right edge but 5 below the top. The corners are not part of the
    // shape: (0.5, 0.5) is inside the bounding rectangle and still outside the outline.
    EXPECT_EQ(shape.elementAt(0).x, 336.0 - 0.0);
    EXPECT_EQ(shape.elementAt(0).y, 5.0);
    EXPECT_TRUE(shape.contains(QPointF(168, 250)));
    EXPECT_FALSE(shape.contains(QPointF(0.5, 0.5)));
    // The scene took ownership in addItem. Deleting the item removes it from the scene, so it is
    // not deleted a second time with the scene.
    delete tile;
}

// Shown in a plain view, the cells see the presses (the editor's view keeps left presses on free
// cells to itself).
TEST_F(TileMatrixEditingTest, MouseReleaseOnACellSelectsOrAsksForANode)
{
    ZrNodeMatrixGraphicsScene* scene = editor->scene();
    ZrNode* a = node("a", "Saturation", QPoint(2, 2));
    // Shows the cells up to one past the used area. With a on (2, 2) this includes (1, 2), (0, 1)
    // and (0, 0), the cells clicked below; a hidden tile would get no mouse events.
    scene->adjustMatrix();
    QGraphicsView view(scene);
    view.resize(900, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const auto cell = [&](const QPoint& index)
    { return view.mapFromScene(scene->indexPosition(index) + QPointF(80, 80)); };
    QSignalSpy selected(scene, &ZrNodeMatrixGraphicsScene::indexSelected);
    QSignalSpy raised(scene, &ZrNodeMatrixGraphicsScene::raiseNodeSelection);
    // The first node dialog chooses Gain, the next one is cancelled.
    nmanswer::Answerer answerer(
        [&](QDialog* dialog)
        {
            auto* selection = qobject_cast<ZrNodeSelectionDialog*>(dialog);
            if (!selection)
                return false;
            // The callback reads the answerer it belongs to, which works because it first runs
            // after the answerer is built. The open dialog's name is already listed by then: the
            // first dialog sees a size of 1 and goes on to choose Gain, the second sees 2 and is
            // rejected.
            if (answerer.objectNames.size() > 1)
            {
                dialog->reject();
                return true;
            }
            const QList<QTreeWidgetItem*> gain =
                selection->tree()->findItems("Gain", Qt::MatchExactly | Qt::MatchRecursive);
            if (!gain.isEmpty())
                gain.first()->setSelected(true);
            return false;
        });

    // The middle button raises neither signal and opens no dialog, so the counts below start from
    // 0.
    QTest::mouseClick(view.viewport(), Qt::MiddleButton, Qt::NoModifier, cell(QPoint(1, 2)));
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(raised.count(), 0);
    EXPECT_TRUE(answerer.objectNames.isEmpty());

    // Right: the editor asks for a node type and puts the node on the cell.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, cell(QPoint(1, 2)));
    ASSERT_EQ(raised.count(), 1);
    EXPECT_EQ(raised.at(0).at(0).toPoint(), QPoint(1, 2));
    EXPECT_EQ(selected.count(), 0);
    ASSERT_EQ(answerer.objectNames, QStringList{"ZrNodeSelectionDialog"});
    ZrNode* added = nullptr;
    for (ZrNode* n : scene->nodes())
        if (n != a)
            added = n;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->nodeType(), "Gain");
    EXPECT_EQ(added->getIndex(), QPoint(1, 2));
    EXPECT_TRUE(engineNodes().contains(added->nodeName()));

    // Cancelled, the dialog adds nothing.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, cell(QPoint(0, 1)));
    ASSERT_EQ(raised.count(), 2);
    EXPECT_EQ(raised.at(1).at(0).toPoint(), QPoint(0, 1));
    EXPECT_EQ(answerer.objectNames.size(), 2);
    EXPECT_EQ(scene->nodes().size(), 2);
    EXPECT_EQ(engineNodes().size(), 2);

    // Left: the cell is selected and the editor moves the selected node onto it.
    scene->requestSelection(added, true);
    // The click moves the selected node, so the new node had to be selected first. Node a is not
    // selected and keeps its cell.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, Qt::NoModifier, cell(QPoint(0, 0)));
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.at(0).at(0).toPoint(), QPoint(0, 0));
    EXPECT_EQ(raised.count(), 2);
    EXPECT_EQ(added->getIndex(), QPoint(0, 0));
    EXPECT_TRUE(scene->baseTile(QPoint(1, 2))->isEmpty());
    EXPECT_EQ(a->getIndex(), QPoint(2, 2));
    EXPECT_EQ(answerer.objectNames.size(), 2);
}

TEST_F(TileMatrixTest, FreeCellSearchTakesTheNearestCellAndBreaksTiesByKeyText)
{
    EXPECT_EQ(scene->selectEmptyTile()->getIndex(), QPoint(0, 0));
    placedNode("a", QPoint(0, 0));
    // "0_1" sorts before "1_0".
    EXPECT_EQ(scene->selectEmptyTile()->getIndex(), QPoint(0, 1));
    EXPECT_EQ(scene->selectEmptyTile(QPoint(5, 5))->getIndex(), QPoint(5, 5));

    // Only two free cells, both four columns away from the start: "10_0" sorts before "2_0".
    scene->setMatrixEmpty(false, QPoint(0, 0), QSize(25, 25));
    // From (6, 0), columns 2 and 10 are both four cells away, so the key text decides. Keys are
    // compared as strings, and "1" sorts before "2", so the larger column wins.
    scene->setMatrixEmpty(true, QPoint(2, 0), QSize(1, 1));
    scene->setMatrixEmpty(true, QPoint(10, 0), QSize(1, 1));
    EXPECT_EQ(scene->selectEmptyTile(QPoint(6, 0))->getIndex(), QPoint(10, 0));
    // The whole matrix is searched, also its hidden part.
    scene->setMatrixEmpty(false, QPoint(0, 0), QSize(25, 25));
    scene->setMatrixEmpty(true, QPoint(24, 24), QSize(1, 1));
    EXPECT_EQ(scene->selectEmptyTile()->getIndex(), QPoint(24, 24));
    scene->setMatrixEmpty(false, QPoint(24, 24), QSize(1, 1));
    // With every cell taken there is no tile to return, so callers have to expect null.
    EXPECT_EQ(scene->selectEmptyTile(), nullptr);
    EXPECT_EQ(scene->selectEmptyTile(QPoint(3, 3)), nullptr);
}

TEST_F(TileMatrixTest, OccupancyOfBlocks)
{
    ZrNode* node = placedNode("a", QPoint(2, 2), QSize(2, 2));
    // A block without columns or without rows covers no cell and counts as free.
    EXPECT_TRUE(scene->matrixEmpty(QPoint(0, 0), QSize(0, 3), nullptr));
    EXPECT_TRUE(scene->matrixEmpty(QPoint(5, 5), QSize(3, 0), nullptr));
    EXPECT_FALSE(scene->matrixEmpty(QPoint(3, 3), QSize(1, 1), nullptr));
    // The ignored node's own cells count as free.
    EXPECT_TRUE(scene->matrixEmpty(QPoint(3, 3), QSize(2, 2), node));
    // The block covers (3, 3), (4, 3), (3, 4) and (4, 4). Just (3, 3) is taken, by the node
    // itself, so the block is free for that node and taken when no node is ignored. This lets a
    // node move onto cells it partly covers.
    EXPECT_FALSE(scene->matrixEmpty(QPoint(3, 3), QSize(2, 2), nullptr));
    EXPECT_TRUE(scene->matrixEmpty(QPoint(2, 2), QSize(2, 2), node));
    // Three columns from 23 would need column 25, which does not exist, so the block counts as
    // taken although no node is near.
    EXPECT_FALSE(scene->matrixEmpty(QPoint(23, 0), QSize(3, 1), nullptr));
    for (int r = 2; r < 4; ++r)
        for (int c = 2; c < 4; ++c)
            EXPECT_FALSE(scene->baseTile(QPoint(c, r))->isEmpty());
    EXPECT_TRUE(scene->baseTile(QPoint(4, 2))->isEmpty());
}

TEST_F(TileMatrixTest, MovesAndResizesAskTheGrid)
{
    QSignalSpy moved(scene, &ZrNodeMatrixGraphicsScene::tileHasNewPosition);
    ZrNode* a = placedNode("a", QPoint(0, 0), QSize(2, 1));
    ZrNode* b = placedNode("b", QPoint(0, 1));
    // Drops the signals from placing the nodes, so that the counts cover the requested moves
    // alone.
    moved.clear();
    // Onto cells it partly covers itself.
    EXPECT_TRUE(scene->requestMoveToIndex(a, QPoint(1, 0)));
    EXPECT_EQ(a->getIndex(), QPoint(1, 0));
    EXPECT_EQ(a->pos(), QPointF(171, 0));
    EXPECT_TRUE(scene->baseTile(QPoint(0, 0))->isEmpty());
    EXPECT_EQ(moved.count(), 1);
    // Two columns do not fit at column 24.
    EXPECT_FALSE(scene->requestMoveToIndex(a, QPoint(24, 5)));
    EXPECT_EQ(a->getIndex(), QPoint(1, 0));
    // Covered by another node.
    EXPECT_FALSE(scene->requestMoveToIndex(a, QPoint(0, 1)));
    // Both refused moves emit nothing, so the count stays at the one move that succeeded.
    EXPECT_EQ(moved.count(), 1);

    QSignalSpy saved(b, &ZrNode::nodeRequestingToSaveSize);
    b->setRowSpan(3);
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(1).toSize(), QSize(1, 3));
    EXPECT_EQ(b->rowSpan(), 3);
    // A block that runs into node a is refused and nothing is emitted.
    b->setColSpan(2);
    // The block now covers columns 0 and 1 of rows 1 to 3. Node a lies in row 0, so the cells are
    // free, the span is taken and a second size is emitted.
    EXPECT_EQ(b->colSpan(), 2);
    EXPECT_EQ(saved.count(), 2);
    ZrNode* c = placedNode("c", QPoint(0, 5));
    QSignalSpy cSaved(c, &ZrNode::nodeRequestingToSaveSize);
    c->setRowSpan(0);
    // The 0 is raised to 1, and the size is emitted once although the span stays the same.
    EXPECT_EQ(c->rowSpan(), 1);
    EXPECT_EQ(cSaved.count(), 1);
    cSaved.clear();
    // Takes (0, 7) without a node on it. Three rows from row 5 need rows 5, 6 and 7, so the span
    // is refused: it stays at 1 and no size is emitted.
    scene->setMatrixEmpty(false, QPoint(0, 7), QSize(1, 1));
    c->setRowSpan(3);
    EXPECT_EQ(c->rowSpan(), 1);
    EXPECT_EQ(cSaved.count(), 0);
}

TEST_F(TileMatrixTest, VisibleMatrixFollowsTheUsedArea)
{
    scene->adjustMatrix();
    // The visible counts give the used area, here none. Shown are the indexes up to and including
    // the count, so one free row and column follow the used cells and an empty matrix still shows
    // (0, 0).
    EXPECT_EQ(scene->visibleRows(), 0);
    EXPECT_EQ(scene->visibleColumns(), 0);
    EXPECT_TRUE(scene->baseTile(QPoint(0, 0))->isVisible());
    EXPECT_FALSE(scene->baseTile(QPoint(1, 0))->isVisible());
    EXPECT_EQ(scene->outmostVisibleItemPosition(), QPointF(0, 0));
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 240, 240));

    placedNode("a", QPoint(0, 0), QSize(2, 2));
    // A span change occupies the cells first and takes the span afterwards.
    scene->adjustMatrix();
    EXPECT_EQ(scene->visibleRows(), 2);
    EXPECT_EQ(scene->visibleColumns(), 2);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_EQ(scene->baseTile(QPoint(c, r))->isVisible(), r <= 2 && c <= 2) << c << "_" << r;
    EXPECT_EQ(scene->outmostVisibleItemPosition(), QPointF(171 + 330, 171 + 330));
    // The scene rectangle reaches 240 beyond the outmost position: 501 + 240 = 741, as 0 + 240 for
    // the empty matrix.
    EXPECT_EQ(scene->sceneRect(), QRectF(0, 0, 501 + 240, 501 + 240));

    // Clipping hides the free tiles; a move shows the visible matrix again.
    scene->toggleMatrixClipping(true);
    EXPECT_TRUE(scene->isClipping());
    EXPECT_FALSE(scene->baseTile(QPoint(2, 2))->isVisible());
    EXPECT_TRUE(scene->baseTile(QPoint(1, 1))->isVisible());
    ZrNode* b = placedNode("b", QPoint(4, 4));
    // Node b on (4, 4) raises the used area to five rows and columns, so indexes up to 5 are shown
    // and 6 stays hidden. The free cell (2, 2) is back although clipping had hidden it.
    EXPECT_TRUE(scene->baseTile(QPoint(2, 2))->isVisible());
    EXPECT_TRUE(scene->baseTile(QPoint(5, 5))->isVisible());
    EXPECT_FALSE(scene->baseTile(QPoint(6, 5))->isVisible());
    (void)b;
}

TEST_F(TileMatrixTest, FullResetEmptiesTheScene)
{
    placedNode("a", QPoint(0, 0), QSize(2, 2));
    placedNode("b", QPoint(4, 4));
    scene->fullReset();
    EXPECT_TRUE(scene->nodes().isEmpty());
    EXPECT_TRUE(scene->wirings().isEmpty());
    // Counts tiles that are both shown and free. A result of 625 means that the reset frees the
    // cells of both nodes and shows the whole grid, not just the used area.
    int visibleFree = 0;
    for (int r = 0; r < 25; ++r)
        for (int c = 0; c < 25; ++c)
            if (scene->baseTile(QPoint(c, r))->isVisible() && scene->baseTile(QPoint(c, r))->isEmpty())
                ++visibleFree;
    EXPECT_EQ(visibleFree, 625);
}

TEST_F(TileMatrixTest, NodesByNameAndType)
{
    // Added in the order b, a, c, so the sorted list expected below cannot come from the order of
    // insertion.
    ZrNode* b = scene->addNode("b", "Gain", ProcessingNode);
    ZrNode* a = scene->addNode("a", "Saturation", ProcessingNode);
    ZrNode* c = scene->addNode("c", "Saturation", MasterControlNode);
    EXPECT_EQ(scene->addNode("a", "Gain", ProcessingNode), nullptr);
    EXPECT_EQ(scene->nodes(), (QList<ZrNode*>{a, b, c}));
    EXPECT_EQ(scene->nodes("Saturation"), (QList<ZrNode*>{a, c}));
    EXPECT_TRUE(scene->nodes("None").isEmpty());
    EXPECT_EQ(scene->node("b"), b);
    EXPECT_EQ(scene->node("x"), nullptr);
    EXPECT_EQ(scene->centerNode(), a);
    scene->requestSelection(c, true);
    scene->requestSelection(b, true);
    EXPECT_EQ(scene->currentNodeSelection(), (QList<ZrNode*>{c, b}));
    EXPECT_EQ(scene->centerNode(), c);
    // Selecting a selected node again moves it to the end of the selection: c, b becomes b, c.
    scene->requestSelection(c, true);
    EXPECT_EQ(scene->currentNodeSelection(), (QList<ZrNode*>{b, c}));
    scene->requestSelection(b, false);
    EXPECT_EQ(scene->currentNodeSelection(), (QList<ZrNode*>{c}));
    EXPECT_FALSE(b->isSelected());
    EXPECT_TRUE(c->isSelected());
    scene->resetSelection();
    EXPECT_TRUE(scene->currentNodeSelection().isEmpty());
    EXPECT_FALSE(c->isSelected());
    // removeNode takes the node out of the scene but leaves it alive, so deleting it falls to the
    // caller.
    scene->removeNode(b);
    EXPECT_EQ(scene->node("b"), nullptr);
    EXPECT_EQ(b->scene(), nullptr);
    delete b;
}

TEST_F(TileMatrixTest, RubberBandSelectsTouchedNodes)
{
    ZrNode* a = placedNode("a", QPoint(0, 0));
    ZrNode* b = placedNode("b", QPoint(3, 0));
    ZrNode* c = placedNode("c", QPoint(0, 3));
    // The band covers x from 100 to 550 and y from 10 to 60. It touches a, which starts at x 0,
    // and b, which starts at 513, both just in part, and that is enough. Node c starts at y 513,
    // below the band.
    scene->requestSelection(QPolygonF(QRectF(100, 10, 450, 50)));
    EXPECT_EQ(scene->currentNodeSelection(), (QList<ZrNode*>{a, b}));
    EXPECT_FALSE(c->isSelected());
}

// A tile dragged by whole cells lands on the grid tile under it; dropped outside the grid it
// returns to where the drag began.
TEST_F(TileMatrixTest, DraggedTileLandsOnACellOrReturns)
{
    QGraphicsView view(scene);
    view.resize(800, 600);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QSignalSpy moved(scene, &ZrNodeMatrixGraphicsScene::tileHasNewPosition);
    ZrNode* node = placedNode("a", QPoint(1, 1));
    moved.clear();

    // The first call with true starts the drag and fixes (100, 100) as its reference point; later
    // calls move the node by the distance from there. The z value of 12 lifts it above resting
    // nodes.
    node->requestMove(QPointF(100, 100), true);
    EXPECT_EQ(node->zValue(), 12.0);
    // One column right and one row down: into the free row and column that stay visible.
    node->requestMove(QPointF(100 + 171 + 3, 100 + 171 + 2), true);
    // The offset (174, 173) is added to the start (171, 171). During the drag the node follows
    // without snapping; the call with false then drops the odd 3 and 2.
    EXPECT_EQ(node->pos(), QPointF(171 * 2 + 3, 171 * 2 + 2));
    node->requestMove(QPointF(100 + 171 + 3, 100 + 171 + 2), false);
    EXPECT_EQ(node->zValue(), 2.0);
    EXPECT_EQ(node->getIndex(), QPoint(2, 2));
    EXPECT_EQ(node->pos(), QPointF(342, 342));
    EXPECT_TRUE(scene->baseTile(QPoint(1, 1))->isEmpty());
    EXPECT_FALSE(scene->baseTile(QPoint(2, 2))->isEmpty());
    EXPECT_EQ(moved.count(), 1);
    node->requestMove(QPointF(0, 0), true);
    // The dropping call applies its own offset: 342 + 171 = 513 is column 3, with no drag step in
    // between.
    node->requestMove(QPointF(171, 0), false);
    EXPECT_EQ(node->getIndex(), QPoint(3, 2));
    EXPECT_EQ(node->pos(), QPointF(513, 342));
    EXPECT_EQ(moved.count(), 2);

    node->requestMove(QPointF(0, 0), true);
    // From (513, 342) this offset leads to (-387, -558), where no grid tile lies.
    node->requestMove(QPointF(-900, -900), false);
    EXPECT_EQ(node->pos(), QPointF(513, 342));
    EXPECT_EQ(node->getIndex(), QPoint(3, 2));
    EXPECT_EQ(node->zValue(), 2.0);
    EXPECT_EQ(moved.count(), 2);
}

TEST_F(TileMatrixTest, GroupDropPlacesTheNodesThatCanLandFirst)
{
    ZrNode* a = placedNode("a", QPoint(0, 0));
    ZrNode* b = placedNode("b", QPoint(1, 0));
    // The group is the current selection, and it has to outlast the first drag, as the second one
    // selects nothing anew.
    scene->requestSelection(a, true);
    scene->requestSelection(b, true);
    // One cell to the left: b lands on a's old cell once a has moved away; a has no cell to go to.
    scene->moveNodeGroup(QPointF(500, 500), true);
    scene->moveNodeGroup(QPointF(500 - 171, 500), true);
    scene->moveNodeGroup(QPointF(500 - 171, 500), false);
    EXPECT_EQ(a->getIndex(), QPoint(0, 0));
    EXPECT_EQ(a->pos(), QPointF(0, 0));
    EXPECT_EQ(b->getIndex(), QPoint(1, 0));

    // One cell to the right: a can only land after b has left its cell.
    scene->moveNodeGroup(QPointF(500, 500), true);
    scene->moveNodeGroup(QPointF(500 + 171, 500), true);
    // In selection order a would come first and find (1, 0) still taken by b. So b has to land on
    // (2, 0) before a is placed.
    scene->moveNodeGroup(QPointF(500 + 171, 500), false);
    EXPECT_EQ(b->getIndex(), QPoint(2, 0));
    EXPECT_EQ(a->getIndex(), QPoint(1, 0));
    EXPECT_TRUE(scene->baseTile(QPoint(0, 0))->isEmpty());
}

// The grid arithmetic finds the same grid tiles, in the same order, as the scene's item search.
TEST_F(TileMatrixTest, GridTilesUnderMatchTheSceneItems)
{
    placedNode("a", QPoint(4, 4));
    // Among the cases are the point where four tiles meet, the gap between 336 and 342 where no
    // tile lies, a wide area over several tiles, and places before and just past the grid, whose
    // right edge is at 4269.
    const QRectF rects[] = {QRectF(513, 342, 14, 14), QRectF(333, 333, 14, 14),  QRectF(338, 338, 2, 2),
                            QRectF(-50, -50, 14, 14), QRectF(170, 0, 500, 400),  QRectF(900, 900, 14, 14),
                            QRectF(1200, 10, 14, 14), QRectF(4270, 4270, 20, 20)};
    for (const QRectF& rect : rects)
    {
        QList<ZrNodeMatrixBaseTile*> expected;
        // The scene's search does not return hidden items, so gridTilesUnder has to leave out
        // hidden tiles as well. The z value filters out node a, and two empty lists count as a
        // match.
        for (QGraphicsItem* item : scene->items(rect, Qt::IntersectsItemShape, Qt::DescendingOrder))
            if (item->zValue() == 1)
                expected.append(dynamic_cast<ZrNodeMatrixBaseTile*>(item));
        EXPECT_EQ(scene->gridTilesUnder(rect), expected) << rect.x() << "," << rect.y();
    }
}
