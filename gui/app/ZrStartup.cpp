#include "gui/app/ZrStartup.h"

#include "ImagePump/OstraVersion.h"
#include "foundation/kivoutil.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/engine/ZrLogDirectory.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/StartupDialog.h"
#include "kivodb/dal/dalsqlite/SqliteLockWait.h"
#include "ui_StartupWidget.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QStringList>
#include <QThread>

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

QFile* gLogFile = nullptr;
bool gShowErrorMsg = false;
KivoMessageBox* gMessagebox = nullptr;
std::string appName = SWInfo::ApplicationName.toStdString();

namespace ZrStartup
{
namespace
{
bool startsWith(const char* argument, const char* prefix)
{
    return std::strncmp(argument, prefix, std::strlen(prefix)) == 0;
}

// The value of "-rc" or "-startup": only a following argument counts.
bool optionValue(int argc, char** argv, int& i, const char* option, std::string& value)
{
    if (std::strcmp(argv[i], option) == 0 && i + 1 < argc)
    {
        value = argv[++i];
        return !value.empty();
    }
    return false;
}

std::string helpText(const char* program)
{
    std::string text;
    text += appName + "\n";
    text += "\n";
    text += std::string("Syntax: ") + program + " [-c config file] [-rc port] [-v] [-h] [-d] [-startup file] \n";
    text += " -db: Show a dialog for entering database connection info.\n";
    text += " -rc: Enable and set the remote control port.\n";
    text += " -v: Print version and exit.\n";
    text += " -vv: Print extended version and exit.\n";
    text += " -h: Print this help message and exit.\n";
    text += " -d: Activate debug mode.\n";
    text += " -startup file:  Load the sequence for the given .kvo file.\n";
    return text;
}

// Writes of several threads must not interleave within a line.
QMutex& writeLock()
{
    static QMutex lock;
    return lock;
}

void showBox(const QString& text, const QString& details)
{
    // Ending on a signal, nobody reads it: the line in the log is all.
    if (gMessagebox || KivoApplication::unattended())
        return;
    KivoMessageBox box(SWInfo::ApplicationName, text, details, nullptr);
    gMessagebox = &box;
    box.exec();
    gMessagebox = nullptr;
}

bool inInterfaceThread()
{
    return qApp && QThread::currentThread() == qApp->thread();
}

// A statement of the interface thread that waits for another workstation's lock holds the
// window, which takes no click meanwhile: the wait cursor shows that it is busy. Qt sends the
// cursor to the display at once, without the event loop.
void showLockWait(bool waiting)
{
    static bool shown = false;
    if (!inInterfaceThread() || !qobject_cast<QGuiApplication*>(qApp) || waiting == shown)
        return;
    shown = waiting;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}
} // namespace

void showLockWaits()
{
    dal::setSqliteLockWaitObserver(&showLockWait);
}

CommandLine parseCommandLine(int argc, char** argv, const OstraVersionInfo& version)
{
    CommandLine result;
    for (int i = 1; i < argc; ++i)
    {
        const char* argument = argv[i];
        if (!argument)
            continue;
        if (startsWith(argument, "-rc"))
        {
            std::string value;
            if (!optionValue(argc, argv, i, "-rc", value))
            {
                result.err += "ERROR: Expected remote control port\n";
                result.exit = true;
                result.exitCode = 1;
                return result;
            }
            result.settings.remoteControlPort = std::atoi(value.c_str());
        }
        else if (startsWith(argument, "-startup"))
        {
            std::string value;
            if (!optionValue(argc, argv, i, "-startup", value))
            {
                result.err += "ERROR: Expected startup sequence \n";
                result.exit = true;
                result.exitCode = 1;
                return result;
            }
            result.settings.startupFile = QString::fromLocal8Bit(Kivo::cyg2dos(value).c_str());
        }
        else if (startsWith(argument, "--versionid") || std::strcmp(argument, "--dumpversion") == 0)
        {
            result.out += version.GetStdVersionId() + "\n";
            result.exit = true;
            return result;
        }
        else if (startsWith(argument, "-vv"))
        {
            result.out += version.GetVersionString(true) + "\n";
            result.exit = true;
            return result;
        }
        else if (startsWith(argument, "-v"))
        {
            result.out += version.GetVersionString(false) + "\n";
            result.exit = true;
            return result;
        }
        else if (std::strcmp(argument, "-d") == 0 || std::strcmp(argument, "--debug") == 0)
        {
            result.out += "debug mode\n";
            result.settings.debug = true;
        }
        else if (startsWith(argument, "-x"))
        {
            result.settings.noEditing = true;
        }
        else if (startsWith(argument, "-db"))
        {
            result.settings.databaseDialog = true;
        }
        else if (startsWith(argument, "-h"))
        {
            result.out += helpText(argv[0] ? argv[0] : "");
            result.exit = true;
            return result;
        }
    }
    return result;
}

bool displayAvailable()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb"))
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

QString settingsDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QLatin1Char('/');
}

