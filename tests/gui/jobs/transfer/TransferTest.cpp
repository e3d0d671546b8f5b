// The processing library's removal, pasted copies, moves and add-or-replace, on SQLite and on
// the MariaDB server, with jobs of several reels using the processings.
#include "../support/LibraryFixture.h"
#include "../support/MessageCapture.h"

#include "gui/jobs/ZrTreeModelMimeData.h"
#include "kivodb/db/Select.h"

#include <QCoreApplication>
#include <QTest>

using namespace jobstest;

// Registered while static objects are set up, before main() runs the tests, so the application
// exists when the first fixture is made.
JOBS_TEST_ENVIRONMENT();

namespace
{
// A graph with a single node a. AddOrReplaceByName swaps in the same text with node b, so the node
// name shows which version a row holds.
const std::string ip = "<ip><ipgraph><node name=\"a\"/></ipgraph><ipgui/><ipmastercontrol/></ip>";

// Adds five processings to a fresh database: the read-only default and y/ro, and the plain x/a,
// x/b and y/c. These names are stored without a leading slash while the tree's paths have one, so
// a test can tell an untouched name, y/c, from one the model has written, /y/x/a.
class Transfer : public Library
{
protected:
    void SetUp() override
    {
        Library::SetUp();
        // FAIL() in the base only returns from the base's SetUp(), so the failure is checked here
        // before the database is used.
        if (HasFatalFailure())
            return;
        // Goes in first so that a fresh table gives it key 1, the key that the tests expect for
        // reset jobs.
        fallback = database->insertProcessing("default", ip, 1);
        a = database->insertProcessing("x/a", ip);
        b = database->insertProcessing("x/b", ip);
        ro = database->insertProcessing("y/ro", ip, 1);
        c = database->insertProcessing("y/c", ip);
    }
    int project(const std::string& name)
    {
        auto db = database->other();
        db::ColumnList columns(db->project.projectname, name.c_str(), 0);
        db::Insert insert(db->project);
        insert.columns(columns);
        db->execute(insert);
        return db->project.pkey.currentValue();
    }
    int reel(int projectKey, const std::string& name)
    {
        auto db = database->other();
        db::ColumnList columns(db->reel.reelname, name.c_str(), 0);
        columns.add(db->reel.project, projectKey);
        db::Insert insert(db->reel);
        insert.columns(columns);
        db->execute(insert);
        return db->reel.pkey.currentValue();
    }
    int job(int reelKey, const std::string& name, int processing)
    {
        auto db = database->other();
        db::ColumnList columns(db->job.name, name.c_str(), 0);
        columns.add(db->job.reel, reelKey);
        columns.add(db->job.processing, processing);
        db::Insert insert(db->job);
        insert.columns(columns);
        db->execute(insert);
        return db->job.pkey.currentValue();
    }
    int processingOfJob(int pkey)
    {
        auto db = database->other();
        std::vector<tbl_job::Record> rows;
        db::Condition where(db->job.pkey);
        where.equals(pkey);
        db->job.getRecords(rows, where);
        // The -1 tells a missing job from one whose processing is 0.
        return rows.empty() ? -1 : rows.front().processing;
    }
    std::string storedName(int pkey) { return database->row(pkey).name; }
    bool stored(int pkey) { return !database->rows(pkey).empty(); }

    int fallback = 0, a = 0, b = 0, ro = 0, c = 0;
};
} // namespace

TEST_P(Transfer, RemovalWalkTouchesOnlyTheTree)
{
    load();
    // No top-level row 99 exists, so the walk reports failure. Removing /x/ afterwards takes the
    // directory out of the tree but leaves the row of a in the table.
    EXPECT_FALSE(model->recursiveRemoveRow(99, QModelIndex()));
    const QModelIndex x = at("/x/");
    EXPECT_TRUE(model->recursiveRemoveRow(x.row(), QModelIndex()));
    EXPECT_FALSE(at("/x/").isValid());
    EXPECT_TRUE(stored(a));
    // A read-only entry stays; the walk still succeeds.
    const QModelIndex readOnly = at("/y/ro");
    EXPECT_TRUE(model->recursiveRemoveRow(readOnly.row(), readOnly.parent()));
    EXPECT_TRUE(at("/y/ro").isValid());
}

