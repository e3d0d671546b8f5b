// The job editor's construction, configurations and tree view: hidden items, lock and unlock,
// the job log from the state icons, drops handed on, the reel menu and the column widths.
#include "../support/EditorFixture.h"

#include "gui/jobs/ZrItemDelegate.h"
#include "gui/jobs/ZrJobLogDialog.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrTreeModelMimeData.h"

#include <QAction>
#include <QDataWidgetMapper>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>

using namespace jobstest;

// Drives the job editor and its tree view through Qt events and direct slot calls, then reads the
// outcome from the view, the models and the job database. SetUp stores two projects, two reels and
// two jobs before an editor exists; a test that needs more rows adds them before build(), which
// creates the editor on the stored tree. Dialogs and menus block the call that opens them, so
// their answer is armed first, by answerLog or a single-shot timer, and reports back through a
// shared pointer. Tree positions are looked up with at(level, key), where level 0 is a project, 1
// a reel and 2 a job.
JOBS_TEST_ENVIRONMENT();

namespace
{
// Every test starts from the same small tree: one project marked hidden, one visible project with
// a reel of two jobs, and a reel without jobs. The keys are kept in members, so that a test can
// find a row whatever its position in the view.
class EditorView : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        // The 1 marks the project as hidden; the construction test relies on this row being left
        // out of the view until the hidden items are toggled on.
        hidden = project("Hidden project", 1);
        shown = project("Shown project");
        reelA = reel(shown, "Reel A", 1);
        emptyReel = reel(shown, "Empty reel", 2);
        // The last argument is the job's failed count. Job one starts with 2 and Job two with 1,
        // so the log test can tell a reset to 0 from counters that nobody touched.
        job1 = job(reelA, "Job one", 1, 0, 2);
        job2 = job(reelA, "Job two", 2, 0, 1);
    }
    int hidden = 0, shown = 0, reelA = 0, emptyReel = 0, job1 = 0, job2 = 0;
};

// Answers the next modal job log dialog: records its title and presses reset or close.
struct LogAnswer
{
    QString title;
    bool seen = false;
};
// The caller gets the answer before a dialog exists, and the handler fills it in later. If no log
// opens, seen stays false, which is what the tests outside the icon zones check. The handler
// therefore holds the shared pointer itself and not a reference to a local.
std::shared_ptr<LogAnswer> answerLog(bool accept)
{
    auto answer = std::make_shared<LogAnswer>();
    answerModals(
        [answer, accept](QWidget* modal)
        {
            auto* dialog = qobject_cast<Zr::ZrJobLogDialog*>(modal);
            // Another modal widget is left alone, and true keeps the handler waiting for the log.
            // Returning false, further down, ends the answering after one log, so every expected
            // dialog needs its own answerLog call.
            if (!dialog)
                return true;
            answer->seen = true;
            answer->title = dialog->windowTitle();
            if (accept)
                dialog->accept();
            else
                dialog->reject();
            return false;
        });
    return answer;
}
} // namespace

