// KIVOTintwerk: reads the command line, opens the interface log, installs the message and signal
// handlers, builds the main window and runs the event loop.
#include "foundation/KivoMem/ProcessHeap.h"
#include "foundation/LoggerSingleton.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrStartup.h"
#include "gui/app/ZrVersion.h"
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/toolkit/KivoApplication.h"
#include "remote/RemoteControl.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPixmap>
#include <QSplashScreen>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace
{
Halvaron::RemoteControl& remoteControl()
{
    return Halvaron::RemoteControlSingleton<Halvaron::RemoteControl>::instance();
}

void installSignalHandler(int signal, const char* failure)
{
    struct sigaction action;
    action.sa_handler = Zr::ZrApplicationWindow::unixSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    if (sigaction(signal, &action, nullptr) != 0)
        qFatal("%s", failure);
}
} // namespace

int main(int argc, char** argv)
{
    ProcessHeap::useProgramSettings();
    gMessagebox = nullptr;
    gLogDir = QStringLiteral(".");
    const ZrVersion version(SWInfo::ApplicationName.toStdString());

    const ZrStartup::CommandLine commandLine = ZrStartup::parseCommandLine(argc, argv, version);
    std::fputs(commandLine.out.c_str(), stdout);
    std::fflush(stdout);
    std::fputs(commandLine.err.c_str(), stderr);
    if (commandLine.exit)
        return commandLine.exitCode;
    const ZrStartup::Settings& settings = commandLine.settings;

    // Without a display the interface cannot start; say so instead of letting the platform abort.
    if (!ZrStartup::displayAvailable())
    {
        std::fputs("ERROR: Cannot connect to a display. Set DISPLAY to a running X server.\n", stderr);
        return 1;
    }

    QCoreApplication::setOrganizationName(SWInfo::OrgName);
    QCoreApplication::setApplicationName(SWInfo::ApplicationName);
    gLogDir = ZrStartup::settingsDirectory();
    // On the very first start nothing has made the directory yet; without it that run has no log.
    QDir().mkpath(gLogDir);
    std::unique_ptr<QFile> logFile;
    const ErrorValue logError = ZrStartup::openInterfaceLog(gLogDir, logFile);
    if (logError.isError())
        qFatal("%s", logError.getMsg().c_str());
    gLogFile = logFile.get();

    qInstallMessageHandler(ZrStartup::myMessageOutput);
    ZrStartup::showLockWaits();
    installSignalHandler(SIGTERM, "Cannot register signal handler (SIGTERM)");
    installSignalHandler(SIGINT, "Cannot register signal handler (SIGINT)");
    KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
    QLocale::setDefault(QLocale(QLocale::C, QLocale::AnyCountry));
    QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);

    int exitCode = 0;
    {
        KivoApplication application(SWInfo::ApplicationName, argc, argv);
        application.setQuitOnLastWindowClosed(true);
        if (!ZrStartup::confirmInstance(application.isSecondary()))
        {
            // The user keeps the running instance: it comes to the front. A signal only ends this one.
            if (!KivoApplication::unattended())
                application.sendMessage(QString());
            gLogFile = nullptr;
            return 0;
        }

        QPixmap splashPixmap(QStringLiteral(":/kivo-tint-werk-splash-image"));
        QSplashScreen splash(splashPixmap);
        splash.show();
        splash.showMessage(QObject::tr("Starting application ..."), Qt::AlignLeft | Qt::AlignTop, Qt::darkBlue);
        QCoreApplication::processEvents();

        ErrorValue caught;
        bool failed = false;
        // The service takes the window at its creation, so it exists only once the window does.
        bool remoteControlCreated = false;
        try
        {
            Zr::ZrApplicationWindow window(application);
            const ErrorValue created = window.create(splash, settings.databaseDialog);
            if (created.isError())
                throw created;
            if (settings.remoteControlPort > 0)
            {
                remoteControl().start(settings.remoteControlPort);
                remoteControlCreated = true;
                // The program goes on without its service; the title tells, as a box would hold an
                // unattended start.
                if (!remoteControl().started())
                    window.setWindowTitle(window.windowTitle() +
                                          QStringLiteral(" [Remote Control not running: port %1 cannot be used]")
                                              .arg(settings.remoteControlPort));
            }
            gShowErrorMsg = true;
            window.showLaidOut();
            splash.finish(&window);
            application.setActivationWindow(&window, true);

            if (!settings.startupFile.isEmpty())
                window.loadSequence(settings.startupFile, true);
            // A signal handled while the window was shown may have closed it already; the
            // application's quit would then have come before its event loop.
            if (window.isVisible())
                application.exec();
            if (remoteControlCreated)
                remoteControl().beginShutdown();
        }
        catch (ErrorValue& error)
        {
            caught = error;
            failed = true;
            if (remoteControlCreated)
                remoteControl().beginShutdown();
        }
        if (failed)
            exitCode = ZrStartup::reportCaughtError(caught);
        if (remoteControlCreated)
            remoteControl().stop();
        gLogFile = nullptr;
        logFile.reset();
        LoggerSingleton::cleanup();
    }
    return exitCode;
}
