/*
 * A bare panel that is filled from outside through addButton().
 */
#include "gui/viewer/widget/ZrViewerThisAndThatPanel.h"

#include "gui/toolkit/KivoPushButton.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
ZrViewerThisAndThatPanel::ZrViewerThisAndThatPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("View"), nullptr), m_viewer(viewer)
{
}

void ZrViewerThisAndThatPanel::create()
{
    qDebug() << "ZrViewerThisAndThatPanel::create()";
    setAcceptDrops(false);
}

// Buttons line up in the order of the calls. The caller's own object is placed in the layout, not
// a copy.
void ZrViewerThisAndThatPanel::addButton(KivoPushButton& button)
{
    mainLayout()->addWidget(&button, 0);
}
} // namespace Zr
