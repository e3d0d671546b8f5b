#ifndef GUI_VIEWER_SFXPROFILES_H
#define GUI_VIEWER_SFXPROFILES_H

#include "gui/viewer/KivoViewSfx.h"

namespace Kivo
{
namespace Viewer
{
// The line-profiles effect; until it draws its profiles it shows the plain image.
class SfxProfiles : public KivoViewSfx
{
    Q_OBJECT

public:
    explicit SfxProfiles(KivoView& view);

    ErrorValue render() override;
};
} // namespace Viewer
} // namespace Kivo

#endif
