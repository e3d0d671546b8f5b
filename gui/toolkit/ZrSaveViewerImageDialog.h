#ifndef GUI_TOOLKIT_ZRSAVEVIEWERIMAGEDIALOG_H
#define GUI_TOOLKIT_ZRSAVEVIEWERIMAGEDIALOG_H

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

    Ui_SaveViewerImageDialog& form() { return *m_form; }

protected slots:
    void changeOutputDirectory();

private:
    std::unique_ptr<Ui_SaveViewerImageDialog> m_form;
};
} // namespace Zr

#endif
