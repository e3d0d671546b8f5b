// The real KIVOTintwerk program, started from a scratch directory outside the build tree with its
// own HOME, data and configuration directories: the command line, a full start under the test
// display on Mesa, SIGTERM, the second start, the run without viewer and the log rotation.
#include "tests/support/ProcessWindows.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/Select.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <memory>

namespace
{
// Runs the built program as a child process and judges it from outside: by its exit code, its two
// output streams, its window on the display, and the files and database rows it leaves behind. The
// fixture gives each test a temporary root, which the child gets through its environment and
// working directory. start() launches the program, waitForWindow() polls for its window, and
// runAndTerminate() joins the two with a SIGTERM and returns the exit code. rowCount() then opens
// the database the finished program wrote. Runs within one test share the root, so a second start
// meets what the first one left.
const char* const Title = "KIVO Tint Werk beta (Version 1.0.0.b30)";

QCoreApplication& application()
{
    // QCoreApplication keeps references to argc and argv for its whole life, so they are static.
    // The object is made on the first call and then shared by all tests, because Qt allows one
    // application object per process.
    static int argc = 1;
    static char name[] = "program-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

class ProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        // If the directory could not be made its path is empty, and the paths built from root
        // would start at the file system's root. A fatal failure in SetUp keeps the test body from
        // running.
        ASSERT_TRUE(home.isValid());
        root = home.path();
        QDir(root).mkpath(QStringLiteral("work"));
    }

    QProcessEnvironment environment(bool noOpenGL = false) const
    {
        return testsupport::programEnvironment(root, noOpenGL);
    }

    // Success means only that the process was launched; whether its window is up is for
    // waitForWindow() to find out.
    void start(QProcess& process, const QStringList& arguments, bool noOpenGL = false) const
    {
        process.setProcessEnvironment(environment(noOpenGL));
        process.setWorkingDirectory(root + QStringLiteral("/work"));
        process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), arguments);
        ASSERT_TRUE(process.waitForStarted(10000));
    }

    // The path ends in a slash because callers append bare file names to it.
    QString dataDirectory() const { return root + QStringLiteral("/data/KIVO/KIVO Tint Werk beta/"); }

    // Waits until the main window is mapped on the display.
    bool waitForWindow(QProcess& process, qint64& elapsed) const
    {
        QElapsedTimer timer;
        timer.start();
        // Asks every 200 ms for at most two minutes, so the measured time is coarse by about one
        // interval. elapsed is written only when the window was found.
        while (timer.elapsed() < 120000 && process.state() == QProcess::Running)
        {
            if (testsupport::processShowsWindow(process.processId(), Title))
            {
                elapsed = timer.elapsed();
                return true;
            }
            QThread::msleep(200);
        }
        return false;
    }

    // Starts the program, waits for its window, ends it with SIGTERM and returns its exit code.
    int runAndTerminate(const QStringList& arguments, bool noOpenGL = false)
    {
        QProcess process;
        start(process, arguments, noOpenGL);
        qint64 elapsed = 0;
        const bool shown = waitForWindow(process, elapsed);
        EXPECT_TRUE(shown) << process.readAllStandardOutput().toStdString()
                           << process.readAllStandardError().toStdString();
        // A missing window is a non-fatal failure, so the code below still sends SIGTERM and
        // collects the exit code.
        if (shown)
        {
            std::cout << "Main window shown after " << elapsed << " ms" << std::endl;
            RecordProperty("window_shown_ms", static_cast<int>(elapsed));
        }
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        const bool finished = process.waitForFinished(60000);
        output = process.readAllStandardOutput();
        EXPECT_TRUE(finished) << output.toStdString() << process.readAllStandardError().toStdString();
        // A process killed by the signal's default action would report CrashExit. NormalExit
        // therefore shows that the program caught SIGTERM and left by itself, and only then does
        // its exit code mean anything.
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus()) << output.toStdString();
        return process.exitCode();
    }

    // The table argument is an index into the array below: 0 project, 1 reel, 2 processing, 3 job.
    // It is not checked, so callers must stay within 0 to 3. Each call opens its own connection to
    // the file.
    int rowCount(int table)
    {
        Zr::ZrCredentials credentials(dataDirectory() + QStringLiteral("ZRC_GUI.sqlite"), QString(), QString(),
                                      QString(), 0, 1);
        db::zrjob copy(*credentials.getDBConnection());
        const dbintern::Table* tables[] = {&copy.project, &copy.reel, &copy.processing, &copy.job};
        return copy.execute(db::SelectCount(*tables[table]));
    }

    // Qt replaces the XXXXXX with random characters and removes the directory with its contents
    // when the fixture is destroyed. GoogleTest builds a new fixture for each test, so no test
    // sees another's database, settings or log.
    QTemporaryDir home{QDir::tempPath() + QStringLiteral("/kivotintwerk-XXXXXX")};
    QString root;
    // Standard output of the latest runAndTerminate() call, without anything an earlier failure
    // message has already read from the process.
    QByteArray output;
};

