// Loading, lazy job rows, expanding to a job, the selection cascade, multi-editing and the
// editing context.
#include "../support/EditorFixture.h"

#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QSignalSpy>

using namespace jobstest;

namespace
{
// The argument of contextUpdated: name and value pairs in a fixed order, which a signal spy keeps
// as a QVariant.
typedef QList<QPair<QString, QVariant>> Pairs;

// Two projects, three reels and five jobs. Reel B and project Q give the tests something outside
// the branch they act on, to show that it is left alone.
class EditorSelection : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        projectP = project("Project P");
        projectQ = project("Project Q");
        reelA = reel(projectP, "Reel A", 1);
        reelB = reel(projectP, "Reel B", 2);
        reelC = reel(projectQ, "Reel C", 1);
        // The start frames 10, 20 and 20 matter for multi-editing: a2 and a3 both differ from a1
        // in that column.
        a1 = job(reelA, "a1", 1, 10);
        a2 = job(reelA, "a2", 2, 20);
        a3 = job(reelA, "a3", 3, 20);
        b1 = job(reelB, "b1", 1);
        c1 = job(reelC, "c1", 1);
    }
    // Needs at least one recorded signal, as last() on an empty list is not allowed.
    Pairs lastContext(QSignalSpy& spy) const { return spy.last().first().value<Pairs>(); }

    int projectP = 0, projectQ = 0, reelA = 0, reelB = 0, reelC = 0, a1 = 0, a2 = 0, a3 = 0, b1 = 0, c1 = 0;
};
} // namespace

// Follows the row count of the data model: selecting a job loads its row, deselecting keeps it,
// and collapsing a parent removes the rows of the jobs below.
TEST_P(EditorSelection, JobRowsLoadOnSelectionAndLeaveOnCollapse)
{
    Zr::ZrJobEditor& e = build();
    EXPECT_EQ(data().rowCount(), 0);
    view().expand(at(0, projectP));
    view().expand(at(1, reelA));
    view().expand(at(1, reelB));
    EXPECT_EQ(data().rowCount(), 0) << "expanding loads no job rows";

    select(at(2, a1));
    // The Select flag adds b1 to the selection instead of replacing a1, so both rows get loaded.
    select(at(2, b1), QItemSelectionModel::Select);
    EXPECT_EQ(data().rowCount(), 2);
    ASSERT_TRUE(e.getJobRows().contains(QVariant(a1)));
    ASSERT_TRUE(e.getJobRows().contains(QVariant(b1)));
    EXPECT_EQ(e.getJobRows().value(QVariant(a1)).data().toInt(), a1);
    // The data model's keys and the tree's keys meet as ints.
    EXPECT_TRUE(e.getJobRows().contains(QVariant(qlonglong(a1))));

    // Returning to a loaded job imports nothing.
    select(at(2, a1));
    EXPECT_EQ(data().rowCount(), 2);

    // A reel whose jobs were never selected: nothing changes.
    view().expand(at(1, reelC).parent());
    view().collapse(at(1, reelC));
    EXPECT_EQ(data().rowCount(), 2);

    // Takes out a1's row only; b1 sits in reel B and stays loaded, so the count goes from 2 to 1.
    view().collapse(at(1, reelA));
    EXPECT_EQ(data().rowCount(), 1);
    EXPECT_FALSE(e.getJobRows().contains(QVariant(a1)));
    EXPECT_TRUE(selection().selectedIndexes().isEmpty());

    // The collapse left nothing selected, so b1 is selected and made current again. Collapsing its
    // project, two levels up, then has to clear the row, the selection and the current index.
    select(at(2, b1));
    makeCurrent(at(2, b1));
    view().collapse(at(0, projectP));
    EXPECT_EQ(data().rowCount(), 0);
    EXPECT_TRUE(e.getJobRows().isEmpty());
    EXPECT_TRUE(selection().selectedIndexes().isEmpty());
    EXPECT_FALSE(selection().currentIndex().isValid());
}

