/*
 * Displays an image scaled to the scroll area and keeps the unscaled original, because each
 * rescale starts from it. setImage stores a new image and resizeEvent reacts to a new panel size;
 * both go through showFitted.
 */
#include "gui/nodematrix/ZrNodeMatrixViewerWidget.h"

#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

namespace Zr
{
ZrNodeMatrixViewerWidget::ZrNodeMatrixViewerWidget(Zr::ZrNodeMatrixEditor& editor, Zr::ZrNode& node,
                                                   const QString& title, const QString& objectName, QWidget* parent)
    : ZrNodeMatrixParameterWidget(editor, node, title, objectName, parent), m_imageLabel(new QLabel(this))
{
    m_imageLabel->hide();
    m_imageLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

ZrNodeMatrixViewerWidget::~ZrNodeMatrixViewerWidget()
{
    qDebug().noquote().nospace() << "~" << metaObject()->className() << "instance " << objectName();
}

void ZrNodeMatrixViewerWidget::showFitted()
{
    QImage fitted = m_image.scaledToWidth(m_scrollArea->width(), Qt::FastTransformation);
    // Width is fitted first, and height only if that overflows: a 400x400 image in a 200x100 area
    // becomes 200x200, then 100x100.
    if (fitted.height() > m_scrollArea->height())
        fitted = m_image.scaledToHeight(m_scrollArea->height(), Qt::FastTransformation);
    m_imageLabel->setPixmap(QPixmap::fromImage(fitted));
}

void ZrNodeMatrixViewerWidget::setImage(QImage image)
{
    // A null image is dropped, so the last one stays up and m_image never turns null again.
    if (image.isNull())
        return;
    m_image = image;
    showFitted();
    // Joining the grid reparents the label, which hides it: show it afterwards.
    m_gridLayout->addWidget(m_imageLabel, 0, 0, -1, -1);
    m_imageLabel->show();
    update();
}

void ZrNodeMatrixViewerWidget::resizeEvent(QResizeEvent* event)
{
    ZrNodeMatrixParameterWidget::resizeEvent(event);
    if (!m_image.isNull())
        showFitted();
}
} // namespace Zr
