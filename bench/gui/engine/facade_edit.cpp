// The facade's per-edit and per-frame costs: packing a 2880 x 1620 camera frame to 12 bits beside
// a memcpy of it, and setting a node parameter with the graph section regenerated in a graph of
// 200 nodes (editor responsiveness).

#include "tests/support/TintwerkTestPaths.h"
#include "bench/gui/engine/BenchWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrNorvaRawBuffer.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
// The Scene prepares what the three benchmarks need before timing starts: a pump with 200
// unconnected Saturation nodes and one frame of 12-bit samples. Packing and memcpy read the same
// samples, so their times can be compared directly. The parameter benchmark changes one node in
// that graph, which keeps the changed value for the rest of the program.
const int RW = 2880, RH = 1620;

using benchtools::BenchWindow;

struct Scene
{
    Scene()
    {
        static int argc = 1;
        static char name[] = "facade-bench";
        static char* argv[] = {name, nullptr};
        app.reset(new KivoApplication(QStringLiteral("FacadeEditBench-%1").arg(::getpid()), argc, argv));
        window.reset(new BenchWindow(*app, QStringLiteral("/tmp/facade-bench-%1.sqlite").arg(::getpid())));
        setenv("HALVARON_NODE_PLUGINS", std::string(TINTWERK_BINARY_DIR).append("/plugins").c_str(), 1);
        setenv("HALVARON_NO_OPENGL", "", 1);
        pump.reset(new Zr::ZrImagePump(*window));
        for (int i = 0; i < 200; ++i)
            pump->createNode("Saturation", "s" + std::to_string(i));
        samples.resize(static_cast<size_t>(RW) * RH);
        // The multiplier scatters neighbouring values and the mask keeps them within 0 to 4095,
        // the 12-bit range: sample 1 is 2481 and sample 2 is 866.
        for (size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<uint16_t>((i * 2654435761u) & 0x0FFF);
    }
    ~Scene()
    {
        // Shutdown comes before the pump is deleted, and the pump goes before the window and
        // application it was built on.
        pump->shutdown();
        pump.reset();
        window.reset();
        app.reset();
    }
    std::unique_ptr<KivoApplication> app;
    std::unique_ptr<BenchWindow> window;
    std::unique_ptr<Zr::ZrImagePump> pump;
    std::vector<uint16_t> samples;
};

Scene& scene()
{
    static Scene s;
    return s;
}

void BM_Pack12BitFrame(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state)
    {
        // Starts null and is released in each iteration, so the buffer handed back does not pile
        // up and its allocation is part of the time.
        Zr::U16* packed = nullptr;
        int bytes = s.pump->pack16BitTo12BitBayerPattern(s.samples.data(), packed, RW, RH, 16);
        benchmark::DoNotOptimize(packed);
        delete[] packed;
        state.SetBytesProcessed(state.bytes_processed() + bytes);
    }
}
BENCHMARK(BM_Pack12BitFrame)->Unit(benchmark::kMillisecond);

void BM_MemcpyFrame(benchmark::State& state)
{
    Scene& s = scene();
    std::vector<uint16_t> copy(s.samples.size());
    for (auto _ : state)
    {
        // Two bytes per sample, so 2880 x 1620 samples make 9331200 bytes.
        std::memcpy(copy.data(), s.samples.data(), s.samples.size() * 2);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMillisecond);

void BM_SetNodeParameterIn200Nodes(benchmark::State& state)
{
    Scene& s = scene();
    double value = 0.0;
    for (auto _ : state)
    {
        // The value grows with each iteration (0.001, 0.002 and so on), so no call repeats the
        // value set just before it.
        value += 0.001;
        s.pump->setNodeParameter("Saturation", "s100", "setSaturation", QVariant(value));
    }
}
BENCHMARK(BM_SetNodeParameterIn200Nodes)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
