// The interface log: opening, the rotation above 10 MiB and the message handler's lines.
#include "gui/app/ZrStartup.h"
#include "tests/support/ModalAnswers.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// Tests the interface log in temporary directories: which file is opened, when the old ones move
// up a number, and what the message handler writes, prints and shows. The handler works through
// globals, the log file pointer and the switch for error boxes, so the fixture sets them before
// installing it and resets them afterwards. Boxes are modal and block the caller, so the tests
// close them from a timer or an answering callback.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A failed ASSERT returns from this helper alone, which is why it must return void; the
    // calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A missing file and an empty one both read as empty, so a test that must tell them apart asks
    // QFile::exists.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// A process may have one QApplication, so the first call creates it and later calls share it. Qt
// keeps referring to argc and argv, which therefore are static, and the object is never deleted.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "startup-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}

// Installs the handler on a log file of a temporary directory and removes both afterwards.
class MessageHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        application();
        ASSERT_TRUE(dir.isValid());
        directory = dir.path() + QLatin1Char('/');
        ASSERT_FALSE(ZrStartup::openInterfaceLog(directory, file).isError());
        ASSERT_TRUE(file);
        // Only borrowed: the fixture's file member owns the log and must outlive the handler's use
        // of it.
        gLogFile = file.get();
        gShowErrorMsg = false;
        // Installed last, when the file and the switch it works with are in place.
        previous = qInstallMessageHandler(ZrStartup::myMessageOutput);
    }
    void TearDown() override
    {
        // Goes first, so that no message reaches the handler after its file is taken away. If
        // SetUp stopped early, previous is still null, and installing null brings back Qt's
        // default handler.
        qInstallMessageHandler(previous);
        gLogFile = nullptr;
        gShowErrorMsg = false;
    }

    // Declared before file, so it is destroyed after it: the log is closed before its directory is
    // removed.
    QTemporaryDir dir;
    QString directory;
    std::unique_ptr<QFile> file;
    QtMessageHandler previous = nullptr;
};
} // namespace

TEST(InterfaceLog, MissingDirectoryRunsWithoutFile)
{
    QTemporaryDir dir;
    std::unique_ptr<QFile> file;
    // A directory that does not exist is no error. The pointer simply stays null, so callers have
    // to check it before use.
    const ErrorValue error = ZrStartup::openInterfaceLog(dir.path() + QStringLiteral("/not-yet/"), file);
    EXPECT_FALSE(error.isError());
    EXPECT_FALSE(file);
}

TEST(InterfaceLog, LimitIsAppendedToOneByteMoreRotates)
{
    QTemporaryDir dir;
    const QString directory = dir.path() + QLatin1Char('/');
    const QString live = ZrStartup::liveLogPath(directory);
    EXPECT_EQ(directory + QStringLiteral("KIVOTintwerk.log"), live);
    // Fills all seven numbers with distinct texts, so that each file's move can be followed.
    for (int n = 1; n <= 7; ++n)
        writeFile(ZrStartup::rotatedLogPath(directory, n), QByteArray("old ") + QByteArray::number(n));

    // Exactly at the limit the file is still appended to; the one byte written below takes it
    // over.
    writeFile(live, QByteArray(ZrStartup::LogSizeLimit, 'a'));
    {
        // The inner block closes the file, so the size read afterwards includes what was buffered.
        std::unique_ptr<QFile> file;
        ASSERT_FALSE(ZrStartup::openInterfaceLog(directory, file).isError());
        ASSERT_TRUE(file);
        file->write("x");
    }
    EXPECT_EQ(ZrStartup::LogSizeLimit + 1, QFileInfo(live).size());
    EXPECT_EQ(QByteArray("old 1"), readFile(ZrStartup::rotatedLogPath(directory, 1)));

    // One byte over the limit. The closing "bc" identifies this content after the move.
    writeFile(live, QByteArray(ZrStartup::LogSizeLimit, 'b') + "c");
    {
        std::unique_ptr<QFile> file;
        ASSERT_FALSE(ZrStartup::openInterfaceLog(directory, file).isError());
        ASSERT_TRUE(file);
        EXPECT_EQ(0, file->size());
    }
    EXPECT_EQ(0, QFileInfo(live).size());
    // The name is spelled out here instead of taken from rotatedLogPath, which pins the naming
    // itself.
    const QByteArray rotated = readFile(directory + QStringLiteral("ZRC_GUI.1.log"));
    EXPECT_EQ(ZrStartup::LogSizeLimit + 1, rotated.size());
    EXPECT_TRUE(rotated.endsWith("bc"));
    // Every old file moves up by one: number 2 now holds "old 1" and number 7 holds "old 6". The
    // former number 7 is dropped, as no number 8 may appear.
    for (int n = 2; n <= 7; ++n)
        EXPECT_EQ(QByteArray("old ") + QByteArray::number(n - 1), readFile(ZrStartup::rotatedLogPath(directory, n)))
            << n;
    EXPECT_FALSE(QFile::exists(ZrStartup::rotatedLogPath(directory, 8)));
}

