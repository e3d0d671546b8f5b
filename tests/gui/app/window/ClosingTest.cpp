// A close the colourist attends, with the program's own message handler and wait cursor: a grade
// the job database does not take is tried once more after the database's error box, and what
// still cannot be written goes to a file of its own beside the job database, which a box names; a
// processing whose row another workstation deleted is said to be gone, not offered to overwrite.
#include "gui/app/SWInfo.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrStartup.h"
#include "kivodb/dal/dalsqlite/SqliteLockWait.h"
#include "tests/gui/app/window/ClosingSupport.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/support/SqliteWriteLock.h"

#include <QDateTime>
#include <QGuiApplication>

#include <vector>

// The program's application object comes from the environment the window tests register once.

using windowtest::fileText;
using windowtest::keptProcessings;
using windowtest::window;

namespace
{
// The program's message handler, which shows a critical message in its "Critical Error" box, as
// it does once the window is up.
class ProgramMessages
{
public:
    ProgramMessages() : m_previous(qInstallMessageHandler(ZrStartup::myMessageOutput)) { gShowErrorMsg = true; }
    ~ProgramMessages()
    {
        gShowErrorMsg = false;
        qInstallMessageHandler(m_previous);
    }
    ProgramMessages(const ProgramMessages&) = delete;
    ProgramMessages& operator=(const ProgramMessages&) = delete;

private:
    QtMessageHandler m_previous;
};

// The program's wait cursor for statements that wait for another connection's lock, and the
// override cursor each such wait showed once it had begun.
class LockWaitCursors
{
public:
    LockWaitCursors() : m_before(dal::setSqliteLockWaitObserver(nullptr))
    {
        ZrStartup::showLockWaits();
        program() = dal::setSqliteLockWaitObserver(&LockWaitCursors::observe);
        shapes().clear();
    }
    ~LockWaitCursors() { dal::setSqliteLockWaitObserver(m_before); }
    LockWaitCursors(const LockWaitCursors&) = delete;
    LockWaitCursors& operator=(const LockWaitCursors&) = delete;

    // One shape per wait; -1 for a wait that showed no override cursor.
    static std::vector<int>& shapes()
    {
        static std::vector<int> seen;
        return seen;
    }

private:
    static dal::SqliteLockWaitObserver& program()
    {
        static dal::SqliteLockWaitObserver observer = nullptr;
        return observer;
    }
    static void observe(bool waiting)
    {
        if (program())
            program()(waiting);
        if (waiting)
        {
            const QCursor* cursor = QGuiApplication::overrideCursor();
            shapes().push_back(cursor ? static_cast<int>(cursor->shape()) : -1);
        }
    }
    dal::SqliteLockWaitObserver m_before;
};

// Answers a KivoMessageBox with Ok and notes what it said.
windowtest::ModalScript::Handler acceptBox(windowtest::Box& seen, const char* expected)
{
    return [&seen, expected](QWidget* modal)
    {
        auto* box = windowtest::expectModal<KivoMessageBox>(modal, expected);
        if (!box)
            return;
        seen = windowtest::describe(box);
        box->accept();
    };
}

// A processing of the library that another workstation deletes while it is edited here: its key.
int editedProcessingWhoseRowIsGone()
{
    Zr::ZrProcessingDataModel& library = *window().jobEditor()->processingModel();
    int key = 0;
    const ErrorValue stored = library.addOrReplaceProcessing(QStringLiteral("/closing/gone"),
                                                             QString::fromUtf8(ZrFirstStart::processingXml), key);
    EXPECT_FALSE(stored.isError()) << stored.getMsg();
    library.replaceGraphXml(QStringLiteral("<ipgraph><edited/></ipgraph>"), key);
    EXPECT_TRUE(library.isProcessingChanged(key));
    db::zrjob database(*window().credentials()->getDBConnection());
    database.executeSql("DELETE FROM processing WHERE pkey=" + std::to_string(key));
    EXPECT_EQ("(no row)", testsupport::processingData(database, key));
    return key;
}

} // namespace

class Closing : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        original = windowtest::firstStartRow();
        ASSERT_FALSE(original.empty());
        kept = keptProcessings();
        QFile::remove(kept.path());
        ASSERT_TRUE(kept.removeRecursively());
    }
    void TearDown() override
    {
        QFile::remove(kept.path());
        kept.removeRecursively();
        if (windowtest::firstStartRow() != original)
            windowtest::writeFirstStartRow(original);
        windowtest::WindowTest::TearDown();
    }
    void freshWindow()
    {
        windowtest::WindowTest::TearDown();
        windowtest::WindowTest::SetUp();
    }
    std::string original;
    QDir kept;
};