TEST_P(EditorView, ConstructionHidesMarkedProjectsAndAllButTheNameColumn)
{
    Zr::ZrJobEditor& e = build();
    EXPECT_EQ(e.objectName(), "ZrJobEditor");
    EXPECT_EQ(tree().objectName(), "ZrJobEditorTreeModel");
    EXPECT_EQ(data().objectName(), "ZrJobEditorDataModel");
    EXPECT_EQ(e.processingModel()->objectName(), "ZrProcessingDataModel");
    EXPECT_EQ(e.mapper()->model(), e.model());
    EXPECT_EQ(e.mapper()->submitPolicy(), QDataWidgetMapper::AutoSubmit);
    EXPECT_NE(qobject_cast<Zr::ZrItemDelegate*>(e.mapper()->itemDelegate()), nullptr);
    EXPECT_EQ(view().parentWidget(), window.get());
    EXPECT_EQ(view().selectionMode(), QAbstractItemView::ExtendedSelection);
    EXPECT_EQ(view().selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(view().focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(view().horizontalScrollMode(), QAbstractItemView::ScrollPerItem);
    // Column 0 holds the names. The other four start hidden, and toggleHiddenItems shows them
    // together with the marked project, so one switch governs both rows and columns.
    for (int c = 1; c <= 4; ++c)
        EXPECT_TRUE(view().isColumnHidden(c)) << c;
    const QModelIndex h = at(0, hidden), s = at(0, shown);
    EXPECT_TRUE(view().isRowHidden(h.row(), QModelIndex()));
    EXPECT_FALSE(view().isRowHidden(s.row(), QModelIndex()));

    e.toggleHiddenItems();
    EXPECT_FALSE(view().isRowHidden(h.row(), QModelIndex()));
    for (int c = 1; c <= 4; ++c)
        EXPECT_FALSE(view().isColumnHidden(c)) << c;
    e.toggleHiddenItems();
    EXPECT_TRUE(view().isRowHidden(h.row(), QModelIndex()));
    EXPECT_TRUE(view().isColumnHidden(3));

    // Loading again keeps the marked project hidden.
    e.load();
    // The project is looked up again, because a load may replace the rows and leave h pointing at
    // nothing usable.
    EXPECT_TRUE(view().isRowHidden(at(0, hidden).row(), QModelIndex()));
    EXPECT_TRUE(e.getJobRows().isEmpty());
}

TEST_P(EditorView, LockAndUnlockConfigurationsAlternate)
{
    Zr::ZrJobEditor& e = build();
    // Checked twice, before locking and after unlocking, so that the second toggle is proved to
    // restore the whole configuration and not just the flag.
    auto unlocked = [&]()
    {
        EXPECT_FALSE(e.isEditingLocked());
        EXPECT_EQ(view().dragDropMode(), QAbstractItemView::DragDrop);
        EXPECT_EQ(view().editTriggers(), QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
        EXPECT_TRUE(view().viewport()->acceptDrops());
    };
    unlocked();
    e.slotToggleEditing();
    EXPECT_TRUE(e.isEditingLocked());
    // A locked tree still lets rows be dragged out of it, but takes no drop and opens no cell
    // editor.
    EXPECT_EQ(view().dragDropMode(), QAbstractItemView::DragOnly);
    EXPECT_EQ(view().editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(view().viewport()->acceptDrops());

    // While locked the edit operations change nothing.
    makeCurrent(at(1, reelA));
    // Both tables are counted, since with a reel current one insert could add a reel and the other
    // a job.
    const int jobs = count("job"), reelsBefore = count("reel");
    e.insertRow();
    e.insertChild();
    // Job one is the first of two, so a moveDown that got through would turn the order into Job
    // two, Job one; the names compared below would show it.
    select(at(2, job1));
    e.removeRows(0);
    e.moveDown();
    EXPECT_EQ(count("job"), jobs);
    EXPECT_EQ(count("reel"), reelsBefore);
    EXPECT_EQ(names(at(1, reelA)), QStringList({"Job one", "Job two"}));

    e.slotToggleEditing();
    unlocked();
}

TEST_P(EditorView, ThreeShortcutActionsLiveOnTheTreeView)
{
    build();
    QStringList keys;
    for (QAction* action : view().actions())
    {
        // A widget shortcut fires while the tree view itself has the focus. Ctrl+C typed in an
        // open cell editor, a child of the viewport, thus stays with that editor.
        EXPECT_EQ(action->shortcutContext(), Qt::WidgetShortcut);
        EXPECT_TRUE(action->text().isEmpty());
        keys << action->shortcut().toString();
    }
    EXPECT_EQ(keys, QStringList({"Ctrl+C", "Ctrl+X", "Ctrl+V"}));
}

TEST_P(EditorView, DoubleClickInAnIconZoneOpensTheJobLog)
{
    build();
    // Jobs lie two levels down. Without the expansion they have no place on screen and rowAt could
    // not give a point to click.
    view().expandAll();
    const QModelIndex j = at(2, job1);
    // These are both ends of three icon zones: 24 to 40, 44 to 60 and 64 to 80 pixels. The gaps
    // between them and the pixels just outside are covered by
    // DoubleClickOutsideTheIconZonesEditsTheName.
    for (int x : {24, 40, 44, 60, 64, 80})
    {
        // Armed before the click, because the double click does not return until the modal log is
        // closed. Answering false rejects the dialog, which has to leave the failed count at 2.
        const auto answer = answerLog(false);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowAt(j, x));
        EXPECT_TRUE(answer->seen) << x;
        EXPECT_EQ(answer->title, "Job Log - Job one") << x;
    }
    EXPECT_EQ(jobRow(job1).nfailed, 2) << "closing resets nothing";

    // Accepting the reel's log resets every job of the reel.
    const auto reelAnswer = answerLog(true);
    // 30 lies in the first zone. Accepting takes Job one from 2 to 0 and Job two from 1 to 0,
    // although neither job was clicked itself.
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowAt(at(1, reelA), 30));
    EXPECT_TRUE(reelAnswer->seen);
    EXPECT_EQ(reelAnswer->title, "Job Log - Reel A");
    EXPECT_EQ(jobRow(job1).nfailed, 0);
    EXPECT_EQ(jobRow(job2).nfailed, 0);

    // An empty reel: nothing to do, accepting changes nothing.
    const auto emptyAnswer = answerLog(true);
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowAt(at(1, emptyReel), 30));
    EXPECT_TRUE(emptyAnswer->seen);
    EXPECT_EQ(emptyAnswer->title, "Job Log - Empty reel");
    EXPECT_EQ(tree().getVirtualIconContent(at(1, emptyReel)).toString(),
              "No operation / nothing to process for this icon.");
}

TEST_P(EditorView, DataModelMenuTogglesUniformColumns)
{
    Zr::ZrJobEditor& e = build();
    // A second view on the editor's model, set up here by hand. The menu with the uniform columns
    // entry is asked of this view and not of the editor's own one.
    Zr::ZrJobEditorTreeView rows(&e, window.get());
    rows.setModel(e.model());
    ASSERT_FALSE(e.expandToJob(job1).isError());
    rows.show();
    // The row's rectangle and the menu's global position depend on a window that is really on
    // screen, hence the wait before any position is computed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rows));
    QSignalSpy toggled(&rows, &Zr::ZrJobEditorTreeView::toggleUniformColumns);
    auto entries = std::make_shared<QStringList>();
    // The menu runs its own event loop inside sendEvent, and the timer fires within that loop. It
    // has to be started beforehand: the wait of 50 ms after sendEvent is shorter than the 100 ms
    // of the timer and would not catch a menu that opened without blocking.
    QTimer::singleShot(100, &rows,
                       [entries]()
                       {
                           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           // Without a menu the list stays empty, and the comparison at the end of
                           // the test reports the failure.
                           if (!menu)
                               return;
                           for (QAction* a : menu->actions())
                               *entries << a->text();
                           // Clicking the middle of the first entry triggers it and closes the
                           // menu, which lets sendEvent return to the test.
                           QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                             menu->actionGeometry(menu->actions().first()).center());
                       });
    const QPoint p = rows.visualRect(e.model()->index(0, 0)).center();
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, rows.viewport()->mapToGlobal(p));
    QApplication::sendEvent(rows.viewport(), &menuEvent);
    QTest::qWait(50);
    EXPECT_EQ(*entries, QStringList({"Toggle uniform columns"}));
    EXPECT_EQ(toggled.count(), 1);
}

