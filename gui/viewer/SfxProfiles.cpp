// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/SfxProfiles.h"

#include "gpu/src/texture/Texture.h"
#include "gui/viewer/KivoGLGuards.h"
#include "gui/viewer/KivoGPUMainWindow.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/SfxProfileDisplay.h"

#include <QMouseEvent>
#include <QSettings>

#include <algorithm>
#include <cmath>

namespace Kivo
{
namespace Viewer
{
// Restores the positions and band sizes that the destructor saved; the key strings must match
// there. Positions are taken as stored and not limited to an image, which setPosition() does when
// they change.
SfxProfiles::SfxProfiles(KivoView& view)
    : KivoViewSfx(view), m_viewer(view.viewer()), m_horizontalOn(false), m_horizontalPosition(0),
      m_horizontalDisplaySize(120.0f), m_horizontalDragging(false), m_verticalOn(false), m_verticalPosition(0),
      m_verticalDisplaySize(120.0f), m_verticalDragging(false)
{
    setObjectName("SfxProfiles");
    QSettings settings;
    m_horizontalPosition = settings.value("profile horizontal position", 0).toInt();
    m_horizontalDisplaySize = (float)settings.value("profile horizontal display size", 120.0).toDouble();
    m_verticalPosition = settings.value("profile vertical position", 0).toInt();
    m_verticalDisplaySize = (float)settings.value("profile vertical display size", 120.0).toDouble();
    m_horizontalDisplay.reset(new SfxProfileDisplay(*this, SfxProfileDisplay::Horizontal));
    m_verticalDisplay.reset(new SfxProfileDisplay(*this, SfxProfileDisplay::Vertical));
}

SfxProfiles::~SfxProfiles()
{
    QSettings settings;
    settings.setValue("profile horizontal position", m_horizontalPosition);
    settings.setValue("profile horizontal display size", (double)m_horizontalDisplaySize);
    settings.setValue("profile vertical position", m_verticalPosition);
    settings.setValue("profile vertical display size", (double)m_verticalDisplaySize);
}

ErrorValue SfxProfiles::create()
{
    // Without OpenGL the effect counts as created, and neither display builds a shader.
    if (!view().gpuWindow().hasOpenGLSupport())
        return ErrorValue();
    ErrorValue e = m_horizontalDisplay->create();
    if (!e.isError())
        e = m_verticalDisplay->create();
    if (!e.isError())
        e = KivoViewSfx::create();
    return e.propagate("Error creating sfx profile.");
}

void SfxProfiles::enableProfiles(profileType type, bool on)
{
    if (type == Horizontal)
        m_horizontalOn = on;
    else
        m_verticalOn = on;
    // The effect stays enabled as long as one of the two profiles is on.
    if (m_horizontalOn || m_verticalOn)
        enable();
    else
        disable();
    // Toggling a band changes getContentWidth() or getContentHeight(). The current zoom is passed
    // back in, so the scale stays the same.
    m_viewer.setZoom(m_viewer.getZoomX(), m_viewer.getZoomY(), false);
}

void SfxProfiles::setPosition(profileType type, int value)
{
    velora::Texture& image = m_viewer.getImage();
    // A horizontal profile is an image row, so the height limits it; a vertical one is a column.
    const int limit = (type == Horizontal ? image.height() : image.width()) - 1;
    // The lower bound is applied last, so an empty image with limit -1 still gives 0. With 1080
    // rows, 1200 becomes 1079.
    value = std::max(0, std::min(value, limit));
    if (type == Horizontal)
        m_horizontalPosition = value;
    else
        m_verticalPosition = value;
}

int SfxProfiles::getContentWidth()
{
    int width = KivoViewSfx::getContentWidth();
    if (m_verticalOn)
        width += (int)std::floor(0.5 + m_verticalDisplaySize / m_viewer.getZoomX());
    return width;
}

int SfxProfiles::getContentHeight()
{
    int height = KivoViewSfx::getContentHeight();
    if (m_horizontalOn)
        height += (int)std::floor(0.5 + m_horizontalDisplaySize / m_viewer.getZoomY());
    return height;
}

bool SfxProfiles::mouseOnHorizontalDisplayBorder(const QPoint& point) const
{
    // The grab zone reaches 5 pixels to either side: a size of 120 accepts y from 115 to 125, at
    // any x.
    return point.y() >= m_horizontalDisplaySize - 5 && point.y() <= m_horizontalDisplaySize + 5;
}

bool SfxProfiles::mouseOnVerticalDisplayBorder(const QPoint& point) const
{
    return point.x() >= m_verticalDisplaySize - 5 && point.x() <= m_verticalDisplaySize + 5;
}

float SfxProfiles::draggedSize(int mouse, int viewExtent)
{
    // A band may take up two thirds of the view, 600 of 900 pixels. The minimum of 20 is applied
    // last and wins in very small views.
    const int most = (int)(viewExtent / 1.5);
    return (float)std::max(20, std::min(mouse, most));
}

ErrorValue SfxProfiles::render()
{
    ErrorValue e;
    try
    {
        const float zoomX = m_viewer.getZoomX();
        const float zoomY = m_viewer.getZoomY();
        // Moves the image clear of the bands. The offsets are in image pixels and rounded as in
        // getContentWidth() and getContentHeight(), so the layout and the drawing agree.
        const int dx = (int)std::floor(0.5 + (m_verticalOn ? m_verticalDisplaySize : 0.0f) / zoomX);
        const int dy = (int)std::floor(0.5 + (m_horizontalOn ? m_horizontalDisplaySize : 0.0f) / zoomY);
        view().renderImage(dx, dy, false);

        const int width = view().width();
        const int height = view().height();
        KivoGLMatrixGuard projection(GL_PROJECTION);
        glLoadIdentity();
        // Pixel coordinates with the origin at the top left, the same as mouse positions in the
        // view.
        glOrtho(0.0, width, height, 0.0, -1.0, 1.0);
        KivoGLMatrixGuard modelView(GL_MODELVIEW);
        glLoadIdentity();
        const bool red = view().redChannelEnabled();
        const bool green = view().greenChannelEnabled();
        const bool blue = view().blueChannelEnabled();
        const float left = m_verticalOn ? m_verticalDisplaySize : 0.0f;
        const float top = m_horizontalOn ? m_horizontalDisplaySize : 0.0f;
        // Each band starts where the other ends, which leaves the shared corner free. In a 1000 x
        // 700 view with both at 120, the horizontal band is 880 long and the vertical one 580.
        if (m_horizontalOn)
            m_horizontalDisplay->render((int)left, 0, width - (int)left, (int)m_horizontalDisplaySize, red, green, blue,
                                        0.8f);
        if (m_verticalOn)
            m_verticalDisplay->render(0, (int)top, height - (int)top, (int)m_verticalDisplaySize, red, green, blue,
                                      0.8f);

        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        KivoGLAttribGuard lineState(GL_LINE_BIT | GL_ENABLE_BIT);
        glEnable(GL_LINE_STIPPLE);
        // Alternating bits draw every other pixel, which gives a dotted line.
        glLineStipple(1, 0xAAAA);
        glBegin(GL_LINES);
        if (m_horizontalOn)
        {
            // Screen position of the profiled row. With band 120, zoom 2, offset 0, row 50 and
            // scroll position 10 this is 120 + 2 * 40 + 0.5 = 200.5.
            const float y = m_horizontalDisplaySize +
                            zoomY * (view().getContentYOffset() + m_horizontalPosition - m_viewer.getPosY()) + 0.5f;
            glVertex2f(left + 0.5f, y);
            glVertex2f((float)width, y);
        }
        if (m_verticalOn)
        {
            const float x = m_verticalDisplaySize +
                            zoomX * (view().getContentXOffset() + m_verticalPosition - m_viewer.getPosX()) + 0.5f;
            glVertex2f(x, top + 0.5f);
            glVertex2f(x, (float)height);
        }
        glEnd();
    }
    catch (ErrorValue& err)
    {
        e = err;
    }
    return e.propagate("Error rendering sfx profiles.");
}

void SfxProfiles::eventMousePress(QMouseEvent* event)
{
    KivoViewSfx::eventMousePress(event);
    if (!event)
        return;
    const QPoint p = event->pos();
    const bool right = event->button() == Qt::RightButton;
    bool border = false;
    if (!right)
    {
        // Where both borders cross, the horizontal band wins, so one drag resizes one band.
        if (m_horizontalOn && mouseOnHorizontalDisplayBorder(p))
            border = m_horizontalDragging = true;
        else if (m_verticalOn && mouseOnVerticalDisplayBorder(p))
            border = m_verticalDragging = true;
    }
    // The right button moves the profile lines, and other buttons resize a band when pressed on
    // its border. A press that does neither takes no grab.
    if (right || border)
    {
        grabMouseAndKeyboard();
        view().update();
    }
}

void SfxProfiles::eventMouseMove(QMouseEvent* event)
{
    KivoViewSfx::eventMouseMove(event);
    if (!event)
        return;
    const QPoint p = event->pos();
    // The cursor follows the hover position even with no button held. During a drag it keeps its
    // shape when the mouse leaves the border, as happens once draggedSize() limits the size.
    if (m_horizontalDragging || (m_horizontalOn && mouseOnHorizontalDisplayBorder(p)))
        view().setCursor(Qt::SplitVCursor);
    else if (m_verticalDragging || (m_verticalOn && mouseOnVerticalDisplayBorder(p)))
        view().setCursor(Qt::SplitHCursor);
    else
        view().setCursor(Qt::ArrowCursor);
    if (!claimsMouse())
        return;
    const float zoomX = m_viewer.getZoomX();
    const float zoomY = m_viewer.getZoomY();
    if (m_horizontalDragging)
        m_horizontalDisplaySize = draggedSize(p.y(), view().height());
    else if (m_verticalDragging)
        m_verticalDisplaySize = draggedSize(p.x(), view().width());
    else
    {
        // Reverses the mapping in render(): y 200 with zoom 2, scroll position 10, offset 0 and
        // band 120 gives 110 - 60 = row 50. With both profiles on, one drag moves both lines.
        if (m_horizontalOn)
            setPosition(Horizontal, (int)(p.y() / zoomY + m_viewer.getPosY() - view().getContentYOffset()) -
                                        (int)(m_horizontalDisplaySize / zoomY));
        if (m_verticalOn)
            setPosition(Vertical, (int)(p.x() / zoomX + m_viewer.getPosX() - view().getContentXOffset()) -
                                      (int)(m_verticalDisplaySize / zoomX));
    }
    view().update();
}

void SfxProfiles::eventMouseRelease(QMouseEvent* event)
{
    KivoViewSfx::eventMouseRelease(event);
    // Without a claim there is no drag to end and no grab to release.
    if (!claimsMouse())
        return;
    m_horizontalDragging = false;
    m_verticalDragging = false;
    releaseMouseAndKeyboard();
    view().update();
}
} // namespace Viewer
} // namespace Kivo
