/*
 * Builds a panel button in one call: creation first, then its labels and keys.
 */
#include "gui/viewer/widget/ZrViewerPanelButton.h"

namespace Zr
{
void setupViewerPanelButton(KivoPushButton& button, KivoPushButton::eType type, const QString& icon, int dx, int dy,
                            const QString& text, const QString& tip, const QList<QKeySequence>& shortcuts)
{
    button.create(type, icon, dx, dy);
    // With an empty text the tip is dropped too.
    if (!text.isEmpty())
        button.setText(text, tip);
    for (const QKeySequence& key : shortcuts)
        button.addShortcut(key, QStringLiteral("Viewer"), false);
}
} // namespace Zr
