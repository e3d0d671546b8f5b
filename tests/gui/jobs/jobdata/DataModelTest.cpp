// The job data model on a SQLite file and on the MariaDB server.
#include "../jobtree/JobTreeFixture.h"

#include "gui/jobs/ZrJobEditorDataModel.h"

#include <QSignalSpy>

// Checks how the job data model loads single jobs, writes edited cells back and copes with rows
// that others change or delete meanwhile. A test stores jobs, gets an empty model from data(),
// loads rows by key, then edits with setData and writes with updateDBRow; the first alone leaves
// the cell unwritten in the model. The other side is played by a second connection or a second
// model. Message boxes are answered by a BoxAnswers object set up before the call that opens them,
// and the stored rows are read back with jobRows.
JOBS_TEST_ENVIRONMENT();

namespace jobstest
{
using DataModel = Zr::ZrJobEditorDataModel;

// The tests address cells by column number: 0 is the key, 1 the name, 4 the sequence, 6 the user
// data, 7 the start frame, 8 the end frame, 9 the hold frames, 10 the frame increment, 11 the
// processing and 23 the reaction to an input error.
class JobData : public JobTree
{
protected:
    // Builds a new model on every call and deletes the one before, so a reference from an earlier
    // call must not be used again. importData leaves the model without rows; jobs come in through
    // importSingleRow.
    DataModel& data()
    {
        dataModel.reset(new DataModel(*database->credentials, "ZrJobEditorDataModel"));
        dataModel->importData();
        return *dataModel;
    }
    // Writes through another connection, past the model under test. The model goes on showing the
    // old value and finds the difference at its next write or refresh.
    void setStartFrame(int pkey, int value)
    {
        auto db = database->other();
        db::ColumnList columns(db->job.startframe, value);
        db::Condition where(db->job.pkey);
        where.equals(pkey);
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }
    std::unique_ptr<DataModel> dataModel;
};

TEST_P(JobData, HeadersImportAndOneColumnWrites)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    EXPECT_EQ(26, m.columnCount());
    EXPECT_EQ(0, m.rowCount());
    EXPECT_EQ(1, m.allowedDepth());
    EXPECT_EQ("ID", m.headerData(0, Qt::Horizontal).toString());
    EXPECT_EQ("waitforfile", m.headerData(25, Qt::Horizontal).toString());
    // An unknown key gives an invalid index and adds no row, so the job loaded next is row 0.
    EXPECT_FALSE(m.importSingleRow(9999).isValid());
    const QPersistentModelIndex row = m.importSingleRow(j);
    ASSERT_TRUE(row.isValid());
    // The model shows the text of the enumeration; the database record holds a number for it.
    EXPECT_EQ(QVariant("quitshoot"), m.data(m.index(0, 23), Qt::DisplayRole));
    QHash<QVariant, QPersistentModelIndex> hash;
    m.provideIndexes(hash);
    EXPECT_EQ(0, hash.value(j).row());

    // The blanks around the path are cut off before it is stored.
    m.setData(m.index(0, 4), "  /img/a_####.dpx ");
    EXPECT_TRUE(m.updateDBRow(m.index(0, 4)));
    EXPECT_EQ("/img/a_####.dpx", jobRows(j).front().sequence);
    EXPECT_FALSE(m.updateDBRow(m.index(0, 1)));

    // Another user's start frame beside a cell this model holds unwritten: the edit asks, lists
    // the column, and Yes saves both.
    setStartFrame(j, 77);
    // Set but not passed to updateDBRow, so the model now holds a cell that differs from the
    // table.
    m.setData(m.index(0, 9), 4);
    m.setData(m.index(0, 6), "mine");
    // Has to exist before updateDBRow, which waits for the answer. The recorded text is the box's
    // title, a bar and the message.
    BoxAnswers boxes({QMessageBox::Yes});
    EXPECT_TRUE(m.updateDBRow(m.index(0, 6)));
    EXPECT_EQ(QStringList({"ZrJobEditorDataModel|The job had a remote update in the meantime, affecting "
                           "parameter(s):\n\n - Start frame (Input)\n\nSave current change before the job is "
                           "refreshed ?"}),
              boxes.texts());
    EXPECT_EQ("mine", jobRows(j).front().userdata);
    EXPECT_EQ(77, jobRows(j).front().startframe);
    // The other user's value is shown in the row as well, so the save was followed by a refresh.
    EXPECT_EQ(QVariant(77), m.data(m.index(0, 7), Qt::DisplayRole));
}

