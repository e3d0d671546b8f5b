/*
 * Switches the viewer's stereo display with two buttons. The eye order is read from the view at
 * each press and not stored here, whereas the test mode lives in the selected state of its own
 * button. Both slots reach the view through the viewer's control, which may be null.
 */
#include "gui/viewer/widget/ZrViewerStereoPanel.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>

namespace Zr
{
ZrViewerStereoPanel::ZrViewerStereoPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("STEREO"), nullptr), m_viewer(viewer)
{
}

void ZrViewerStereoPanel::create()
{
    setAcceptDrops(false);
    // Empty texts leave both buttons with a picture only, and no shortcuts are set.
    setupViewerPanelButton(m_orientation, KivoPushButton::Bt30x30, ":/icoStereoLeftRight", 0, 0, QString(), QString(),
                           {});
    setupViewerPanelButton(m_test, KivoPushButton::Bt30x30, ":/icoStereoTest", 0, 0, QString(), QString(), {});
    connect(&m_orientation, &KivoPushButton::clicked, this, &ZrViewerStereoPanel::orientationPressed);
    connect(&m_test, &KivoPushButton::clicked, this, &ZrViewerStereoPanel::testPressed);
    mainLayout()->addWidget(&m_orientation);
    mainLayout()->addWidget(&m_test);
}

void ZrViewerStereoPanel::orientationPressed()
{
    KivoViewer* control = m_viewer.control();
    if (!control)
        return;
    KivoView& view = control->view();
    // The icon shows the order being switched to: a view at RightLeft gets the left-right icon and
    // LeftRight, otherwise the reverse.
    if (view.getStereoOrientation() == KivoView::RightLeft)
    {
        m_orientation.setIcon(":/icoStereoLeftRight", 0, 0);
        view.setStereoOrientation(KivoView::LeftRight);
    }
    else
    {
        m_orientation.setIcon(":/icoStereoRightLeft", 0, 0);
        view.setStereoOrientation(KivoView::RightLeft);
    }
}

void ZrViewerStereoPanel::testPressed()
{
    // Flip first, then pass on the new state; the button is toggled even without a control.
    m_test.setSelected(!m_test.selected());
    if (KivoViewer* control = m_viewer.control())
        control->view().enableStereoTest(m_test.selected());
}
} // namespace Zr
