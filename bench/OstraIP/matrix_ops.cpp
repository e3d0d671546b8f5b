// Hot element operations on a 2048x1556 16-bit plane, each beside memcpy of the same bytes.
// The counter ns/elem is the time per element of the plane.

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "FilmFrame.h"
#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixOps.h"
#include "OstraIP/OstraVec.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace
{
using filmframe::kCols;
using filmframe::kRows;
// 2048 x 1556 = 3,186,688 elements, held as a double because it is only used to compute the rate.
const double kElements = static_cast<double>(kRows * kCols);

// Shared by the destination matrices of the two matcopy benchmarks; as a namespace-scope object it
// outlives both.
Kivo::Memory::StandardMemAllocator gAlloc;

// The mask keeps values within 0 to 65535 for either element type: row 1555, column 2047 gives
// 218034, which becomes 21426. The float plane therefore holds whole numbers that fit an unsigned
// short.
template <class T>
Ravell::matrix<T> plane()
{
    return filmframe::plane<T>([](long r, long c) { return (r * 131 + c * 7) & 0xffff; });
}

void perElement(benchmark::State& state)
{
    // kIsRate divides the value by the elapsed seconds and kInvert takes the reciprocal, leaving
    // time per element; the factor 1e-9 turns seconds into nanoseconds. For 1000 iterations in one
    // second the value is about 3.187, shown as about 0.314 ns.
    state.counters["ns/elem"] = benchmark::Counter(static_cast<double>(state.iterations()) * kElements * 1e-9,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class T>
void BM_Memcpy(benchmark::State& state)
{
    // The float variant moves twice the bytes of the 16-bit one, so compare each operation with
    // the baseline of its own element size.
    const size_t bytes = static_cast<size_t>(kRows * kCols) * sizeof(T);
    filmframe::memcpyEachIteration(state, bytes);
    perElement(state);
}
BENCHMARK_TEMPLATE(BM_Memcpy, unsigned short);
BENCHMARK_TEMPLATE(BM_Memcpy, float);

void BM_Add16(benchmark::State& state)
{
    Ravell::matrix<unsigned short> m = plane<unsigned short>();
    for (auto _ : state)
    {
        // The plane is not refilled between iterations, so each pass works on what the one before
        // left.
        m.add(3);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_Add16);

void BM_Mul16(benchmark::State& state)
{
    Ravell::matrix<unsigned short> m = plane<unsigned short>();
    for (auto _ : state)
    {
        m.mul(3);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_Mul16);

void BM_MatAdd16(benchmark::State& state)
{
    Ravell::matrix<unsigned short> d = plane<unsigned short>();
    const Ravell::matrix<unsigned short> s = plane<unsigned short>();
    for (auto _ : state)
    {
        Ravell::matadd(d, s);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_MatAdd16);

void BM_Lut16(benchmark::State& state)
{
    Ravell::matrix<unsigned short> m = plane<unsigned short>();
    // One entry for each 16-bit value, so every element of the plane has a valid index.
    Ravell::vec<unsigned short> lut(65536);
    // The table mirrors the range and is its own inverse: 10 maps to 65525, and 65525 maps back to
    // 10.
    for (long i = 0; i < 65536; ++i)
        lut[i] = static_cast<unsigned short>(65535 - i);
    for (auto _ : state)
    {
        m.applyLUT(lut);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_Lut16);

void BM_Matcopy16ToFloat(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> s = plane<unsigned short>();
    Ravell::matrix<float> d(kRows, kCols, Ravell::Alignment(), gAlloc);
    for (auto _ : state)
    {
        Ravell::matcopy(d, s);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_Matcopy16ToFloat);

void BM_MatcopyFloatTo16(benchmark::State& state)
{
    const Ravell::matrix<float> s = plane<float>();
    Ravell::matrix<unsigned short> d(kRows, kCols, Ravell::Alignment(), gAlloc);
    for (auto _ : state)
    {
        Ravell::matcopy(d, s);
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_MatcopyFloatTo16);

void BM_Histogram16(benchmark::State& state)
{
    const Ravell::matrix<unsigned short> m = plane<unsigned short>();
    // One bin per 16-bit value, allocated once outside the timed loop.
    Ravell::vec<unsigned int> hist(65536);
    for (auto _ : state)
    {
        Ravell::mathist(m, hist);
        // Letting the data pointer escape makes the counts visible to the ClobberMemory call
        // below, so writing them cannot be optimised away.
        benchmark::DoNotOptimize(hist.GetDataPtr());
        benchmark::ClobberMemory();
    }
    perElement(state);
}
BENCHMARK(BM_Histogram16);
} // namespace
