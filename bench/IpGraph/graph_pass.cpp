// A processing pass over a chain of 20 pass-through nodes on a 2048x1556 16-bit RGB frame.
// The counter per_node is the wall time of one pass divided by the 20 nodes. Debug and message
// lines are switched off: a pass writes several per node to the console.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "IpGraph/Graph.h"
#include "foundation/BasicLogger.h"
#include "foundation/LoggerSingleton.h"
#include "tests/IpGraph/testnodes/TestNodes.h"

namespace
{
const int kChain = 20;

void quietLog()
{
    LoggerSingleton::Instance()->enableLogDbg(false);
    LoggerSingleton::Instance()->enableLogMsg(false);
}

struct Chain
{
    Chain(int policy, int offset) : source("frame", 1, 1556, 2048, 3)
    {
        quietLog();
        for (int i = 0; i < kChain; ++i)
        {
            nodes.push_back(std::make_unique<testnodes::TestPassThrough>("pass" + std::to_string(i), policy));
            nodes.back()->offset = offset;
        }
        graph.connect(&source, "out", nodes[0].get(), "in");
        for (int i = 1; i < kChain; ++i)
            graph.connect(nodes[i - 1].get(), "out", nodes[i].get(), "in");
    }
    testnodes::TestPassThrough& last() { return *nodes.back(); }

    Graph graph;
    testnodes::TestSource source;
    std::vector<std::unique_ptr<testnodes::TestPassThrough>> nodes;
    RenderState state{0, 1};
};

void reportPerNode(benchmark::State& state)
{
    state.counters["per_node"] =
        benchmark::Counter(kChain, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Graph overhead alone: every node hands its input on (Propagate); the source stays clean.
void BM_ChainPropagate(benchmark::State& state)
{
    Chain chain(DataAccessPropagate, 0);
    chain.graph.process(&chain.last(), "out", &chain.state);
    for (auto _ : state)
    {
        chain.graph.setGraphDirty(chain.nodes.front().get());
        chain.graph.process(&chain.last(), "out", &chain.state);
    }
    reportPerNode(state);
}
BENCHMARK(BM_ChainPropagate)->Unit(benchmark::kMicrosecond);


// Every node adds 1 to every sample in place (Write, single consumer: no copy).
void BM_ChainWriteInPlace(benchmark::State& state)
{
    Chain chain(DataAccessWrite, 1);
    for (auto _ : state)
    {
        chain.source.setDirty();
        chain.graph.setGraphDirty(&chain.source);
        chain.graph.process(&chain.last(), "out", &chain.state);
    }
    reportPerNode(state);
}
BENCHMARK(BM_ChainWriteInPlace)->Unit(benchmark::kMillisecond);

// Every node reads its input and writes a new image (Read): allocation and copy per node.
void BM_ChainReadCopy(benchmark::State& state)
{
    Chain chain(DataAccessRead, 1);
    for (auto _ : state)
    {
        chain.graph.setGraphDirty(&chain.source);
        chain.graph.process(&chain.last(), "out", &chain.state);
    }
    reportPerNode(state);
}
BENCHMARK(BM_ChainReadCopy)->Unit(benchmark::kMillisecond);

// The same chain in memory-usage mode 1, which releases each image after its reader ran.
void BM_ChainReadCopyReleaseEarly(benchmark::State& state)
{
    Chain chain(DataAccessRead, 1);
    chain.graph.memoryUsage = Graph::MemoryReleaseEarly;
    for (auto _ : state)
    {
        chain.graph.setGraphDirty(&chain.source);
        chain.graph.process(&chain.last(), "out", &chain.state);
    }
    reportPerNode(state);
}
BENCHMARK(BM_ChainReadCopyReleaseEarly)->Unit(benchmark::kMillisecond);
} // namespace
