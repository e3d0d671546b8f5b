// The balance and tone colour nodes on a 2048 x 1556 16-bit frame: ColorBalance on RGB and
// BayerColorBalance on one mosaic plane at 1, 2 and all cores, each beside memcpy of the same
// bytes, and the single-threaded Brightness, Saturation (HLS) and Monochrome nodes. Each reports
// ns per pixel.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "IpGraph/NodePortImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "plugins/tintops/bayer/BayerColorBalanceCpuNode.h"
#include "plugins/tintops/brightness/BrightnessCpuNode.h"
#include "plugins/tintops/colorbalance/ColorBalanceCpuNode.h"
#include "plugins/tintops/monochrome/MonochromeCpuNode.h"
#include "plugins/tintops/saturation/SaturationCpuNode.h"

namespace
{
const long kWidth = 2048;
const long kHeight = 1556;
// A double, so the per-pixel division below stays in floating point; the frame has 3186688 pixels.
const double kPixels = static_cast<double>(kWidth) * kHeight;

// Multiplies a running index by a large odd constant and keeps bits 16 to 31, which scatters the
// values instead of making a ramp: the first three samples are 40503, 15470 and 55974. The index
// runs on across planes, so the planes differ, and the data is the same in each run.
Ravell::img<unsigned short> frame(long planes)
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(planes, kHeight, kWidth, Ravell::Alignment(), allocator);
    unsigned long i = 0;
    for (long p = 0; p < planes; ++p)
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                image.m_planes[p][y][x] = static_cast<unsigned short>((++i * 2654435761u) >> 16);
    return image;
}

int threadsOf(const benchmark::State& state)
{
    return state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency())
                               : static_cast<int>(state.range(0));
}

// boost::any keeps the exact type it is given, so the call sites choose it: 4096 travels as int,
// 1.3 as double and text as std::string.
Node::Message msg(const std::string& name, const boost::any& value)
{
    return std::make_pair(name, value);
}

// Turns a summed time into ns per pixel, whatever the plane count: 3.186688 s over 1000 iterations
// is 1 ns. The check avoids dividing by zero when no iteration ran.
void reportPerPixel(benchmark::State& state, double seconds)
{
    const double iterations = static_cast<double>(state.iterations());
    if (iterations > 0)
        state.counters["ns_per_pixel"] = seconds * 1e9 / (iterations * kPixels);
}

// Runs `node` in place over a frame of `planes` planes.
void runNode(benchmark::State& state, Node& node, long planes)
{
    // Brightness and Saturation log one debug line per frame.
    LoggerSingleton::Instance();
    // Switched off before the loop so that console printing does not become part of the frame
    // time.
    LoggerSingleton::enableConsole(false);
    NodePortOutImg source(nullptr, "out");
    source.setImg(frame(planes));
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&source);
    double seconds = 0.0;
    // The first frame is timed too, so set-up on first use counts in the average.
    for (auto _ : state)
    {
        // The benchmark state does not hand out elapsed time, so the ns_per_pixel counter needs
        // its own clock.
        const auto start = std::chrono::steady_clock::now();
        try
        {
            node.process(node.getOutPort("out"), nullptr);
        }
        catch (const ErrorValue& e)
        {
            state.SkipWithError(e.getMsg().c_str());
            // The loop must be left after SkipWithError; the failed frame is not added to seconds.
            break;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // source is local while the node belongs to the caller, so the pointer is cleared before
    // source goes.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kWidth * kHeight * planes * 2);
    reportPerPixel(state, seconds);
}

// Copies as many bytes as a node run with the same plane count and reports through the same
// counter, so the figures can be set side by side: 6373376 bytes for one plane, 19120128 for
// three.
void memcpyPlanes(benchmark::State& state, long planes)
{
    const size_t bytes = static_cast<size_t>(kWidth) * kHeight * planes * sizeof(unsigned short);
    std::vector<unsigned short> from(bytes / 2), to(bytes / 2);
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<unsigned short>(i);
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        std::memcpy(to.data(), from.data(), bytes);
        // Marks the copied data as used, so the compiler cannot drop the memcpy.
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes));
    reportPerPixel(state, seconds);
}

void BM_ColorBalanceRgb(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    ColorBalanceCpuNode node(ElementIdHashedString("ColorBalance", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setThreadingModel", std::string("default")));
    node.receiveMsg(msg("setNumCpuThreads", threadsOf(state)));
    // None of the three factors is 1 and the offset is not 0, so the node is not measured on
    // neutral settings.
    node.receiveMsg(msg("setColorBalanceRed", 1.3));
    node.receiveMsg(msg("setColorBalanceGreen", 0.95));
    node.receiveMsg(msg("setColorBalanceBlue", 1.8));
    node.receiveMsg(msg("setImageDataOffsetValue", 4096));
    runNode(state, node, 3);
}

void BM_BayerColorBalance(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    BayerColorBalanceCpuNode node(ElementIdHashedString("BayerColorBalance", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setThreadingModel", std::string("default")));
    node.receiveMsg(msg("setNumCpuThreads", threadsOf(state)));
    node.receiveMsg(msg("bayerPattern", std::string("RGGB")));
    // No green factor is sent, so green stays at whatever the node starts with.
    node.receiveMsg(msg("setColorBalanceRed", 1.9));
    node.receiveMsg(msg("setColorBalanceBlue", 1.4));
    node.receiveMsg(msg("setImageDataOffsetValue", 256));
    runNode(state, node, 1);
}

void BM_Brightness(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    BrightnessCpuNode node(ElementIdHashedString("Brightness", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setBrightness", 1.2));
    node.receiveMsg(msg("setImageDataOffsetValue", 4096));
    runNode(state, node, 3);
}

void BM_SaturationHls(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    SaturationCpuNode node(ElementIdHashedString("Saturation", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setSaturation", 0.7));
    runNode(state, node, 3);
}

void BM_Monochrome(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    MonochromeCpuNode node(ElementIdHashedString("Monochrome", "bench"), Ravell::Alignment(), allocator);
    // No message goes first: the node runs on its initial settings.
    runNode(state, node, 3);
}

void BM_MemcpyRgb(benchmark::State& state)
{
    memcpyPlanes(state, 3);
}

void BM_MemcpyMosaic(benchmark::State& state)
{
    memcpyPlanes(state, 1);
}
} // namespace

// Thread counts: 1, 2 and 0 for all cores.
BENCHMARK(BM_ColorBalanceRgb)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
// memcpyPlanes does not read state.range, so no Arg is given; benchmarks that call threadsOf need
// one.
BENCHMARK(BM_MemcpyRgb)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BayerColorBalance)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyMosaic)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Brightness)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationHls)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Monochrome)->UseRealTime()->Unit(benchmark::kMillisecond);
