// Remote-control requests: the input is what a client sends on the service's port (HTTP header
// and SOAP envelope, or a bare envelope). It is served by the service's own request function on
// a long-lived request thread, as the service's request pool serves a connection, with a copy of
// a context set up as the listening one; this thread runs the event loop that the operations
// post to. There is no main window, so an operation that reaches the interface thread is
// answered "Application is shutting down."; everything before it (the HTTP framing, the
// envelope, the arguments and their checks) runs as for a real client.

#include "fuzz/FuzzSupport.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteControlSoap.h"

#include <QApplication>
#include <QEvent>

#include <atomic>
#include <condition_variable>
#include <cstdint>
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

    // Serves one request on the request thread while this thread runs the event loop.
    void serve(soap* copy)
    {
        served = false;
        {
            std::lock_guard<std::mutex> lock(mutex);
            pending = copy;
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
            soap* copy = nullptr;
            {
                std::unique_lock<std::mutex> lock(mutex);
                condition.wait(lock, [this] { return pending != nullptr; });
                std::swap(copy, pending);
            }
            // Serves the request and frees the copy, as for a connection.
            Halvaron::RemoteControl::processSoapRequest(copy);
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
    soap* pending = nullptr;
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Service& s = service();
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    soap* copy = soap_copy(s.listener);
    if (!copy)
        return 0;
    copy->is = &in;
    copy->os = &out;
    s.serve(copy);
    return 0;
}
