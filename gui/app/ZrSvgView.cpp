/*
 * Passes SVG text to a renderer and paints the pixels it returns for the widget's current size.
 */
#include "gui/app/ZrSvgView.h"

#include "gui/viewer/KivoSvgRenderer.h"

#include <QImage>
#include <QPainter>

ZrSvgView::ZrSvgView(QWidget* parent) : QWidget(parent), m_renderer(new KivoSvgRenderer) {}

ZrSvgView::~ZrSvgView() {}

ErrorValue ZrSvgView::setSvg(const std::string& svg)
{
    return m_renderer->loadSvgFromString(svg);
}

QSize ZrSvgView::defaultSize()
{
    int width = 0;
    int height = 0;
    m_renderer->defaultSize(width, height);
    return QSize(width, height);
}

void ZrSvgView::paintEvent(QPaintEvent*)
{
    const int w = width();
    const int h = height();
    if (w <= 0 || h <= 0)
        return;
    const unsigned char* pixels = m_renderer->renderSvg(w, h);
    if (!pixels)
        return;
    // The image wraps the renderer's pixels without copying them, so the buffer must stay valid
    // until drawImage has finished.
    QImage image(pixels, w, h, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
