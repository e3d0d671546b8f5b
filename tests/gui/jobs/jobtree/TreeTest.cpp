/*
 * Exercises the project, reel and job tree against a real database: loading and sorting, flags and
 * drops, cell edits, inserting, removing, renumbering and re-reading. Tests store rows first, call
 * load(), act on the model and then compare both the cells and the stored rows. Changes made to
 * the database after load() stand for another user's work, which the model notices at its next
 * write because the stored name no longer matches the one it remembers. BoxAnswers supplies the
 * replies to the questions that follow and records their texts.
 */
#include "JobTreeFixture.h"

#include <QMimeData>
#include <QSignalSpy>

namespace jobstest
{
TEST_P(JobTree, LoadsProjectsByNameAndChildrenByOrder)
{
    const int b = project("beta");
    // Stored after beta, with blanks around the name and hidden, so the test shows sorting by
    // name, trimming and the Hide flag at once.
    const int a = project("  alpha ", 1);
    const int r2 = reel(a, "second", 2);
    const int r1 = reel(a, "first", 1);
    job(r1, "j3", 3);
    job(r1, "j1", 1);
    // Two jobs share order number 2; they are expected in the order in which they were stored.
    job(r1, "j2a", 2);
    job(r1, "j2b", 2);
    job(r2, "x", 1);
    reel(b, "lonely", 1);
    load();
    ModelCheck check(model.get());
    EXPECT_TRUE(treeFailures(check).isEmpty()) << treeFailures(check).join("\n").toStdString();

    EXPECT_EQ(QStringList({"alpha", "beta"}), names(QModelIndex()));
    const QModelIndex alpha = model->index(0, 0);
    EXPECT_EQ(QStringList({"first", "second"}), names(alpha));
    EXPECT_EQ(QStringList({"j1", "j2a", "j2b", "j3"}), names(model->index(0, 0, alpha)));
    EXPECT_EQ(QVariant(true), cell(alpha, TreeModel::HideColumn));
    EXPECT_EQ(QVariant(a), cell(alpha, TreeModel::IdColumn));
    // Order has no value on a project and Hide none on a reel, so these cells are invalid rather
    // than 0 or false.
    EXPECT_FALSE(cell(alpha, TreeModel::OrderColumn).isValid());
    EXPECT_FALSE(cell(model->index(0, 0, alpha), TreeModel::HideColumn).isValid());
    EXPECT_EQ(QVariant(r2), cell(model->index(1, 0, alpha), TreeModel::IdColumn));
    EXPECT_EQ(QVariant(2), cell(model->index(1, 0, alpha), TreeModel::OrderColumn));
    // The depth counts from 0, so 2 is the job level.
    EXPECT_EQ(2, model->allowedDepth());
    const QStringList headers({"Projects | Reels | Jobs", "Hide", "State", "ID", "Order"});
    for (int c = 0; c < 5; ++c)
        EXPECT_EQ(headers[c], model->headerData(c, Qt::Horizontal).toString());
    (void)b;
}

TEST_P(JobTree, FlagsDropsAndHiddenProjects)
{
    const int p = project("p");
    project("q", 1);
    job(reel(p, "r", 1), "j", 1);
    load();
    EXPECT_EQ(Qt::ItemIsEnabled, model->flags(QModelIndex()));
    const Qt::ItemFlags all =
        Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    const QModelIndex jobIndex = model->index(0, 0, model->index(0, 0, model->index(0, 0)));
    EXPECT_EQ(all, model->flags(jobIndex));
    // The flags don't depend on the column: the ID cell has the same ones as the name, though
    // updateDBRow() refuses to write it.
    EXPECT_EQ(all, model->flags(jobIndex.sibling(0, 3)));
    EXPECT_EQ(QStringList({"application/vnd.text.list"}), model->mimeTypes());
    EXPECT_EQ(Qt::CopyAction | Qt::MoveAction, model->supportedDragActions());
    EXPECT_EQ(Qt::CopyAction | Qt::MoveAction, model->supportedDropActions());

    QMimeData plain;
    plain.setText("x");
    // Qt::IgnoreAction succeeds without a look at the data. For a move the data must carry the
    // list format, so plain text is refused.
    EXPECT_TRUE(model->dropMimeData(&plain, Qt::IgnoreAction, 0, 0, QModelIndex()));
    EXPECT_FALSE(model->dropMimeData(&plain, Qt::MoveAction, 0, 0, QModelIndex()));
    QMimeData list;
    list.setData("application/vnd.text.list", "1");
    EXPECT_TRUE(model->dropMimeData(&list, Qt::MoveAction, 0, 0, QModelIndex()));

    // Only q is hidden. It sorts after p, hence row 1, and the index points to column 0 of this
    // model.
    const QVector<QModelIndex> hidden = model->getHiddenItems();
    ASSERT_EQ(1, hidden.size());
    EXPECT_EQ(1, hidden[0].row());
    EXPECT_EQ(0, hidden[0].column());
    EXPECT_EQ(model.get(), hidden[0].model());
}

TEST_P(JobTree, NoHiddenProjectsGiveAnEmptyList)
{
    project("p");
    load();
    EXPECT_TRUE(model->getHiddenItems().isEmpty());
}

TEST_P(JobTree, CellWritesGoToTheirColumnOnly)
{
    const int p = project("p");
    const int r = reel(p, "r", 1);
    const int j = job(r, "j", 1);
    load();
    // Names are trimmed on their way to the database, so the blanks around this one are gone in
    // the stored row.
    EXPECT_TRUE(edit(at(2, j), 0, "  renamed  "));
    EXPECT_EQ("renamed", jobRows(j).front().name);
    EXPECT_TRUE(edit(at(2, j), 4, 7));
    EXPECT_EQ(7, jobRows(j).front().nrinreel);
    EXPECT_TRUE(edit(at(1, r), 0, "reel two"));
    EXPECT_EQ("reel two", reelRow(r).reelname);
    EXPECT_TRUE(edit(at(1, r), 4, 3));
    EXPECT_EQ(3, reelRow(r).nrinproject);
    EXPECT_TRUE(edit(at(0, p), 1, true));
    EXPECT_EQ(1, projectRow(p).hide);
    EXPECT_TRUE(edit(at(0, p), 0, "project"));
    EXPECT_EQ("project", projectRow(p).projectname);

    // State, ID, a reel's or job's Hide and a project's Order are not written.
    EXPECT_FALSE(model->updateDBRow(at(2, j).sibling(at(2, j).row(), 2)));
    EXPECT_FALSE(model->updateDBRow(at(2, j).sibling(at(2, j).row(), 3)));
    EXPECT_FALSE(model->updateDBRow(at(2, j).sibling(at(2, j).row(), 1)));
    EXPECT_FALSE(model->updateDBRow(at(1, r).sibling(at(1, r).row(), 1)));
    EXPECT_FALSE(model->updateDBRow(at(0, p).sibling(at(0, p).row(), 4)));
    EXPECT_FALSE(model->updateDBRow(QModelIndex()));
}

// The stored " padded " and the loaded "padded" differ by blanks alone, which must not count as a
// remote change. No reply is prepared since no question is expected, and the write then stores the
// trimmed name.
TEST_P(JobTree, StoredBlanksPassTheCheckAndAreTrimmedByTheNextWrite)
{
    const int p = project(" padded ");
    load();
    EXPECT_EQ(QVariant("padded"), cell(at(0, p), 0));
    BoxAnswers boxes({});
    EXPECT_TRUE(model->updateDBRow(at(0, p)));
    EXPECT_EQ("padded", projectRow(p).projectname);
}

// One way through the two questions: the replies in order, what the edit returns, the name left in
// the database, the name left in the cell and the number of boxes expected.
struct RemoteCase
{
    QList<QMessageBox::StandardButton> answers;
    bool result;
    std::string stored;
    QString shown;
    int boxes;
};

TEST_P(JobTree, RemoteRenameOfAProjectAsks)
{
    // Yes to the first question overwrites the remote name. No leads to a second question: Yes
    // there takes the remote name into the cell and still counts as success, while a second No
    // leaves database and cell different and makes the edit fail.
    const std::vector<RemoteCase> cases = {
        {{QMessageBox::Yes}, true, "local", "local", 1},
        {{QMessageBox::No, QMessageBox::Yes}, true, "remote", "remote", 2},
        {{QMessageBox::No, QMessageBox::No}, false, "remote", "local", 2},
    };
    int n = 0;
    for (const RemoteCase& c : cases)
    {
        // A new name in each pass, p0 to p2, with its own row, so that no pass depends on the one
        // before.
        const int p = project("p" + std::to_string(n++));
        load();
        // Has to come after load(): the model must still remember the old name for the stored one
        // to look changed.
        renameProject(p, "remote");
        BoxAnswers boxes(c.answers);
        EXPECT_EQ(c.result, edit(at(0, p), 0, "local"));
        EXPECT_EQ(c.stored, projectRow(p).projectname);
        EXPECT_EQ(c.shown, cell(at(0, p), 0).toString());
        QStringList expected;
        // The question quotes "local", so the cell already holds the new name when the stored one
        // is checked.
        expected << QStringLiteral("ZrJobEditorTreeModel|Project: local (ID = %1) had a remote update. Overwrite "
                                   "and save your changes anyway  ?")
                        .arg(p);
        if (c.boxes == 2)
            expected << "ZrJobEditorTreeModel|Drop your your changes and refresh project local from database ?";
        EXPECT_EQ(expected, boxes.texts());
        // Takes the project away again so that the next load() starts without it.
        removeRow<tbl_project>(&projectTable, p);
    }
}

TEST_P(JobTree, RemoteRenameOfAJobAsksAndYesOverwrites)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    load();
    // Renamed behind the model's back after loading, which is what makes the following edit ask.
    renameJob(j, "theirs");
    BoxAnswers boxes({QMessageBox::Yes});
    EXPECT_TRUE(edit(at(2, j), 0, "mine"));
    EXPECT_EQ(QStringList({QStringLiteral("ZrJobEditorTreeModel|Job: mine (ID = %1) had a remote update. Overwrite "
                                          "and save your changes anyway  ?")
                               .arg(j)}),
              boxes.texts());
    EXPECT_EQ("mine", jobRows(j).front().name);
    // Registered now: the next write asks nothing.
    BoxAnswers none({});
    EXPECT_TRUE(edit(at(2, j), 0, "mine again"));
    EXPECT_TRUE(none.texts().isEmpty());
}

