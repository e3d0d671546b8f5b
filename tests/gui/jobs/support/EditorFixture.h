/*
 * Gives tests of the job editor a fixture that takes the database back end as its parameter. A
 * test inserts projects, reels and jobs through the row helpers, calls build() to make the window,
 * context and editor, and then compares the tree with the tables. The row helpers work on a
 * separate object from other(), so they change tables without telling the editor. The accessors
 * for view, tree, data and selection dereference the editor, so they need build() first. A second
 * build() ends every reference and index taken from the earlier editor.
 */
#ifndef TESTS_GUI_JOBS_SUPPORT_EDITORFIXTURE_H
#define TESTS_GUI_JOBS_SUPPORT_EDITORFIXTURE_H

// The job editor as the main window builds it: real credentials, the "Global" context, the
// object name "ZrJobEditor" and a parent widget that shows the tree view.

#include "JobDatabase.h"
#include "JobsTest.h"

#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Row.h"
#include "kivodb/db/Select.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTest>
#include <QVBoxLayout>

namespace jobstest
{
using TreeModel = Zr::ZrJobEditorTreeModel;

class Editor : public ::testing::TestWithParam<dbintern::DbType>
{
protected:
    void SetUp() override
    {
        try
        {
            database.reset(new JobDatabase(GetParam()));
            // Asking for the connection here turns an ErrorValue from it into a failed set-up with
            // its message. After that fatal failure GoogleTest skips the test body but still runs
            // TearDown(), where resetting null pointers does no harm.
            database->credentials->getDBConnection();
        }
        catch (ErrorValue& e)
        {
            FAIL() << e.getMsg();
        }
    }
    void TearDown() override
    {
        // The editor was given the credentials, the context and the window, so it goes before all
        // three, and the database, which owns the credentials, goes last.
        editor.reset();
        window.reset();
        context.reset();
        database.reset();
    }

    // Builds the editor over what the database holds now and shows its tree.
    Zr::ZrJobEditor& build()
    {
        // An earlier editor has to go before its window and context are replaced below, because it
        // was built on both.
        editor.reset();
        window.reset(new QWidget);
        window->resize(600, 700);
        context.reset(new Zr::ZrContext(QStringLiteral("Global")));
        editor.reset(
            new Zr::ZrJobEditor(*database->credentials, *context, QStringLiteral("ZrJobEditor"), window.get()));
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(editor->treeView());
        window->show();
        // Waits for the window system, since helpers such as centre() need a view that is laid
        // out.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *editor;
    }

    Zr::ZrJobEditorTreeView& view() const { return *editor->treeView(); }
    // The cast gives null unless the view shows a TreeModel directly, so a proxy model between
    // them would break each helper that goes through tree().
    TreeModel& tree() const { return *qobject_cast<TreeModel*>(editor->treeView()->model()); }
    Zr::ZrJobEditorDataModel& data() const { return *editor->model(); }
    QItemSelectionModel& selection() const { return *editor->treeView()->selectionModel(); }

