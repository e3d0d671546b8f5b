#ifndef GUI_TOOLKIT_STARTUPDIALOG_H
#define GUI_TOOLKIT_STARTUPDIALOG_H

#include "gui/toolkit/KivoGroupDialog.h"

#include <memory>

class Ui_StartupWidget;

// Asked at start-up when another instance runs: accepted starts a new instance, rejected quits.
class StartupDialog : public KivoGroupDialog
{
public:
    StartupDialog();
    ~StartupDialog() override;

    Ui_StartupWidget& form() { return *m_form; }

private:
    std::unique_ptr<Ui_StartupWidget> m_form;
};

#endif
