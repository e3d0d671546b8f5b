// Activates two processings alternately through the remote-control service, as a client program
// does, against the real main window on a scratch database, and reports the resident size of the
// process after 100 and after 1,000 activations. A growth between them of 20 MB or more fails the
// program: each activation rebuilds the graph, the editor's scene and panels and the viewer, and
// none of that may stay behind.
//
// The real window needs an X display with OpenGL (without one it stops at a message box), so run it
// headless under Xvfb with Mesa's software renderer:
//   LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1200x24" build/bin/bench_remote_activations

#include "tests/support/FreePort.h"
#include "tests/support/TintwerkTestPaths.h"
#include "tests/support/ToolProcess.h"
#include "gui/app/SWInfo.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "remote/RemoteControl.h"
#include "soapH.h"
#include "zrdb/db/zrjob.h"

#include <QApplication>
#include <QEventLoop>
#include <QPixmap>
#include <QSplashScreen>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <future>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
const int reportAfter = 100;
const int activations = 1000;
const double growthBoundMB = 20.0;

// VmRSS of this process in MB (10^6 bytes); 0 when it cannot be read.
double residentMB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
    {
        if (line.compare(0, 6, "VmRSS:") == 0)
            return std::strtod(line.c_str() + 6, nullptr) * 1024.0 / 1e6;
    }
    return 0.0;
}

Halvaron::RemoteControl& service()
{
    return Halvaron::RemoteControlSingleton<Halvaron::RemoteControl>::instance();
}

