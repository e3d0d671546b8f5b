/*
 * Drives the job control monitor as a user would, with button clicks, row selections, menu actions
 * and answered dialogs, then checks the widget, its model and the local queue behind it. The
 * fixture shows the widget and waits until it is exposed, since clicks and visibility checks
 * depend on that. A modal dialog blocks the call that opens it, so a callback that answers it is
 * installed beforehand. Import and export run both through direct file calls and through the file
 * dialog. One test needs no widget and parses a document straight from bytes.
 */
#include "gui/engine/ZrExposeBar.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrJobListView.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/jobs/ZrJobLogDialog.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QPushButton>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

#include <tinyxml.h>

#include <memory>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrJobControlMonitorWidget;
using Zr::ZrRenderQueue;
using Zr::ZrRenderQueueEvent;

namespace
{
// Reads the resource path from a property, because a QIcon cannot be compared with a file name. A
// button without the property gives an empty string.
QString icon(KivoPushButton* button)
{
    return button->property("iconResource").toString();
}

// Fills in and accepts an open file dialog. "fileNameEdit" is the object name of the name field in
// Qt's widget-based dialog; a native dialog has no such child, and then only the directory is set.
void chooseFile(QFileDialog* files, const QString& path)
{
    const QFileInfo info(path);
    files->setDirectory(info.absolutePath());
    if (QLineEdit* name = files->findChild<QLineEdit*>("fileNameEdit"))
        name->setText(info.fileName());
    // accept() is protected in QFileDialog but public in QDialog, hence the cast. The call is
    // virtual, so QFileDialog's version still runs, including its handling of the default suffix.
    static_cast<QDialog*>(files)->accept();
}

class MonitorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        rqtest::clearSettings();
        monitor.reset(new ZrJobControlMonitorWidget(rqtest::window(), QStringLiteral("monitor")));
        monitor->create();
        monitor->resize(600, 400);
        monitor->show();
        // A failed assertion in SetUp keeps the test body from running against a window that never
        // appeared.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(monitor.get()));
    }
    void TearDown() override
    {
        // The widget is destroyed before the settings are cleared, so nothing it might store on
        // the way out reaches the next test.
        monitor.reset();
        rqtest::clearSettings();
    }

    // Without a pattern the job names input files that do not exist, which is enough for listing
    // it. Tests that render pass the pattern of a real image sequence.
    QString job(const std::string& pattern = std::string())
    {
        rqtest::Port port;
        port.dir = out.path() + "/frames";
        return QString::fromStdString(
            rqtest::processingXml(pattern.empty() ? out.file("missing_####.dpx") : pattern, out.path(), {port}, 10));
    }
    // Jobs go in through the monitor rather than the model. The numbering starts at 0 on each
    // call, so a second call would repeat names.
    void addJobs(int count)
    {
        for (int i = 0; i < count; ++i)
            monitor->addJob(QStringLiteral("proj"), QStringLiteral("job %1").arg(i), job());
    }
    // Model and queue are reached through the monitor and must not be used once it has been reset.
    Zr::ZrRenderQueueModel* model() { return monitor->renderQueueModel(); }
    Zr::ZrLocalRenderQueue* queue() { return model()->localRenderQueue(); }
    // Sends real mouse events, so a disabled button does not react, as it would not for a user.
    void click(KivoPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    // Selects whole rows from first to last, both included. The rows are added to the existing
    // selection, so a test that wants only these has to clear it first. Going through the
    // selection model also bypasses the view's selection mode, which lets several rows be selected
    // while the list is locked.
    void selectRows(int first, int last)
    {
        monitor->jobList()->selectionModel()->select(QItemSelection(model()->index(first, 0), model()->index(last, 5)),
                                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    testsupport::ScratchDir out{"renderqueue-monitor"};
    std::unique_ptr<ZrJobControlMonitorWidget> monitor;
};
} // namespace

TEST_F(MonitorTest, FreshMonitorIsLockedWithItsControls)
{
    EXPECT_EQ(QStringLiteral("monitor"), monitor->objectName());
    EXPECT_TRUE(monitor->title().isEmpty());
    EXPECT_TRUE(monitor->isLocked());
    EXPECT_FALSE(monitor->hasJobs());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_TRUE(monitor->hasMouseTracking());
    EXPECT_TRUE(monitor->acceptDrops());
    EXPECT_EQ(QStringLiteral("node"), monitor->property("kivouistyle").toString());
    EXPECT_EQ(QStringLiteral("QStatusBar {color: rgb(150, 150, 160); }"), monitor->statusBar()->styleSheet());
    EXPECT_FALSE(monitor->statusBar()->isSizeGripEnabled());
    EXPECT_EQ(10, monitor->statusBar()->font().pixelSize());
    EXPECT_EQ(QStringLiteral("ZrJobControlMonitorProgressBar"), monitor->exposeBar()->objectName());
    EXPECT_EQ(20, monitor->exposeBar()->height());
    EXPECT_EQ(QStringLiteral("ZrJobControlMonitorTreeView"), monitor->jobList()->objectName());
    // The model supplies column 4, but the list keeps it hidden.
    EXPECT_TRUE(monitor->jobList()->isColumnHidden(4));
    EXPECT_TRUE(monitor->jobList()->isLocked());
    // The list shows the monitor's model directly, with no proxy in between, so model indexes can
    // be used for selections and visual rectangles in the view.
    EXPECT_EQ(model(), monitor->jobList()->model());

    EXPECT_EQ(QStringLiteral(":/icoJobControlLocked"), icon(monitor->lockButton()));
    EXPECT_EQ(QStringLiteral("Unlock Controls"), monitor->lockButton()->toolTip());
    EXPECT_EQ(QStringLiteral("Unlock"), monitor->lockButton()->getAction()->text());
    // The lock hides clear and reset altogether, while start and stop stay in place and are
    // disabled because the queue is empty.
    EXPECT_FALSE(monitor->clearButton()->isVisible());
    EXPECT_FALSE(monitor->resetButton()->isVisible());
    EXPECT_FALSE(monitor->startPauseButton()->isEnabled());
    EXPECT_FALSE(monitor->stopButton()->isEnabled());
    EXPECT_EQ(QStringLiteral(":/icoJobControlPlay"), icon(monitor->startPauseButton()));
    EXPECT_EQ(QStringLiteral("Clear Queue"), monitor->clearButton()->toolTip());
    EXPECT_EQ(QStringLiteral("Stop Queue"), monitor->stopButton()->toolTip());
    EXPECT_EQ(QStringLiteral("Reset Queue"), monitor->resetButton()->getAction()->text());
    EXPECT_EQ(QStringLiteral("Reset Rendering Queue\nHold shift key: Additionally synchronize with job database"),
              monitor->resetButton()->toolTip());

    // Starting without jobs does nothing.
    monitor->onStartPauseConnectPressed();
    EXPECT_EQ(ZrRenderQueueEvent::QueueIdle, monitor->getRecorderState());
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(MonitorTest, UnlockShowsClearAndResetEnabledOnlyWithJobs)
{
    // One click has to switch the monitor, the list and the model together, since each keeps its
    // own lock state.
    click(monitor->lockButton());
    EXPECT_FALSE(monitor->isLocked());
    EXPECT_FALSE(monitor->jobList()->isLocked());
    EXPECT_FALSE(model()->isLocked());
    EXPECT_EQ(QStringLiteral(":/icoJobControlUnlocked"), icon(monitor->lockButton()));
    EXPECT_EQ(QStringLiteral("Lock Controls"), monitor->lockButton()->toolTip());
    EXPECT_TRUE(monitor->clearButton()->isVisible());
    EXPECT_TRUE(monitor->resetButton()->isVisible());
    // Visibility follows the lock and the enabled state follows the jobs: unlocked but empty, the
    // buttons show and are disabled.
    EXPECT_FALSE(monitor->clearButton()->isEnabled());
    EXPECT_FALSE(monitor->resetButton()->isEnabled());
    // Unlocked, a block of neighbouring rows can be selected; locked, only a single one.
    EXPECT_EQ(QAbstractItemView::ContiguousSelection, monitor->jobList()->selectionMode());

    addJobs(1);
    EXPECT_TRUE(monitor->hasJobs());
    EXPECT_TRUE(monitor->clearButton()->isEnabled());
    EXPECT_TRUE(monitor->resetButton()->isEnabled());
    EXPECT_TRUE(monitor->startPauseButton()->isEnabled());
    // A waiting job enables start, but stop needs a queue that has been started.
    EXPECT_FALSE(monitor->stopButton()->isEnabled());

    click(monitor->lockButton());
    EXPECT_TRUE(monitor->isLocked());
    EXPECT_TRUE(model()->isLocked());
    EXPECT_FALSE(monitor->clearButton()->isVisible());
    EXPECT_EQ(QAbstractItemView::SingleSelection, monitor->jobList()->selectionMode());
}

TEST_F(MonitorTest, StartPauseContinueAndStopFollowTheModel)
{
    testsupport::ScratchDir input("renderqueue-monitor-input");
    const std::string pattern = rqtest::writeDpxSequence(input.path(), 10);
    monitor->addJob(QStringLiteral("p"), QStringLiteral("render"), job(pattern));
    click(monitor->startPauseButton());
    // Checked right after the click without waiting: the command sets the state at once, before
    // any frame is done.
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_EQ(QStringLiteral(":/icoJobControlPause"), icon(monitor->startPauseButton()));
    EXPECT_EQ(QStringLiteral("Pause Queue"), monitor->startPauseButton()->toolTip());
    EXPECT_TRUE(monitor->stopButton()->isEnabled());
    // The queue has a job, yet clearing is disabled while it runs.
    EXPECT_FALSE(monitor->clearButton()->isEnabled());

    // Pressed while running: pauses.
    click(monitor->startPauseButton());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(ZrRenderQueueEvent::QueuePaused, monitor->getRecorderState());
    EXPECT_EQ(QStringLiteral(":/icoJobControlPlay"), icon(monitor->startPauseButton()));
    EXPECT_EQ(QStringLiteral("Continue Queue"), monitor->startPauseButton()->toolTip());
    // A paused queue can be continued or stopped, so both buttons are enabled.
    EXPECT_TRUE(monitor->stopButton()->isEnabled());
    EXPECT_TRUE(monitor->startPauseButton()->isEnabled());

    click(monitor->stopButton());
    EXPECT_EQ(ZrRenderQueueEvent::QueueStoppedByUser, monitor->getRecorderState());
    // Between the stop and the return to idle the queue cannot be started again. Only the idle
    // state, which arrives through the event loop, enables the button.
    EXPECT_FALSE(monitor->startPauseButton()->isEnabled());
    ASSERT_TRUE(rqtest::waitFor([this] { return monitor->getRecorderState() == ZrRenderQueueEvent::QueueIdle; }));
    EXPECT_TRUE(monitor->startPauseButton()->isEnabled());
    EXPECT_FALSE(monitor->stopButton()->isEnabled());
    // The interrupted job stays stopped; the reset below makes it ready so that the second start
    // has something to render.
    EXPECT_EQ(ZrRenderQueueEvent::JobStopped, queue()->jobStatus(0));

    // Reset, then a full run to the end.
    monitor->onResetQueuePressed();
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue()->jobStatus(0));
    click(monitor->startPauseButton());
    // The click has already set the running state, so this wait cannot be met by the idle state
    // from before the start.
    ASSERT_TRUE(rqtest::waitFor([this] { return monitor->getRecorderState() == ZrRenderQueueEvent::QueueIdle; }));
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue()->jobStatus(0));
    EXPECT_FALSE(monitor->isRunning());
}

