/*
 * Installs a Qt message handler for its lifetime that stores messages of all types and forwards
 * them to the handler before it; the types are told apart only on reading. A handler is a bare
 * function without user data, so the list and the previous handler are static, and captures must
 * not overlap or nest.
 */
#ifndef TESTS_GUI_JOBS_SUPPORT_MESSAGECAPTURE_H
#define TESTS_GUI_JOBS_SUPPORT_MESSAGECAPTURE_H

// Collects the warning and critical messages written while it lives, and passes them on.

#include <QStringList>
#include <QtGlobal>

namespace jobstest
{
class MessageCapture
{
public:
    MessageCapture()
    {
        // Empties what an earlier capture left, before new messages can arrive.
        lines().clear();
        previous() = qInstallMessageHandler(&MessageCapture::handler);
    }
    ~MessageCapture() { qInstallMessageHandler(previous()); }
    QStringList critical() const { return filtered(QtCriticalMsg); }
    QStringList warnings() const { return filtered(QtWarningMsg); }
    QStringList debug() const { return filtered(QtDebugMsg); }

private:
    struct Line
    {
        QtMsgType type;
        QString text;
    };
    static QList<Line>& lines()
    {
        static QList<Line> list;
        return list;
    }
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        lines().append({type, text});
        previous()(type, context, text);
    }
    QStringList filtered(QtMsgType type) const
    {
        QStringList out;
        for (const Line& l : lines())
        {
            if (l.type == type)
                out << l.text;
        }
        return out;
    }
};
} // namespace jobstest

#endif
