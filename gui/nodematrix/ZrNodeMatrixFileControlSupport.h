#ifndef GUI_NODEMATRIX_ZRNODEMATRIXFILECONTROLSUPPORT_H
#define GUI_NODEMATRIX_ZRNODEMATRIXFILECONTROLSUPPORT_H

#include <QString>
#include <QVariant>

class QFileSystemWatcher;
class QLineEdit;
class QObject;

namespace Zr
{
// What the file, directory and sequence controls share.
namespace fileControls
{
// A completer (child of owner) over the file system, inline completion.
void installCompleter(QLineEdit* field, QObject* owner, bool directoriesOnly);
// The preset of the path controls: checks validator and value, shows the boxes titled title.
// True when the value became the field's text.
bool presetPath(QLineEdit* field, const QString& title, const QString& parameterName, const QVariant& value);
QVariant typedValue(const QString& text, QVariant::Type type);
// The watcher drops every watched path and watches path instead.
void watchOnly(QFileSystemWatcher* watcher, const QString& path);
// Qt's own file dialog; true and the first selected file when accepted.
bool chooseFile(const QString& caption, const QString& selected, const QString& filter, QString& chosen);
} // namespace fileControls
} // namespace Zr

#endif
