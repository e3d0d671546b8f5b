// The job editor's edit operations on SQLite and on the MariaDB server: insert, remove with
// subtrees, move, keyboard copy and paste, quick copy, drop copies and orphaned jobs.
#include "../support/EditorFixture.h"

#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/jobs/ZrWriteBehind.h"

#include <QDataWidgetMapper>
#include <QStandardItemModel>

using namespace jobstest;

JOBS_TEST_ENVIRONMENT();

namespace
{
// Starting data for the tests: project P has reel A with jobs a1, a2, a3 and reel B with job b1;
// project Q has the empty reel E. That makes 2 projects, 3 reels and 4 jobs, from which the counts
// below follow. Each job has its own start frame (11, 22, 33, 44), so a copy can be traced to its
// source.
class EditOps : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        // A fatal failure in the base SetUp() returns only from that function, so it has to be
        // checked here before rows are written.
        if (HasFatalFailure())
            return;
        projectP = project("P");
        projectQ = project("Q");
        reelA = reel(projectP, "A", 1);
        reelB = reel(projectP, "B", 2);
        reelE = reel(projectQ, "E", 1);
        a1 = job(reelA, "a1", 1, 11);
        a2 = job(reelA, "a2", 2, 22);
        a3 = job(reelA, "a3", 3, 33);
        b1 = job(reelB, "b1", 1, 44);
    }
    // Looked up among the editor's children, so it can be used only after build() has made the
    // editor. Flushing it writes waiting positions at once instead of after the delay.
    Zr::ZrWriteBehind& writeBehind() const { return *editor->findChild<Zr::ZrWriteBehind*>(); }
    // Drops the items onto the target as the view hands a drop on.
    void drop(const QList<QModelIndex>& items, const QModelIndex& target)
    {
        // processTreeModelMimeData() receives no target; it takes the current item, so the target
        // must be made current first.
        makeCurrent(target);
        Zr::ZrTreeModelMimeData record(&tree(), items);
        editor->processTreeModelMimeData(record);
    }
    // Records the texts of the Qt message boxes and answers them in turn.
    void answer(const std::shared_ptr<QStringList>& seen, QList<QMessageBox::StandardButton> buttons)
    {
        // Shared because the lambda runs after this function has returned, and its copies must use
        // up one common list of answers. It returns true while answers are left and false once the
        // last is spent.
        auto queue = std::make_shared<QList<QMessageBox::StandardButton>>(buttons);
        answerModals(
            [seen, queue](QWidget* modal)
            {
                if (queue->isEmpty())
                    return false;
                *seen << pressMessageBox(modal, queue->takeFirst());
                return !queue->isEmpty();
            });
    }
    std::string nameOf(const QModelIndex& i) const { return i.data().toString().toStdString(); }
    // Goes to the id column of the same row, so an index in another column gives the same database
    // key.
    int keyOf(const QModelIndex& i) const { return i.sibling(i.row(), TreeModel::IdColumn).data().toInt(); }

    int projectP = 0, projectQ = 0, reelA = 0, reelB = 0, reelE = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0;
};
} // namespace

TEST_P(EditOps, InsertRowAndChildCreateRowsOfEachLevel)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    const int projectsBefore = count("project");
    e.insertRow(); // nothing current: a new project at the top
    EXPECT_EQ(count("project"), projectsBefore + 1);
    const QModelIndex created = tree().index(0, 0);
    EXPECT_EQ(nameOf(created), "Enter name ...");
    // Looks for the row by the key shown in the tree, which proves that the new item carries the
    // key of a stored row and not just the right text.
    bool found = false;
    for (const auto& p : projects())
        found = found || (p.pkey == keyOf(created) && p.projectname == "Enter name ...");
    EXPECT_TRUE(found);
    EXPECT_EQ(selection().currentIndex().sibling(0, 0), created);

    makeCurrent(at(0, projectP));
    e.insertChild();
    // A new child is placed first in its parent, ahead of the existing ones.
    EXPECT_EQ(names(at(0, projectP)).first(), "Enter name ...");
    const int newReel = keyOf(tree().index(0, 0, at(0, projectP)));
    EXPECT_GT(newReel, 0);

    makeCurrent(at(1, reelA));
    e.insertChild();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"Enter name ...", "a1", "a2", "a3"}));
    const int newJob = keyOf(tree().index(0, 0, at(1, reelA)));
    EXPECT_EQ(jobRow(newJob).reel, reelA);

    // Under a job nothing is inserted.
    const int jobs = count("job");
    makeCurrent(at(2, a2));
    e.insertChild();
    EXPECT_EQ(count("job"), jobs);

    // A sibling after a job.
    makeCurrent(at(2, a2));
    e.insertRow();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"Enter name ...", "a1", "a2", "Enter name ...", "a3"}));
    EXPECT_EQ(count("job"), jobs + 1);
    // The order in the tree changes immediately but positions are written later, so they are read
    // from the database only after a flush.
    writeBehind().flush();
    EXPECT_EQ(reelJobs(reelA).size(), 5);
    // Entries read name:position. The new first job and a1 come before a2, so a2 has moved from
    // position 2 to 3.
    EXPECT_EQ(reelJobs(reelA).at(2), QStringLiteral("a2:3"));
}

