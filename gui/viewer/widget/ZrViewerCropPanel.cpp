/*
 * Two arrow buttons walk in a circle through a fixed list of aspect names, and the chosen name is
 * turned into a number for the crop overlay. The handlers move m_aspectIndex and leave the rest to
 * setAspect, which shows the name, sets the ratio and applies the current area again.
 */
#include "gui/viewer/widget/ZrViewerCropPanel.h"

#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/viewer/widget/ZrViewerPanelButton.h"

#include <QBoxLayout>
#include <QDebug>
#include <QHBoxLayout>

namespace Zr
{
ZrViewerCropPanel::ZrViewerCropPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("CROP"), nullptr), m_viewer(viewer), m_aspectIndex(0)
{
    // Matches m_aspectIndex 0, the first entry of aspects().
    setValue(QStringLiteral("Free"));
}

void ZrViewerCropPanel::create()
{
    qDebug() << "ZrViewerCropPanel::create()";
    setAcceptDrops(false);
    setupViewerPanelButton(m_previous, KivoPushButton::Bt15x17Left, ":/icoNavBackward", 1, 0, tr("Previous Aspect"),
                           tr("Previous Aspect"), {QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_Left)});
    setupViewerPanelButton(m_next, KivoPushButton::Bt15x17Right, ":/icoNavForward", 1, 0, tr("Next Aspect"),
                           tr("Next Aspect"), {QKeySequence(Qt::CTRL + Qt::ALT + Qt::Key_Right)});
    connect(&m_previous, &KivoPushButton::clicked, this, &ZrViewerCropPanel::onPreviousAspectPressed);
    connect(&m_next, &KivoPushButton::clicked, this, &ZrViewerCropPanel::onNextAspectPressed);
    QHBoxLayout* row = new QHBoxLayout();
    row->setSpacing(0);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(&m_previous);
    row->addWidget(&m_next);
    mainLayout()->addLayout(row);
}

// The order is the stepping order, and the texts are also what setAspect compares and parses, so a
// new ratio must keep the "1:" form.
QStringList ZrViewerCropPanel::aspects()
{
    return {"Free", "Keep", "1:1.85", "1:1.66", "1:1.33", "1:2.35"};
}

void ZrViewerCropPanel::setAspect(const QString& name)
{
    setValue(name);
    KivoViewer* control = m_viewer.control();
    if (!control)
        return;
    KivoViewSfxCrop& crop = control->view().crop();
    // Taken before the ratio changes, so the rectangle applied again below is the one the user
    // had.
    const QRect area = crop.area();
    if (name == "Free")
        crop.setAspect(0.0);
    else if (name == "Keep")
        crop.setAspect(static_cast<double>(area.right() - area.left() + 1) /
                       static_cast<double>(area.bottom() - area.top() + 1));
    else if (name.contains("1:"))
    {
        // Takes the text behind "1:", so "1:1.85" becomes 1.85. Text that is not a number yields
        // 0.0 and leaves the former ratio in place.
        const double aspect = name.mid(name.indexOf("1:") + 2).toDouble();
        if (aspect != 0.0)
            crop.setAspect(aspect);
    }
    crop.setArea(area, true);
    control->view().update();
}

void ZrViewerCropPanel::reset()
{
    setValue(QStringLiteral("Free"));
    if (KivoViewer* control = m_viewer.control())
        control->view().crop().setAspect(0.0);
}

void ZrViewerCropPanel::onPreviousAspectPressed()
{
    const QStringList names = aspects();
    --m_aspectIndex;
    // Stepping back from "Free" at 0 wraps to 5, "1:2.35".
    if (m_aspectIndex < 0)
        m_aspectIndex = names.size() - 1;
    setAspect(names.at(m_aspectIndex));
}

void ZrViewerCropPanel::onNextAspectPressed()
{
    const QStringList names = aspects();
    ++m_aspectIndex;
    // Stepping on from the last index, 5, wraps to 0, "Free".
    if (m_aspectIndex >= names.size())
        m_aspectIndex = 0;
    setAspect(names.at(m_aspectIndex));
}
} // namespace Zr
