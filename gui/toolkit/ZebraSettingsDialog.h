#ifndef GUI_TOOLKIT_ZEBRASETTINGSDIALOG_H
#define GUI_TOOLKIT_ZEBRASETTINGSDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <memory>

class Ui_ZebraSettingsDialog;

namespace Zr
{
class ZrNodeMatrixViewerInterface;
}

// Edits the viewer's upper and lower zebra limits; every change is stored and reaches the viewer at once.
class ZebraSettingsDialog : public KivoGroupDialog
{
    Q_OBJECT

public:
    explicit ZebraSettingsDialog(Zr::ZrNodeMatrixViewerInterface& viewer);
    ~ZebraSettingsDialog() override;

    Ui_ZebraSettingsDialog& form() { return *m_form; }

protected slots:
    void updateGui();

private:
    std::unique_ptr<Ui_ZebraSettingsDialog> m_form;
    Zr::ZrNodeMatrixViewerInterface& m_viewer;
};

#endif
