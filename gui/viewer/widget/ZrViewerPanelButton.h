#ifndef GUI_VIEWER_WIDGET_ZRVIEWERPANELBUTTON_H
#define GUI_VIEWER_WIDGET_ZRVIEWERPANELBUTTON_H

#include "gui/toolkit/KivoPushButton.h"

#include <QKeySequence>
#include <QList>
#include <QString>

namespace Zr
{
// Set-up shared by the viewer's tool-panel buttons: size type and icon (its error is dropped, the
// button then shows no picture), text and tip, and shortcuts in the group "Viewer".
void setupViewerPanelButton(KivoPushButton& button, KivoPushButton::eType type, const QString& icon, int dx, int dy,
                            const QString& text, const QString& tip, const QList<QKeySequence>& shortcuts);
} // namespace Zr

#endif
