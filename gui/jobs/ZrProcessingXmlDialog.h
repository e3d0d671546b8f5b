#ifndef GUI_JOBS_ZRPROCESSINGXMLDIALOG_H
#define GUI_JOBS_ZRPROCESSINGXMLDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

class QAbstractButton;
class QDialogButtonBox;
class QTextEdit;

namespace Zr
{
// Edits the processing XML of one processing as plain text, with searching and saving to a
// file; keeps its geometry between uses. The text is not checked here.
class ZrProcessingXmlDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    // Built and shown.
    ZrProcessingXmlDialog(const QString& name, QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ZrProcessingXmlDialog() override;

    void setXml(const QString& text);
    QString xml() const;

    QTextEdit* editor() const { return textEdit; }
    QDialogButtonBox* buttons() const { return buttonBox; }
    QString searchText() const { return lastSearch; }

public slots:
    void findText();
    void findTextNext();
    void findTextPrev();
    void accept() override;
    void buttonClicked(QAbstractButton* button);

private:
    void storeGeometry();

    QString processingName;
    QTextEdit* textEdit;
    QDialogButtonBox* buttonBox;
    QString lastSearch;
};
} // namespace Zr

#endif
