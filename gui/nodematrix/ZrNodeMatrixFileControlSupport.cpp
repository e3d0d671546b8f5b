/*
 * Gives the path controls their common parts: completion, checked presets, typed values, a watcher
 * for one path and a file dialog. The functions keep no state of their own and work on the field
 * or watcher passed in.
 */
#include "gui/nodematrix/ZrNodeMatrixFileControlSupport.h"

#include "gui/toolkit/KivoFileIconProvider.h"
#include "gui/toolkit/KivoMessageBox.h"

#include <QCompleter>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFileSystemWatcher>
#include <QLineEdit>
#include <QValidator>

namespace Zr
{
namespace fileControls
{
void installCompleter(QLineEdit* field, QObject* owner, bool directoriesOnly)
{
    // The completer belongs to owner and the model to the completer, so all of it goes when owner
    // is deleted.
    auto* completer = new QCompleter(owner);
    auto* model = new QFileSystemModel(completer);
    // Leaves out plain files as well as the entries "." and "..".
    if (directoriesOnly)
        model->setFilter(QDir::Dirs | QDir::NoDotAndDotDot);
    model->setRootPath(QString());
    completer->setModel(model);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    field->setCompleter(completer);
}

bool presetPath(QLineEdit* field, const QString& title, const QString& parameterName, const QVariant& value)
{
    QString text = value.toString();
    // Tested before the value, so a field without a validator reports even an empty preset.
    if (!field->validator())
    {
        KivoMessageBox::information(
            nullptr, title,
            QCoreApplication::translate(title.toLatin1().constData(),
                                        "Scripting 'preset(\"%1\",\"%2\")' is rejected. There is no validator.")
                .arg(parameterName, text),
            QString());
        return false;
    }
    // An empty value is turned down without a message and the field keeps its text.
    if (text.isEmpty())
        return false;
    int pos = 0;
    // validate() may change the text it is given, so it works on a copy, and the field gets that
    // copy. Intermediate is rejected like Invalid.
    if (field->validator()->validate(text, pos) == QValidator::Acceptable)
    {
        field->setText(text);
        return true;
    }
    KivoMessageBox::warning(nullptr, title,
                            QCoreApplication::translate(title.toLatin1().constData(),
                                                        "Scripting 'preset(\"%1\",\"%2\")' is rejected. Paramter "
                                                        "value invalid (not accepted).")
                                .arg(parameterName, value.toString()));
    return false;
}

// Text that is no number becomes 0: "12" gives 12 as Int, "12a" gives 0. Other types keep the
// text.
QVariant typedValue(const QString& text, QVariant::Type type)
{
    if (type == QVariant::Int)
        return QVariant(text.toInt());
    if (type == QVariant::Double)
        return QVariant(text.toDouble());
    return QVariant(text);
}

void watchOnly(QFileSystemWatcher* watcher, const QString& path)
{
    const QStringList watched = watcher->files() + watcher->directories();
    // Both emptiness checks are there because QFileSystemWatcher warns about an empty list or
    // path.
    if (!watched.isEmpty())
        watcher->removePaths(watched);
    if (!path.isEmpty())
        watcher->addPath(path);
}

bool chooseFile(const QString& caption, const QString& selected, const QString& filter, QString& chosen)
{
    // Declared before the dialog, which does not own it, so it is destroyed after the dialog.
    KivoFileIconProvider icons;
    QFileDialog dialog(nullptr, caption);
    // The icon provider takes effect only in Qt's own dialog.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&icons);
    dialog.setNameFilter(filter);
    dialog.selectFile(selected);
    // On cancel chosen is left as the caller passed it.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first();
    return true;
}
} // namespace fileControls
} // namespace Zr
