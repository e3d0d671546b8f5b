/*
 * Measures memory handling for frame-sized blocks and the copying of metadata maps. One benchmark
 * takes three equal blocks from a memory manager and returns them, and another allocates and frees
 * a single block directly, at the same two sizes, as a point of comparison. The third copies a
 * filled map and drops the copy.
 */
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/MetaData/MetaDataMap.h"

#include <benchmark/benchmark.h>

// Steady frames of one size: the pool should hand back the same blocks without allocating.
static void BM_PoolRequestRelease(benchmark::State& state)
{
    // Lives across all iterations, so blocks released in one can serve the next.
    Kivo::Memory::MemoryManager mm;
    const unsigned long size = static_cast<unsigned long>(state.range(0));
    for (auto _ : state)
    {
        char *a = nullptr, *b = nullptr, *c = nullptr;
        // All three blocks are held at once, so one block cannot serve all the requests of an
        // iteration.
        mm.requestMemory(a, size, -1);
        mm.requestMemory(b, size, -1);
        mm.requestMemory(c, size, -1);
        mm.releaseMemory(a, size, -1);
        mm.releaseMemory(b, size, -1);
        mm.releaseMemory(c, size, -1);
    }
    mm.freeMemory(true);
}
BENCHMARK(BM_PoolRequestRelease)->Arg(2048 * 1556 * 6)->Arg(4096 * 3112 * 6);

static void BM_StandardAllocate(benchmark::State& state)
{
    Kivo::Memory::StandardMemAllocator alloc;
    const unsigned long size = static_cast<unsigned long>(state.range(0));
    for (auto _ : state)
    {
        char* p = nullptr;
        alloc.allocate(p, size);
        benchmark::DoNotOptimize(p);
        alloc.deallocate(p, size);
    }
}
BENCHMARK(BM_StandardAllocate)->Arg(2048 * 1556 * 6)->Arg(4096 * 3112 * 6);

// A port copies its metadata map every frame: the cost should be reference counting only.
static void BM_MetaDataMapCopy(benchmark::State& state)
{
    MetaDataMap source;
    // With values of 1000 characters, a copy that duplicated them would show clearly in the time.
    for (int i = 0; i < state.range(0); ++i)
        source.add(new MetaDatum("key" + std::to_string(i), boost::any(std::string(1000, 'x'))));
    for (auto _ : state)
    {
        MetaDataMap copy(source);
        benchmark::DoNotOptimize(copy.size());
    }
}
BENCHMARK(BM_MetaDataMapCopy)->Arg(8)->Arg(64);
