/*
 * Sets up a vertical tool panel that starts empty and takes buttons made by other code, each
 * appended below the last through addButton.
 */
#include "gui/viewer/widget/ZrResetPanel.h"

#include "gui/toolkit/KivoPushButton.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
ZrResetPanel::ZrResetPanel(KivoApplication& application, ZrViewer& viewer)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("Reset"), nullptr), m_viewer(viewer)
{
}

void ZrResetPanel::create()
{
    qDebug() << "ZrResetPanel::create()";
    setAcceptDrops(false);
}

void ZrResetPanel::addButton(KivoPushButton& button)
{
    mainLayout()->addWidget(&button, 0);
}
} // namespace Zr
