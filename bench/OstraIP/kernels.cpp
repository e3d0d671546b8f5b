// 4:3 and 8:3 down-sampling of a 4096x3112 16-bit plane through the front ends, once per kernel
// library, beside memcpy of the same plane. After the runs a table gives each vector library's
// speed against the plain one and the input bytes per second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixIP_downsample.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

using Ravell::LibManager;
typedef Ravell::matrix<unsigned short> Plane16;

namespace
{
const long kInCols = 4096;
const long kInRows = 3112;
const long kPadPixels = 64; // row padding of every plane, room for whole vector blocks
// 25493504 bytes, the visible samples without the row padding. The cast makes the product a
// size_t. All throughput figures are based on it.
const size_t kPlaneBytes = size_t(kInCols) * kInRows * 2;

Kivo::Memory::StandardMemAllocator gAlloc;

Ravell::Alignment padded()
{
    // The padding is given in bytes here: 64 pixels of 2 bytes are 128.
    return Ravell::Alignment(64, 16, kPadPixels * 2, 8, 8);
}

struct Library
{
    LibManager::library_t id;
    const char* name;
};
// The plain library has to stay first, because the table in main takes entry 0 as the baseline for
// "vs plain".
const Library kLibraries[] = {{LibManager::LibPureC, "LibPureC"},
                              {LibManager::LibAltivec, "LibAltivec"},
                              {LibManager::LibAltivecInC, "LibAltivecInC"},
                              {LibManager::LibSSE, "LibSSE"}};

struct Ratio
{
    const char* name;
    long cycle; // input samples per three output samples
    long taps;
    ErrorValue (*run)(Plane16&, const Plane16&, const Ravell::DownsampleFilter&);
};
// These wrappers give both front ends one signature, so that the Ratio table can hold either as a
// function pointer.
ErrorValue run43(Plane16& o, const Plane16& i, const Ravell::DownsampleFilter& f)
{
    return Ravell::downsample_4_3(o, i, f);
}
ErrorValue run83(Plane16& o, const Plane16& i, const Ravell::DownsampleFilter& f)
{
    return Ravell::downsample_8_3(o, i, f);
}
const Ratio kRatios[] = {{"4:3/16", 4, 16, run43}, {"4:3/24", 4, 24, run43}, {"8:3/24", 8, 24, run83}};

// Builds a sinc low-pass with cut-off 0.3 cycles per sample under a raised-cosine window, centred
// between the middle taps for even n. With n = 24, d runs from -11.5 to 11.5 and the window falls
// to about 0.11 at the ends. The taps are not normalised here.
Ravell::DownsampleFilter prototype(long n)
{
    Ravell::DownsampleFilter f;
    f.taps = Ravell::vec<double>(n);
    const double pi = 3.141592653589793, fc = 0.3;
    for (long t = 0; t < n; ++t)
    {
        const double d = t - (n - 1) / 2.0;
        const double w = 0.54 + 0.46 * std::cos(pi * d / (n / 2.0 + 1));
        // At d = 0 the quotient would be 0/0, so its limit 2 * fc is used. Only an odd n reaches
        // that case; 16 and 24 do not.
        f.taps[t] = (std::fabs(d) < 1e-12 ? 2 * fc : std::sin(2 * pi * fc * d) / (pi * d)) * w;
    }
    return f;
}

// Whether the 4096x3112 input serves an output of outX x outY with the plain kernels and with the
// library that is selected now.
bool fits(const Ratio& r, long outX, long outY)
{
    // The three windows of a cycle start at the whole part of k * cycle / 3: 0, 1, 2 for 4:3 and
    // 0, 2, 5 for 8:3.
    const long omax = r.cycle == 4 ? 2 : 5; // last window offset of a cycle
    // Input samples up to the end of the last window. For 4:3 with 24 taps, 3054 outputs need 23 +
    // 4 * 1017 + 2 + 1 = 4094 columns and fit into 4096; 3057 need 4098 and do not.
    const long needX = r.taps - 1 + r.cycle * (outX / 3 - 1) + omax + 1;
    const long needY = r.taps - 1 + r.cycle * (outY / 3 - 1) + omax + 1;
    if (needX >= kInCols || needY >= kInRows)
        return false;
    if (LibManager::m_LibID == LibManager::LibPureC)
        return true;
    UInt oMinX = 0, oMinY = 0, temp = 0, iValX = 0, iValY = 0, iMinX = 0, iMinY = 0;
    // Asks for the sizes that the selected library needs, so the answer depends on the last setLib
    // call. Only the minimum sizes are used afterwards.
    const SInt rc = LibManager::GetInputSize0N03(r.cycle, UInt(outX), UInt(outY), oMinX, oMinY, temp, iValX, iValY,
                                                 iMinX, iMinY, r.taps);
    // Columns may reach into the row padding, but rows have no such reserve and must fit the plane
    // itself.
    return rc == 0 && oMinX <= UInt(outX + kPadPixels) && oMinY <= UInt(outY) && iMinX <= UInt(kInCols + kPadPixels) &&
           iMinY <= UInt(kInRows);
}

// The largest output of whole cycles that every library can make from the input.
void outputSize(const Ratio& r, long& outX, long& outY)
{
    // Starts from all whole cycles, 3072 x 2334 for 4:3 and 1536 x 1167 for 8:3. The loop below
    // only shrinks this, in steps of 3, so cycles stay whole and a size found for one library is
    // never enlarged for the next.
    outX = kInCols / r.cycle * 3;
    outY = kInRows / r.cycle * 3;
    for (const Library& lib : kLibraries)
    {
        LibManager::setLib(lib.id);
        // The width is searched with a small trial height of 24, so that the height does not limit
        // it; the height is then searched with the width found. Both stop at 3 even if nothing
        // fits, which is why the caller tests the result again.
        while (outX > 3 && !fits(r, outX, 24))
            outX -= 3;
        while (outY > 3 && !fits(r, outX, outY))
            outY -= 3;
    }
    LibManager::setLib(LibManager::LibPureC);
}

const Plane16& inputPlane()
{
    // Built on the first call and then shared by all runs, so each library reads the same samples.
    static Plane16 in = []
    {
        Plane16 m(kInRows, kInCols, padded(), gAlloc);
        unsigned state = 12345;
        for (long y = 0; y < kInRows; ++y)
            for (long x = 0; x < kInCols + kPadPixels; ++x)
            {
                // The top 10 bits add noise from -512 to 511 to a smooth pattern between 10000 and
                // 50000. The x loop also fills the padding, so kernels that read whole vector
                // blocks past the last column find defined samples.
                state = state * 1103515245u + 12345u;
                const double v = 30000 + 20000 * std::sin(x * 0.013) * std::cos(y * 0.021) + (state >> 22) - 512;
                m[y][x] = (unsigned short)std::min(65535.0, std::max(0.0, v));
            }
        return m;
    }();
    return in;
}

void BM_Downsample(benchmark::State& state, Ratio r, Library lib)
{
    long outX = 0, outY = 0;
    outputSize(r, outX, outY);
    // Has to follow outputSize, which leaves the plain library selected. The size suits all
    // libraries together, so their times compare equal work.
    LibManager::setLib(lib.id);
    if (!fits(r, outX, outY))
        state.SkipWithError("output size does not suit this library");
    const Plane16& in = inputPlane();
    Plane16 out(outY, outX, padded(), gAlloc);
    const Ravell::DownsampleFilter f = prototype(r.taps);
    for (auto _ : state)
    {
        const ErrorValue ev = r.run(out, in, f);
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            // Leaves the loop instead of returning, so that the plain library is selected again
            // below.
            break;
        }
        benchmark::ClobberMemory();
    }
    LibManager::setLib(LibManager::LibPureC);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
    state.SetLabel(std::to_string(outX) + "x" + std::to_string(outY));
}