TEST_P(EditorSelection, ExpandToJobByKeyAndByName)
{
    Zr::ZrJobEditor& e = build();
    QSignalSpy current(&e, &Zr::ZrJobEditor::currentJob);
    ErrorValue ok = e.expandToJob(a2);
    EXPECT_FALSE(ok.isError());
    const QModelIndex j = at(2, a2);
    EXPECT_TRUE(view().isExpanded(j.parent()));
    // The current index may lie in another column, while at() is compared in column 0; hence the
    // sibling.
    EXPECT_EQ(selection().currentIndex().sibling(selection().currentIndex().row(), 0), j);
    EXPECT_TRUE(selection().isRowSelected(j.row(), j.parent()));
    ASSERT_TRUE(e.getJobRows().contains(QVariant(a2)));
    // Tree and data model number their rows separately: a2 is second in its reel, but the mapper
    // needs the row found through getJobRows().
    EXPECT_EQ(e.mapper()->currentIndex(), e.getJobRows().value(QVariant(a2)).row());
    ASSERT_GE(current.count(), 1);
    // The signal carries an index of the data model, not of the tree.
    EXPECT_EQ(current.last().first().value<QModelIndex>().model(), e.model());
    EXPECT_EQ(view().horizontalScrollBar()->value(), 0);

    // The job lies in the other project, whose branch hasn't been opened so far in this test.
    EXPECT_FALSE(e.expandToJob(QStringLiteral("c1")).isError());
    EXPECT_EQ(selection().currentIndex().sibling(selection().currentIndex().row(), 0), at(2, c1));
}

TEST_P(EditorSelection, ExpandToJobReportsMissingJobs)
{
    Zr::ZrJobEditor& e = build();
    const int selectedBefore = selection().selectedIndexes().size();
    // The reel's and the project's keys are no job keys.
    for (int key : {reelC, 9999})
    {
        // Projects, reels and jobs may use the same numbers as keys. If each counts from 1, reel C
        // has key 3 and so has a3; such a key would find a job, so it is skipped.
        if (key == a1 || key == a2 || key == a3 || key == b1 || key == c1)
            continue;
        ErrorValue error = e.expandToJob(key);
        ASSERT_TRUE(error.isError());
        EXPECT_EQ(error.getMsg(), "failed to expand to job with pkey " + std::to_string(key) + " : job not found");
    }
    // The name exists, but on a reel, and further down on a project; a search by name must accept
    // jobs only.
    ErrorValue byName = e.expandToJob(QStringLiteral("Reel B"));
    ASSERT_TRUE(byName.isError());
    EXPECT_EQ(byName.getMsg(), "failed to expand to job 'Reel B' : job not found");
    byName = e.expandToJob(QStringLiteral("Project P"));
    EXPECT_EQ(byName.getMsg(), "failed to expand to job 'Project P' : job not found");
    // A failed search must leave the view as it was, with nothing more selected and no project
    // opened.
    EXPECT_EQ(selection().selectedIndexes().size(), selectedBefore);
    EXPECT_FALSE(view().isExpanded(at(0, projectP)));
}