TEST_P(JobTree, DeletedProjectOrReelWarnsWithTheFormerId)
{
    const int p = project("p");
    const int r = reel(p, "r", 1);
    load();
    // Both rows vanish after loading, so the tree still shows them and their edits find nothing to
    // update. The user can only confirm the warning, and the edit fails.
    removeRow<tbl_reel>(&reelTable, r);
    removeRow<tbl_project>(&projectTable, p);
    BoxAnswers boxes({QMessageBox::Ok, QMessageBox::Ok});
    EXPECT_FALSE(edit(at(0, p), 0, "x"));
    EXPECT_FALSE(edit(at(1, r), 0, "y"));
    // The text contains %1 twice and arg() replaces both, so the former ID also appears after the
    // last line break.
    EXPECT_EQ(QStringList({QStringLiteral("ZrJobEditorTreeModel|Project (former ID = %1) isn't available "
                                          "anymore.\nPlease reload the database to refresh your project "
                                          "structure:\n%1")
                               .arg(p),
                           QStringLiteral("ZrJobEditorTreeModel|Reel (former ID = %1) isn't available "
                                          "anymore.\nPlease reload the database to refresh your project "
                                          "structure:\n%1")
                               .arg(r)}),
              boxes.texts());
}

// Declining to save the orphan still counts as a handled edit and returns true. The model doesn't
// take the job out itself here: it emits removeOrphanedJob with the former key, and no new row is
// stored.
TEST_P(JobTree, DeletedJobNoAsksForItsRemoval)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    load();
    removeRow<tbl_job>(&jobTable, j);
    // Created before the edit, since a spy records only signals emitted during its lifetime.
    QSignalSpy orphan(model.get(), &TreeModel::removeOrphanedJob);
    BoxAnswers boxes({QMessageBox::No});
    EXPECT_TRUE(edit(at(2, j), 0, "gone"));
    EXPECT_EQ(QStringList({QStringLiteral("ZrJobEditorTreeModel|Job gone (former ID = %1) isn't found in the "
                                          "database anymore. Save your local instance as a new job ?")
                               .arg(j)}),
              boxes.texts());
    ASSERT_EQ(1, orphan.size());
    EXPECT_EQ(QVariant(j), orphan[0][0].value<QVariant>());
    EXPECT_TRUE(jobRows().empty());
}

