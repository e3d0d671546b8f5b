// The job field delegate between a small job form and the job data model, and the
// write-behind of the row order.
#include "../support/EditorFixture.h"

#include "gui/jobs/ZrItemDelegate.h"
#include "gui/jobs/ZrWriteBehind.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>

using namespace jobstest;

namespace
{
// A job form: one widget of each kind, mapped to the mapper's columns.
struct Form
{
    // Fills the combo boxes and maps each widget to a column of the job data model. The widgets
    // get their values once the mapper moves to a row, so a test builds the form before it calls
    // expandToJob.
    explicit Form(QDataWidgetMapper& mapper)
    {
        // The second argument is the item's user data, and that is what the delegate stores in the
        // cell: choosing index 1, "look", writes 7, not 1.
        processing.addItem(QStringLiteral("other"), 10);
        processing.addItem(QStringLiteral("look"), 7);
        // These items carry text only, so here the cell receives the item's text.
        for (const char* item : {"skipjob", "skipframe"})
            onInput.addItem(QString::fromLatin1(item));
        mapper.addMapping(&sequence, 4);
        mapper.addMapping(&start, 7);
        mapper.addMapping(&processing, 11);
        mapper.addMapping(&onInput, 23);
        mapper.addMapping(&wait, 25);
        // A spin box clamps to 0..99 by default. The wider range has to be in place before a row
        // is shown, or a larger or negative start frame would appear changed.
        start.setRange(-100000, 100000);
    }
    QLineEdit sequence;
    QSpinBox start;
    QComboBox processing;
    QComboBox onInput;
    QCheckBox wait;
};

// One project with a reel of three jobs and a reel of a single job. The members hold the database
// keys, which the tests pass to at(), cell() and jobRow().
class EditorForm : public Editor
{
protected:
    void SetUp() override
    {
        Editor::SetUp();
        projectP = project("P");
        reelA = reel(projectP, "A", 1);
        // The last argument is the start frame: 42 is what the form's spin box shows for j1 and
        // what a refused write has to leave in place.
        j1 = job(reelA, "j1", 1, 42);
        j2 = job(reelA, "j2", 2);
        j3 = job(reelA, "j3", 3);
        reelB = reel(projectP, "B", 2);
        k1 = job(reelB, "k1", 1);
    }
    // The cast is unchecked, so it holds only while the mapper's delegate is a ZrItemDelegate. It
    // reads the editor, so build() has to run first.
    Zr::ZrItemDelegate& delegate() const { return *static_cast<Zr::ZrItemDelegate*>(editor->mapper()->itemDelegate()); }
    // Finds the job's row through getJobRows(), as rows of the data model are in no fixed relation
    // to keys. A job whose row isn't loaded gives row -1, so show the job before asking for its
    // cell.
    QModelIndex cell(int key, int column) const
    {
        return data().index(editor->getJobRows().value(QVariant(key)).row(), column);
    }
    int projectP = 0, reelA = 0, reelB = 0, j1 = 0, j2 = 0, j3 = 0, k1 = 0;
};
} // namespace

// Calls setModelData() directly for each kind of widget, without needing focus changes or a
// submit, then checks the signal, the database row and the cell.
TEST_P(EditorForm, DelegateShowsAndWritesEachEditorKind)
{
    Zr::ZrJobEditor& e = build();
    Form form(*e.mapper());
    ASSERT_FALSE(e.expandToJob(j1).isError());
    EXPECT_EQ(form.start.value(), 42);
    EXPECT_EQ(form.wait.checkState(), Qt::Unchecked);
    EXPECT_EQ(form.processing.currentIndex(), -1) << "the default processing 1 has no item";
    EXPECT_EQ(form.onInput.currentIndex(), -1) << "quitshoot has no item";

    QSignalSpy changed(&delegate(), &Zr::ZrItemDelegate::changedByDelegate);
    form.wait.setCheckState(Qt::Checked);
    delegate().setModelData(&form.wait, &data(), cell(j1, 25));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(jobRow(j1).waitforfile, 1);

    // A spin box with the cell's value writes nothing and emits nothing.
    delegate().setModelData(&form.start, &data(), cell(j1, 7));
    EXPECT_EQ(changed.count(), 1);
    form.start.setValue(77);
    delegate().setModelData(&form.start, &data(), cell(j1, 7));
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(jobRow(j1).startframe, 77);

    form.processing.setCurrentIndex(1);
    delegate().setModelData(&form.processing, &data(), cell(j1, 11));
    EXPECT_EQ(jobRow(j1).processing, 7);
    EXPECT_EQ(cell(j1, 11).data().toInt(), 7);

    form.onInput.setCurrentIndex(0);
    delegate().setModelData(&form.onInput, &data(), cell(j1, 23));
    EXPECT_EQ(cell(j1, 23).data().toString(), "skipjob");

    // A line edit always sets the cell; an accepted text emits nothing.
    QSignalSpy tip(&delegate(), &Zr::ZrItemDelegate::changedToolTipColumn);
    // The combo box writes above may have raised the count, so the line edit is measured from this
    // value and not from a fixed number.
    const int before = changed.count();
    form.sequence.setText(QStringLiteral("/frames/seq.#.dpx"));
    delegate().setModelData(&form.sequence, &data(), cell(j1, 4));
    EXPECT_EQ(jobRow(j1).sequence, "/frames/seq.#.dpx");
    EXPECT_EQ(changed.count(), before);
    EXPECT_EQ(cell(j1, 4).data().toString(), "/frames/seq.#.dpx");

    // Shown again: every widget follows its cell.
    e.mapper()->revert();
    EXPECT_EQ(form.sequence.text(), "/frames/seq.#.dpx");
    EXPECT_GE(tip.count(), 1) << "showing a line edit column announces its tool tip";
    EXPECT_EQ(form.processing.currentText(), "look");
    EXPECT_EQ(form.onInput.currentText(), "skipjob");
    EXPECT_EQ(form.wait.checkState(), Qt::Checked);
}

