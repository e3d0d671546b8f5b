/*
 * Lets the user view all colour channels or a single one. The colour slots all go through
 * selectChannel(), which stores the choice in m_state, redraws the icons and then switches the
 * channel in the viewer's view. Pressing the colour that is already active leads to
 * onEnableAllChannels() instead, the same path as the ring button. The icons are derived from
 * m_state alone, so m_state has to be set before updateButtonImages() is called.
 */
#include "gui/viewer/widget/ZrViewerRgbPanel.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>

namespace Zr
{
namespace
{
// The plain key plus its Ctrl and Meta forms: Key_R gives R, Ctrl+R and Meta+R.
QList<QKeySequence> keys(Qt::Key key)
{
    return {QKeySequence(key), QKeySequence(Qt::CTRL + key), QKeySequence(Qt::META + key)};
}
} // namespace

ZrViewerRgbPanel::ZrViewerRgbPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("RGB"), nullptr), m_viewer(viewer), m_state(0)
{
}

void ZrViewerRgbPanel::create()
{
    setAcceptDrops(false);
    setupViewerPanelButton(m_ring, KivoPushButton::Bt30x30, ":/icoRGBRing", 0, 0, tr("All Channels"),
                           tr("Show all color channels"), keys(Qt::Key_A));
    setupViewerPanelButton(m_red, KivoPushButton::Bt30x30, ":/icoRGBRed", 0, 0, tr("Red Channel"),
                           tr("Show red color channel only"), keys(Qt::Key_R));
    setupViewerPanelButton(m_green, KivoPushButton::Bt30x30, ":/icoRGBGreen", 0, 0, tr("Green Channel"),
                           tr("Show green color channel only"), keys(Qt::Key_G));
    setupViewerPanelButton(m_blue, KivoPushButton::Bt30x30, ":/icoRGBBlue", 0, 0, tr("Blue Channel"),
                           tr("Show blue color channel only"), keys(Qt::Key_B));
    connect(&m_ring, &KivoPushButton::clicked, this, &ZrViewerRgbPanel::onEnableAllChannels);
    connect(&m_red, &KivoPushButton::clicked, this, &ZrViewerRgbPanel::onRedPressed);
    connect(&m_green, &KivoPushButton::clicked, this, &ZrViewerRgbPanel::onGreenPressed);
    connect(&m_blue, &KivoPushButton::clicked, this, &ZrViewerRgbPanel::onBluePressed);
    mainLayout()->addWidget(&m_ring);
    mainLayout()->addWidget(&m_red);
    mainLayout()->addWidget(&m_green);
    mainLayout()->addWidget(&m_blue);
    // The buttons were created with their coloured icons; this greys the three colours, as m_state
    // starts at 0.
    updateButtonImages();
}

void ZrViewerRgbPanel::updateButtonImages()
{
    // m_state stays within 0 to 3, so exactly one of the four icons is coloured.
    m_ring.setIcon(m_state == 0 ? ":/icoRGBRing" : ":/icoRGBRingGray", 0, 0);
    m_red.setIcon(m_state == 1 ? ":/icoRGBRed" : ":/icoRGBRedGray", 0, 0);
    m_green.setIcon(m_state == 2 ? ":/icoRGBGreen" : ":/icoRGBGreenGray", 0, 0);
    m_blue.setIcon(m_state == 3 ? ":/icoRGBBlue" : ":/icoRGBBlueGray", 0, 0);
}

void ZrViewerRgbPanel::onEnableAllChannels()
{
    m_state = 0;
    updateButtonImages();
    // The viewer may have no control yet; the panel's own state and icons change regardless.
    if (KivoViewer* control = m_viewer.control())
        control->view().enableAllChannels();
}

void ZrViewerRgbPanel::selectChannel(int state)
{
    // Makes each colour button a toggle: from state 0, red gives 1, and red again gives 0. Going
    // from red to green passes this test and changes 1 to 2 directly.
    if (m_state == state)
    {
        onEnableAllChannels();
        return;
    }
    m_state = state;
    updateButtonImages();
    KivoViewer* control = m_viewer.control();
    if (!control)
        return;
    // Callers pass only 1, 2 or 3, so the last branch means blue.
    if (state == 1)
        control->view().enableRedChannel(true);
    else if (state == 2)
        control->view().enableGreenChannel(true);
    else
        control->view().enableBlueChannel(true);
}

void ZrViewerRgbPanel::onRedPressed()
{
    selectChannel(1);
}

void ZrViewerRgbPanel::onGreenPressed()
{
    selectChannel(2);
}

void ZrViewerRgbPanel::onBluePressed()
{
    selectChannel(3);
}
} // namespace Zr
