/*
 * Gives a node tile in a matrix scene its labels, ports, size, place and outlines. The scene
 * decides about space: resizing and moving ask it first, and a refusal leaves the node's cells as
 * they were. Ports live in two name-keyed maps, inputs and outputs, while one shared table of port
 * indexes picks the edge and the step along it; adding a port or changing the table lays the ports
 * out again through adjustPorts and setPortPosition. Drags arrive as a run of calls whose last one
 * has its flag false, and only that call asks for new grid cells. Wires follow position changes
 * through itemChange.
 */
#include "gui/nodematrix/ZrNode.h"

#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "gui/nodematrix/ZrNodeWire.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QDebug>
#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QPen>

#include <cmath>

namespace Zr
{
ZrNode::ZrNode(ZrNodeMatrixEditor& editor, const QString& name, const QString& type, double extent, double radius,
               QColor color, NodeMode mode, QGraphicsItem* parent)
    : ZrNodeMatrixBaseTile(editor, extent, radius, color, parent), exportIndex(-1, -1), m_editor(editor), m_name(name),
      m_type(type), m_mode(mode)
{
    setCursor(Qt::ArrowCursor);
    // Without a usable title font in the credentials, m_font keeps its default. It must be settled
    // before the metrics are taken, since the label texts are shortened by its character widths.
    const QVariant font = editor.credentials().getEntry(ZrCredentials::TitleFont);
    if (font.canConvert<QFont>())
    {
        m_font = font.value<QFont>();
    }
    m_font.setStyleHint(QFont::AnyStyle, QFont::NoAntialias);
    const QFontMetrics metrics(m_font);

    setZValue(2);
    // ItemSendsGeometryChanges makes Qt report position changes to itemChange; without it the
    // wires would not follow a moved node.
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemSendsGeometryChanges);
    m_empty = false;
    update();

    auto makeLabel = [&](const QString& text, const QColor& colour, const QPointF& pos)
    {
        auto* label = new QGraphicsTextItem(this);
        // A text wider than extent loses its middle, so its start and end stay readable; m_name
        // and m_type keep the full text.
        label->setPlainText(metrics.elidedText(tr("%1").arg(text), Qt::ElideMiddle, int(extent)));
        label->setDefaultTextColor(colour);
        label->setFont(m_font);
        label->setZValue(2.4);
        label->setPos(pos);
        label->hide();
        return label;
    };
    m_typeLabel = makeLabel(type, ZrNodeMatrix::NODETILE_TYPE_LABEL_COLOR, QPointF(2, 2));
    m_nameLabel = makeLabel(name, ZrNodeMatrix::NODETILE_NAME_LABEL_COLOR, QPointF(25, 25));

    // Ports on the left and right edges start this far below the top of the tile, and portVSpacing
    // takes the same amount off the height it divides.
    m_portAreaTop = 35.0;