TEST_P(JobTree, DeletedJobSavedAsNewKeepsItsReelAndOrderTwice)
{
    const int r = reel(project("p"), "r", 1);
    job(r, "first", 1);
    const int j = job(r, "j", 2);
    // Stored after j, so that the highest key is still in use once j is deleted. The row saved as
    // new must get a key above it.
    const int highest = job(r, "last", 3);
    load();
    removeRow<tbl_job>(&jobTable, j);
    QSignalSpy saved(model.get(), &TreeModel::removeOrphanedAndLoadNewJob);
    BoxAnswers boxes({QMessageBox::Yes, QMessageBox::Yes});
    EXPECT_TRUE(edit(at(2, j), 0, "saved"));
    ASSERT_EQ(1, saved.size());
    EXPECT_EQ(QVariant(j), saved[0][0].value<QVariant>());
    // The signal carries the former key first and the key of the new row second.
    const int created = saved[0][1].value<QVariant>().toInt();
    EXPECT_GT(created, highest);
    std::vector<tbl_job::Record> rows = jobRows(created);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ("saved", rows[0].name);
    // The new row takes over reel and order number 2 from the orphan, so it belongs between
    // "first" and "last" again.
    EXPECT_EQ(r, rows[0].reel);
    EXPECT_EQ(2, rows[0].nrinreel);

    // The tree still has the orphan (the editor replaces it); a second save makes another row.
    EXPECT_TRUE(edit(at(2, j), 0, "saved"));
    ASSERT_EQ(2, saved.size());
    const int second = saved[1][1].value<QVariant>().toInt();
    EXPECT_NE(created, second);
    EXPECT_EQ(r, jobRows(second).front().reel);
    EXPECT_EQ(2, jobRows(second).front().nrinreel);
}

