#ifndef GUI_VIEWER_SFXHISTOGRAM_H
#define GUI_VIEWER_SFXHISTOGRAM_H

#include "gui/viewer/KivoViewSfx.h"

namespace Kivo
{
namespace Viewer
{
// The histogram effect; it measures the image and draws nothing in the view.
class SfxHistogram : public KivoViewSfx
{
    Q_OBJECT

public:
    // compact: the dialog without buttons.
    SfxHistogram(KivoView& view, bool compact);

    ErrorValue render() override;
    bool compact() const { return m_compact; }

private:
    bool m_compact;
};
} // namespace Viewer
} // namespace Kivo

#endif
