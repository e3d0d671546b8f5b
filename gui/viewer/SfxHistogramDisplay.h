/*
 * Declares the widget that paints the effect's histogram with its own copy of the channel, style
 * and scaling switches. The setters store values that the next paint picks up.
 */
#ifndef GUI_VIEWER_SFXHISTOGRAMDISPLAY_H
#define GUI_VIEWER_SFXHISTOGRAMDISPLAY_H

#include "gui/viewer/KivoGPUWidget.h"

namespace Kivo
{
namespace Viewer
{
class SfxHistogram;

// Draws the histogram of the last measured image.
class SfxHistogramDisplay : public KivoGPUWidget
{
    Q_OBJECT

public:
    SfxHistogramDisplay(SfxHistogram& effect, KivoGPUMainWindow& window, QWidget* parent);

    void enableColors(bool red, bool green, bool blue);
    void setLineStyle(bool line);
    void setScaleToPeak(bool peak);

    bool red() const { return m_red; }
    bool green() const { return m_green; }
    bool blue() const { return m_blue; }
    bool lineStyle() const { return m_lineStyle; }
    bool scaleToPeak() const { return m_scaleToPeak; }

protected:
    void paintGL() override;
    void resizeGL(int width, int height) override;

private:
    // Held by reference and used on each paint, so the effect must outlive the widget.
    SfxHistogram& m_effect;
    // The switches start with the same values as those in SfxHistogramDialog.
    bool m_red;
    bool m_green;
    bool m_blue;
    bool m_lineStyle;
    bool m_scaleToPeak;
};
} // namespace Viewer
} // namespace Kivo

#endif
