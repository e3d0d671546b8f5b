#ifndef BENCH_OSTRAIP_FILMFRAME_H
#define BENCH_OSTRAIP_FILMFRAME_H

// What the OstraIP benchmarks measure on: planes of one scanned film frame, and the memcpy floor.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstring>
#include <vector>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace filmframe
{
const long kRows = 1556;
const long kCols = 2048;

// A kRows x kCols plane with m[r][c] = value(r, c), filled row by row.
template <class T, class F>
Ravell::matrix<T> plane(F value)
{
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<T> m(kRows, kCols, Ravell::Alignment(), alloc);
    for (long r = 0; r < kRows; ++r)
        for (long c = 0; c < kCols; ++c)
            m[r][c] = static_cast<T>(value(r, c));
    return m;
}

// memcpy of `bytes` per iteration: the floor the element loops are compared with.
inline void memcpyEachIteration(benchmark::State& state, size_t bytes)
{
    std::vector<char> src(bytes, 1);
    std::vector<char> dst(bytes);
    for (auto _ : state)
    {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::ClobberMemory();
    }
}
} // namespace filmframe

#endif
