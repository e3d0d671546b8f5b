/*
 * Draws one rounded, coloured tile in the graphics scene and turns mouse releases on it into a
 * selection or a request for a new node. createShape() works out the outline from spans, extent,
 * radius and the scene's tile spacing; shape(), boundingRect() and paint() just use the stored
 * result, so a span change has to rebuild it before repainting. The index given to setIndex() is
 * what a release reports: through indexSelected for the left button, through the scene for the
 * right.
 */
#include "gui/nodematrix/ZrNodeMatrixBaseTile.h"

#include "gui/nodematrix/ZrNodeMatrix.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QStyleOptionGraphicsItem>

namespace Zr
{
ZrNodeMatrixBaseTile::ZrNodeMatrixBaseTile(ZrNodeMatrixEditor& editor, double extent, double radius, QColor color,
                                           QGraphicsItem* parent)
    : QObject(), QGraphicsItem(parent), m_color(color), m_extent(extent), m_radius(radius)
{
    setCacheMode(QGraphicsItem::ItemCoordinateCache, QSize());
    // During construction this virtual call runs this class's version, even when a derived tile is
    // being built.
    createShape();

    m_label = new QGraphicsTextItem(this);
    m_label->setDefaultTextColor(ZrNodeMatrix::BASETILE_LABEL_COLOR);
    const QVariant font = editor.credentials().getEntry(ZrCredentials::PixelFont);
    // An entry that cannot become a QFont leaves the label with its default font.
    if (font.canConvert<QFont>())
    {
        m_label->setFont(font.value<QFont>());
    }
    m_label->hide();

    setAcceptDrops(true);
    setAcceptHoverEvents(true);
    setZValue(1);
    setCursor(Qt::CrossCursor);

    // Both spans are still 1, so the spacing term is zero: extent 100 and radius 10 give 130 by
    // 130.
    m_unitRect = boundingRect();
}

ZrNodeMatrixBaseTile::~ZrNodeMatrixBaseTile()
{
    // metaObject() resolves to this class here, also while a derived tile is being destroyed.
    qDebug() << "~" << metaObject()->className() << "instance " << objectName();
}

QPainterPath ZrNodeMatrixBaseTile::shape() const
{
    return m_shape;
}

QRectF ZrNodeMatrixBaseTile::boundingRect() const
{
    return m_boundingRect;
}

void ZrNodeMatrixBaseTile::setRowSpan(int span)
{
    m_rowSpan = span < 1 ? 1 : span;
    createShape();
    update();
}

void ZrNodeMatrixBaseTile::setColSpan(int span)
{
    m_colSpan = span < 1 ? 1 : span;
    createShape();
    update();
}

void ZrNodeMatrixBaseTile::createShape()
{
    const double r = m_radius;
    const double e = m_extent;
    const ZrNodeMatrixGraphicsScene* scene = myScene();
    const double s = scene ? scene->getTileSpacing() : 0.0;
    // Spacing counts only between spanned cells: extent 100, spacing 4 and two columns give 200 +
    // 12 = 212, and the corners add 3 * r to the outer width.
    const double W = m_colSpan * e + 3.0 * s * (m_colSpan - 1);
    const double H = m_rowSpan * e + 3.0 * s * (m_rowSpan - 1);

    QPainterPath path;
    path.moveTo(3 * r + W, r);
    path.arcTo(QRectF(r + W, 0, 2 * r, 2 * r), 0, 90);
    path.lineTo(r, 0);
    path.arcTo(QRectF(0, 0, 2 * r, 2 * r), 90, 90);
    path.lineTo(0, 2 * r + H);
    path.arcTo(QRectF(0, r + H, 2 * r, 2 * r), 180, 90);
    path.lineTo(2 * r + W, 3 * r + H);
    path.arcTo(QRectF(r + W, r + H, 2 * r, 2 * r), 270, 90);
    path.closeSubpath();

    // The scene must hear of the change while boundingRect() still returns the old rectangle, or
    // its item index goes stale.
    prepareGeometryChange();
    m_shape = path;
    m_boundingRect = path.controlPointRect();
}

void ZrNodeMatrixBaseTile::setIndex(const QPoint& index)
{
    m_index = index;
    m_label->setPlainText(tr("%1 | %2").arg(index.x()).arg(index.y()));
    m_label->hide();
}

ZrNodeMatrixGraphicsScene* ZrNodeMatrixBaseTile::myScene() const
{
    return qobject_cast<ZrNodeMatrixGraphicsScene*>(scene());
}

void ZrNodeMatrixBaseTile::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget*)
{
    painter->setClipRect(option->exposedRect, Qt::ReplaceClip);
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setPen(Qt::NoPen);
    painter->setBrush(QBrush(m_color, Qt::SolidPattern));
    painter->drawPath(m_shape);
}

void ZrNodeMatrixBaseTile::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Accepting the press brings the release here and keeps the default item dragging off.
    event->accept();
}

void ZrNodeMatrixBaseTile::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    event->accept();
}

void ZrNodeMatrixBaseTile::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
    {
        emit indexSelected(m_index);
    }
    if (event->button() == Qt::RightButton)
    {
        // Outside a ZrNodeMatrixGraphicsScene the right button does nothing.
        if (ZrNodeMatrixGraphicsScene* scene = myScene())
        {
            scene->requestNewNode(m_index);
        }
    }
}
} // namespace Zr
