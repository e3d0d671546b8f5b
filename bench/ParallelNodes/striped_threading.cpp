// A striped per-pixel operation over a 4096 x 3112 16-bit RGB frame under every threading model
// at 1, 2 and all cores.

#include <benchmark/benchmark.h>

#include <string>
#include <thread>
#include <vector>

#include "ParallelNodes/StripedParallelProcessor.h"

namespace
{
const int kWidth = 4096;
const int kHeight = 3112;

// Applies a gain and an offset in place. A stripe touches only the rows it is given, so stripes
// that do not overlap can run at the same time without locking.
class GainOffsetProcessor : public StripedParallelProcessor
{
public:
    // Keeps a reference only: the vector must outlive the processor and must not be resized while
    // process() runs.
    explicit GainOffsetProcessor(std::vector<unsigned short>& img) : img(img) {}
    ErrorValue processStripe(int firstLine, int numLines) override
    {
        for (int y = firstLine; y < firstLine + numLines; ++y)
        {
            unsigned short* row = img.data() + static_cast<size_t>(y) * kWidth * 3;
            for (int x = 0; x < kWidth * 3; ++x)
            {
                // Fixed-point gain of 1201/1024, about 1.173, plus 64: 1000 becomes 1172 + 64 =
                // 1236. The largest product, 65535 * 1201, fits in 32 bits; its result of 76926 is
                // why the next line limits the value to 65535.
                unsigned v = (row[x] * 1201u >> 10) + 64u;
                row[x] = static_cast<unsigned short>(v > 65535u ? 65535u : v);
            }
        }
        return ErrorValue();
    }
    std::vector<unsigned short>& img;
};

void stripedPixelOp(benchmark::State& state, const std::string& model)
{
    const int threads = state.range(0) == 0 ? static_cast<int>(std::thread::hardware_concurrency()) : state.range(0);
    std::vector<unsigned short> img(static_cast<size_t>(kWidth) * kHeight * 3);
    // Keeps bits 16 to 31 of the product, which spreads the values over the 16-bit range; index 1
    // gives 40503.
    for (size_t i = 0; i < img.size(); ++i)
        img[i] = static_cast<unsigned short>(i * 2654435761u >> 16);
    GainOffsetProcessor p(img);
    // Each setter runs only if the one before succeeded, so e keeps the first error for the
    // message below.
    ErrorValue e = p.setThreadingModel(model);
    if (!e.isError())
        e = p.setThreadGroupId("bench");
    if (!e.isError())
        e = p.setNumThreads(threads);
    p.setDY(kHeight);
    if (e.isError())
    {
        state.SkipWithError(e.getMsg().c_str());
        return;
    }
    for (auto _ : state)
    {
        e = p.process();
        if (e.isError())
        {
            state.SkipWithError(e.getMsg().c_str());
            break;
        }
        benchmark::DoNotOptimize(img.data());
        benchmark::ClobberMemory();
    }
    // Shows the resolved thread count, which the argument 0 in the benchmark name does not tell.
    state.counters["threads"] = threads;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(img.size() * sizeof(unsigned short)));
}

// Argument 0 stands for all cores.
void registerAll()
{
    // The model names are known only at run time, so registration is a loop instead of a macro.
    // Real time is used because CPU time of the calling thread would miss work done on other
    // threads.
    for (const std::string& model : GenericParallelProcessor::getThreadingModelNames())
        benchmark::RegisterBenchmark(("StripedPixelOp/" + model).c_str(), stripedPixelOp, model)
            ->Arg(1)
            ->Arg(2)
            ->Arg(0)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
}

// The comma expression runs the registration during static initialisation, before main starts the
// benchmarks.
const int kRegistered = (registerAll(), 0);
} // namespace
