// A close the colourist attends, with the program's own message handler and wait cursor: a grade
// the job database does not take is tried once more after the database's error box, and what
// still cannot be written goes to a file of its own beside the job database, which a box names; a
// processing whose row another workstation deleted is said to be gone, not offered to overwrite.
// The kept file appears under its name only with all of its text, and takes the next free name;
// a keep clears the temporaries that killed quits left, and no other.
#include "gui/app/SWInfo.h"
#include "gui/app/ZrFirstStart.h"
#include "gui/app/ZrStartup.h"
#include "gui/jobs/ZrKeptTemporary.h"
#include "kivodb/dal/dalsqlite/SqliteLockWait.h"
#include "tests/gui/app/window/ClosingSupport.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/support/SqliteWriteLock.h"

#include <QDateTime>
#include <QGuiApplication>

#include <fcntl.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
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

// What inotify told of the names in a folder.
struct FolderEvent
{
    uint32_t mask;
    QString name;
};

class FolderWatch
{
public:
    explicit FolderWatch(const QString& folder) : m_fd(inotify_init1(IN_NONBLOCK))
    {
        EXPECT_GE(m_fd, 0) << std::strerror(errno);
        EXPECT_GE(inotify_add_watch(m_fd, QFile::encodeName(folder).constData(),
                                    IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO),
                  0)
            << std::strerror(errno);
    }
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch&) = delete;
    FolderWatch& operator=(const FolderWatch&) = delete;

    // The events queued so far.
    std::vector<FolderEvent> events()
    {
        std::vector<FolderEvent> seen;
        alignas(inotify_event) char buffer[64 * 1024];
        ssize_t length;
        while ((length = ::read(m_fd, buffer, sizeof(buffer))) > 0)
        {
            for (char* at = buffer; at < buffer + length;)
            {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                seen.push_back({event->mask, event->len ? QFile::decodeName(event->name) : QString()});
                at += sizeof(inotify_event) + event->len;
            }
        }
        return seen;
    }

private:
    int m_fd;
};

// Another quit writing a kept grade, in a process of its own: it creates its temporary under its
// name, as on a file system without unnamed files (NFS, SMB), takes the writers' lock and writes
// part of the grade. Then it waits to be killed halfway; the test's end kills it too.
class TemporaryWriter
{
public:
    explicit TemporaryWriter(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0)
        {
            // Nothing but system calls here: the test process has other threads.
            ::close(ready[0]);
            static const char part[] = "<ipprocessing><ipgraph>";
            const int fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            const char state = fd >= 0 && Zr::ZrKeptTemporary::holdWhileWriting(fd) &&
                                       ::write(fd, part, sizeof(part) - 1) == static_cast<ssize_t>(sizeof(part) - 1)
                                   ? 'w'
                                   : 'e';
            while (::write(ready[1], &state, 1) < 0 && errno == EINTR)
                ;
            ::close(ready[1]);
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char state = 0;
        if (m_pid > 0)
        {
            while (::read(ready[0], &state, 1) < 0 && errno == EINTR)
                ;
        }
        ::close(ready[0]);
        m_writing = state == 'w';
    }
    ~TemporaryWriter() { kill(); }
    TemporaryWriter(const TemporaryWriter&) = delete;
    TemporaryWriter& operator=(const TemporaryWriter&) = delete;

    // Its temporary written in part and locked.
    bool writing() const { return m_writing; }
    // The quit killed while it writes: nothing of its own ends.
    void kill()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR)
            ;
        m_pid = -1;
    }

private:
    pid_t m_pid = -1;
    bool m_writing = false;
};

// The file last changed this long ago.
void lastChangedAgo(const QString& path, time_t seconds)
{
    timespec times[2];
    times[0].tv_nsec = UTIME_OMIT;
    times[1].tv_sec = ::time(nullptr) - seconds;
    times[1].tv_nsec = 0;
    EXPECT_EQ(0, ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0)) << std::strerror(errno);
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

