#ifndef GUI_NODEMATRIX_ZRNODEMATRIXPOPUPMENU_H
#define GUI_NODEMATRIX_ZRNODEMATRIXPOPUPMENU_H

#include <QMenu>

namespace Zr
{
// The editor's dark pop-up menu.
class ZrNodeMatrixPopupMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ZrNodeMatrixPopupMenu(QWidget* parent = nullptr);
    // The title comes first as a disabled italic entry, then a separator.
    ZrNodeMatrixPopupMenu(const QString& title, QWidget* parent = nullptr);
    ~ZrNodeMatrixPopupMenu() override;

    // Applies the menu's style sheet (again).
    void fixStyle();

    static const char* const StyleSheet;
};
} // namespace Zr

#endif
