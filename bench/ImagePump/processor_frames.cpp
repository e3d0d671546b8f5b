// 2048x1556 frames through a five-node graph of the processor test plug-in:
// source -> gain -> gain -> LUT-matrix-LUT -> mean value. Every frame changes the source level,
// so every node runs. "engine_ms" is the frame's time beyond the nodes' own work: message
// delivery, process orders, graph bookkeeping and output dispatch.

#include "tests/support/TintwerkTestPaths.h"
#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImageInput/InputManager.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "NodeCommunication/NodeComHub.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "Scripts/ScriptManager.h"
#include "foundation/BasicLogger.h"
#include "foundation/HighPerfTimer.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdlib>
#include <vector>

namespace
{
const char* const graphXml = "<ipgraph version=\"1.0\">"
                             "<node id=\"src\" type=\"PSource\">"
                             "<param name=\"width\" value=\"2048\"/><param name=\"height\" value=\"1556\"/></node>"
                             "<node id=\"a\" type=\"PPass\"><connection parent=\"src\"/>"
                             "<param name=\"enabled\" value=\"true\"/><param name=\"gain\" value=\"1.1\"/></node>"
                             "<node id=\"b\" type=\"PPass\"><connection parent=\"a\"/>"
                             "<param name=\"enabled\" value=\"true\"/><param name=\"gain\" value=\"0.9\"/></node>"
                             "<node id=\"c\" type=\"PLuMaLu\"><connection parent=\"b\"/></node>"
                             "<node id=\"d\" type=\"PValue\"><connection parent=\"c\"/></node>"
                             "</ipgraph>";

// Builds the engine around the graph, then for each frame sets a new source level, times process()
// and subtracts the time the nodes report for themselves. Any failure in set-up skips the
// benchmark with a message.
void ProcessorFrames(benchmark::State& state)
{
    LoggerSingleton::Instance()->enableLogMsg(false);
    LoggerSingleton::Instance()->enableLogDbg(false);
    PluginManager plugins;
    std::vector<std::string> loadErrors;
    ErrorValue e = plugins.loadPlugins(BENCH_NODE_PLUGIN_DIR, loadErrors);
    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }
    // The objects from here on are handed references or pointers to earlier ones, so the order of
    // declaration matters: locals are destroyed in reverse, and the processor, which uses most of
    // them, goes before they do.
    NodeFactory factory(plugins);
    NodeParameterStore store(&factory);
    NodeStorageDispatcher dispatcher(&store);
    NodeComHub hub(&dispatcher);
    DataSourcePluginManager dataSourcePlugins;
    DataSourceFactory dataSources(dataSourcePlugins);
    DataSourceParameterStore dataSourceSettings;
    ImageLuMaLuFactory lumalus;
    ScriptManager scripts;
    PerformanceMonitor monitor;
    InputManager inputs(&monitor);
    Kivo::Memory::StandardMemAllocator allocator;
    ProcessorIpGraph processor(&factory, &dataSources, &lumalus, &store, &dataSourceSettings, &scripts, &inputs,
                               &monitor, nullptr, &hub, Ravell::Alignment(), allocator);

    TiXmlDocument doc;
    doc.Parse(graphXml);
    std::vector<std::string> errors;
    // The render target is set only if the graph was parsed, since || stops at the first failure.
    if (!processor.parseXml(doc.RootElement(), errors) || processor.setRenderTargets({"d.mean"}).isError())
    {
        state.SkipWithError("graph not built");
        return;
    }
    RenderOutputSignal signal;
    double nodeSeconds = 0;
    // The sum starts from zero for each output set, so nodeSeconds holds one frame's node time and
    // not a running total. The loop reads it right after process(), which relies on the signal
    // having fired by then.
    signal.connect(
        [&nodeSeconds](const RenderOutputSet& set)
        {
            nodeSeconds = 0;
            for (const Graph::NodeStatistic& n : set.processingStatistic().nodeTimes)
                nodeSeconds += n.seconds;
        });
    processor.setRenderOutput(&signal);

    const ElementIdHashedString source("PSource", "src");
    double engineSeconds = 0;
    int frame = 0;
    Kivo::HighPerfTimer timer;
    for (auto _ : state)
    {
        // The level runs from 0.2 at frame 0 to 0.299 at frame 99 and then repeats, so
        // neighbouring frames always differ. The value is stored as a double inside the any.
        // Setting it comes before the timer is cleared, so it is outside engine_ms though inside
        // the benchmark's own time.
        store.add(source, std::make_pair(std::string("level"), boost::any(0.2 + 0.001 * (frame % 100))));
        timer.cleartime();
        ErrorValue result = processor.process(ImageDefinition(frame, frame));
        const double seconds = timer.diff_sec();
        if (result.isError())
        {
            state.SkipWithError(result.getMsg().c_str());
            break;
        }
        // A frame of 12 ms whose nodes report 10 ms adds 2 ms. A failed frame leaves the loop
        // before this point, so the sum and the frame count cover the same frames.
        engineSeconds += seconds - nodeSeconds;
        ++frame;
    }
    // The average per completed frame: 0.25 s over 100 frames gives 2.5 ms. The max() avoids a
    // division by zero when the very first frame fails.
    state.counters["engine_ms"] =
        benchmark::Counter(engineSeconds * 1000.0 / std::max(frame, 1), benchmark::Counter::kDefaults);
    state.counters["frames"] = frame;
}
} // namespace

// The fixed count of 100 matches the cycle of 100 source levels, so no level comes up twice in a
// run.
BENCHMARK(ProcessorFrames)->Iterations(100)->Unit(benchmark::kMillisecond);
