// A folder of 10,000 frames of one sequence and 1,000 assorted files: the scan into rows (one
// header read per group) and the expansion of the 10,000-frame row into one child per frame.

#include "gui/browser/FolderItemModel.h"
#include "gui/browser/FolderListItem.h"
#include "gui/browser/KivoDRInterfaceImagePump.h"
#include "gui/browser/KivoDrInterfaceProvider.h"
#include "gui/browser/KivoImageBrowser.h"
#include "gui/browser/SequenceScan.h"

#include <QApplication>
#include <QSettings>
#include <QTreeWidget>

#include <benchmark/benchmark.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Set by makeFolder and read by both benchmarks, so main has to fill the folder before it runs
// them.
std::string g_dir;

bool run(const std::string& command)
{
    // True only when the command could be started and ended with status 0.
    return std::system(command.c_str()) == 0;
}

void writeBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// One small DPX written by oiiotool, copied to every frame name.
bool makeFolder()
{
    char templ[] = "/tmp/browser-bench-XXXXXX";
    if (!mkdtemp(templ))
        return false;
    g_dir = templ;
    const std::string one = g_dir + "/one.dpx";
    if (!run("oiiotool --pattern checker:width=2:height=2 6x4 3 -d uint10 -o '" + one + "' >/dev/null 2>&1"))
        return false;
    // The file is read into memory once, so the 10,000 copies need no further reading or
    // conversion.
    std::ifstream in(one, std::ios::binary);
    const std::string dpx((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Removed so that the scan does not find it as an extra file beside the sequence.
    std::remove(one.c_str());
    char name[64];
    for (int i = 1; i <= 10000; ++i)
    {
        // Five digits with leading zeros, shot_00001 to shot_10000; BM_ExpandSequenceRow looks for
        // the matching pattern of five # signs.
        std::snprintf(name, sizeof(name), "/shot_%05d.dpx", i);
        writeBytes(g_dir + name, dpx);
    }
    // The two letters come from the remainder and quotient by 26, so all 500 names differ: 27
    // gives notes_bxb.txt. They contain no digits that could number a sequence.
    for (int i = 0; i < 500; ++i)
        writeBytes(g_dir + "/notes_" + std::string(1, static_cast<char>('a' + i % 26)) + "x" +
                       std::string(1, static_cast<char>('a' + i / 26)) + ".txt",
                   "x");
    // 50 groups of 10 numbered files make the other 500. Group 30 is takeeb_1.log to
    // takeeb_10.log, numbered without leading zeros.
    for (int s = 0; s < 50; ++s)
        for (int f = 1; f <= 10; ++f)
            writeBytes(g_dir + "/take" + std::string(1, static_cast<char>('a' + s % 26)) +
                           std::string(1, static_cast<char>('a' + s / 26)) + "_" + std::to_string(f) + ".log",
                       "x");
    return true;
}

void BM_ScanIntoRows(benchmark::State& state)
{
    KivoDRInterfaceImagePump pump;
    size_t rows = 0;
    for (auto _ : state)
    {
        // Owns the models that the record refers to by pointer. It is declared before the record
        // so that it outlives it, and is new in each iteration so that rows do not pile up.
        std::vector<std::unique_ptr<FolderItemModel>> store;
        FileListRecord record;
        record.models = &store;
        FileScannerEventHandler handler;
        DirectoryScanner::ScanDirectory(QString::fromStdString(g_dir), &handler, &record);
        // The scan must have filled the record first: the total is its plain rows plus the rows
        // makeRows builds from it.
        rows = record.plainRows.size() + SequenceScan::makeRows(record, QString::fromStdString(g_dir), &pump).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_ExpandSequenceRow(benchmark::State& state)
{
    // Built before the loop, so scanning the folder for the browser is not part of the expansion
    // time.
    KivoImageBrowser browser(KivoDrInterfaceProvider::getKivoDrInterface(), QString::fromStdString(g_dir), true,
                             QString(), false);
    QTreeWidget* list = browser.fileList();
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == QStringLiteral("shot_#####.dpx"))
            row = list->topLevelItem(i);
    if (!row)
    {
        state.SkipWithError("no sequence row");
        return;
    }
    for (auto _ : state)
    {
        list->expandItem(row);
        benchmark::DoNotOptimize(row->childCount());
        // Untimed reset: the row is collapsed and its children deleted, so the next expansion
        // starts from an empty row. takeChildren hands ownership to the caller, hence qDeleteAll.
        state.PauseTiming();
        list->collapseItem(row);
        qDeleteAll(row->takeChildren());
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ScanIntoRows)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ExpandSequenceRow)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

int main(int argc, char** argv)
{
    // Must happen before QApplication is created, as it picks the platform plugin then. The final
    // 0 leaves a platform already chosen in the environment unchanged.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    char settingsTempl[] = "/tmp/browser-bench-settings-XXXXXX";
    if (mkdtemp(settingsTempl))
    {
        // Points settings at a temporary directory before any QSettings object exists, so the run
        // neither reads nor changes the user's own settings.
        setenv("XDG_CONFIG_HOME", settingsTempl, 1);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromLatin1(settingsTempl));
    }
    QApplication app(argc, argv);
    // Registered before the benchmarks run, because BM_ExpandSequenceRow fetches the interface
    // from the provider.
    KivoDrInterfaceProvider::registerKivoDrInterface<KivoDRInterfaceImagePump>();
    if (!makeFolder())
    {
        std::fprintf(stderr, "could not write the benchmark folder\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Deletes both the frame folder and the settings directory once the benchmarks have finished.
    run("rm -rf '" + g_dir + "' '" + std::string(settingsTempl) + "'");
    return 0;
}