TEST_P(EditorView, DoubleClickOutsideTheIconZonesEditsTheName)
{
    build();
    view().expandAll();
    const QModelIndex j = at(2, job1);
    // One pixel before the first zone, then one pixel in each of the two gaps: 42 lies between 40
    // and 44, 62 between 60 and 64.
    for (int x : {23, 42, 62})
    {
        const auto answer = answerLog(false);
        QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowAt(j, x));
        QTest::qWait(50);
        EXPECT_FALSE(answer->seen) << x;
        auto* line = view().viewport()->findChild<QLineEdit*>();
        // An assertion and not an expectation, since the lines below use the pointer.
        ASSERT_NE(line, nullptr) << x;
        EXPECT_EQ(line->text(), "Job one");
        // Escape drops the edit, so the name is still Job one in the next round. The view deletes
        // a closed editor later, from the event loop; without the wait that follows, the next
        // round could find the old line edit.
        QTest::keyClick(line, Qt::Key_Escape);
        QTest::qWait(50);
    }
    // Beyond the zones too.
    const auto answer = answerLog(false);
    QTest::mouseDClick(view().viewport(), Qt::LeftButton, Qt::NoModifier, rowAt(j, 81));
    QTest::qWait(50);
    EXPECT_FALSE(answer->seen);
}

