/*
 * Declares the interface between the view and its effects. Subclasses must supply render() and
 * override the event handlers they need, calling the base version first so that the mouse position
 * and Alt state are current. Failures are returned as ErrorValue.
 */
#ifndef GUI_VIEWER_KIVOVIEWSFX_H
#define GUI_VIEWER_KIVOVIEWSFX_H

#include "foundation/ErrorValue.h"

#include <QObject>
#include <QPoint>

class KivoView;
class QKeyEvent;
class QMouseEvent;

namespace velora
{
class Texture;
}

// Base of the view effects: overlays and tools over the image that take over the mouse while
// they are active.
class KivoViewSfx : public QObject
{
    Q_OBJECT

public:
    explicit KivoViewSfx(KivoView& view);
    ~KivoViewSfx() override;

    virtual ErrorValue create();
    virtual ErrorValue render() = 0;
    // Has no effect until create() has succeeded, so overrides should check enabled() after
    // calling the base.
    virtual void enable();
    virtual void disable();
    virtual void eventMousePress(QMouseEvent* event);
    virtual void eventMouseMove(QMouseEvent* event);
    virtual void eventMouseRelease(QMouseEvent* event);
    virtual void eventKeyPress(QKeyEvent* event);
    virtual void eventKeyRelease(QKeyEvent* event);
    virtual int getContentWidth();
    virtual int getContentHeight();
    virtual void imageUpdated(velora::Texture& texture);

    bool enabled() const { return m_enabled; }
    bool created() const { return m_created; }
    bool claimsMouse() const { return m_claimsMouse; }
    bool altHeld() const { return m_altHeld; }
    KivoView& view() { return m_view; }
    QPoint mousePos() const { return m_mousePos; }

    void grabMouseAndKeyboard();
    void releaseMouseAndKeyboard();

private:
    // A reference without ownership; the view must outlive the effect.
    KivoView& m_view;
    bool m_enabled;
    bool m_created;
    bool m_claimsMouse;
    // In widget pixels, (-1, -1) until the first mouse event.
    QPoint m_mousePos;
    bool m_altHeld;
};

#endif
