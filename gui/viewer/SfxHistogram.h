#ifndef GUI_VIEWER_SFXHISTOGRAM_H
#define GUI_VIEWER_SFXHISTOGRAM_H

#include "gpu/src/analyze/Histogram.h"
#include "gui/viewer/KivoViewSfx.h"

#include <QPoint>

#include <memory>

namespace Kivo
{
namespace Viewer
{
class SfxHistogramDialog;

// The histogram effect: measures the view's image on every paint and shows the result in a
// floating dialog; it draws nothing in the view.
class SfxHistogram : public KivoViewSfx
{
    Q_OBJECT

public:
    // compact: the dialog without buttons.
    SfxHistogram(KivoView& view, bool compact);
    ~SfxHistogram() override;

    ErrorValue create() override;
    ErrorValue render() override;
    void enable() override;
    void disable() override;

    velora::Histogram& histogram() { return m_histogram; }
    SfxHistogramDialog& dialog() { return *m_dialog; }
    bool compact() const { return m_compact; }

    // Where the dialog first appears: its right edge at the main window's right edge (minimum width).
    static QPoint defaultPosition(const QRect& mainWindowGeometry);

private:
    velora::Gpu& m_gpu;
    velora::Histogram m_histogram;
    bool m_compact;
    std::unique_ptr<SfxHistogramDialog> m_dialog;
    QPoint m_position;
    bool m_firstShow;
};
} // namespace Viewer
} // namespace Kivo

#endif