TEST_P(EditorView, DropIsHandedOnAfterTheRowBecameCurrent)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    e.slotToggleEditing(); // the editor's copy would change the tree; the view's part is tested here
    // The second toggle brings the editor back to unlocked. In the locked state the viewport
    // accepts no drops and the events below would be refused.
    e.slotToggleEditing();
    // The spy has a connection of its own. The disconnect below names the editor as receiver and
    // leaves the spy listening.
    QSignalSpy received(&view(), &Zr::ZrJobEditorTreeView::receivedTreeModelMimeData);
    // Disconnect the editor so that only the view's behaviour shows.
    QObject::disconnect(&view(), &Zr::ZrJobEditorTreeView::receivedTreeModelMimeData, &e, nullptr);

    Zr::ZrTreeModelMimeData dragged(&tree(), QList<QModelIndex>() << at(2, job1));
    const QModelIndex target = at(1, emptyReel);
    QDragEnterEvent enter(centre(target), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view().viewport(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // Copy and move are both offered, so the copy checked below is the view's choice. An item view
    // that started a drag removes the dragged rows when the drag ends as a move.
    QDropEvent drop(centre(target), Qt::CopyAction | Qt::MoveAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view().viewport(), &drop);
    ASSERT_EQ(received.count(), 1);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), Qt::CopyAction) << "the editor copies; the source must never be removed";
    // The current index may lie in another column of the row; its sibling in column 0 is what can
    // be compared with the target.
    EXPECT_EQ(selection().currentIndex().sibling(selection().currentIndex().row(), 0), target);

    // Empty space below the rows: refused.
    const QPoint below(10, view().viewport()->height() - 3);
    QDropEvent nowhere(below, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view().viewport(), &nowhere);
    EXPECT_EQ(received.count(), 1);
    EXPECT_FALSE(nowhere.isAccepted());

    // Foreign data with the job list format is accepted as a copy on entering.
    QMimeData list;
    list.setData(QStringLiteral("JobListModel/index"), QByteArray("1"));
    QDragEnterEvent foreign(centre(target), Qt::MoveAction | Qt::CopyAction, &list, Qt::LeftButton, Qt::NoModifier);
    // Set to move on purpose: the copy found afterwards can then come from nothing but the view's
    // handling of the event.
    foreign.setDropAction(Qt::MoveAction);
    QApplication::sendEvent(view().viewport(), &foreign);
    EXPECT_TRUE(foreign.isAccepted());
    EXPECT_EQ(foreign.dropAction(), Qt::CopyAction);
    QMimeData text;
    text.setText(QStringLiteral("x"));
    QDragEnterEvent other(centre(target), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    // The event starts out ignored, so an accepted state could come just from the view. Plain text
    // carries neither of the formats used above and has to leave it ignored.
    other.ignore();
    QApplication::sendEvent(view().viewport(), &other);
    EXPECT_FALSE(other.isAccepted());
}

TEST_P(EditorView, ReelMenuSelectsAllItsJobs)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    QSignalSpy multi(&e, &Zr::ZrJobEditor::switchMultiEditing);
    auto entries = std::make_shared<QStringList>();
    // Same order as for the uniform columns menu: the timer comes first and clicks from inside the
    // menu's event loop.
    QTimer::singleShot(100, &view(),
                       [entries]()
                       {
                           auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                           if (!menu)
                               return;
                           for (QAction* a : menu->actions())
                               *entries << a->text();
                           QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier,
                                             menu->actionGeometry(menu->actions().first()).center());
                       });
    const QPoint p = centre(at(1, reelA));
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, p, view().viewport()->mapToGlobal(p));
    QApplication::sendEvent(view().viewport(), &menuEvent);
    QTest::qWait(50);
    EXPECT_EQ(*entries, QStringList({"Select all jobs for multi-editing."}));
    EXPECT_EQ(e.currentlySelectedJobs().size(), 2);
    // Selecting two jobs may send the signal more than once, so the number is left open and the
    // last value decides. The assertion keeps last() from being called on an empty list.
    ASSERT_GE(multi.count(), 1);
    EXPECT_TRUE(multi.last().first().toBool());
    EXPECT_EQ(data().rowCount(), 2);

    // No menu on a project or a job.
    for (const QModelIndex& i : {at(0, shown), at(2, job1)})
    {
        auto opened = std::make_shared<bool>(false);
        QTimer::singleShot(100, &view(),
                           [opened]()
                           {
                               if (QWidget* popup = QApplication::activePopupWidget())
                               {
                                   *opened = true;
                                   // A menu that wrongly opened would block sendEvent for good;
                                   // closing it turns a hang into a failed expectation.
                                   popup->close();
                               }
                           });
        const QPoint q = centre(i);
        QContextMenuEvent none(QContextMenuEvent::Mouse, q, view().viewport()->mapToGlobal(q));
        QApplication::sendEvent(view().viewport(), &none);
        // Twice the timer's 100 ms, so the check has run before opened is read and cannot fire
        // into the next round.
        QTest::qWait(200);
        EXPECT_FALSE(*opened);
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    }
}

