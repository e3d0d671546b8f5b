/*
 * Lets a scene rectangle carry an embedded parameter window and act on that window's requests: a
 * close request hides the rectangle, a resize request changes rectangle and proxy together. The
 * signals are wired when the widget is set and again when the item is shown or changes scene,
 * because the window may enter the proxy late. Whether the rectangle or its children receive
 * events is switched by slotHandleChildEvents and by a mouse press.
 */
#include "gui/nodematrix/ZrNodeMatrixParameterDisplayArea.h"

#include "gui/nodematrix/ZrNodeMatrixExtendedParameterWidget.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsWidget>

namespace Zr
{
ZrNodeMatrixParameterDisplayArea::ZrNodeMatrixParameterDisplayArea(QGraphicsItem* parent)
    : QObject(), QGraphicsRectItem(parent)
{
}

ZrNodeMatrixParameterDisplayArea::ZrNodeMatrixParameterDisplayArea(const QRectF& rect, QGraphicsItem* parent)
    : QObject(), QGraphicsRectItem(rect, parent)
{
}

ZrNodeMatrixParameterDisplayArea::~ZrNodeMatrixParameterDisplayArea()
{
    qDebug().noquote().nospace() << "~ZrNodeMatrixParameterDisplayArea instance " << objectName();
}

void ZrNodeMatrixParameterDisplayArea::setHostedWidget(QGraphicsWidget* widget)
{
    m_hostedWidget = widget;
    connectHostedWindow();
}

void ZrNodeMatrixParameterDisplayArea::connectHostedWindow()
{
    // The node sets the window on the proxy after handing the proxy over, so this runs again when the
    // area is shown.
    QGraphicsProxyWidget* proxy = qobject_cast<QGraphicsProxyWidget*>(m_hostedWidget.data());
    if (!proxy)
        return;
    ZrNodeMatrixExtendedParameterWidget* window = qobject_cast<ZrNodeMatrixExtendedParameterWidget*>(proxy->widget());
    if (!window)
        return;
    // This method can run many times for the same window. Without the unique connection, one
    // request would then call the slot repeatedly.
    connect(window, &ZrNodeMatrixExtendedParameterWidget::requestClose, this,
            &ZrNodeMatrixParameterDisplayArea::slotRequestClose, Qt::UniqueConnection);
    connect(window, &ZrNodeMatrixExtendedParameterWidget::requestResizeFromBottomRight, this,
            &ZrNodeMatrixParameterDisplayArea::slotRequestResizeFromBottomRight, Qt::UniqueConnection);
}

void ZrNodeMatrixParameterDisplayArea::resizeByMovingMousePointer(const QPointF& p)
{
    QRectF r = rect();
    // The point is read as width and height, which puts the bottom-right corner at p when the
    // rectangle starts at (0, 0).
    r.setWidth(p.x());
    r.setHeight(p.y());
    const QSizeF minimum = m_hostedWidget ? m_hostedWidget->minimumSize() : QSizeF(0.0, 0.0);
    // With a minimum of 200 x 100, a size of 206 x 106 is accepted, while 205 x 106 is ignored and
    // the old size stays.
    if (r.width() > minimum.width() + 5.0 && r.height() > minimum.height() + 5.0)
    {
        setRect(r);
        if (m_hostedWidget)
            m_hostedWidget->setGeometry(r);
    }
}

void ZrNodeMatrixParameterDisplayArea::slotRequestResizeFromBottomRight(QPointF p)
{
    resizeByMovingMousePointer(p);
}

void ZrNodeMatrixParameterDisplayArea::slotRequestClose()
{
    // The proxy and its window stay alive, so the area can be shown again.
    hide();
}

void ZrNodeMatrixParameterDisplayArea::slotHandleChildEvents()
{
    if (!handlesChildEvents())
        setHandlesChildEvents(true);
}

void ZrNodeMatrixParameterDisplayArea::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // While the area handles child events, the embedded window gets none; the press hands them
    // back to it.
    if (handlesChildEvents())
        setHandlesChildEvents(false);
    event->accept();
}

void ZrNodeMatrixParameterDisplayArea::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // Resizing by direct drag needs setResizing(true) beforehand, and the release handler ends it.
    if (m_resizing)
        resizeByMovingMousePointer(event->pos());
    else
        QGraphicsRectItem::mouseMoveEvent(event);
}

void ZrNodeMatrixParameterDisplayArea::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    m_resizing = false;
    QGraphicsRectItem::mouseReleaseEvent(event);
}

void ZrNodeMatrixParameterDisplayArea::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsRectItem::mouseDoubleClickEvent(event);
}

QVariant ZrNodeMatrixParameterDisplayArea::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Hiding also reports a visibility change, but with a false value, and needs no wiring.
    if ((change == ItemVisibleHasChanged && value.toBool()) || change == ItemSceneHasChanged)
        connectHostedWindow();
    return QGraphicsRectItem::itemChange(change, value);
}
} // namespace Zr
