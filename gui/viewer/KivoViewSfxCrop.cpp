// GLEW must come before any GL header (Qt's included).
#include <GL/glew.h>

#include "gui/viewer/KivoViewSfxCrop.h"

#include "gpu/src/Gpu.h"
#include "gpu/src/shapes/oglShapes.h"
#include "gui/viewer/KivoGLGuards.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"


#include <QAction>
#include <QMenu>
#include <QMouseEvent>

#include <cmath>

KivoViewSfxCrop::KivoViewSfxCrop(KivoView& view) : KivoViewSfx(view)
{
    setObjectName("KivoViewSfxCrop");
}

// Call this before using rules that depend on the image size or Alt: m_crop keeps its own copies,
// which go stale when the image or the key state changes.
void KivoViewSfxCrop::syncState()
{
    m_crop.setImageSize(view().getImageWidth(), view().getImageHeight());
    m_crop.setAltHeld(altHeld());
}

ErrorValue KivoViewSfxCrop::create()
{
    return KivoViewSfx::create().propagate("Error creating sfx crop.");
}

// Without validation the rectangle is stored just as given. The signal carries the stored area,
// which validation may have made different from the argument.
void KivoViewSfxCrop::setArea(const QRect& area, bool validate)
{
    syncState();
    m_crop.setAreaUnchecked(validate ? m_crop.validateArea(area) : area);
    emit areaChanged(m_crop.area());
}

QRect KivoViewSfxCrop::validateArea(const QRect& rect)
{
    syncState();
    return m_crop.validateArea(rect);
}

// Divides by the zoom, adds the scroll position and removes the content offset. With scroll 100,
// zoom 2 and offset 10, widget x 51 gives 100 + 25 - 10 = 115. The floor matters left of or above
// the widget, where a drag can lead: -1 / 2 must become -1, while a plain cast would give 0.
QPoint KivoViewSfxCrop::translateToImagePosition(const QPoint& p)
{
    KivoViewer& viewer = view().viewer();
    const int x = viewer.getPosX() + static_cast<int>(std::floor(p.x() / viewer.getZoomX())) -
                  static_cast<int>(view().getContentXOffset());
    const int y = viewer.getPosY() + static_cast<int>(std::floor(p.y() / viewer.getZoomY())) -
                  static_cast<int>(view().getContentYOffset());
    return QPoint(x, y);
}

int KivoViewSfxCrop::getBorder(const QPoint& imagePosition)
{
    KivoViewer& viewer = view().viewer();
    return m_crop.getBorder(imagePosition, viewer.getZoomX(), viewer.getZoomY());
}

Qt::CursorShape KivoViewSfxCrop::getCursorForBorder(int border)
{
    switch (KivoCropArea::cursorForBorder(border))
    {
        case KivoCropArea::CursorOpenHand:
            return Qt::OpenHandCursor;
        case KivoCropArea::CursorHorizontal:
            return Qt::SizeHorCursor;
        case KivoCropArea::CursorVertical:
            return Qt::SizeVerCursor;
        case KivoCropArea::CursorFallingDiagonal:
            return Qt::SizeFDiagCursor;
        case KivoCropArea::CursorRisingDiagonal:
            return Qt::SizeBDiagCursor;
        default:
            return Qt::ArrowCursor;
    }
}

void KivoViewSfxCrop::eventMousePress(QMouseEvent* event)
{
    KivoViewSfx::eventMousePress(event);
    if (!event)
        return;
    if (event->button() == Qt::LeftButton)
    {
        // The mode was chosen by the last mouse move, so a press away from the area and its
        // borders starts nothing and grabs nothing.
        if (m_crop.dragMode() == KivoCropArea::BorderNone)
            return;
        syncState();
        m_crop.startDrag(translateToImagePosition(event->pos()));
        grabMouseAndKeyboard();
        // Only moving the whole area gets the closed hand; a border drag keeps the resize cursor
        // set while hovering.
        if (KivoCropArea::isBorder(m_crop.dragMode(), KivoCropArea::BorderInside))
            view().setCursor(Qt::ClosedHandCursor);
        return;
    }
    // Reached by every button other than the left one.
    QMenu menu(&view());
    QAction* center = menu.addAction("Center");
    QAction* centerH = menu.addAction("Center Horizontal");
    QAction* centerV = menu.addAction("Center Vertical");
    menu.addSeparator();
    QAction* maximize = menu.addAction("Maximize");
    // The lambda picks the overload without arguments; the bare name slotMenuCenter would be
    // ambiguous here.
    connect(center, &QAction::triggered, this, [this]() { slotMenuCenter(); });
    connect(centerH, &QAction::triggered, this, &KivoViewSfxCrop::slotMenuCenterHorizontal);
    connect(centerV, &QAction::triggered, this, &KivoViewSfxCrop::slotMenuCenterVertical);
    connect(maximize, &QAction::triggered, this, &KivoViewSfxCrop::slotMenuMaximize);
    grabMouseAndKeyboard();
    view().setCursor(Qt::ArrowCursor);
    // Blocks until the menu closes, so the menu on the stack and its actions outlive the slots
    // they trigger.
    menu.exec(event->globalPos());
}

