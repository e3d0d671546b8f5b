// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoViewSfxGeometry.h"

#include "gpu/src/shapes/oglShapes.h"
#include "gui/viewer/KivoFilmPerforation.h"
#include "gui/viewer/KivoGLGuards.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/LaserFilmConstants.h"

#include <QDebug>

#include <cmath>

namespace
{
typedef LaserFilmConstants C;
}

KivoViewSfxGeometry::KivoViewSfxGeometry(KivoView& view)
    : KivoViewSfx(view), m_pixelsPerMm(1.0), m_intermedPositive(false), m_showAudioTrack(true), m_showFrameLine(true),
      m_maskList(4), m_activeMaskListIndex(-1)
{
    setObjectName("KivoViewSfxGeometry");
}

ErrorValue KivoViewSfxGeometry::create()
{
    ErrorValue e = KivoViewSfx::create();
    return e.propagate("Error creating sfx geometry.");
}

// Recomputes the positions at once. updateGeometry() takes m_lock itself, so the caller must not
// hold it.
void KivoViewSfxGeometry::setGeometry(LaserGeometry& geometry, bool intermedPositive)
{
    m_geometry = geometry;
    m_intermedPositive = intermedPositive;
    updateGeometry();
}

// A new image can have another size, on which the scale and the positions depend.
void KivoViewSfxGeometry::imageUpdated(velora::Texture&)
{
    updateGeometry();
}

void KivoViewSfxGeometry::updateGeometry()
{
    boost::mutex::scoped_lock lock(m_lock);
    const int width = view().getImageWidth();
    const int height = view().getImageHeight();
    m_positions = m_geometry.getLaserImagePositionsForDigitalImageOfSize(height, width, m_intermedPositive);
    m_maskList.setPerfsPerFrame(m_positions.perfsPerFrame);
    // An image 2048 pixels wide on 20.48 mm of film gives a scale of 100. With a film width of 0
    // the former scale stays, which avoids dividing by zero.
    if (m_positions.filmImageWidthMm != 0.0)
        m_pixelsPerMm = width / m_positions.filmImageWidthMm;
    if (ProjectorMaskList::getDebugMasksOn())
    {
        qDebug() << "KivoViewSfxGeometry::updateGeometry() Image Size:" << width << "x" << height;
        qDebug() << "KivoViewSfxGeometry::updateGeometry() geo:" << m_geometry.asText().c_str();
        qDebug() << "KivoViewSfxGeometry::updateGeometry() geo:" << m_positions.asText().c_str();
    }
}

void KivoViewSfxGeometry::setShowFrameLine(bool show)
{
    boost::mutex::scoped_lock lock(m_lock);
    m_showFrameLine = show;
}

void KivoViewSfxGeometry::setShowAudioTrack(bool show)
{
    boost::mutex::scoped_lock lock(m_lock);
    m_showAudioTrack = show;
}

// The index is not checked here; renderMask() draws no mask when it is outside the list, so -1
// switches the mask off.
void KivoViewSfxGeometry::setActiveMaskListIndex(int index)
{
    boost::mutex::scoped_lock lock(m_lock);
    m_activeMaskListIndex = index;
}

std::vector<ProjectorMaskListEntry> KivoViewSfxGeometry::getMaskList()
{
    return m_maskList.entries();
}

// Called by render() with m_lock held, so it must not lock. Rounding up keeps a partly covered
// last pixel.
int KivoViewSfxGeometry::getContentWidth()
{
    return (int)std::ceil(m_pixelsPerMm * C::dxLateralPerforationDisplacementMm);
}

// One pitch more than the frame has: 4 perforations at a pitch of 4.75 mm and 100 pixels per mm
// give 2375.
int KivoViewSfxGeometry::getContentHeight()
{
    return (int)std::ceil((m_positions.perfsPerFrame + 1) * m_positions.perfPitch * m_pixelsPerMm);
}

void KivoViewSfxGeometry::renderPerforation(float cx, float cy)
{
    // r is half the hole's width in pixels, so the scale of 2 * r below is the full width.
    const double r = 0.5 * C::dxPerfWidthMm * m_pixelsPerMm;
    KivoGLMatrixGuard matrix(GL_MODELVIEW);
    glTranslatef(cx, cy, 0.0f);
    glScalef((float)(2 * r), (float)(2 * r), 1.0f);
    glBegin(GL_TRIANGLE_FAN);
    for (const std::pair<float, float>& p : KivoFilmPerforation::fan(r))
        glVertex2f(p.first, p.second);
    glEnd();
}

