#ifndef GUI_NODEMATRIX_KIVOTEXTINPUTDIALOG_H
#define GUI_NODEMATRIX_KIVOTEXTINPUTDIALOG_H

#include "gui/toolkit/KivoDialog.h"

class QPushButton;
class QTextEdit;

// Modal text input that node scripts create as "TextInputDialog".
class KivoTextInputDialog : public KivoDialog
{
    Q_OBJECT

public:
    explicit KivoTextInputDialog(QWidget* parent = nullptr);
    ~KivoTextInputDialog() override;

    Q_INVOKABLE void setWindowTitle(const QString& title);
    // Rich text is recognised as the text edit does.
    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE QString getText() const;
    Q_INVOKABLE void selectAll();

    QTextEdit* textEdit() const { return m_textEdit; }
    QPushButton* okButton() const { return m_okButton; }
    QPushButton* cancelButton() const { return m_cancelButton; }

private:
    QTextEdit* m_textEdit;
    QPushButton* m_okButton;
    QPushButton* m_cancelButton;
};

#endif