// Two writes that must have no effect: one into the key column of a real row, one through an index
// whose row the data model doesn't have.
TEST_P(EditorForm, DelegateRefusesIndexesOutsideTheModel)
{
    Zr::ZrJobEditor& e = build();
    ASSERT_FALSE(e.expandToJob(j1).isError());
    QSignalSpy changed(&delegate(), &Zr::ZrItemDelegate::changedByDelegate);
    QSpinBox spin;
    spin.setValue(9);
    QLineEdit line(QStringLiteral("x"));
    const QModelIndex first = cell(j1, 0);
    // Column 0 holds the job's key, by which the row is found again, so the text "x" must not
    // replace it.
    delegate().setModelData(&line, &data(), first);
    EXPECT_EQ(first.data().toInt(), j1);
    // Row count rows: beyond the last row. Built on a second row so the index exists.
    ASSERT_FALSE(e.expandToJob(j2).isError());
    // An index of row "row count" (from a larger model): beyond the last row.
    QStandardItemModel larger(10, 26);
    // The index is valid in its own model, which has 10 rows, but with j1 and j2 loaded its row is
    // 2, one past the data model's last row 1. Only a comparison with the row count can refuse it.
    const QModelIndex past = larger.index(data().rowCount(), 7);
    delegate().setModelData(&spin, &data(), past);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(jobRow(j1).startframe, 42);
}

TEST_P(EditorForm, DelegateDefaultColumnsAreShownButNotWritten)
{
    Zr::ZrJobEditor& e = build();
    ASSERT_FALSE(e.expandToJob(j1).isError());
    QSignalSpy changed(&delegate(), &Zr::ZrItemDelegate::changedByDelegate);
    QLineEdit user;
    delegate().setEditorData(&user, cell(j1, 1));
    EXPECT_EQ(user.text(), "j1");
    user.setText(QStringLiteral("other"));
    // The signal is counted once although the stored userdata stays empty, so changedByDelegate
    // alone doesn't prove that the database row was changed.
    delegate().setModelData(&user, &data(), cell(j1, 6));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(jobRow(j1).userdata, "");
}

// Moves j3 up twice and down once: j1 j2 j3 becomes j1 j3 j2, then j3 j1 j2, then j1 j3 j2 again.
// The tree shows each move at once, while the positions in the database follow after the delay.
TEST_P(EditorForm, WriteBehindRenumbersOnceAfterTheLastMove)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    auto* writeBehind = e.findChild<Zr::ZrWriteBehind*>();
    ASSERT_NE(writeBehind, nullptr);
    QSignalSpy layout(&tree(), &QAbstractItemModel::layoutChanged);

    select(at(2, j3));
    e.moveUp();
    select(at(2, j3));
    e.moveUp();
    select(at(2, j3));
    e.moveDown();
    EXPECT_EQ(names(at(1, reelA)), QStringList({"j1", "j3", "j2"}));
    EXPECT_TRUE(writeBehind->isCounting());
    // Three moves within the same reel leave one entry, because the queue holds parents to
    // renumber and not single moves.
    EXPECT_EQ(writeBehind->pendingCount(), 1);
    // Taken after the moves, so that the comparison below counts only the layout change of the
    // renumbering.
    const int moves = layout.count();
    EXPECT_EQ(reelJobs(reelA), QStringList({"j1:1", "j2:2", "j3:3"})) << "nothing written before the delay";
    // Keeps the event loop running until the delay has passed and the rows are written; the limit
    // is 30 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(reelJobs(reelA), QStringList({"j1:1", "j3:2", "j2:3"}), 30000);
    EXPECT_EQ(layout.count(), moves + 1) << "one renumbering pass";
    EXPECT_EQ(writeBehind->pendingCount(), 0);
}