TEST_P(JobData, CopyOfAJobKeepsTheTargetsPlace)
{
    const int r = reel(project("p"), "r", 1);
    // Position 1 and counters of 2 and 3 differ from the target's values, so a field copied by
    // mistake would be noticed.
    const int source = job(r, "src", 1, 2, 3);
    const int target = job(r, "dst", 2);
    setStartFrame(source, 12);
    DataModel& m = data();
    // The target takes the source's settings and a name made of the source's name and key, such as
    // "src < 1" for key 1. Both counters are 0 and the target keeps place 2 in its reel.
    m.copySingleRowContent(source, target);
    const tbl_job::Record row = jobRows(target).front();
    EXPECT_EQ("src < " + std::to_string(source), row.name);
    EXPECT_EQ(12, row.startframe);
    EXPECT_EQ(0, row.nfailed);
    EXPECT_EQ(0, row.nsuccess);
    EXPECT_EQ(2, row.nrinreel);
    // The copy works on the table alone: neither job was loaded into the model before, and neither
    // is now.
    EXPECT_EQ(0, m.rowCount());
}

TEST_P(JobData, RefusedEnumTextGoneReelAndOrphanSavedAsNew)
{
    const int r = reel(project("p"), "r", 1);
    const int j = job(r, "j", 3);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    {
        // An empty text is no value of the enumeration, so the database refuses the update. Just
        // the start of the message is compared, because the reason comes from the back end.
        m.setData(m.index(0, 23), "");
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(m.updateDBRow(m.index(0, 23)));
        ASSERT_EQ(1, boxes.texts().size());
        EXPECT_TRUE(boxes.texts()[0].startsWith("ZrJobEditorDataModel|Database UPDATE failed.\nReason:\n"));
    }
    {
        // The same cell can be written again after the refusal; skipframe is stored as 3.
        m.setData(m.index(0, 23), "skipframe");
        EXPECT_TRUE(m.updateDBRow(m.index(0, 23)));
        EXPECT_EQ(3, jobRows(j).front().oninputerror);
    }
    // Deletes the job behind the model's back. Its row stays loaded and becomes an orphan, which
    // the next write discovers.
    removeRow<tbl_job>(&jobTable, j);
    {
        // The model announces the new job through this signal. Nobody is connected but the spy, so
        // the orphan stays in row 0 for the step after this one.
        QSignalSpy saved(&m, &DataModel::removeOrphanedAndLoadNewJob);
        m.setData(m.index(0, 8), 50);
        BoxAnswers boxes({QMessageBox::Yes});
        EXPECT_TRUE(m.updateDBRow(m.index(0, 8)));
        ASSERT_EQ(1, saved.size());
        // The second argument is declared as a QVariant, so the spy stores a variant inside a
        // variant and the key has to be unwrapped first.
        const int created = saved[0][1].value<QVariant>().toInt();
        EXPECT_GT(created, j);
        const tbl_job::Record row = jobRows(created).front();
        // The new job is built from the values held in the orphaned row, reel, place and name,
        // together with the edited end frame.
        EXPECT_EQ(r, row.reel);
        EXPECT_EQ(3, row.nrinreel);
        EXPECT_EQ(50, row.endframe);
        EXPECT_EQ("j", row.name);
    }
    // With the reel gone as well there is no place for a new job. The write fails and the message
    // names the old reel twice, as arg() replaces both markers.
    removeRow<tbl_reel>(&reelTable, r);
    {
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(m.updateDBRow(m.index(0, 8)));
        EXPECT_EQ(QStringList({QStringLiteral("ZrJobEditorDataModel|The job's parent reel (former ID = %1) isn't "
                                              "available anymore.\nPlease reload the database to refresh your "
                                              "project structure:\n%1")
                                   .arg(r)}),
                  boxes.texts());
    }
}