TEST_P(EditOps, RemoveAsksAndRemovesSubtrees)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    const auto seen = std::make_shared<QStringList>();
    // Nothing selected: no box, nothing removed.
    e.removeRows();
    EXPECT_EQ(count("job"), 4);

    select(at(2, a2));
    // The answer must be set up before removeRows(), because that call blocks in the message box
    // until a button is pressed.
    answer(seen, {QMessageBox::Cancel});
    e.removeRows();
    ASSERT_EQ(seen->size(), 1);
    EXPECT_EQ((*seen)[0], "ZrJobEditor: Removing items.| Really delete 1 selected element(s) from database ?");
    EXPECT_EQ(count("job"), 4);

    seen->clear();
    select(at(2, a2));
    answer(seen, {QMessageBox::Ok});
    e.removeRows();
    EXPECT_EQ(count("job"), 3);
    // For a key that is gone, jobRow() gives a record with an empty name.
    EXPECT_TRUE(jobRow(a2).name.empty());
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a1", "a3"}));

    // A reel with jobs: the recursive question; Cancel keeps it, Yes removes it with its jobs.
    seen->clear();
    select(at(1, reelA));
    answer(seen, {QMessageBox::Cancel});
    // With 0 as argument the general "Really delete" question is left out, but the question about
    // sub entries still comes: one box is seen, and it is the recursive one.
    e.removeRows(0);
    ASSERT_EQ(seen->size(), 1);
    EXPECT_EQ((*seen)[0], "ZrJobEditor: Recursive Removal|Item [ A ] holds further sub entries. Delete recursively ? ");
    EXPECT_TRUE(at(1, reelA).isValid());

    seen->clear();
    select(at(1, reelA));
    answer(seen, {QMessageBox::Yes});
    e.removeRows(0);
    EXPECT_FALSE(at(1, reelA).isValid());
    // Of the four jobs, a2 went earlier and a1 and a3 went with reel A, which leaves b1. Reels B
    // and E remain.
    EXPECT_EQ(count("job"), 1);
    EXPECT_EQ(count("reel"), 2);
    EXPECT_FALSE(selection().currentIndex().isValid());
}

TEST_P(EditOps, YesToAllStopsAsking)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    select(at(0, projectP));
    select(at(0, projectQ), QItemSelectionModel::Select);
    const auto seen = std::make_shared<QStringList>();
    // Ok answers the general question and YesToAll the first recursive one. Project Q also holds a
    // reel, yet no third box may appear for it.
    answer(seen, {QMessageBox::Ok, QMessageBox::YesToAll});
    e.removeRows();
    // Lets the event loop run so that a late extra box would show up before the boxes are counted.
    QTest::qWait(100);
    EXPECT_EQ(seen->size(), 2);
    EXPECT_EQ(count("project"), 0);
    EXPECT_EQ(count("reel"), 0);
    EXPECT_EQ(count("job"), 0);
}

