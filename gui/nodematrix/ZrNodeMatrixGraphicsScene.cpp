/*
 * Manages a fixed grid of base tiles with the nodes and wires lying on it. Each tile's empty flag
 * tells whether its cell is taken: placement tests the flags with matrixEmpty, rewrites them with
 * setMatrixEmpty, then calls adjustMatrix to refit the visible area. Nodes and wires are
 * registered by name, and the selection lists point at the same objects, so removal has to clear
 * both. The remove methods take an object out of the scene without deleting it, while fullReset
 * and the destructor delete. Requests from nodes and wires go to the editor through signals
 * connected when they are added.
 */
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"

#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixMasterControlInterface.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Zr
{
ZrNodeMatrixGraphicsScene::ZrNodeMatrixGraphicsScene(ZrNodeMatrixEditor& editor, const QString& name, int rows,
                                                     int columns, double tileSize, double tileMargin,
                                                     double tileSpacing, MatrixLayout layout, QObject* parent)
    : QGraphicsScene(parent), m_editor(editor), m_rows(rows), m_columns(columns), m_visibleRows(rows),
      m_visibleColumns(columns), m_tileSize(tileSize), m_tileMargin(tileMargin), m_tileSpacing(tileSpacing),
      m_matrixLayout(layout)
{
    setObjectName(name);
    // Without an index Qt keeps no BSP tree up to date as items move; searches walk the items
    // instead. gridTilesUnder avoids such a walk by computing the cells directly.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    createMatrix();
}

ZrNodeMatrixGraphicsScene::~ZrNodeMatrixGraphicsScene()
{
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
    // Wires are top-level items that hold port pointers; they go before the nodes and their ports.
    const QList<ZrNodeWire*> wires = m_wires.values();
    // The map is emptied before the deletes, so it holds no dangling pointers meanwhile. Nodes and
    // tiles still in the scene are deleted by the QGraphicsScene destructor.
    m_wires.clear();
    for (ZrNodeWire* wire : wires)
    {
        removeItem(wire);
        delete wire;
    }
}

QString ZrNodeMatrixGraphicsScene::indexToKey(const QPoint& index) const
{
    // Column first, then row: column 3, row 2 gives "3_2". The separator keeps (1, 11) and (11, 1)
    // apart.
    return QString("%1_%2").arg(index.x()).arg(index.y());
}

void ZrNodeMatrixGraphicsScene::createMatrix()
{
    setBackgroundBrush(QBrush(ZrNodeMatrix::CANVAS_BACKGROUND_COLOR, Qt::SolidPattern));
    // The margin is taken off both sides: size 100 with margin 5 leaves 90. addNode uses the same
    // value outside the snapped layout.
    m_innerTileSize = m_tileSize - 2.0 * m_tileMargin;
    for (int r = 0; r < m_rows; ++r)
    {
        for (int c = 0; c < m_columns; ++c)
        {
            auto* tile = new ZrNodeMatrixBaseTile(m_editor, m_innerTileSize, m_tileMargin,
                                                  ZrNodeMatrix::BASETILE_FILL_COLOR, nullptr);
            const QRectF rect = tile->boundingRect();
            // The step from tile to tile is the width plus the spacing minus 1, so a width of 100
            // with spacing 0 puts column 2 at 198. gridTilesUnder inverts this formula, and the
            // two must stay in step.
            tile->setPos(c * (rect.width() + m_tileSpacing - 1), r * (rect.height() + m_tileSpacing - 1));
            tile->setIndex(QPoint(c, r));
            tile->setEmpty(true);
            tile->update();
            addItem(tile);
            connect(tile, &ZrNodeMatrixBaseTile::indexSelected, this, &ZrNodeMatrixGraphicsScene::slotIndexSelected);
            m_baseTiles.insert(indexToKey(tile->getIndex()), tile);
        }
    }
}

ZrNodeMatrixBaseTile* ZrNodeMatrixGraphicsScene::baseTile(const QPoint& index) const
{
    return m_baseTiles.value(indexToKey(index), nullptr);
}

QPointF ZrNodeMatrixGraphicsScene::indexPosition(const QPoint& index) const
{
    ZrNodeMatrixBaseTile* tile = baseTile(index);
    if (!tile)
    {
        // An index outside the grid gets the position of the bottom right tile.
        tile = baseTile(QPoint(m_columns - 1, m_rows - 1));
    }
    return tile ? tile->pos() : QPointF();
}

QPointF ZrNodeMatrixGraphicsScene::outmostVisibleItemPosition() const
{
    // The visible counts are one past the last used index, hence the minus 1. After adjustMatrix
    // ran without nodes both are 0, no tile is found for (-1, -1), and the origin is returned.
    const ZrNodeMatrixBaseTile* tile = baseTile(QPoint(m_visibleColumns - 1, m_visibleRows - 1));
    if (!tile)
    {
        return QPointF(0, 0);
    }
    const QRectF rect = tile->boundingRect();
    return tile->pos() + QPointF(2 * rect.width(), 2 * rect.height());
}

ZrNode* ZrNodeMatrixGraphicsScene::node(const QString& name) const
{
    return m_nodes.value(name, nullptr);
}

QList<ZrNode*> ZrNodeMatrixGraphicsScene::nodes() const
{
    return m_nodes.values();
}

QList<ZrNode*> ZrNodeMatrixGraphicsScene::nodes(const QString& type) const
{
    QList<ZrNode*> result;
    for (ZrNode* node : m_nodes)
    {
        if (node->nodeType() == type)
        {
            result.append(node);
        }
    }
    return result;
}

QList<ZrNodeWire*> ZrNodeMatrixGraphicsScene::wirings() const
{
    return m_wires.values();
}

ZrNodeWire* ZrNodeMatrixGraphicsScene::wiring(const QString& name) const
{
    return m_wires.value(name, nullptr);
}

ZrNode* ZrNodeMatrixGraphicsScene::selectedNodeForViewing() const
{
    // If several nodes were marked for viewing, the first one in map order would win.
    for (ZrNode* node : m_nodes)
    {
        if (node->selectedForViewing())
        {
            return node;
        }
    }
    return nullptr;
}

ZrNode* ZrNodeMatrixGraphicsScene::centerNode() const
{
    // The first entry is the node that has been selected longest, since selecting appends to the
    // list.
    if (!m_nodeSelection.isEmpty())
    {
        return m_nodeSelection.first();
    }
    return m_nodes.isEmpty() ? nullptr : m_nodes.first();
}

// ---- occupancy and placement ----

bool ZrNodeMatrixGraphicsScene::matrixEmpty(const QPoint& index, const QSize& size,
                                            const ZrNodeMatrixBaseTile* ignored) const
{
    // Cells covered by the ignored tile count as free, so a node can move or grow across its own
    // place. A node two columns wide at (3, 0) may move to (4, 0) if (5, 0) is free, because (4,
    // 0) is its own.
    QRect ignoredCells;
    if (ignored)
    {
        ignoredCells = QRect(ignored->getIndex(), QSize(ignored->colSpan(), ignored->rowSpan()));
    }
    for (int row = 0; row < size.height(); ++row)
    {
        for (int column = 0; column < size.width(); ++column)
        {
            const QPoint cell(index.x() + column, index.y() + row);
            const ZrNodeMatrixBaseTile* tile = baseTile(cell);
            // A cell beyond the grid counts as taken, which keeps nodes from hanging over the
            // edge.
            if (!tile)
            {
                return false;
            }
            if (!tile->isEmpty() && !(ignored && ignoredCells.contains(cell)))
            {
                return false;
            }
        }
    }
    return true;
}

void ZrNodeMatrixGraphicsScene::setMatrixEmpty(bool empty, const QPoint& index, const QSize& size)
{
    for (int row = 0; row < size.height(); ++row)
    {
        for (int column = 0; column < size.width(); ++column)
        {
            // Cells outside the grid are skipped silently, unlike in matrixEmpty, where they make
            // the test fail.
            if (ZrNodeMatrixBaseTile* tile = baseTile(QPoint(index.x() + column, index.y() + row)))
            {
                tile->setEmpty(empty);
                tile->update();
            }
        }
    }
}

void ZrNodeMatrixGraphicsScene::setMatrixEmpty(bool empty, const ZrNodeMatrixBaseTile* tile)
{
    if (tile)
    {
        setMatrixEmpty(empty, tile->getIndex(), QSize(tile->colSpan(), tile->rowSpan()));
    }
}

QList<ZrNodeMatrixBaseTile*> ZrNodeMatrixGraphicsScene::gridTilesUnder(const QRectF& rect) const
{
    QList<ZrNodeMatrixBaseTile*> result;
    const ZrNodeMatrixBaseTile* origin = baseTile(QPoint(0, 0));
    if (!origin)
    {
        return result;
    }
    const QRectF cell = origin->boundingRect();
    const double pitchX = cell.width() + m_tileSpacing - 1;
    const double pitchY = cell.height() + m_tileSpacing - 1;
    // Guards the divisions below against a zero or negative step.
    if (pitchX <= 0 || pitchY <= 0)
    {
        return result;
    }
    // One cell size is subtracted so that a tile starting before the rectangle but reaching into
    // it is included. With width 100 and step 100, a rectangle from 250 to 320 gives columns 1 to
    // 3. Column 1 is only a candidate; the collision test below decides.
    const int firstColumn = std::max(0, int(std::floor((rect.left() - cell.width()) / pitchX)));
    const int lastColumn = std::min(m_columns - 1, int(std::floor(rect.right() / pitchX)));
    const int firstRow = std::max(0, int(std::floor((rect.top() - cell.height()) / pitchY)));
    const int lastRow = std::min(m_rows - 1, int(std::floor(rect.bottom() / pitchY)));
    QPainterPath area;
    area.addRect(rect);
    // Tiles were added row by row, so the later ones lie on top.
    for (int row = lastRow; row >= firstRow; --row)
    {
        for (int column = lastColumn; column >= firstColumn; --column)
        {
            ZrNodeMatrixBaseTile* tile = baseTile(QPoint(column, row));
            if (tile && tile->isVisible() && tile->collidesWithPath(tile->mapFromScene(area), Qt::IntersectsItemShape))
            {
                result.append(tile);
            }
        }
    }
    return result;
}

bool ZrNodeMatrixGraphicsScene::manhattanLengthAscending(const QPoint& a, const QPoint& b)
{
    // Compares the sum of the absolute coordinates, so (2, 1) with 3 comes before (0, 4) with 4.
    return a.manhattanLength() < b.manhattanLength();
}

bool ZrNodeMatrixGraphicsScene::nodeCanMoveDescending(const ZrNode* a, const ZrNode* b)
{
    return a->canMove() && !b->canMove();
}

ZrNodeMatrixBaseTile* ZrNodeMatrixGraphicsScene::selectEmptyTile() const
{
    QList<QPoint> free;
    for (const ZrNodeMatrixBaseTile* tile : m_baseTiles)
    {
        if (tile->isEmpty())
        {
            free.append(tile->getIndex());
        }
    }
    // Nearest to the top left corner wins. The stable sort leaves equally distant cells in the
    // order the tile map yields them.
    std::stable_sort(free.begin(), free.end(), manhattanLengthAscending);
    return free.isEmpty() ? nullptr : baseTile(free.first());
}

ZrNodeMatrixBaseTile* ZrNodeMatrixGraphicsScene::selectEmptyTile(const QPoint& start) const
{
    QList<QPoint> free;
    for (const ZrNodeMatrixBaseTile* tile : m_baseTiles)
    {
        if (tile->isEmpty())
        {
            // Offsets from start are sorted instead of indexes, and start is added back at the
            // end. From (5, 5), the free cell (5, 7) has length 2 and beats (2, 6) with length 4.
            // If start itself is free, its length 0 wins.
            free.append(tile->getIndex() - start);
        }
    }
    std::stable_sort(free.begin(), free.end(), manhattanLengthAscending);
    return free.isEmpty() ? nullptr : baseTile(free.first() + start);
}

bool ZrNodeMatrixGraphicsScene::requestResize(ZrNode* node, const QSize& size)
{
    if (!node || !matrixEmpty(node->getIndex(), size, node))
    {
        return false;
    }
    // The old cells are freed before the new ones are taken, because the two areas overlap and the
    // reverse order would clear cells just taken. The node must still report its old spans here,
    // as they select the cells to free.
    setMatrixEmpty(true, node);
    setMatrixEmpty(false, node->getIndex(), size);
    adjustMatrix();
    return true;
}

bool ZrNodeMatrixGraphicsScene::requestMoveToIndex(ZrNode* node, const QPoint& index)
{
    if (!node)
    {
        return false;
    }
    const QSize size(node->colSpan(), node->rowSpan());
    ZrNodeMatrixBaseTile* tile = baseTile(index);
    if (!tile || !matrixEmpty(index, size, node))
    {
        return false;
    }
    // Freeing reads the node's current index, so this has to happen before setIndex. A refused
    // move returns earlier and leaves both node and flags untouched.
    setMatrixEmpty(true, node);
    setMatrixEmpty(false, index, size);
    node->setIndex(index);
    node->setPos(tile->pos());
    adjustMatrix();
    // Emitted last, when flags, index, position and visible area already agree.
    emit tileHasNewPosition(node);
    return true;
}

void ZrNodeMatrixGraphicsScene::moveNodeGroup(QPointF point, bool moving)
{
    if (moving)
    {
        // During the drag each selected node just follows the pointer; the ordering below matters
        // only for the final drop.
        for (ZrNode* node : qAsConst(m_nodeSelection))
        {
            node->requestMove(point, true);
        }
        return;
    }
    // Members of a group can block one another: with nodes in columns 1 and 2 both going one to
    // the right, the first can land only after the second has left. So each pass checks the
    // pending nodes again, moves one that can move, and repeats. A pass either shortens the list
    // or ends the loop, so it terminates.
    QList<ZrNode*> pending = m_nodeSelection;
    while (!pending.isEmpty())
    {
        for (ZrNode* node : qAsConst(pending))
        {
            node->checkMove();
        }
        // Movable nodes go to the front, and the stable sort otherwise keeps the selection order.
        std::stable_sort(pending.begin(), pending.end(), nodeCanMoveDescending);
        ZrNode* first = pending.first();
        if (!first->canMove())
        {
            break;
        }
        first->requestMove(point, false);
        pending.removeFirst();
    }
    // Nodes still blocked get the final request too, so that each selected node receives one.
    for (ZrNode* node : qAsConst(pending))
    {
        node->requestMove(point, false);
    }
}

void ZrNodeMatrixGraphicsScene::adjustMatrix()
{
    m_visibleRows = 0;
    m_visibleColumns = 0;
    for (const ZrNode* node : qAsConst(m_nodes))
    {
        const QPoint index = node->getIndex();
        // Keeps the largest end column. A node at column 3 spanning 2 reaches index 4, so the
        // count becomes 5; the rows work the same way.
        if (m_visibleColumns <= index.x() + node->colSpan() - 1)
        {
            m_visibleColumns = index.x() + node->colSpan();
        }
        if (m_visibleRows <= index.y() + node->rowSpan() - 1)
        {
            m_visibleRows = index.y() + node->rowSpan();
        }
    }
    for (ZrNodeMatrixBaseTile* tile : qAsConst(m_baseTiles))
    {
        const QPoint index = tile->getIndex();
        // The comparison includes the count itself, which shows one spare row and column beyond
        // the nodes. With no nodes, only tile (0, 0) remains visible.
        tile->setVisible(index.x() <= m_visibleColumns && index.y() <= m_visibleRows);
    }
    const QPointF far = outmostVisibleItemPosition();
    setSceneRect(0, 0, far.x() + 1.5 * m_tileSize, far.y() + 1.5 * m_tileSize);
}

void ZrNodeMatrixGraphicsScene::toggleMatrixClipping(bool clip)
{
    if (clip)
    {
        for (ZrNodeMatrixBaseTile* tile : qAsConst(m_baseTiles))
        {
            if (tile->isEmpty())
            {
                tile->hide();
            }
        }
    }
    else
    {
        // Which tiles were visible before clipping is not stored, so the visibility is computed
        // afresh from the nodes.
        adjustMatrix();
    }
    m_clipping = clip;
}

void ZrNodeMatrixGraphicsScene::requestNewNode(const QPoint& index)
{
    emit raiseNodeSelection(index);
}

void ZrNodeMatrixGraphicsScene::slotIndexSelected(QPoint index)
{
    emit indexSelected(index);
}

// ---- nodes and wires ----

ZrNode* ZrNodeMatrixGraphicsScene::addNode(const QString& name, const QString& type, NodeMode mode)
{
    // Names are the keys of m_nodes, so a duplicate is refused with null and the existing node
    // stays.
    if (m_nodes.contains(name))
    {
        return nullptr;
    }
    const bool snapped = m_matrixLayout == SnappedLayout;
    auto* node = new ZrNode(m_editor, name, type, snapped ? 150.0 : m_innerTileSize, snapped ? 5.0 : m_tileMargin,
                            ZrNodeMatrix::NODETILE_FILL_COLOR, mode, nullptr);
    addItem(node);
    // Registering does not claim a cell: no index is set and no tile is marked here.
    // requestMoveToIndex does both.
    m_nodes.insert(name, node);
    connect(node, &ZrNode::portRequestingConnection, &m_editor,
            qOverload<ZrNodePort*, QPointF>(&ZrNodeMatrixEditor::slotPortRequestingConnection));
    connect(node, &ZrNode::nodeRequestingToSavePortIndexes, &m_editor,
            &ZrNodeMatrixEditor::slotNodeRequestingToSavePortIndexes);
    connect(node, &ZrNode::readyForViewing, &m_editor, &ZrNodeMatrixEditor::slotNodeReadyForViewing);
    connect(node, &ZrNode::nodeRequestingToSaveSize, &m_editor, &ZrNodeMatrixEditor::slotNodeRequestingToSaveSize);
    return node;
}

void ZrNodeMatrixGraphicsScene::removeNode(ZrNode* node)
{
    if (!node)
    {
        return;
    }
    // Deselecting first keeps a pointer to the removed node out of m_nodeSelection. The tile flags
    // are not touched in this method.
    requestSelection(node, false);
    removeItem(node);
    // The pointer is compared as well as the name, so another node registered under the same name
    // is not dropped by mistake.
    if (m_nodes.value(node->nodeName(), nullptr) == node)
    {
        m_nodes.remove(node->nodeName());
    }
    else
    {
        qDebug() << "Error removing node " << node->nodeType() << "." << node->nodeName();
    }
}

void ZrNodeMatrixGraphicsScene::showSceneWarning(const QString& text) const
{
    KivoMessageBox::warning(nullptr, "ZrNodeMatrixGraphicsScene", text, QString());
}

ZrNodeWire* ZrNodeMatrixGraphicsScene::addWire(ZrNodePort* outputPort, ZrNodePort* inputPort, bool visible,
                                               const QString& name)
{
    if (!outputPort || !inputPort)
    {
        return nullptr;
    }
    // The cycle check runs before the name check and is the only refusal here that shows a
    // message; null ports and duplicate names just return null.
    if (!isGraphValid({ZrPortPair(inputPort, outputPort)}, {}))
    {
        showSceneWarning(tr("Connection request would introduce cycles and is rejected."));
        return nullptr;
    }
    if (m_wires.contains(name))
    {
        return nullptr;
    }
    auto* wire = new ZrNodeWire(inputPort, outputPort, name, nullptr);
    if (!visible)
    {
        wire->hide();
    }
    addItem(wire);
    wire->adjust();
    m_wires.insert(name, wire);
    connect(wire, &ZrNodeWire::wireRequestingPortChange, &m_editor,
            qOverload<ZrNodeWire*, QPointF>(&ZrNodeMatrixEditor::slotWireRequestingPortChange));
    return wire;
}

void ZrNodeMatrixGraphicsScene::removeWire(ZrNodeWire* wire)
{
    if (!wire)
    {
        return;
    }
    requestSelection(wire, false);
    // Both ports have to forget the wire, or they would keep a pointer to an item that the caller
    // may delete.
    if (wire->sourcePort())
    {
        wire->sourcePort()->removeWire(wire);
    }
    if (wire->destPort())
    {
        wire->destPort()->removeWire(wire);
    }
    removeItem(wire);
    if (m_wires.value(wire->wireName(), nullptr) == wire)
    {
        m_wires.remove(wire->wireName());
    }
}

void ZrNodeMatrixGraphicsScene::fullReset()
{
    qDebug() << "Resetting the graph scene";
    // The selection goes first because its lists point at the wires and nodes deleted below.
    resetSelection();
    // The engine holds the master controls as data sources of their slaves until they are unslaved.
    m_editor.unslaveAllMasterControls();
    // Taking a panel out of the side view moves the keyboard focus, and a field losing it sends its
    // text again: into an engine that no longer holds the graph the panel belongs to.
    for (ZrNode* node : qAsConst(m_nodes))
    {
        if (QWidget* panel = node->parameterWidget())
            panel->blockSignals(true);
    }
    m_editor.releaseExportedPanels();
    const QList<ZrNodeWire*> wires = m_wires.values();
    m_wires.clear();
    for (ZrNodeWire* wire : wires)
    {
        removeItem(wire);
        delete wire;
    }
    const QList<ZrNode*> nodes = m_nodes.values();
    m_nodes.clear();
    for (ZrNode* node : nodes)
    {
        // The control and the panel are reached through the node, so the node is deleted last.
        // Deleting a null pointer is harmless when a node has neither.
        delete node->masterControl();
        // Through its Qt base: the panel's destructor is virtual.
        delete static_cast<QWidget*>(node->parameterWidget());
        removeItem(node);
        delete node;
    }
    for (ZrNodeMatrixBaseTile* tile : qAsConst(m_baseTiles))
    {
        // Each tile is shown again, even those hidden by clipping or lying outside the used area,
        // until adjustMatrix next runs.
        tile->show();
        tile->setEmpty(true);
        tile->update();
    }
}

// ---- selection of wires, nodes and areas ----

void ZrNodeMatrixGraphicsScene::requestSelection(ZrNodeWire* wire, bool select)
{
    if (!wire)
    {
        return;
    }
    if (select)
    {
        // Removing before appending avoids duplicates and moves a wire selected again to the end
        // of the list.
        m_wireSelection.removeAll(wire);
        m_wireSelection.append(wire);
        wire->setSelected(true);
    }
    else if (m_wireSelection.contains(wire))
    {
        m_wireSelection.removeAll(wire);
        wire->setSelected(false);
    }
}

void ZrNodeMatrixGraphicsScene::requestSelection(ZrNode* node, bool select)
{
    if (!node)
    {
        return;
    }
    if (select)
    {
        m_nodeSelection.removeAll(node);
        m_nodeSelection.append(node);
        node->setSelected(true);
    }
    else if (m_nodeSelection.contains(node))
    {
        m_nodeSelection.removeAll(node);
        node->setSelected(false);
    }
}

void ZrNodeMatrixGraphicsScene::requestSelection(const QPolygonF& area)
{
    QPainterPath path;
    path.addPolygon(area);
    for (ZrNode* node : m_nodes)
    {
        // The shape is compared in scene coordinates, and touching the area is enough; the node
        // need not lie inside it. Nodes selected earlier stay selected.
        if (node->mapToScene(node->shape()).intersects(path))
        {
            requestSelection(node, true);
        }
    }
}

void ZrNodeMatrixGraphicsScene::resetSelection()
{
    // The base call resets only the items' own selected state. The lists must be emptied along
    // with it, or centerNode would go on returning a node that is no longer selected.
    m_inputSelection.clear();
    m_outputSelection.clear();
    m_wireSelection.clear();
    m_nodeSelection.clear();
    QGraphicsScene::clearSelection();
}
} // namespace Zr