TEST_P(JobData, RequestUpdateModesRemoveOrReimportAndRebuildTheHash)
{
    const int r = reel(project("p"), "r", 1);
    const int a = job(r, "a", 1);
    const int b = job(r, "b", 2);
    DataModel& m = data();
    // Watches the model from here on and collects broken model rules; the list is compared with an
    // empty one at the end, after rows were removed, added and read again.
    ModelCheck check(&m);
    ASSERT_TRUE(m.importSingleRow(a).isValid());
    ASSERT_TRUE(m.importSingleRow(b).isValid());
    QHash<QVariant, QPersistentModelIndex> hash;
    m.provideIndexes(hash);

    // Mode 1 with a row: that row goes, nothing is read again.
    m.requestUpdate(a, hash, 1);
    ASSERT_EQ(1, m.rowCount());
    EXPECT_EQ(QVariant(b), m.data(m.index(0, 0), Qt::DisplayRole));

    // Mode 2 with a row: the row is read again from the table and the hash rebuilt.
    renameJob(b, "b2");
    m.requestUpdate(b, hash, 2);
    ASSERT_EQ(1, m.rowCount());
    EXPECT_EQ(QVariant("b2"), m.data(m.index(0, 1), Qt::DisplayRole));
    EXPECT_EQ(1, hash.size());
    EXPECT_EQ(0, hash.value(b).row());

    // Mode 1 without a row imports like mode 2.
    m.requestUpdate(a, hash, 1);
    ASSERT_EQ(2, m.rowCount());
    EXPECT_EQ(QVariant("a"), m.data(m.index(1, 1), Qt::DisplayRole));
    EXPECT_EQ(2, hash.size());
    EXPECT_EQ(1, hash.value(a).row());
    EXPECT_EQ(0, hash.value(b).row());

    // A key the table lacks: nothing added, the hash still lists the rows.
    m.requestUpdate(99999, hash, 2);
    EXPECT_EQ(2, m.rowCount());
    EXPECT_EQ(2, hash.size());
    EXPECT_FALSE(hash.contains(99999));

    EXPECT_TRUE(m.removeRows(0, 2));
    EXPECT_EQ(0, m.rowCount());
    EXPECT_EQ(QStringList(), treeFailures(check));
}

TEST_P(JobData, ModelTesterFindsNothingWhileRowsComeAndGo)
{
    const int r = reel(project("p"), "r", 1);
    const int a = job(r, "a", 1);
    const int b = job(r, "b", 2);
    DataModel& m = data();
    ModelCheck check(&m);
    ASSERT_TRUE(m.importSingleRow(a).isValid());
    ASSERT_TRUE(m.importSingleRow(b).isValid());
    // Loading a key that is already there adds another row; the model does not look for
    // duplicates. The rows are now a, b, a.
    ASSERT_TRUE(m.importSingleRow(a).isValid());
    EXPECT_EQ(3, m.rowCount());
    setStartFrame(b, 5);
    // Any cell of the row will do: column 3 is given, and the start frame in column 7 is
    // refreshed.
    m.refreshSingleRow(m.index(1, 3));
    EXPECT_EQ(QVariant(5), m.data(m.index(1, 7), Qt::DisplayRole));
    m.setData(m.index(1, 8), 40);
    EXPECT_TRUE(m.updateDBRow(m.index(1, 8)));
    EXPECT_TRUE(m.removeRows(2, 1));
    // A second import empties the model again, as it takes no jobs by itself.
    EXPECT_TRUE(m.importData());
    EXPECT_EQ(0, m.rowCount());
    EXPECT_EQ(QStringList(), treeFailures(check));
}