TEST_P(Transfer, RemoveProcessingDeletesTheRowAndResetsItsJobs)
{
    // Two jobs in different reels use a and one uses b, so the test shows that the reset crosses
    // reels and spares jobs of other processings.
    const int p = project("P"), r1 = reel(p, "R1"), r2 = reel(p, "R2");
    const int j1 = job(r1, "J1", a), j2 = job(r2, "J2", a), j3 = job(r2, "J3", b);
    load();
    EXPECT_FALSE(model->removeProcessing(999));
    {
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(model->removeProcessing(ro));
        QTRY_COMPARE(boxes.texts(), QStringList({"Delete Processing|Processing 'ro' is read only"}));
    }
    EXPECT_TRUE(stored(ro));
    EXPECT_TRUE(model->removeProcessing(a));
    EXPECT_FALSE(stored(a));
    EXPECT_FALSE(at("/x/a").isValid());
    EXPECT_EQ(processingOfJob(j1), 1);
    EXPECT_EQ(processingOfJob(j2), 1);
    EXPECT_EQ(processingOfJob(j3), b);
}

TEST_P(Transfer, SelectionAsksTwiceAndListsTheJobs)
{
    // The names hold angle brackets and an ampersand so that the escaping in the HTML list of the
    // second box is checked.
    const int p = project("Pro<ject>"), r = reel(p, "R&1");
    job(r, "J1", a);
    job(r, "J2", b);
    load();
    const QList<QModelIndex> selection = {at("/x/")};

    // Cancel at the first or the second box: nothing.
    for (int cancelAt = 0; cancelAt < 2; ++cancelAt)
    {
        const auto details = std::make_shared<QStringList>();
        auto answers = std::make_shared<int>(0);
        answerModals(
            [details, answers, cancelAt](QWidget* modal)
            {
                auto* box = qobject_cast<KivoMessageBox*>(modal);
                if (!box)
                    return false;
                *details << box->textLabel()->text() + "|" + box->detailLabel()->text();
                // The counter holds the boxes answered so far. With cancelAt 1 the first box sees
                // 0 and is accepted, the second sees 1 and is rejected; the counter is then 2,
                // above cancelAt, and polling stops.
                if ((*answers)++ == cancelAt)
                    box->reject();
                else
                    box->accept();
                return *answers <= cancelAt;
            });
        EXPECT_TRUE(model->removeProcessings(selection, false).isEmpty());
        ASSERT_EQ(details->size(), cancelAt + 1);
        EXPECT_EQ((*details)[0], "Are you sure to delete the following processings:|/x/a\n/x/b");
        if (cancelAt == 1)
            EXPECT_EQ((*details)[1], "The following jobs will be reset to the default processing 'default':|"
                                     "<html><ul><li>Pro&lt;ject&gt;/R&amp;1/J1</li><li>Pro&lt;ject&gt;/R&amp;1/J2</li>"
                                     "</ul></html>");
        EXPECT_TRUE(stored(a));
        EXPECT_TRUE(at("/x/").isValid());
    }

    // Passing true skips both questions, so no answerer is needed. The keys are checked with
    // contains() since their order is not part of the test.
    const QList<int> removed = model->removeProcessings(selection, true);
    EXPECT_EQ(removed.size(), 2);
    EXPECT_TRUE(removed.contains(a));
    EXPECT_TRUE(removed.contains(b));
    EXPECT_FALSE(at("/x/").isValid()) << "the emptied directory goes too";
}

