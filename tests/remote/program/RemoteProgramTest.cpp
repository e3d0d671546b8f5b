// The program started with "-rc": it serves on the port while its window is up and lets go of
// it when SIGTERM closes the window; a stored processing that cannot be built does not hold its
// start, and a message box open at SIGTERM answers that the program ends.
#include "tests/support/FreePort.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "soapH.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <future>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
using testsupport::freePort;

int askVersion(int port, std::string& application)
{
    soap* context = soap_new1(SOAP_C_UTFSTRING);
    context->connect_timeout = 5;
    context->recv_timeout = 30;
    ns__getVersionResponse response;
    const std::string endpoint = "http://127.0.0.1:" + std::to_string(port);
    const int code = soap_call_ns__getVersion(context, endpoint.c_str(), nullptr, response);
    application = response.version.application;
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return code;
}
// The program with a home of its own; it is ended with SIGTERM when the test is done with it.
struct Program
{
    explicit Program(const QString& homePath) : root(homePath)
    {
        process.setProcessEnvironment(testsupport::programEnvironment(root, true));
        process.setWorkingDirectory(root);
    }
    ~Program()
    {
        if (process.state() != QProcess::NotRunning)
        {
            process.kill();
            process.waitForFinished(30000);
        }
    }
    // Starts with "-rc" and waits until the port answers (or the program has ended).
    bool start()
    {
        port = freePort();
        process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), {QStringLiteral("-rc"), QString::number(port)});
        if (!process.waitForStarted(10000))
            return false;
        QElapsedTimer timer;
        timer.start();
        std::string version;
        while (timer.elapsed() < 120000 && process.state() == QProcess::Running)
        {
            if (askVersion(port, version) == SOAP_OK)
                return true;
            QThread::msleep(200);
        }
        return false;
    }
    bool terminate()
    {
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }
    QString find(const QString& fileName) const
    {
        QDirIterator files(root, {fileName}, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        return files.hasNext() ? files.next() : QString();
    }
    std::string endpoint() const { return "http://127.0.0.1:" + std::to_string(port); }

    QString root;
    QProcess process;
    int port = 0;
};

struct Reply
{
    int code = -1;
    std::string detail;
};

template <class Call>
Reply call(Call perform)
{
    soap* context = soap_new1(SOAP_C_UTFSTRING);
    context->connect_timeout = 5;
    context->recv_timeout = 120;
    Reply reply;
    reply.code = perform(context);
    if (reply.code != SOAP_OK)
    {
        const char* detail = soap_fault_detail(context);
        reply.detail = detail ? detail : "";
    }
    soap_destroy(context);
    soap_end(context);
    soap_free(context);
    return reply;
}
} // namespace

// Each test has an application object and a home of its own.
class RemoteProgram : public ::testing::Test
{
protected:
    static int& argc()
    {
        static int count = 1;
        return count;
    }
    static char** argv()
    {
        static char name[] = "remote-program-tests";
        static char* args[] = {name, nullptr};
        return args;
    }
    void SetUp() override { ASSERT_TRUE(home.isValid()); }

    QCoreApplication application{argc(), argv()};
    QTemporaryDir home;
};

TEST_F(RemoteProgram, ServesOnItsPortUntilTerminated)
{
    Program program(home.path());
    EXPECT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    std::string version;
    EXPECT_EQ(SOAP_OK, askVersion(program.port, version));
    EXPECT_NE(std::string::npos, version.find("KIVO Tint Werk beta")) << version;

    ::kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(60000));
    EXPECT_EQ(QProcess::NormalExit, program.process.exitStatus());
    EXPECT_EQ(0, program.process.exitCode());
    EXPECT_NE(SOAP_OK, askVersion(program.port, version));
}

