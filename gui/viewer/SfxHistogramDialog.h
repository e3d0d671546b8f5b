#ifndef GUI_VIEWER_SFXHISTOGRAMDIALOG_H
#define GUI_VIEWER_SFXHISTOGRAMDIALOG_H

#include "foundation/ErrorValue.h"
#include "gui/toolkit/KivoGroupDialog.h"

#include <QString>

class KivoPanel;
class KivoPushButton;
class QLabel;

namespace Kivo
{
namespace Viewer
{
class SfxHistogram;
class SfxHistogramDisplay;

// The floating histogram: display, channel and style buttons, and min / average / max figures.
class SfxHistogramDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    SfxHistogramDialog(SfxHistogram& effect, QWidget* parent, bool compact);
    ~SfxHistogramDialog() override;

    ErrorValue update();
    void updateButtonImages();

    // "  min / avg / max  " of one channel's (minimum, maximum, average), truncated to integers.
    static QString labelText(float minimum, float maximum, float average);

    SfxHistogramDisplay& display() { return *m_display; }
    QLabel* label(int channel) const { return m_labels[channel]; }
    // The icon resource each button shows now: red, green, blue, style, scaling.
    QString iconOf(int button) const { return m_icons[button]; }
    KivoPushButton* button(int index) const { return m_buttons[index]; }
    bool compact() const { return m_compact; }

public slots:
    void redPressed();
    void greenPressed();
    void bluePressed();
    void toggleStylePressed();
    void toggleScalingPressed();
    void accept() override;
    void reject() override;

private:
    void setButtonIcon(int index, const QString& path);

    SfxHistogram& m_effect;
    SfxHistogramDisplay* m_display;
    KivoPanel* m_rgbPanel;
    KivoPanel* m_stylePanel;
    KivoPushButton* m_buttons[5];
    QString m_icons[5];
    QLabel* m_labels[3];
    bool m_red;
    bool m_green;
    bool m_blue;
    bool m_lineStyle;
    bool m_scaleToPeak;
    bool m_compact;
};
} // namespace Viewer
} // namespace Kivo

#endif