void KivoViewSfxCrop::eventMouseMove(QMouseEvent* event)
{
    // The event may be null after an Alt change. The base then leaves the position alone, and the
    // code below works from mousePos() instead of the event.
    KivoViewSfx::eventMouseMove(event);
    syncState();
    const QPoint p = translateToImagePosition(mousePos());
    // The mode follows the mouse only while hovering. During a drag it stays fixed, so crossing
    // another border does not switch the edge being moved.
    if (!m_crop.dragging())
    {
        m_crop.setDragMode(getBorder(p));
        view().setCursor(getCursorForBorder(m_crop.dragMode()));
    }
    else
    {
        m_crop.dragTo(p);
        emit areaIsChanging(m_crop.area());
    }
    view().update();
}

void KivoViewSfxCrop::eventMouseRelease(QMouseEvent* event)
{
    KivoViewSfx::eventMouseRelease(event);
    // Listeners get areaIsChanging for each step of a drag and areaChanged once at its end, even
    // if the area finished where it began.
    if (m_crop.dragging())
    {
        m_crop.endDrag();
        emit areaChanged(m_crop.area());
    }
    syncState();
    view().setCursor(getCursorForBorder(getBorder(translateToImagePosition(mousePos()))));
    releaseMouseAndKeyboard();
}

void KivoViewSfxCrop::slotMenuCenter(bool bHorizontal, bool bVertical)
{
    syncState();
    QRect rect;
    // When the rules give no rectangle, the area stays as it is and no signal is sent.
    if (m_crop.centered(bHorizontal, bVertical, rect))
        setArea(rect, true);
}

void KivoViewSfxCrop::slotMenuCenter(bool bHorizontal)
{
    slotMenuCenter(bHorizontal, true);
}

void KivoViewSfxCrop::slotMenuCenter()
{
    slotMenuCenter(true, true);
}

void KivoViewSfxCrop::slotMenuCenterHorizontal()
{
    slotMenuCenter(true, false);
}

void KivoViewSfxCrop::slotMenuCenterVertical()
{
    slotMenuCenter(false, true);
}

void KivoViewSfxCrop::slotMenuMaximize()
{
    syncState();
    QRect rect;
    if (m_crop.maximized(rect))
        setArea(rect, true);
}

// Works in two coordinate systems: the shading is drawn in image pixels under the matrices already
// set, the guide lines in widget pixels under a projection of their own. Errors thrown on the way
// are turned into the return value.
ErrorValue KivoViewSfxCrop::render()
{
    try
    {
        syncState();
        const QRect a = m_crop.area();
        const int W = m_crop.imageWidth(), H = m_crop.imageHeight();
        {
            KivoGLAttribGuard colour(GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glColor4f(0.0f, 0.0f, 0.0f, 0.75f);
            // Four bands that do not overlap, since blending twice would darken the shared part.
            // QRect's bottom() and right() are the last pixels inside, hence the ones: with H 100,
            // top 10 and height 50, bottom() is 59 and the lower band covers the 40 rows from 60.
            oglShapes::drawQuad(0, 0, W, a.top());
            oglShapes::drawQuad(0, a.bottom() + 1, W, H - a.bottom() - 1);
            oglShapes::drawQuad(0, a.top(), a.left(), a.bottom() - a.top() + 1);
            oglShapes::drawQuad(a.right() + 1, a.top(), W - a.right() - 1, a.bottom() - a.top() + 1);
        }

        KivoViewer& viewer = view().viewer();
        const float zx = viewer.getZoomX(), zy = viewer.getZoomY();
        // The reverse of translateToImagePosition: with zoom 2, offset 10 and scroll 100, left 115
        // lands at 2 * (10 + 115 - 100) = 50.
        const float x0 = zx * (view().getContentXOffset() + a.left() - viewer.getPosX());
        const float y0 = zy * (view().getContentYOffset() + a.top() - viewer.getPosY());
        const float x1 = x0 + zx * (a.right() - a.left() + 1);
        const float y1 = y0 + zy * (a.bottom() - a.top() + 1);
        const float vw = static_cast<float>(view().width()), vh = static_cast<float>(view().height());

        KivoGLMatrixGuard projection(GL_PROJECTION);
        glLoadIdentity();
        // Bottom is vh and top is 0, so y grows downwards as in widget coordinates.
        glOrtho(0.0, vw, vh, 0.0, -1.0, 1.0);
        KivoGLMatrixGuard modelview(GL_MODELVIEW);
        glLoadIdentity();
        KivoGLAttribGuard lines(GL_LINE_BIT | GL_CURRENT_BIT | GL_ENABLE_BIT);
        glEnable(GL_LINE_STIPPLE);
        glLineStipple(1, 0xAAAA);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        glBegin(GL_LINES);
        // Only edges that the current drag mode moves get a line, and it runs across the whole
        // view rather than just along the area.
        if (m_crop.edgeMoves(KivoCropArea::BorderLeft))
        {
            glVertex2f(x0, 0.0f);
            glVertex2f(x0, vh);
        }
        if (m_crop.edgeMoves(KivoCropArea::BorderRight))
        {
            glVertex2f(x1, 0.0f);
            glVertex2f(x1, vh);
        }
        if (m_crop.edgeMoves(KivoCropArea::BorderTop))
        {
            glVertex2f(0.0f, y0);
            glVertex2f(vw, y0);
        }
        if (m_crop.edgeMoves(KivoCropArea::BorderBottom))
        {
            glVertex2f(0.0f, y1);
            glVertex2f(vw, y1);
        }
        glEnd();
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error rendering sfx crop.");
    }
    return ErrorValue();
}