// Another workstation kept a grade of the same name in the same second, or took the name after
// this one looked: its file stays as it is, and this grade goes to the next name, " (2)". Every
// byte of it is written under another name, so that the kept name never shows a part of it.
TEST_F(Closing, AKeptGradeTakesTheNextFreeNameAndIsWrittenUnderAnotherOne)
{
    const QString theirs = QStringLiteral("another workstation's grade");
    for (const bool dangling : {false, true})
    {
        SCOPED_TRACE(dangling ? "a name taken after it was looked at" : "another workstation's file of that name");
        if (!window().isVisible())
            freshWindow();
        ASSERT_TRUE(kept.mkpath(QStringLiteral(".")));
        const int key = editedProcessingWhoseRowIsGone();
        const QString mine = window().jobEditor()->processingModel()->getIpXml(key);
        // Every name this close may choose in the next minute is taken.
        QStringList taken;
        const QDateTime now = QDateTime::currentDateTime();
        for (int second = -2; second <= 60; ++second)
        {
            const QString path = kept.filePath(
                QStringLiteral("gone %1.xml").arg(now.addSecs(second).toString(QStringLiteral("yyyy-MM-dd hh.mm.ss"))));
            if (dangling)
                ASSERT_TRUE(QFile::link(QStringLiteral("/nonexistent/") + theirs, path));
            else
                testsupport::writeFile(path.toStdString(), theirs.toStdString());
            taken << path;
        }
        FolderWatch watch(kept.path());

        windowtest::Box seen;
        windowtest::ModalScript script;
        script.then(acceptBox(seen, "the box of the kept grade"));
        EXPECT_TRUE(static_cast<QWidget&>(window()).close());
        EXPECT_EQ(0u, script.pending());
        const std::vector<FolderEvent> events = watch.events();

        QStringList mineKept;
        for (const QString& name : kept.entryList(QDir::Files | QDir::System | QDir::Hidden))
        {
            if (!taken.contains(kept.filePath(name)))
                mineKept << kept.filePath(name);
        }
        ASSERT_EQ(1, mineKept.size()) << mineKept.join(QLatin1Char(' ')).toStdString();
        const QString path = mineKept.first();
        EXPECT_TRUE(path.endsWith(QLatin1String(" (2).xml")) &&
                    taken.contains(path.left(path.size() - 8) + QStringLiteral(".xml")))
            << path.toStdString();
        EXPECT_EQ(mine.toStdString(), fileText(path));
        EXPECT_TRUE(seen.text.endsWith(QStringLiteral("Its changes are kept in '%1'.").arg(path)))
            << seen.text.toStdString();
        for (const QString& other : taken)
        {
            if (dangling)
                EXPECT_EQ(QStringLiteral("/nonexistent/") + theirs, QFileInfo(other).symLinkTarget());
            else
                EXPECT_EQ(theirs.toStdString(), fileText(other));
        }
        bool appeared = false;
        for (const FolderEvent& event : events)
        {
            if (event.name.endsWith(QLatin1String(".xml")))
                EXPECT_FALSE(event.mask & IN_MODIFY) << "written under its kept name: " << event.name.toStdString();
            appeared = appeared || (kept.filePath(event.name) == path && (event.mask & (IN_CREATE | IN_MOVED_TO)));
        }
        EXPECT_TRUE(appeared);
        ASSERT_TRUE(kept.removeRecursively());
    }
}

// Quits killed while they wrote a kept grade, here or on another workstation sharing the folder,
// left their temporaries; another workstation is writing one now. The next keep clears only what
// a killed quit left an hour or more ago: the one still written stays, also when its last byte
// came long ago, and so does one left a moment ago, which a writer may not have locked yet or
// which a workstation whose locks do not reach here may still write.
TEST_F(Closing, AKeepClearsWhatKilledQuitsLeftButNoTemporaryStillBeingWritten)
{
    struct Left
    {
        const char* name;
        bool killed;
        time_t age;
        bool stays;
    };
    const Left temporaries[] = {
        {".kept-Killed.part", true, 24 * 60 * 60, false},
        {".kept-Writes.part", false, 24 * 60 * 60, true},
        {".kept-Recent.part", true, 0, true},
    };
    ASSERT_TRUE(kept.mkpath(QStringLiteral(".")));
    std::vector<std::unique_ptr<TemporaryWriter>> writers;
    for (const Left& left : temporaries)
    {
        writers.push_back(std::make_unique<TemporaryWriter>(kept.filePath(QLatin1String(left.name))));
        ASSERT_TRUE(writers.back()->writing()) << left.name;
        if (left.killed)
            writers.back()->kill();
        if (left.age > 0)
            lastChangedAgo(kept.filePath(QLatin1String(left.name)), left.age);
    }
    const int key = editedProcessingWhoseRowIsGone();
    const QString mine = window().jobEditor()->processingModel()->getIpXml(key);

    windowtest::Box seen;
    windowtest::ModalScript script;
    script.then(acceptBox(seen, "the box of the kept grade"));
    EXPECT_TRUE(static_cast<QWidget&>(window()).close());
    EXPECT_EQ(0u, script.pending());

    QStringList expected;
    for (const Left& left : temporaries)
    {
        const QString path = kept.filePath(QLatin1String(left.name));
        EXPECT_EQ(left.stays, QFileInfo::exists(path)) << left.name;
        if (left.stays)
        {
            EXPECT_EQ("<ipprocessing><ipgraph>", fileText(path)) << left.name;
            expected << QLatin1String(left.name);
        }
    }
    const QStringList grades = kept.entryList({QStringLiteral("*.xml")}, QDir::Files | QDir::Hidden | QDir::System);
    ASSERT_EQ(1, grades.size()) << grades.join(QLatin1Char(' ')).toStdString();
    const QString path = kept.filePath(grades.first());
    EXPECT_EQ(mine.toStdString(), fileText(path));
    EXPECT_EQ(QStringLiteral("Processing 'gone' no longer exists in the job database. Its changes are kept in '%1'.")
                  .arg(path)
                  .toStdString(),
              seen.text.toStdString());
    // This keep's own temporary is gone as well.
    expected << grades.first();
    expected.sort();
    EXPECT_EQ(
        expected.join(QLatin1Char('|')).toStdString(),
        kept.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name).join(QLatin1Char('|')).toStdString());
}