QString liveLogPath(const QString& directory)
{
    return directory + SWInfo::NameOfLogFile;
}

QString rotatedLogPath(const QString& directory, int number)
{
    return directory + QStringLiteral("ZRC_GUI.%1.log").arg(number);
}

ErrorValue openInterfaceLog(const QString& directory, std::unique_ptr<QFile>& file)
{
    file.reset(new QFile(liveLogPath(directory)));
    if (!file->open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
    {
        file.reset();
        return ErrorValue();
    }
    if (file->size() <= LogSizeLimit)
        return ErrorValue();

    QFile::remove(rotatedLogPath(directory, 7));
    for (int n = 7; n >= 2; --n)
        QFile::rename(rotatedLogPath(directory, n - 1), rotatedLogPath(directory, n));
    file->copy(rotatedLogPath(directory, 1));
    file->close();
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
    {
        ErrorValue error("%s", file->errorString().toLocal8Bit().constData());
        file.reset();
        return error;
    }
    return ErrorValue();
}

bool confirmInstance(bool anotherInstanceRuns)
{
    if (!anotherInstanceRuns)
        return true;
    StartupDialog question;
    // The window that listens for SIGTERM and SIGINT does not exist yet: the question does, and
    // a signal declines it.
    QSocketNotifier termination(Zr::ZrApplicationWindow::signalSocket(), QSocketNotifier::Read);
    QObject::connect(&termination, &QSocketNotifier::activated, &question,
                     [&question]
                     {
                         if (!Zr::ZrApplicationWindow::readsTermination())
                             return;
                         KivoApplication::setUnattended(true);
                         // Nobody saw the question: the log says how it ended.
                         const Ui_StartupWidget& form = question.form();
                         qWarning("%s", qPrintable(KivoMessageBox::unattendedAnswer(
                                            QStringList({question.title(), form.label->text()}).join(QLatin1Char(' ')),
                                            form.pushButtonQuit->text().remove(QLatin1Char('&')))));
                         question.reject();
                     });
    return question.exec() != 0;
}

int reportCaughtError(const ErrorValue& error)
{
    KivoMessageBox::critical(nullptr, SWInfo::ApplicationName, QStringLiteral("Caught exception, quitting"),
                             QString::fromLocal8Bit(error.getMsg().c_str()));
    // Scripts and the smoke test see the failure.
    return 1;
}

QString levelTag(QtMsgType type)
{
    switch (type)
    {
        case QtWarningMsg:
            return QStringLiteral("WARNING  ] !!! ");
        case QtCriticalMsg:
            return QStringLiteral("CRITICAL ] !!! ");
        case QtFatalMsg:
            return QStringLiteral("FATAL    ] !!! ");
        default:
            return QString();
    }
}

void myMessageOutput(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return;
    const QByteArray tag = levelTag(type).toLatin1();
    const QByteArray text = message.toLocal8Bit();
    {
        QMutexLocker lock(&writeLock());
        std::fprintf(stdout, " [%s %s%s\n", appName.c_str(), tag.constData(), text.constData());
        std::fflush(stdout);
        if (gLogFile)
        {
            const QByteArray stamp =
                QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm:ss")).toLatin1();
            gLogFile->write(stamp + " [" + SWInfo::ApplicationName.toLatin1() + " " + tag + text + "\n");
            gLogFile->flush();
        }
    }

    if (type == QtCriticalMsg && gShowErrorMsg)
    {
        if (inInterfaceThread())
            showBox(QStringLiteral("Critical Error"), message);
        else if (qApp)
            QMetaObject::invokeMethod(
                qApp, [message]() { showBox(QStringLiteral("Critical Error"), message); }, Qt::QueuedConnection);
    }
    else if (type == QtFatalMsg)
    {
        // A box cannot be shown from another thread, and that thread cannot wait for one.
        if (gShowErrorMsg && inInterfaceThread())
            showBox(QStringLiteral("Fatal Error, aborting"), message);
        std::abort();
    }
}
} // namespace ZrStartup
