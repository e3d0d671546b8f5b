// The job tree on a SQLite job database of 50 projects with 20 reels of 20 jobs each: loading
// the whole tree, one optimistic cell write (read by key, change count, update), and importing
// one job's full row into the job data model.

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
// Times the job tree model and the job data model without widgets, on one database shared by the
// three benchmarks. The first call of tree() builds a Tree, which fills the database, makes a core
// application if there is none and loads the tree model; it then lives until the process exits.
// State therefore carries over: LoadTree reloads the same model, and the order value that
// UpdateOneCell writes stays in the database for whatever runs later.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

struct Tree
{
    Tree()
    {
        qInstallMessageHandler(quiet);
        // QCoreApplication keeps a reference to argc and uses argv for as long as it exists, so
        // both are static instead of locals of the constructor.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app.reset(new QCoreApplication(argc, argv));
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), "", "", "", 0, 1));
        db::zrjob* database = credentials->getDBConnection();
        database->executeSql("BEGIN");
        for (int p = 1; p <= 50; ++p)
        {
            const std::string projectName = "project " + std::to_string(p);
            db::ColumnList project(database->project.projectname, projectName.c_str(), 0);
            db::Insert insertProject(database->project);
            insertProject.columns(project);
            database->execute(insertProject);
            const int projectKey = database->project.pkey.currentValue();
            for (int r = 1; r <= 20; ++r)
            {
                const std::string reelName = "reel " + std::to_string(r);
                db::ColumnList reel(database->reel.reelname, reelName.c_str(), 0);
                reel.add(database->reel.project, projectKey);
                // Reels are numbered against their insertion order: reel 1 gets 20 and reel 20
                // gets 1. Key order and display order thus differ, and the jobs below are numbered
                // the same way.
                reel.add(database->reel.nrinproject, 21 - r);
                db::Insert insertReel(database->reel);
                insertReel.columns(reel);
                database->execute(insertReel);
                const int reelKey = database->reel.pkey.currentValue();
                for (int j = 1; j <= 20; ++j)
                {
                    db::ColumnList job(database->job.name, "job", 0);
                    job.add(database->job.reel, reelKey);
                    job.add(database->job.nrinreel, 21 - j);
                    // The counters vary from job to job: job 1 has one failure and one success,
                    // job 2 has two failures and no success, job 6 has none of either.
                    job.add(database->job.nfailed, j % 3);
                    job.add(database->job.nsuccess, j % 2);
                    db::Insert insertJob(database->job);
                    insertJob.columns(job);
                    database->execute(insertJob);
                }
            }
        }
        database->executeSql("COMMIT");
        model.reset(new Zr::ZrJobEditorTreeModel(*credentials, "ZrJobEditorTreeModel"));
        model->importData();
    }

    // The order of declaration matters for destruction: the model goes before the credentials it
    // was built with, and both go before the application and the directory with the database file.
    testsupport::ScratchDir dir{"bench-jobtree"};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrJobEditorTreeModel> model;
};

Tree& tree()
{
    try
    {
        // Built on the first call only. If the constructor throws, the static stays uninitialised
        // and the next call tries again; the handler prints the database message before passing
        // the error on.
        static Tree instance;
        return instance;
    }
    catch (ErrorValue& error)
    {
        fprintf(stderr, "%s\n", error.getMsg().c_str());
        throw;
    }
}

void LoadTree(benchmark::State& state)
{
    Tree& t = tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.model->importData());
    // Counts jobs only: 50 projects x 20 reels x 20 jobs = 20,000. The 1,050 project and reel rows
    // are loaded too but left out of the rate.
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(LoadTree)->Unit(benchmark::kMillisecond);

void UpdateOneCell(benchmark::State& state)
{
    Tree& t = tree();
    // Read from the inside out: the first project, its first reel, and the first job of that reel.
    // The tree is already loaded here because the Tree constructor calls importData().
    const QModelIndex job = t.model->index(0, 0, t.model->index(0, 0, t.model->index(0, 0)));
    const QModelIndex order = job.sibling(job.row(), Zr::ZrJobEditorTreeModel::OrderColumn);
    int value = 0;
    for (auto _ : state)
    {
        // The value grows with each pass, so two consecutive writes never carry the same number.
        // setData() changes the model first, and updateDBRow() then takes that cell to the
        // database.
        t.model->setData(order, ++value);
        benchmark::DoNotOptimize(t.model->updateDBRow(order));
    }
}
BENCHMARK(UpdateOneCell)->Unit(benchmark::kMicrosecond);

void ImportOneJobRow(benchmark::State& state)
{
    Tree& t = tree();
    Zr::ZrJobEditorDataModel data(*t.credentials, "ZrJobEditorDataModel");
    data.importData();
    // The first job written has key 1; its row is removed again so the model stays one row long.
    if (!data.importSingleRow(1).isValid())
    {
        // Ends the benchmark with an error instead of timing imports that find nothing.
        state.SkipWithError("job 1 not found");
        return;
    }
    data.removeRows(0, 1);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(data.importSingleRow(1));
        // The removal is timed together with the import, as it has to happen in each pass to bring
        // the model back to its starting state.
        data.removeRows(0, 1);
    }
}
BENCHMARK(ImportOneJobRow)->Unit(benchmark::kMicrosecond);
} // namespace
