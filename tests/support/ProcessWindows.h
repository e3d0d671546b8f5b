#ifndef TESTS_SUPPORT_PROCESSWINDOWS_H
#define TESTS_SUPPORT_PROCESSWINDOWS_H

// What a program started by a test shows on the X display, as the server lists it (xwininfo and
// xprop of x11-utils). Other programs may run on the same display: a window counts only by the
// process id it carries.

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QProcess>
#include <QString>
#include <QThread>

namespace testsupport
{
// Whether the process shows a window: a top-level window that carries its process id, is mapped,
// and, when a title is given, has that title.
inline bool processShowsWindow(qint64 pid, const QByteArray& title = QByteArray())
{
    QProcess tree;
    tree.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    tree.waitForFinished(10000);
    const QList<QByteArray> lines = tree.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines)
    {
        const QByteArray id = line.trimmed().split(' ').value(0);
        if (!id.startsWith("0x") || (!title.isEmpty() && !line.contains("\"" + title + "\"")))
            continue;
        QProcess property;
        property.start(QStringLiteral("xprop"),
                       {QStringLiteral("-id"), QString::fromLatin1(id), QStringLiteral("_NET_WM_PID")});
        property.waitForFinished(10000);
        if (!property.readAllStandardOutput().trimmed().endsWith(" " + QByteArray::number(pid)))
            continue;
        QProcess info;
        info.start(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::fromLatin1(id)});
        info.waitForFinished(10000);
        if (info.readAllStandardOutput().contains("Map State: IsViewable"))
            return true;
    }
    return false;
}

// Waits until the process shows such a window, while it runs; false when it does not within the
// time.
inline bool waitForProcessWindow(QProcess& process, const QByteArray& title = QByteArray(),
                                 int milliseconds = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < milliseconds && process.state() == QProcess::Running)
    {
        if (processShowsWindow(process.processId(), title))
            return true;
        QThread::msleep(100);
    }
    return false;
}
} // namespace testsupport

#endif
