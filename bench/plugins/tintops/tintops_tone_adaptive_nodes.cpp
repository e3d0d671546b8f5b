// Gamma, video curve, colour offset and the adaptive colour matrices on a 2048 x 1556 16-bit RGB
// frame: ColorMatrixAdaptive at 1, 2 and all cores beside memcpy of the same bytes,
// ColorMatrixAdaptiveGainOffs with algorithm 0 against 1, and the single-threaded Gamma,
// VideoCurve and ColorOffset nodes with their time per pixel.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "IpGraph/NodePortImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixCpuNode.h"
#include "plugins/tintops/adaptivematrix/AdaptiveColorMatrixGainOffsCpuNode.h"
#include "plugins/tintops/coloroffset/ColorOffsetCpuNode.h"
#include "plugins/tintops/gamma/GammaCpuNode.h"
#include "plugins/tintops/videocurve/VideoCurveCpuNode.h"

namespace
{
const long kWidth = 2048;
const long kHeight = 1556;
const long kPixels = kWidth * kHeight;
const size_t kBytes = static_cast<size_t>(kPixels) * 3 * sizeof(unsigned short);
// Row by row, each row summing to 1 (0.05 - 0.3 + 1.25), so equal channels stay equal under the
// matrix alone.
const double kMatrix[9] = {1.3, -0.2, -0.1, -0.15, 1.25, -0.1, 0.05, -0.3, 1.25};
// Runs parallel to kMatrix: entry k names the message for coefficient k, so set12 carries
// kMatrix[5], -0.1. Reordering one array means reordering the other.
const char* const kElements[9] = {"set00", "set01", "set02", "set10", "set11", "set12", "set20", "set21", "set22"};

// Scattered but repeatable samples: bits 16 to 31 of a running index times a large odd constant,
// starting 40503, 15470, 55974. One index serves all planes, so the three channels of a pixel
// differ.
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

Node::Message msg(const std::string& name, const boost::any& value)
{
    return std::make_pair(name, value);
}

void setMatrix(Node& node)
{
    for (int k = 0; k < 9; ++k)
        node.receiveMsg(msg(kElements[k], kMatrix[k]));
}

// Runs `node` in place over the frame, as the engine does with a single consumer.
void runNode(benchmark::State& state, Node& node)
{
    NodePortOutImg source(nullptr, "out");
    // Set once before timing, so in-place iterations start from the previous result rather than
    // from a fresh frame.
    source.setImg(frame());
    NodePortIn* in = node.getInPort("in");
    in->setParentPort(&source);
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
    // The node lives on in the caller but source does not, so the link is removed before
    // returning.
    in->setParentPort(nullptr);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kBytes));
    // Inverted rate: the time per pixel.
    state.counters["time_per_pixel"] = benchmark::Counter(
        static_cast<double>(kPixels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ColorMatrixAdaptive(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    AdaptiveColorMatrixCpuNode node(ElementIdHashedString("ColorMatrixAdaptive", "bench"), Ravell::Alignment(),
                                    allocator);
    // Argument 0 becomes the thread count the hardware reports; 1 and 2 pass unchanged.
    const int threads =
        state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : static_cast<int>(state.range(0));
    node.receiveMsg(msg("setThreadingModel", std::string("default")));
    node.receiveMsg(msg("setNumCpuThreads", threads));
    setMatrix(node);
    node.receiveMsg(msg("setImageDataOffsetValue", 4096));
    node.receiveMsg(msg("setSaturationLowThreshold", 0.02));
    node.receiveMsg(msg("setSaturationHighThreshold", 0.2));
    runNode(state, node);
}

void BM_ColorMatrixAdaptiveGainOffs(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    AdaptiveColorMatrixGainOffsCpuNode node(ElementIdHashedString("ColorMatrixAdaptiveGainOffs", "bench"),
                                            Ravell::Alignment(), allocator);
    setMatrix(node);
    node.receiveMsg(msg("setImageDataOffsetValue", 4096));
    // The argument picks the algorithm, not a thread count; the cast turns the 64-bit range value
    // into the int that boost::any will hold.
    node.receiveMsg(msg("setAlgorithm", static_cast<int>(state.range(0))));
    runNode(state, node);
}

void BM_Gamma(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    GammaCpuNode node(ElementIdHashedString("Gamma", "bench"), Ravell::Alignment(), allocator);
    // The node keeps its table across frames; alternating values makes every frame build one.
    const bool newValueEachFrame = state.range(0) != 0;
    node.receiveMsg(msg("setGamma", 2.2));
    // The kept-table case can use runNode because gamma no longer changes. The other case needs
    // its own loop, since the message has to be sent between frames.
    if (!newValueEachFrame)
    {
        runNode(state, node);
        return;
    }
    NodePortOutImg source(nullptr, "out");
    source.setImg(frame());
    node.getInPort("in")->setParentPort(&source);
    double gamma = 2.2;
    for (auto _ : state)
    {
        // gamma starts at the value already sent, so the first timed frame gets 0.45, the next
        // 2.2, and no frame repeats the one before. Comparing with == is exact here because gamma
        // only ever holds these two literals.
        gamma = gamma == 2.2 ? 0.45 : 2.2;
        // Sent inside the timed loop, so handling the message and building the table both count.
        node.receiveMsg(msg("setGamma", gamma));
        node.process(node.getOutPort("out"), nullptr);
    }
    node.getInPort("in")->setParentPort(nullptr);
    // Rate inverted to seconds per pixel: 10 ms a frame gives about 3.14 ns. Unlike runNode, this
    // path reports no byte rate.
    state.counters["time_per_pixel"] = benchmark::Counter(
        static_cast<double>(kPixels), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_VideoCurve(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    VideoCurveCpuNode node(ElementIdHashedString("VideoCurve", "bench"), Ravell::Alignment(), allocator);
    // The comparison yields a bool, and that is the type the message carries: argument 1 sends
    // true, 0 sends false.
    node.receiveMsg(msg("setConvertToVideo", state.range(0) != 0));
    runNode(state, node);
}

void BM_ColorOffset(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator allocator;
    ColorOffsetCpuNode node(ElementIdHashedString("ColorOffsetRGB", "bench"), Ravell::Alignment(), allocator);
    // Offsets of both signs, sent as int. In place they are applied again to the previous result
    // in every iteration, so the samples move away from the starting frame.
    node.receiveMsg(msg("setRedColorOffset", 1000));
    node.receiveMsg(msg("setGreenColorOffset", -2000));
    node.receiveMsg(msg("setBlueColorOffset", 300));
    runNode(state, node);
}

void BM_Memcpy(benchmark::State& state)
{
    // Both buffers are filled before timing, so the copies do not pay for touching new pages.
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

// Thread counts: 1, 2 and 0 for all cores.
BENCHMARK(BM_ColorMatrixAdaptive)->Arg(1)->Arg(2)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
// No argument: BM_Memcpy does not read state.range and copies on one thread.
BENCHMARK(BM_Memcpy)->UseRealTime()->Unit(benchmark::kMillisecond);
// Algorithm 0 (integer fade weight) and 1 (floating point).
BENCHMARK(BM_ColorMatrixAdaptiveGainOffs)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// 0: the table kept from frame to frame; 1: a new gamma, and so a new table, every frame.
BENCHMARK(BM_Gamma)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
// Encoding and decoding.
BENCHMARK(BM_VideoCurve)->Arg(1)->Arg(0)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColorOffset)->UseRealTime()->Unit(benchmark::kMillisecond);
