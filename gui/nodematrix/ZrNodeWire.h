#ifndef GUI_NODEMATRIX_ZRNODEWIRE_H
#define GUI_NODEMATRIX_ZRNODEWIRE_H

#include <QGraphicsItem>
#include <QObject>
#include <QPointF>
#include <QString>

class QGraphicsLineItem;

namespace Zr
{
class ZrNodeMatrixGraphicsScene;
class ZrNodePort;

// A connection between an output port and an input port. Its source port is the INPUT end it
// feeds, its destination port the OUTPUT end it comes from.
class ZrNodeWire : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ZrNodeWire(ZrNodePort* sourcePort, ZrNodePort* destPort, const QString& name, QGraphicsItem* parent = nullptr);
    ~ZrNodeWire() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    QPainterPath shape() const override;
    QRectF boundingRect() const override;

    const QString& wireName() const { return m_name; }
    ZrNodePort* sourcePort() const { return m_sourcePort; }
    ZrNodePort* destPort() const { return m_destPort; }
    void setSourcePort(ZrNodePort* port);
    void setDestPort(ZrNodePort* port);
    ZrNodeMatrixGraphicsScene* myScene() const;

    // Recomputes both end points from the ports' positions.
    void adjust();

    QPointF sourcePoint() const { return m_sourcePoint; }
    QPointF destPoint() const { return m_destPoint; }
    QGraphicsLineItem* dragLine() const { return m_dragLine; }
    // Brightness factor of the gradient: 100, +30 hovered, +45 selected.
    int brightnessFactor() const;
    double drawnPenWidth() const;

signals:
    void wireRequestingPortChange(Zr::ZrNodeWire* wire, QPointF scenePos);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void hoverEnterEvent(QGraphicsSceneHoverEvent* event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent* event) override;

private:
    QString m_name;
    ZrNodePort* m_sourcePort;
    ZrNodePort* m_destPort;
    QPointF m_sourcePoint;
    QPointF m_destPoint;
    double m_arrowSize = 5.0;
    double m_penWidth = 1.0;
    bool m_moved = false;
    QGraphicsLineItem* m_dragLine = nullptr;
    bool m_hovered = false;
};
} // namespace Zr

#endif
