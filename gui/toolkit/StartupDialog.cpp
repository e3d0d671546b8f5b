#include "gui/toolkit/StartupDialog.h"

#include "gui/toolkit/KivoPushButton.h"
#include "ui_StartupWidget.h"

#include <QVBoxLayout>

StartupDialog::StartupDialog() : KivoGroupDialog(nullptr), m_form(new Ui_StartupWidget)
{
    setTitle(QStringLiteral("Already Running"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(false);
    setResizeEnable(false);
    setModal(true);

    QVBoxLayout* layout = new QVBoxLayout;
    QWidget* content = new QWidget;
    layout->addWidget(content);
    setLayout(layout);
    layout->setContentsMargins(0, 0, 0, 0);
    m_form->setupUi(content);

    connect(m_form->pushButtonStart, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_form->pushButtonQuit, &QPushButton::clicked, this, &QDialog::reject);
}

StartupDialog::~StartupDialog() {}
