// The job log page and its dialog, on a SQLite file and on the MariaDB server. Local time is
// Central European time with its summer rule, set before anything reads the zone.
#include "../support/LibraryFixture.h"

#include "gui/jobs/ZrJobLogDialog.h"
#include "gui/jobs/ZrJobLogFormatter.h"
#include "kivodb/db/DateTime.h"

#include <QFile>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>

#include <ctime>

namespace
{
// The POSIX offset counts westward, so CET-1 is UTC+1, and CEST defaults to one hour more, UTC+2.
// Summer time runs from the last Sunday of March at 02:00 to the last Sunday of October at 03:00.
// The rule is spelled out in the string, so the tests do not depend on the machine's zone or its
// zone files. The lambda runs while this file's globals are initialised, before any test body.
const bool zoneSet = []()
{
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    return true;
}();
} // namespace

JOBS_TEST_ENVIRONMENT();

namespace jobstest
{
// Start of the expected page, compared character for character with the formatter's output.
// Neighbouring literals join without a separator, so a space or line break added between rules
// breaks the comparison. A change to the formatter's style sheet or title has to be made here too.
const QString Head =
    "<html xmlns=http://www.w3.org/1999/xhtml><head><meta http-equiv=Content-Type content=text/html; charset=utf-8 "
    "/><title>KIVOBEAM HALVARON - JOBLOG - CSS Test</title><style type=text/css>"
    "body {background-color: #43414B;padding: 0px;margin: 10px;}"
    "h2 {font-family: Arial, Helvetica, sans-serif;font-size: 20px;color: #DCDCFA;margin-bottom: 4px;margin-top: "
    "0px;}"
    "table {background-color: #43414B;width: 100%;font-family: Arial, Helvetica, sans-serif;font-size: 12px;}"
    "th {color: #BEBED2;background-color: #202022;vertical-align: middle;height: 19px;font-weight: "
    "normal;text-align: left;padding-left: 8px;padding-right: 8px;}"
    "td {line-height: 19px;color: #DCDCFA;background-color: #50505A;vertical-align: top;padding-left: "
    "8px;padding-right: 8px;}"
    "</style></head><body>";

// Runs its tests against the back end given as parameter, with a new JobDatabase for each test.
// Rows go in through entry(), and page() then renders them as a user would see them.
class JobLog : public ::testing::TestWithParam<dbintern::DbType>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(zoneSet);
        // Settings are cleared before and after each test because they steer the output:
        // JobLog/UTC left at true by one test would turn the local times expected by another into
        // UTC.
        clearSettings();
        try
        {
            database.reset(new JobDatabase(GetParam()));
            // Connecting here, inside the try, turns an unreachable back end into a failure with
            // the database's own message. FAIL() is fatal in SetUp(), so the test body is then not
            // run.
            database->credentials->getDBConnection();
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    void TearDown() override
    {
        database.reset();
        clearSettings();
    }
    // Stores one log row, with the time taken as UTC. The reel and project names are fixed and
    // contain <, > and &, so a page built from these rows also exercises the HTML escaping.
    void entry(int job, const db::DateTime& time, const std::string& machine, const std::string& jobname, int current,
               int total, const std::string& status, const std::string& error)
    {
        auto db = database->other();
        db::ColumnList columns(db->joblog.time, time);
        columns.add(db->joblog.machine, machine.c_str(), 0);
        columns.add(db->joblog.jobname, jobname.c_str(), 0);
        columns.add(db->joblog.reelname, "reel <1>", 0);
        columns.add(db->joblog.projectname, "P & Q", 0);
        columns.add(db->joblog.job, job);
        columns.add(db->joblog.currentframe, current);
        columns.add(db->joblog.totalframes, total);
        columns.add(db->joblog.status, status.c_str(), 0);
        columns.add(db->joblog.error, error.c_str(), 0);
        columns.add(db->joblog.settings, "", 0);
        db::Insert insert(db->joblog);
        insert.columns(columns);
        db->execute(insert);
    }
    // A new formatter is made for every call, so a setting has to be written before page() is
    // called. A null machine, the default, means entries of all machines.
    QString page(int job, const QString& machine = QString())
    {
        Zr::ZrJobLogFormatter formatter(*database->credentials);
        return formatter.getJobLog(job, machine);
    }
    void someEntries()
    {
        // In winter local time is one hour ahead: 23:30:05 on 5 January becomes 00:30:05 on 6
        // January, so the date has to move along with the time.
        entry(7, db::DateTime(2026, 1, 5, 23, 30, 5), "rec1", "old name", 12, 100, "ok", "");
        // In summer the shift is two hours, 08:00 to 10:00. This newer row is inserted after the
        // older one, so a page in insertion order would show them the wrong way round.
        entry(7, db::DateTime(2026, 7, 1, 8, 0, 0), "rec2", "new \"name\"", 3, 4, "error",
              "line <b>one</b>\nline & two");
        // Belongs to another job and must not turn up on the page of job 7.
        entry(8, db::DateTime(2026, 2, 1, 0, 0, 0), "rec1", "other", 1, 1, "ok", "");
    }

    std::unique_ptr<JobDatabase> database;
};

TEST_P(JobLog, NoEntries)
{
    EXPECT_EQ(Head + "<br><br> No log entries available.</body></html>", page(7));
}

TEST_P(JobLog, EntriesNewestFirstInLocalTime)
{
    someEntries();
    // The heading table takes its name from the newest entry, "new "name"" and not "old name". In
    // the error text the markup is escaped while the line feed becomes a real <br>, so escaping
    // must not touch that tag.
    const QString expected =
        Head + "<h2> ID <b>7</b></h2><table border=0 cellspacing=1 cellpadding=0><tr><th>Name</th><th>Reel</th>"
               "<th>Project</th></tr><tr><td>new &quot;name&quot;</td><td>reel &lt;1&gt;</td><td>P &amp; Q</td></tr>"
               "</table><br><table border=0 cellspacing=1 cellpadding=0><tr><th>Date</th><th>Time (local)</th>"
               "<th>Machine</th><th>Frame</th><th>Status</th><th>Error Description</th></tr>"
               "<tr><td>07/01/2026</td><td>10:00:00</td><td>rec2</td><td>3 of 4</td><td>error</td>"
               "<td>line &lt;b&gt;one&lt;/b&gt;<br>line &amp; two</td></tr>"
               "<tr><td>01/06/2026</td><td>00:30:05</td><td>rec1</td><td>12 of 100</td><td>ok</td><td></td></tr>"
               "</table></body></html>";
    EXPECT_EQ(expected, page(7));
}

TEST_P(JobLog, UtcShowsTheStoredTimes)
{
    someEntries();
    QSettings().setValue("JobLog/UTC", true);
    const QString text = page(7);
    EXPECT_TRUE(text.contains("<th>Time (UTC)</th>"));
    // Same row as in the local time test, but unshifted: the date stays 5 January instead of
    // moving to the 6th.
    EXPECT_TRUE(text.contains("<tr><td>01/05/2026</td><td>23:30:05</td><td>rec1</td><td>12 of 100</td>"));
    EXPECT_TRUE(text.contains("<tr><td>07/01/2026</td><td>08:00:00</td><td>rec2</td>"));
}

TEST_P(JobLog, MachineRestrictsTheEntries)
{
    someEntries();
    const QString text = page(7, "rec1");
    EXPECT_TRUE(text.contains("<td>rec1</td>"));
    EXPECT_FALSE(text.contains("<td>rec2</td>"));
    // The heading follows the restricted entries: with rec2 left out, the newest remaining row is
    // the one called "old name".
    EXPECT_TRUE(text.contains("<td>old name</td>"));
    EXPECT_EQ(Head + "<br><br> No log entries available.</body></html>", page(7, "nobody"));
    // The quotes have to be matched as part of the machine name. If they ended the SQL literal,
    // the OR condition would let rows through and the page would not be the empty one.
    EXPECT_EQ(Head + "<br><br> No log entries available.</body></html>", page(8, "rec1' OR '1'='1").left(10000));
}

TEST_P(JobLog, DatabaseErrorGivesOneLine)
{
    if (GetParam() != dbintern::DbSqlite)
        GTEST_SKIP() << "the table is dropped through SQLite";
    // Dropped on the connection of the same credentials that page() hands to the formatter, so the
    // next read fails. The error text then stands at the very start, without the HTML head.
    database->credentials->getDBConnection()->executeSql("DROP TABLE joblog");
    EXPECT_TRUE(page(7).startsWith(" DATABASE ERROR while reading joblog data: ")) << page(7).toStdString();
}

TEST_P(JobLog, DialogShowsExportsAndOffersTheFileAgain)
{
    testsupport::ScratchDir dir("joblog-export");
    const QString file = QString::fromStdString(dir.file("log.html"));
    someEntries();
    Zr::ZrJobLogDialog dialog("ZrJobLogDialog");
    dialog.setTitle("Job Log - j");
    dialog.setHtml(page(7));
    dialog.resize(700, 500);
    // Lets the web view and the layout handle their pending events before the content is read
    // back.
    QApplication::processEvents();
    EXPECT_TRUE(dialog.webView()->page()->mainFrame()->toHtml().contains("12 of 100"));
    EXPECT_EQ("Reset Job(s) and Close", dialog.resetButton()->text());
    EXPECT_EQ("Export", dialog.exportButton()->text());

    // A former export's file is offered again.
    QSettings().setValue("ZrJobLogDialog/lastFileName", file);
    // Shared with the handler, which holds its own copy of the pointer, so the value can be read
    // after the click and the handler never refers to a dead local.
    auto offered = std::make_shared<QString>();
    answerModals(
        [file, offered](QWidget* modal)
        {
            // The shown log dialog itself may be the first modal widget seen.
            auto* files = qobject_cast<QFileDialog*>(modal);
            if (!files)
                return true;
            *offered = files->selectedFiles().value(0);
            // QFileDialog declares accept() protected while QDialog has it public, hence the cast.
            // The function is virtual, so QFileDialog's own version still runs.
            static_cast<QDialog*>(files)->accept();
            return true;
        });
    // The handler must be installed before this click, since a modal file dialog can hold the
    // click until somebody answers it.
    dialog.exportButton()->click();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString content = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(content.contains("12 of 100"));
    EXPECT_TRUE(content.contains("line &lt;b&gt;one&lt;/b&gt;"));
    EXPECT_EQ(file, QSettings().value("ZrJobLogDialog/lastFileName").toString());

    EXPECT_EQ(file, *offered);
}

TEST_P(JobLog, ExportToAnUnwritablePathWarnsAndKeepsTheFormerFile)
{
    // A path below a regular file cannot be created by anyone, root included.
    testsupport::ScratchDir dir("joblog-export-fail");
    const QString plain = QString::fromStdString(dir.file("plain"));
    {
        // The inner scope closes the file, so "plain" is on disk as a regular file before the
        // export is tried.
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString target = plain + "/log.html";
    const QString former = QString::fromStdString(dir.file("former.html"));
    QSettings().setValue("ZrJobLogDialog/lastFileName", former);

    Zr::ZrJobLogDialog dialog("ZrJobLogDialog");
    dialog.setHtml(page(1));
    auto texts = std::make_shared<QStringList>();
    answerModals(
        [target, texts](QWidget* modal)
        {
            // "fileNameEdit" is the object name Qt gives the name field in its own, non-native
            // file dialog. Where no such child exists, nothing is typed and the dialog is accepted
            // with the name it already had.
            if (auto* files = qobject_cast<QFileDialog*>(modal))
            {
                // The dialog will not select a file below a file, so the name is typed.
                if (auto* edit = files->findChild<QLineEdit*>("fileNameEdit"))
                    edit->setText(target);
                // Straight to accepted: the dialog's own checks would refuse the folder.
                static_cast<QDialog*>(files)->accept();
                return true;
            }
            // The class is matched by its name through the meta-object, so its header is not
            // needed here. A plain QMessageBox is answered the same way below.
            if (modal->inherits("KivoMessageBox"))
            {
                *texts << closeBox(modal);
                return false;
            }
            if (qobject_cast<QMessageBox*>(modal))
            {
                *texts << closeBox(modal);
                return false;
            }
            return true;
        });
    dialog.exportButton()->click();
    // The warning may outlive the click; wait for it to be answered.
    QElapsedTimer waited;
    waited.start();
    // Ends with the first recorded text or after ten seconds. On a timeout the list is still
    // empty, so the comparison below fails instead of the test hanging.
    while (texts->isEmpty() && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(QStringList({"Error|Failed to export file."}), *texts);
    EXPECT_FALSE(QFileInfo::exists(target));
    // A failed export must leave the remembered name alone, or the next export would offer a path
    // that cannot be written.
    EXPECT_EQ(former, QSettings().value("ZrJobLogDialog/lastFileName").toString());
}

TEST_P(JobLog, ButtonsTimeZoneAndReset)
{
    Zr::ZrJobLogDialog dialog("ZrJobLogDialog");
    // The spy records from its construction on, so it has to exist before setTimeZone() is called.
    QSignalSpy zone(&dialog, &Zr::ZrJobLogDialog::timeZoneChanged);
    dialog.setTimeZone(true);
    EXPECT_TRUE(QSettings().value("JobLog/UTC").toBool());
    ASSERT_EQ(1, zone.size());
    EXPECT_TRUE(zone[0][0].toBool());
    dialog.disableJobReset();
    // isVisible() is false for any child of a hidden window. Without show() the reset check would
    // pass for the wrong reason and the export check would fail.
    dialog.show();
    EXPECT_FALSE(dialog.resetButton()->isVisible());
    EXPECT_TRUE(dialog.exportButton()->isVisible());
    dialog.hide();

    Zr::ZrJobLogDialog second("ZrJobLogDialog");
    // Becomes null once the dialog is destroyed, so a late call of the handler does not touch a
    // dead stack object.
    QPointer<Zr::ZrJobLogDialog> shown(&second);
    answerModals(
        [shown](QWidget* modal)
        {
            if (shown && modal == shown)
                shown->resetButton()->click();
            return false;
        });
    // exec() blocks until the handler clicks the reset button; the click has to end the dialog
    // with Accepted, not merely close it.
    EXPECT_EQ(QDialog::Accepted, second.exec());
}

// Every case above runs once for each back end, so a case that suits just one has to skip itself,
// as DatabaseErrorGivesOneLine does.
INSTANTIATE_TEST_SUITE_P(Jobs, JobLog, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql), jobstest::backendName);
} // namespace jobstest
