/*
 * Supplies the default behaviour that the effects extend: creation and enabling, the last mouse
 * position, the Alt state and the input grab. Event handlers accept null, and a null mouse move
 * means "evaluate again at the last position". An effect must be created before it can be enabled.
 */
#include "gui/viewer/KivoViewSfx.h"

#include "gui/viewer/KivoView.h"

#include <QKeyEvent>
#include <QMouseEvent>

KivoViewSfx::KivoViewSfx(KivoView& view)
    : QObject(nullptr), m_view(view), m_enabled(false), m_created(false), m_claimsMouse(false), m_mousePos(-1, -1),
      m_altHeld(false)
{
}

KivoViewSfx::~KivoViewSfx() {}

ErrorValue KivoViewSfx::create()
{
    m_created = true;
    return ErrorValue();
}

void KivoViewSfx::enable()
{
    if (m_created)
        m_enabled = true;
}

void KivoViewSfx::disable()
{
    m_enabled = false;
}

void KivoViewSfx::eventMousePress(QMouseEvent* event)
{
    if (event)
        m_mousePos = event->pos();
}

void KivoViewSfx::eventMouseMove(QMouseEvent* event)
{
    if (!event)
        return;
    m_mousePos = event->pos();
    // Key events go to the focused widget, so without this the effect would miss Alt while the
    // mouse is over the view.
    if (!m_view.hasFocus())
        m_view.setFocus(Qt::OtherFocusReason);
}

void KivoViewSfx::eventMouseRelease(QMouseEvent* event)
{
    if (event)
        m_mousePos = event->pos();
}

void KivoViewSfx::eventKeyPress(QKeyEvent* event)
{
    const bool isAlt = event && event->key() == Qt::Key_Alt;
    // A press of another key also ends the Alt state. The null move lets a running drag follow the
    // change at once, without waiting for the mouse.
    if (isAlt != m_altHeld)
    {
        m_altHeld = isAlt;
        eventMouseMove(nullptr);
    }
}

void KivoViewSfx::eventKeyRelease(QKeyEvent* event)
{
    const bool isAlt = event && event->key() == Qt::Key_Alt;
    if (isAlt == m_altHeld)
    {
        m_altHeld = false;
        eventMouseMove(nullptr);
    }
}

int KivoViewSfx::getContentWidth()
{
    return m_view.getImageWidth();
}

int KivoViewSfx::getContentHeight()
{
    return m_view.getImageHeight();
}

void KivoViewSfx::imageUpdated(velora::Texture&) {}

void KivoViewSfx::grabMouseAndKeyboard()
{
    // The flag makes repeated calls harmless, so grab and release each reach the view once per
    // claim.
    if (m_claimsMouse)
        return;
    m_claimsMouse = true;
    m_view.grabMouse();
    m_view.grabKeyboard();
}

void KivoViewSfx::releaseMouseAndKeyboard()
{
    if (!m_claimsMouse)
        return;
    m_claimsMouse = false;
    m_view.releaseMouse();
    m_view.releaseKeyboard();
}