TEST_P(Transfer, ReadOnlyInTheSelectionKeepsItAndTheDirectories)
{
    load();
    // Asking for the whole directory removes c alone; ro stays, and /y/ stays because it still
    // holds ro.
    const QList<int> removed = model->removeProcessings({at("/y/")}, true);
    EXPECT_EQ(removed, QList<int>({c}));
    EXPECT_TRUE(at("/y/").isValid());
    EXPECT_TRUE(at("/y/ro").isValid());
    EXPECT_TRUE(stored(ro));
}

TEST_P(Transfer, EmptyDirectoriesGoWithoutAQuestion)
{
    load();
    model->addDirectory(QModelIndex(), "empty");
    model->addDirectory(at("/empty/"), "inner");
    MessageCapture capture;
    // Nobody answers boxes here and false allows questions, so the call must get through without
    // one. The result is empty because it lists removed processings, not directories.
    EXPECT_TRUE(model->removeProcessings({at("/empty/")}, false).isEmpty());
    EXPECT_FALSE(at("/empty/").isValid());
}

TEST_P(Transfer, MissingDefaultProcessingRemovesNothing)
{
    const int r = reel(project("P"), "R");
    job(r, "J", a);
    database->remove(fallback);
    load();
    MessageCapture capture;
    EXPECT_TRUE(model->removeProcessings({at("/x/a")}, true).isEmpty());
    ASSERT_EQ(capture.critical().size(), 1);
    // Compared letter for letter with the model's message, spelling included, so both have to
    // change together.
    EXPECT_EQ(capture.critical().first(), "Default processing does not exists. Please check the table 'processing' in "
                                          "your job database. The entry whith pkey 1 is missing");
    EXPECT_TRUE(stored(a));
    EXPECT_TRUE(at("/x/a").isValid());
}

TEST_P(Transfer, PasteNamesTheCopyAndRefusesAClash)
{
    load();
    // The target is a processing, not a directory, and the copy lands beside it in /x/. Pasting
    // into /x/ itself below leads to the same name and so to the clash.
    model->copyProcessing(at("/x/a"), at("/x/b"));
    ASSERT_TRUE(at("/x/a (copy)").isValid());
    const int copy = cell(at("/x/a (copy)"), Model::IdColumn).toInt();
    EXPECT_EQ(storedName(copy), "/x/a (copy)");
    {
        BoxAnswers boxes({QMessageBox::Ok});
        model->copyProcessing(at("/x/a"), at("/x/"));
        QTRY_COMPARE(boxes.texts(),
                     QStringList({"Add Processing|Processing 'a (copy)' already exists, please select another name"}));
    }
    model->copyProcessing(at("/x/a (copy)"), QModelIndex());
    EXPECT_TRUE(at("/a (copy) (copy)").isValid());
    // A directory or an unparsable source: nothing.
    const int before = static_cast<int>(database->rows().size());
    model->copyProcessing(at("/x/"), QModelIndex());
    database->insertProcessing("bad", "not xml <");
    load();
    model->copyProcessing(at("/bad"), QModelIndex());
    // The one extra row is bad, which the test inserted itself, so neither refused paste added
    // anything.
    EXPECT_EQ(static_cast<int>(database->rows().size()), before + 1);
}