// The real window with the service, on a first-start database of its own, its first job current.
struct Session
{
    Session()
    {
        char templ[] = "/tmp/bench-activations-XXXXXX";
        if (mkdtemp(templ))
            dir = templ;
        setenv("HOME", dir.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (dir + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (dir + "/data").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        qInstallMessageHandler(
            [](QtMsgType type, const QMessageLogContext&, const QString& text)
            {
                if (type != QtDebugMsg && type != QtInfoMsg)
                    fprintf(stderr, "%s\n", qPrintable(text));
            });
        QCoreApplication::setAttribute(Qt::AA_DontCheckOpenGLContextThreadAffinity);
        static int argc = 1;
        static char name[] = "bench-activations";
        static char* argv[] = {name, nullptr};
        QCoreApplication::setOrganizationName(SWInfo::OrgName);
        app.reset(new KivoApplication(SWInfo::ApplicationName, argc, argv));
        QSplashScreen splash(QPixmap(QStringLiteral(":/kivo-tint-werk-splash-image")));
        window.reset(new Zr::ZrApplicationWindow(*app));
        const ErrorValue created = window->create(splash, false);
        if (created.isError())
        {
            error = "the window cannot be created: " + created.getMsg();
            return;
        }
        window->show(false);
        service().start(testsupport::freePort());
        if (!service().started())
        {
            error = "the service does not start";
            return;
        }
        endpoint = "http://127.0.0.1:" + std::to_string(service().port());
        db::zrjob database(*window->credentials()->getDBConnection());
        db::ResultSet* jobs = database.execute(db::Select(database.job.pkey));
        if (jobs->rowCount() < 1 || window->jobEditor()->expandToJob(jobs->getRow(0)->getData(database.job.pkey)).isError())
        {
            error = "the first-start job cannot be made current";
            return;
        }
        const std::string frame = dir + "/frame.dpx";
        std::string said;
        if (testsupport::runTool({"oiiotool", "--pattern", "constant:color=0.5,0.4,0.3", "64x48", "3", "-d", "uint10",
                                  "-o", frame},
                                 &said) != 0)
        {
            error = "oiiotool cannot write " + frame + ": " + said;
            return;
        }
        // Both processings are the first-start look with a frame in its file input.
        std::string xml = ZrFirstStart::processingXml;
        const std::string empty = "name=\"filename\" value=\"\"";
        xml.replace(xml.find(empty), empty.size(), "name=\"filename\" value=\"" + frame + "\"");
        for (const char* processing : names)
        {
            if (!call([&](soap* c)
                      {
                          ns__setProcessingXmlResponse r;
                          return soap_call_ns__setProcessingXml(c, endpoint.c_str(), nullptr, processing, xml, r);
                      }))
                return;
        }
    }

    ~Session()
    {
        service().beginShutdown();
        window.reset();
        service().stop();
        app.reset();
        if (!dir.empty())
            std::system(("rm -rf '" + dir + "'").c_str());
    }

    // Runs the client call on a thread of its own while this thread's event loop serves it, as the
    // program's loop does; false with the fault in error when it fails.
    template <class Call>
    bool call(Call soapCall)
    {
        QEventLoop loop;
        std::future<std::string> answer = std::async(std::launch::async,
                                                     [&]
                                                     {
                                                         soap* context = soap_new1(SOAP_C_UTFSTRING);
                                                         context->recv_timeout = 120;
                                                         context->send_timeout = 120;
                                                         std::string fault;
                                                         if (soapCall(context) != SOAP_OK)
                                                         {
                                                             const char* text = soap_fault_string(context);
                                                             const char* detail = soap_fault_detail(context);
                                                             fault = std::string(text ? text : "fault") + ": " +
                                                                     (detail ? detail : "");
                                                         }
                                                         soap_destroy(context);
                                                         soap_end(context);
                                                         soap_free(context);
                                                         QMetaObject::invokeMethod(&loop, "quit", Qt::QueuedConnection);
                                                         return fault;
                                                     });
        loop.exec();
        const std::string fault = answer.get();
        if (!fault.empty())
            error = fault;
        return fault.empty();
    }

    bool activate(const char* processing)
    {
        return call(
            [&](soap* c)
            {
                ns__setActiveProcessingResponse r;
                return soap_call_ns__setActiveProcessing(c, endpoint.c_str(), nullptr, processing, r);
            });
    }

    const char* const names[2] = {"bench/look one", "bench/look two"};
    std::string dir;
    std::string error;
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<Zr::ZrApplicationWindow> window;
    std::string endpoint;
};

std::unique_ptr<Session>& session()
{
    static std::unique_ptr<Session> s;
    return s;
}

double afterReport = 0.0;
double afterAll = 0.0;

void BM_AlternateActivations(benchmark::State& state)
{
    Session& s = *session();
    if (!s.error.empty())
    {
        state.SkipWithError(s.error.c_str());
        return;
    }
    int done = 0;
    for (auto _ : state)
    {
        if (!s.activate(s.names[done % 2]))
        {
            state.SkipWithError(s.error.c_str());
            break;
        }
        ++done;
        if (done == reportAfter)
            afterReport = residentMB();
    }
    if (done != activations)
        return;
    afterAll = residentMB();
    state.counters["RSS_MB_after_100"] = afterReport;
    state.counters["RSS_MB_after_1000"] = afterAll;
    state.counters["growth_MB"] = afterAll - afterReport;
}
BENCHMARK(BM_AlternateActivations)->Unit(benchmark::kMillisecond)->Iterations(activations);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (qgetenv("DISPLAY").isEmpty() || (!platform.isEmpty() && !platform.startsWith("xcb")))
    {
        fprintf(stderr, "The main window needs an X display: run this under xvfb-run.\n");
        return 1;
    }
    session().reset(new Session);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Destroyed while main runs: in exit handlers Qt's own global objects are already gone.
    session().reset();
    if (afterAll == 0.0)
        return 1;
    const double growth = afterAll - afterReport;
    printf("resident size after %d activations: %.1f MB\n", reportAfter, afterReport);
    printf("resident size after %d activations: %.1f MB\n", activations, afterAll);
    printf("growth between them: %.1f MB (bound %.0f MB)\n", growth, growthBoundMB);
    return growth < growthBoundMB ? 0 : 1;
}
