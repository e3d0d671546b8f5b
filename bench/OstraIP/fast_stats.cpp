// Fast 16-bit statistics of a 2048x1556 plane beside a plain loop over the same plane.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "FilmFrame.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixIP_FastFunc.h"
#include "OstraIP/OstraVec.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"

namespace
{
using filmframe::kCols;
using filmframe::kRows;

// Every call starts from the same seed, so all planes hold the same samples and the benchmarks
// work on equal data from run to run. The generator keeps its state between samples, which relies
// on the plane being filled one sample after another.
Ravell::matrix<unsigned short> makePlane()
{
    uint32_t s = 12345;
    return filmframe::plane<unsigned short>(
        [&s](long, long)
        {
            // Unsigned arithmetic wraps modulo 2^32, as this kind of generator needs. The upper 16
            // bits are returned because the low bits repeat with short periods; they fit an
            // unsigned short without loss.
            s = s * 1664525u + 1013904223u;
            return s >> 16;
        });
}

void perPixel(benchmark::State& state)
{
    // Total pixels as a rate, then inverted, give seconds per pixel: one pass over the 3186688
    // pixels in 3.19 ms comes to about 1e-9, one nanosecond. Call it after the loop, when the
    // iteration count is complete.
    state.counters["ns/px"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRows * kCols,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_FastAverageMatrix(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    double av = 0;
    for (auto _ : state)
    {
        Ravell::FastAverageMatrix(m, av);
        // Makes the result count as used, so that the compiler cannot drop the computation.
        benchmark::DoNotOptimize(av);
    }
    perPixel(state);
}

void BM_PlainAverage(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    for (auto _ : state)
    {
        // The largest possible sum, 3186688 times 65535, is about 2.1e11: too much for 32 bits,
        // but well below 2^53, so the double stays exact.
        double sum = 0;
        for (long r = 0; r < kRows; ++r)
        {
            const unsigned short* p = m[r];
            for (long c = 0; c < kCols; ++c)
                sum += p[c];
        }
        benchmark::DoNotOptimize(sum);
    }
    perPixel(state);
}

void BM_FastMatHist(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    // One bin for each of the 65536 values of an unsigned short.
    Ravell::vec<int> h(65536);
    for (auto _ : state)
    {
        Ravell::FastMatHist(m, h);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_FastMatHist65K(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    Ravell::vec<unsigned int> h(65536);
    for (auto _ : state)
    {
        Ravell::FastMatHist65K(m, h);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_PlainHistogram(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    std::vector<int> h(65536);
    for (auto _ : state)
    {
        // Clearing belongs to the timed work. Without it the counts would add up over the
        // iterations, and an int bin could overflow in a long run.
        std::fill(h.begin(), h.end(), 0);
        for (long r = 0; r < kRows; ++r)
        {
            const unsigned short* p = m[r];
            for (long c = 0; c < kCols; ++c)
                ++h[p[c]];
        }
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_MeanDiffMatrix(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    double md = 0;
    for (auto _ : state)
    {
        Ravell::MeanDiffMatrix(m, md);
        benchmark::DoNotOptimize(md);
    }
    perPixel(state);
}

void BM_FastMicroWeave(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = makePlane();
    // The same region, taken with half of kRows and kCols (778 and 1024), serves as all four
    // inputs. The time is still divided by the pixels of the full plane, which is the size of the
    // output.
    const Ravell::matrix<unsigned short> q = m.aoi(0, kRows / 2, 0, kCols / 2);
    Ravell::matrix<unsigned short> out = makePlane();
    LoggerSingleton::enableConsole(false); // two debug lines per call
    for (auto _ : state)
    {
        Ravell::FastMicroWeave(out, q, q, q, q);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BM_RemoveRIRCrosstalkNew(benchmark::State& state)
{
    Ravell::matrix<unsigned short> red = makePlane();
    Ravell::matrix<unsigned short> ir = makePlane();
    Ravell::matrix<unsigned short> out = makePlane();
    // Switched off before the loop so that console output is not timed. Nothing in these
    // benchmarks switches it on again.
    LoggerSingleton::enableConsole(false);
    for (auto _ : state)
    {
        Ravell::RemoveRIRCrosstalkNew(out, ir, red, 1000.0, 0.3);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

// The same correction with two powers per pixel.
void BM_PlainCrosstalk(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> red = makePlane();
    const Ravell::matrix<unsigned short> ir = makePlane();
    Ravell::matrix<unsigned short> out = makePlane();
    for (auto _ : state)
    {
        for (long r = 0; r < kRows; ++r)
        {
            const unsigned short* pr = red[r];
            const unsigned short* pi = ir[r];
            unsigned short* po = out[r];
            for (long c = 0; c < kCols; ++c)
            {
                // This is ir times (1000 / red) to the power 0.3. Red 1000 leaves ir as it is; red
                // 500 scales it by about 1.231, so ir 10000 becomes 12311 after the fraction is
                // cut off. Results above 65535 are held at 65535.
                const double v = pi[c] * std::pow(1000.0, 0.3) * std::pow(static_cast<double>(pr[c]), -0.3);
                po[c] = v > 65535.0 ? 65535 : static_cast<unsigned short>(v);
            }
        }
        benchmark::ClobberMemory();
    }
    perPixel(state);
}
} // namespace

BENCHMARK(BM_FastAverageMatrix);
BENCHMARK(BM_PlainAverage);
BENCHMARK(BM_FastMatHist);
BENCHMARK(BM_FastMatHist65K);
BENCHMARK(BM_PlainHistogram);
BENCHMARK(BM_MeanDiffMatrix);
BENCHMARK(BM_FastMicroWeave);
BENCHMARK(BM_RemoveRIRCrosstalkNew);
BENCHMARK(BM_PlainCrosstalk);