TEST_F(MonitorTest, DeletingSelectedJobsRemovesExactlyThose)
{
    addJobs(5);
    click(monitor->lockButton());
    // Rows 1 to 3 hold jobs 1 to 3. Removing by rising row number without allowing for the shift
    // would hit job 1, then job 3, then a row that is gone, and job 2 would be left over.
    selectRows(1, 3);
    monitor->jobList()->shortCutDel();
    ASSERT_EQ(2, model()->rowCount());
    EXPECT_EQ(QStringLiteral("job 0"), model()->jobName(0));
    EXPECT_EQ(QStringLiteral("job 4"), model()->jobName(1));
    EXPECT_TRUE(monitor->hasJobs());

    // Finished jobs stay; the last removable one empties nothing.
    queue()->updateJobStatus(1, ZrRenderQueueEvent::JobFinished);
    // selectRows only adds to the selection, so anything left from the first deletion is dropped
    // here.
    monitor->jobList()->selectionModel()->clearSelection();
    selectRows(0, 1);
    monitor->jobList()->shortCutDel();
    ASSERT_EQ(1, model()->rowCount());
    EXPECT_EQ(QStringLiteral("job 4"), model()->jobName(0));

    // Clear after the question.
    auto asked = std::make_shared<QString>();
    // Has to be in place before the click, which does not return until the question is answered.
    // The text is kept in a shared string and compared after the click.
    const auto answers = rqtest::answerModals(
        [asked](QWidget* modal)
        {
            if (auto* box = qobject_cast<KivoMessageBox*>(modal))
            {
                *asked = box->title() + QLatin1Char('|') + box->textLabel()->text();
                box->buttonBox()->button(QDialogButtonBox::Yes)->click();
            }
            return false;
        });
    click(monitor->clearButton());
    EXPECT_EQ(QApplication::applicationName() + QStringLiteral("|Are you sure you want to clear the queue?"), *asked);
    // Clearing also removes the finished job 4, which the delete shortcut left alone.
    EXPECT_EQ(0, model()->rowCount());
    EXPECT_FALSE(monitor->hasJobs());
    EXPECT_FALSE(monitor->clearButton()->isEnabled());
}

