// Remote-control requests: the input is what a client sends on the service's port (HTTP header
// and SOAP envelope, or a bare envelope). The server loop's framing finds where the request ends,
// or that it does not say its length, the same whether the bytes come at once or in pieces; a
// complete request is served by the service's own request function on a long-lived request
// thread, as the request pool serves it, with a copy of a context set up as the listening one, and
// answered busy as the loop answers a request that no thread can take. Bytes that are not yet a
// whole request are answered busy as the loop answers one that finds no room to be read. A busy
// answer is the busy fault, however much or little of the request the runtime could read. This
// thread runs the event loop that the operations post to.
// There is no main window, so an operation that reaches the interface thread is answered
// "Application is shutting down."; everything before it (the HTTP framing, the envelope, the
// arguments and their checks) runs as for a real client.

#include "fuzz/FuzzSupport.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteControlSoap.h"
#include "remote/quillRequestFrame.h"

#include <QApplication>
#include <QEvent>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

namespace
{
void dropMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

char appName[] = "fuzz_remote_requests";
char platformOption[] = "-platform";
char platformName[] = "offscreen";

struct Service
{
    Service()
    {
        Halvaron::configureSoapContext(listener, &remote);
        requestThread = std::thread([this] { serveRequests(); });
    }

    // Runs the work on the request thread while this thread runs the event loop.
    void serve(std::function<void()> work)
    {
        served = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending = std::move(work);
        }
        condition.notify_one();
        while (!served)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents();
    }

    void serveRequests()
    {
        for (;;)
        {
            std::function<void()> work;
            {
                std::unique_lock<std::mutex> lock(mutex);
                condition.wait(lock, [this] { return bool(pending); });
                std::swap(work, pending);
            }
            work();
            served = true;
            // Wakes the event loop, which may be waiting for events.
            QCoreApplication::postEvent(&application, new QEvent(QEvent::User));
        }
    }

    int argc = 3;
    char* argv[4] = {appName, platformOption, platformName, nullptr};
    QApplication application{argc, argv};
    Halvaron::RemoteControl remote;
    soap* listener = soap_new();
    std::mutex mutex;
    std::condition_variable condition;
    std::function<void()> pending;
    std::atomic<bool> served{false};
    // Never joined: the service lives as long as the process.
    std::thread requestThread;
};

Service& service()
{
    static Service* s = nullptr;
    if (!s)
    {
        // Every request logs through qDebug; millions of them would only fill the terminal.
        qInstallMessageHandler(dropMessage);
        s = new Service;
    }
    return *s;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::quietLogs();
    service();
    return 0;
}

namespace
{
// The frame's verdict on the bytes sent in pieces of the given size, then ended, as the server loop
// reads them.
quillRequestFrame::Status framed(const char* data, size_t size, size_t piece, size_t& end)
{
    quillRequestFrame frame(Halvaron::RemoteControl::maxRequestBytes);
    quillRequestFrame::Status status = quillRequestFrame::Incomplete;
    for (size_t arrived = 0; arrived < size && status == quillRequestFrame::Incomplete;)
    {
        arrived = std::min(size, arrived + piece);
        status = frame.update(data, arrived, false);
    }
    status = frame.update(data, size, true);
    end = frame.end();
    return status;
}

const char* const busyText = "busy: too many requests at once.";

// The loop's busy answer to the bytes: whatever the runtime makes of them, it is the busy fault.
void answerBusy(soap* busy, const char* bytes, size_t size)
{
    if (Halvaron::faultAnswer(busy, bytes, size, busyText).find(busyText) == std::string::npos)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Service& s = service();
    const char* bytes = reinterpret_cast<const char*>(data);
    quillRequestFrame frame(Halvaron::RemoteControl::maxRequestBytes);
    const quillRequestFrame::Status whole = frame.update(bytes, size, true);
    const size_t end = frame.end();
    size_t endInPieces = 0;
    const size_t piece = size > 0 ? 1 + data[size / 2] % 64 : 1;
    // However the bytes arrive, the request ends in the same place.
    if (framed(bytes, size, piece, endInPieces) != whole ||
        (whole == quillRequestFrame::Complete && end != endInPieces))
        std::abort();
    if (whole != quillRequestFrame::Complete)
    {
        quillRequestFrame arriving(Halvaron::RemoteControl::maxRequestBytes);
        soap* busy =
            arriving.update(bytes, size, false) == quillRequestFrame::Incomplete ? soap_copy(s.listener) : nullptr;
        if (busy)
            answerBusy(busy, bytes, size);
        return 0;
    }

    soap* copy = soap_copy(s.listener);
    if (!copy)
        return 0;
    std::ostringstream out;
    copy->os = &out;
    s.serve([copy, bytes, end] { Halvaron::serveReceived(copy, bytes, end); });

    soap* busy = soap_copy(s.listener);
    if (busy)
        answerBusy(busy, bytes, end);
    return 0;
}
