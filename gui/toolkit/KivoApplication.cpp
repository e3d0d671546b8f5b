/*
 * Sets up the Qt application: its identity, the single-instance test, fonts, style sheet and debug
 * switch. The process that gets the lock file is primary and listens on a local socket; a later
 * one is secondary and can send it a text with sendMessage(), which the primary emits as
 * messageReceived. That signal can also bring the activation window to the front. File-open events
 * from the system are posted to the main window, which has to be set first.
 */
#include "gui/toolkit/KivoApplication.h"

#include "gui/toolkit/KivoMainWindow.h"
#include "gui/toolkit/KivoStyle.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileOpenEvent>
#include <QFontDatabase>
#include <QIcon>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTextStream>

#include <atomic>
#include <cstring>

// Q_INIT_RESOURCE does not work inside a namespace, hence a static function at global scope.
static void initToolkitResources()
{
    Q_INIT_RESOURCE(KivoApplication);
}

static void cleanupToolkitResources()
{
    Q_CLEANUP_RESOURCE(KivoApplication);
}

namespace
{
const char* const OrganisationDomain = "kivo-digital.com";

// Lock and message socket of the instances of one program and user: the path without extension.
QString instancePath(const QString& name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    QString user = qEnvironmentVariable("USER");
    // The value of USER at the end separates users who share the temporary directory.
    return dir + QStringLiteral("/KIVO-") + name + QLatin1Char('-') + user;
}

QString instanceServerName(const QString& name)
{
    const QString path = instancePath(name) + QStringLiteral(".socket");
    // A local socket path holds at most 107 bytes; a long runtime directory falls back to a name in
    // the temporary directory.
    if (QFile::encodeName(path).size() < 100)
        return path;
    // qHash without a seed gives the same number in each process, so primary and secondary arrive
    // at the same name on their own.
    return QStringLiteral("KIVO-") + QString::number(qHash(path), 16);
}

// A message is one UTF-8 text sent over its own connection; the sender closes it when done.
const int MessageLimit = 64 * 1024;
} // namespace

KivoApplication::KivoApplication(const QString& name, int& argc, char** argv)
    : QApplication(argc, argv), m_debugMode(false), m_mainWindow(nullptr)
{
    initToolkitResources();
    setApplicationName(name);
    // Default-constructed QSettings objects find their storage through the organisation and
    // application names.
    setOrganizationName(QStringLiteral("KIVO"));
    setOrganizationDomain(QString::fromLatin1(OrganisationDomain));

    // The instance test stands where the Qt 4 program had its single-application base: the
    // first instance holds the lock for its lifetime, later ones start as secondary.
    m_instanceLock.reset(new QLockFile(instancePath(name) + QStringLiteral(".lock")));
    // With 0 the lock does not go stale by age, which a program running longer than the default 30
    // seconds needs. QLockFile still detects a lock whose process has died.
    m_instanceLock->setStaleLockTime(0);
    // Tries without waiting. Any failure makes this instance secondary, and the null pointer is
    // what isPrimary() tests.
    if (!m_instanceLock->tryLock(0))
        m_instanceLock.reset();
    // A secondary needs the name too, since sendMessage() connects to it.
    m_instanceServerName = instanceServerName(name);
    if (m_instanceLock)
        listenForInstances(m_instanceServerName);

    setStyle(new KivoStyle);
    setWindowIcon(QIcon(QStringLiteral(":/Icon")));
    applyStyle();
    m_mainWindow = nullptr;
    // The reset has to precede the command line, or it would undo a "-d".
    m_debugMode = false;
    readCommandLineParameter(argc, argv);
}

KivoApplication::~KivoApplication()
{
    cleanupToolkitResources();
}

// Null when there is no application object or it is of another class.
KivoApplication* KivoApplication::get()
{
    return qobject_cast<KivoApplication*>(QCoreApplication::instance());
}

namespace
{
// Atomic and outside the object, so it can be set and read from any thread, even before the
// application exists.
std::atomic<bool> g_unattended{false};
} // namespace

bool KivoApplication::unattended()
{
    return g_unattended.load();
}

void KivoApplication::setUnattended(bool unattended)
{
    g_unattended.store(unattended);
}

void KivoApplication::setMainWindow(KivoMainWindow* window)
{
    m_mainWindow = window;
    if (window)
        setWindowIcon(QIcon(QStringLiteral(":/Icon")));
}

bool KivoApplication::isPrimary() const
{
    return m_instanceLock != nullptr;
}

void KivoApplication::listenForInstances(const QString& name)
{
    // The first instance holds the lock, so a socket file left by a crashed one is stale.
    QLocalServer::removeServer(name);
    m_instanceServer = new QLocalServer(this);
    // The option takes effect only when set before listen().
    m_instanceServer->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_instanceServer->listen(name))
    {
        // Not fatal: this instance stays primary but receives no messages.
        qWarning("Instance messages cannot be received: %s", qPrintable(m_instanceServer->errorString()));
        delete m_instanceServer;
        m_instanceServer = nullptr;
        return;
    }
    connect(m_instanceServer, &QLocalServer::newConnection, this, &KivoApplication::readInstanceMessage);
}

