// The job editor on a SQLite job database: expanding a reel of 500 jobs and loading their rows
// one by one (lazy import and key hash rebuild), the multi-editing set of 200 selected jobs,
// and a drop that copies a reel of 100 jobs.

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrContext.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "gui/jobs/ZrTreeModelMimeData.h"
#include "gui/jobs/ZrWriteBehind.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Fills a scratch SQLite job database in one transaction, opens a job editor on it and times three
// editor operations. Each benchmark builds its own Workspace, so no rows or selection pass from
// one to the next. The expansion and multi-editing benchmarks prepare everything before their
// timing loop, while the drop benchmark makes a new Workspace per iteration with the clock paused.
// Workspace creates widgets, so main has to construct the QApplication before it runs the
// benchmarks.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

// One project with a reel of `jobs` jobs (varying start frames) and an empty reel.
struct Workspace
{
    // The rows are committed before the editor is built, so its models start from a finished
    // database. Without the explicit transaction SQLite would commit after each insert, which
    // makes the set-up much slower.
    explicit Workspace(int jobs)
    {
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), "", "", "", 0, 1));
        db::zrjob* database = credentials->getDBConnection();
        database->executeSql("BEGIN");
        db::ColumnList project(database->project.projectname, "project", 0);
        db::Insert insertProject(database->project);
        insertProject.columns(project);
        database->execute(insertProject);
        const int projectKey = database->project.pkey.currentValue();
        reelKey = addReel(*database, projectKey, "full reel", 1);
        targetKey = addReel(*database, projectKey, "target reel", 2);
        for (int j = 1; j <= jobs; ++j)
        {
            const std::string jobName = "job " + std::to_string(j);
            db::ColumnList job(database->job.name, jobName.c_str(), 0);
            job.add(database->job.reel, reelKey);
            job.add(database->job.nrinreel, j);
            // Start frames cycle through 0 to 6: job 6 gets 6, job 7 gets 0 and job 8 gets 1.
            // Neighbouring jobs therefore differ.
            job.add(database->job.startframe, j % 7);
            db::Insert insertJob(database->job);
            insertJob.columns(job);
            database->execute(insertJob);
        }
        database->executeSql("COMMIT");
        context.reset(new Zr::ZrContext(QStringLiteral("Global")));
        window.reset(new QWidget);
        editor.reset(new Zr::ZrJobEditor(*credentials, *context, QStringLiteral("ZrJobEditor"), window.get()));
    }
    static int addReel(db::zrjob& database, int projectKey, const char* name, int order)
    {
        db::ColumnList reel(database.reel.reelname, name, 0);
        reel.add(database.reel.project, projectKey);
        reel.add(database.reel.nrinproject, order);
        db::Insert insertReel(database.reel);
        insertReel.columns(reel);
        database.execute(insertReel);
        return database.reel.pkey.currentValue();
    }
    // Finds the column 0 index of the reel with this key, or returns an invalid index if the tree
    // has none.
    QModelIndex reel(int key) const
    {
        // The cast is unchecked and relies on the view showing the tree model itself, not a proxy
        // in front of it.
        auto* tree = static_cast<Zr::ZrJobEditorTreeModel*>(editor->treeView()->model());
        for (const QModelIndex& i : tree->matchingIndexes(QModelIndex(), key, Zr::ZrJobEditorTreeModel::IdColumn))
        {
            // Projects, reels and jobs have keys from separate tables, so one number can match on
            // several levels. Depth 1 is the reel level, directly below the projects.
            if (tree->localDepth(i) == 1)
                return i.sibling(i.row(), 0);
        }
        return QModelIndex();
    }

    // Members are destroyed in reverse order: the editor goes first, then the window, context and
    // credentials it was given, and the directory holding the database file last. Reordering them
    // would destroy objects the editor was given while it still exists.
    testsupport::ScratchDir dir{"bench-job-editor"};
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrContext> context;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<Zr::ZrJobEditor> editor;
    int reelKey = 0;
    int targetKey = 0;
};

void BM_ExpandReelAndLoad500Jobs(benchmark::State& state)
{
    Workspace w(500);
    Zr::ZrJobEditorTreeView& view = *w.editor->treeView();
    const QModelIndex reel = w.reel(w.reelKey);
    // The project has to be open first, since the reel is a row below it. The reel index is kept
    // for the whole loop, which works because collapsing the reel drops only the rows beneath it.
    view.expand(reel.parent());
    for (auto _ : state)
    {
        view.collapse(reel); // drops the job rows
        view.expand(reel);
        w.editor->slotSelectAllJobsFromReel(reel); // imports each job row
        benchmark::DoNotOptimize(w.editor->getJobRows().size());
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_ExpandReelAndLoad500Jobs)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MultiEditingSetOf200Jobs(benchmark::State& state)
{
    Workspace w(200);
    const QModelIndex reel = w.reel(w.reelKey);
    w.editor->treeView()->expand(reel.parent());
    w.editor->treeView()->expand(reel);
    // Selecting happens once, outside the timing, so the loop measures only the rebuilding of the
    // set from an unchanged selection.
    w.editor->slotSelectAllJobsFromReel(reel);
    for (auto _ : state)
    {
        w.editor->updateMultiEditingSet();
        benchmark::DoNotOptimize(w.editor->getMultiEditingSet().size());
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_MultiEditingSetOf200Jobs)->Unit(benchmark::kMicrosecond);

void BM_DropReelOf100Jobs(benchmark::State& state)
{
    for (auto _ : state)
    {
        // A fresh database each time: the copy's name must stay unique among the reels.
        state.PauseTiming();
        std::unique_ptr<Workspace> w(new Workspace(100));
        auto* tree = static_cast<Zr::ZrJobEditorTreeModel*>(w->editor->treeView()->model());
        // The drop call below takes no target, so the empty reel is made the current and only
        // selected row beforehand.
        w->editor->treeView()->selectionModel()->setCurrentIndex(w->reel(w->targetKey),
                                                                 QItemSelectionModel::ClearAndSelect);
        Zr::ZrTreeModelMimeData dropped(tree, QList<QModelIndex>() << w->reel(w->reelKey));
        state.ResumeTiming();
        w->editor->processTreeModelMimeData(dropped);
        // The flush belongs to the timed part, so that writes still pending after the drop are
        // counted as well.
        w->editor->flushWriteBehind();
        state.PauseTiming();
        w.reset();
        // The clock has to run again at the end of the iteration, because the library stops it
        // itself after the last one.
        state.ResumeTiming();
    }
    // Each drop creates 101 rows: the copied reel and its 100 jobs.
    state.SetItemsProcessed(state.iterations() * 101);
}
BENCHMARK(BM_DropReelOf100Jobs)->Unit(benchmark::kMillisecond)->Iterations(3);
} // namespace

// The widgets need one application for the whole run, destroyed before the exit handlers.
int main(int argc, char** argv)
{
    // Takes the benchmark options out of argv, so QApplication sees only what is left.
    benchmark::Initialize(&argc, argv);
    // The platform is chosen when QApplication is constructed, so this must come first. The final
    // 0 keeps a value that is already set in the environment.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
