/*
 * Draws the connection between two ports as a gradient line with an arrow head, and turns a drag
 * on it into a request to change a port. The constructor registers the wire with both ports, and
 * adjust() turns their positions into the two end points that boundingRect(), shape() and paint()
 * work from. After a port has moved, adjust() must run again or the wire stays at its old place.
 * The mouse handlers rewire nothing: a press asks the scene for a selection change, and a release
 * after a move emits wireRequestingPortChange.
 */
#include "gui/nodematrix/ZrNodeWire.h"

#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"

#include <QCursor>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPainter>
#include <QPen>
#include <QStyleOptionGraphicsItem>

#include <cmath>

namespace Zr
{
ZrNodeWire::ZrNodeWire(ZrNodePort* sourcePort, ZrNodePort* destPort, const QString& name, QGraphicsItem* parent)
    : QObject(), QGraphicsItem(parent), m_name(name), m_sourcePort(sourcePort), m_destPort(destPort)
{
    setFlags(QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    setAcceptHoverEvents(true);
    setZValue(4.4);
    setCursor(Qt::ArrowCursor);

    // Either port may be null. The wire then registers with the other one only, and has an empty
    // bounding rect and paints nothing until both are set.
    if (m_sourcePort)
    {
        m_sourcePort->addWire(this);
    }
    if (m_destPort)
    {
        m_destPort->addWire(this);
    }
    adjust();

    // As a child item the drag line uses the wire's coordinates and is deleted along with the
    // wire.
    m_dragLine = new QGraphicsLineItem(this);
    m_dragLine->setZValue(4.4);
    m_dragLine->setPen(QPen(QBrush(Qt::blue), 1.0, Qt::DotLine, Qt::RoundCap, Qt::RoundJoin));
    m_dragLine->hide();
}

ZrNodeWire::~ZrNodeWire() = default;

// Changes the wire's side only. The wire lists of the old and the new port are not touched, so the
// caller keeps them in step with removeWire() and addWire().
void ZrNodeWire::setSourcePort(ZrNodePort* port)
{
    m_sourcePort = port;
    adjust();
}

void ZrNodeWire::setDestPort(ZrNodePort* port)
{
    m_destPort = port;
    adjust();
}

ZrNodeMatrixGraphicsScene* ZrNodeWire::myScene() const
{
    return qobject_cast<ZrNodeMatrixGraphicsScene*>(scene());
}

void ZrNodeWire::adjust()
{
    if (!m_sourcePort || !m_destPort)
    {
        return;
    }
    const QPointF destOrigin = mapFromItem(m_destPort, 0, 0);
    const QPointF sourceOrigin = mapFromItem(m_sourcePort, 0, 0);
    // The source port's size serves both ends, which suits ports of equal size. For a 10 by 10
    // rect, a port with its origin at (100, 50) gives the end point (105, 55).
    const QRectF rect = m_sourcePort->boundingRect();
    const QPointF half(rect.width() / 2.0, rect.height() / 2.0);
    // Must come before the points change, because boundingRect() depends on them and the scene has
    // to note the old area first.
    prepareGeometryChange();
    m_sourcePoint = sourceOrigin + half;
    m_destPoint = destOrigin + half;
}

QRectF ZrNodeWire::boundingRect() const
{
    if (!m_sourcePort || !m_destPort)
    {
        return QRectF();
    }
    // With the default sizes this is (1 + 5 + 1) / 2 = 3.5 on each side, enough for the arrow
    // head's half width and the thicker pen of a selected wire. Normalizing is needed because the
    // destination may lie left of or above the source.
    const double extra = (m_penWidth + m_arrowSize + 1.0) / 2.0;
    return QRectF(m_sourcePoint, QSizeF(m_destPoint.x() - m_sourcePoint.x(), m_destPoint.y() - m_sourcePoint.y()))
        .normalized()
        .adjusted(-extra, -extra, extra, extra);
}

// The area for clicks and hovering: a thin band that omits 5 % of the length at each end, next to
// the ports. The normals are as long as the segments they come from, so the band widens with the
// wire. From (0, 0) to (100, 0) it runs from x = 5 to x = 95 and reaches about 0.9 to 0.95 to
// either side.
QPainterPath ZrNodeWire::shape() const
{
    const QPointF S = m_sourcePoint;
    const QPointF D = m_destPoint;
    const QPointF A = S + 0.05 * (D - S);
    const QPointF B = S + 0.95 * (D - S);
    auto normal = [](const QPointF& p, const QPointF& q)
    {
        const QLineF n = QLineF(p, q).normalVector();
        return QPointF(n.dx(), n.dy());
    };
    const QPointF P1 = A + 0.01 * normal(A, B);
    const QPointF P2 = B + 0.19 * normal(B, D);
    const QPointF P3 = B + 0.01 * normal(B, A);
    const QPointF P4 = A + 0.19 * normal(A, S);
    QPainterPath path;
    path.moveTo(A);
    path.lineTo(P1);
    path.lineTo(P2);
    path.lineTo(B);
    path.lineTo(P3);
    path.lineTo(P4);
    path.closeSubpath();
    return path;
}

// A factor of 100 leaves a colour unchanged in QColor::lighter(); a wire both hovered and selected
// gets 175.
int ZrNodeWire::brightnessFactor() const
{
    return 100 + (m_hovered ? 30 : 0) + (isSelected() ? 45 : 0);
}

double ZrNodeWire::drawnPenWidth() const
{
    return m_penWidth + (isSelected() ? 1.0 : 0.0);
}

void ZrNodeWire::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    if (!m_sourcePort || !m_destPort)
    {
        return;
    }
    const int factor = brightnessFactor();
    const QLineF full(m_sourcePoint, m_destPoint);
    // Ports at the same spot give no direction, and the division below would be by zero.
    if (full.length() <= 0.0)
    {
        return;
    }
    const QPointF u(full.dx() / full.length(), full.dy() / full.length());
    const QLineF line(m_sourcePoint + 5.0 * u, m_destPoint - 5.0 * u);

    QLinearGradient gradient(m_sourcePoint, m_destPoint);
    gradient.setColorAt(0, m_sourcePort->color().lighter(factor));
    gradient.setColorAt(1, m_destPort->color().lighter(factor));
    const QBrush brush(gradient);

    painter->setBrush(brush);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(QPen(brush, drawnPenWidth(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->drawLine(line);

    // Shortening by 5 units at both ends leaves nothing of a wire 10 units long, so the arrow's
    // angle could not be computed.
    if (line.length() <= 0.0)
    {
        return;
    }
    double angle = std::acos(line.dx() / line.length());
    // acos() covers only half a turn, so the sign of dy picks the other half. For a line to the
    // right the angle is a full turn and the corners lie at about (4.3, 2.5) and (4.3, -2.5) from
    // p1, so the tip points at the source port.
    if (line.dy() >= 0)
    {
        angle = 2.0 * M_PI - angle;
    }
    const QPointF p1 = line.p1();
    const QPointF corner1 =
        p1 + QPointF(std::sin(angle + M_PI / 3.0) * m_arrowSize, std::cos(angle + M_PI / 3.0) * m_arrowSize);
    const QPointF corner2 = p1 + QPointF(std::sin(angle + M_PI - M_PI / 3.0) * m_arrowSize,
                                         std::cos(angle + M_PI - M_PI / 3.0) * m_arrowSize);
    QPolygonF head;
    head << p1 << corner1 << corner2;
    QPainterPath arrow;
    arrow.setFillRule(Qt::OddEvenFill);
    arrow.addPolygon(head);
    arrow.closeSubpath();
    painter->fillPath(arrow, brush);
}

void ZrNodeWire::hoverEnterEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = true;
    update();
    QGraphicsItem::hoverEnterEvent(event);
}

void ZrNodeWire::hoverLeaveEvent(QGraphicsSceneHoverEvent* event)
{
    m_hovered = false;
    update();
    QGraphicsItem::hoverLeaveEvent(event);
}

void ZrNodeWire::mousePressEvent(QGraphicsSceneMouseEvent*)
{
    if (ZrNodeMatrixGraphicsScene* scene = myScene())
    {
        // Asks the scene to toggle the selection. The base class handler is not called, so Qt's
        // own click selection does not act as well.
        scene->requestSelection(this, !isSelected());
    }
    setCursor(Qt::PointingHandCursor);
    m_dragLine->show();
}

void ZrNodeWire::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // There is no minimum distance: a single move event makes the release count as a drag.
    m_moved = true;
    m_dragLine->setLine(QLineF((m_sourcePoint + m_destPoint) / 2.0, event->pos()));
    update();
}

void ZrNodeWire::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    setCursor(Qt::ArrowCursor);
    m_dragLine->hide();
    m_dragLine->setLine(QLineF());
    // Copied and reset first, so that no member is touched after the signal. A press and release
    // without a move emits nothing.
    const bool moved = m_moved;
    m_moved = false;
    // Last: the editor may replace this wire while it handles the request.
    if (moved)
    {
        emit wireRequestingPortChange(this, event->scenePos());
    }
}
} // namespace Zr
