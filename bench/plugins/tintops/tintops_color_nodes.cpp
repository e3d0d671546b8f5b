// The colour node kernels on a 2048 x 1556 16-bit RGB frame: ColorMatrix and SaturationMatrix
// CPU nodes at 1, 2 and all cores (general matrix in place, identity into a new image), the Gain
// CPU node on one thread, and memcpy of the same bytes as the floor.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "IpGraph/NodePortImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/gain/GainCpuNode.h"
#include "plugins/tintops/matrix/ColorMatrixCpuNode.h"
#include "plugins/tintops/saturationmatrix/SaturationColorMatrixCpuNode.h"

namespace
{
const long kWidth = 2048;
const long kHeight = 1556;
// Casting the first factor makes the product size_t: 19120128 bytes for three 16-bit planes.
const size_t kBytes = static_cast<size_t>(kWidth) * kHeight * 3 * sizeof(unsigned short);

// Repeatable scattered test data: a running index times a large odd constant, bits 16 to 31 kept.
// The first samples are 40503, 15470 and 55974, and the index continues from plane to plane, so
// the channels are not equal.
Ravell::img<unsigned short> frame()
{
    Kivo::Memory::StandardMemAllocator allocator;
    Ravell::img<unsigned short> image(3, kHeight, kWidth, Ravell::Alignment(), allocator);
    unsigned long i = 0;
    for (long p = 0; p < 3; ++p)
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

Node::Message msg(const std::string& name, const boost::any& value)
{
    return std::make_pair(name, value);
}

// Runs `node` over the frame; `separate` makes the input shared so that the node writes a new image.
void runNode(benchmark::State& state, Node& node, bool separate)
{
    NodePortOutImg source(nullptr, "out");
    // The frame is made once, outside the loop. In place, each iteration therefore reads what the
    // one before it wrote; with separate set, the input stays as it was.
    source.setImg(frame());
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&source);
    in->copyOnWrite = separate;
    for (auto _ : state)
    {
        try
        {
            node.process(node.getOutPort("out"), nullptr);
        }
        catch (const ErrorValue& e)
        {
            state.SkipWithError(e.getMsg().c_str());
            break;
        }
    }
    // source is destroyed on return while the caller's node lives on, so the node must let go of
    // it first.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

// Ties two choices to one flag: general sends a full matrix and an offset and works in place;
// otherwise no coefficient is sent, the node keeps its initial matrix and writes a new image.
template <class MatrixNode>
void matrixNode(benchmark::State& state, const char* type, bool general)
{
    Kivo::Memory::StandardMemAllocator allocator;
    MatrixNode node(ElementIdHashedString(type, "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setThreadingModel", std::string("default")));
    node.receiveMsg(msg("setNumCpuThreads", threadsOf(state)));
    if (general)
    {
        // Stored row by row, so k = 5 sends -0.1 as set12. Each row sums to 1, for example 1.3 -
        // 0.2 - 0.1, so equal channels stay equal under the matrix alone.
        const double m[9] = {1.3, -0.2, -0.1, -0.15, 1.25, -0.1, 0.05, -0.3, 1.25};
        const char* names[9] = {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};
        for (int k = 0; k < 9; ++k)
            node.receiveMsg(msg(names[k], m[k]));
        node.receiveMsg(msg("setImageDataOffsetValue", 4096));
    }
    runNode(state, node, !general);
}

void BM_ColorMatrixGeneral(benchmark::State& state)
{
    matrixNode<ColorMatrixCpuNode>(state, "ColorMatrix", true);
}

void BM_ColorMatrixIdentityNewImage(benchmark::State& state)
{
    matrixNode<ColorMatrixCpuNode>(state, "ColorMatrix", false);
}

// This node is driven by one factor instead of nine coefficients, so it is set up here rather than
// through matrixNode.
void BM_SaturationMatrixGeneral(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    SaturationColorMatrixCpuNode node(ElementIdHashedString("SaturationMatrix", "bench"), Ravell::Alignment(),
                                      allocator);
    node.receiveMsg(msg("setThreadingModel", std::string("default")));
    node.receiveMsg(msg("setNumCpuThreads", threadsOf(state)));
    node.receiveMsg(msg("setSaturationFactor", 1.2));
    runNode(state, node, false);
}

void BM_SaturationMatrixIdentityNewImage(benchmark::State& state)
{
    matrixNode<SaturationColorMatrixCpuNode>(state, "SaturationMatrix", false);
}

void BM_Gain(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    GainCpuNode node(ElementIdHashedString("Gain", "bench"), Ravell::Alignment(), allocator);
    node.receiveMsg(msg("setGain", 0.5));
    // The benchmark argument is the offset here, not a thread count. state.range returns a 64-bit
    // integer, so without the cast boost::any would hold that type instead of int.
    node.receiveMsg(msg("setImageDataOffsetValue", static_cast<int>(state.range(0))));
    runNode(state, node, false);
}

// The matrix kernel alone, one thread, every row of the frame into a second image: the
// per-pixel loop (range 0) against the SSE2 row (range 1) and the dispatched row (range 2: AVX
// where the processor has it), same bits.
void BM_MatrixRowKernel(benchmark::State& state)
{
    const Ravell::img<unsigned short> in = frame();
    // Starts as a full frame, so its memory is already written before timing; each iteration
    // overwrites it, and in is never changed, so iterations do equal work.
    Ravell::img<unsigned short> out = frame();
    // Each row sums to 1, and each diagonal entry is 1.2 plus the value found elsewhere in its
    // column: 1.2 - 0.0426 = 1.1574.
    const double m[9] = {1.1574, -0.1431, -0.0143, -0.0426, 1.0569, -0.0143, -0.0426, -0.1431, 1.1857};
    const long kind = state.range(0);
    for (auto _ : state)
    {
        for (long y = 0; y < kHeight; ++y)
        {
            const unsigned short* r = in.m_planes[0][y];
            const unsigned short* g = in.m_planes[1][y];
            const unsigned short* b = in.m_planes[2][y];
            unsigned short* outR = out.m_planes[0][y];
            unsigned short* outG = out.m_planes[1][y];
            unsigned short* outB = out.m_planes[2][y];
            if (kind == 2)
                MatrixStripeProcessor::processRow(r, g, b, outR, outG, outB, kWidth, m, 0);
            else if (kind == 1)
                MatrixStripeProcessor::processRowSse2(r, g, b, outR, outG, outB, kWidth, m, 0);
            else
                MatrixStripeProcessor::processRowPlain(r, g, b, outR, outG, outB, kWidth, m, 0);
        }
        // Makes the compiler assume memory is read here, so the row writes are kept although
        // nothing uses out afterwards.
        benchmark::ClobberMemory();
    }
    // Range 2 picks its row at run time, so the label names the path taken: sse2 where AVX is not
    // available.
    state.SetLabel(kind == 2   ? (MatrixStripeProcessor::avxRowAvailable() ? "avx" : "sse2")
                   : kind == 1 ? "sse2"
                               : "plain");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<unsigned short> from(kBytes / 2), to(kBytes / 2);
    for (size_t i = 0; i < from.size(); ++i)
        from[i] = static_cast<unsigned short>(i);
    for (auto _ : state)
    {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
}
} // namespace

// The argument selects the row function, not a thread count; the loop runs on the calling thread.
BENCHMARK(BM_MatrixRowKernel)->Arg(0)->Arg(1)->Arg(2)->UseRealTime()->Unit(benchmark::kMillisecond);
// Thread counts: 1, 2 and 0 for all cores.
BENCHMARK(BM_ColorMatrixGeneral)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
// Real time is reported because the CPU time of the calling thread would leave out work done by
// others.
BENCHMARK(BM_ColorMatrixIdentityNewImage)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationMatrixGeneral)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturationMatrixIdentityNewImage)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
// Offset 0 and 4096: the offset-free loop saves the subtractions.
BENCHMARK(BM_Gain)->Arg(0)->Arg(4096)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->UseRealTime()->Unit(benchmark::kMillisecond);