TEST_P(JobData, RefreshSingleRowWarnsAndKeepsTheRow)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    {
        BoxAnswers boxes({QMessageBox::Ok});
        // An invalid index leads to a warning and not to a crash; the message ends after the
        // colon, with no index to print.
        m.refreshSingleRow(QModelIndex());
        EXPECT_EQ(QStringList({"ZrJobEditorDataModel|Failed to get data item for model index: "}), boxes.texts());
    }
    removeRow<tbl_job>(&jobTable, j);
    {
        BoxAnswers boxes({QMessageBox::Ok});
        // The job is gone from the table, yet the row and its old values stay. Removing it is left
        // to the caller.
        m.refreshSingleRow(m.index(0, 0));
        EXPECT_EQ(QStringList({QStringLiteral("ZrJobEditorDataModel|Unknown problem at database level. Result set "
                                              "for ID %1 is empty (but shouldn't be)")
                                   .arg(j)}),
                  boxes.texts());
    }
    ASSERT_EQ(1, m.rowCount());
    EXPECT_EQ(QVariant(j), m.data(m.index(0, 0), Qt::DisplayRole));
    EXPECT_EQ(QVariant("j"), m.data(m.index(0, 1), Qt::DisplayRole));
}

TEST_P(JobData, RemoteChangeAnsweredNoKeepsTheirValuesOnly)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());

    // A counter changed elsewhere is no conflict: the edit is written without a question.
    {
        auto db = database->other();
        db::ColumnList columns(db->job.nfailed, 9);
        db::Update update(columns);
        db::Condition where(db->job.pkey);
        where.equals(j);
        update.where(where);
        db->execute(update);
    }
    {
        m.setData(m.index(0, 4), "/a/one.dpx");
        EXPECT_TRUE(m.updateDBRow(m.index(0, 4)));
        EXPECT_EQ("/a/one.dpx", jobRows(j).front().sequence);
    }

    setStartFrame(j, 33);
    // Makes a second unwritten cell beside the edited one. The question must list the start frame,
    // the other side's change, and none of the user's own cells.
    m.setData(m.index(0, 9), 4);
    m.setData(m.index(0, 4), "/b/two.dpx");
    BoxAnswers boxes({QMessageBox::No});
    // No still returns true: the edit was given up by choice, which is no failure. The sequence
    // falls back to the stored /a/one.dpx and the start frame becomes 33.
    EXPECT_TRUE(m.updateDBRow(m.index(0, 4)));
    EXPECT_EQ(QStringList({"ZrJobEditorDataModel|The job had a remote update in the meantime, affecting "
                           "parameter(s):\n\n - Start frame (Input)\n\nSave current change before the job is "
                           "refreshed ?"}),
              boxes.texts());
    const tbl_job::Record row = jobRows(j).front();
    EXPECT_EQ("/a/one.dpx", row.sequence);
    EXPECT_EQ(33, row.startframe);
    EXPECT_EQ(QVariant("/a/one.dpx"), m.data(m.index(0, 4), Qt::DisplayRole));
    EXPECT_EQ(QVariant(33), m.data(m.index(0, 7), Qt::DisplayRole));

    // The refreshed record is registered: the next edit asks nothing.
    m.setData(m.index(0, 8), 12);
    EXPECT_TRUE(m.updateDBRow(m.index(0, 8)));
    EXPECT_EQ(12, jobRows(j).front().endframe);
}