// Each signal carries all six pairs, name before key for project, reel and job. Making an item
// current replaces the pairs of its own level and those above it.
TEST_P(EditorSelection, ContextPairsFollowTheLevels)
{
    Zr::ZrJobEditor& e = build();
    QSignalSpy spy(&e, &Zr::ZrJobEditor::contextUpdated);
    view().expandAll();

    makeCurrent(at(0, projectQ));
    ASSERT_GE(spy.count(), 1);
    Pairs pairs = lastContext(spy);
    ASSERT_EQ(pairs.size(), 6);
    const QStringList names = {"projectName", "projectID", "reelName", "reelID", "jobName", "jobID"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(pairs[i].first, names[i]);
    EXPECT_EQ(pairs[0].second, QVariant(QStringLiteral("Project Q")));
    EXPECT_EQ(pairs[1].second, QVariant(projectQ));
    // No reel or job has been current yet, so their pairs hold an empty string and 0, with the
    // same types as real values.
    EXPECT_EQ(pairs[2].second, QVariant(QString()));
    EXPECT_EQ(pairs[3].second, QVariant(0));
    EXPECT_EQ(pairs[4].second.type(), QVariant::String);
    EXPECT_EQ(pairs[5].second.type(), QVariant::Int);

    makeCurrent(at(2, a3));
    pairs = lastContext(spy);
    EXPECT_EQ(pairs[0].second, QVariant(QStringLiteral("Project P")));
    EXPECT_EQ(pairs[2].second, QVariant(QStringLiteral("Reel A")));
    EXPECT_EQ(pairs[3].second, QVariant(reelA));
    EXPECT_EQ(pairs[4].second, QVariant(QStringLiteral("a3")));
    EXPECT_EQ(pairs[5].second, QVariant(a3));
    // The context object is updated along with the signal.
    EXPECT_EQ(context->entry(QStringLiteral("Job")).id, a3);

    // A project keeps the deeper entries.
    makeCurrent(at(0, projectQ));
    pairs = lastContext(spy);
    EXPECT_EQ(pairs[0].second, QVariant(QStringLiteral("Project Q")));
    // The pairs can therefore belong to different branches: Reel A and a3 lie in Project P, while
    // the project pair already names Project Q.
    EXPECT_EQ(pairs[2].second, QVariant(QStringLiteral("Reel A")));
    EXPECT_EQ(pairs[5].second, QVariant(a3));

    // Names are trimmed; an invalid index emits nothing.
    tree().setData(at(1, reelC), QStringLiteral("  Padded reel  "), Qt::EditRole);
    makeCurrent(at(1, reelC));
    EXPECT_EQ(lastContext(spy)[2].second, QVariant(QStringLiteral("Padded reel")));
    const int n = spy.count();
    e.updateContext(QModelIndex());
    EXPECT_EQ(spy.count(), n);
}

TEST_P(EditorSelection, ContextTravelsThroughQueuedConnections)
{
    Zr::ZrJobEditor& e = build();
    Pairs received;
    // Declared after the list it writes to, so it is destroyed first and the connection ends
    // before the list is gone.
    QObject receiver;
    // A queued connection copies the arguments into an event, which works only if their type is
    // registered with Qt's meta type system. Nothing arrives until the event loop runs, so the
    // check below has to wait.
    QObject::connect(
        &e, &Zr::ZrJobEditor::contextUpdated, &receiver, [&received](const Pairs& p) { received = p; },
        Qt::QueuedConnection);
    view().expandAll();
    makeCurrent(at(2, b1));
    QTRY_COMPARE(received.size(), 6);
    EXPECT_EQ(received[4].second, QVariant(QStringLiteral("b1")));
}

TEST_P(EditorSelection, CurrentJobOnlyForJobs)
{
    Zr::ZrJobEditor& e = build();
    // Within this test the name job means the spy and hides the fixture's job() helper.
    QSignalSpy job(&e, &Zr::ZrJobEditor::currentJob);
    QSignalSpy item(&e, &Zr::ZrJobEditor::currentItemChanged);
    view().expandAll();
    makeCurrent(at(1, reelA));
    makeCurrent(at(0, projectP));
    EXPECT_EQ(job.count(), 0);
    EXPECT_EQ(item.count(), 2);
    // The first argument is the new current item, the second the previous one: from reel A to
    // Project P.
    EXPECT_EQ(item.last().at(0).value<QModelIndex>().sibling(at(0, projectP).row(), 0), at(0, projectP));
    EXPECT_EQ(item.last().at(1).value<QModelIndex>().sibling(at(1, reelA).row(), 0), at(1, reelA));

    makeCurrent(at(2, a2));
    ASSERT_EQ(job.count(), 1);
    const QModelIndex row = job.last().first().value<QModelIndex>();
    EXPECT_EQ(row.model(), e.model());
    EXPECT_EQ(row.column(), 0);
    EXPECT_EQ(row.data().toInt(), a2);

    // A job whose row is gone from the database: no currentJob.
    removeJob(c1);
    makeCurrent(at(2, c1));
    EXPECT_EQ(job.count(), 1);
    EXPECT_FALSE(e.getJobRows().contains(QVariant(c1)));
}

// switchMultiEditing reports false for one selected job and true for several, and stays silent if
// the selection holds no job.
TEST_P(EditorSelection, MultiEditingFollowsTheSelection)
{
    Zr::ZrJobEditor& e = build();
    QSignalSpy multi(&e, &Zr::ZrJobEditor::switchMultiEditing);
    QSignalSpy updated(&e, &Zr::ZrJobEditor::multiEditingUpdated);
    view().expandAll();

    select(at(2, a1));
    ASSERT_EQ(multi.count(), 1);
    EXPECT_FALSE(multi.last().first().toBool());
    select(at(2, a2), QItemSelectionModel::Select);
    ASSERT_EQ(multi.count(), 2);
    EXPECT_TRUE(multi.last().first().toBool());
    select(at(2, a3), QItemSelectionModel::Select);
    // a2 and a3 differ from a1 in the name (1 is never listed) and the start frame (7).
    EXPECT_EQ(e.getMultiEditingSet(), QList<int>({7, 7}));
    EXPECT_GE(updated.count(), 3);

    // Replaces the selection of three with a2 alone, which ends multi-editing, empties the set and
    // moves the form to a2.
    select(at(2, a2));
    EXPECT_FALSE(multi.last().first().toBool());
    EXPECT_TRUE(e.getMultiEditingSet().isEmpty());
    EXPECT_EQ(e.mapper()->currentIndex(), e.getJobRows().value(QVariant(a2)).row());

    // No job selected: no signal.
    const int n = multi.count();
    select(at(1, reelB));
    EXPECT_EQ(multi.count(), n);
}

TEST_P(EditorSelection, DeselectingAReelDeselectsItsJobs)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    select(at(1, reelA));
    select(at(2, a1), QItemSelectionModel::Select);
    select(at(2, a3), QItemSelectionModel::Select);
    select(at(2, b1), QItemSelectionModel::Select);
    EXPECT_EQ(e.currentlySelectedJobs().size(), 3);
    // Only the reel is deselected here; a1 and a3 have to follow because they are its children,
    // while b1 belongs to reel B and stays.
    selection().select(at(1, reelA), QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    const QList<QModelIndex> left = e.currentlySelectedJobs();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.first(), at(2, b1));
}

