/*
 * Asks the user where to save an image, remembers the answers between uses and turns them into a
 * file path. The constructor fills the form from the stored settings, and the destructor writes
 * the same keys back however the dialog ended, so a cancelled dialog also keeps its entries. The
 * buttons connected here only end the dialog. The checks on folder and name run when
 * outputFilePath is called; it reads the form's current texts, so the dialog object must still
 * exist then.
 */
#include "gui/toolkit/ZrSaveViewerImageDialog.h"

#include "gui/toolkit/KivoFileIconProvider.h"
#include "ui_SaveViewerImageDialog.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace Zr
{
namespace
{
// A folder the image can be written to as it is shown: relative or missing ones are not, since
// the writer would resolve them against the program's working directory.
bool isUsableDirectory(const QString& directory)
{
    // The folder is looked up afresh on each call, so outputFilePath notices one that was deleted
    // while the dialog was open.
    const QFileInfo info(directory);
    return !directory.isEmpty() && info.isAbsolute() && info.isDir();
}

// Where the dialog starts when no usable folder was used before: the user's pictures, else home.
QString defaultOutputDirectory()
{
    // The location can be empty or name a folder that does not exist yet, so it has to pass the
    // same check as a stored one.
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return isUsableDirectory(pictures) ? pictures : QDir::homePath();
}

// Names that already end in the format's extension keep it, whatever its case; TIFF and JPEG
// files are also known by their four-letter extensions.
bool endsInExtension(const QString& name, const QString& extension)
{
    // The extension is expected in lower case and without its dot: only exactly "tif" and "jpg"
    // bring in the longer form.
    QStringList known{extension};
    if (extension == QLatin1String("tif"))
        known << QStringLiteral("tiff");
    else if (extension == QLatin1String("jpg"))
        known << QStringLiteral("jpeg");
    for (const QString& each : known)
    {
        // The dot is part of the match: "shot.TIFF" counts as tif, while "mytif" does not and gets
        // the extension appended.
        if (name.endsWith(QLatin1Char('.') + each, Qt::CaseInsensitive))
            return true;
    }
    return false;
}
} // namespace

ZrSaveViewerImageDialog::ZrSaveViewerImageDialog() : KivoGroupDialog(nullptr), m_form(new Ui_SaveViewerImageDialog)
{
    // This name is also the settings group, read below and written by the destructor; changing it
    // drops the users' stored values.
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
    // With no stored geometry the current one is restored, which changes nothing.
    restoreGeometry(settings.value(QStringLiteral("geometry"), saveGeometry()).toByteArray());
    // The stored folder may have vanished since the last use; the default is then shown instead of
    // a folder that outputFilePath would refuse.
    const QString directory = settings.value(QStringLiteral("outputDirectory"), QString()).toString();
    m_form->mOutputDirectory->setText(isUsableDirectory(directory) ? directory : defaultOutputDirectory());
    m_form->mOutputFileName->setText(settings.value(QStringLiteral("outputFileName"), QString()).toString());
    // The format is stored by its position, so reordering the form's entries changes what a stored
    // value selects. With nothing stored, the empty string converts to 0, the first entry.
    m_form->mOutputFormat->setCurrentIndex(settings.value(QStringLiteral("outputFormat"), QString()).toInt());

    connect(m_form->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_form->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_form->mChangeOutputDirectoy, &QPushButton::clicked, this,
            &ZrSaveViewerImageDialog::changeOutputDirectory);

    // The user cannot change the channels: the box is hidden on its first entry, and
    // colorChannels() reports that unless code alters it through form().
    m_form->mColorChannels->hide();
    m_form->mColorChannels->setCurrentIndex(0);

    // The keyboard starts on the name, where a name typed replaces the last one; left to Qt it went
    // to the first button, "Change ...", and Return opened the folder dialog instead of saving.
    m_form->mOutputFileName->setFocus(Qt::OtherFocusReason);
    m_form->mOutputFileName->selectAll();
    m_form->mOutputFileName->installEventFilter(this);
}

bool ZrSaveViewerImageDialog::eventFilter(QObject* watched, QEvent* event)
{
    // setText leaves the field unmodified and typing marks it modified, which tells the restored
    // name from the user's own. A click is left out because it places the cursor itself. The event
    // is passed on in either case, so the field still handles its focus.
    if (watched == m_form->mOutputFileName && event->type() == QEvent::FocusIn &&
        static_cast<QFocusEvent*>(event)->reason() != Qt::MouseFocusReason && !m_form->mOutputFileName->isModified())
        m_form->mOutputFileName->selectAll();
    return KivoGroupDialog::eventFilter(watched, event);
}

ZrSaveViewerImageDialog::~ZrSaveViewerImageDialog()
{
    // The form is a member and so still exists in this body. The folder is stored unchecked; the
    // constructor checks it when reading it back.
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

ErrorValue ZrSaveViewerImageDialog::outputFilePath(const QString& extension, QString& path) const
{
    // Cleared first, so a refused call leaves no older path with the caller.
    path.clear();
    const QString directory = outputDirectory();
    const QString name = outputFileBaseName();
    if (directory.isEmpty())
        return ErrorValue("Please choose an output directory.");
    // isUsableDirectory would refuse a relative path too; testing it earlier gives the user the
    // actual reason.
    if (QFileInfo(directory).isRelative())
        return ErrorValue("The output directory '%s' is not an absolute path.", directory.toLocal8Bit().constData());
    if (!isUsableDirectory(directory))
        return ErrorValue("The output directory '%s' does not exist.", directory.toLocal8Bit().constData());
    // The writer reads a backslash as a folder separator too.
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return ErrorValue("The file name '%s' must not contain a directory.", name.toLocal8Bit().constData());
    // A name that is nothing but the extension, such as ".tif", has its last dot at position 0 and
    // counts as empty. ".hidden" has no known extension and becomes ".hidden.tif".
    const bool hasExtension = endsInExtension(name, extension);
    if (name.isEmpty() || (hasExtension && name.lastIndexOf(QLatin1Char('.')) == 0))
        return ErrorValue("Please enter a file name.");
    // Only the chosen format's extension counts: "a.jpg" saved as tif becomes "a.jpg.tif".
    const QString file = hasExtension ? name : name + QLatin1Char('.') + extension;
    path = QDir::cleanPath(QDir(directory).absoluteFilePath(file));
    return ErrorValue();
}

void ZrSaveViewerImageDialog::changeOutputDirectory()
{
    // Declared before the dialog so that it is destroyed after it; the dialog uses the provider
    // without owning it.
    KivoFileIconProvider icons;
    QFileDialog dialog(this, QStringLiteral("Select output directory"), QString(), QString());
    // The icon provider has an effect only in Qt's own dialog, not in the platform's.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setDirectory(m_form->mOutputDirectory->text());
    dialog.setIconProvider(&icons);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        m_form->mOutputDirectory->setText(dialog.selectedFiles().first());
}
} // namespace Zr
