#ifndef GUI_VIEWER_KIVOVIEWSFXHANDLER_H
#define GUI_VIEWER_KIVOVIEWSFXHANDLER_H

#include "foundation/ErrorValue.h"

#include <vector>

class KivoView;
class KivoViewSfx;
class QKeyEvent;
class QMouseEvent;

// Hands the view's mouse and key events to its effects: to the one that claims the mouse alone,
// else to every enabled effect in order until one claims it. Does not own the effects.
class KivoViewSfxHandler
{
public:
    explicit KivoViewSfxHandler(KivoView& view);
    virtual ~KivoViewSfxHandler();

    ErrorValue create();
    void add(KivoViewSfx* sfx);
    const std::vector<KivoViewSfx*>& effects() const { return m_effects; }

    KivoViewSfx* sfxThatClaimsMouse() const;
    KivoViewSfx* enabledSfx() const;

    void mousePressEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void keyPressEvent(QKeyEvent* event);
    void keyReleaseEvent(QKeyEvent* event);

private:
    template <typename Event>
    void dispatch(Event* event, void (KivoViewSfx::*handler)(Event*));

    KivoView& m_handlerView;
    std::vector<KivoViewSfx*> m_effects;
};

#endif
