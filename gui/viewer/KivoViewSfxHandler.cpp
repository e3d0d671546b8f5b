/*
 * Routes input events to a list of effects, all through dispatch(). While an effect claims the
 * mouse, it alone receives mouse and key events, even ahead of effects added before it.
 */
#include "gui/viewer/KivoViewSfxHandler.h"

#include "gui/viewer/KivoViewSfx.h"

#include <QKeyEvent>
#include <QMouseEvent>

KivoViewSfxHandler::KivoViewSfxHandler(KivoView& view) : m_handlerView(view) {}

KivoViewSfxHandler::~KivoViewSfxHandler() {}

ErrorValue KivoViewSfxHandler::create()
{
    return ErrorValue();
}

// Keeps the bare pointer, so the effect must stay alive as long as the handler can use it. The
// order of adding is the order of dispatch.
void KivoViewSfxHandler::add(KivoViewSfx* sfx)
{
    m_effects.push_back(sfx);
}

KivoViewSfx* KivoViewSfxHandler::sfxThatClaimsMouse() const
{
    for (KivoViewSfx* sfx : m_effects)
        if (sfx->claimsMouse())
            return sfx;
    return nullptr;
}

KivoViewSfx* KivoViewSfxHandler::enabledSfx() const
{
    for (KivoViewSfx* sfx : m_effects)
        if (sfx->enabled())
            return sfx;
    return nullptr;
}

template <typename Event>
void KivoViewSfxHandler::dispatch(Event* event, void (KivoViewSfx::*handler)(Event*))
{
    // Accepted up front, even if no effect is enabled, so that Qt does not offer the event to the
    // parent widget by default.
    if (event)
        event->accept();
    if (KivoViewSfx* claiming = sfxThatClaimsMouse())
    {
        (claiming->*handler)(event);
        return;
    }
    // A copy: an effect may change the list's state while handling the event.
    const std::vector<KivoViewSfx*> effects = m_effects;
    for (KivoViewSfx* sfx : effects)
    {
        if (!sfx->enabled())
            continue;
        (sfx->*handler)(event);
        // With A, B and C enabled, B claiming on a press keeps that press from C, and the next
        // event goes to B alone.
        if (sfx->claimsMouse())
            break;
    }
}

void KivoViewSfxHandler::mousePressEvent(QMouseEvent* event)
{
    dispatch(event, &KivoViewSfx::eventMousePress);
}

void KivoViewSfxHandler::mouseMoveEvent(QMouseEvent* event)
{
    dispatch(event, &KivoViewSfx::eventMouseMove);
}

void KivoViewSfxHandler::mouseReleaseEvent(QMouseEvent* event)
{
    dispatch(event, &KivoViewSfx::eventMouseRelease);
}

void KivoViewSfxHandler::keyPressEvent(QKeyEvent* event)
{
    dispatch(event, &KivoViewSfx::eventKeyPress);
}

void KivoViewSfxHandler::keyReleaseEvent(QKeyEvent* event)
{
    dispatch(event, &KivoViewSfx::eventKeyRelease);
}