void BM_Memcpy(benchmark::State& state)
{
    std::vector<char> src(kPlaneBytes, 1), dst(kPlaneBytes);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), kPlaneBytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kPlaneBytes));
}

// Keeps the seconds per iteration of every run next to the usual console output.
class Collector : public benchmark::ConsoleReporter
{
public:
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // Aggregates and failed runs are left out. The function name carries no suffix such as
        // "/real_time" and so matches the name used at registration. The accumulated time covers
        // all iterations, hence the division; a repeated run overwrites the earlier value.
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0 && !run.error_occurred)
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }
};

// Used both to register a run and to look up its time, so the two cannot drift apart.
std::string benchName(const Ratio& r, const Library& lib)
{
    return std::string("Downsample/") + r.name + "/" + lib.name;
}
} // namespace

int main(int argc, char** argv)
{
    LoggerSingleton::Instance(); // the library switches and kernel timings log at debug level
    LoggerSingleton::enableConsole(false);
    for (const Ratio& r : kRatios)
        for (const Library& lib : kLibraries)
            benchmark::RegisterBenchmark(benchName(r, lib).c_str(), BM_Downsample, r, lib)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    benchmark::RegisterBenchmark("Memcpy/4096x3112x2", BM_Memcpy)->Unit(benchmark::kMillisecond)->UseRealTime();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Collector reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const auto mem = reporter.seconds.find("Memcpy/4096x3112x2");
    // A name filter can leave out the memcpy run; its rate is then printed as 0.
    const double memRate = mem != reporter.seconds.end() ? kPlaneBytes / mem->second : 0.0;
    std::printf("\n%-10s %-14s %10s %12s %14s %12s\n", "ratio", "library", "ms", "vs plain", "input MB/s",
                "memcpy MB/s");
    for (const Ratio& r : kRatios)
    {
        const auto plain = reporter.seconds.find(benchName(r, kLibraries[0]));
        for (const Library& lib : kLibraries)
        {
            const auto it = reporter.seconds.find(benchName(r, lib));
            // Runs that were filtered out or skipped with an error have no time and get no row.
            if (it == reporter.seconds.end())
                continue;
            // Plain time over library time: 12 ms against 3 ms prints 4.00x, and the plain row
            // itself 1.00x. Without a plain run the column shows 0.
            const double speed = plain != reporter.seconds.end() ? plain->second / it->second : 0.0;
            // Seconds become milliseconds, and rates use 1e6 bytes per MB: a plane in 10 ms is
            // 2549.4 MB/s of input.
            std::printf("%-10s %-14s %10.2f %11.2fx %14.1f %12.1f\n", r.name, lib.name, it->second * 1e3, speed,
                        kPlaneBytes / it->second / 1e6, memRate / 1e6);
        }
    }
    return 0;
}
