// The clamped colour decision list (with and without the saturation step) and the printer-lights
// CPU nodes on a 2048 x 1556 16-bit RGB frame in place, at 1, 2 and all cores, beside memcpy of the
// same bytes. Without saturation both should run near memory bandwidth.

#include <benchmark/benchmark.h>

#include "IpGraph/NodePortImg.h"
#include "IpGraph/RenderState.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/look/printerlights/PrinterLightsCpuNode.h"
#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Three 16-bit planes of 2048 x 1556 make 19120128 bytes; starting the product from int64_t keeps
// it in 64 bits.
const int kWidth = 2048, kHeight = 1556;
const int64_t kBytes = int64_t(3) * kWidth * kHeight * 2;

// Fills the planes with a ramp that rises by 7 per pixel and 13 per plane and wraps at 65536: in
// plane 0, row 4, x = 1170 gives 65534 and the next pixel 5.
Ravell::img<unsigned short> frame()
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(3, kHeight, kWidth, Ravell::Alignment(), allocator);
    for (long p = 0; p < 3; ++p)
        for (long y = 0; y < kHeight; ++y)
            for (long x = 0; x < kWidth; ++x)
                image.m_planes[p][y][x] = static_cast<unsigned short>((y * 2048 + x) * 7 + p * 13);
    return image;
}

// Argument 0 stands for all cores; hardware_concurrency may return 0 when it cannot tell, so max
// keeps the count at 1 or more.
int threadsOf(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    return n > 0 ? n : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// boost::any keeps the exact type it is given, so callers wrap literals in std::string; a bare
// literal would not arrive as one.
template <class T>
void send(Node& node, const std::string& name, const T& value)
{
    node.receiveMsg(std::make_pair(name, boost::any(value)));
}

// Processes the frame in place until the benchmark ends.
void run(benchmark::State& state, Node& node)
{
    send(node, "setThreadingModel", std::string("pthread-pool"));
    send(node, "setThreadingGroupId", std::string("default"));
    send(node, "setNumCpuThreads", threadsOf(state));
    NodePortOutImg port(nullptr, "out");
    port.setImg(frame());
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&port);
    RenderState render(0, 1);
    try
    {
        // An untimed first frame keeps one-time set-up out of the measurement; if it throws, the
        // timed loop never starts.
        node.process(node.getOutPort("out"), &render);
        for (auto _ : state)
            node.process(node.getOutPort("out"), &render);
    }
    catch (const ErrorValue& e)
    {
        state.SkipWithError(e.getMsg().c_str());
    }
    // The node outlives this function but port does not, so the link is cut here, on the error
    // path too.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void zrc(benchmark::State& state, bool saturation)
{
    Kivo::Memory::StandardMemAllocator allocator;
    ColorDecisionListCpuNodeZRC node(ElementIdHashedString("ColorDecisionListZRC", "bench"), Ravell::Alignment(),
                                     allocator);
    send(node, "setRgbSlope", std::string("1.1 1 0.9"));
    send(node, "setRgbPower", std::string("1.2 1 0.8"));
    send(node, "applySaturation", saturation);
    // Sent in both variants, so applySaturation is the only setting that differs between them.
    send(node, "saturationParameter", 1.3);
    run(state, node);
}

void BM_ZrcCpu(benchmark::State& state)
{
    zrc(state, false);
}
void BM_ZrcCpuSaturation(benchmark::State& state)
{
    zrc(state, true);
}

void BM_PrinterLightsCpu(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    PrinterLightsCpuNode node(ElementIdHashedString("PrinterLights", "bench"), Ravell::Alignment(), allocator);
    send(node, "scaling", std::string("PrinterPoints"));
    send(node, "setPrinterPointsTriplet", std::string("2 -1.5 0.5"));
    run(state, node);
}

void BM_Memcpy(benchmark::State& state)
{
    // Filling both vectors writes their memory once before timing, so first-touch page faults are
    // not charged to the copy.
    std::vector<unsigned short> a(static_cast<size_t>(kBytes / 2), 7), b(a.size());
    for (auto _ : state)
    {
        std::memcpy(b.data(), a.data(), static_cast<size_t>(kBytes));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}
} // namespace

// Real time is used because work on pool threads does not show in the CPU time of the benchmark's
// own thread.
BENCHMARK(BM_ZrcCpu)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZrcCpuSaturation)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PrinterLightsCpu)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
