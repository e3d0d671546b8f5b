#include "gui/toolkit/ZebraSettingsDialog.h"

#include "gui/toolkit/ZrNodeMatrixViewerInterface.h"
#include "ui_ZebraSettingsDialog.h"

#include <QSettings>
#include <QVBoxLayout>

namespace
{
const char* const ZebraGroup = "Zebra Settings";
}

ZebraSettingsDialog::ZebraSettingsDialog(Zr::ZrNodeMatrixViewerInterface& viewer)
    : KivoGroupDialog(nullptr), m_form(new Ui_ZebraSettingsDialog), m_viewer(viewer)
{
    setTitle(QStringLiteral("Zebra Settings"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(true);
    setResizeEnable(false);
    setModal(true);

    QVBoxLayout* layout = new QVBoxLayout;
    layout->setObjectName(QStringLiteral("ZebraSettingsDialog: main layout"));
    QWidget* content = new QWidget;
    content->setObjectName(QStringLiteral("ZebraSettingsDialog: main content widget"));
    layout->addWidget(content);
    setLayout(layout);
    m_form->setupUi(content);

    m_form->mUpperLimitGroupBox->setProperty("kivouistyle", QStringLiteral("parameter_mac"));
    m_form->mLowerLimitGroupBox->setProperty("kivouistyle", QStringLiteral("parameter_mac"));

    QSettings settings;
    settings.beginGroup(QString::fromLatin1(ZebraGroup));
    m_form->mUpperLimitEnable->setChecked(
        settings.value(QStringLiteral("Upper Limit Enabled"), QStringLiteral("1")).toInt() != 0);
    m_form->mUpperLimit->setText(
        QString::number(settings.value(QStringLiteral("Upper Limit"), QStringLiteral("65535")).toInt()));
    m_form->mLowerLimitEnable->setChecked(
        settings.value(QStringLiteral("Lower Limit Enabled"), QStringLiteral("1")).toInt() != 0);
    m_form->mLowerLimit->setText(
        QString::number(settings.value(QStringLiteral("Lower Limit"), QStringLiteral("0")).toInt()));

    connect(m_form->mUpperLimitEnable, &QCheckBox::stateChanged, this, &ZebraSettingsDialog::updateGui);
    connect(m_form->mLowerLimitEnable, &QCheckBox::stateChanged, this, &ZebraSettingsDialog::updateGui);
    connect(m_form->mUpperLimit, &QLineEdit::textChanged, this, &ZebraSettingsDialog::updateGui);
    connect(m_form->mLowerLimit, &QLineEdit::textChanged, this, &ZebraSettingsDialog::updateGui);
    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    updateGui();
}

ZebraSettingsDialog::~ZebraSettingsDialog() {}

void ZebraSettingsDialog::updateGui()
{
    const bool upper = m_form->mUpperLimitEnable->isChecked();
    const bool lower = m_form->mLowerLimitEnable->isChecked();
    m_form->mUpperLimitLabel->setEnabled(upper);
    m_form->mUpperLimit->setEnabled(upper);
    m_form->mLowerLimitLabel->setEnabled(lower);
    m_form->mLowerLimit->setEnabled(lower);

    QSettings settings;
    settings.beginGroup(QString::fromLatin1(ZebraGroup));
    settings.setValue(QStringLiteral("Upper Limit Enabled"), upper ? QStringLiteral("1") : QStringLiteral("0"));
    settings.setValue(QStringLiteral("Upper Limit"),
                      QString::number(m_form->mUpperLimit->text().toInt(nullptr, 10), 10));
    settings.setValue(QStringLiteral("Lower Limit Enabled"), lower ? QStringLiteral("1") : QStringLiteral("0"));
    settings.setValue(QStringLiteral("Lower Limit"),
                      QString::number(m_form->mLowerLimit->text().toInt(nullptr, 10), 10));
    m_viewer.updateZebraSettings();
}