TEST_P(EditorView, SelectAllOnAReelWithoutJobsDoesNothing)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    QSignalSpy multi(&e, &Zr::ZrJobEditor::switchMultiEditing);
    // Called directly, without the menu. With no job to select, the selection must stay empty and
    // no switch to multi-editing may be announced.
    e.slotSelectAllJobsFromReel(at(1, emptyReel));
    EXPECT_TRUE(selection().selectedIndexes().isEmpty());
    EXPECT_EQ(multi.count(), 0);
}

TEST_P(EditorView, ChangedCellResizesItsColumn)
{
    Zr::ZrJobEditor& e = build();
    e.toggleHiddenItems(); // the name column is no longer the stretched last one
    view().expandAll();
    const int before = view().columnWidth(0);
    const QModelIndex j = at(2, job1);
    // The test runs no event loop between the two width readings, so a resize that was merely
    // queued would not count here: the column has to grow during setData.
    tree().setData(j, QStringLiteral("A much much longer job name than any other in this tree"), Qt::EditRole);
    EXPECT_GT(view().columnWidth(0), before);
}

TEST_P(EditorView, ExpandAllResizesTheColumnsOnceItsLayoutIsDone)
{
    // A loaded tree: every project has reels, every reel jobs; one name is longer than the rest.
    for (int p = 0; p < 4; ++p)
    {
        // Four projects of four reels with six jobs each make 96 jobs, enough rows for the
        // expansion to have real layout work.
        const int projectKey = project("Project " + std::to_string(p));
        for (int r = 1; r <= 4; ++r)
        {
            const int reelKey = reel(projectKey, "Reel " + std::to_string(r), r);
            for (int j = 1; j <= 6; ++j)
                job(reelKey, "Job " + std::to_string(j), j);
        }
    }
    job(reelA, "A job name much much longer than any other name in this tree", 3);
    Zr::ZrJobEditor& e = build();
    e.toggleHiddenItems(); // the name column is no longer the stretched last one
    // Measured while the jobs are still folded away, so the long job name has no part in this
    // width.
    const int collapsedWidth = view().columnWidth(0);
    QSignalSpy resized(view().header(), &QHeaderView::sectionResized);

    view().expandAll();
    EXPECT_EQ(resized.count(), 0) << "no column is resized while the view lays its items out";
    // Delivers the calls queued for the editor, and no other kind of event, at a known moment. The
    // resize is thus seen to come from a queued call, without a timed wait.
    QCoreApplication::sendPostedEvents(&e, QEvent::MetaCall);
    EXPECT_GT(resized.count(), 0);
    const int fitted = view().columnWidth(0);
    EXPECT_GT(fitted, collapsedWidth) << "the long job name is shown whole";
    // Asks for the column update once more. An unchanged width shows that the queued resize had
    // already measured the expanded rows.
    e.viewUpdateAction();
    EXPECT_EQ(view().columnWidth(0), fitted) << "the deferred resize fitted every column";

    // Again after a collapse: the same.
    view().collapseAll();
    // The count of the first expansion is dropped, so that the next zero speaks for the second one
    // alone.
    resized.clear();
    view().expandAll();
    EXPECT_EQ(resized.count(), 0);
    QCoreApplication::sendPostedEvents(&e, QEvent::MetaCall);
    EXPECT_EQ(view().columnWidth(0), fitted);
}

// The parameter picks the back end of the job database, and backendName turns it into the suffix
// of the test names.
INSTANTIATE_TEST_SUITE_P(Jobs, EditorView, ::testing::Values(dbintern::DbSqlite), backendName);