TEST_F(MonitorTest, SkipUnskipAndSingleJobActions)
{
    addJobs(3);
    // JobSkipped is a state of its own beside JobSkip; unskipJobs below has to turn both back to
    // ready.
    queue()->updateJobStatus(2, ZrRenderQueueEvent::JobSkipped);
    // Locked: no effect.
    selectRows(0, 0);
    // The slot is called by name through the meta-object system, so a renamed slot shows up only
    // at run time and not when compiling.
    QMetaObject::invokeMethod(monitor.get(), "skipJobs");
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue()->jobStatus(0));

    click(monitor->lockButton());
    // Row 0 is still selected from the locked attempt; adding rows 0 to 1 leaves both selected.
    selectRows(0, 1);
    QMetaObject::invokeMethod(monitor.get(), "skipJobs");
    EXPECT_EQ(ZrRenderQueueEvent::JobSkip, queue()->jobStatus(0));
    EXPECT_EQ(ZrRenderQueueEvent::JobSkip, queue()->jobStatus(1));
    selectRows(0, 2);
    QMetaObject::invokeMethod(monitor.get(), "unskipJobs");
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue()->jobStatus(r)) << r;

    // The job under the context menu.
    monitor->jobList()->selectionModel()->clearSelection();
    selectRows(1, 1);
    // The menu is built for a point in the view, here the middle of the first cell of row 1. The
    // caller owns it.
    std::unique_ptr<QMenu> menu(
        monitor->jobList()->createContextMenu(monitor->jobList()->visualRect(model()->index(1, 0)).center()));
    ASSERT_TRUE(menu);
    QSignalSpy edits(monitor.get(), &ZrJobControlMonitorWidget::editRenderJob);
    // Actions are found by their text, so the test does not depend on their order in the menu.
    for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Skip this job") || a->text() == QStringLiteral("Edit job"))
            a->trigger();
    EXPECT_EQ(ZrRenderQueueEvent::JobSkip, queue()->jobStatus(1));
    // The edit action changes nothing itself. It emits editRenderJob once with the index of the
    // job, and whoever is connected opens an editor.
    ASSERT_EQ(1, edits.count());
    EXPECT_EQ(model()->index(1, 0), edits[0][0].toModelIndex());

    // A failed job that got to frame 4 has to come back ready and with its frame count at 0.
    queue()->updateJobStatus(2, ZrRenderQueueEvent::JobError);
    queue()->updateJobProgress(2, 4);
    selectRows(2, 2);
    QMetaObject::invokeMethod(monitor.get(), "resetJob");
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue()->jobStatus(2));
    EXPECT_EQ(0, queue()->currentFrames(2));
}

