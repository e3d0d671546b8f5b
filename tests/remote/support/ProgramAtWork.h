#ifndef TESTS_REMOTE_SUPPORT_PROGRAMATWORK_H
#define TESTS_REMOTE_SUPPORT_PROGRAMATWORK_H

// The program itself started with "-rc" in a home of its own, the generated client calling it on
// 127.0.0.1, and its job database read and written beside it as another program would.
#include "tests/support/FreePort.h"
#include "tests/support/ProcessWindows.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/ProcessingRows.h"
#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"
#include "soapH.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <future>
#include <map>
#include <netinet/in.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace programtest
{
using testsupport::freePort;

inline int askVersion(int port, std::string& application)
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
    // Starts with "-rc" and waits until the port answers (or the program has ended); given a
    // descriptor limit, the program may open no more files than that.
    bool start(int descriptorLimit = 0)
    {
        port = freePort();
        const QStringList arguments{QStringLiteral("-rc"), QString::number(port)};
        if (descriptorLimit > 0)
            process.start(QStringLiteral("prlimit"),
                          QStringList{QStringLiteral("--nofile=%1:%1").arg(descriptorLimit), QStringLiteral("--"),
                                      QString::fromUtf8(KIVOTINTWERK_PROGRAM)} +
                              arguments);
        else
            process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), arguments);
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
    // Sends SIGTERM; true when the program ends by itself with exit code 0 (the time-out only keeps
    // a hanging program from holding the test).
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
    QByteArray log() const
    {
        QFile file(find(QStringLiteral("KIVOTintwerk.log")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

inline Reply storeProcessing(const Program& program, const std::string& name, const std::string& xml)
{
    const std::string endpoint = program.endpoint();
    return call(
        [&](soap* c)
        {
            ns__setProcessingXmlResponse r;
            return soap_call_ns__setProcessingXml(c, endpoint.c_str(), nullptr, name, xml, r);
        });
}

inline Reply activateProcessing(const Program& program, const std::string& name)
{
    const std::string endpoint = program.endpoint();
    return call(
        [&](soap* c)
        {
            ns__setActiveProcessingResponse r;
            return soap_call_ns__setActiveProcessing(c, endpoint.c_str(), nullptr, name, r);
        });
}

// A message box the program shows until someone answers: the reply comes when the call ends.
inline std::future<Reply> pendingMessageBox(const Program& program, const std::string& title)
{
    const std::string endpoint = program.endpoint();
    return std::async(std::launch::async,
                      [endpoint, title]
                      {
                          return call(
                              [&](soap* c)
                              {
                                  ns__showMessageBoxResponse r;
                                  r.buttonPressed = -1;
                                  const int code = soap_call_ns__showMessageBox(c, endpoint.c_str(), nullptr, title,
                                                                                "Still there?", "Yes", "No", r);
                                  return code == SOAP_OK ? 1000 + r.buttonPressed : code;
                              });
                      });
}

// The program's job database, opened beside it.
struct JobDatabase
{
    explicit JobDatabase(const QString& file) : credentials(file, QString(), QString(), QString(), 0, 1) {}

    // Every processing row: key to its bytes.
    std::map<int, std::string> processings()
    {
        db::zrjob jobs(*credentials.getDBConnection());
        std::map<int, std::string> rows;
        db::Select select(false);
        select.all(jobs.processing);
        db::ResultSet* result = jobs.execute(select);
        for (unsigned int r = 0; r < result->rowCount(); ++r)
            rows[result->getRow(r)->getData(jobs.processing.pkey)] =
                std::string(result->getRow(r)->getData(jobs.processing.data));
        return rows;
    }
    int key(const std::string& name)
    {
        db::zrjob jobs(*credentials.getDBConnection());
        db::Condition named(jobs.processing.name);
        named.equalsParameter(name);
        db::Select select(jobs.processing.pkey);
        select.where(named);
        db::ResultSet* rows = jobs.execute(select);
        return rows->rowCount() == 1 ? static_cast<int>(rows->getRow(0)->getData(jobs.processing.pkey)) : 0;
    }
    // Another writer puts these bytes into the row.
    void write(int key, const std::string& data)
    {
        db::zrjob jobs(*credentials.getDBConnection());
        testsupport::writeProcessingData(jobs, key, data);
    }

    Zr::ZrCredentials credentials;
};
// The job database a first start of the program in the home writes; empty when it did not start
// and end.
inline QString firstStartDatabase(const QString& home)
{
    Program first(home);
    if (!first.start() || !first.terminate())
        return QString();
    return first.find(QStringLiteral("ZRC_GUI.sqlite"));
}

// Each test has an application object and a home of its own.
class ProgramTest : public ::testing::Test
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
} // namespace programtest

#endif
