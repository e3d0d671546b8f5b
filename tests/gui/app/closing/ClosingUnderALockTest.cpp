// The program itself, on a display of its own, closed by the window manager with a grade it has
// not written while another program holds its job database locked for longer than a statement
// waits: the pointer over the window shows the wait cursor while the save waits; the database's
// error box comes up, and once it is answered the save is tried again. A lock that ended before
// the answer lets the grade into its row; a lock that outlives the second try leaves the row as it
// was, and the grade goes to a file that a box and the log name. Either way the program ends with 0.
#include "gui/app/ZrFirstStart.h"
#include "tests/gui/app/support/KivoSequence.h"
#include "tests/support/ProgramEnvironment.h"
#include "tests/support/SqliteWriteLock.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TintwerkTestPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <set>
#include <string>

namespace
{
QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "closing-under-a-lock-tests";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = new QCoreApplication(argc, argv);
    return *app;
}

const char* const MainTitle = "KIVO Tint Werk beta (Version 1.0.0.b30)";
// The database's error box takes the program's name as its title.
const char* const ErrorBoxTitle = "KIVO Tint Werk beta";
const char* const KeptBoxTitle = "Save Processing";

// The first-start processing's row as the file holds it now.
std::string firstStartRow(const QString& file)
{
    sqlite3* db = nullptr;
    std::string data = "(no row)";
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_busy_timeout(db, 60000);
        sqlite3_stmt* select = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT data FROM processing WHERE pkey = 1", -1, &select, nullptr) == SQLITE_OK &&
            sqlite3_step(select) == SQLITE_ROW)
            data.assign(static_cast<const char*>(sqlite3_column_blob(select, 0)),
                        static_cast<size_t>(sqlite3_column_bytes(select, 0)));
        sqlite3_finalize(select);
    }
    sqlite3_close(db);
    return data;
}

std::string fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("(unreadable)");
}

// Windows of the program can go while they are looked at; that is no error here.
int ignoreXError(Display*, XErrorEvent*)
{
    return 0;
}

// The program's windows and the pointer's cursor, as the X server shows them.
class XDisplay
{
public:
    XDisplay() : m_display(XOpenDisplay(nullptr)), m_previous(XSetErrorHandler(ignoreXError))
    {
        int major = 0, minor = 0;
        m_fixes = m_display && XFixesQueryVersion(m_display, &major, &minor) && major >= 1;
    }
    ~XDisplay()
    {
        if (m_display)
            XCloseDisplay(m_display);
        XSetErrorHandler(m_previous);
    }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    bool open() const { return m_display != nullptr && m_fixes; }

    // A mapped top-level window of the process with exactly this title; None when there is none.
    Window shown(qint64 pid, const char* title)
    {
        const Atom pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return None;
        Window found = None;
        for (unsigned int i = 0; i < count && found == None; ++i)
        {
            Atom type = None;
            int format = 0;
            unsigned long items = 0, after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(m_display, children[i], pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                                   &after, &data) != Success)
                continue;
            const bool ours = data && items == 1 && format == 32 &&
                              *reinterpret_cast<unsigned long*>(data) == static_cast<unsigned long>(pid);
            if (data)
                XFree(data);
            XWindowAttributes attributes;
            char* name = nullptr;
            if (ours && XGetWindowAttributes(m_display, children[i], &attributes) &&
                attributes.map_state == IsViewable && XFetchName(m_display, children[i], &name) && name &&
                std::string(name) == title)
                found = children[i];
            if (name)
                XFree(name);
        }
        if (children)
            XFree(children);
        return found;
    }

    // Waits until the process shows the window, while it runs.
    Window waitFor(QProcess& process, const char* title, int milliseconds = 120000)
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < milliseconds && process.state() == QProcess::Running)
        {
            if (const Window window = shown(process.processId(), title))
                return window;
            QThread::msleep(50);
        }
        return None;
    }

    // What the window manager sends for its close button: WM_DELETE_WINDOW.
    void close(Window window) { sendProtocol(window, "WM_DELETE_WINDOW"); }

    void pointInto(Window window)
    {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(m_display, window, &attributes))
            XWarpPointer(m_display, None, window, 0, 0, 0, 0, attributes.width / 2, attributes.height / 2);
        XSync(m_display, False);
    }

    // The cursor the pointer shows now: a hash of its picture, which an animated cursor changes
    // from frame to frame; 0 when the server gives none.
    unsigned long cursor()
    {
        XFixesCursorImage* image = XFixesGetCursorImage(m_display);
        if (!image)
            return 0;
        unsigned long hash = 14695981039346656037ul;
        const unsigned long size = static_cast<unsigned long>(image->width) * image->height;
        for (unsigned long i = 0; i < size; ++i)
            hash = (hash ^ image->pixels[i]) * 1099511628211ul;
        hash = (hash ^ image->width) * 1099511628211ul ^ image->height;
        XFree(image);
        return hash;
    }

private:
    void sendProtocol(Window window, const char* protocol)
    {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, protocol, False));
        event.xclient.data.l[1] = CurrentTime;
        event.xclient.data.l[2] = static_cast<long>(window);
        XSendEvent(m_display, window, False, NoEventMask, &event);
        XSync(m_display, False);
    }

    Display* m_display;
    XErrorHandler m_previous;
    bool m_fixes = false;
};

// The cursors the pointer shows from now until the program shows a box of that title, but for
// the one it showed before. Given the expected ones, only the first of them seen before the box,
// or none.
std::set<unsigned long> cursorsBeforeTheBox(XDisplay& screen, QProcess& program, unsigned long before,
                                            const char* boxTitle, const std::set<unsigned long>& expected = {})
{
    std::set<unsigned long> seen;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 60000 && program.state() == QProcess::Running)
    {
        const unsigned long cursor = screen.cursor();
        if (screen.shown(program.processId(), boxTitle) != None)
            break;
        if (cursor != before && (expected.empty() || expected.count(cursor)))
            seen.insert(cursor);
        if (!expected.empty() && !seen.empty())
            break;
        QThread::msleep(20);
    }
    return seen;
}