TEST_F(MessageHandlerTest, LinesOfEachLevel)
{
    testing::internal::CaptureStdout();
    // Debug and info messages leave no trace, either on the console or in the file, so two of the
    // four calls count below.
    qDebug("a debug line");
    qInfo("an info line");
    qWarning("first %d", 1);
    qCritical("second");
    const std::string console = testing::internal::GetCapturedStdout();
    EXPECT_EQ(" [KIVO Tint Werk beta WARNING  ] !!! first 1\n"
              " [KIVO Tint Werk beta CRITICAL ] !!! second\n",
              console);

    // Flushed after every line: readable while the file is open.
    const QString text = QString::fromLatin1(readFile(ZrStartup::liveLogPath(directory)));
    // The last line ends in a line break, which would otherwise yield an empty third part.
    const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(2, lines.size()) << text.toStdString();
    // The file's lines carry a date and time in front that the console's lines lack.
    const QRegularExpression stamp(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d \\d\\d:\\d\\d:\\d\\d "));
    EXPECT_TRUE(stamp.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" [KIVO Tint Werk beta WARNING  ] !!! first 1")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(" [KIVO Tint Werk beta CRITICAL ] !!! second")));
}

TEST_F(MessageHandlerTest, CriticalShowsABoxOnlyAfterStartUp)
{
    int boxes = 0;
    QTimer closer;
    // The timer fires only while an event loop runs. The box brings its own loop, so the callback
    // can close it while qCritical is still waiting.
    QObject::connect(&closer, &QTimer::timeout,
                     [&boxes]()
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             ++boxes;
                             // The global points to the box while it is open and must be null
                             // again once it has closed.
                             EXPECT_TRUE(gMessagebox != nullptr);
                             modal->close();
                         }
                     });
    closer.start(20);

    testing::internal::CaptureStdout();
    qCritical("during start-up");
    EXPECT_EQ(0, boxes);
    gShowErrorMsg = true;
    // Returns only when the box is closed, so the count can be read straight away.
    qCritical("after start-up");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, boxes);
    EXPECT_EQ(nullptr, gMessagebox);
}

TEST_F(MessageHandlerTest, CriticalFromAnotherThreadShowsItsBoxInTheInterfaceThread)
{
    gShowErrorMsg = true;
    int boxes = 0;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout,
                     [&boxes]()
                     {
                         if (QWidget* modal = QApplication::activeModalWidget())
                         {
                             ++boxes;
                             modal->close();
                         }
                     });
    closer.start(20);

    testing::internal::CaptureStdout();
    QThread* worker = QThread::create([]() { qCritical("from a worker"); });
    worker->start();
    // Blocks the interface thread without handling events. A handler that made the worker wait for
    // the box would hang here.
    worker->wait();
    delete worker;
    // The line is written at once; the box waits for the interface thread.
    EXPECT_EQ(0, boxes);
    // Handling events is what brings the box up. The limit of 100 rounds turns a box that never
    // comes into a failed check instead of an endless wait.
    for (int i = 0; i < 100 && boxes == 0; ++i)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(1, boxes);
    EXPECT_TRUE(readFile(ZrStartup::liveLogPath(directory)).contains("CRITICAL ] !!! from a worker"));
}

TEST(MessageHandler, FatalAbortsAfterWritingItsLines)
{
    QTemporaryDir dir;
    const QString directory = dir.path() + QLatin1Char('/');
    // The block runs in a child process, so its handler and globals do not reach this one. The
    // file is what both share, and the line must already be flushed, since an abort closes
    // nothing.
    EXPECT_DEATH(
        {
            std::unique_ptr<QFile> file;
            ZrStartup::openInterfaceLog(directory, file);
            gLogFile = file.get();
            qInstallMessageHandler(ZrStartup::myMessageOutput);
            qFatal("the end");
        },
        "");
    EXPECT_TRUE(readFile(ZrStartup::liveLogPath(directory)).endsWith("FATAL    ] !!! the end\n"));
}

TEST(CaughtError, BoxNamesTheErrorAndTheExitCodeIsOne)
{
    application();
    QString title;
    QString details;
    // Held in a variable for the rest of the test, so it is in place when the box opens.
    const auto answers = testsupport::answerModals(
        [&title, &details](QWidget* modal)
        {
            title = modal->windowTitle();
            // Labels and text fields are gathered into one string, so the checks do not depend on
            // which of them shows a message.
            for (QLabel* label : modal->findChildren<QLabel*>())
                details += label->text() + QLatin1Char('|');
            for (QTextEdit* edit : modal->findChildren<QTextEdit*>())
                details += edit->toPlainText() + QLatin1Char('|');
            modal->close();
            return false;
        });
    ErrorValue error("Could not create directory '/x/' required for local settings");
    // The call returns after the callback has closed the box, so title and details are filled by
    // then. The outer message added by propagate must be among the texts shown.
    EXPECT_EQ(1, ZrStartup::reportCaughtError(error.propagate("Error creating ZRC_GUI main window.")));
    EXPECT_EQ(QStringLiteral("KIVO Tint Werk beta"), title);
    EXPECT_TRUE(details.contains(QStringLiteral("Caught exception, quitting"))) << details.toStdString();
    EXPECT_TRUE(details.contains(QStringLiteral("Error creating ZRC_GUI main window."))) << details.toStdString();
}
