#include "gui/viewer/KivoViewSfxDeadPixel.h"

#include "gui/viewer/KivoView.h"

KivoViewSfxDeadPixel::KivoViewSfxDeadPixel(KivoView& view) : KivoViewSfx(view)
{
    setObjectName("KivoViewSfxDeadPixel");
}

ErrorValue KivoViewSfxDeadPixel::render()
{
    view().renderImage(0, 0, false);
    return ErrorValue();
}