TEST_P(EditorSelection, MovingBetweenUnloadedJobsImportsEachOnce)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    QSignalSpy inserted(e.model(), &QAbstractItemModel::layoutChanged);
    // Five changes of the current job touch three different jobs. Coming back to a1 and a2 must
    // reuse their rows, so the model ends with three rows and not five.
    for (int key : {a1, a2, a1, a3, a2})
        makeCurrent(at(2, key));
    EXPECT_EQ(data().rowCount(), 3);
    EXPECT_EQ(e.getJobRows().size(), 3);
}

TEST_P(EditorSelection, NameEditInTheTreeRefreshesTheFormAndContext)
{
    Zr::ZrJobEditor& e = build();
    QSignalSpy spy(&e, &Zr::ZrJobEditor::contextUpdated);
    view().expandAll();
    const QModelIndex j = at(2, a1);
    makeCurrent(j);
    view().setFocus();
    view().edit(j);
    // Lets pending events run, so that the editor widget is in place before it is looked up.
    QTest::qWait(20);
    // An item view creates its cell editors as children of the viewport.
    auto* line = view().viewport()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    line->setText(QStringLiteral("renamed a1"));
    // Return makes the delegate commit the text and close the editor. Part of that may be queued,
    // hence the second wait before the results are read.
    QTest::keyClick(line, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(jobRow(a1).name, "renamed a1");
    const QPersistentModelIndex row = e.getJobRows().value(QVariant(a1));
    ASSERT_TRUE(row.isValid());
    // Column 1 is the job's name in the data model, which the form reads; the rename was made in
    // the tree and must reach it.
    EXPECT_EQ(e.model()->index(row.row(), 1).data().toString(), "renamed a1");
    EXPECT_EQ(lastContext(spy)[4].second, QVariant(QStringLiteral("renamed a1")));
}

TEST_P(EditorSelection, OrderEditSortsTheSiblings)
{
    Zr::ZrJobEditor& e = build();
    e.toggleHiddenItems();
    view().expandAll();
    const QModelIndex order = at(2, a1).sibling(at(2, a1).row(), TreeModel::OrderColumn);
    selection().setCurrentIndex(order, QItemSelectionModel::ClearAndSelect);
    view().edit(order);
    QTest::qWait(20);
    auto* spin = view().viewport()->findChild<QSpinBox*>();
    ASSERT_NE(spin, nullptr);
    // Only a1's position changes, from 1 to 5. Next to 2 for a2 and 3 for a3 it sorts last, and
    // the database keeps the 5 as typed, with the gap before it.
    spin->setValue(5);
    QTest::keyClick(spin, Qt::Key_Return);
    QTest::qWait(20);
    EXPECT_EQ(names(at(1, reelA)), QStringList({"a2", "a3", "a1"}));
    EXPECT_EQ(jobRow(a1).nrinreel, 5);
}

INSTANTIATE_TEST_SUITE_P(Jobs, EditorSelection, ::testing::Values(dbintern::DbSqlite), backendName);
