// Resampling a 2048x1556 16-bit plane to a 200-column thumbnail plane, and the whole 3-plane
// thumbnail, against memcpy of the same source data. The s_per_elem counter is the time per
// source element (shown with an SI prefix, "n" = ns).

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FilmFrame.h"
#include "OstraIP/OstraMatrixIP_Utils.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace
{
using filmframe::kCols;
using filmframe::kRows;
const int kThumb = 200;

// On a 2048x1556 plane the largest value is 1555 * 7 + 2047 * 13 = 37496, so the cast to 16 bits
// loses nothing.
void fill(Ravell::matrix<unsigned short>& m)
{
    for (long r = 0; r < m.DY(); ++r)
        for (long c = 0; c < m.DX(); ++c)
            m[r][c] = static_cast<unsigned short>(r * 7 + c * 13);
}

void perElement(benchmark::State& state, long elements)
{
    // The caller passes the number of source elements per iteration, whatever the destination
    // size. Rate and inversion together give seconds divided by (iterations x elements).
    state.counters["s_per_elem"] = benchmark::Counter(static_cast<double>(state.iterations()) * elements,
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ResampleToThumbnail(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<unsigned short> src(kRows, kCols, Ravell::Alignment(), alloc);
    fill(src);
    // Source columns per thumbnail column: 2048 / 200 = 10.24.
    const double f = static_cast<double>(kCols) / kThumb;
    // The casts truncate: 1556 / 10.24 = 151.95 gives 151 rows, and 2048 / 10.24 gives 200
    // columns.
    Ravell::matrix<unsigned short> dst(static_cast<long>(kRows / f), static_cast<long>(kCols / f), Ravell::Alignment(),
                                       alloc);
    for (auto _ : state)
    {
        // The factors passed are destination over source, about 0.098 here, so they are the
        // reciprocal of f.
        benchmark::DoNotOptimize(Ravell::Resample(dst, src, 1.0 / f, 1.0 / f, 0.0, 0.0, 0));
        benchmark::ClobberMemory();
    }
    perElement(state, kRows * kCols);
}
BENCHMARK(BM_ResampleToThumbnail);

// Same size at scale 1: every destination element is computed (worst case per element).
void BM_ResampleSameSize(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator alloc;
    const long cols = 2048;
    // Source and destination have equal dimensions, which matches the factors of 1.0 passed below.
    Ravell::matrix<unsigned short> src(kRows, cols, Ravell::Alignment(), alloc);
    fill(src);
    Ravell::matrix<unsigned short> dst(kRows, cols, Ravell::Alignment(), alloc);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Ravell::Resample(dst, src, 1.0, 1.0, 0.0, 0.0, 0));
        benchmark::ClobberMemory();
    }
    perElement(state, kRows * cols);
}
BENCHMARK(BM_ResampleSameSize);

void BM_CreateThumbnail3Planes(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::img<unsigned short> src(3, kRows, kCols, Ravell::Alignment(), alloc);
    for (auto& p : src.m_planes)
        fill(p);
    // Starts empty and lives outside the loop, so from the second iteration on createThumbnail
    // receives the image left by the previous call.
    Ravell::img<unsigned short> thumb;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Ravell::createThumbnail(thumb, kThumb, src));
        benchmark::ClobberMemory();
    }
    // Counting all three planes gives a time per element that can be set beside the single-plane
    // benchmarks.
    perElement(state, 3 * kRows * kCols);
}
BENCHMARK(BM_CreateThumbnail3Planes);

void BM_MemcpyPlane(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kRows * kCols * 2);
    filmframe::memcpyEachIteration(state, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
    // Reported per element as well as in bytes, so that this baseline uses the same unit as the
    // resampling results.
    perElement(state, kRows * kCols);
}
BENCHMARK(BM_MemcpyPlane);
} // namespace