void KivoApplication::readInstanceMessage()
{
    // One newConnection signal can stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = m_instanceServer->nextPendingConnection())
    {
        // The message is whole when the sender closes its end.
        connect(socket, &QLocalSocket::readyRead, socket,
                [socket]()
                {
                    if (socket->bytesAvailable() > MessageLimit)
                    {
                        // Set before abort(), which can emit disconnected at once; the handler
                        // below needs the mark to drop the message. The limit itself still passes:
                        // 65536 bytes are accepted, 65537 refused.
                        socket->setProperty("refused", true);
                        socket->abort();
                    }
                });
        connect(socket, &QLocalSocket::disconnected, this,
                [this, socket]()
                {
                    // Nothing was read until now, so this returns the whole message even if it
                    // arrived in several pieces.
                    const QByteArray data = socket->readAll();
                    // The socket is still emitting its signal, so it must not be deleted directly.
                    socket->deleteLater();
                    if (!socket->property("refused").toBool())
                        emit messageReceived(QString::fromUtf8(data));
                });
    }
}

// Returns true once all bytes are written to the socket, which does not tell whether the primary
// has handled them. A primary instance, a text over the limit and a timeout give false.
bool KivoApplication::sendMessage(const QString& message, int timeoutMs)
{
    if (isPrimary())
        return false;
    const QByteArray data = message.toUtf8();
    if (data.size() > MessageLimit)
        return false;
    QLocalSocket socket;
    socket.connectToServer(m_instanceServerName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(data);
    while (socket.bytesToWrite() > 0)
    {
        // The timeout applies to each wait, so the whole call can take several times timeoutMs.
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    // The socket may already be closed, and waitForDisconnected() is not allowed on an unconnected
    // one.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void KivoApplication::setActivationWindow(QWidget* window, bool activateOnMessage)
{
    m_activationWindow = window;
    // Without this, each call with activateOnMessage set would add a connection, and one message
    // would activate the window several times.
    disconnect(m_activateOnMessage);
    m_activateOnMessage = QMetaObject::Connection();
    if (activateOnMessage)
        m_activateOnMessage = connect(this, &KivoApplication::messageReceived, this, &KivoApplication::activateWindow);
}

QWidget* KivoApplication::activationWindow() const
{
    return m_activationWindow.data();
}

void KivoApplication::activateWindow()
{
    QWidget* window = m_activationWindow.data();
    if (!window)
        return;
    // Clears just the minimized bit, so a maximised window comes back maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->raise();
    window->activateWindow();
}

// Starts at 1 because argv[0] is the program itself; other arguments are passed over.
void KivoApplication::readCommandLineParameter(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
    {
        if (argv[i] && (std::strcmp(argv[i], "-d") == 0 || std::strcmp(argv[i], "--debug") == 0))
            m_debugMode = true;
    }
}

QFont KivoApplication::installResourceFont(const QString& path, int size, QFont::StyleStrategy strategy)
{
    qDebug() << "[KivoApplication] Installing Resource Font" << path;
    const int id = QFontDatabase::addApplicationFont(path);
    if (id == -1)
    {
        QMessageBox::critical(nullptr, tr("Internal Error"), tr("Error loading font:\nResource missing."),
                              QMessageBox::Ok);
        // The default font lets applyStyle() carry on with a usable family name after the message.
        return QFont();
    }
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty())
    {
        QMessageBox::critical(nullptr, tr("Internal Error"), tr("Error loading font:\nThe font is empty."),
                              QMessageBox::Ok);
        return QFont();
    }
    QFont font;
    font.setFamily(families.first());
    font.setPointSize(size == -1 ? 10 : size);
    font.setStyleHint(QFont::AnyStyle, strategy);
    // The pixel size replaces the point size set above: 8 means 8 pixels, while -1 keeps 10
    // points.
    if (size != -1)
        font.setPixelSize(size);
    qDebug() << "[KivoApplication] Installed Resource Font" << font.family();
    return font;
}

void KivoApplication::applyStyle()
{
    // The fonts come first because their family names are put into the sheet below.
    m_pixelFont = installResourceFont(QStringLiteral(":/KIVOPixelFont"), 8, QFont::NoAntialias);
    m_titleFont = installResourceFont(QStringLiteral(":/KIVOTitleFont"), -1, QFont::PreferDefault);

    auto readText = [](const QString& path)
    {
        QFile file(path);
        // A sheet that cannot be opened counts as empty text.
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            return QString();
        QTextStream in(&file);
        return in.readAll();
    };

    QString sheet = readText(QStringLiteral(":/KIVOStyle"));
    // Sorting by name fixes the order of the sheets, which matters because a later rule wins over
    // an equally specific earlier one.
    const QFileInfoList entries =
        QDir(QStringLiteral(":/"))
            .entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& entry : entries)
    {
        if (entry.fileName().startsWith(QLatin1String("Style")))
            sheet += QLatin1Char('\n') + readText(entry.filePath());
    }
    // Done after joining, so the placeholders work in the main sheet and in the added ones.
    sheet.replace(QLatin1String("__KIVO_PIXEL_FONT_"), m_pixelFont.family());
    sheet.replace(QLatin1String("__KIVO_TITLE_FONT_"), m_titleFont.family());
    setStyleSheet(sheet);
}

bool KivoApplication::event(QEvent* e)
{
    if (e->type() == QEvent::FileOpen)
    {
        const QString file = static_cast<QFileOpenEvent*>(e)->file();
        // A missing file, or an event before setMainWindow(), posts nothing but still counts as
        // handled.
        if (QFileInfo::exists(file) && m_mainWindow)
        {
            // The event queue takes ownership of the new event, and the window receives it on a
            // later pass of the event loop.
            QCoreApplication::postEvent(m_mainWindow, new StartupEvent(file));
            qDebug() << "STARTUP EVENT POSTED !!! ";
        }
        return true;
    }
    return QApplication::event(e);
}