TEST_F(MonitorTest, JobLogAsHtmlInTheDialog)
{
    addJobs(1);
    // A fixed time makes the second row of the table predictable.
    const QDateTime t(QDate(2026, 5, 6), QTime(7, 8, 9));
    // The message holds a line break and angle brackets, so both the splitting into lines and the
    // escaping are covered.
    queue()->appendLog(0,
                       ZrRenderQueue::LogEntry(t, ZrRenderQueueEvent::JobError,
                                               QStringLiteral("Error after 4 of 10 frames:\nNo <timeline> section")));
    // The first log entry was written when the job was added and carries the current time, so its
    // text is read back instead of being spelled out.
    const QString created = queue()->jobLog(0)[0].time().toString(Qt::TextDate);
    // Each log entry becomes one table row with time and message. Both cells of an error entry are
    // coloured, and each message line is wrapped on its own so that it does not break.
    const QString html = monitor->jobLogHtml(0);
    EXPECT_EQ(
        QStringLiteral("<html><table border=0 cellspacing=0 cellpadding=2>\n"
                       "<tr><td valign=top><nobr>%1</nobr></td><td><nobr>Job with 10 frames added</nobr></td></tr>\n"
                       "<tr><td valign=top bgcolor=#FFAAAA><nobr>%2</nobr></td><td bgcolor=#FFAAAA><nobr>Error "
                       "after 4 of 10 frames:</nobr><br><nobr>No &lt;timeline&gt; section</nobr></td></tr>\n"
                       "</table></html>")
            .arg(created, t.toString(Qt::TextDate)),
        html);

    // Gathers object name, title and the visibility of the reset button in one string. The closing
    // 0 in the expected text means that the button is hidden.
    auto title = std::make_shared<QString>();
    const auto answers = rqtest::answerModals(
        [title](QWidget* modal)
        {
            if (auto* dialog = qobject_cast<Zr::ZrJobLogDialog*>(modal))
            {
                *title = dialog->objectName() + QLatin1Char('|') + dialog->title() + QLatin1Char('|') +
                         QString::number(dialog->resetButton()->isVisible());
                dialog->reject();
            }
            return false;
        });
    selectRows(0, 0);
    std::unique_ptr<QMenu> menu(
        monitor->jobList()->createContextMenu(monitor->jobList()->visualRect(model()->index(0, 0)).center()));
    ASSERT_TRUE(menu);
    // Relies on the job log being the last entry of the menu. The call returns only after the
    // callback has rejected the dialog.
    menu->actions().last()->trigger();
    EXPECT_EQ(QStringLiteral("ZrJobLogDialog|Job Log - job 0 (local)|0"), *title);
}