// Builds a project, a reel and jobs from nothing. Each inserted item is stored at once, and its
// key is read from the ID column to find the row in the database and to serve as the parent for
// the next level.
TEST_P(JobTree, InsertsRowsWithTemporaryNamesOnEveryLevel)
{
    load();
    ModelCheck check(model.get());
    ASSERT_TRUE(model->insertRows(0, 2));
    const QString first = cell(model->index(0, 0), 0).toString();
    const QString second = cell(model->index(1, 0), 0).toString();
    EXPECT_EQ(38, first.size());
    EXPECT_TRUE(first.startsWith('{') && first.endsWith('}'));
    // Two rows inserted in one call must not share a name.
    EXPECT_NE(first, second);
    const int p = cell(model->index(0, 0), 3).toInt();
    EXPECT_EQ(first.toStdString(), projectRow(p).projectname);
    EXPECT_EQ(QVariant(false), cell(model->index(0, 0), 1));

    const QModelIndex projectIndex = model->index(0, 0);
    ASSERT_TRUE(model->insertRows(0, 1, projectIndex));
    const QModelIndex reelIndex = model->index(0, 0, projectIndex);
    const int r = cell(reelIndex, 3).toInt();
    EXPECT_EQ(p, reelRow(r).project);
    // Order numbers start at 1, so the first reel gets 1 and the second of the two jobs below gets
    // 2.
    EXPECT_EQ(QVariant(1), cell(reelIndex, 4));

    ASSERT_TRUE(model->insertRows(0, 2, reelIndex));
    const QModelIndex jobIndex = model->index(1, 0, reelIndex);
    const int j = cell(jobIndex, 3).toInt();
    std::vector<tbl_job::Record> rows = jobRows(j);
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(r, rows[0].reel);
    EXPECT_EQ(2, rows[0].nrinreel);
    EXPECT_EQ(QVariant(0), cell(jobIndex, 2));
    EXPECT_EQ(QVariant(2), cell(jobIndex, 4));
    // Registered: a rename is written without a question.
    BoxAnswers none({});
    EXPECT_TRUE(edit(jobIndex, 0, "named"));
    EXPECT_EQ("named", jobRows(j).front().name);
    EXPECT_TRUE(none.texts().isEmpty());
    EXPECT_TRUE(treeFailures(check).isEmpty()) << treeFailures(check).join("\n").toStdString();
}

