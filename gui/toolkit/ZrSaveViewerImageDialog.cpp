#include "gui/toolkit/ZrSaveViewerImageDialog.h"

#include "gui/toolkit/KivoFileIconProvider.h"
#include "ui_SaveViewerImageDialog.h"

#include <QAbstractItemView>
#include <QFileDialog>
#include <QSettings>
#include <QVBoxLayout>

namespace Zr
{
ZrSaveViewerImageDialog::ZrSaveViewerImageDialog() : KivoGroupDialog(nullptr), m_form(new Ui_SaveViewerImageDialog)
{
    setObjectName(QStringLiteral("SaveViewerImageDialog"));
    setTitle(QStringLiteral("Save Viewer Image"));
    setMinimizeEnable(false);
    setMaximizeEnable(false);
    setNormalSizeEnable(false);
    setCloseEnable(false);
    setModal(true);

    QVBoxLayout* layout = new QVBoxLayout;
    layout->setObjectName(QStringLiteral("ZrSaveViewerImageDialog: main layout"));
    QWidget* content = new QWidget;
    content->setObjectName(QStringLiteral("ZrSaveViewerImageDialog: main content widget"));
    setLayout(layout);
    m_form->setupUi(content);

    m_form->mChangeOutputDirectoy->setProperty("kivouistyle", QStringLiteral("borderbutton"));
    m_form->mOutputGroupBox->setProperty("kivouistyle", QStringLiteral("parameter"));
    m_form->mOutputFormat->setProperty("kivouistyle", QStringLiteral("1"));
    m_form->mColorChannels->setProperty("kivouistyle", QStringLiteral("1"));
    m_form->mOutputFormat->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_form->mColorChannels->view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(content);

    QSettings settings;
    settings.beginGroup(objectName());
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    m_form->mOutputDirectory->setText(settings.value(QStringLiteral("outputDirectory"), QString()).toString());
    m_form->mOutputFileName->setText(settings.value(QStringLiteral("outputFileName"), QString()).toString());
    m_form->mOutputFormat->setCurrentIndex(settings.value(QStringLiteral("outputFormat"), QString()).toInt());

    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_form->mChangeOutputDirectoy, &QPushButton::clicked, this,
            &ZrSaveViewerImageDialog::changeOutputDirectory);

    m_form->mColorChannels->hide();
    m_form->mColorChannels->setCurrentIndex(0);
}

ZrSaveViewerImageDialog::~ZrSaveViewerImageDialog()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.setValue(QStringLiteral("outputDirectory"), m_form->mOutputDirectory->text());
    settings.setValue(QStringLiteral("outputFileName"), m_form->mOutputFileName->text());
    settings.setValue(QStringLiteral("outputFormat"), m_form->mOutputFormat->currentIndex());
}

QString ZrSaveViewerImageDialog::outputDirectory() const
{
    return m_form->mOutputDirectory->text();
}

QString ZrSaveViewerImageDialog::outputFileBaseName() const
{
    return m_form->mOutputFileName->text();
}

QString ZrSaveViewerImageDialog::outputFormat() const
{
    return m_form->mOutputFormat->currentText();
}

int ZrSaveViewerImageDialog::colorChannels() const
{
    return m_form->mColorChannels->currentIndex();
}

void ZrSaveViewerImageDialog::changeOutputDirectory()
{
    KivoFileIconProvider icons;
    QFileDialog dialog(this, QStringLiteral("Select output directory"), QString(), QString());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(m_form->mOutputDirectory->text());
    dialog.setIconProvider(&icons);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_form->mOutputDirectory->setText(dialog.selectedFiles().first());
}
} // namespace Zr
