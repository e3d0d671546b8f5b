#ifndef TESTS_GUI_NODEMATRIX_SUPPORT_SCRIPTBOXES_H
#define TESTS_GUI_NODEMATRIX_SUPPORT_SCRIPTBOXES_H

// Script directories in a scratch folder named by HALVARON_NODE_SCRIPTS, a shipped script with lines
// of a test's own, and a catcher that closes every modal box (the toolkit's and Qt's own) and keeps
// its title, text and detail.

#include "gui/toolkit/KivoMessageBox.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestFiles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>

#include <ostream>
#include <string>

namespace scripttest
{
struct Box
{
    QString title;
    QString text;
    QString detail;
};

class Boxes
{
public:
    Boxes()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }
    const QList<Box>& all() const { return m_boxes; }
    int count() const { return m_boxes.size(); }
    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : m_boxes)
            out << b.text;
        return out;
    }
    void clear() { m_boxes.clear(); }

private:
    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto* kivo = qobject_cast<KivoMessageBox*>(modal))
        {
            m_boxes.append({kivo->windowTitle(), kivo->textLabel()->text(), kivo->detailLabel()->text()});
            kivo->done(0);
        }
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
        {
            m_boxes.append({box->windowTitle(), box->text(), box->detailedText()});
            box->done(QMessageBox::Ok);
        }
    }
    QTimer m_timer;
    QList<Box> m_boxes;
};

// A fresh directory below the scratch folder.
inline QString makeDir(const std::string& scratch, const QString& name)
{
    const QString dir = QString::fromStdString(scratch) + QLatin1Char('/') + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

inline void writeFile(const QString& path, const QString& text)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    file.write(text.toUtf8());
    file.close();
}

// While it lives, the node scripts of a scratch directory come before the shipped ones: the
// shipped script of the type with the text appended.
class ScriptAppended
{
public:
    ScriptAppended(const QString& type, const QByteArray& text) : m_dir("appended-scripts")
    {
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/scripts");
        QFile in(shipped + QLatin1Char('/') + type + QStringLiteral(".js"));
        QFile out(QString::fromStdString(m_dir.file((type + QStringLiteral(".js")).toStdString())));
        written =
            in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && out.write(in.readAll() + "\n" + text) > 0;
        out.close();
        m_had = qEnvironmentVariableIsSet(variable);
        m_previous = qgetenv(variable);
        qputenv(variable, (QString::fromStdString(m_dir.path()) + QLatin1Char(':') + shipped).toLocal8Bit());
    }
    ~ScriptAppended()
    {
        if (m_had)
            qputenv(variable, m_previous);
        else
            qunsetenv(variable);
    }
    ScriptAppended(const ScriptAppended&) = delete;
    ScriptAppended& operator=(const ScriptAppended&) = delete;

    bool written = false;

private:
    static constexpr const char* variable = "HALVARON_NODE_SCRIPTS";
    testsupport::ScratchDir m_dir;
    bool m_had = false;
    QByteArray m_previous;
};

// Sets the file's modification time, so that a change is seen whatever the clock's resolution.
inline void touch(const QString& path, const QDateTime& when)
{
    QFile file(path);
    file.open(QIODevice::ReadWrite);
    file.setFileTime(when, QFileDevice::FileModificationTime);
    file.close();
}
} // namespace scripttest

#endif
