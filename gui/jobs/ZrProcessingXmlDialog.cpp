/*
 * Shows XML in a plain text editor that the caller fills with setXml() and reads back with xml().
 * Apply and Cancel end the dialog through accept() and reject(), while saving to disk leaves it
 * open. The search slots share the last search text, and the window geometry goes through
 * QSettings under the object name.
 */
#include "gui/jobs/ZrProcessingXmlDialog.h"

#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QInputDialog>
#include <QPushButton>
#include <QSettings>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace Zr
{
ZrProcessingXmlDialog::ZrProcessingXmlDialog(const QString& name, QWidget* parent, Qt::WindowFlags flags)
    : KivoGroupDialog(parent, flags), processingName(name)
{
    // Also the settings group for the geometry, so it has to be set before the restore below;
    // another name would lose the stored geometry.
    setObjectName(QStringLiteral("ZrProcessingXmlDialog"));
    setTitle(tr("Processing XML - %1").arg(name));

    QVBoxLayout* layout = new QVBoxLayout;
    textEdit = new QTextEdit;
    // Formatted text pasted from elsewhere arrives as plain text.
    textEdit->setAcceptRichText(false);
    layout->addWidget(textEdit);

    buttonBox = new QDialogButtonBox(Qt::Horizontal);
    QPushButton* save = buttonBox->addButton(tr("Save to disk..."), QDialogButtonBox::ApplyRole);
    save->setObjectName(QStringLiteral("SaveToDisk"));
    buttonBox->addButton(tr("Apply"), QDialogButtonBox::AcceptRole);
    buttonBox->addButton(tr("Cancel"), QDialogButtonBox::RejectRole);
    layout->addWidget(buttonBox);
    setLayout(layout);
    connect(buttonBox, &QDialogButtonBox::rejected, this, &ZrProcessingXmlDialog::reject);
    connect(buttonBox, &QDialogButtonBox::accepted, this, &ZrProcessingXmlDialog::accept);
    // A button with ApplyRole triggers neither accepted nor rejected, so saving is reached through
    // clicked, which fires for the other buttons too.
    connect(buttonBox, &QDialogButtonBox::clicked, this, &ZrProcessingXmlDialog::buttonClicked);

    QAction* find = new QAction(textEdit);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, &ZrProcessingXmlDialog::findText);
    QAction* next = new QAction(textEdit);
    next->setShortcut(QKeySequence::FindNext);
    connect(next, &QAction::triggered, this, &ZrProcessingXmlDialog::findTextNext);
    QAction* previous = new QAction(textEdit);
    previous->setShortcut(QKeySequence::FindPrevious);
    connect(previous, &QAction::triggered, this, &ZrProcessingXmlDialog::findTextPrev);
    // The shortcuts work only once the actions are added to a widget.
    textEdit->addAction(find);
    textEdit->addAction(next);
    textEdit->addAction(previous);

    setVisible(true);
    QSettings settings;
    settings.beginGroup(objectName());
    // Without a stored value the current geometry is the default, so the first use changes
    // nothing.
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    settings.endGroup();
}

ZrProcessingXmlDialog::~ZrProcessingXmlDialog()
{
    // Covers the ways of closing that bypass accept(), such as Cancel.
    storeGeometry();
}

void ZrProcessingXmlDialog::storeGeometry()
{
    QSettings settings;
    settings.beginGroup(objectName());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    settings.endGroup();
}

void ZrProcessingXmlDialog::setXml(const QString& text)
{
    textEdit->setPlainText(text);
}

QString ZrProcessingXmlDialog::xml() const
{
    return textEdit->toPlainText();
}

void ZrProcessingXmlDialog::findText()
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, tr("Find"), tr("Text:"), QLineEdit::Normal, lastSearch, &ok);
    // Cancelling or entering nothing keeps the previous search text for the next and previous
    // searches.
    if (!ok || text.isEmpty())
        return;
    lastSearch = text;
    // Searches onwards from the cursor and selects the hit; without one the cursor stays where it
    // is.
    textEdit->find(lastSearch);
}

void ZrProcessingXmlDialog::findTextNext()
{
    if (!lastSearch.isEmpty())
        textEdit->find(lastSearch);
}

void ZrProcessingXmlDialog::findTextPrev()
{
    if (!lastSearch.isEmpty())
        textEdit->find(lastSearch, QTextDocument::FindBackward);
}

void ZrProcessingXmlDialog::accept()
{
    storeGeometry();
    KivoGroupDialog::accept();
}

void ZrProcessingXmlDialog::buttonClicked(QAbstractButton* button)
{
    // Apply and Cancel arrive here as well and are told apart by object name, which does not
    // depend on the translated label.
    if (!button || button->objectName() != QLatin1String("SaveToDisk"))
        return;
    // Declared before the dialog so that it outlives it: the dialog does not take ownership of the
    // provider.
    KivoFileIconProvider icons;
    QFileDialog dialog(this, tr("Save XML to disk"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(QStringList() << QStringLiteral("XML (*.xml)") << QStringLiteral("All Files (*.*)"));
    dialog.selectNameFilter(QStringLiteral("XML (*.xml)"));
    dialog.setIconProvider(&icons);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const QString fileName = dialog.selectedFiles().first();
    if (fileName.isEmpty())
        return;
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        KivoMessageBox::warning(this, tr("Save XML to disk"), tr("Could not write to file ") + fileName,
                                file.errorString());
        return;
    }
    // Declared after the file, so it is destroyed first and flushes its buffer while the file is
    // still open.
    QTextStream stream(&file);
    stream << textEdit->toPlainText();
}
} // namespace Zr
