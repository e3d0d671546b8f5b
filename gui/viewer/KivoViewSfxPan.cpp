/*
 * Drags the image by turning mouse travel into scrollbar steps. A left press stores the anchor and
 * grabs the input, moves count only while the mouse is claimed, and the release gives it back. The
 * effect draws nothing itself.
 */
#include "gui/viewer/KivoViewSfxPan.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"

#include <QAbstractSlider>
#include <QMouseEvent>

#include <cmath>

KivoViewSfxPan::KivoViewSfxPan(KivoView& view) : KivoViewSfx(view), m_anchor(0, 0)
{
    setObjectName("KivoViewSfxPan");
}

ErrorValue KivoViewSfxPan::create()
{
    return KivoViewSfx::create().propagate("Error creating sfx pan.");
}

ErrorValue KivoViewSfxPan::render()
{
    return ErrorValue();
}

void KivoViewSfxPan::eventMousePress(QMouseEvent* event)
{
    KivoViewSfx::eventMousePress(event);
    if (event && event->button() == Qt::LeftButton)
    {
        m_anchor = event->pos();
        grabMouseAndKeyboard();
        view().setCursor(Qt::ClosedHandCursor);
    }
}

void KivoViewSfxPan::eventMouseMove(QMouseEvent* event)
{
    KivoViewSfx::eventMouseMove(event);
    if (!claimsMouse())
        return;
    KivoViewer& viewer = view().viewer();
    const QPoint mouse = mousePos();
    // Holds back repaints between the two scrollbar changes, so that a diagonal move is shown in
    // one step.
    view().setUpdatesEnabled(false);
    // Anchor minus mouse makes the image follow the hand. At zoom 4, a move of 3 pixels to the
    // left gives 0.75 and the anchor stays; at 8 pixels the bar moves by 2 and the anchor catches
    // up.
    const double dx = (m_anchor.x() - mouse.x()) / static_cast<double>(viewer.getZoomX());
    const double dy = (m_anchor.y() - mouse.y()) / static_cast<double>(viewer.getZoomY());
    if (std::fabs(dx) >= 1.0)
    {
        QAbstractSlider* bar = viewer.hScrollbar();
        bar->setSliderPosition(static_cast<int>(bar->sliderPosition() + dx));
        m_anchor.setX(mouse.x());
    }
    if (std::fabs(dy) >= 1.0)
    {
        QAbstractSlider* bar = viewer.vScrollbar();
        bar->setSliderPosition(static_cast<int>(bar->sliderPosition() + dy));
        m_anchor.setY(mouse.y());
    }
    view().setUpdatesEnabled(true);
    viewer.update();
    view().update();
}

void KivoViewSfxPan::eventMouseRelease(QMouseEvent* event)
{
    KivoViewSfx::eventMouseRelease(event);
    if (claimsMouse())
    {
        releaseMouseAndKeyboard();
        view().setCursor(Qt::ArrowCursor);
    }
}
