#ifndef GUI_TOOLKIT_ZRSAVEVIEWERIMAGEDIALOG_H
#define GUI_TOOLKIT_ZRSAVEVIEWERIMAGEDIALOG_H

#include "foundation/ErrorValue.h"
#include "gui/toolkit/KivoGroupDialog.h"

#include <memory>

class Ui_SaveViewerImageDialog;

namespace Zr
{
// Asks where and how to save the viewer's image: directory, base name, format, channels.
class ZrSaveViewerImageDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    ZrSaveViewerImageDialog();
    ~ZrSaveViewerImageDialog() override;

    QString outputDirectory() const;
    QString outputFileBaseName() const;
    QString outputFormat() const;
    int colorChannels() const;
    // The file to write in a format of that extension: the typed name in the shown directory, the
    // extension appended unless the name ends in it already. Refused with an error when the
    // directory is empty, relative or missing, or the name is empty or holds a directory.
    ErrorValue outputFilePath(const QString& extension, QString& path) const;

    Ui_SaveViewerImageDialog& form() { return *m_form; }

protected:
    // The kept name is selected whenever the keyboard comes to it other than by a click into it,
    // until the user changes it: what is typed then replaces it instead of joining it.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void changeOutputDirectory();

private:
    std::unique_ptr<Ui_SaveViewerImageDialog> m_form;
};
} // namespace Zr

#endif
