#ifndef GUI_TOOLKIT_KIVOOPERATION_H
#define GUI_TOOLKIT_KIVOOPERATION_H

#include <QObject>
#include <QString>

// Tells when the last running operation of the interface has ended.
class KivoOperationNotifier : public QObject
{
    Q_OBJECT

signals:
    // Emitted in the interface thread.
    void allEnded();
};

// One operation of the interface that works on the current session: a dialog and what it leads
// to, a graph rebuild, a remote request. While one runs, requests that would change the session
// wait: run inside its nested event loops, they would pull the graph from under it. Operations
// begin and end in the interface thread and nest; whether one runs can be asked from any thread.
class KivoOperation
{
public:
    explicit KivoOperation(const QString& name);
    ~KivoOperation();
    KivoOperation(const KivoOperation&) = delete;
    KivoOperation& operator=(const KivoOperation&) = delete;

    static bool anyRunning();
    // The name of the outermost running operation; empty when none runs.
    static QString outermost();
    static KivoOperationNotifier& notifier();
};

#endif