TEST_F(RemoteProgram, StartsWhenTheStoredProcessingCannotBeBuilt)
{

    // A first start writes the job database; then the current job's processing is broken.
    {
        Program first(home.path());
        ASSERT_TRUE(first.start()) << first.process.readAllStandardError().toStdString();
        ASSERT_TRUE(first.terminate());
    }
    const QString database = Program(home.path()).find(QStringLiteral("ZRC_GUI.sqlite"));
    ASSERT_FALSE(database.isEmpty());
    {
        Zr::ZrCredentials credentials(database, QString(), QString(), QString(), 0, 1);
        db::zrjob jobs(*credentials.getDBConnection());
        db::ColumnList columns(jobs.processing.data, "<ipgraph><node id=\"a\" type=\"Saturation\"/></ipgraph>", 0);
        db::Condition first(jobs.processing.pkey);
        first.equals(1);
        db::Update update(columns);
        update.where(first);
        jobs.execute(update);
    }

    // The second start completes without anyone answering a box: the port answers, and another
    // processing can be stored and chosen for the job.
    Program second(home.path());
    ASSERT_TRUE(second.start()) << second.process.readAllStandardError().toStdString();
    const std::string endpoint = second.endpoint();
    const Reply stored = call(
        [&](soap* c)
        {
            ns__setProcessingXmlResponse r;
            return soap_call_ns__setProcessingXml(c, endpoint.c_str(), nullptr, "good", "<ip><ipgraph/></ip>", r);
        });
    EXPECT_EQ(SOAP_OK, stored.code) << stored.detail;
    const Reply chosen = call(
        [&](soap* c)
        {
            ns__setActiveProcessingResponse r;
            return soap_call_ns__setActiveProcessing(c, endpoint.c_str(), nullptr, "good", r);
        });
    EXPECT_EQ(SOAP_OK, chosen.code) << chosen.detail;
    ASSERT_TRUE(second.terminate());

    {
        Zr::ZrCredentials credentials(database, QString(), QString(), QString(), 0, 1);
        db::zrjob jobs(*credentials.getDBConnection());
        db::Condition named(jobs.processing.name);
        named.equalsParameter("/good");
        db::Select key(jobs.processing.pkey);
        key.where(named);
        db::ResultSet* keys = jobs.execute(key);
        ASSERT_EQ(1u, keys->rowCount());
        const int good = keys->getRow(0)->getData(jobs.processing.pkey);
        db::ResultSet* rows = jobs.execute(db::Select(jobs.job.processing));
        ASSERT_GE(rows->rowCount(), 1u);
        EXPECT_EQ(good, static_cast<int>(rows->getRow(0)->getData(jobs.job.processing)));
    }

    // The log tells of the failed processing once.
    QFile log(second.find(QStringLiteral("KIVOTintwerk.log")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray text = log.readAll();
    EXPECT_EQ(1, text.count("The current job's processing could not be built")) << text.toStdString();
}

TEST_F(RemoteProgram, AMessageBoxOpenAtTerminationAnswersThatTheProgramEnds)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    const std::string endpoint = program.endpoint();
    auto pending = std::async(std::launch::async,
                              [endpoint]
                              {
                                  return call(
                                      [&](soap* c)
                                      {
                                          ns__showMessageBoxResponse r;
                                          r.buttonPressed = -1;
                                          const int code = soap_call_ns__showMessageBox(
                                              c, endpoint.c_str(), nullptr, "Pending question", "Still there?", "Yes",
                                              "No", r);
                                          return code == SOAP_OK ? 1000 + r.buttonPressed : code;
                                      });
                              });
    // Wait until the box is on the display.
    bool shown = false;
    QElapsedTimer timer;
    timer.start();
    while (!shown && timer.elapsed() < 60000)
    {
        QProcess windows;
        windows.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree")});
        windows.waitForFinished(10000);
        shown = windows.readAllStandardOutput().contains("\"Pending question\"");
        if (!shown)
            QThread::msleep(100);
    }
    ASSERT_TRUE(shown);
    EXPECT_TRUE(program.terminate());
    const Reply reply = pending.get();
    EXPECT_EQ(SOAP_SVR_FAULT, reply.code);
    EXPECT_EQ("Application is shutting down.", reply.detail);
}
