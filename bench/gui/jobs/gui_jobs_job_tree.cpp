// The job tree on a SQLite job database of 50 projects with 20 reels of 20 jobs each: loading
// the whole tree, and one optimistic cell write (read by key, change count, update).

#include "gui/jobs/ZrJobEditorTreeModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace
{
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
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app.reset(new QCoreApplication(argc, argv));
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), "", "", "", 0, 1));
        db::zrjob* database = credentials->getDBConnection();
        database->executeSql("BEGIN");
        int reelKey = 0;
        for (int p = 1; p <= 50; ++p)
        {
            database->executeSql("INSERT INTO project (pkey, projectname, hide) VALUES (" + std::to_string(p) +
                                 ", 'project " + std::to_string(p) + "', 0)");
            for (int r = 1; r <= 20; ++r)
            {
                ++reelKey;
                database->executeSql("INSERT INTO reel (pkey, reelname, project, nrinproject) VALUES (" +
                                     std::to_string(reelKey) + ", 'reel', " + std::to_string(p) + ", " +
                                     std::to_string(21 - r) + ")");
                for (int j = 1; j <= 20; ++j)
                    database->executeSql("INSERT INTO job (name, reel, nrinreel, nfailed, nsuccess) VALUES ('job', " +
                                         std::to_string(reelKey) + ", " + std::to_string(21 - j) + ", " +
                                         std::to_string(j % 3) + ", " + std::to_string(j % 2) + ")");
            }
        }
        database->executeSql("COMMIT");
        model.reset(new Zr::ZrJobEditorTreeModel(*credentials, "ZrJobEditorTreeModel"));
        model->importData();
    }

    testsupport::ScratchDir dir{"bench-jobtree"};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrJobEditorTreeModel> model;
};

Tree& tree()
{
    static Tree instance;
    return instance;
}

void LoadTree(benchmark::State& state)
{
    Tree& t = tree();
    for (auto _ : state)
        benchmark::DoNotOptimize(t.model->importData());
    state.SetItemsProcessed(state.iterations() * 20000);
}
BENCHMARK(LoadTree)->Unit(benchmark::kMillisecond);

void UpdateOneCell(benchmark::State& state)
{
    Tree& t = tree();
    const QModelIndex job = t.model->index(0, 0, t.model->index(0, 0, t.model->index(0, 0)));
    const QModelIndex order = job.sibling(job.row(), Zr::ZrJobEditorTreeModel::OrderColumn);
    int value = 0;
    for (auto _ : state)
    {
        t.model->setData(order, ++value);
        benchmark::DoNotOptimize(t.model->updateDBRow(order));
    }
}
BENCHMARK(UpdateOneCell)->Unit(benchmark::kMicrosecond);
} // namespace
