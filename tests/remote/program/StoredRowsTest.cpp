// The program ended by SIGTERM leaves every processing row as someone left it: a refused
// processing as the client stored it, a copy the client replaced as the client wrote it, and rows
// that were only loaded (at start-up too) as they were. It ends at once, whatever box is open,
// with exit code 0; a further instance's start-up question ends the same way.
#include "tests/remote/support/ProgramAtWork.h"
#include "gui/app/ZrFirstStart.h"

#include <gtest/gtest.h>

using namespace programtest;

using StoredRows = ProgramTest;

namespace
{
// The text with one node more in its graph section: a plug-in this machine lacks.
std::string withNodeOfUnknownType(std::string text)
{
    const size_t end = text.find("</ipgraph>");
    EXPECT_NE(std::string::npos, end) << text;
    if (end != std::string::npos)
        text.insert(end, "<node id=\"Missing\" type=\"NoSuchType\" version=\"1.0.0.0\" /> ");
    return text;
}

// The text with the first value of the parameter replaced.
std::string withValue(std::string text, const std::string& parameter, const std::string& value)
{
    const std::string named = "name=\"" + parameter + "\" value=\"";
    const size_t at = text.find(named);
    EXPECT_NE(std::string::npos, at) << parameter;
    if (at == std::string::npos)
        return text;
    const size_t start = at + named.size();
    return text.replace(start, text.find('"', start) - start, value);
}

QString databaseOf(const Program& program)
{
    return program.find(QStringLiteral("ZRC_GUI.sqlite"));
}
} // namespace

TEST_F(StoredRows, ARefusedProcessingKeepsItsRowAndIsRefusedAgain)
{
    Program program(home.path());
    ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
    JobDatabase database(databaseOf(program));
    const std::map<int, std::string> before = database.processings();
    ASSERT_EQ(1u, before.count(1));
    const std::string refused = withNodeOfUnknownType(before.at(1));
    ASSERT_EQ(SOAP_OK, storeProcessing(program, "refused", refused).code);

    std::string firstCause;
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        const Reply reply = activateProcessing(program, "refused");
        EXPECT_EQ(SOAP_SVR_FAULT, reply.code);
        EXPECT_NE(std::string::npos, reply.detail.find("cannot be activated")) << reply.detail;
        EXPECT_NE(std::string::npos, reply.detail.find("No plugin for node type &apos;NoSuchType&apos;"))
            << reply.detail;
        if (attempt == 0)
            firstCause = reply.detail;
        EXPECT_EQ(firstCause, reply.detail);
    }
    ASSERT_TRUE(program.terminate());

    std::map<int, std::string> expected = before;
    expected[database.key("/refused")] = refused;
    EXPECT_EQ(expected, database.processings());
}

// A client stores a copy, makes it current, makes first-start current again and replaces the
// copy: its own write is no conflict, and SIGTERM ends the program without a question, also with
// a client's message box open.
TEST_F(StoredRows, AClientsReplacedCopyEndsWithoutAQuestion)
{
    for (bool withBox : {false, true})
    {
        SCOPED_TRACE(withBox ? "a message box open" : "no box open");
        Program program(home.path());
        ASSERT_TRUE(program.start()) << program.process.readAllStandardError().toStdString();
        JobDatabase database(databaseOf(program));
        const std::map<int, std::string> before = database.processings();
        const std::string firstStart = before.at(1);
        const std::string copy = withBox ? "copy with box" : "copy";
        ASSERT_EQ(SOAP_OK, storeProcessing(program, copy, firstStart).code);
        ASSERT_EQ(SOAP_OK, activateProcessing(program, copy).code);
        ASSERT_EQ(SOAP_OK, activateProcessing(program, ZrFirstStart::versionName().toStdString()).code);
        const std::string replaced = withValue(firstStart, "set00", "1.25");
        ASSERT_EQ(SOAP_OK, storeProcessing(program, copy, replaced).code);

        std::future<Reply> box;
        if (withBox)
        {
            box = pendingMessageBox(program, "Open at the end");
            ASSERT_TRUE(testsupport::waitForProcessWindow(program.process, "Open at the end"));
        }
        EXPECT_TRUE(program.terminate()) << program.process.exitCode();
        if (withBox)
            EXPECT_EQ("Application is shutting down.", box.get().detail);

        std::map<int, std::string> expected = before;
        expected[database.key("/" + copy)] = replaced;
        EXPECT_EQ(expected, database.processings());
        EXPECT_FALSE(program.log().contains("was not written")) << program.log().toStdString();
    }
}

// Starting and ending the program loads the current job's processing and presets its tone map:
// neither changes a row, whatever value it holds.
TEST_F(StoredRows, ARestartLeavesEveryRowAsItWas)
{
    const QString file = firstStartDatabase(home.path());
    ASSERT_FALSE(file.isEmpty());
    JobDatabase database(file);
    database.write(1, withValue(database.processings().at(1), "toneMapping", "VQC"));
    const std::map<int, std::string> before = database.processings();

    Program second(home.path());
    ASSERT_TRUE(second.start()) << second.process.readAllStandardError().toStdString();
    ASSERT_TRUE(second.terminate());
    EXPECT_EQ(before, database.processings());
}

// A further instance asks whether to start while the first runs; SIGTERM ends it there, the log
// says how the question nobody saw was answered, and the first instance serves on.
TEST_F(StoredRows, SigtermEndsTheStartUpQuestionOfAFurtherInstance)
{
    Program first(home.path());
    ASSERT_TRUE(first.start()) << first.process.readAllStandardError().toStdString();
    QProcess further;
    further.setProcessEnvironment(testsupport::programEnvironment(home.path(), true));
    further.setWorkingDirectory(home.path());
    further.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), QStringList());
    ASSERT_TRUE(further.waitForStarted(10000));
    ASSERT_TRUE(testsupport::waitForProcessWindow(further));

    ::kill(static_cast<pid_t>(further.processId()), SIGTERM);
    const bool ended = further.waitForFinished(60000);
    if (!ended)
        further.kill();
    ASSERT_TRUE(ended);
    EXPECT_EQ(QProcess::NormalExit, further.exitStatus());
    EXPECT_EQ(0, further.exitCode());
    const QByteArray lines = further.readAllStandardOutput();
    EXPECT_EQ(1, lines.count("WARNING  ] !!! Already Running Another instance is already running. Do you want to start "
                             "a new instance or quit? [not asked, answered Quit]"))
        << lines.toStdString();
    std::string version;
    EXPECT_EQ(SOAP_OK, askVersion(first.port, version));
    EXPECT_TRUE(first.terminate());
}
