// The processing library's filter proxy over 2,000 processings (a wildcard filter and the sort
// with directories first), and the export file: exporting 500 processings and importing them
// into an empty job database.

#include "foundation/ErrorValue.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/jobs/ZrProcessingSortProxyModel.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Insert.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace
{
// Times the filter proxy and the XML transfer of the processing model, each benchmark on a
// LibraryDb of its own. LibraryDb fills a scratch database and loads a model from it; a count of 0
// gives the empty target for the import. The export file lies in the scratch directory of the
// library that wrote it, so that library has to outlive the use of the file. The import opens a
// modal box, which is why main creates a full QApplication and a timer closes the box.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

const char* const Xml = "<ip><ipgraph><node name=\"n\"/></ipgraph><ipgui><Comment>c</Comment></ipgui>"
                        "<ipmastercontrol/></ip>";

// A library of `count` processings in 20 directories of 5 subdirectories.
struct LibraryDb
{
    explicit LibraryDb(int count)
    {
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), "", "", "", 0, 1));
        db::zrjob* database = credentials->getDBConnection();
        database->executeSql("BEGIN");
        for (int i = 0; i < count; ++i)
        {
            // Because 20 is a multiple of 5, i % 20 already determines i % 5: dir7 holds only
            // sub2, with look 7, look 27, look 47 and so on. With 2,000 processings, each of the
            // 20 directories has one subdirectory of 100 entries.
            const std::string name =
                "/dir" + std::to_string(i % 20) + "/sub" + std::to_string(i % 5) + "/look " + std::to_string(i);
            db::ColumnList columns(database->processing.name, name.c_str(), 0);
            columns.add(database->processing.data, Xml, 0);
            // Every seventh processing, starting with the first, is marked persistent: 0, 7, 14
            // and so on.
            columns.add(database->processing.persistent, i % 7 == 0 ? 1 : 0);
            db::Insert insert(database->processing);
            insert.columns(columns);
            database->execute(insert);
        }
        database->executeSql("COMMIT");
        model.reset(new Zr::ZrProcessingDataModel(*credentials, QStringLiteral("ZrProcessingDataModel")));
        model->importData();
    }
    testsupport::ScratchDir dir{"bench-processing"};
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrProcessingDataModel> model;
};

// Visits every shown row, so every level is filtered and sorted.
int walk(const QAbstractItemModel& model, const QModelIndex& parent = QModelIndex())
{
    // The result is the number of rows on this level plus those on all levels below. Two rows with
    // three leaves each give 2 + 3 + 3 = 8, and a leaf gives 0. The proxy maps a level when it is
    // asked for its rows, so the walk is what causes the work being measured.
    int rows = model.rowCount(parent);
    for (int r = model.rowCount(parent) - 1; r >= 0; --r)
        rows += walk(model, model.index(r, 0, parent));
    return rows;
}

void BM_FilterAndSort2000(benchmark::State& state)
{
    LibraryDb library(2000);
    Zr::ZrProcessingDataModel::SortProxyModel proxy;
    // Declared after the library, so the proxy is destroyed before its source model.
    proxy.setSourceModel(library.model.get());
    proxy.setDynamicSortFilter(true);
    proxy.setFilterCaseSensitivity(Qt::CaseInsensitive);
    proxy.setFilterKeyColumn(0);
    proxy.sort(0);
    int round = 0;
    for (auto _ : state)
    {
        // The last digit runs from 0 to 9 and then starts over, so consecutive passes use
        // different patterns. "look 1*3" matches names such as "look 13" and "look 1203".
        proxy.setFilterWildcard(QStringLiteral("look 1*%1").arg(round++ % 10));
        benchmark::DoNotOptimize(walk(proxy));
        benchmark::DoNotOptimize(proxy.filteredIndices().size());
        // Clearing the filter brings the hidden rows back, so one iteration times both narrowing
        // and widening, and the next one starts from the full tree.
        proxy.setFilterWildcard(QString());
        benchmark::DoNotOptimize(walk(proxy));
    }
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_FilterAndSort2000)->Unit(benchmark::kMillisecond);

void BM_Export500(benchmark::State& state)
{
    LibraryDb library(500);
    QList<QModelIndex> top;
    // Only the top-level rows are listed, which are the 20 directories; the 500 processings lie
    // below them.
    for (int r = 0; r < library.model->rowCount(); ++r)
        top << library.model->index(r, 0);
    const QString file = QString::fromStdString(library.dir.file("export.xml"));
    for (auto _ : state)
        library.model->exportToXml(top, file);
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Export500)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Import500(benchmark::State& state)
{
    LibraryDb source(500);
    QList<QModelIndex> top;
    for (int r = 0; r < source.model->rowCount(); ++r)
        top << source.model->index(r, 0);
    const QString file = QString::fromStdString(source.dir.file("export.xml"));
    // The file is written once before the loop, and each iteration reads the same one.
    source.model->exportToXml(top, file);
    for (auto _ : state)
    {
        state.PauseTiming();
        // A new empty database per iteration keeps the processings of the previous import from
        // being there already. Creating and destroying it stays outside the timing.
        std::unique_ptr<LibraryDb> target(new LibraryDb(0));
        state.ResumeTiming();
        // The summary box is modal: it is closed as soon as it shows.
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout,
                         []()
                         {
                             // Ticks that come before the box opens find no modal widget and do
                             // nothing.
                             if (QWidget* box = QApplication::activeModalWidget())
                                 box->close();
                         });
        // The timer repeats every 5 ms and fires from the event loop of the modal box. Without it
        // the import would wait for a user, and the measured time includes the short wait for the
        // next tick.
        timer.start(5);
        target->model->importFromXml(QModelIndex(), file);
        timer.stop();
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Import500)->Unit(benchmark::kMillisecond)->Iterations(2);
} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Installed before the application is constructed, so messages from its start-up are filtered
    // as well.
    qInstallMessageHandler(quiet);
    QApplication app(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
