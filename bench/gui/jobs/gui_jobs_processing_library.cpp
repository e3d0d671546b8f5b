// The processing library on a SQLite job database of 2,000 processings in three directory
// levels: loading it, finding a processing by its ID, and replacing the graph section of a
// 200-node processing (what every parameter change costs the editor).

#include "gui/jobs/ZrProcessingDataModel.h"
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
// Debug lines of the model are dropped, as the application's handler does.
void quiet(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg)
        fprintf(stderr, "%s\n", qPrintable(text));
}

// Writes a chain of Gain nodes in which node n reads from node n - 1, while node 0 names itself as
// its source. The gain of node n is value + n: graph(3, 0) has gains 0, 1 and 2, and graph(3, 1)
// has 1, 2 and 3. Two graphs of equal length but different start values therefore differ in every
// node.
std::string graph(int nodes, int value)
{
    std::string xml = "<ipgraph>";
    for (int n = 0; n < nodes; ++n)
        xml += "<node name=\"node" + std::to_string(n) + "\" type=\"Gain\"><param name=\"gain\" value=\"" +
               std::to_string(value + n) + "\"/><input port=\"in\" from=\"node" + std::to_string(n ? n - 1 : 0) +
               "\"/></node>";
    return xml + "</ipgraph>";
}

// The application, database and loaded model that all three benchmarks share. The model is loaded
// in the constructor, so a benchmark run alone through a filter does not depend on BM_LoadLibrary.
struct Library
{
    Library()
    {
        qInstallMessageHandler(quiet);
        // Static because QCoreApplication refers to argc and argv for its whole lifetime, which is
        // longer than this constructor.
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            app.reset(new QCoreApplication(argc, argv));
        credentials.reset(new Zr::ZrCredentials(QString::fromStdString(dir.file("zrjob.sqlite")), "", "", "", 0, 1));
        db::zrjob* database = credentials->getDBConnection();
        database->executeSql("BEGIN");
        const std::string data = "<ip>" + graph(3, 0) + "<ipgui/><ipmastercontrol/></ip>";
        // The loops write 10 x 10 x 20 = 2,000 processings, from /level0/sub0/look0 to
        // /level9/sub9/look19, all with the same three-node graph.
        for (int a = 0; a < 10; ++a)
            for (int b = 0; b < 10; ++b)
                for (int c = 0; c < 20; ++c)
                    insert(*database,
                           "/level" + std::to_string(a) + "/sub" + std::to_string(b) + "/look" + std::to_string(c),
                           data);
        // The large processing sits at the top level, and its key is kept so that the replacement
        // benchmark can address it directly.
        bigKey = insert(*database, "/big", "<ip>" + graph(200, 0) + "<ipgui/><ipmastercontrol/></ip>");
        database->executeSql("COMMIT");
        model.reset(new Zr::ZrProcessingDataModel(*credentials, "ZrProcessingDataModel"));
        model->importData();
    }
    int insert(db::zrjob& database, const std::string& name, const std::string& data)
    {
        db::ColumnList columns(database.processing.name, name.c_str(), 0);
        columns.add(database.processing.data, data.c_str(), 0);
        db::Insert statement(database.processing);
        statement.columns(columns);
        database.execute(statement);
        // Read straight after the insert, this is the key of the row just written.
        return database.processing.pkey.currentValue();
    }

    // Destroyed from the bottom up: the model before its credentials, then the application, and
    // the directory with the database file last.
    testsupport::ScratchDir dir{"bench-jobs"};
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<Zr::ZrCredentials> credentials;
    std::unique_ptr<Zr::ZrProcessingDataModel> model;
    int bigKey = 0;
};

Library& library()
{
    static Library instance;
    return instance;
}

void BM_LoadLibrary(benchmark::State& state)
{
    Library& l = library();
    for (auto _ : state)
        benchmark::DoNotOptimize(l.model->importData());
    // 2,000 small processings plus the large one.
    state.SetItemsProcessed(state.iterations() * 2001);
}
BENCHMARK(BM_LoadLibrary)->Unit(benchmark::kMillisecond);

void BM_MatchingIndexesById(benchmark::State& state)
{
    Library& l = library();
    // With keys counting up from 1, key 1000 belongs to the 1,000th insert, /level4/sub9/look19 (4
    // x 200 + 9 x 20 + 19 = 999, counted from 0), about halfway through the library.
    const QVariant key(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(l.model->matchingIndexes(QModelIndex(), key, Zr::ZrProcessingDataModel::IdColumn));
}
BENCHMARK(BM_MatchingIndexesById)->Unit(benchmark::kMicrosecond);

void BM_ReplaceGraphXml200Nodes(benchmark::State& state)
{
    Library& l = library();
    // Both texts are made before the loop, so building XML is not timed. Alternating between them
    // means that each call replaces the stored graph with different content; the first pass uses
    // the second text, since flip starts as false.
    const QString first = QString::fromStdString(graph(200, 1));
    const QString second = QString::fromStdString(graph(200, 2));
    bool flip = false;
    for (auto _ : state)
    {
        l.model->replaceGraphXml(flip ? first : second, l.bigKey);
        flip = !flip;
    }
}
BENCHMARK(BM_ReplaceGraphXml200Nodes)->Unit(benchmark::kMillisecond);
} // namespace
