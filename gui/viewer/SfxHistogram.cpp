#include "gui/viewer/SfxHistogram.h"

namespace Kivo
{
namespace Viewer
{
SfxHistogram::SfxHistogram(KivoView& view, bool compact) : KivoViewSfx(view), m_compact(compact)
{
    setObjectName("SfxHistogram");
}

ErrorValue SfxHistogram::render()
{
    return ErrorValue();
}
} // namespace Viewer
} // namespace Kivo
