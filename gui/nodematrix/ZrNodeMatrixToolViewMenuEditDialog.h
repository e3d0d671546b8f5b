#ifndef GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEWMENUEDITDIALOG_H
#define GUI_NODEMATRIX_ZRNODEMATRIXTOOLVIEWMENUEDITDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <QLineEdit>
#include <QList>
#include <QMap>
#include <QString>

class QAbstractButton;
class QDialogButtonBox;

namespace Zr
{
// A title field that knows the index of the entry it edits.
class ZrMenuItemEdit : public QLineEdit
{
    Q_OBJECT

public:
    ZrMenuItemEdit(int index, const QString& text, QWidget* parent = nullptr);

    int index() const { return m_index; }

private:
    int m_index;
};

// Edits the page titles of the tool view.
class ZrNodeMatrixToolViewMenuEditDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrNodeMatrixToolViewMenuEditDialog(const QMap<int, QString>& titles, QWidget* parent = nullptr,
                                       Qt::WindowFlags flags = Qt::WindowFlags());

    // Entry index to title, filled by "Save Settings".
    QMap<int, QString> result() const { return m_result; }
    QList<ZrMenuItemEdit*> itemEdits() const { return m_itemEdits; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    void slotButtonClicked(QAbstractButton* button);

private:
    QMap<int, QString> m_titles;
    QList<ZrMenuItemEdit*> m_itemEdits;
    QMap<int, QString> m_result;
    QDialogButtonBox* m_buttonBox;
};
} // namespace Zr

#endif