// An activation (the program's own write of the job's processing) beside another user's change,
// this model holding no cell it has not written: the processing goes onto the job as it is stored
// now, without a question and without a reset of the model. With a cell unwritten and nobody to
// answer (a sink takes the boxes), the message says so in plain words and the row shows what is
// stored.
TEST_P(JobData, ARemoteUpdateIsTakenAsStoredUnlessACellIsUnwritten)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    // A model reset would invalidate this persistent index, so it shows together with the spy
    // whether the row was updated in place.
    const QPersistentModelIndex held(m.index(0, 11));
    QSignalSpy resets(&m, &QAbstractItemModel::modelReset);

    setStartFrame(j, 77);
    {
        // The No is there in case a box opens; with it the write would be lost and the checks
        // below would fail as well.
        BoxAnswers boxes({QMessageBox::No});
        // Marks writes as the program's own for as long as it lives. The braces around it matter:
        // past them the same write counts as an edit by the user.
        const DataModel::Activation activation(m);
        m.setData(m.index(0, 11), 5);
        EXPECT_TRUE(m.updateDBRow(m.index(0, 11)));
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    }
    EXPECT_EQ(5, jobRows(j).front().processing);
    EXPECT_EQ(77, jobRows(j).front().startframe);
    EXPECT_EQ(QVariant(77), m.data(m.index(0, 7), Qt::DisplayRole));
    EXPECT_TRUE(held.isValid());
    EXPECT_EQ(0, resets.size());
    // The stored job is registered: the same column again is no remote update, also as an edit.
    {
        BoxAnswers boxes({QMessageBox::No});
        m.setData(m.index(0, 11), 6);
        EXPECT_TRUE(m.updateDBRow(m.index(0, 11)));
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    }
    EXPECT_EQ(6, jobRows(j).front().processing);

    setStartFrame(j, 78);
    // The unwritten hold frames are what makes the difference to the first activation: now the
    // stored row cannot be taken over without losing something the user typed.
    m.setData(m.index(0, 9), 4);
    m.setData(m.index(0, 11), 7);
    {
        BoxAnswers boxes({QMessageBox::No});
        // Takes the messages in place of the boxes, so boxes stays empty. Its text joins title and
        // message with a colon where BoxAnswers uses a bar.
        KivoMessageBoxSink sink;
        const DataModel::Activation activation(m);
        EXPECT_TRUE(m.updateDBRow(m.index(0, 11)));
        EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
        EXPECT_EQ("ZrJobEditorDataModel: The job had a remote update in the meantime, affecting parameter(s):\n\n"
                  " - Start frame (Input)\n\nThe change was not saved, and the job shows what is stored now.",
                  sink.text().toStdString());
    }
    // The activation's 7 is dropped, and so are the hold frames typed before. The row equals the
    // table again: processing 6, start frame 78.
    EXPECT_EQ(6, jobRows(j).front().processing);
    EXPECT_EQ(78, jobRows(j).front().startframe);
    EXPECT_EQ(QVariant(6), m.data(m.index(0, 11), Qt::DisplayRole));
    EXPECT_EQ(QVariant(78), m.data(m.index(0, 7), Qt::DisplayRole));
    EXPECT_EQ(QVariant(jobRows(j).front().holdframes), m.data(m.index(0, 9), Qt::DisplayRole));

    // With the activations' scopes closed, a write of the processing is an edit: it asks.
    setStartFrame(j, 79);
    {
        BoxAnswers boxes({QMessageBox::No});
        // No other cell is unwritten here, unlike in the step before. An edit asks because of the
        // remote change alone, and No leaves 6 in the table.
        m.setData(m.index(0, 11), 8);
        EXPECT_TRUE(m.updateDBRow(m.index(0, 11)));
        EXPECT_EQ(1, boxes.texts().size()) << boxes.texts().join('\n').toStdString();
    }
    EXPECT_EQ(6, jobRows(j).front().processing);
}

