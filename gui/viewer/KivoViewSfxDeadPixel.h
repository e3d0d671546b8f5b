#ifndef GUI_VIEWER_KIVOVIEWSFXDEADPIXEL_H
#define GUI_VIEWER_KIVOVIEWSFXDEADPIXEL_H

#include "gui/viewer/KivoViewSfx.h"

// The dead-pixel overlay; until it draws its overlay it shows the plain image.
class KivoViewSfxDeadPixel : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit KivoViewSfxDeadPixel(KivoView& view);

    ErrorValue render() override;
};

#endif
