#ifndef GUI_NODEMATRIX_ZRNODEMATRIXBASETILE_H
#define GUI_NODEMATRIX_ZRNODEMATRIXBASETILE_H


#include <QColor>
#include <QGraphicsItem>
#include <QObject>
#include <QPainterPath>
#include <QPoint>
#include <QRectF>

class QGraphicsTextItem;

namespace Zr
{
class ZrNodeMatrixEditor;
class ZrNodeMatrixGraphicsScene;

// One cell of the node matrix; node tiles are base tiles that cover a block of cells.
class ZrNodeMatrixBaseTile : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    ZrNodeMatrixBaseTile(ZrNodeMatrixEditor& editor, double extent, double radius, QColor color,
                         QGraphicsItem* parent = nullptr);
    ~ZrNodeMatrixBaseTile() override;

    QPainterPath shape() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget = nullptr) override;
    QRectF boundingRect() const override;
    virtual void setRowSpan(int span);
    virtual void setColSpan(int span);
    // Rebuilds the rounded outline and the bounding rectangle from spans, extent, radius and spacing.
    virtual void createShape();

    const QPoint& getIndex() const { return m_index; }
    void setIndex(const QPoint& index);
    int rowSpan() const { return m_rowSpan; }
    int colSpan() const { return m_colSpan; }
    double extent() const { return m_extent; }
    double radius() const { return m_radius; }
    QColor fillColor() const { return m_color; }

    // Free cell flag; the scene keeps it for grid tiles, node tiles are never empty.
    bool isEmpty() const { return m_empty; }
    void setEmpty(bool empty) { m_empty = empty; }
    // The one-by-one rectangle, taken before the tile joined a scene.
    const QRectF& unitRect() const { return m_unitRect; }
    QGraphicsTextItem* indexLabel() const { return m_label; }

    ZrNodeMatrixGraphicsScene* myScene() const;

signals:
    void indexSelected(QPoint index);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

    QGraphicsTextItem* m_label = nullptr;
    int m_rowSpan = 1;
    int m_colSpan = 1;
    QColor m_color;
    double m_extent;
    double m_radius;
    QPainterPath m_shape;
    QPoint m_index{-1, -1};
    bool m_empty = false;
    QRectF m_unitRect;
    QRectF m_boundingRect;
};
} // namespace Zr

#endif