void KivoViewSfxGeometry::renderMask()
{
    const std::vector<ProjectorMaskListEntry> entries = m_maskList.entries();
    if (m_activeMaskListIndex < 0 || m_activeMaskListIndex >= (int)entries.size())
        return;
    const ProjectorMask& mask =
        m_intermedPositive ? entries[m_activeMaskListIndex].positiveMask : entries[m_activeMaskListIndex].negativeMask;
    KivoViewer& viewer = view().viewer();
    const float zoomX = viewer.getZoomX();
    const float zoomY = viewer.getZoomY();
    const int scrollX = viewer.getPosX();
    const int scrollY = viewer.getPosY();
    const float offsetX = view().getContentXOffset();
    const float offsetY = view().getContentYOffset();
    const double s = m_pixelsPerMm;

    // The mask is placed in widget pixels with y pointing down, not through the view's own
    // transformation, so zoom, scroll and offset are applied by hand below.
    KivoGLMatrixGuard projection(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, view().width(), view().height(), 0.0, -1.0, 1.0);
    KivoGLMatrixGuard modelView(GL_MODELVIEW);
    glLoadIdentity();
    for (const ProjectorMaskRect& rect : {mask.outer, mask.inner})
    {
        // Mask values are thousandths of a millimetre: left 5000 at 100 pixels per mm becomes x =
        // 500. With scroll 100, offset 0 and zoom 0.5 it lands at widget position 200.
        const int x = (int)(rect.left / 1000 * s);
        const int y = (int)(rect.top / 1000 * s);
        const int w = (int)(rect.width / 1000 * s);
        const int h = (int)(rect.height / 1000 * s);
        oglShapes::drawRect((int)(zoomX * ((float)(x - scrollX) + offsetX)),
                            (int)(zoomY * ((float)(y - scrollY) + offsetY)), (int)(zoomX * w), (int)(zoomY * h));
    }
}

ErrorValue KivoViewSfxGeometry::render()
{
    // Held for the whole frame, so that updateGeometry() cannot change the scale or the positions
    // halfway.
    boost::mutex::scoped_lock lock(m_lock);
    // A failed position calculation is reported through the view, not through the return value,
    // and nothing is drawn.
    if (m_positions.error.isError())
    {
        ErrorValue error = m_positions.error;
        view().setError(error);
        return ErrorValue();
    }
    ErrorValue result;
    try
    {
        const double s = m_pixelsPerMm;
        const int H = view().getContentHeight();
        const float Y = view().getContentYOffset();
        const int contentWidth = getContentWidth();

        // Drawn from back to front: film base, holes, image, then the translucent overlays.
        // Another order would hide parts.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        KivoGLAttribGuard colourState(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        // Film base, reaching 2.01 mm left of the perforations' centre line.
        glColor4f(0.12f, 0.12f, 0.12f, 1.0f);
        // Reaches Y above and below the content, so the film also runs through the offset margins.
        oglShapes::drawQuad(-(int)std::ceil((0.5 * C::dxPerfWidthMm + 2.01) * s), (int)-Y,
                            (int)std::ceil(C::dxFilmWidthMm * s), (int)(H + 2 * Y));

        glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
        // The limit is inclusive: 4 perforations per frame give i = 0 to 5, six rows on each side.
        for (int i = 0; i <= m_geometry.perfsPerFrame + 1; ++i)
        {
            const float y = (float)(i * C::dyPerfPitchShortMm * s);
            renderPerforation(0.0f, y);
            renderPerforation((float)contentWidth, y);
        }

        // Uses the black still set for the perforations and has to go under the image.
        if (m_intermedPositive)
            oglShapes::drawQuad((int)(s * m_positions.ipLeft), (int)(s * m_positions.ipTop),
                                (int)(s * m_positions.ipWidth), (int)(s * m_positions.ipHeight));

        // Centre minus half the size gives the top left corner: centre 1200 and image width 2048
        // give 176.
        view().renderImage((int)(m_positions.centerX * s) - view().getImageWidth() / 2,
                           (int)(m_positions.centerY * s) - view().getImageHeight() / 2, m_intermedPositive);
        // Set again because the overlays need blending whatever state renderImage() leaves.
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

        if (m_showAudioTrack)
        {
            glColor4f(0.0f, 0.0f, 1.0f, 0.5f);
            double left = C::dxSoundTrackLeftMm * s;
            const double width = C::dxSoundTrackWidthMm * s;
            // Mirrors the track for the positive: content width 2400, left 200 and width 300 give
            // 1900.
            if (m_intermedPositive)
                left = view().getContentWidth() - (left + width);
            oglShapes::drawQuad((int)left, (int)-Y, (int)width, (int)(H + 2 * Y));
        }

        if (m_showFrameLine)
        {
            glColor4f(1.0f, 0.0f, 0.0f, 0.5f);
            const double x = C::dxRefPinCenterToFullapLeftMm * s;
            const double width = view().getContentWidth() - 2 * C::dxRefPinCenterToFullapLeftMm * s;
            const double h = s * m_positions.frameLineHeightMm;
            // Subtracting half the height centres the bar on its line: a line at 100 with height
            // 20 starts at 90.
            oglShapes::drawQuad((int)x, (int)(s * m_positions.frameLineTopMm - 0.5 * h), (int)width, (int)h);
            oglShapes::drawQuad((int)x, (int)(s * m_positions.frameLineBottomMm - 0.5 * h), (int)width, (int)h);
        }

        // renderMask() sets no colour of its own and relies on this one.
        glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
        renderMask();
    }
    catch (ErrorValue& e)
    {
        // Drawing failures leave the frame as far as it got; the next paint tries again.
        (void)e;
    }
    return result.propagate("Error rendering sfx geometry.");
}