TEST_P(EditOps, RemovingTheShownJobMovesTheFormToThePreviousJob)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    // Selecting the jobs one after the other loads both into the data model, where each keeps its
    // row; hence the row count of 2.
    select(at(2, a1));
    select(at(2, a2));
    ASSERT_EQ(data().rowCount(), 2);
    select(at(2, a2));
    e.removeRows(0);
    EXPECT_EQ(data().rowCount(), 1);
    // getJobRows() maps a job key to its index in the data model. The removed job must lose its
    // entry, and the form's mapper must point to the row that a1 has after the removal.
    EXPECT_FALSE(e.getJobRows().contains(QVariant(a2)));
    ASSERT_TRUE(e.getJobRows().contains(QVariant(a1)));
    EXPECT_EQ(e.mapper()->currentIndex(), e.getJobRows().value(QVariant(a1)).row());
}

TEST_P(EditOps, MovesAreWrittenAfterTheDelay)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    // The first item up: nothing moves and it stays unselected.
    select(at(2, a1));
    e.moveUp();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a1", "a2", "a3"}));
    EXPECT_TRUE(e.currentlySelectedJobs().isEmpty());

    // Two neighbours down keep their order.
    select(at(2, a1));
    select(at(2, a2), QItemSelectionModel::Select);
    // The two jobs move as a block: a3 steps in front of them and a1 stays ahead of a2. Moving
    // them singly from the top would only swap them with each other.
    e.moveDown();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a3", "a1", "a2"}));
    EXPECT_EQ(e.currentlySelectedJobs().size(), 2);
    // Polls instead of flushing, because here the delayed write itself is under test. The long
    // limit is an upper bound; the check ends as soon as the positions match.
    QTRY_COMPARE_WITH_TIMEOUT(reelJobs(reelA), QStringList({"a3:1", "a1:2", "a2:3"}), 30000);

    // Reels move too; projects do not.
    select(at(1, reelB));
    // A mixed selection: reel B moves above A while project Q, selected along with it, stays where
    // it is.
    select(at(0, projectQ), QItemSelectionModel::Select);
    e.moveUp();
    EXPECT_EQ(names(at(0, projectP)), QStringList({"B", "A"}));
    EXPECT_EQ(names(QModelIndex()), QStringList({"P", "Q"}));
    writeBehind().flush();
    for (const auto& r : reels())
    {
        if (r.pkey == reelA)
            EXPECT_EQ(r.nrinproject, 2);
        if (r.pkey == reelB)
            EXPECT_EQ(r.nrinproject, 1);
    }
}

TEST_P(EditOps, KeyboardCopyAndPaste)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    // The shortcuts are sent as key events to the view, so the window has to be active and the
    // view focused before the first one.
    QApplication::setActiveWindow(window.get());
    view().setFocus();
    QTRY_VERIFY(view().hasFocus());
    // Ctrl+C on a reel remembers nothing: Ctrl+V then inserts nothing.
    makeCurrent(at(1, reelB));
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(count("job"), 4);

    makeCurrent(at(2, a2));
    QTest::keyClick(&view(), Qt::Key_C, Qt::ControlModifier);
    // Ctrl+X never removes.
    QTest::keyClick(&view(), Qt::Key_X, Qt::ControlModifier);
    // Ctrl+X also leaves the remembered job alone, since the paste further down still produces a2.
    EXPECT_EQ(count("job"), 4);
    // Ctrl+V on a project only resizes.
    makeCurrent(at(0, projectQ));
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(count("job"), 4);

    // On a reel: the copy is the reel's first job.
    makeCurrent(at(1, reelB));
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(count("job"), 5);
    const QModelIndex copy = tree().index(0, 0, at(1, reelB));
    // Copies are named after their source, as "name < key". With key 7 for a2 the copy would be
    // called "a2 < 7".
    const QString expected = QStringLiteral("a2 < %1").arg(a2);
    EXPECT_EQ(copy.data().toString(), expected);
    const tbl_job::Record stored = jobRow(keyOf(copy));
    EXPECT_EQ(stored.name, expected.toStdString());
    // Start frame 22 belongs to a2 alone, so the job's data was copied along with its name, while
    // the reel is that of the paste target.
    EXPECT_EQ(stored.startframe, 22);
    EXPECT_EQ(stored.reel, reelB);
    EXPECT_TRUE(e.getJobRows().contains(QVariant(keyOf(copy))));
    EXPECT_EQ(e.currentlySelectedJobs(), QList<QModelIndex>() << copy);

    // On a job: the copy follows it.
    makeCurrent(at(2, a1));
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    // Pasting does not use up the remembered job: the second paste gives another copy of a2 under
    // the same name.
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a1", expected, "a2", "a3"}));

    // Locked: nothing.
    e.slotToggleEditing();
    makeCurrent(at(2, a1));
    QTest::keyClick(&view(), Qt::Key_V, Qt::ControlModifier);
    // Six is the four original jobs plus the two pastes above; the locked editor added none.
    EXPECT_EQ(count("job"), 6);
}

