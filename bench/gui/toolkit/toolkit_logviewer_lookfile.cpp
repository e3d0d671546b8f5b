// The log viewer taking a burst of appended lines, and the look file written and parsed with a
// three-channel table of 4096 entries.

#include "gui/toolkit/LogViewer.h"
#include "gui/toolkit/NorvaLookFile.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

namespace
{
// Times two separate parts of the toolkit: a log viewer catching up with 10000 new lines, and a
// look object turned into XML text and back. The log benchmark needs a QApplication and a real
// file, so it runs ensureApplication() first. Its log file and the user-scope Qt settings live in
// one temporary directory that is removed at process exit. The look benchmarks work in memory on
// the data set by fillLook(), and the parser is fed the text the writer produces.
QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

void ensureApplication()
{
    static std::unique_ptr<QApplication> app;
    if (app)
        return;
    // Without an X display Qt falls back to its offscreen platform. The last argument 0 keeps a
    // QT_QPA_PLATFORM that is already set.
    if (!std::getenv("DISPLAY"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // QApplication keeps references to argc and argv, so both must live as long as the
    // application.
    static int argc = 1;
    static char name[] = "bench";
    static char* argv[] = {name, nullptr};
    app.reset(new QApplication(argc, argv));
    // The viewer stores its rules when it goes: keep that out of the user's settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch().path());
}

void LogViewerAppendedLines(benchmark::State& state)
{
    ensureApplication();
    const QString path = scratch().filePath(QStringLiteral("bench.log"));
    QByteArray lines;
    for (int i = 0; i < 10000; ++i)
    {
        const char* level = (i % 7 == 0) ? "WARNING" : (i % 13 == 0) ? "CRITICAL" : (i % 3 == 0) ? "DEBUG" : "INFO";
        lines += "17.12.26 01:02:03 " + QByteArray(level) + ": render step " + QByteArray::number(i) +
                 " finished <ok> & stored\n";
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        // Each iteration starts from an empty file and a new viewer, so the timed update takes in
        // just the lines appended below.
        QFile::remove(path);
        QFile start(path);
        start.open(QIODevice::WriteOnly);
        start.close();
        auto viewer = std::make_unique<LogViewer>(QStringLiteral("BenchLog"));
        viewer->setFormat(QRegExp(QStringLiteral(".*DEBUG.*")), QColor(QStringLiteral("#A0A0A0")));
        viewer->setFormat(QRegExp(QStringLiteral(".*WARNING.*")), QColor(QStringLiteral("#F08020")));
        viewer->setFormat(QRegExp(QStringLiteral(".*CRITICAL.*")), QColor(QStringLiteral("#FF0000")));
        viewer->setLogFile(path);
        viewer->updateView(path); // opens the file at its end
        QFile log(path);
        log.open(QIODevice::Append);
        log.write(lines);
        log.close();
        state.ResumeTiming();

        viewer->updateView(path);
        benchmark::DoNotOptimize(viewer->textView()->blockCount());

        state.PauseTiming();
        // Destroying a viewer that holds 10000 lines is kept out of the timing.
        viewer.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(LogViewerAppendedLines)->Unit(benchmark::kMillisecond);

void fillLook(NorvaLookFile& look)
{
    std::vector<unsigned short> table(3 * 4096);
    // The ramp wraps every 4096 entries: entry 4095 holds 65520, and entry 4096 gives 65536, which
    // the mask turns back into 0.
    for (std::size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned short>((i * 16) & 0xffff);
    look.setLookLut(table.data(), 4096, 3);
    look.setSaturationFactor(1.1);
    look.setCDLSlope(1.05, 0.98, 1.0);
}

void LookFileWrite(benchmark::State& state)
{
    NorvaLookFile look;
    fillLook(look);
    for (auto _ : state)
    {
        std::string text = look.createXmlStringFromData();
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(LookFileWrite)->Unit(benchmark::kMicrosecond);

void LookFileParse(benchmark::State& state)
{
    NorvaLookFile source;
    fillLook(source);
    const std::string text = source.createXmlStringFromData();
    for (auto _ : state)
    {
        // A new object for each pass keeps the parser from meeting data left by the previous one;
        // its construction is part of the time.
        NorvaLookFile look;
        const ErrorValue error = look.setXML(text);
        if (error.isError())
            state.SkipWithError(error.getMsg().c_str());
        benchmark::DoNotOptimize(look.getLookZRlut());
    }
}
BENCHMARK(LookFileParse)->Unit(benchmark::kMicrosecond);
} // namespace
