/*
 * Puts a job tree model over a fresh database and lets tests change that database without telling
 * the model. A test usually builds rows from the top down, since reel() needs the key returned by
 * project() and job() the one returned by reel(), and then calls load(). Later renames and
 * removals go through database->other(), so the model has to find them itself, while the row
 * readers show what is really stored. The index helpers and edit() use the model directly and
 * therefore need load() first.
 */
#ifndef TESTS_GUI_JOBS_JOBTREE_JOBTREEFIXTURE_H
#define TESTS_GUI_JOBS_JOBTREE_JOBTREEFIXTURE_H

// The job tree over a job database of each back end, with "others" writing behind its back.

#include "../support/LibraryFixture.h"
#include "../support/ModelCheck.h"

#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"

namespace jobstest
{
using TreeModel = Zr::ZrJobEditorTreeModel;

// The tester wants the root drop-enabled or without flags; the job tree's root is enabled only.
inline QStringList treeFailures(const ModelCheck& check)
{
    QStringList out;
    for (const QString& line : check.failures())
    {
        // Matches the text of the tester's own assertion. If Qt words that check differently, the
        // line is no longer filtered and shows up as a failure.
        if (!line.contains("flags == Qt::ItemIsDropEnabled || flags == 0"))
            out << line;
    }
    return out;
}

// The back ends are listed once for the whole program in Backends.cpp, so a test file needs just
// its TEST_P cases.
class JobTree : public ::testing::TestWithParam<dbintern::DbType>
{
protected:
    // Creates the database but no model, so that a test can store rows before the first import.
    void SetUp() override
    {
        try
        {
            database.reset(new JobDatabase(GetParam()));
            database->credentials->getDBConnection();
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    void TearDown() override
    {
        // The model was built on the credentials owned by the database, so it has to go first.
        model.reset();
        database.reset();
    }

    TreeModel& load()
    {
        // A second call replaces the model, which makes references and indexes from the former one
        // invalid.
        model.reset(new TreeModel(*database->credentials, QStringLiteral("ZrJobEditorTreeModel")));
        // A failed import is recorded but does not stop the test; the model is returned either
        // way.
        EXPECT_TRUE(model->importData());
        return *model;
    }

    int project(const std::string& name, int hide = 0)
    {
        auto db = database->other();
        db::ColumnList columns(db->project.projectname, name.c_str(), 0);
        columns.add(db->project.hide, hide);
        db::Insert insert(db->project);
        insert.columns(columns);
        db->execute(insert);
        // The key is read from the same handle that made the insert, right after it. The reel and
        // job helpers do likewise.
        return db->project.pkey.currentValue();
    }
    int reel(int projectKey, const std::string& name, int order)
    {
        auto db = database->other();
        db::ColumnList columns(db->reel.reelname, name.c_str(), 0);
        columns.add(db->reel.project, projectKey);
        columns.add(db->reel.nrinproject, order);
        db::Insert insert(db->reel);
        insert.columns(columns);
        db->execute(insert);
        return db->reel.pkey.currentValue();
    }
    // The order value goes to nrinreel, the job's place within its reel, as nrinproject holds the
    // reel's place within its project.
    int job(int reelKey, const std::string& name, int order, int nfailed = 0, int nsuccess = 0)
    {
        auto db = database->other();
        db::ColumnList columns(db->job.name, name.c_str(), 0);
        columns.add(db->job.reel, reelKey);
        columns.add(db->job.nrinreel, order);
        columns.add(db->job.nfailed, nfailed);
        columns.add(db->job.nsuccess, nsuccess);
        db::Insert insert(db->job);
        insert.columns(columns);
        db->execute(insert);
        return db->job.pkey.currentValue();
    }

    // Key 0 stands for no restriction and returns all jobs. With another key the result has one
    // row, or none if the job is gone.
    std::vector<tbl_job::Record> jobRows(int pkey = 0)
    {
        auto db = database->other();
        std::vector<tbl_job::Record> rows;
        if (pkey == 0)
            db->job.getRecords(rows);
        else
        {
            db::Condition where(db->job.pkey);
            where.equals(pkey);
            db->job.getRecords(rows, where);
        }
        return rows;
    }
    tbl_project::Record projectRow(int pkey)
    {
        auto db = database->other();
        std::vector<tbl_project::Record> rows;
        db::Condition where(db->project.pkey);
        where.equals(pkey);
        db->project.getRecords(rows, where);
        // A missing row gives a default-constructed record instead of an error, so a test should
        // compare a field whose expected value differs from the default. reelRow() does the same.
        return rows.empty() ? tbl_project::Record() : rows.front();
    }
    tbl_reel::Record reelRow(int pkey)
    {
        auto db = database->other();
        std::vector<tbl_reel::Record> rows;
        db::Condition where(db->reel.pkey);
        where.equals(pkey);
        db->reel.getRecords(rows, where);
        return rows.empty() ? tbl_reel::Record() : rows.front();
    }

    void renameJob(int pkey, const std::string& name)
    {
        auto db = database->other();
        db::ColumnList columns(db->job.name, name.c_str(), 0);
        db::Condition where(db->job.pkey);
        where.equals(pkey);
        // The condition limits the update to one key; without it every job would get the new name.
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }
    void renameProject(int pkey, const std::string& name)
    {
        auto db = database->other();
        db::ColumnList columns(db->project.projectname, name.c_str(), 0);
        db::Condition where(db->project.pkey);
        where.equals(pkey);
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }
    // Takes a function instead of a table because the table must belong to the handle opened
    // inside this call. removeRow(jobTable, 5) deduces tbl_job and deletes the job with key 5.
    template <class Table>
    void removeRow(Table& (*pick)(db::zrjob&), int pkey)
    {
        auto db = database->other();
        Table& table = pick(*db);
        db::Condition where(table.pkey);
        where.equals(pkey);
        db::Delete del(table);
        del.where(where);
        db->execute(del);
    }
    static tbl_job& jobTable(db::zrjob& db) { return db.job; }
    static tbl_reel& reelTable(db::zrjob& db) { return db.reel; }
    static tbl_project& projectTable(db::zrjob& db) { return db.project; }

    // Index (column 0) of the item with the key at the level; invalid when missing.
    QModelIndex at(int level, int key) const
    {
        // Projects, reels and jobs take their keys from separate tables, so one number can match
        // at several levels. With project 1, reel 1 and job 1 present, key 1 finds all three and
        // the depth picks the wanted one.
        for (const QModelIndex& i : model->matchingIndexes(QModelIndex(), key, TreeModel::IdColumn))
        {
            if (model->localDepth(i) == level)
                return i.sibling(i.row(), 0);
        }
        return QModelIndex();
    }
    QVariant cell(const QModelIndex& index, int column) const
    {
        return model->data(index.sibling(index.row(), column), Qt::DisplayRole);
    }
    // Lists the direct children in row order without descending; an invalid parent gives the top
    // level.
    QStringList names(const QModelIndex& parent) const
    {
        QStringList list;
        for (int r = 0; r < model->rowCount(parent); ++r)
            list << cell(model->index(r, 0, parent), 0).toString();
        return list;
    }
    // Changes a cell as an edit does, then writes it.
    bool edit(const QModelIndex& index, int column, const QVariant& value)
    {
        const QModelIndex cellIndex = index.sibling(index.row(), column);
        // Changes the model's cell first, because updateDBRow() gets just the index and no value.
        // The result returned is that of the database write, not of setData().
        model->setData(cellIndex, value, Qt::EditRole);
        return model->updateDBRow(cellIndex);
    }

    // Declared before the model, so that even plain member destruction, which runs in reverse,
    // removes the model first.
    std::unique_ptr<JobDatabase> database;
    std::unique_ptr<TreeModel> model;
};
} // namespace jobstest

#endif
