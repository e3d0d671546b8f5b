#include "gui/viewer/KivoViewSfxGeometry.h"

#include "gui/viewer/KivoView.h"

KivoViewSfxGeometry::KivoViewSfxGeometry(KivoView& view) : KivoViewSfx(view)
{
    setObjectName("KivoViewSfxGeometry");
}

ErrorValue KivoViewSfxGeometry::render()
{
    view().renderImage(0, 0, false);
    return ErrorValue();
}