// Another workstation holds the shared file locked for longer than both tries wait. The window
// shows the wait cursor while each waits; the database's error box says what failed in a statement
// cut to fit; once it is answered the save is tried again, and when that fails too, a box says in
// plain words that the grade was not written and why, and names the file that keeps it. The row
// stays as the other left it.
TEST_F(Closing, ALockThatOutlivesTheSecondTryKeepsTheGradeInAFileThatABoxNames)
{
    windowtest::editFirstStart();
    const QString mine = window().jobEditor()->processingModel()->getIpXml(1);
    testsupport::SqliteWriteLock other(windowtest::jobDatabaseFile().toStdString(), std::chrono::minutes(5));
    ASSERT_EQ("", other.error());

    ProgramMessages handler;
    LockWaitCursors cursors;
    windowtest::Box databaseBox;
    windowtest::Box keptBox;
    windowtest::ModalScript script;
    script.then(acceptBox(databaseBox, "the database's error box")).then(acceptBox(keptBox, "the kept grade's box"));
    EXPECT_TRUE(static_cast<QWidget&>(window()).close());
    EXPECT_EQ(0u, script.pending());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.boxes.isEmpty());
    EXPECT_TRUE(other.release());

    EXPECT_EQ(SWInfo::ApplicationName.toStdString(), databaseBox.title.toStdString());
    EXPECT_EQ("Critical Error", databaseBox.text.toStdString());
    EXPECT_TRUE(databaseBox.detail.endsWith(QLatin1String("database is locked"))) << databaseBox.detail.toStdString();
    EXPECT_LT(databaseBox.detail.size(), 600) << databaseBox.detail.toStdString();

    const QStringList files = kept.entryList(QDir::Files);
    ASSERT_EQ(1, files.size()) << files.join(QLatin1Char(' ')).toStdString();
    const QString path = kept.filePath(files.first());
    EXPECT_EQ(mine.toStdString(), fileText(path));
    EXPECT_EQ("Save Processing", keptBox.title.toStdString());
    EXPECT_EQ(QStringLiteral("Processing '%1' was not written: the job database reported \"SQLite: database is "
                             "locked\". Its changes are kept in '%2'.")
                  .arg(ZrFirstStart::versionName(), path)
                  .toStdString(),
              keptBox.text.toStdString());
    EXPECT_EQ(original, windowtest::firstStartRow());

    EXPECT_EQ(std::vector<int>(2, Qt::WaitCursor), LockWaitCursors::shapes());
    EXPECT_EQ(nullptr, QGuiApplication::overrideCursor());
}

// Another workstation deleted the row of a processing edited here: the close asks nothing, says
// that the processing no longer exists and where its grade went, or, when the folder cannot be
// made, that the grade could not be kept either.
TEST_F(Closing, AProcessingWhoseRowIsGoneIsSaidToBeGoneWithWhereItsGradeWent)
{
    for (const bool folderBlocked : {false, true})
    {
        SCOPED_TRACE(folderBlocked ? "a file where the folder goes" : "the folder can be made");
        if (!window().isVisible())
            freshWindow();
        if (folderBlocked)
            testsupport::writeFile(kept.path().toStdString(), "not a folder");
        const int key = editedProcessingWhoseRowIsGone();
        const QString mine = window().jobEditor()->processingModel()->getIpXml(key);

        ProgramMessages handler;
        windowtest::Box seen;
        windowtest::ModalScript script;
        script.then(acceptBox(seen, "the box of the gone processing"));
        EXPECT_TRUE(static_cast<QWidget&>(window()).close());
        EXPECT_EQ(0u, script.pending());
        EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(script.boxes.isEmpty());
        EXPECT_EQ("Save Processing", seen.title.toStdString());

        const QString gone = QStringLiteral("Processing 'gone' no longer exists in the job database. ");
        if (folderBlocked)
        {
            const QString said = QStringLiteral("Its changes could not be kept in '%1/gone ").arg(kept.path());
            EXPECT_TRUE(seen.text.startsWith(gone + said)) << seen.text.toStdString();
            EXPECT_TRUE(
                seen.text.endsWith(QStringLiteral(".xml' either: the folder '%1' cannot be made.").arg(kept.path())))
                << seen.text.toStdString();
            EXPECT_EQ("not a folder", fileText(kept.path()));
            ASSERT_TRUE(QFile::remove(kept.path()));
        }
        else
        {
            const QStringList files = kept.entryList(QDir::Files);
            ASSERT_EQ(1, files.size()) << files.join(QLatin1Char(' ')).toStdString();
            const QString path = kept.filePath(files.first());
            EXPECT_EQ(mine.toStdString(), fileText(path));
            EXPECT_EQ((gone + QStringLiteral("Its changes are kept in '%1'.").arg(path)).toStdString(),
                      seen.text.toStdString());
            ASSERT_TRUE(kept.removeRecursively());
        }
    }
}