TEST_F(MonitorTest, ExportAndImportThroughFiles)
{
    addJobs(3);
    // Gives job 1 a second log entry after the one written when it was added; the import further
    // down counts on both.
    queue()->appendLog(1, ZrRenderQueue::LogEntry(QDateTime(QDate(2026, 1, 1), QTime(1, 2, 3)),
                                                  ZrRenderQueueEvent::JobRunning, QStringLiteral("Job started")));
    const QString all = QString::fromStdString(out.file("all.xml"));
    QString error;
    // An empty selection exports all jobs.
    ASSERT_TRUE(monitor->exportJobsToFile(all, {}, error)) << error.toStdString();
    TiXmlDocument document;
    ASSERT_TRUE(document.LoadFile(all.toStdString().c_str()));
    TiXmlElement* root = document.RootElement();
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(std::string("renderqueue"), root->Value());
    EXPECT_STREQ("1.0", root->Attribute("version"));
    ASSERT_NE(nullptr, document.FirstChild()->ToDeclaration());
    EXPECT_STREQ("1.0", document.FirstChild()->ToDeclaration()->Version());
    int jobs = 0;
    // The counter is raised inside the expectation, so the loop checks names and order together
    // and leaves the number of jobs behind.
    for (TiXmlElement* j = root->FirstChildElement("job"); j; j = j->NextSiblingElement("job"))
        EXPECT_EQ(QStringLiteral("job %1").arg(jobs++).toStdString(), j->Attribute("name"));
    EXPECT_EQ(3, jobs);

    // Through the dialog, with two rows selected: only those two.
    click(monitor->lockButton());
    selectRows(1, 2);
    // The name has no extension. The default suffix of the dialog adds it, which is why the file
    // is read back as two.xml.
    const QString two = QString::fromStdString(out.file("two"));
    const auto exportAnswers = rqtest::answerModals(
        [two](QWidget* modal)
        {
            if (auto* files = qobject_cast<QFileDialog*>(modal))
            {
                EXPECT_EQ(QStringLiteral("Export"), files->windowTitle());
                EXPECT_EQ((QStringList{"All Files (*.*)", "XML (*.xml)"}), files->nameFilters());
                EXPECT_EQ(QStringLiteral("xml"), files->defaultSuffix());
                chooseFile(files, two);
            }
            return false;
        });
    // Returns after the callback has accepted the dialog, so the file is complete when it is
    // loaded below.
    QMetaObject::invokeMethod(monitor.get(), "exportJobs");
    TiXmlDocument selected;
    ASSERT_TRUE(selected.LoadFile((two + QStringLiteral(".xml")).toStdString().c_str()));
    std::vector<std::string> names;
    for (TiXmlElement* j = selected.RootElement()->FirstChildElement("job"); j; j = j->NextSiblingElement("job"))
        names.push_back(j->Attribute("name"));
    EXPECT_EQ((std::vector<std::string>{"job 1", "job 2"}), names);

    // Importing adds the jobs with every log entry after a new creation entry.
    model()->clear();
    ASSERT_EQ(0, model()->rowCount());
    QString text, detail;
    ASSERT_TRUE(monitor->importJobsFromFile(two + QStringLiteral(".xml"), text, detail)) << detail.toStdString();
    ASSERT_EQ(2, model()->rowCount());
    EXPECT_EQ(QStringLiteral("job 1"), model()->jobName(0));
    const QVector<ZrRenderQueue::LogEntry> log = model()->jobLog(0);
    // Job 1 was exported with two entries, its creation and "Job started". The import puts a new
    // creation entry in front, which makes three, with "Job started" at index 2.
    ASSERT_EQ(3, log.size());
    EXPECT_EQ(QStringLiteral("Job started"), log[2].message());

    // An unwritable target is reported.
    EXPECT_FALSE(monitor->exportJobsToFile(QStringLiteral("/proc/renderqueue-cannot.xml"), {}, error));
    EXPECT_FALSE(error.isEmpty());
}

