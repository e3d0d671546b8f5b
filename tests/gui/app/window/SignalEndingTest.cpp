// SIGTERM ends the real window whatever box is open: the box goes, the close asks nothing, and a
// processing that the close may not write (another writer changed its row) is named in the log.
#include "gui/app/ZrFirstStart.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/gui/app/support/WindowAtWork.h"
#include "tests/gui/app/window/ClosingSupport.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/support/ProcessingRows.h"
#include "tests/support/SqliteWriteLock.h"
#include "zrdb/db/zrjob.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

#include <csignal>

// The program's application object comes from the environment the window tests register once.

using windowtest::window;

using windowtest::editFirstStart;
using windowtest::firstStartRow;
using windowtest::jobDatabaseFile;
using windowtest::keptProcessings;
using windowtest::writeFirstStartRow;

namespace
{
// The processing of every job, in key order.
std::vector<int> processingsOfJobs()
{
    db::zrjob database(*window().credentials()->getDBConnection());
    db::Select select(database.job.processing);
    select.orderBy(database.job.pkey, true);
    db::ResultSet* rows = database.execute(select);
    std::vector<int> keys;
    for (unsigned int r = 0; r < rows->rowCount(); ++r)
        keys.push_back(rows->getRow(r)->getData(database.job.processing));
    return keys;
}

// The modal widget shown first: its class and title, for messages.
QString describe(QWidget* modal)
{
    return QString::fromLatin1(modal->metaObject()->className()) + QLatin1Char(':') + modal->windowTitle();
}

struct OpenBox
{
    const char* what;
    const char* className;
    bool conflict;
    std::function<void()> open;
};
} // namespace

class SignalEnding : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        original = firstStartRow();
        ASSERT_FALSE(original.empty());
    }
    // A shown window again, after the signal took the last one.
    void freshWindow()
    {
        windowtest::WindowTest::TearDown();
        windowtest::WindowTest::SetUp();
    }
    std::string original;
};

// The close a signal brings would ask whether to overwrite the row another writer changed: it
// asks nothing, writes nothing, and names the processing in the log.
TEST_F(SignalEnding, TheOverwriteQuestionIsNotAskedAndTheLogNamesTheProcessing)
{
    editFirstStart();
    const std::string other = original + " ";
    writeFirstStartRow(other);
    jobstest::MessageCapture messages;
    windowtest::ModalScript modals;
    Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
    EXPECT_TRUE(QTest::qWaitFor([] { return !window().isVisible(); }, 20000));
    EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(modals.boxes.isEmpty());
    EXPECT_EQ(other, firstStartRow());
    const QString name = ZrFirstStart::versionName();
    EXPECT_EQ(1, messages.warnings().filter(QStringLiteral("Processing '%1' was not written").arg(name)).size())
        << messages.warnings().join(QLatin1Char('\n')).toStdString();
    writeFirstStartRow(original);
}

// Whatever box is open when the signal comes goes with the window, and the close asks nothing.
TEST_F(SignalEnding, TheBoxOpenAtTheSignalGoesWithTheWindow)
{
    const OpenBox boxes[] = {
        {"Load Image's file dialog", "QFileDialog", false, [] { window().slotLoadImageFile(); }},
        {"the exposure question", "ZrcExposureConfirmationDialog", false,
         [] { window().loadImageFile(QStringLiteral("/nonexistent/frame_0001.dpx")); }},
        {"the overwrite question of a close", "QMessageBox", true, [] { window().QWidget::close(); }},
    };
    for (const OpenBox& box : boxes)
    {
        SCOPED_TRACE(box.what);
        if (!window().isVisible())
            freshWindow();
        if (box.conflict)
        {
            editFirstStart();
            writeFirstStartRow(original + " ");
        }
        jobstest::MessageCapture messages;
        QString shown;
        windowtest::ModalScript modals;
        modals.then(
            [&shown](QWidget* modal)
            {
                shown = describe(modal);
                Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
                // The signal, not this answer, takes the box away.
                const QPointer<QWidget> open(modal);
                EXPECT_TRUE(QTest::qWaitFor([&open] { return !open || !open->isVisible(); }, 20000));
            });
        box.open();
        EXPECT_TRUE(QTest::qWaitFor([] { return !window().isVisible(); }, 20000));
        EXPECT_TRUE(shown.startsWith(QLatin1String(box.className))) << shown.toStdString();
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(modals.boxes.isEmpty());
        EXPECT_EQ(nullptr, QApplication::activeModalWidget());
        if (box.conflict)
        {
            EXPECT_EQ(original + " ", firstStartRow());
            EXPECT_EQ(1, messages.warnings().filter(QStringLiteral("was not written")).size())
                << messages.warnings().join(QLatin1Char('\n')).toStdString();
            writeFirstStartRow(original);
        }
    }
}

