// The real KIVOTintwerk program started with "-startup" and a camera raw file of a sequence
// written by the test: the program opens the sequence that holds the file.
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/TintwerkTestPaths.h"
#include "tests/gui/app/support/KivoSequence.h"
#include "tests/support/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

namespace
{
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "startup-file-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

// A scratch home with work, runtime and takes folders, and the program's environment in it.
QProcessEnvironment scratchEnvironment(const QString& root)
{
    QDir(root).mkpath(QStringLiteral("work"));
    QDir(root).mkpath(QStringLiteral("takes"));
    return testsupport::programEnvironment(root);
}
// The program started in the scratch home's work folder with "-startup" and the file.
void startWithStartupFile(QProcess& process, const QString& root, const QString& file)
{
    process.setProcessEnvironment(scratchEnvironment(root));
    process.setWorkingDirectory(root + QStringLiteral("/work"));
    process.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM), {QStringLiteral("-startup"), file});
}
// The program's console output until the line appeared, then until it ended on SIGTERM.
QByteArray outputUntilTerminated(QProcess& process, const QByteArray& line)
{
    QByteArray output;
    QElapsedTimer timer;
    timer.start();
    while (!output.contains(line) && timer.elapsed() < 120000 && process.state() == QProcess::Running)
    {
        process.waitForReadyRead(200);
        output += process.readAllStandardOutput();
    }
    ::kill(static_cast<pid_t>(process.processId()), SIGTERM);
    EXPECT_TRUE(process.waitForFinished(60000));
    output += process.readAllStandardOutput();
    return output;
}
} // namespace

TEST(StartupFile, ProgramOpensTheSequenceOfTheNamedFile)
{
    application();
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivotintwerk-startup-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const std::string takes = (root + QStringLiteral("/takes")).toStdString();
    QDir(root).mkpath(QStringLiteral("takes"));
    windowtest::writeKivoSequence(takes, "a_", 1, 4);
    windowtest::writeKivoSequence(takes, "b_", 20, 29);

    QProcess process;
    startWithStartupFile(process, root, QString::fromStdString(takes + "/b_0025.kvo"));
    ASSERT_TRUE(process.waitForStarted(10000));

    // The file belongs to the second sequence of the directory.
    const QByteArray expected =
        " [KIVO Tint Werk beta WARNING  ] !!! startup sequence  = " + QByteArray::fromStdString(takes) +
        "/b_20-29####.kvo\n";
    const QByteArray output = outputUntilTerminated(process, expected);
    EXPECT_TRUE(output.contains(expected)) << output.toStdString();
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    EXPECT_EQ(0, process.exitCode());
}

// The very first start, in a home where nothing exists yet, writes its log; a start-up file that
// does not exist is named in it and opens no other sequence of its folder.
TEST(StartupFile, FirstStartLogsAndAMissingFileOpensNothing)
{
    application();
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivotintwerk-firstlog-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const std::string takes = (root + QStringLiteral("/takes")).toStdString();
    QDir(root).mkpath(QStringLiteral("takes"));
    windowtest::writeKivoSequence(takes, "a_", 1, 24);
    const QString missing = QString::fromStdString(takes + "/a_0300.kvo");

    ASSERT_FALSE(QDir(root + QStringLiteral("/data")).exists());
    QProcess process;
    startWithStartupFile(process, root, missing);
    ASSERT_TRUE(process.waitForStarted(10000));

    const QByteArray expected =
        " [KIVO Tint Werk beta WARNING  ] !!! File '" + missing.toLocal8Bit() + "' does not exist.\n";
    const QByteArray output = outputUntilTerminated(process, expected);
    EXPECT_TRUE(output.contains(expected)) << output.toStdString();
    EXPECT_FALSE(output.contains("startup sequence  =")) << output.toStdString();
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    EXPECT_EQ(0, process.exitCode());

    // The log lies in the program's data directory, which this first start had to make.
    QStringList logs;
    QDirIterator it(root + QStringLiteral("/data"), {QStringLiteral("KIVOTintwerk.log")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        logs << it.next();
    ASSERT_EQ(1, logs.size()) << output.toStdString();
    QFile log(logs.first());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    EXPECT_TRUE(logged.contains("WARNING  ] !!! File '" + missing.toLocal8Bit() + "' does not exist.\n"))
        << logged.toStdString();
}

// A DPX is not opened this way, also when a camera raw sequence lies in a folder below it: the
// program says so in its log and opens no sequence.
TEST(StartupFile, ADpxIsSaidNotToOpen)
{
    application();
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivotintwerk-startupdpx-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    const std::string takes = (root + QStringLiteral("/takes")).toStdString();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("takes/below")));
    windowtest::writeKivoSequence(takes + "/below", "a_", 1, 4);
    const QString scan = QString::fromStdString(takes + "/scan_0001.dpx");
    testsupport::writeFile(scan.toStdString(), "a scan");

    QProcess process;
    startWithStartupFile(process, root, scan);
    ASSERT_TRUE(process.waitForStarted(10000));

    const QByteArray expected = " [KIVO Tint Werk beta WARNING  ] !!! File '" + scan.toLocal8Bit() +
                                "' is not opened: it is no frame of a camera raw .kvo sequence. Load it with File > "
                                "Load Image instead.\n";
    const QByteArray output = outputUntilTerminated(process, expected);
    EXPECT_TRUE(output.contains(expected)) << output.toStdString();
    EXPECT_FALSE(output.contains("startup sequence  =")) << output.toStdString();
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    EXPECT_EQ(0, process.exitCode());
}
