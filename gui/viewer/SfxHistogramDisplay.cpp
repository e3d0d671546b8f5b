// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/SfxHistogramDisplay.h"

#include "gpu/src/analyze/Histogram.h"
#include "gui/viewer/SfxHistogram.h"

namespace Kivo
{
namespace Viewer
{
SfxHistogramDisplay::SfxHistogramDisplay(SfxHistogram& effect, KivoGPUMainWindow& window, QWidget* parent)
    : KivoGPUWidget(window, parent), m_effect(effect), m_red(true), m_green(true), m_blue(true), m_lineStyle(false),
      m_scaleToPeak(true)
{
}

// Stores the switches without repainting; the caller has to request an update afterwards, as
// SfxHistogramDialog::update() does.
void SfxHistogramDisplay::enableColors(bool red, bool green, bool blue)
{
    m_red = red;
    m_green = green;
    m_blue = blue;
}

void SfxHistogramDisplay::setLineStyle(bool line)
{
    m_lineStyle = line;
}

void SfxHistogramDisplay::setScaleToPeak(bool peak)
{
    m_scaleToPeak = peak;
}

void SfxHistogramDisplay::paintGL()
{
    KivoGPUWidget::paintGL();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    static bool firstPaint = true;
    if (firstPaint)
    {
        firstPaint = false;
        resizeGL(width(), height());
    }
    // Draws the measurement the effect already holds. The size is passed in pixels, which matches
    // the projection set in resizeGL().
    m_effect.histogram().render(width(), height(), m_red, m_green, m_blue,
                                m_scaleToPeak ? velora::Histogram::ScaleToPeak : velora::Histogram::ScaleFixed,
                                m_lineStyle ? velora::Histogram::StyleLine : velora::Histogram::StyleArea);
    swapBuffers();
}

void SfxHistogramDisplay::resizeGL(int width, int height)
{
    KivoGPUWidget::resizeGL(width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel with the origin at the bottom left: in a 500 x 300 widget, (500, 300)
    // is the top right corner.
    glOrtho(0.0, width, 0.0, height, -1.0, 1.0);
    // Leaves the modelview matrix current, so that later transforms do not alter the projection.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
} // namespace Viewer
} // namespace Kivo
