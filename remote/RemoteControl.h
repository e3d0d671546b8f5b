#ifndef REMOTE_REMOTECONTROL_H
#define REMOTE_REMOTECONTROL_H

#include "foundation/ErrorValue.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstddef>
#include <memory>

class KivoApplication;
class QLabel;
class QMessageBox;
class quillServerThread;

namespace Zr
{
class ZrApplicationWindow;
}

namespace Halvaron
{
class RemoteControlResult;

// The remote-control service: a SOAP server on its own thread whose requests are served by a
// small pool of request threads; operations that touch the interface are posted to this object,
// which lives in the interface thread, and executed there by customEvent.
class RemoteControl : public QObject
{
    Q_OBJECT

public:
    enum EventType
    {
        StartEventType = 1000,
        StopEventType = 1001,
        ShowMessageBoxEventType = 1010,
        SetProcessingXmlEventType = 1011,
        SetActiveProcessingEventType = 1012,
        SetRenderTargetEventType = 1013,
        AdjustRecordingBufferEventType = 1020,
        StartRecordingEventType = 1021,
        IsRecordingEventType = 1022
    };

    // Runtime limits.
    // Requests that may wait for the interface at the same time (those that change the session and
    // message boxes); one more is answered busy at once. The spare threads serve the calls that
    // answer at once however many wait.
    static constexpr int maxWaitingRequests = 8;
    static constexpr int spareRequestThreads = 4;
    static constexpr int requestThreadCount = maxWaitingRequests + spareRequestThreads;
    // Requests that have arrived whole and wait for a request thread; one more is answered busy.
    static constexpr int maxQueuedConnections = 16;
    static constexpr int acceptTimeoutSeconds = 3;
    // A request is read without a thread of its own until all of it has arrived. A connection that
    // sends nothing for idleTimeoutSeconds, or has not sent its whole request after
    // requestArrivalSeconds, is closed. At most maxWaitingConnections are read at a time, fewer when
    // the process may not open reservedDescriptors more; beyond them the oldest of those that have
    // sent nothing (else the oldest) makes room, but never one younger than youngConnectionSeconds:
    // a client that has just connected is about to speak.
    static constexpr int idleTimeoutSeconds = 2;
    static constexpr int requestArrivalSeconds = 10;
    static constexpr int maxWaitingConnections = 1024;
    static constexpr int reservedDescriptors = 256;
    static constexpr int youngConnectionSeconds = 1;
    static constexpr size_t maxRequestBytes = 32u * 1024u * 1024u;
    // Requests up to smallRequestBytes are always read; the bytes of larger ones, while read or
    // served, share maxHeldRequestBytes, and a connection waits for its share, for
    // idleTimeoutSeconds at most: then it is answered busy.
    static constexpr size_t smallRequestBytes = 64u * 1024u;
    static constexpr size_t maxHeldRequestBytes = 128u * 1024u * 1024u;
    static constexpr int socketTimeoutSeconds = 10;
    static constexpr int transferTimeoutSeconds = 30;
    // The default of the request limit: a request that has not started by then gives up.
    static constexpr int requestTimeoutSeconds = 30;
    // How long a client's box stays on the screen unanswered.
    static constexpr int messageBoxTimeoutSeconds = 600;

    class StartEvent : public QEvent
    {
    public:
        explicit StartEvent(const QString& address)
            : QEvent(static_cast<QEvent::Type>(StartEventType)), clientAddress(address)
        {
        }
        QString clientAddress;
    };

    class StopEvent : public QEvent
    {
    public:
        StopEvent() : QEvent(static_cast<QEvent::Type>(StopEventType)) {}
    };

    // An operation whose request waits: it carries the record its request waits on.
    class RequestEvent : public QEvent
    {
    public:
        RequestEvent(EventType type, std::shared_ptr<RemoteControlResult> record);
        ~RequestEvent() override;
        // A copy that outlives the posted event, for a request that waits its turn.
        virtual std::unique_ptr<RequestEvent> clone() const = 0;
        std::shared_ptr<RemoteControlResult> result;
    };

    // The request event of one type, copied as that type.
    template <class Event, EventType eventType>
    class Request : public RequestEvent
    {
    public:
        explicit Request(std::shared_ptr<RemoteControlResult> record) : RequestEvent(eventType, std::move(record)) {}
        std::unique_ptr<RequestEvent> clone() const override
        {
            return std::make_unique<Event>(static_cast<const Event&>(*this));
        }
    };

    class ShowMessageBoxEvent : public Request<ShowMessageBoxEvent, ShowMessageBoxEventType>
    {
    public:
        using Request::Request;
        QString title, message, button0, button1;
    };

