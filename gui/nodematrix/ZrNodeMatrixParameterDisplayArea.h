#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERDISPLAYAREA_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPARAMETERDISPLAYAREA_H

#include <QGraphicsRectItem>
#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QRectF>

#include <QGraphicsWidget>

namespace Zr
{
// Scene rectangle that hosts a node's extended parameter window through a proxy widget.
class ZrNodeMatrixParameterDisplayArea : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixParameterDisplayArea(QGraphicsItem* parent = nullptr);
    ZrNodeMatrixParameterDisplayArea(const QRectF& rect, QGraphicsItem* parent = nullptr);
    ~ZrNodeMatrixParameterDisplayArea() override;

    // The proxy that embeds the extended window; set by the node.
    QGraphicsWidget* hostedWidget() const { return m_hostedWidget.data(); }
    void setHostedWidget(QGraphicsWidget* widget);

    bool isResizing() const { return m_resizing; }
    void setResizing(bool resizing) { m_resizing = resizing; }

    // Makes p the bottom-right corner, as long as the hosted widget's minimum size allows it.
    void resizeByMovingMousePointer(const QPointF& p);

public slots:
    void slotHandleChildEvents();
    void slotRequestResizeFromBottomRight(QPointF p);
    void slotRequestClose();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    // Wires the hosted extended window's close and resize requests to this area.
    void connectHostedWindow();

    bool m_resizing = false;
    // Guarded: the proxy goes with its window, which the node deletes first.
    QPointer<QGraphicsWidget> m_hostedWidget;
};
} // namespace Zr

#endif