TEST_P(EditorForm, WriteBehindDepthRule)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    auto* writeBehind = e.findChild<Zr::ZrWriteBehind*>();
    // A new project queues the root, which is skipped.
    e.insertRow();
    EXPECT_EQ(writeBehind->pendingCount(), 1);
    // Works off the queue at once, so the next step starts from an empty one.
    writeBehind->orderUpdateJob();
    EXPECT_EQ(writeBehind->pendingCount(), 0);

    // A job into reel A and a reel moved in project P: both parents queued.
    makeCurrent(at(2, j1));
    // With a job current, the new row becomes a job directly after it: second of now four in reel
    // A, hence the ":2" expected below.
    e.insertRow();
    select(at(1, reelB));
    e.moveUp();
    // One entry is reel A, for the inserted job, the other is project P, for the moved reel.
    EXPECT_EQ(writeBehind->pendingCount(), 2);
    writeBehind->flush();
    EXPECT_EQ(reels().size(), 2u);
    // Reel B was moved above reel A, so B is stored with position 1 and A with 2.
    for (const auto& r : reels())
        EXPECT_EQ(r.nrinproject, r.pkey == reelB ? 1 : 2);
    EXPECT_EQ(reelJobs(reelA).size(), 4);
    EXPECT_EQ(reelJobs(reelA).at(1), QStringLiteral("Enter name ...:2"));

    // Removing a reel's last job leaves nothing queued for it.
    select(at(2, k1));
    e.removeRows(0);
    EXPECT_EQ(writeBehind->pendingCount(), 0);
    EXPECT_FALSE(writeBehind->isCounting() && writeBehind->pendingCount() > 0);
}

TEST_P(EditorForm, WriteBehindSortOfAReelQueuesItsProject)
{
    Zr::ZrJobEditor& e = build();
    auto* writeBehind = e.findChild<Zr::ZrWriteBehind*>();
    // Sorting the children of a reel queues one parent, yet after the flush the jobs still have
    // the positions given in SetUp().
    tree().sortChildren(at(1, reelA), TreeModel::NameColumn, 1);
    EXPECT_EQ(writeBehind->pendingCount(), 1);
    writeBehind->flush();
    EXPECT_EQ(reelJobs(reelA), QStringList({"j1:1", "j2:2", "j3:3"})) << "the reel's jobs keep their values";
}

TEST_P(EditorForm, WriteBehindSkipsRemovedParents)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    auto* writeBehind = e.findChild<Zr::ZrWriteBehind*>();
    select(at(2, k1));
    e.moveDown(); // the last one: nothing moves, nothing queued
    EXPECT_EQ(writeBehind->pendingCount(), 0);
    makeCurrent(at(2, k1));
    e.insertRow();
    EXPECT_EQ(writeBehind->pendingCount(), 1);
    // Installed before removeRows(), since a modal message box blocks the call until something
    // presses its button.
    answerModals([](QWidget* modal) { return pressMessageBox(modal, QMessageBox::Yes).isEmpty(); });
    select(at(1, reelB));
    e.removeRows(0);
    // Reel B was queued by the insertion and is gone by now; the run has to cope with that.
    writeBehind->orderUpdateJob();
    EXPECT_TRUE(at(1, reelB).isValid() == false);
}

TEST_P(EditorForm, WriteBehindWaitsForPendingEventsAtMostTwice)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    auto* writeBehind = e.findChild<Zr::ZrWriteBehind*>();
    select(at(2, j1));
    e.moveDown();
    // Receives the posted events. As the loop below never returns to the event loop, they stay
    // pending while executeJobs() looks.
    QObject sink;
    for (int expiry = 1; expiry <= 2; ++expiry)
    {
        // The event must be on the heap, because the event queue takes ownership of it. Calling
        // executeJobs() directly stands for an expiry of the delay.
        QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
        writeBehind->executeJobs();
        EXPECT_EQ(writeBehind->pendingCount(), 1) << expiry;
        EXPECT_TRUE(writeBehind->isCounting()) << "deferred by a whole delay";
    }
    QCoreApplication::postEvent(&sink, new QEvent(QEvent::User));
    writeBehind->executeJobs();
    EXPECT_EQ(writeBehind->pendingCount(), 0) << "the third expiry runs anyway";
    EXPECT_EQ(reelJobs(reelA), QStringList({"j2:1", "j1:2", "j3:3"}));
    // Delivers what is still queued for the sink while it exists.
    QCoreApplication::sendPostedEvents(&sink);
}

TEST_P(EditorForm, ClosingTheEditorWritesPendingPositions)
{
    Zr::ZrJobEditor& e = build();
    view().expandAll();
    select(at(2, j3));
    e.moveUp();
    // Destroys the editor before the delay is over, so the order has to be written on the way out.
    // The reference e is dangling from here on; only the database is read afterwards.
    editor.reset();
    EXPECT_EQ(reelJobs(reelA), QStringList({"j1:1", "j3:2", "j2:3"}));
}

INSTANTIATE_TEST_SUITE_P(Jobs, EditorForm, ::testing::Values(dbintern::DbSqlite), backendName);
