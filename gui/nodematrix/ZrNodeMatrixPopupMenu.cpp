/*
 * Styles a QMenu with one fixed sheet, applied by both constructors once their entries, if given,
 * are in place.
 */
#include "gui/nodematrix/ZrNodeMatrixPopupMenu.h"

#include <QAction>
#include <QFont>

namespace Zr
{
const char* const ZrNodeMatrixPopupMenu::StyleSheet =
    "    QMenu { background-color: #28282A; color: white; border: none;}    "
    "QMenu::indicator:non-exclusive:checked { background: rgb(239,154,0);}     ";

ZrNodeMatrixPopupMenu::ZrNodeMatrixPopupMenu(QWidget* parent) : QMenu(parent)
{
    fixStyle();
}

ZrNodeMatrixPopupMenu::ZrNodeMatrixPopupMenu(const QString& title, QWidget* parent) : QMenu(parent)
{
    QAction* titleAction = addAction(title);
    // font() returns a copy, so the changed font must be set back on the action.
    QFont font = titleAction->font();
    font.setItalic(true);
    font.setWeight(63);
    titleAction->setFont(font);
    // Disabled, the title cannot be triggered like a real entry.
    titleAction->setEnabled(false);
    addSeparator();
    fixStyle();
}

ZrNodeMatrixPopupMenu::~ZrNodeMatrixPopupMenu() = default;

void ZrNodeMatrixPopupMenu::fixStyle()
{
    setStyleSheet(QString::fromLatin1(StyleSheet));
}
} // namespace Zr
