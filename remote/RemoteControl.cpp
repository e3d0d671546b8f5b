#include "remote/RemoteControl.h"

#include "gui/app/ZrApplicationWindow.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoFieldEdit.h"
#include "gui/toolkit/KivoOperation.h"
#include "remote/RemoteControlResult.h"
#include "remote/RemoteControlSoap.h"
#include "remote/quillServerThread.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QSettings>
#include <QStringList>
#include <QTimer>

#include <boost/thread/thread.hpp>

#include <algorithm>
#include <atomic>
#include <deque>
#include <functional>
#include <poll.h>
#include <sys/socket.h>
#include <set>

namespace Halvaron
{
namespace
{
const char* const listenAddressKey = "RemoteControl/listenAddress";
const char* const allowedPeersKey = "RemoteControl/allowedPeers";
const char* const defaultAddress = "127.0.0.1";

// Whether the client of a waiting request has closed its connection: it can no longer take an answer.
bool clientGone(int socket)
{
    pollfd p{socket, POLLIN | POLLRDHUP, 0};
    if (::poll(&p, 1, 0) <= 0)
        return false;
    if (p.revents & (POLLHUP | POLLERR | POLLRDHUP | POLLNVAL))
        return true;
    char c;
    return ::recv(socket, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

// The SOAP operation of each waiting request's event type, and whether it changes the session.
struct RequestKind
{
    int type;
    const char* name;
    bool changesSession;
};
const RequestKind requestKinds[] = {{RemoteControl::ShowMessageBoxEventType, "showMessageBox", false},
                                    {RemoteControl::SetProcessingXmlEventType, "setProcessingXml", true},
                                    {RemoteControl::SetActiveProcessingEventType, "setActiveProcessing", true},
                                    {RemoteControl::SetRenderTargetEventType, "setRenderTarget", true},
                                    {RemoteControl::AdjustRecordingBufferEventType, "adjustRecordingBuffer", true},
                                    {RemoteControl::StartRecordingEventType, "startRecording", true},
                                    {RemoteControl::IsRecordingEventType, "isRecording", false}};

const RequestKind* requestKind(int type)
{
    for (const RequestKind& kind : requestKinds)
    {
        if (kind.type == type)
            return &kind;
    }
    return nullptr;
}
} // namespace

const char* RemoteControl::shuttingDownText()
{
    return "Application is shutting down.";
}

bool RemoteControl::changesSession(int type)
{
    const RequestKind* kind = requestKind(type);
    return kind && kind->changesSession;
}

bool RemoteControl::waitsForInterface(int type)
{
    return changesSession(type) || type == ShowMessageBoxEventType;
}

struct RemoteControl::Private
{
    std::unique_ptr<boost::thread_group> threads{new boost::thread_group};
    std::unique_ptr<quillServerThread> server;
    boost::mutex initMutex;
    std::atomic<bool> started{false};
    std::atomic<bool> shuttingDown{false};
    boost::mutex bindMutex;
    boost::condition_variable bindCondition;
    int bindState = 0; // 0 pending, 1 bound, -1 failed
    QStringList allowedPeers;
    mutable boost::mutex pendingMutex;
    std::set<std::shared_ptr<RemoteControlResult>> pending;
    // Of the pending requests, those that count against maxWaitingRequests.
    int waitingForInterface = 0;
    // Requests that wait their turn, in their order, until the interface is free for them
    // (interface thread); the timer looks again while any waits.
    std::deque<std::unique_ptr<RequestEvent>> waiting;
    QTimer retry;

    void answerPending(const char* text)
    {
        std::set<std::shared_ptr<RemoteControlResult>> waiting;
        {
            boost::mutex::scoped_lock lock(pendingMutex);
            waiting = pending;
        }
        for (const auto& record : waiting)
            record->finish(ErrorValue("%s", text), 0);
    }
};

RemoteControl::RequestEvent::RequestEvent(EventType type, std::shared_ptr<RemoteControlResult> record)
    : QEvent(static_cast<QEvent::Type>(type)), result(std::move(record))
{
}

RemoteControl::RequestEvent::~RequestEvent() = default;

RemoteControl::RemoteControl()
    : d(new Private), m_application(qobject_cast<KivoApplication*>(QCoreApplication::instance())), m_port(0),
      m_remoteControlled(true)
{
    if (m_application)
        m_mainWindow = dynamic_cast<Zr::ZrApplicationWindow*>(m_application->mainWindow());
    if (m_mainWindow)
    {
        // The window owns the label; it goes with the window.
        QLabel* label = new QLabel(m_mainWindow);
        label->hide();
        // Shown, it takes its one line above the work area; the grid would otherwise share the
        // window's height between the label's row and the work area's.
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        QWidget* central = m_mainWindow->centralWidget();
        if (QGridLayout* grid = central ? qobject_cast<QGridLayout*>(central->layout()) : nullptr)
            grid->addWidget(label, 0, 0);
        m_statusLabel = label;
    }
    d->retry.setInterval(50);
    connect(&d->retry, &QTimer::timeout, this, &RemoteControl::runWaitingRequests);
    // From the event loop, not from inside the operation's end.
    connect(&KivoOperation::notifier(), &KivoOperationNotifier::allEnded, this, &RemoteControl::runWaitingRequests,
            Qt::QueuedConnection);
    connect(&KivoFieldEdit::notifier(), &KivoOperationNotifier::allEnded, this, &RemoteControl::runWaitingRequests,
            Qt::QueuedConnection);
    if (m_mainWindow)
    {
        // Quitting may let the event loop run (a question, the saving): nothing that waits may run then.
        connect(m_mainWindow, &Zr::ZrApplicationWindow::quitStarted, this, &RemoteControl::beginShutdown);
        // Whether the window stays up is known once its close has gone through.
        connect(m_mainWindow, &Zr::ZrApplicationWindow::closeHandled, this, &RemoteControl::resumeUnlessClosed,
                Qt::QueuedConnection);
    }
}

RemoteControl::~RemoteControl()
{
    stop();
}

void RemoteControl::start(int port)
{
    if (d->started || port <= 0)
        return;
    m_port = port;
    qDebug("RemoteControl - ----------------------------------------");
    qDebug("RemoteControl - Remote control service, port %d", port);
    qDebug("RemoteControl - ----------------------------------------");

    QSettings settings;
    const std::string address =
        settings.value(QLatin1String(listenAddressKey), QLatin1String(defaultAddress)).toString().toStdString();
    d->allowedPeers = settings.value(QLatin1String(allowedPeersKey), QLatin1String(defaultAddress)).toStringList();
    d->shuttingDown = false;
    {
        boost::mutex::scoped_lock lock(d->bindMutex);
        d->bindState = 0;
    }
    d->server.reset(new quillServerThread(*this, address, port));
    if (!initialize())
    {
        d->server.reset();
        return;
    }

    // The service counts as started only once its port is bound.
    bool bound = false;
    {
        boost::mutex::scoped_lock lock(d->bindMutex);
        const boost::system_time deadline = quillThread::delaySeconds(10);
        while (d->bindState == 0)
        {
            if (!d->bindCondition.timed_wait(lock, deadline))
                break;
        }
        bound = d->bindState > 0;
    }
    if (!bound)
    {
        stop();
        return;
    }
    qDebug("RemoteControl - Daemon up and running");
    d->started = true;
    if (m_mainWindow)
        m_mainWindow->setWindowTitle(
            (m_mainWindow->windowTitle() + QStringLiteral(" [Remote Controllable :%1]").arg(port)).toStdString());
}

bool RemoteControl::initialize()
{
    boost::mutex::scoped_lock lock(d->initMutex);
    qDebug("RemoteControl - Daemon initializes");
    try
    {
        d->threads->create_thread([this]() { serverThread(d->server.get()); });
        for (int i = 0; i < requestThreadCount; ++i)
            d->threads->create_thread([this]() { d->server->serveRequests(); });
    }
    catch (const boost::thread_resource_error&)
    {
        qDebug("RemoteControl - [Server] Error creating a new thread");
        d->server->shutdown();
        lock.unlock();
        d->threads->join_all();
        d->threads.reset(new boost::thread_group);
        return false;
    }
    qDebug("RemoteControl - Server started");
    return true;
}

void RemoteControl::waitForInitialization()
{
    boost::mutex::scoped_lock lock(d->initMutex);
}

void RemoteControl::reportBound(bool bound)
{
    {
        boost::mutex::scoped_lock lock(d->bindMutex);
        d->bindState = bound ? 1 : -1;
    }
    d->bindCondition.notify_all();
    if (!bound)
        d->started = false;
}

void RemoteControl::serverFailed()
{
    d->started = false;
}

void RemoteControl::stop()
{
    if (!d->server)
        return;
    // Requests still queued or waiting are answered that the service ends, before the threads go.
    {
        boost::mutex::scoped_lock lock(d->pendingMutex);
        d->shuttingDown = true;
    }
    d->server->shutdown();
    d->answerPending(shuttingDownText());
    d->retry.stop();
    d->waiting.clear();
    d->threads->join_all();
    d->threads.reset(new boost::thread_group);
    d->server.reset();
    qDebug("RemoteControl - Server stopped");
    d->started = false;
}

void RemoteControl::beginShutdown()
{
    {
        boost::mutex::scoped_lock lock(d->pendingMutex);
        d->shuttingDown = true;
    }
    if (d->server)
        d->server->answerShuttingDown(true);
    d->answerPending(shuttingDownText());
    d->retry.stop();
    d->waiting.clear();
}

void RemoteControl::resumeUnlessClosed()
{
    if (!d->server || !m_mainWindow || !m_mainWindow->isVisible() || KivoApplication::unattended())
        return;
    {
        boost::mutex::scoped_lock lock(d->pendingMutex);
        d->shuttingDown = false;
    }
    d->server->answerShuttingDown(false);
}

bool RemoteControl::started() const
{
    return d->started;
}

QLabel* RemoteControl::statusLabel() const
{
    return m_statusLabel.data();
}

Zr::ZrApplicationWindow* RemoteControl::mainWindow() const
{
    return m_mainWindow.data();
}

bool RemoteControl::shuttingDown() const
{
    return d->shuttingDown;
}

int RemoteControl::waitingRequests() const
{
    return static_cast<int>(d->waiting.size());
}

int RemoteControl::requestsAwaitingAnswer() const
{
    boost::mutex::scoped_lock lock(d->pendingMutex);
    return static_cast<int>(d->pending.size());
}

quillServerThread* RemoteControl::getServerThread()
{
    return d->server.get();
}

bool RemoteControl::peerAllowed(const QString& address) const
{
    if (address.isEmpty())
        return false;
    for (const QString& peer : d->allowedPeers)
    {
        if (peer.trimmed() == address)
            return true;
    }
    return false;
}

void* RemoteControl::serverThread(void* serverThreadObject)
{
    static_cast<quillServerThread*>(serverThreadObject)->run();
    return nullptr;
}

void* RemoteControl::processSoapRequest(void* soapCopy)
{
    soap* copy = static_cast<soap*>(soapCopy);
    qDebug("RemoteControl - [Server] Soap request");
    soap_serve(copy);
    soap_destroy(copy);
    soap_end(copy);
    soap_free(copy);
    qDebug("RemoteControl - [Server] Soap request done");
    return nullptr;
}

void RemoteControl::admit(RequestEvent& event)
{
    // A request that gave up meanwhile never runs.
    if (event.result && !event.result->abandoned())
        d->waiting.push_back(event.clone());
    runWaitingRequests();
}

void RemoteControl::runWaitingRequests()
{
    const auto isBox = [](const std::unique_ptr<RequestEvent>& waiting)
    { return static_cast<int>(waiting->type()) == ShowMessageBoxEventType; };
    // The waiting requests (or their boxes alone) are told what they wait for, should they give up.
    const auto holdBack = [this, &isBox](const QString& reason, bool boxesOnly)
    {
        const std::string told = reason.toStdString();
        for (const std::unique_ptr<RequestEvent>& waiting : d->waiting)
        {
            if (!boxesOnly || isBox(waiting))
                waiting->result->holdBack(told);
        }
    };
    const auto retryLater = [this]
    {
        if (!d->retry.isActive())
            d->retry.start();
    };
    while (!d->waiting.empty())
    {
        if (shuttingDown())
        {
            d->waiting.clear();
            break;
        }
        if (d->waiting.front()->result->abandoned())
        {
            d->waiting.pop_front();
            continue;
        }
        const QString reason = busyReason();
        if (!reason.isEmpty())
        {
            holdBack(reason, false);
            retryLater();
            return;
        }
        // One client's box on the screen at a time: a box under another would have taken the keys
        // meant for the one on top unseen. The boxes keep their order; the requests behind them
        // that are no box go on meanwhile, as they do beside the box on the screen.
        auto next = d->waiting.begin();
        const QString boxShown = shownClientBox();
        if (!boxShown.isEmpty())
        {
            holdBack(boxShown, true);
            next = std::find_if(d->waiting.begin(), d->waiting.end(),
                                [&isBox](const std::unique_ptr<RequestEvent>& waiting) { return !isBox(waiting); });
            if (next == d->waiting.end())
            {
                retryLater();
                return;
            }
        }
        std::unique_ptr<RequestEvent> request = std::move(*next);
        d->waiting.erase(next);
        // The request thread may have given up just now; then the request never runs.
        if (!request->result->start())
            continue;
        if (!changesSession(request->type()))
        {
            // A message box holds only itself: those behind it run from inside its loop.
            if (!d->waiting.empty())
                d->retry.start();
            executeRequest(*request);
            continue;
        }
        // Requests arriving meanwhile (the rebuild lets the event loop run) wait for this one.
        const KivoOperation operation(QStringLiteral("remote ") +
                                      QString::fromLatin1(requestKind(request->type())->name));
        executeRequest(*request);
    }
    d->retry.stop();
}

ErrorValue RemoteControl::waitForRemoteControlResult(std::unique_ptr<RequestEvent> event, int& result,
                                                     int clientSocket)
{
    result = 0;
    if (!remoteControlled())
        return ErrorValue("Remote Control not started.");
    const bool queued = waitsForInterface(event->type());
    std::shared_ptr<RemoteControlResult> record = event->result;
    {
        boost::mutex::scoped_lock lock(d->pendingMutex);
        if (d->shuttingDown)
            return ErrorValue("%s", shuttingDownText());
        if (queued && d->waitingForInterface >= maxWaitingRequests)
        {
            // Beyond the bound it would hold a thread that the calls answering at once need.
            std::string reason;
            for (auto it = d->pending.cbegin(); reason.empty() && it != d->pending.cend(); ++it)
                reason = (*it)->heldBackBy();
            if (!reason.empty())
                reason = " (" + reason + ")";
            return ErrorValue("busy: %d requests are waiting already%s.", d->waitingForInterface, reason.c_str());
        }
        if (queued)
            ++d->waitingForInterface;
        d->pending.insert(record);
    }
    QCoreApplication::postEvent(this, event.release());
    std::function<bool()> gone;
    if (clientSocket >= 0)
        gone = [clientSocket] { return clientGone(clientSocket); };
    const bool answered = record->wait(gone);
    {
        boost::mutex::scoped_lock lock(d->pendingMutex);
        d->pending.erase(record);
        if (queued)
            --d->waitingForInterface;
    }
    // A request that gave up as the quit began is answered as those the quit ends.
    if (!answered && shuttingDown())
        return ErrorValue("%s", shuttingDownText());
    if (!answered && queued)
    {
        // Never started, and it never will: the interface thread starts a request only while it waits.
        std::string reason = record->heldBackBy();
        if (reason.empty() && KivoOperation::anyRunning())
            reason = "operation '" + KivoOperation::outermost().toStdString() + "' is running";
        if (reason.empty())
            reason = "the interface has not taken the request up";
        return ErrorValue("busy: %s.", reason.c_str());
    }
    if (!answered)
        return ErrorValue("Request timed out.");
    result = record->result();
    return record->error();
}
} // namespace Halvaron
