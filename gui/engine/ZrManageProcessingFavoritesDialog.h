#ifndef GUI_ENGINE_ZRMANAGEPROCESSINGFAVORITESDIALOG_H
#define GUI_ENGINE_ZRMANAGEPROCESSINGFAVORITESDIALOG_H

#include "gui/engine/ZrProcessingFavoritesPanel.h"
#include "gui/toolkit/KivoGroupDialog.h"

#include <QList>
#include <QPointer>

class QComboBox;
class QTableWidget;

namespace Zr
{
class ZrJobEditor;

// Edits the favourites as a table of name, processing and action, with rows to delete and an
// entry row to add; the list comes back only when closed with Done.
class ZrManageProcessingFavoritesDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrManageProcessingFavoritesDialog(const QList<Zr::ZrProcessingFavoritesPanel::Favorite>& favorites,
                                      Zr::ZrJobEditor* jobEditor, const QString& title, QWidget* parent = nullptr);
    ~ZrManageProcessingFavoritesDialog() override;

    QList<Zr::ZrProcessingFavoritesPanel::Favorite> favorites() const;
    // A new action box; the caller owns it.
    QComboBox* actionBox();

    QTableWidget* table() const { return m_table; }

public slots:
    void manage(int row, int column);

private:
    // A row to fill in: name and processing prompts, an action box at "None" and the last cell.
    void fillEntryRow(int row, const QString& lastCell, bool lastCellEditable);
    // The name of the one library row with the key; false when not exactly one.
    bool processingName(int pkey, QString& name) const;

    QPointer<Zr::ZrJobEditor> m_jobEditor;
    QTableWidget* m_table;
};
} // namespace Zr

#endif
