#ifndef GUI_VIEWER_KIVOVIEWSFXGEOMETRY_H
#define GUI_VIEWER_KIVOVIEWSFXGEOMETRY_H

#include "gui/viewer/KivoViewSfx.h"

// The film-geometry overlay; until it draws its overlay it shows the plain image.
class KivoViewSfxGeometry : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit KivoViewSfxGeometry(KivoView& view);

    ErrorValue render() override;
};

#endif
