/*
 * Turns button presses into switches on the viewer's image view. Each toggle handler first flips
 * its button's selected state and then applies that state, so the button is the one place where on
 * or off is kept. Histogram and profiles go straight to the control's view, while zebra goes
 * through the viewer and is also saved in the settings. create reads that saved state back, which
 * is why the viewer's control has to exist before create runs.
 */
#include "gui/viewer/widget/ZrViewerAnalyzePanel.h"

#include "gui/toolkit/ZebraSettingsDialog.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>
#include <QSettings>

namespace Zr
{
namespace
{
// Binds a key alone and together with each of two modifiers: for Key_H the list is H, Ctrl+H and
// Meta+H.
QList<QKeySequence> keys(Qt::Key key)
{
    return {QKeySequence(key), QKeySequence(Qt::CTRL + key), QKeySequence(Qt::META + key)};
}
} // namespace

ZrViewerAnalyzePanel::ZrViewerAnalyzePanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("IMAGE"), nullptr), m_viewer(viewer)
{
}

void ZrViewerAnalyzePanel::create(bool withControls)
{
    setAcceptDrops(false);
    // With controls the histogram button gets an empty shortcut list and reacts to clicks only.
    setupViewerPanelButton(m_histogram, KivoPushButton::Bt30x30, ":/icoHistogram", 0, 0, tr("Histogram"),
                           tr("Open histogram window."), withControls ? QList<QKeySequence>() : keys(Qt::Key_H));
    setupViewerPanelButton(m_horizontalProfile, KivoPushButton::Bt30x30, ":/icoProfileHorizontal", 0, 0, tr("Profile"),
                           tr("Horizontal Profiler."), {});
    setupViewerPanelButton(m_verticalProfile, KivoPushButton::Bt30x30, ":/icoProfileVertical", 0, 0, tr("Profile"),
                           tr("Vertical Profiler."), {});
    connect(&m_histogram, &KivoPushButton::clicked, this, &ZrViewerAnalyzePanel::histogramPressed);
    connect(&m_horizontalProfile, &KivoPushButton::clicked, this, &ZrViewerAnalyzePanel::horizontalProfilerPressed);
    connect(&m_verticalProfile, &KivoPushButton::clicked, this, &ZrViewerAnalyzePanel::verticalProfilerPressed);
    mainLayout()->addWidget(&m_histogram);
    mainLayout()->addWidget(&m_horizontalProfile);
    mainLayout()->addWidget(&m_verticalProfile);
    // With controls the zebra buttons are neither set up nor connected nor put in the layout, and
    // the stored zebra state is not restored.
    if (withControls)
        return;

    setupViewerPanelButton(m_zebra, KivoPushButton::Bt30x30, ":/icoZebra", 0, 0, QStringLiteral("Zebra"),
                           QStringLiteral("Zebra"), keys(Qt::Key_Z));
    setupViewerPanelButton(m_zebraSettings, KivoPushButton::BtX24Stretched, ":/icoZebraSettings", 0, 0, QString(),
                           QString(), {});
    connect(&m_zebra, &KivoPushButton::clicked, this, &ZrViewerAnalyzePanel::zebraPressed);
    connect(&m_zebraSettings, &KivoPushButton::clicked, this, &ZrViewerAnalyzePanel::zebraSettingsPressed);
    mainLayout()->addWidget(&m_zebra);
    mainLayout()->addWidget(&m_zebraSettings);

    QSettings settings;
    settings.beginGroup("Zebra Settings");
    const QString enabled = settings.value("Enabled", "0").toString();
    settings.endGroup();
    // The handler flips the button, so it is called only if the stored value is nonzero; that
    // takes an unselected button to on, enables the effect and writes "1" back. Missing or
    // non-numeric text counts as 0 and leaves zebra off.
    if (enabled.toInt() != 0)
        zebraPressed();
}

void ZrViewerAnalyzePanel::histogramPressed()
{
    // The flip comes before the control is tested, so the button changes even when there is no
    // control to act on.
    m_histogram.setSelected(!m_histogram.selected());
    KivoViewer* control = m_viewer.control();
    if (!control)
        return;
    if (m_histogram.selected())
        control->view().histogram().enable();
    else
        control->view().histogram().disable();
}

// Horizontal and vertical profiles are switched independently, so both can be on at once.
void ZrViewerAnalyzePanel::horizontalProfilerPressed()
{
    m_horizontalProfile.setSelected(!m_horizontalProfile.selected());
    if (KivoViewer* control = m_viewer.control())
        control->view().profiles().enableProfiles(Kivo::Viewer::SfxProfiles::Horizontal,
                                                  m_horizontalProfile.selected());
}

void ZrViewerAnalyzePanel::verticalProfilerPressed()
{
    m_verticalProfile.setSelected(!m_verticalProfile.selected());
    if (KivoViewer* control = m_viewer.control())
        control->view().profiles().enableProfiles(Kivo::Viewer::SfxProfiles::Vertical, m_verticalProfile.selected());
}

// Besides clicks, create calls this to restore the saved state. The value is stored as the text
// "1" or "0", the form create parses.
void ZrViewerAnalyzePanel::zebraPressed()
{
    m_zebra.setSelected(!m_zebra.selected());
    m_viewer.enableZebra(m_zebra.selected());
    QSettings settings;
    settings.beginGroup("Zebra Settings");
    settings.setValue("Enabled", m_zebra.selected() ? "1" : "0");
    settings.endGroup();
}

void ZrViewerAnalyzePanel::zebraSettingsPressed()
{
    // exec blocks until the dialog is closed, so the dialog can live on the stack.
    ZebraSettingsDialog dialog(m_viewer);
    dialog.exec();
}
} // namespace Zr
