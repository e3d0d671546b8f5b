#ifndef GUI_NODEMATRIX_ZRNODEMATRIXDATACHECKDIALOG_H
#define GUI_NODEMATRIX_ZRNODEMATRIXDATACHECKDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QTextEdit;

namespace Zr
{
// Shows the plain-text report of the data consistency check with one "Close" button.
class ZrNodeMatrixDataCheckDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrNodeMatrixDataCheckDialog(const QString& objectName, QWidget* parent = nullptr,
                                Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrNodeMatrixDataCheckDialog() override;

    void setText(const QString& text);
    QTextEdit* textEdit() const { return m_textEdit; }
    QDialogButtonBox* buttonBox() const { return m_buttonBox; }

public slots:
    // Any button accepts.
    void slotButtonClicked(QAbstractButton* button);

private:
    QTextEdit* m_textEdit;
    QDialogButtonBox* m_buttonBox;
};
} // namespace Zr

#endif
