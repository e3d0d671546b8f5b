#ifndef GUI_VIEWER_KIVOVIEWSFXPAN_H
#define GUI_VIEWER_KIVOVIEWSFXPAN_H

#include "gui/viewer/KivoViewSfx.h"

// Scrolls the image while it is dragged with the left mouse button; movements below one image
// pixel accumulate on the anchor.
class KivoViewSfxPan : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit KivoViewSfxPan(KivoView& view);

    ErrorValue create() override;
    ErrorValue render() override;
    void eventMousePress(QMouseEvent* event) override;
    void eventMouseMove(QMouseEvent* event) override;
    void eventMouseRelease(QMouseEvent* event) override;

    QPoint anchor() const { return m_anchor; }

private:
    QPoint m_anchor;
};

#endif
