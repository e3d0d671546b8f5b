#ifndef GUI_TOOLKIT_KIVOFIELDEDIT_H
#define GUI_TOOLKIT_KIVOFIELDEDIT_H

#include <QString>

class KivoOperationNotifier;
class QObject;

// A value the user is typing into a field: it begins with the first change typed and ends when the
// field stores or takes back the text, loses the keyboard or goes away. While one is in progress,
// nothing from outside may rewrite the field: requests that change the session wait for its end,
// as they wait for the user's dialogs and menus. A focus alone is no edit. Begun and ended in the
// interface thread; whether one is in progress can be asked from any thread.
class KivoFieldEdit
{
public:
    // The field's name is what a busy answer calls it. A field that goes ends its edit.
    static void begin(QObject* field, const QString& name);
    static void end(QObject* field);

    static bool anyInProgress();
    // The name of the field being edited; empty when none is.
    static QString fieldName();
    // Tells when the last edit in progress has ended.
    static KivoOperationNotifier& notifier();
};

#endif