// Rows go from the bottom up. The project is refused while it has a reel and the reel while it has
// a job; a start row past the end is refused too. The count of one stored job shows that the
// refused calls deleted nothing. Once the job is gone its reel can go as well.
TEST_P(JobTree, RemovesOnlyLeavesWithTheirRows)
{
    const int p = project("p");
    const int r = reel(p, "r", 1);
    const int j = job(r, "j", 1);
    load();
    EXPECT_FALSE(model->removeRows(0, 1));
    EXPECT_FALSE(model->removeRows(0, 1, at(0, p)));
    EXPECT_FALSE(model->removeRows(5, 1, at(1, r)));
    EXPECT_EQ(1u, jobRows().size());
    EXPECT_TRUE(model->removeRows(0, 1, at(1, r)));
    EXPECT_TRUE(jobRows().empty());
    EXPECT_EQ(0, model->rowCount(at(1, r)));
    EXPECT_TRUE(model->removeRows(0, 1, at(0, p)));
    // A key of 0 in the returned record means that no such row was found.
    EXPECT_EQ(0, reelRow(r).pkey);
    (void)j;
}

TEST_P(JobTree, RemovingFromTheModelOnlyKeepsTheRow)
{
    const int r = reel(project("p"), "r", 1);
    job(r, "j", 1);
    load();
    // In contrast to removeRows() the stored job survives, so a later load would show it again.
    EXPECT_TRUE(model->removeJobFromModelOnly(0, 1, at(1, r)));
    EXPECT_EQ(0, model->rowCount(at(1, r)));
    EXPECT_EQ(1u, jobRows().size());
}

TEST_P(JobTree, RenumberingWritesEveryChild)
{
    const int r = reel(project("p"), "r", 1);
    // The gaps are deliberate: 5, 9 and 12 have to become 1, 2 and 3 by position.
    const int a = job(r, "a", 5);
    const int b = job(r, "b", 9);
    const int c = job(r, "c", 12);
    load();
    // Jobs have no children to number, and an invalid index is refused rather than taken as the
    // list of projects.
    EXPECT_FALSE(model->updateOrderOfChildren(at(2, a)));
    EXPECT_FALSE(model->updateOrderOfChildren(QModelIndex()));
    EXPECT_TRUE(model->updateOrderOfChildren(at(1, r)));
    EXPECT_EQ(1, jobRows(a).front().nrinreel);
    EXPECT_EQ(2, jobRows(b).front().nrinreel);
    EXPECT_EQ(3, jobRows(c).front().nrinreel);
    EXPECT_EQ(QVariant(3), cell(at(2, c), 4));
}

TEST_P(JobTree, SingleJobJoinsItsReel)
{
    const int r = reel(project("p"), "r", 1);
    job(r, "b", 2);
    load();
    // Stored after load(), so the tree doesn't know this job until importSingleJob() fetches it.
    // Its order number 1 puts it ahead of "b", and four successes without a failure give state 1.
    const int a = job(r, "a", 1, 0, 4);
    model->importSingleJob(a, at(1, r));
    EXPECT_EQ(QStringList({"a", "b"}), names(at(1, r)));
    EXPECT_EQ(QVariant(1), cell(at(2, a), 2));
    // Not a reel, or a key that is not there: nothing changes.
    model->importSingleJob(a, at(2, a));
    model->importSingleJob(9999, at(1, r));
    EXPECT_EQ(2, model->rowCount(at(1, r)));
}

TEST_P(JobTree, ReadingACellBack)
{
    const int r = reel(project("p"), "r", 1);
    const int j = job(r, "j", 1);
    load();
    // The blanks check that a name read back is trimmed just as on loading.
    renameJob(j, " stored ");
    {
        // Writes through another connection object in its own scope, so the model learns nothing
        // of the new failure count until it is asked to refresh.
        auto db = database->other();
        db::ColumnList columns(db->job.nfailed, 2);
        db::Condition where(db->job.pkey);
        where.equals(j);
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }
    EXPECT_TRUE(model->refreshFromDBRow(at(2, j)));
    EXPECT_EQ(QVariant("stored"), cell(at(2, j), 0));
    EXPECT_TRUE(model->refreshFromDBRow(at(2, j).sibling(at(2, j).row(), 2)));
    // The state is worked out from the stored counters: 2 failed and 0 succeeded give 5.
    EXPECT_EQ(QVariant(5), cell(at(2, j), 2));
    // Name and state can be read back one cell at a time; the order number can't.
    EXPECT_FALSE(model->refreshFromDBRow(at(2, j).sibling(at(2, j).row(), 4)));
    // The registry holds the stored name: a write asks nothing.
    BoxAnswers none({});
    EXPECT_TRUE(edit(at(2, j), 0, "next"));
    EXPECT_TRUE(none.texts().isEmpty());
}
} // namespace jobstest