    int project(const std::string& name, int hide = 0)
    {
        auto db = database->other();
        db::ColumnList columns(db->project.projectname, name.c_str(), 0);
        columns.add(db->project.hide, hide);
        db::Insert insert(db->project);
        insert.columns(columns);
        db->execute(insert);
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
    int job(int reelKey, const std::string& name, int order, int startframe = 0, int nfailed = 0)
    {
        auto db = database->other();
        db::ColumnList columns(db->job.name, name.c_str(), 0);
        columns.add(db->job.reel, reelKey);
        columns.add(db->job.nrinreel, order);
        columns.add(db->job.startframe, startframe);
        columns.add(db->job.nfailed, nfailed);
        db::Insert insert(db->job);
        insert.columns(columns);
        db->execute(insert);
        return db->job.pkey.currentValue();
    }

    // The column comes as a function because column objects belong to one database object, and
    // that object is only made in here. With &jobReel and 3 the condition covers the jobs whose
    // reel is 3, and the rows come in no promised order.
    std::vector<tbl_job::Record> jobsWhere(const dbintern::IntColumn& (*column)(db::zrjob&), int value)
    {
        auto db = database->other();
        std::vector<tbl_job::Record> rows;
        db::Condition where(column(*db));
        where.equals(value);
        db->job.getRecords(rows, where);
        return rows;
    }
    // Writes one value of a job row behind the editors' backs, as another program would.
    void setJobValue(int pkey, const dbintern::IntColumn& (*column)(db::zrjob&), int value)
    {
        auto db = database->other();
        db::ColumnList columns(column(*db), value);
        db::Condition where(db->job.pkey);
        where.equals(pkey);
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }
    static const dbintern::IntColumn& jobKey(db::zrjob& db) { return db.job.pkey; }
    static const dbintern::IntColumn& jobProcessing(db::zrjob& db) { return db.job.processing; }
    static const dbintern::IntColumn& jobReel(db::zrjob& db) { return db.job.reel; }
    tbl_job::Record jobRow(int pkey)
    {
        auto rows = jobsWhere(&jobKey, pkey);
        return rows.empty() ? tbl_job::Record() : rows.front();
    }
    // The reel's jobs as "name:nrinreel", ordered by nrinreel.
    QStringList reelJobs(int reelKey)
    {
        auto rows = jobsWhere(&jobReel, reelKey);
        // The query asked for no order, so the rows are sorted here. Jobs that share one nrinreel
        // may come out either way round, as std::sort is not stable.
        std::sort(rows.begin(), rows.end(),
                  [](const tbl_job::Record& a, const tbl_job::Record& b) { return a.nrinreel < b.nrinreel; });
        QStringList out;
        for (const auto& r : rows)
            out << QStringLiteral("%1:%2").arg(QString::fromStdString(r.name)).arg(r.nrinreel);
        return out;
    }
    int count(const std::string& table)
    {
        auto db = database->other();
        db::SelectCount all(*db->tables().at(table));
        return static_cast<int>(db->execute(all));
    }
    std::vector<tbl_reel::Record> reels()
    {
        auto db = database->other();
        std::vector<tbl_reel::Record> rows;
        db->reel.getRecords(rows);
        return rows;
    }
    std::vector<tbl_project::Record> projects()
    {
        auto db = database->other();
        std::vector<tbl_project::Record> rows;
        db->project.getRecords(rows);
        return rows;
    }
    void removeJob(int pkey)
    {
        auto db = database->other();
        db::Condition where(db->job.pkey);
        where.equals(pkey);
        db::Delete del(db->job);
        del.where(where);
        db->execute(del);
    }

    // Tree index (column 0) of the item with the key at the level; invalid when missing.
    QModelIndex at(int level, int key) const
    {
        // Projects, reels and jobs take their keys from separate tables, so key 1 can match an
        // item on several levels, and localDepth() picks the wanted one. The match lies in
        // IdColumn, hence the step to column 0, where the children hang.
        for (const QModelIndex& i : tree().matchingIndexes(QModelIndex(), key, TreeModel::IdColumn))
        {
            if (tree().localDepth(i) == level)
                return i.sibling(i.row(), 0);
        }
        return QModelIndex();
    }
    QStringList names(const QModelIndex& parent) const
    {
        QStringList list;
        for (int r = 0; r < tree().rowCount(parent); ++r)
            list << tree().index(r, 0, parent).data().toString();
        return list;
    }
    // The row's rectangle centre in viewport coordinates; the row must be visible.
    QPoint centre(const QModelIndex& index) const
    {
        // visualRect() depends on the scroll position, so the row is scrolled into view before its
        // place is read.
        view().scrollTo(index);
        return view().visualRect(index).center();
    }
    QPoint rowAt(const QModelIndex& index, int x) const { return QPoint(x, centre(index).y()); }
    void select(const QModelIndex& index,
                QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::ClearAndSelect)
    {
        // Rows is added to whatever flags come in, so Deselect or Toggle also act on whole rows.
        // Unlike makeCurrent(), this leaves the current index where it was.
        selection().select(index, flags | QItemSelectionModel::Rows);
    }
    void makeCurrent(const QModelIndex& index)
    {
        selection().setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    std::unique_ptr<JobDatabase> database;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<Zr::ZrContext> context;
    std::unique_ptr<Zr::ZrJobEditor> editor;
};
} // namespace jobstest

#endif
