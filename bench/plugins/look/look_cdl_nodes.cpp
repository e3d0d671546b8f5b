// The colour decision list CPU node on a 2048 x 1556 16-bit RGB frame in place, at 1, 2 and all
// cores, with and without the saturation step, beside memcpy of the same bytes; and one rebuild of
// its three tables (3 x 65536 pow).

#include <benchmark/benchmark.h>

#include "IpGraph/NodePortImg.h"
#include "IpGraph/RenderState.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/look/cdl/ColorDecisionListCpuNode.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Times a colour node on one large frame, with memcpy as the lower mark, and the rebuilding of its
// tables alone. cdlCpu() sets the node up through messages, hangs a hand-made output port in front
// of its input and calls process() directly, so no graph is needed. The frame benchmarks report
// bytes from the same kBytes, which makes their rates comparable.
const int kWidth = 2048, kHeight = 1556;
// Starting with a 64-bit 3 makes the whole product 64-bit; it comes to 19120128 bytes.
const int64_t kBytes = int64_t(3) * kWidth * kHeight * 2;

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

int threadsOf(const benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // An argument of 0 asks for all cores. hardware_concurrency() may return 0 when the number is
    // unknown, hence the lower limit of 1.
    return n > 0 ? n : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

template <class T>
void send(Node& node, const std::string& name, const T& value)
{
    // boost::any keeps the exact type it is given, so callers must pass the type meant for the
    // setting: a std::string rather than a literal, a double rather than an int.
    node.receiveMsg(std::make_pair(name, boost::any(value)));
}

void cdlCpu(benchmark::State& state, bool saturation)
{
    Kivo::Memory::StandardMemAllocator allocator;
    ColorDecisionListCpuNode node(ElementIdHashedString("ColorDecisionList", "bench"), Ravell::Alignment(), allocator);
    send(node, "setThreadingModel", std::string("pthread-pool"));
    send(node, "setNumCpuThreads", threadsOf(state));
    send(node, "redSlope", 1.1);
    send(node, "greenPower", 1.2);
    send(node, "applySaturation", saturation);
    send(node, "saturationParameter", 1.3);
    NodePortOutImg port(nullptr, "out");
    port.setImg(frame());
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&port);
    RenderState render(0, 1);
    try
    {
        // One untimed pass first, so that work done only on the first call does not count.
        node.process(node.getOutPort("out"), &render);
        for (auto _ : state)
            node.process(node.getOutPort("out"), &render);
    }
    catch (const ErrorValue& e)
    {
        state.SkipWithError(e.getMsg().c_str());
    }
    // The port is declared after the node and so is destroyed before it; the input must not keep
    // pointing at it.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_CdlCpu(benchmark::State& state)
{
    cdlCpu(state, false);
}
void BM_CdlCpuSaturation(benchmark::State& state)
{
    cdlCpu(state, true);
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<unsigned short> a(static_cast<size_t>(kBytes / 2), 7), b(a.size());
    for (auto _ : state)
    {
        std::memcpy(b.data(), a.data(), static_cast<size_t>(kBytes));
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void BM_CdlTableRebuild(benchmark::State& state)
{
    ColorDecisionListNodeBase base(ElementIdHashedString("ColorDecisionList", "bench"));
    base.m_slope[0] = 1.1;
    base.m_power[1] = 2.2;
    base.m_offset[2] = -0.05;
    for (auto _ : state)
    {
        // The settings stay the same between passes, so each call repeats the same calculation.
        base.computeCDLLut();
        benchmark::DoNotOptimize(base.m_cdlLut.getValue(0));
    }
}
} // namespace

// Wall time is needed here, as the CPU time of the calling thread leaves out what pool threads do.
BENCHMARK(BM_CdlCpu)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CdlCpuSaturation)->Arg(1)->Arg(2)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CdlTableRebuild)->Unit(benchmark::kMillisecond);