    class SetProcessingXmlEvent : public Request<SetProcessingXmlEvent, SetProcessingXmlEventType>
    {
    public:
        using Request::Request;
        QString name, xml;
    };

    class SetActiveProcessingEvent : public Request<SetActiveProcessingEvent, SetActiveProcessingEventType>
    {
    public:
        using Request::Request;
        QString name;
    };

    class SetRenderTargetEvent : public Request<SetRenderTargetEvent, SetRenderTargetEventType>
    {
    public:
        using Request::Request;
        QString node, port;
    };

    class AdjustRecordingBufferEvent : public Request<AdjustRecordingBufferEvent, AdjustRecordingBufferEventType>
    {
    public:
        using Request::Request;
        QString node;
        int imageCount = 0;
    };

    class StartRecordingEvent : public Request<StartRecordingEvent, StartRecordingEventType>
    {
    public:
        using Request::Request;
    };

    class IsRecordingEvent : public Request<IsRecordingEvent, IsRecordingEventType>
    {
    public:
        using Request::Request;
    };

    // Takes the main window from the application object, so it must come after the window.
    RemoteControl();
    ~RemoteControl() override;

    void start(int port);
    // Stops accepting, answers the requests still waiting and joins the server and request threads.
    void stop();
    // Once the program begins to quit: answers waiting requests, and those that come from now on,
    // that the program is shutting down, and ignores events, so that nothing reaches the window
    // while it is taken down.
    void beginShutdown();

    bool initialize();
    void waitForInitialization();
    // Posts the request's event and waits for the interface thread's answer, the record's deadline
    // or, given the client's socket, until the client has gone.
    ErrorValue waitForRemoteControlResult(std::unique_ptr<RequestEvent> event, int& result, int clientSocket = -1);
    // The answer of requests that the shut-down ends.
    static const char* shuttingDownText();
    // Whether a request of the type changes the session: it runs as an operation of the interface,
    // so that the requests after it wait until it has ended.
    static bool changesSession(int type);
    // Whether a request of the type waits its turn: it starts only when no operation of the
    // interface runs and no dialog or menu of the user's is open, in the order the requests came,
    // and it counts against maxWaitingRequests. A message box does, and holds only itself once shown,
    // but for the other message boxes: they wait until it is answered.
    static bool waitsForInterface(int type);

    bool started() const;
    int port() const { return m_port; }
    bool remoteControlled() const { return m_remoteControlled; }
    bool shuttingDown() const;
    // Requests that wait their turn for the interface to be free (interface thread).
    int waitingRequests() const;
    // Requests whose thread waits for their answer from the interface thread (any thread).
    int requestsAwaitingAnswer() const;
    quillServerThread* getServerThread();
    QLabel* statusLabel() const;
    Zr::ZrApplicationWindow* mainWindow() const;

    // Whether a connection from this address may be served.
    bool peerAllowed(const QString& address) const;

    // Called by the server thread.
    void reportBound(bool bound);
    void serverFailed();
    static void* serverThread(void* serverThreadObject);
    static void* processSoapRequest(void* soapCopy);

protected:
    void customEvent(QEvent* event) override;

private:
    struct Private;

    void executeRequest(RequestEvent& event);
    // After the window's close handling: a close that left the window up ends nothing, and the
    // service serves again.
    void resumeUnlessClosed();
    // Queues a request that waits its turn behind those waiting, and runs what may run.
    void admit(RequestEvent& event);
    // Runs the waiting requests, in their order, while the interface is free.
    void runWaitingRequests();
    // Why a request that waits its turn cannot start now; empty when it can.
    QString busyReason() const;
    // Why a client's box cannot come up now: another client's box is on the screen. Empty when none is.
    QString shownClientBox() const;
    int showMessageBox(ShowMessageBoxEvent& event);
    int setProcessingXml(SetProcessingXmlEvent& event);
    int setActiveProcessing(SetActiveProcessingEvent& event);
    int setRenderTarget(SetRenderTargetEvent& event);
    int adjustRecordingBuffer(AdjustRecordingBufferEvent& event);
    int startRecording();
    int isRecording();

    std::unique_ptr<Private> d;
    KivoApplication* m_application;
    QPointer<Zr::ZrApplicationWindow> m_mainWindow;
    QPointer<QLabel> m_statusLabel;
    int m_port;
    bool m_remoteControlled;
    // The client's box on the screen, while one is.
    QPointer<QMessageBox> m_shownBox;
};

// The one service of the process, created on first use.
template <class T>
class RemoteControlSingleton
{
public:
    static T& instance()
    {
        static T object;
        return object;
    }
};
} // namespace Halvaron

#endif
