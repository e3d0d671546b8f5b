#include "gui/viewer/SfxProfiles.h"

#include "gui/viewer/KivoView.h"

namespace Kivo
{
namespace Viewer
{
SfxProfiles::SfxProfiles(KivoView& view) : KivoViewSfx(view)
{
    setObjectName("SfxProfiles");
}

ErrorValue SfxProfiles::render()
{
    view().renderImage(0, 0, false);
    return ErrorValue();
}
} // namespace Viewer
} // namespace Kivo
