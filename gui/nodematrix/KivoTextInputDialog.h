#ifndef GUI_NODEMATRIX_KIVOTEXTINPUTDIALOG_H
#define GUI_NODEMATRIX_KIVOTEXTINPUTDIALOG_H

#include <QDialog>

// Text input dialog that node scripts may create.
class KivoTextInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit KivoTextInputDialog(QWidget* parent = nullptr);
    ~KivoTextInputDialog() override;
};

#endif
