/*
 * Implements a named widget area that paints its own style-sheet background and can be put back to
 * a remembered geometry. Only the constructor that takes a rectangle applies it at once.
 */
#include "gui/app/ZrAreaWidget.h"

#include <QDebug>
#include <QPainter>
#include <QStyleOption>

namespace Zr
{
ZrAreaWidget::ZrAreaWidget(QWidget* parent) : QWidget(parent) {}

ZrAreaWidget::ZrAreaWidget(const QString& name, const QRect& standardGeometry, QWidget* parent)
    : QWidget(parent), m_standardGeometry(standardGeometry)
{
    setObjectName(name);
    applyStandardGeometry();
}

ZrAreaWidget::ZrAreaWidget(const QString& name, QWidget* parent) : QWidget(parent)
{
    setObjectName(name);
}

ZrAreaWidget::~ZrAreaWidget()
{
    qDebug() << "~ZrAreaWidget instance " << objectName();
}

void ZrAreaWidget::applyStandardGeometry()
{
    // The rectangle is relative to the parent widget. After the other two constructors it is a
    // default QRect, of zero width and height, until setStandardGeometry stores one.
    setGeometry(m_standardGeometry);
}

void ZrAreaWidget::paintEvent(QPaintEvent*)
{
    // Plain QWidgets ignore style-sheet backgrounds unless they draw the primitive themselves.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void ZrAreaWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
}
} // namespace Zr