TEST_P(EditOps, QuickCopyFollowsTheSource)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    makeCurrent(at(2, a1));
    e.slotQuickCopy();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a1", QStringLiteral("a1 < %1").arg(a1), "a2", "a3"}));
    // The copy goes directly below its source, but the source stays current.
    EXPECT_EQ(selection().currentIndex().sibling(selection().currentIndex().row(), 0), at(2, a1));
    EXPECT_EQ(jobRow(keyOf(tree().index(1, 0, at(1, reelA)))).startframe, 11);
    // On a reel: nothing.
    makeCurrent(at(1, reelA));
    e.slotQuickCopy();
    EXPECT_EQ(count("job"), 5);
}

TEST_P(EditOps, DroppedReelBecomesANamedCopyWithItsJobsInOrder)
{
    build();
    view().expandAll();
    // Dropped on a reel, a reel becomes a sibling and not a child: the copy comes after B in the
    // same project.
    drop({at(1, reelA)}, at(1, reelB));
    const QStringList reelNames = names(at(0, projectP));
    const QString copyName = QStringLiteral("A < %1").arg(reelA);
    ASSERT_EQ(reelNames, QStringList({"A", "B", copyName}));
    const QModelIndex copy = tree().index(2, 0, at(0, projectP));
    EXPECT_EQ(names(copy), QStringList({QStringLiteral("a1 < %1").arg(a1), QStringLiteral("a2 < %1").arg(a2),
                                        QStringLiteral("a3 < %1").arg(a3)}));
    bool stored = false;
    for (const auto& r : reels())
        stored = stored || (r.pkey == keyOf(copy) && r.reelname == copyName.toStdString() && r.project == projectP);
    EXPECT_TRUE(stored);
    EXPECT_EQ(jobsWhere(&jobReel, keyOf(copy)).size(), 3u);
    writeBehind().flush();
    // The jobs of the copy get positions 1 to 3 of their own, in the order of the source reel.
    EXPECT_EQ(reelJobs(keyOf(copy)),
              QStringList({QStringLiteral("a1 < %1:1").arg(a1), QStringLiteral("a2 < %1:2").arg(a2),
                           QStringLiteral("a3 < %1:3").arg(a3)}));
}

TEST_P(EditOps, DroppedJobsAndProjects)
{
    build();
    view().expandAll();
    // A job onto a reel: first in it; a project onto a job and a job onto a project: skipped,
    // while the other items of the same drop are copied.
    drop({at(2, b1), at(0, projectQ)}, at(2, a3));
    // Dropped on a job, b1 is copied in right after that job, so it follows a3. Project Q in the
    // same drop is skipped without stopping the copy of b1.
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a1", "a2", "a3", QStringLiteral("b1 < %1").arg(b1)}));
    EXPECT_EQ(count("project"), 2);

    drop({at(2, a1)}, at(1, reelE));
    EXPECT_EQ(names(at(1, reelE)), QStringList({QStringLiteral("a1 < %1").arg(a1)}));
    drop({at(2, a1)}, at(0, projectQ));
    // Still the single copy from the drop before: a job dropped on a project is not put into one
    // of its reels.
    EXPECT_EQ(names(at(1, reelE)).size(), 1);

    // A project with an empty reel and a reel of jobs: every reel lands in the new project.
    const int emptyKey = reel(projectP, "Empty", 3);
    // The reel was written straight to the database, so the editor has to load again before its
    // tree shows it.
    editor->load();
    view().expandAll();
    drop({at(0, projectP)}, at(0, projectP));
    const QString copyName = QStringLiteral("P < %1").arg(projectP);
    ASSERT_EQ(names(QModelIndex()), QStringList({"P", copyName, "Q"}));
    const QModelIndex copy = tree().index(1, 0);
    EXPECT_EQ(names(copy), QStringList({QStringLiteral("A < %1").arg(reelA), QStringLiteral("B < %1").arg(reelB),
                                        QStringLiteral("Empty < %1").arg(emptyKey)}));
    // Reel A has four jobs by now, a1 to a3 and the copy of b1 from the first drop, so its copy
    // has four too. B brings one and the empty reel none.
    EXPECT_EQ(tree().rowCount(tree().index(0, 0, copy)), 4);
    EXPECT_EQ(tree().rowCount(tree().index(1, 0, copy)), 1);
    EXPECT_EQ(tree().rowCount(tree().index(2, 0, copy)), 0);
    EXPECT_EQ(tree().rowCount(at(1, reelA)), 4) << "nothing went under another reel";
    bool stored = false;
    for (const auto& p : projects())
        stored = stored || (p.pkey == keyOf(copy) && p.projectname == copyName.toStdString());
    EXPECT_TRUE(stored);
}