struct Case
{
    QStringList arguments;
    int exitCode;
    QByteArray out;
    QByteArray err;
};
} // namespace

// Each of these calls has to end by itself within 30 seconds, without a signal.
TEST_F(ProgramTest, CommandLineOutputs)
{
    // The syntax line of the help repeats the path the program was started with, so the expected
    // text is built from the same macro that start() uses.
    const QByteArray program = QByteArray(KIVOTINTWERK_PROGRAM);
    const QByteArray help = "KIVO Tint Werk beta\n\nSyntax: " + program +
                            " [-c config file] [-rc port] [-v] [-h] [-d] [-startup file] \n"
                            " -db: Show a dialog for entering database connection info.\n"
                            " -rc: Enable and set the remote control port.\n"
                            " -v: Print version and exit.\n"
                            " -vv: Print extended version and exit.\n"
                            " -h: Print this help message and exit.\n"
                            " -d: Activate debug mode.\n"
                            " -startup file:  Load the sequence for the given .kvo file.\n";
    // Both streams are compared byte for byte, including the space before the line end in the
    // startup message. The -rc8080 case shows that a port joined to the option is not taken as its
    // value.
    const std::vector<Case> cases = {
        {{"-rc"}, 1, "", "ERROR: Expected remote control port\n"},
        {{"-rc8080"}, 1, "", "ERROR: Expected remote control port\n"},
        {{"-startup"}, 1, "", "ERROR: Expected startup sequence \n"},
        {{"--versionid"}, 0, "1.0.0b30\n", ""},
        {{"--dumpversion"}, 0, "1.0.0b30\n", ""},
        {{"-h"}, 0, help, ""},
        {{"-help"}, 0, help, ""},
    };
    for (const Case& c : cases)
    {
        QProcess process;
        start(process, c.arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
        EXPECT_EQ(c.exitCode, process.exitCode()) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(c.out, process.readAllStandardOutput()) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(c.err, process.readAllStandardError()) << c.arguments.join(' ').toStdString();
    }

    // The build date differs from build to build, so these outputs are matched by pattern. The
    // short form writes the version as 1.0.0b30, the extended one as 1.0.0 build 30.
    const QRegularExpression shortText(
        QStringLiteral("^This is KIVO Tint Werk beta, version 1\\.0\\.0b30 beta\\. Build date: [^\\n]+\\n$"));
    const QRegularExpression extendedText(
        QStringLiteral("^This is KIVO Tint Werk beta, version 1\\.0\\.0 build 30 "
                       "beta\\. Source tree: .+, compiler: .+\\. Build date: .+\\n$"));
    for (const QStringList& arguments :
         {QStringList{"-v"}, QStringList{"-version"}, QStringList{"-vv"}, QStringList{"-d", "-v"}})
    {
        QProcess process;
        start(process, arguments);
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(0, process.exitCode());
        QString out = QString::fromLocal8Bit(process.readAllStandardOutput());
        if (arguments.first() == QStringLiteral("-d"))
        {
            EXPECT_TRUE(out.startsWith(QStringLiteral("debug mode\n")));
            // The prefix "debug mode" and its line end are 11 characters; what remains must be the
            // ordinary version text.
            out = out.mid(11);
        }
        const QRegularExpression& pattern = arguments.first() == QStringLiteral("-vv") ? extendedText : shortText;
        EXPECT_TRUE(pattern.match(out).hasMatch()) << out.toStdString();
        EXPECT_TRUE(process.readAllStandardError().isEmpty());
    }
    // Nothing was started: no data directory.
    EXPECT_FALSE(QFileInfo::exists(dataDirectory()));
}

TEST_F(ProgramTest, FirstStartSecondStartAndLogRotation)
{
    // First start: the log directory is made before the log opens, so the first run is logged too;
    // the window creates the database.
    EXPECT_EQ(0, runAndTerminate({QStringLiteral("-x"), QStringLiteral("-db")}));
    ASSERT_TRUE(QFileInfo::exists(dataDirectory() + QStringLiteral("ZRC_GUI.sqlite")));
    for (int table = 0; table < 4; ++table)
        EXPECT_EQ(1, rowCount(table)) << table;
    // Read after the process has ended, so these keys show that a run ended by SIGTERM still
    // leaves its window layout in the settings file.
    QSettings settings(root + QStringLiteral("/config/KIVO/KIVO Tint Werk beta.conf"), QSettings::IniFormat);
    EXPECT_TRUE(settings.contains(QStringLiteral("ZrApplicationWindow/horizontaldivide_splitter")));
    EXPECT_TRUE(settings.contains(QStringLiteral("window geometry")));
    EXPECT_TRUE(QFileInfo::exists(dataDirectory() + QStringLiteral("KIVOTintwerk.log")));

    // Second start with a live log one byte above the limit.
    const QString live = dataDirectory() + QStringLiteral("KIVOTintwerk.log");
    {
        QFile file(live);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The limit is 10 * 1024 * 1024 = 10485760 bytes, and this is one more. resize() sets the
        // length without writing the data, and the enclosing block closes the file before the
        // program starts.
        ASSERT_TRUE(file.resize(10485761));
    }
    EXPECT_EQ(0, runAndTerminate({}));
    // Still one row in each table: the second start takes up the existing database and adds
    // nothing to it.
    for (int table = 0; table < 4; ++table)
        EXPECT_EQ(1, rowCount(table)) << table;
    // The full size under the rotated name shows that the old log was moved whole, while the live
    // log below has begun again.
    EXPECT_EQ(10485761, QFileInfo(dataDirectory() + QStringLiteral("ZRC_GUI.1.log")).size());
    EXPECT_TRUE(QFileInfo::exists(live));
    EXPECT_LT(QFileInfo(live).size(), 10485761);
}

TEST_F(ProgramTest, WithoutOpenGLRunsWithoutViewer)
{
    EXPECT_EQ(0, runAndTerminate({}, true));
    EXPECT_EQ(1, rowCount(3));
}

// Whether the process has installed its own SIGTERM action (the caught-signal mask in /proc).
static bool waitUntilSigtermCaught(qint64 pid)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return false;
        // The mask is hexadecimal and signal n is bit n - 1. SIGTERM is 15, so bit 14 is tested: a
        // mask of 0000000000004000 means caught. mid(7) drops the label "SigCgt:".
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("SigCgt:") &&
                (line.mid(7).trimmed().toULongLong(nullptr, 16) & (1ull << (SIGTERM - 1))))
                return true;
        QThread::msleep(10);
    }
    return false;
}

TEST_F(ProgramTest, SigtermDuringStartUpEndsTheProgram)
{
    // The delays count from the moment the handler is in place and do not wait for a window, so
    // the signal can arrive at two different points of the start.
    for (int delay : {300, 900})
    {
        QProcess process;
        start(process, {});
        // Before main has caught SIGTERM the default action would end it; on a loaded machine
        // loading the libraries alone can take longer than the delay.
        ASSERT_TRUE(waitUntilSigtermCaught(process.processId()));
        QThread::msleep(delay);
        ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
        const bool finished = process.waitForFinished(60000);
        EXPECT_TRUE(finished) << delay;
        if (!finished)
            process.kill();
        EXPECT_EQ(QProcess::NormalExit, process.exitStatus()) << delay;
        EXPECT_EQ(0, process.exitCode()) << delay;
    }
}
