// The job data model on a SQLite file and on the MariaDB server.
#include "../jobtree/JobTreeFixture.h"

#include "gui/jobs/ZrJobEditorDataModel.h"

#include <QSignalSpy>

JOBS_TEST_ENVIRONMENT();

namespace jobstest
{
using DataModel = Zr::ZrJobEditorDataModel;

class JobData : public JobTree
{
protected:
    DataModel& data()
    {
        dataModel.reset(new DataModel(*database->credentials, "ZrJobEditorDataModel"));
        dataModel->importData();
        return *dataModel;
    }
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
    EXPECT_FALSE(m.importSingleRow(9999).isValid());
    const QPersistentModelIndex row = m.importSingleRow(j);
    ASSERT_TRUE(row.isValid());
    EXPECT_EQ(QVariant("quitshoot"), m.data(m.index(0, 23), Qt::DisplayRole));
    QHash<QVariant, QPersistentModelIndex> hash;
    m.provideIndexes(hash);
    EXPECT_EQ(0, hash.value(j).row());

    m.setData(m.index(0, 4), "  /img/a_####.dpx ");
    EXPECT_TRUE(m.updateDBRow(m.index(0, 4)));
    EXPECT_EQ("/img/a_####.dpx", jobRows(j).front().sequence);
    EXPECT_FALSE(m.updateDBRow(m.index(0, 1)));

    // Another user's start frame: the edit asks, lists the column, and Yes saves both.
    setStartFrame(j, 77);
    m.setData(m.index(0, 6), "mine");
    BoxAnswers boxes({QMessageBox::Yes});
    EXPECT_TRUE(m.updateDBRow(m.index(0, 6)));
    EXPECT_EQ(QStringList({"ZrJobEditorDataModel|The job had a remote update in the meantime, affecting "
                           "parameter(s):\n\n - Start frame (Input)\n\nSave current change before the job is "
                           "refreshed ?"}),
              boxes.texts());
    EXPECT_EQ("mine", jobRows(j).front().userdata);
    EXPECT_EQ(77, jobRows(j).front().startframe);
    EXPECT_EQ(QVariant(77), m.data(m.index(0, 7), Qt::DisplayRole));
}

TEST_P(JobData, CopyOfAJobKeepsTheTargetsPlace)
{
    const int r = reel(project("p"), "r", 1);
    const int source = job(r, "src", 1, 2, 3);
    const int target = job(r, "dst", 2);
    setStartFrame(source, 12);
    DataModel& m = data();
    m.copySingleRowContent(source, target);
    const tbl_job::Record row = jobRows(target).front();
    EXPECT_EQ("src < " + std::to_string(source), row.name);
    EXPECT_EQ(12, row.startframe);
    EXPECT_EQ(0, row.nfailed);
    EXPECT_EQ(0, row.nsuccess);
    EXPECT_EQ(2, row.nrinreel);
    EXPECT_EQ(0, m.rowCount());
}

TEST_P(JobData, RefusedEnumTextGoneReelAndOrphanSavedAsNew)
{
    const int r = reel(project("p"), "r", 1);
    const int j = job(r, "j", 3);
    DataModel& m = data();
    ASSERT_TRUE(m.importSingleRow(j).isValid());
    {
        m.setData(m.index(0, 23), "");
        BoxAnswers boxes({QMessageBox::Ok});
        EXPECT_FALSE(m.updateDBRow(m.index(0, 23)));
        ASSERT_EQ(1, boxes.texts().size());
        EXPECT_TRUE(boxes.texts()[0].startsWith("ZrJobEditorDataModel|Database UPDATE failed.\nReason:\n"));
    }
    {
        m.setData(m.index(0, 23), "skipframe");
        EXPECT_TRUE(m.updateDBRow(m.index(0, 23)));
        EXPECT_EQ(3, jobRows(j).front().oninputerror);
    }
    removeRow<tbl_job>(&jobTable, j);
    {
        QSignalSpy saved(&m, &DataModel::removeOrphanedAndLoadNewJob);
        m.setData(m.index(0, 8), 50);
        BoxAnswers boxes({QMessageBox::Yes});
        EXPECT_TRUE(m.updateDBRow(m.index(0, 8)));
        ASSERT_EQ(1, saved.size());
        const int created = saved[0][1].value<QVariant>().toInt();
        EXPECT_GT(created, j);
        const tbl_job::Record row = jobRows(created).front();
        EXPECT_EQ(r, row.reel);
        EXPECT_EQ(3, row.nrinreel);
        EXPECT_EQ(50, row.endframe);
        EXPECT_EQ("j", row.name);
    }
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

INSTANTIATE_TEST_SUITE_P(Jobs, JobData, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql),
                         jobstest::backendName);
} // namespace jobstest