// A render-queue document ends where its bytes end, even when they end inside a multi-byte character
// and more of a document lies in memory after them.
TEST(RenderQueueDocument, EndsWhereItsBytesEnd)
{
    // The last byte, hex EC, opens a three-byte UTF-8 character whose other two bytes are not
    // there.
    const QByteArray text = "<?xml version=\"1.0\"?><renderqueue version=\"1\"><job name=\"a\" project=\"b\">"
                            "<processing>x\xec";
    // The zero byte is appended separately because a string literal would end at it. A parser that
    // trusted the lead byte would take the zero and the Z as the rest of the character, miss the
    // end and read on into the job named "beyond".
    QByteArray content = text + QByteArray(1, '\0') +
                         "Z</processing></job><job name=\"beyond\" project=\"p\"><processing/></job></renderqueue>";
    // Cuts the content back to the first part, so its size no longer covers the zero byte and what
    // follows it.
    content.truncate(text.size());
    TiXmlDocument document;
    QString detail;
    EXPECT_FALSE(Zr::ZrJobControlMonitorWidget::readRenderQueueDocument(content, document, detail));
    EXPECT_EQ("Error reading Element value.", detail.toStdString());
    // Printing the tree shows everything that was parsed before the error, so a job picked up from
    // behind the end would appear in the text.
    TiXmlPrinter printer;
    document.Accept(&printer);
    EXPECT_EQ(std::string::npos, std::string(printer.CStr()).find("beyond")) << printer.CStr();
}