    auto makeHighlight = [&](const QColor& colour, const QString& tip)
    {
        auto* item = new QGraphicsPathItem(this);
        item->setPen(QPen(QBrush(colour), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        item->setToolTip(tip);
        item->hide();
        return item;
    };
    m_editHighlight = makeHighlight(ZrNodeMatrix::HIGHLIGHTING_COLOR, "Node selected for graph editing");
    m_viewerHighlight = makeHighlight(ZrNodeMatrix::VIEWER_HIGHLIGHTING_COLOR, "Node selected for viewing");

    m_proxy = new QGraphicsProxyWidget(this);

    // The area has no parent item, so it neither moves with the node nor is deleted along with it.
    // The extended widget sits two levels down: inside m_extendedProxy, which is a child of the
    // area.
    m_displayArea = new ZrNodeMatrixParameterDisplayArea(nullptr);
    m_displayArea->setRect(0, 0, 400, 300);
    m_displayArea->hide();
    m_displayArea->setZValue(3.9);
    m_displayArea->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsFocusable);
    m_displayArea->setOpacity(0.45);
    m_extendedProxy = new QGraphicsProxyWidget(m_displayArea);
    m_extendedProxy->setZValue(3.9);
    m_displayArea->setHostedWidget(m_extendedProxy);

    m_extendedWidget =
        new ZrNodeMatrixExtendedParameterWidget(QString(), "ZrNodeMatrixExtendedParameterWidget", nullptr);
    m_extendedWidget->setAttribute(Qt::WA_OpaquePaintEvent);
    m_extendedProxy->setWidget(m_extendedWidget);

    m_moving = false;
    m_resizing = false;
}

// Labels, outlines and m_proxy are child items that Qt deletes with the node, so only the display
// area and its widget need deleting here. In a destructor metaObject() resolves to this class, so
// a derived node is logged under the base name too.
ZrNode::~ZrNode()
{
    qDebug() << "~" << metaObject()->className() << "instance " << m_name;
    // The extended widget lives in the display area's proxy; it goes first, then the area.
    delete m_extendedWidget.data();
    delete m_displayArea.data();
}

ZrNodeMatrixParameterWidget* ZrNode::parameterWidget() const
{
    return m_parameterWidget;
}

ZrNodeMatrixParameterDisplayArea* ZrNode::displayArea() const
{
    return m_displayArea.data();
}

ZrNodeMatrixExtendedParameterWidget* ZrNode::extendedWidget() const
{
    return m_extendedWidget.data();
}

void ZrNode::setNodeName(const QString& name)
{
    if (!name.isEmpty())
    {
        m_name = name;
    }
}

// A null control is ignored: this method can replace the master control but not clear it.
void ZrNode::setMasterControl(ZrNodeMatrixMasterControlInterface* control)
{
    if (control)
    {
        m_masterControl = control;
    }
}

// Trimmed in the same way as the keys of the port maps, so that stray spaces do not keep the
// stored name from matching a port.
void ZrNode::setDefaultViewerPort(const QString& port)
{
    m_defaultViewerPort = port.trimmed();
}

void ZrNode::setProcessingRenderTarget(bool on)
{
    // The flag is stored even without a parameter widget, but the title colour is applied only to
    // a widget that exists at the time of the call.
    m_processingRenderTarget = on;
    if (!m_parameterWidget)
    {
        return;
    }
    if (on)
    {
        m_parameterWidget->setStyleSheet(
            " QGroupBox::title {     subcontrol-position: top left;     subcontrol-origin: border;     top: 3px;     "
            "left: 6px;     background-color: transparent;     color: rgb(239,154,0);     font-family: "
            "\"__KIVO_TITLE_FONT_\"; }");
    }
    else
    {
        // The same rules without the colour, so the title falls back to the colour it has when no
        // rule sets one.
        m_parameterWidget->setStyleSheet(
            "QGroupBox::title {     subcontrol-position: top left;     subcontrol-origin: border;     top: 3px;     "
            "left: 6px;     background-color: transparent;     font-family: \"__KIVO_TITLE_FONT_\"; }");
    }
}

// ---- ports ----

void ZrNode::addInputPort(const QString& name, PortMode mode)
{
    addPort(name, mode, ZrNodePort::Input);
}

void ZrNode::addOutputPort(const QString& name, PortMode mode)
{
    addPort(name, mode, ZrNodePort::Output);
}

void ZrNode::addPort(const QString& name, PortMode mode, ZrNodePort::Role role)
{
    QMap<QString, ZrNodePort*>& side = role == ZrNodePort::Input ? m_inputPorts : m_outputPorts;
    // The trimmed name is the identity of a port within its side: "in" and " in " are the same
    // port. Adding it twice keeps the first port with its mode and gives no sign to the caller.
    // The same name may still exist once on the other side.
    const QString key = name.trimmed();
    if (side.contains(key))
    {
        return;
    }
    QColor inner;
    QColor outer;
    const bool in = role == ZrNodePort::Input;
    switch (mode)
    {
        case NormalPort:
            inner = in ? ZrNodeMatrix::INPORT_INNER_FILL_COLOR : ZrNodeMatrix::OUTPORT_INNER_FILL_COLOR;
            outer = in ? ZrNodeMatrix::INPORT_OUTER_FILL_COLOR : ZrNodeMatrix::OUTPORT_OUTER_FILL_COLOR;
            break;
        case MasterPort:
            inner = in ? ZrNodeMatrix::MASTER_INPORT_INNER_FILL_COLOR : ZrNodeMatrix::MASTER_OUTPORT_INNER_FILL_COLOR;
            outer = in ? ZrNodeMatrix::MASTER_INPORT_OUTER_FILL_COLOR : ZrNodeMatrix::MASTER_OUTPORT_OUTER_FILL_COLOR;
            break;
        case SlavePort:
            inner = in ? ZrNodeMatrix::SLAVE_INPORT_INNER_FILL_COLOR : ZrNodeMatrix::SLAVE_OUTPORT_INNER_FILL_COLOR;
            outer = in ? ZrNodeMatrix::SLAVE_INPORT_OUTER_FILL_COLOR : ZrNodeMatrix::SLAVE_OUTPORT_OUTER_FILL_COLOR;
            break;
    }
    auto* port = new ZrNodePort(m_editor, *this, inner, outer, role, name, mode, this);
    connectPort(port);
    side.insert(key, port);
    // A new port may still lack an index, so the layout runs after the insert; it would not find
    // the port earlier.
    adjustPorts();
}

void ZrNode::connectPort(ZrNodePort* port)
{
    connect(port, &ZrNodePort::portRequestingConnection, this, &ZrNode::slotPortRequestingConnection);
    connect(port, &ZrNodePort::portRequestingRelocation, this, &ZrNode::slotPortRequestingRelocation);
    connect(port, &ZrNodePort::portRequestingDisplayOfPortSites, this, &ZrNode::slotPortRequestingDisplayOfPortSites);
    connect(port, &ZrNodePort::portSelectionUpdate, this, &ZrNode::slotPortSelectionUpdate);
}

// Inputs come first, then outputs, each group in name order because the maps are sorted by key.
QList<ZrNodePort*> ZrNode::ports() const
{
    return m_inputPorts.values() + m_outputPorts.values();
}

QList<ZrNodePort*> ZrNode::inputPorts(PortMode mode) const
{
    QList<ZrNodePort*> result;
    for (ZrNodePort* port : m_inputPorts)
    {
        if (port->mode() == mode)
        {
            result.append(port);
        }
    }
    return result;
}

QList<ZrNodePort*> ZrNode::outputPorts(PortMode mode) const
{
    QList<ZrNodePort*> result;
    for (ZrNodePort* port : m_outputPorts)
    {
        if (port->mode() == mode)
        {
            result.append(port);
        }
    }
    return result;
}

ZrNodePort* ZrNode::inputPort(const QString& name, PortMode mode) const
{
    // The mode must match as well as the name; a port that exists with another mode gives null.
    ZrNodePort* port = m_inputPorts.value(name.trimmed(), nullptr);
    return (port && port->mode() == mode) ? port : nullptr;
}

ZrNodePort* ZrNode::outputPort(const QString& name, PortMode mode) const
{
    ZrNodePort* port = m_outputPorts.value(name.trimmed(), nullptr);
    return (port && port->mode() == mode) ? port : nullptr;
}

unsigned int ZrNode::portIndex(const QString& name) const
{
    // An unknown name gives 0, which is also a valid index on the left edge, so the result does
    // not tell whether the port exists. The name is looked up as given, without trimming.
    return m_portIndexes.value(name, 0);
}

void ZrNode::updatePortIndexes(QMap<QString, unsigned int> indexes)
{
    // The given indexes are merged in: listed names are overwritten, others keep their index.
    // adjustPorts numbers only names that are not in the table, so an index set here beats
    // automatic numbering.
    for (auto it = indexes.constBegin(); it != indexes.constEnd(); ++it)
    {
        m_portIndexes.insert(it.key(), it.value());
    }
    adjustPorts();
}

bool ZrNode::isSlaveNode() const
{
    // Having the slave port is not enough; the node counts as a slave only while at least one wire
    // is attached to it.
    const ZrNodePort* port = inputPort(ZrNodeMatrix::STANDARD_SLAVE_PORT_NAME, SlavePort);
    return port && !port->wire().isEmpty();
}

void ZrNode::adjustPorts()
{
    // Name order across both sides; on equal names the output comes first.
    QMultiMap<QString, ZrNodePort*> all;
    for (auto it = m_inputPorts.constBegin(); it != m_inputPorts.constEnd(); ++it)
    {
        all.insert(it.key(), it.value());
    }
    for (auto it = m_outputPorts.constBegin(); it != m_outputPorts.constEnd(); ++it)
    {
        all.insert(it.key(), it.value());
    }
    for (auto it = all.constBegin(); it != all.constEnd(); ++it)
    {
        ZrNodePort* port = it.value();
        const QString& name = port->portName();
        // An index is assigned once and then kept, so adding ports later does not renumber earlier
        // ones. The table is keyed by name alone, so an input and an output of the same name share
        // one index, and with it one edge.
        if (!m_portIndexes.contains(name))
        {
            if (port->role() == ZrNodePort::Input)
            {
                m_portIndexes.insert(name, m_nextInputIndex++);
            }
            else
            {
                // The offset puts outputs on the right edge: a counter value of 2 gives index 16,
                // the third place there. Inputs use their counter directly, so they fill the left
                // edge up to 6 and then go on along the bottom from 7.
                m_portIndexes.insert(name, 14 + m_nextOutputIndex++);
            }
        }
        setPortPosition(port, m_portIndexes.value(name));
    }
}

double ZrNode::portHSpacing(const ZrNodePort* port) const
{
    const double W = boundingRect().width();
    const double W1 = m_unitRect.width();
    const double e = m_extent;
    const ZrNodeMatrixGraphicsScene* scene = myScene();
    const double s = scene ? scene->getTileSpacing() : 0.0;
    const double p = port->boundingRect().width();
    // The spacing is counted in port widths, so callers multiply it by the width again. With W =
    // 140, no tile spacing and a port 10 wide, it is 140 / 7 / 10 = 2, which is 20 units per step.
    // Without a scene the tile spacing counts as 0.
    double result = (W - s * W / e) / 7.0 / p;
    if (m_rowSpan > 1)
    {
        const double hc = (W1 - s * W1 / e) / 7.0 / p;
        // Rounds to a whole multiple of the one-cell spacing hc: with hc = 2, a spacing of 4.3
        // becomes nearbyint(2.15) * 2 = 4.
        result = std::nearbyint(result / hc) * hc;
    }
    return result;
}

double ZrNode::portVSpacing(const ZrNodePort* port) const
{
    const double H = boundingRect().height();
    const double H1 = m_unitRect.height();
    const double e = m_extent;
    const ZrNodeMatrixGraphicsScene* scene = myScene();
    const double s = scene ? scene->getTileSpacing() : 0.0;
    const double p = port->boundingRect().height();
    // As in portHSpacing, but the strip above the port area is taken off first: with H = 140 and
    // no tile spacing, (140 - 35) / 7 leaves 15 units per step.
    double result = (H - s * H / e - m_portAreaTop) / 7.0 / p;
    if (m_colSpan > 1)
    {
        const double vc = (H1 - s * H1 / e - m_portAreaTop) / 7.0 / p;
        result = std::nearbyint(result / vc) * vc;
    }
    return result;
}

void ZrNode::setPortPosition(ZrNodePort* port, unsigned int index)
{
    ZrNodeMatrixGraphicsScene* scene = myScene();
    const int layout = scene ? scene->matrixLayout() : ZrNodeMatrixGraphicsScene::StandardLayout;
    // In any other layout the port stays where it is. Without a scene the standard layout is
    // assumed, so ports of a node outside a scene are placed too.
    if (layout != ZrNodeMatrixGraphicsScene::StandardLayout && layout != ZrNodeMatrixGraphicsScene::SnappedLayout)
    {
        return;
    }
    const double h = portHSpacing(port);
    const double v = portVSpacing(port);
    const QRectF portRect = port->boundingRect();
    const double w = portRect.width();
    const double ht = portRect.height();
    const double W = boundingRect().width();
    const double H = boundingRect().height();
    const double s = scene ? scene->getTileSpacing() : 0.0;
    const double k = portIndex(port->portName());
    const bool snapped = layout == ZrNodeMatrixGraphicsScene::SnappedLayout;

    QPointF pos;
    int side = 0;
    // The index picks the edge: 0 to 6 left, 7 to 13 bottom, 14 and up right. The first index of
    // the edge is subtracted, so index 9 lies two steps along the bottom, at x = 40 for steps of
    // 20 and no tile spacing.
    if (index <= 6)
    {
        // In the snapped layout the extra 3 units move the port outwards; on the left they cancel
        // the inset that moveToIndex gives the node.
        pos = QPointF(-s / 2.0 - (snapped ? 3.0 : 0.0), m_portAreaTop + k * v * ht);
    }
    else if (index <= 13)
    {
        side = 1;
        pos = QPointF(-s / 2.0 + (k - 7) * h * w, (snapped ? H + 3.0 : H) - ht + s / 2.0);
    }
    else
    {
        side = 2;
        pos = QPointF((snapped ? W + 3.0 : W) - w + s / 2.0, m_portAreaTop + (k - 14) * v * w);
    }
    if (snapped)
    {
        // Rounding is done in scene coordinates, so that ports of different nodes fall on the same
        // 25-unit raster, and only along the port's own edge. A scene y of 137 becomes 125, and
        // 140 becomes 150. The result is mapped back because pos is relative to the node.
        QPointF scenePos = mapToScene(pos);
        if (side == 1)
        {
            scenePos.setX(std::round(scenePos.x() / 25.0) * 25.0);
        }
        else
        {
            scenePos.setY(std::round(scenePos.y() / 25.0) * 25.0);
        }
        pos = mapFromScene(scenePos);
        qDebug() << "Port Index: " << k;
    }
    port->setPos(pos);
}

// ---- size and place ----

void ZrNode::setSize(const QSize& size)
{
    // Width means columns and height means rows. These are two separate requests, so one can be
    // granted and the other refused. Going from 1 x 1 to 2 x 3 first asks for 2 x 1, then for 2 x
    // 3, and emits the save signal after each granted step.
    setColSpan(size.width());
    setRowSpan(size.height());
}

void ZrNode::setRowSpan(int span)
{
    const int n = span < 1 ? 1 : span;
    ZrNodeMatrixGraphicsScene* scene = myScene();
    // Without a scene, or when the scene refuses, the span stays unchanged and no save signal is
    // sent. Spans below 1 have been raised to 1 before the scene is asked.
    if (!scene || !scene->requestResize(this, QSize(m_colSpan, n)))
    {
        return;
    }
    ZrNodeMatrixBaseTile::setRowSpan(n);
    m_proxy->setGeometry(boundingRect());
    emit nodeRequestingToSaveSize(this, QSize(m_colSpan, m_rowSpan));
}

void ZrNode::setColSpan(int span)
{
    const int n = span < 1 ? 1 : span;
    ZrNodeMatrixGraphicsScene* scene = myScene();
    if (!scene || !scene->requestResize(this, QSize(n, m_rowSpan)))
    {
        return;
    }
    ZrNodeMatrixBaseTile::setColSpan(n);
    m_proxy->setGeometry(boundingRect());
    emit nodeRequestingToSaveSize(this, QSize(m_colSpan, m_rowSpan));
}

void ZrNode::slotRequestResize(QPointF pos, bool resizing)
{
    if (!m_proxy)
    {
        return;
    }
    // The first call of a drag only sets the reference point and size; later sizes are measured
    // from these, not from the previous call, so errors do not add up.
    if (!m_resizing)
    {
        m_resizing = true;
        m_dragStart = pos;
        m_resizeStartSize = m_proxy->size();
    }
    const double width = pos.x() - m_dragStart.x() + m_resizeStartSize.width();
    const double height = pos.y() - m_dragStart.y() + m_resizeStartSize.height();
    // During the drag only the proxy changes size, as a preview; the spans stay as they are until
    // the final call.
    m_proxy->setGeometry(QRectF(boundingRect().topLeft(), QSizeF(width, height)));
    if (!resizing)
    {
        m_resizing = false;
        // The dragged size is rounded to whole cells. With radius 10 and extent 100 a cell is 120,
        // so 290 x 170 gives 2 columns and 1 row. The checks below also turn zero or negative
        // results into 1.
        const double cell = 2.0 * m_radius + m_extent;
        int columns = int(std::nearbyint(width / cell));
        int rows = int(std::nearbyint(height / cell));
        if (columns < 2)
        {
            columns = 1;
        }
        if (rows < 2)
        {
            rows = 1;
        }
        setColSpan(columns);
        setRowSpan(rows);
        m_resizeStartSize = m_proxy->size();
        // A refused span leaves the proxy at its dragged size, so it is set back to the tile's
        // real bounds here.
        m_proxy->setGeometry(boundingRect());
        adjustPorts();
    }
    if (ZrNodeMatrixGraphicsScene* scene = myScene())
    {
        scene->adjustMatrix();
    }
}

void ZrNode::moveToIndex(const QPoint& index)
{
    ZrNodeMatrixGraphicsScene* scene = myScene();
    // The scene has to agree before index and position change; after a refusal both stay as they
    // were.
    if (!scene || !scene->requestMoveToIndex(this, index))
    {
        return;
    }
    setIndex(index);
    QPointF pos = scene->indexPosition(index);
    if (scene->matrixLayout() == ZrNodeMatrixGraphicsScene::SnappedLayout)
    {
        pos += QPointF(3, 3);
    }
    setPos(pos);
}

QList<ZrNodeMatrixBaseTile*> ZrNode::gridTilesUnderDropSquare() const
{
    // Grid tiles are the only items of z-value 1 under a dropped tile.
    ZrNodeMatrixGraphicsScene* scene = myScene();
    if (!scene)
    {
        return {};
    }
    // The square starts at the node's top left corner, so that corner decides the target cell, not
    // the cursor or the node's centre. A tile spacing of 5 gives a square of 10 x 10.
    const double s = scene->getTileSpacing();
    return scene->gridTilesUnder(QRectF(pos(), QSizeF(2 * s, 2 * s)));
}

void ZrNode::requestMove(QPointF pos, bool moving)
{
    // The first call of a drag stores where pointer and node started and lifts the node above
    // resting nodes (2) and raised ones (8.8).
    if (!m_moving)
    {
        m_moving = true;
        m_dragStart = pos;
        m_moveStartPos = this->pos();
        setZValue(12);
    }
    // The node keeps its distance to the pointer: grabbed at (10, 10) and dragged to (60, 30), a
    // node at (100, 100) goes to (150, 120).
    setPos(pos - m_dragStart + m_moveStartPos);
    if (moving)
    {
        return;
    }
    m_moving = false;
    setZValue(2);
    ZrNodeMatrixGraphicsScene* scene = myScene();
    if (scene)
    {
        // Tiles under the drop square are offered one after another, and the first one the scene
        // accepts ends the search. This method then sets neither index nor position itself.
        for (ZrNodeMatrixBaseTile* tile : gridTilesUnderDropSquare())
        {
            if (scene->requestMoveToIndex(this, tile->getIndex()))
            {
                return;
            }
        }
    }
    // Reached without a scene, without a tile under the node or when each request was refused: the
    // node returns to where the drag began.
    setPos(m_moveStartPos);
}

void ZrNode::checkMove()
{
    // The answer is 0 unless proven otherwise, so no scene or no tile below means no move. Only
    // the first tile is tested, with the node's full span, whereas requestMove tries them in turn.
    m_canMove = 0;
    ZrNodeMatrixGraphicsScene* scene = myScene();
    if (!scene)
    {
        return;
    }
    const QList<ZrNodeMatrixBaseTile*> tiles = gridTilesUnderDropSquare();
    if (!tiles.isEmpty())
    {
        m_canMove = scene->matrixEmpty(tiles.first()->getIndex(), QSize(m_colSpan, m_rowSpan), this) ? 1 : 0;
    }
}

void ZrNode::slotRaiseZOrder()
{
    // Lies above resting nodes and the display area (3.9), but below a node being dragged (12).
    setZValue(8.8);
}

void ZrNode::slotResetZOrder()
{
    setZValue(2);
}

// ---- outlines ----

void ZrNode::adjustHighlightingLayout()
{
    const double W = boundingRect().width();
    const double H = boundingRect().height();
    // When both outlines apply they would cover each other, so each gets one half of the border:
    // the viewer colour the upper, the edit colour the lower.
    if (isSelected() && selectedForViewing())
    {
        QPainterPath upper;
        upper.moveTo(-1, H / 2.0);
        // Qt counts angles counter-clockwise, so a sweep of -90 runs clockwise: this arc goes from
        // (-1, 3) on the left up to (4, -2) on the top edge. arcTo also draws the straight line
        // from the current point to the start of the arc.
        upper.arcTo(QRectF(-1, -2, 10, 10), 180, -90);
        upper.arcTo(QRectF(W - 9, -2, 10, 10), 90, -90);
        upper.lineTo(W + 1, H / 2.0);
        m_viewerHighlight->setPath(upper);

        QPainterPath lower;
        lower.moveTo(W + 1, H / 2.0);
        lower.arcTo(QRectF(W - 9, H - 10, 10, 10), 0, -90);
        lower.arcTo(QRectF(-1, H - 10, 10, 10), 270, -90);
        lower.lineTo(-1, H / 2.0);
        m_editHighlight->setPath(lower);
        return;
    }
    QPainterPath outline;
    outline.moveTo(20, -2);
    outline.arcTo(QRectF(W - 9, -2, 10, 10), 90, -90);
    outline.arcTo(QRectF(W - 9, H - 10, 10, 10), 0, -90);
    outline.arcTo(QRectF(-1, H - 10, 10, 10), 270, -90);
    outline.arcTo(QRectF(-1, -2, 10, 10), 180, -90);
    outline.closeSubpath();
    m_editHighlight->setPath(outline);
    m_viewerHighlight->setPath(outline);
}

void ZrNode::adjustHighlighting()
{
    adjustHighlightingLayout();
    // Only the edit outline is shown or hidden by selection; for the viewer outline just the path
    // is renewed here.
    m_editHighlight->setVisible(isSelected());
}

void ZrNode::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    // The paths depend on the current size and on selectedForViewing(), so they are rebuilt at
    // each paint; selection changes alone would miss a resize.
    adjustHighlightingLayout();
    ZrNodeMatrixBaseTile::paint(painter, option, widget);
}

QVariant ZrNode::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Both cases use the "has changed" notices, sent after the new state is in place, so the wires
    // adjust to the new position and isSelected() already gives the new answer.
    if (change == QGraphicsItem::ItemPositionHasChanged)
    {
        for (ZrNodePort* port : ports())
        {
            for (ZrNodeWire* wire : port->wire())
            {
                wire->adjust();
            }
        }
    }
    else if (change == QGraphicsItem::ItemSelectedHasChanged)
    {
        adjustHighlighting();
    }
    return ZrNodeMatrixBaseTile::itemChange(change, value);
}
} // namespace Zr
