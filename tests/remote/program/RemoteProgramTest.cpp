// The program started with "-rc": it serves on the port while its window is up and lets go of
// it when SIGTERM closes the window; a stored processing that cannot be built does not hold its
// start, a message box open at SIGTERM answers that the program ends, and a port another program
// holds leaves it running without its service, as its title says.
#include "tests/remote/support/ProgramAtWork.h"

#include <QHostAddress>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace programtest;

using RemoteProgram = ProgramTest;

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
    const QString database = firstStartDatabase(home.path());
    ASSERT_FALSE(database.isEmpty());
    JobDatabase(database).write(1, "<ipgraph><node id=\"a\" type=\"Saturation\"/></ipgraph>");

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
    auto pending = pendingMessageBox(program, "Pending question");
    ASSERT_TRUE(testsupport::waitForProcessWindow(program.process, "Pending question"));
    EXPECT_TRUE(program.terminate());
    const Reply reply = pending.get();
    EXPECT_EQ(SOAP_SVR_FAULT, reply.code);
    EXPECT_EQ("Application is shutting down.", reply.detail);
}

// Another program holds the port: the program starts all the same, and its window's title tells
// the user that the service is not there, where the log alone said it before. No box waits for an
// answer, and SIGTERM ends it as ever.
TEST_F(RemoteProgram, APortInUseIsNamedInTheWindowTitleAndTheProgramRunsOn)
{
    QTcpServer occupant;
    ASSERT_TRUE(occupant.listen(QHostAddress::LocalHost));
    const QString port = QString::number(occupant.serverPort());
    const QByteArray plain = "KIVO Tint Werk beta (Version 1.0.0.b30)";
    const QByteArray told = plain + " [Remote Control not running: port " + port.toLatin1() + " cannot be used]";

    Program program(home.path());
    program.process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), {QStringLiteral("-rc"), port});
    ASSERT_TRUE(program.process.waitForStarted(10000));
    const qint64 pid = program.process.processId();
    QElapsedTimer timer;
    timer.start();
    bool shown = false;
    while (!shown && timer.elapsed() < 120000 && program.process.state() == QProcess::Running)
    {
        shown = testsupport::processShowsWindow(pid, told) || testsupport::processShowsWindow(pid, plain);
        if (!shown)
            QThread::msleep(200);
    }
    ASSERT_TRUE(shown) << program.process.readAllStandardError().toStdString();
    EXPECT_TRUE(testsupport::processShowsWindow(pid, told));
    EXPECT_TRUE(program.terminate());
    EXPECT_NE(-1, program.log().indexOf("RemoteControl - [Server] Error binding port " + port.toLatin1()))
        << program.log().toStdString();
}