TEST_P(EditOps, DropFromAnotherModelChangesNothing)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    makeCurrent(at(1, reelB));
    // Carries an index of the data model instead of the tree model, which the editor must ignore
    // even though a valid target is current.
    Zr::ZrTreeModelMimeData foreign(e.model(), QList<QModelIndex>() << e.model()->index(0, 0));
    e.processTreeModelMimeData(foreign);
    EXPECT_EQ(count("job"), 4);
    EXPECT_EQ(count("reel"), 3);
}

TEST_P(EditOps, OrphanedJobIsRemovedOrSavedAsNew)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    // Both jobs are loaded into the data model first and then deleted in the database, which
    // leaves rows in the editor that no longer have a stored counterpart.
    select(at(2, a1));
    select(at(2, a2));
    removeJob(a1);
    removeJob(a2);

    // "No": the orphan leaves the tree.
    const auto seen = std::make_shared<QStringList>();
    answer(seen, {QMessageBox::No});
    const QModelIndex cellA1 = e.model()->index(e.getJobRows().value(QVariant(a1)).row(), 7);
    // The edit is what reveals the missing row: writing it finds no such job, and the question
    // comes up.
    e.model()->setData(cellA1, 99, Qt::EditRole);
    QTest::qWait(50);
    ASSERT_GE(seen->size(), 1);
    EXPECT_TRUE((*seen)[0].contains("isn't found in the database anymore"));
    EXPECT_FALSE(at(2, a1).isValid());
    EXPECT_FALSE(e.getJobRows().contains(QVariant(a1)));

    // "Yes": a new job replaces it in the same reel.
    seen->clear();
    answer(seen, {QMessageBox::Yes});
    const QModelIndex cellA2 = e.model()->index(e.getJobRows().value(QVariant(a2)).row(), 7);
    e.model()->setData(cellA2, 98, Qt::EditRole);
    QTest::qWait(50);
    EXPECT_FALSE(at(2, a2).isValid());
    // a1 was dropped and a2 was stored anew, so reel A holds a3 and the new job.
    const auto rows = jobsWhere(&jobReel, reelA);
    ASSERT_EQ(rows.size(), 2u);
    int fresh = 0;
    // The replacement keeps the name a2 but has a new key, so it can be found only by name.
    for (const auto& r : rows)
        if (r.name == "a2")
            fresh = r.pkey;
    ASSERT_GT(fresh, 0);
    EXPECT_TRUE(at(2, fresh).isValid());
    EXPECT_EQ(selection().currentIndex().sibling(selection().currentIndex().row(), 0), at(2, fresh));
}

TEST_P(EditOps, LockedEditorKeepsAnOrphanSelected)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    e.slotToggleEditing();
    // Called directly, without a box to answer: a3 is still in the database, and the locked editor
    // only selects the job instead of removing it.
    e.slotRemoveOrphanedJob(QVariant(a3));
    EXPECT_TRUE(at(2, a3).isValid());
    EXPECT_EQ(e.currentlySelectedJobs(), QList<QModelIndex>() << at(2, a3));
    EXPECT_EQ(count("job"), 4);
}

// Runs each EditOps test once per database type; backendName supplies the suffix that tells the
// two runs apart.
INSTANTIATE_TEST_SUITE_P(Jobs, EditOps, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql), backendName);