struct LockCase
{
    const char* what;
    // The lock ends once the database's error box is up, before it is answered.
    bool endsBeforeTheAnswer;
};

void PrintTo(const LockCase& lock, std::ostream* out)
{
    *out << lock.what;
}

class ClosingUnderALock : public ::testing::TestWithParam<LockCase>
{
};
} // namespace

TEST_P(ClosingUnderALock, TheWaitCursorShowsAndTheGradeGoesToItsRowOrToAFileABoxNames)
{
    application();
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/kivotintwerk-closing-XXXXXX"));
    ASSERT_TRUE(home.isValid());
    const QString root = home.path();
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("takes")));
    windowtest::writeKivoSequence((root + QStringLiteral("/takes")).toStdString(), "take_", 1, 4);
    XDisplay screen;
    ASSERT_TRUE(screen.open());

    // The start-up file is the colourist's edit: the processing now reads the take.
    QProcess program;
    program.setProcessEnvironment(testsupport::programEnvironment(root));
    program.setWorkingDirectory(root);
    program.start(QString::fromUtf8(KIVOTINTWERK_PROGRAM),
                  {QStringLiteral("-startup"), root + QStringLiteral("/takes/take_0002.kvo")});
    ASSERT_TRUE(program.waitForStarted(10000));
    const Window main = screen.waitFor(program, MainTitle);
    ASSERT_NE(static_cast<Window>(None), main) << program.readAllStandardOutput().toStdString();
    // The start-up file is taken before the event loop runs, which takes the close.
    QByteArray output;
    QElapsedTimer started;
    started.start();
    while (!output.contains("startup sequence  = ") && started.elapsed() < 120000 &&
           program.state() == QProcess::Running)
    {
        program.waitForReadyRead(200);
        output += program.readAllStandardOutput();
    }
    ASSERT_TRUE(output.contains("startup sequence  = ")) << output.toStdString();
    QString database;
    QDirIterator files(root, {QStringLiteral("ZRC_GUI.sqlite")}, QDir::Files, QDirIterator::Subdirectories);
    if (files.hasNext())
        database = files.next();
    ASSERT_FALSE(database.isEmpty());
    const QString kept = QFileInfo(database).absolutePath() + QStringLiteral("/KeptProcessings");
    const std::string original = firstStartRow(database);
    ASSERT_EQ(std::string::npos, original.find("take_")) << original;

    std::unique_ptr<testsupport::SqliteWriteLock> other(
        new testsupport::SqliteWriteLock(database.toStdString(), std::chrono::minutes(5)));
    ASSERT_EQ("", other->error());
    screen.pointInto(main);
    const unsigned long arrow = screen.cursor();
    screen.close(main);

    // The wait cursor: another one than the arrow, while the save waits.
    const std::set<unsigned long> waiting = cursorsBeforeTheBox(screen, program, arrow, ErrorBoxTitle);
    EXPECT_FALSE(waiting.empty());
    const Window errorBox = screen.waitFor(program, ErrorBoxTitle);
    ASSERT_NE(static_cast<Window>(None), errorBox);
    if (GetParam().endsBeforeTheAnswer)
        EXPECT_TRUE(other->release());
    screen.close(errorBox);
    if (!GetParam().endsBeforeTheAnswer)
    {
        // The second try waits as the first did, and then says where the grade went.
        screen.pointInto(main);
        EXPECT_FALSE(cursorsBeforeTheBox(screen, program, arrow, KeptBoxTitle, waiting).empty());
        const Window keptBox = screen.waitFor(program, KeptBoxTitle);
        ASSERT_NE(static_cast<Window>(None), keptBox);
        screen.close(keptBox);
    }
    EXPECT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(QProcess::NormalExit, program.exitStatus());
    EXPECT_EQ(0, program.exitCode());
    EXPECT_TRUE(other->release());

    const std::string row = firstStartRow(database);
    const QStringList keptFiles = QDir(kept).entryList(QDir::Files);
    if (GetParam().endsBeforeTheAnswer)
    {
        EXPECT_NE(std::string::npos, row.find("take_")) << row;
        EXPECT_TRUE(keptFiles.isEmpty()) << keptFiles.join(QLatin1Char(' ')).toStdString();
    }
    else
    {
        EXPECT_EQ(original, row);
        ASSERT_EQ(1, keptFiles.size()) << keptFiles.join(QLatin1Char(' ')).toStdString();
        const QString path = kept + QLatin1Char('/') + keptFiles.first();
        EXPECT_NE(std::string::npos, fileText(path).find("take_"));
        QString log;
        QDirIterator logs(root, {QStringLiteral("KIVOTintwerk.log")}, QDir::Files, QDirIterator::Subdirectories);
        if (logs.hasNext())
            log = QString::fromStdString(fileText(logs.next()));
        EXPECT_TRUE(log.contains(QStringLiteral("WARNING  ] !!! Processing '%1' was not written: the job database "
                                                "reported \"SQLite: database is locked\". Its changes are kept in "
                                                "'%2'.")
                                     .arg(ZrFirstStart::versionName(), path)))
            << log.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Locks, ClosingUnderALock,
                         ::testing::Values(LockCase{"EndsBeforeTheAnswer", true},
                                           LockCase{"OutlivesTheSecondTry", false}),
                         [](const ::testing::TestParamInfo<LockCase>& info) { return std::string(info.param.what); });
