/*
 * Lays out the floating histogram window and holds the switches that control how it is drawn. A
 * button press flips one switch, refreshes the icons and calls update(), which copies the switches
 * to the display and rewrites the figures under it. The measured values come from the effect's
 * histogram, so the effect must have measured the image before update() can show new numbers.
 * Closing the window goes through the effect, which hides it.
 */
#include "gui/viewer/SfxHistogramDialog.h"

#include "gpu/src/analyze/Histogram.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/SfxHistogram.h"
#include "gui/viewer/SfxHistogramDisplay.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Kivo
{
namespace Viewer
{
SfxHistogramDialog::SfxHistogramDialog(SfxHistogram& effect, QWidget* parent, bool compact)
    : KivoGroupDialog(parent, Qt::WindowFlags()), m_effect(effect), m_rgbPanel(nullptr),
      m_stylePanel(nullptr), m_buttons{nullptr, nullptr, nullptr, nullptr, nullptr}, m_red(true), m_green(true),
      m_blue(true), m_lineStyle(false), m_scaleToPeak(true), m_compact(compact)
{
    setTitle("Histogram");
    setStyleSheet("background-color: #28282A;");
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(true);
    setResizeEnable(true);
    setMinimumSize(500, 300);

    // Created without a parent, like the labels below; setLayout() at the end makes the dialog
    // their parent, and so their owner.
    m_display = new SfxHistogramDisplay(effect, effect.view().gpuWindow(), nullptr);

    QVBoxLayout* main = new QVBoxLayout();
    main->setContentsMargins(5, 5, 5, 5);
    main->setSpacing(0);
    main->addSpacing(5);
    QHBoxLayout* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    QVBoxLayout* left = new QVBoxLayout();
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(0);
    left->addWidget(m_display, 1);
    QHBoxLayout* labels = new QHBoxLayout();
    labels->addStretch();
    // The index is the channel: 0 red, 1 green, 2 blue. update() fills the labels in the same
    // order.
    const char* const sheets[] = {"background-color: #991111; color: white; border: none;",
                                  "background-color: #119911; color: white; border: none;",
                                  "background-color: #111199; color: white; border: none;"};
    for (int i = 0; i < 3; ++i)
    {
        m_labels[i] = new QLabel("0");
        m_labels[i]->setMinimumWidth(100);
        m_labels[i]->setMaximumHeight(11);
        m_labels[i]->setAlignment(Qt::AlignCenter);
        m_labels[i]->setStyleSheet(sheets[i]);
        labels->addWidget(m_labels[i]);
    }
    labels->addStretch();
    left->addLayout(labels, 1);
    row->addLayout(left);
    row->addSpacing(5);

    KivoApplication* app = KivoApplication::get();
    // Without this block the panel and button pointers stay null, which setButtonIcon() checks
    // for.
    if (!compact && app)
    {
        QVBoxLayout* right = new QVBoxLayout();
        right->setContentsMargins(0, 0, 0, 0);
        right->setSpacing(0);
        m_rgbPanel = new KivoPanel(*app, KivoPanel::eVertical, "RGB", this);
        m_rgbPanel->setParentColor(QColor("#28282A"));
        m_rgbPanel->setBackgroundColor(QColor("#28282A"));
        m_stylePanel = new KivoPanel(*app, KivoPanel::eVertical, "STYLE", this);
        m_stylePanel->setParentColor(QColor("#28282A"));
        m_stylePanel->setBackgroundColor(QColor("#28282A"));
        const char* const icons[] = {":/icoRGBRed", ":/icoRGBGreen", ":/icoRGBBlue", ":/icoHistogramArea",
                                     ":/icoHistogramPeak"};
        // Runs parallel to icons: entry i handles the button showing icon i. A new button needs an
        // entry in both tables and a larger m_buttons and m_icons.
        void (SfxHistogramDialog::*handlers[])() = {
            &SfxHistogramDialog::redPressed, &SfxHistogramDialog::greenPressed, &SfxHistogramDialog::bluePressed,
            &SfxHistogramDialog::toggleStylePressed, &SfxHistogramDialog::toggleScalingPressed};
        for (int i = 0; i < 5; ++i)
        {
            // The first three buttons switch channels, the last two choose style and scaling.
            KivoPanel* panel = i < 3 ? m_rgbPanel : m_stylePanel;
            m_buttons[i] = new KivoPushButton(panel);
            m_buttons[i]->create(KivoPushButton::Bt30x30, icons[i], 0, 0);
            m_icons[i] = icons[i];
            panel->mainLayout()->addWidget(m_buttons[i]);
            connect(m_buttons[i], &KivoPushButton::clicked, this, handlers[i]);
        }
        right->addWidget(m_rgbPanel);
        right->addSpacing(5);
        right->addWidget(m_stylePanel);
        right->addStretch();
        row->addLayout(right);
    }
    main->addLayout(row);
    main->addSpacing(5);
    setLayout(main);
    // Brings the icons in line with the switches set in the initialiser list.
    updateButtonImages();
}

SfxHistogramDialog::~SfxHistogramDialog() = default;

QString SfxHistogramDialog::labelText(float minimum, float maximum, float average)
{
    // The arguments go in as minimum, maximum, average, but %3 stands in the middle, so the
    // average is shown between the other two. The casts drop the fraction: 3.9, 200.7 and 96.5
    // give "3 / 96 / 200" between the padding spaces.
    return QString("  %1 / %3 / %2  ").arg((int)minimum).arg((int)maximum).arg((int)average);
}

void SfxHistogramDialog::setButtonIcon(int index, const QString& path)
{
    // Leaves the recorded path alone too, so m_icons describes real buttons.
    if (!m_buttons[index])
        return;
    m_icons[index] = path;
    m_buttons[index]->setIcon(path, 0, 0);
}

void SfxHistogramDialog::updateButtonImages()
{
    if (m_compact)
        return;
    // Each icon shows the current state, not what a press would change it to. A channel that is
    // off gets its gray icon.
    setButtonIcon(0, m_red ? ":/icoRGBRed" : ":/icoRGBRedGray");
    setButtonIcon(1, m_green ? ":/icoRGBGreen" : ":/icoRGBGreenGray");
    setButtonIcon(2, m_blue ? ":/icoRGBBlue" : ":/icoRGBBlueGray");
    setButtonIcon(3, m_lineStyle ? ":/icoHistogramLine" : ":/icoHistogramArea");
    setButtonIcon(4, m_scaleToPeak ? ":/icoHistogramPeak" : ":/icoHistogramMid");
}

ErrorValue SfxHistogramDialog::update()
{
    // The display keeps its own copy of the switches. They are handed over before the repaint is
    // requested, so that the repaint uses the new ones.
    m_display->enableColors(m_red, m_green, m_blue);
    m_display->setLineStyle(m_lineStyle);
    m_display->setScaleToPeak(m_scaleToPeak);
    m_display->update();
    velora::Histogram& histogram = m_effect.histogram();
    // x, y and z hold minimum, maximum and average, the order labelText() expects.
    const Tuple3<float> values[] = {histogram.colorMinMaxAvgRed(), histogram.colorMinMaxAvgGreen(),
                                    histogram.colorMinMaxAvgBlue()};
    for (int i = 0; i < 3; ++i)
        m_labels[i]->setText(labelText(values[i].x, values[i].y, values[i].z));
    return ErrorValue();
}

// Redraws from the measurement already taken; the image is not measured again. The other button
// handlers work the same way.
void SfxHistogramDialog::redPressed()
{
    m_red = !m_red;
    updateButtonImages();
    update();
}

void SfxHistogramDialog::greenPressed()
{
    m_green = !m_green;
    updateButtonImages();
    update();
}

void SfxHistogramDialog::bluePressed()
{
    m_blue = !m_blue;
    updateButtonImages();
    update();
}

// Switches between line and area style; m_lineStyle false means area.
void SfxHistogramDialog::toggleStylePressed()
{
    m_lineStyle = !m_lineStyle;
    updateButtonImages();
    update();
}

// Switches between scaling to the peak and the fixed scale.
void SfxHistogramDialog::toggleScalingPressed()
{
    m_scaleToPeak = !m_scaleToPeak;
    updateButtonImages();
    update();
}

void SfxHistogramDialog::accept()
{
    // Turns the whole effect off instead of just hiding the window. SfxHistogram::disable() also
    // saves the position before it hides the dialog.
    m_effect.disable();
}

void SfxHistogramDialog::reject()
{
    // Takes the same path as accept(), so both ways of closing leave the effect disabled.
    m_effect.disable();
}
} // namespace Viewer
} // namespace Kivo