// The other workstation's model set the job's start frame to 77; the user here then edits a cell
// of the same job. The edit asks whether to save it before the job is read again, whatever the
// column (the processing typed in too). Yes writes the edited column alone, No writes nothing, and
// either way the row shows what is stored and that is registered: the next edit asks nothing.
TEST_P(JobData, AnEditOfAJobTheOtherWorkstationChangedAsksBeforeTheJobIsReadAgain)
{
    // One edit and its answer, followed by the three values the table must hold afterwards.
    struct Case
    {
        const char* name;
        int column;
        int value;
        QMessageBox::StandardButton answer;
        int storedStart, storedEnd, storedProcessing;
    };
    // Each job starts with start frame 1, end frame 12 and processing 3, and the other side then
    // sets the start frame to 77. Editing the end frame to 50 leaves 77, 50, 3 after Yes and 77,
    // 12, 3 after No. The first case edits the disputed column itself, so Yes puts 5 over 77.
    const Case cases[] = {
        {"start frame, Yes", 7, 5, QMessageBox::Yes, 5, 12, 3},
        {"start frame, No", 7, 5, QMessageBox::No, 77, 12, 3},
        {"end frame, Yes", 8, 50, QMessageBox::Yes, 77, 50, 3},
        {"end frame, No", 8, 50, QMessageBox::No, 77, 12, 3},
        {"processing, Yes", 11, 9, QMessageBox::Yes, 77, 12, 9},
        {"processing, No", 11, 9, QMessageBox::No, 77, 12, 3},
    };
    const QString question = QStringLiteral("ZrJobEditorDataModel|The job had a remote update in the meantime, "
                                            "affecting parameter(s):\n\n - Start frame (Input)\n\nSave current "
                                            "change before the job is refreshed ?");
    const int r = reel(project("p"), "r", 1);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case gets a job of its own, so no value left by the case before can decide the
        // outcome.
        const int j = job(r, c.name, 1);
        {
            auto db = database->other();
            db::ColumnList columns(db->job.startframe, 1);
            columns.add(db->job.endframe, 12);
            columns.add(db->job.processing, 3);
            // No one edits this column. It must come through both answers unchanged, which shows
            // that other columns are not written along.
            columns.add(db->job.sequence, "/theirs/a_####.dpx", 0);
            db::Condition where(db->job.pkey);
            where.equals(j);
            db::Update update(columns);
            update.where(where);
            db->execute(update);
        }
        DataModel& m = data();
        // The job has to be loaded before the other model writes; loaded afterwards, the row would
        // already show 77 and there would be nothing to ask.
        ASSERT_TRUE(m.importSingleRow(j).isValid());

        // The other workstation, on a model and a connection of its own.
        DataModel theirs(*database->credentials, "ZrJobEditorDataModel");
        theirs.importData();
        ASSERT_TRUE(theirs.importSingleRow(j).isValid());
        theirs.setData(theirs.index(0, 7), 77);
        ASSERT_TRUE(theirs.updateDBRow(theirs.index(0, 7)));
        ASSERT_EQ(77, jobRows(j).front().startframe);

        // An answered question refreshes the job with one model reset, for Yes and No alike,
        // whereas the activation above updates the row without one. Indexes taken before the edit
        // are therefore not reused.
        QSignalSpy resets(&m, &QAbstractItemModel::modelReset);
        {
            BoxAnswers boxes({c.answer});
            m.setData(m.index(0, c.column), c.value);
            EXPECT_TRUE(m.updateDBRow(m.index(0, c.column)));
            EXPECT_EQ(QStringList({question}), boxes.texts());
        }
        const tbl_job::Record stored = jobRows(j).front();
        EXPECT_EQ(c.storedStart, stored.startframe);
        EXPECT_EQ(c.storedEnd, stored.endframe);
        EXPECT_EQ(c.storedProcessing, stored.processing);
        EXPECT_EQ("/theirs/a_####.dpx", stored.sequence);
        EXPECT_EQ(1, resets.size());
        EXPECT_EQ(QVariant(c.storedStart), m.data(m.index(0, 7), Qt::DisplayRole));
        EXPECT_EQ(QVariant(c.storedEnd), m.data(m.index(0, 8), Qt::DisplayRole));
        EXPECT_EQ(QVariant(c.storedProcessing), m.data(m.index(0, 11), Qt::DisplayRole));

        // A second No in reserve: if the refreshed job had not been registered, this edit would be
        // asked about and dropped, and the increment of 2 would be missing from the table.
        BoxAnswers none({QMessageBox::No});
        m.setData(m.index(0, 10), 2);
        EXPECT_TRUE(m.updateDBRow(m.index(0, 10)));
        EXPECT_TRUE(none.texts().isEmpty()) << none.texts().join('\n').toStdString();
        EXPECT_EQ(2, jobRows(j).front().incframes);
        EXPECT_EQ(c.storedStart, jobRows(j).front().startframe);
    }
}

// The conflict handling has to give the same messages and stored values on both back ends.
INSTANTIATE_TEST_SUITE_P(Jobs, JobData, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql),
                         jobstest::backendName);

// Errors of the SQLite file itself, provoked through a second connection.
class JobDataFile : public JobData
{
protected:
    void sql(const std::string& statement)
    {
        auto db = database->other();
        db->executeSql(statement); // the connection owns the result
    }
};