TEST_F(MonitorTest, ImportFailuresAddNothing)
{
    // Only the detail differs from case to case; the main text is the same for every file that
    // opens but cannot be used.
    struct Case
    {
        std::string content;
        const char* detail;
    };
    // A version of 2 and a missing version are both refused. A wrong root element is reported as
    // such even when its version is 1. For broken or empty XML the detail is the parser's own
    // message.
    const Case cases[] = {
        {"<renderqueue version=\"2\"><job name=\"a\" project=\"b\"><processing>x</processing></job></renderqueue>",
         "Unsupported version"},
        {"<renderqueue><job name=\"a\" project=\"b\"/></renderqueue>", "Unsupported version"},
        {"<queue version=\"1\"/>", "Invalid format, expected <renderqueue> as root element"},
        {"<renderqueue version=\"1\"><job>", "Error reading Element value."},
        {"", "Error document empty."},
    };
    for (const Case& c : cases)
    {
        const std::string path = out.file("import.xml");
        testsupport::writeFile(path, c.content);
        QString text, detail;
        EXPECT_FALSE(monitor->importJobsFromFile(QString::fromStdString(path), text, detail)) << c.content;
        EXPECT_EQ(QStringLiteral("Could not import render queue"), text);
        EXPECT_EQ(QString::fromLatin1(c.detail), detail) << c.content;
    }
    QString text, detail;
    // A file that cannot be opened is reported differently: the main text names the path, and the
    // detail must not be empty.
    EXPECT_FALSE(monitor->importJobsFromFile(QString::fromStdString(out.file("absent.xml")), text, detail));
    EXPECT_EQ(QStringLiteral("Could not open file ") + QString::fromStdString(out.file("absent.xml")), text);
    EXPECT_FALSE(detail.isEmpty());
    // Checked once after all the failures: none of them may have left a row behind.
    EXPECT_EQ(0, model()->rowCount());

    // Through the dialog: the warning box names the failure.
    const QString bad = QString::fromStdString(out.file("v2.xml"));
    testsupport::writeFile(bad.toStdString(), "<renderqueue version=\"2\"/>");
    auto warning = std::make_shared<QString>();
    // Two modal windows follow each other within one importJobs call, first the file dialog and
    // then the warning box, so the callback tells them apart by type.
    const auto importAnswers = rqtest::answerModals(
        [bad, warning](QWidget* modal)
        {
            if (auto* files = qobject_cast<QFileDialog*>(modal))
            {
                chooseFile(files, bad);
                return true;
            }
            if (auto* box = qobject_cast<KivoMessageBox*>(modal))
            {
                *warning = box->title() + QLatin1Char('|') + box->textLabel()->text() + QLatin1Char('|') +
                           box->detailLabel()->text();
                // Closes the warning box, without which importJobs would not return.
                box->accept();
            }
            return false;
        });
    QMetaObject::invokeMethod(monitor.get(), "importJobs");
    EXPECT_EQ(QStringLiteral("Import|Could not import render queue|Unsupported version"), *warning);
    EXPECT_EQ(0, model()->rowCount());
    EXPECT_FALSE(monitor->hasJobs());
}