// The user keeps the changes at a close (No to overwriting the row another writer changed, No to
// reloading it), or the job database stays locked by another writer for longer than a save waits:
// the close a signal brings cannot ask, writes neither the row nor the job, and keeps the changes
// in a file beside the job database, which the log names. (A close the user attends under such a
// lock is Closing's.)
TEST_F(SignalEnding, ChangesTheQuitCannotWriteAreKeptBesideTheJobDatabase)
{
    struct Case
    {
        const char* what;
        bool keptAtAClose;
        const char* reason;
    };
    const Case cases[] = {
        {"No, No, then the signal", true, "it has been changed in the job database."},
        {"the signal while another writer holds the file", false, "database is locked"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        if (!window().isVisible())
            freshWindow();
        QDir kept = keptProcessings();
        ASSERT_TRUE(kept.removeRecursively());
        editFirstStart();
        const QString mine = window().jobEditor()->processingModel()->getIpXml(1);
        const std::vector<int> jobs = processingsOfJobs();
        const std::string stored = c.keptAtAClose ? original + " " : original;
        if (c.keptAtAClose)
        {
            writeFirstStartRow(stored);
            windowtest::ModalScript script;
            for (int question = 0; question < 2; ++question)
            {
                script.then(
                    [](QWidget* modal)
                    {
                        if (QMessageBox* box = windowtest::expectModal<QMessageBox>(modal, "a question of the save"))
                            box->button(QMessageBox::No)->click();
                    });
            }
            EXPECT_FALSE(static_cast<QWidget&>(window()).close());
            EXPECT_EQ(0u, script.pending());
            ASSERT_TRUE(window().isVisible());
        }
        std::unique_ptr<testsupport::SqliteWriteLock> other;
        if (!c.keptAtAClose)
        {
            other.reset(new testsupport::SqliteWriteLock(jobDatabaseFile().toStdString(), std::chrono::minutes(5)));
            ASSERT_EQ("", other->error());
        }

        jobstest::MessageCapture messages;
        windowtest::ModalScript modals;
        Zr::ZrApplicationWindow::unixSignalHandler(SIGTERM);
        EXPECT_TRUE(QTest::qWaitFor([] { return !window().isVisible(); }, 120000));
        if (other)
            EXPECT_TRUE(other->release());
        EXPECT_TRUE(modals.unexpected.isEmpty()) << modals.unexpected.join(QLatin1Char('\n')).toStdString();
        // Nobody is there to read where the grade went: no box says it.
        EXPECT_TRUE(modals.boxes.isEmpty());
        EXPECT_EQ(stored, firstStartRow());
        EXPECT_EQ(jobs, processingsOfJobs());

        const QStringList files = kept.entryList(QDir::Files);
        ASSERT_EQ(1, files.size()) << files.join(QLatin1Char(' ')).toStdString();
        const QString path = kept.filePath(files.first());
        EXPECT_TRUE(files.first().endsWith(QLatin1String(".xml"))) << path.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(mine.toStdString(), QString::fromLatin1(file.readAll()).toStdString());
        const QStringList named = messages.warnings().filter(
            QStringLiteral("Processing '%1' was not written: ").arg(ZrFirstStart::versionName()));
        ASSERT_EQ(1, named.size()) << messages.warnings().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(named.first().contains(QLatin1String(c.reason))) << named.first().toStdString();
        EXPECT_TRUE(named.first().endsWith(QStringLiteral("Its changes are kept in '%1'.").arg(path)))
            << named.first().toStdString();
        writeFirstStartRow(original);
        kept.removeRecursively();
    }
}