TEST_P(JobDataFile, FailingUpdateShowsCriticalReReadsAndReportsFailure)
{
    // The job is stored and loaded before the trigger exists, as the trigger would stop later
    // updates of any job.
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    sql("CREATE TRIGGER refuse_job_update BEFORE UPDATE ON job BEGIN SELECT RAISE(ABORT, 'job rows are frozen'); "
        "END");
    m.setData(m.index(0, 6), "lost");
    {
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(m.updateDBRow(m.index(0, 6)));
        ASSERT_EQ(1, boxes.texts().size());
        EXPECT_TRUE(boxes.texts()[0].startsWith("ZrJobEditorDataModel|")) << boxes.texts()[0].toStdString();
        // The reason given in the trigger has to reach the user as part of the message.
        EXPECT_TRUE(boxes.texts()[0].contains("job rows are frozen")) << boxes.texts()[0].toStdString();
    }
    // The row shows the table again, not the refused edit.
    EXPECT_EQ(QVariant(""), m.data(m.index(0, 6), Qt::DisplayRole));
    EXPECT_EQ("", jobRows(j).front().userdata);

    // Once the file accepts writes again, the same edit goes through.
    sql("DROP TRIGGER refuse_job_update");
    // The refused edit has left nothing behind that would block the row or raise a question about
    // a remote update.
    m.setData(m.index(0, 6), "kept");
    EXPECT_TRUE(m.updateDBRow(m.index(0, 6)));
    EXPECT_EQ("kept", jobRows(j).front().userdata);
}

TEST_P(JobDataFile, FailingInsertOfAnOrphanWarnsAndReportsFailure)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    // Deleting comes before the trigger, which guards inserts alone. The edit below finds its job
    // missing and, after Yes, runs into the trigger.
    removeRow<tbl_job>(&jobTable, j);
    sql("CREATE TRIGGER refuse_job_insert BEFORE INSERT ON job BEGIN SELECT RAISE(ABORT, 'no new jobs'); END");
    QSignalSpy saved(&m, &DataModel::removeOrphanedAndLoadNewJob);
    m.setData(m.index(0, 8), 50);
    // Two boxes are expected in this order: the question whether to save the job as new, then the
    // warning that this failed.
    BoxAnswers boxes({QMessageBox::Yes, QMessageBox::Ok});
    EXPECT_FALSE(m.updateDBRow(m.index(0, 8)));
    ASSERT_EQ(2, boxes.texts().size());
    EXPECT_EQ("ZrJobEditorDataModel|Could not create a new job.", boxes.texts()[1]);
    // No signal may be sent, since a listener would drop the orphaned row and look for a job that
    // was not created.
    EXPECT_EQ(0, saved.size());
    EXPECT_TRUE(jobRows().empty());
}

TEST_P(JobDataFile, MissingTableGivesSelectWarnings)
{
    const int j = job(reel(project("p"), "r", 1), "j", 1);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    // Renaming the table makes every SELECT on it fail, which is a different case from a key that
    // is not found: there the query works and returns nothing.
    sql("ALTER TABLE job RENAME TO job_away");
    {
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(m.importSingleRow(j).isValid());
        ASSERT_EQ(1, boxes.texts().size());
        EXPECT_TRUE(boxes.texts()[0].startsWith("ZrJobEditorDataModel|Database SELECT failed.\nReason:\n"));
    }
    {
        BoxAnswers boxes({QMessageBox::Ok});
        m.refreshSingleRow(m.index(0, 0));
        ASSERT_EQ(1, boxes.texts().size());
        EXPECT_TRUE(boxes.texts()[0].startsWith("ZrJobEditorDataModel|Database SELECT failed.\nReason:\n"));
    }
    // Neither the failed import nor the failed refresh touches the row loaded before.
    EXPECT_EQ(1, m.rowCount());
    EXPECT_EQ(QVariant("j"), m.data(m.index(0, 1), Qt::DisplayRole));
    sql("ALTER TABLE job_away RENAME TO job");
}

INSTANTIATE_TEST_SUITE_P(Jobs, JobDataFile, ::testing::Values(dbintern::DbSqlite), jobstest::backendName);
} // namespace jobstest