TEST_P(Transfer, DragMoveRenamesEveryRowBelow)
{
    load();
    Zr::ZrTreeModelMimeData moved(model.get(), {at("/x/")});
    // Row and column -1 mean a drop on the target itself. A copy is refused, while IgnoreAction
    // reports success yet moves nothing, so /x/ is still there for the real move.
    EXPECT_FALSE(model->dropMimeData(&moved, Qt::CopyAction, -1, -1, at("/y/")));
    EXPECT_TRUE(model->dropMimeData(&moved, Qt::IgnoreAction, -1, -1, at("/y/")));
    // Onto itself or below itself: refused.
    EXPECT_FALSE(model->dropMimeData(&moved, Qt::MoveAction, -1, -1, at("/x/")));

    EXPECT_TRUE(model->dropMimeData(&moved, Qt::MoveAction, -1, -1, at("/y/")));
    EXPECT_FALSE(at("/x/").isValid());
    EXPECT_EQ(storedName(a), "/y/x/a");
    EXPECT_EQ(storedName(b), "/y/x/b");
    EXPECT_TRUE(at("/y/x/a").isValid());
    // The key is unchanged, so the move renamed the row and did not make a copy.
    EXPECT_EQ(cell(at("/y/x/a"), Model::IdColumn).toInt(), a);
    // The moved directory comes last in its target and its path has no trailing slash.
    EXPECT_EQ(children(at("/y/")).last(), "x=/y/x");

    // Entries already in the target: left alone.
    Zr::ZrTreeModelMimeData same(model.get(), {at("/y/c")});
    EXPECT_TRUE(model->dropMimeData(&same, Qt::MoveAction, -1, -1, at("/y/")));
    // The name still lacks a leading slash, which shows that the row was not renamed.
    EXPECT_EQ(storedName(c), "y/c");
    // Read-only processings move too.
    Zr::ZrTreeModelMimeData readOnly(model.get(), {at("/y/ro")});
    EXPECT_TRUE(model->dropMimeData(&readOnly, Qt::MoveAction, -1, -1, QModelIndex()));
    EXPECT_EQ(storedName(ro), "/ro");
}

TEST_P(Transfer, FailedRenameDuringAMoveLeavesTreeAndTableAsBefore)
{
    database->insertProcessing("/y/a", ip); // the moved /x/a would clash in /y/
    load();
    const QStringList before = children(at("/x/"));
    // The entry b comes first so that it has already been moved when a meets the existing /y/a;
    // only then is there a rename to undo.
    Zr::ZrTreeModelMimeData moved(model.get(), {at("/x/b"), at("/x/a")});
    EXPECT_FALSE(model->dropMimeData(&moved, Qt::MoveAction, -1, -1, at("/y/")));
    EXPECT_EQ(storedName(a), "x/a");
    EXPECT_EQ(storedName(b), "x/b") << "the row already moved got its old name back";
    EXPECT_EQ(children(at("/x/")), before);
    EXPECT_FALSE(at("/y/b").isValid());
}

TEST_P(Transfer, AddOrReplaceByName)
{
    load();
    int pkey = -1;
    ErrorValue added = model->addOrReplaceProcessing("/remote/new", QString::fromStdString(ip), pkey);
    EXPECT_FALSE(added.isError()) << added.getMsg();
    EXPECT_GT(pkey, 0);
    EXPECT_EQ(storedName(pkey), "/remote/new");
    EXPECT_TRUE(at("/remote/new").isValid());

    const std::string other = "<ip><ipgraph><node name=\"b\"/></ipgraph><ipgui/><ipmastercontrol/></ip>";
    int same = 0;
    // The name without a leading slash finds the entry at /x/a, so row a gets the new data and its
    // key comes back.
    EXPECT_FALSE(model->addOrReplaceProcessing("x/a", QString::fromStdString(other), same).isError());
    EXPECT_EQ(same, a);
    EXPECT_EQ(database->row(a).data, other);
    EXPECT_TRUE(cell(a, Model::XmlColumn).toString().contains("name=\"b\""));

    // A read-only row stays as it is.
    int locked = -1;
    ErrorValue refused = model->addOrReplaceProcessing("y/ro", QString::fromStdString(other), locked);
    ASSERT_TRUE(refused.isError());
    EXPECT_EQ(refused.getMsg(), "Failed adding processing 'y/ro'.\n  - Processing 'y/ro' is read only.");
    // The refusal overwrites the -1 passed in with 0, so 0 here means that no row was added or
    // replaced.
    EXPECT_EQ(locked, 0);
    EXPECT_EQ(database->row(ro).data, ip);
    EXPECT_FALSE(cell(ro, Model::XmlColumn).toString().contains("name=\"b\""));
}

// Runs each test once per back end, under names such as Jobs/Transfer.AddOrReplaceByName/SQLite.
// The MySQL runs fail in SetUp() when the server's information cannot be read.
INSTANTIATE_TEST_SUITE_P(Jobs, Transfer, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql), backendName);
