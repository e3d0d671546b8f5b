// Copying a 2048x1556 16-bit plane: element copy between views against memcpy of the bytes.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FilmFrame.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace
{
using filmframe::kCols;
using filmframe::kRows;

// Both copy benchmarks start from this same pattern, so they move identical data.
Ravell::matrix<unsigned short> makePlane()
{
    return filmframe::plane<unsigned short>([](long r, long c) { return r * 7 + c; });
}

void BM_CopyThroughViews(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> src = makePlane();
    Ravell::matrix<unsigned short> dst = makePlane();
    // views of the whole frame, as kernels and nodes pass them around
    const Ravell::matrix<unsigned short> srcView = src.aoi(0, kRows, 0, kCols);
    Ravell::matrix<unsigned short> dstView(dst);
    for (auto _ : state)
    {
        // Assigning one view to another copies the elements, which is the work timed here.
        // ClobberMemory then makes the compiler treat memory as read and written, so the stores
        // cannot be dropped as unused.
        dstView = srcView;
        benchmark::ClobberMemory();
    }
    // Two bytes per element: 2048 x 1556 x 2 = 6,373,376 bytes for each iteration.
    state.SetBytesProcessed(state.iterations() * kRows * kCols * 2);
}
BENCHMARK(BM_CopyThroughViews);

void BM_CopyWithMatcopyIntoArea(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> src = makePlane();
    // Declared before the matrix that is given it, so it is destroyed after that matrix.
    Kivo::Memory::StandardMemAllocator alloc;
    // The 16 extra rows and columns leave room around an area that starts at row 8 and column 8.
    // Rows of the area are therefore not adjacent in memory, and the copy cannot run as one block.
    Ravell::matrix<unsigned short> big(kRows + 16, kCols + 16, Ravell::Alignment(), alloc);
    big.setAOI(Ravell::AOI(8, kRows, 8, kCols));
    for (auto _ : state)
    {
        Ravell::matcopy(big, src);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kRows * kCols * 2);
}
BENCHMARK(BM_CopyWithMatcopyIntoArea);

void BM_Memcpy(benchmark::State& state)
{
    const size_t bytes = static_cast<size_t>(kRows * kCols * 2);
    filmframe::memcpyEachIteration(state, bytes);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes));
}
BENCHMARK(BM_Memcpy);

// Making and dropping a view costs no pixel copy at all.
void BM_MakeView(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> src = makePlane();
    for (auto _ : state)
    {
        Ravell::matrix<unsigned short> view = src.aoi(100, 1000, 100, 1500);
        // Using a field of the view keeps the compiler from removing its construction as dead
        // code.
        benchmark::DoNotOptimize(view.m_aoi_memstart);
    }
}
BENCHMARK(BM_MakeView);
} // namespace
