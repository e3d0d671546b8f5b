/*
 * Passes two choices on to the geometry overlay of the viewer's view: which mask is active and
 * whether the audio track is drawn. Both are kept in this panel, and after each change the view is
 * asked to repaint.
 */
#include "gui/viewer/widget/ZrViewerMaskPanel.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
ZrViewerMaskPanel::ZrViewerMaskPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("MASK"), nullptr), m_viewer(viewer), m_maskIndex(-1),
      m_showAudio(true)
{
    setValue(QStringLiteral("OFF"));
}

void ZrViewerMaskPanel::create()
{
    qDebug() << "ZrViewerMaskPanel::create()";
    setAcceptDrops(false);
    setupViewerPanelButton(m_cycle, KivoPushButton::Bt30x30, ":/icoMaskToggle", -1, 0, QString(), QString(), {});
    setupViewerPanelButton(m_audio, KivoPushButton::Bt30x30, ":/icoAudioToggle", -1, 0, QString(), QString(), {});
    connect(&m_cycle, &KivoPushButton::clicked, this, &ZrViewerMaskPanel::onCyclePressed);
    connect(&m_audio, &KivoPushButton::clicked, this, &ZrViewerMaskPanel::onAudioPressed);
    mainLayout()->addWidget(&m_cycle);
    mainLayout()->addWidget(&m_audio);
    m_maskIndex = -1;
    setValue(QStringLiteral("OFF"));
}

void ZrViewerMaskPanel::onCyclePressed()
{
    KivoViewer* control = m_viewer.control();
    if (!control)
        return;
    // Fetched on every press, so a list that has become shorter simply leads back to "OFF".
    const std::vector<ProjectorMaskListEntry> masks = control->view().geometry().getMaskList();
    ++m_maskIndex;
    // With two masks the presses give 0, 1 and then -1, which is off. An empty list stays at -1.
    // Spaces are removed from the name for display only.
    if (m_maskIndex < static_cast<int>(masks.size()))
        setValue(QString::fromStdString(masks[static_cast<size_t>(m_maskIndex)].name).remove(QChar(' ')));
    else
    {
        m_maskIndex = -1;
        setValue(QStringLiteral("OFF"));
    }
    control->view().geometry().setActiveMaskListIndex(m_maskIndex);
    control->view().update();
}

void ZrViewerMaskPanel::onAudioPressed()
{
    // The flag flips even without a control; the overlay is told only if there is one.
    m_showAudio = !m_showAudio;
    if (KivoViewer* control = m_viewer.control())
    {
        control->view().geometry().setShowAudioTrack(m_showAudio);
        control->view().update();
    }
}
} // namespace Zr
