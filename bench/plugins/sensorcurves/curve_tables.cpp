// Building the 65536-entry tables of the four current-generation curve types and the 12-bit display
// curve, next to a plain table copy of the same size; and one regeneration of the tone-map table
// inside message handling, which happens on the engine thread between frames.

#include <benchmark/benchmark.h>

#include "plugins/sensorcurves/generators/Camera2VideoCurveV3Generator.h"
#include "plugins/sensorcurves/generators/GammaCurveV3Generator.h"
#include "plugins/sensorcurves/generators/ToneMapCurveV3Generator.h"
#include "plugins/sensorcurves/generators/Vexilv3Generator.h"
#include "plugins/sensorcurves/nodebases/ToneMapCurveV3NodeBase.h"

#include <boost/any.hpp>

#include <string>
#include <utility>

namespace
{
class QuietToneMapBase : public ToneMapCurveV3NodeBase
{
public:
    QuietToneMapBase() : ToneMapCurveV3NodeBase(ElementIdHashedString("ToneMapCurveV3", "bench")) {}
    void displayLut(bool) override {}
};

void BM_TableCopy65536(benchmark::State& state)
{
    ZRlut<unsigned short> source(1, 65536);
    ZRlut<unsigned short> target(1, 65536);
    for (auto _ : state)
    {
        target.copy(source);
        benchmark::DoNotOptimize(target.getValue(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TableCopy65536);

void BM_Vexilv3Table(benchmark::State& state)
{
    Vexilv3Generator generator;
    generator.setParameter(NorvaColorCore::gNorvaVexilparam, 65535, 800.0f);
    for (auto _ : state)
    {
        generator.generateLut();
        benchmark::DoNotOptimize(generator.getLut()->getValue(0));
    }
}
BENCHMARK(BM_Vexilv3Table)->Unit(benchmark::kMicrosecond);

void BM_GammaCurveV3Table(benchmark::State& state)
{
    GammaCurveV3Generator generator;
    generator.setParameter("ITU709", 65535);
    for (auto _ : state)
    {
        generator.generateLut();
        benchmark::DoNotOptimize(generator.getLut()->getValue(0));
    }
}
BENCHMARK(BM_GammaCurveV3Table)->Unit(benchmark::kMicrosecond);

void BM_Camera2VideoCurveV3Table(benchmark::State& state)
{
    Camera2VideoCurveV3Generator generator;
    generator.setParameter(NorvaColorCore::gNorvaVexilparam, 800.0, 1.0, 2.0, 65535, 65536);
    for (auto _ : state)
    {
        generator.generateLut();
        benchmark::DoNotOptimize(generator.getLut()->getValue(0));
    }
}
BENCHMARK(BM_Camera2VideoCurveV3Table)->Unit(benchmark::kMicrosecond);

// Both tables of the tone map: the 65536-entry curve and the 4096-entry display curve.
void BM_ToneMapCurveV3Tables(benchmark::State& state)
{
    ToneMapCurveV3Generator generator;
    ZRlut<unsigned short> look(1, 4096);
    for (unsigned long i = 0; i < 4096; ++i)
        look.setValue(0, i, static_cast<unsigned short>(i));
    generator.setParameter(1.0, 2.0, 800, NorvaColorCore::gNorvaVexilparam, 65535, state.range(0) ? &look : nullptr);
    for (auto _ : state)
    {
        generator.generateLut();
        benchmark::DoNotOptimize(generator.getLut()->getValue(0));
    }
    state.SetLabel(state.range(0) ? "look LUT" : "camera tone map");
}
BENCHMARK(BM_ToneMapCurveV3Tables)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The 12-bit display curve alone, as the generator computes it from the tone map.
void BM_DisplayCurve12(benchmark::State& state)
{
    ToneMapCurveV3Generator generator;
    generator.setParameter(1.0, 2.0, 800, NorvaColorCore::gNorvaVexilparam, 65535, nullptr);
    unsigned short curve[4096];
    for (auto _ : state)
    {
        for (int j = 0; j < 4096; ++j)
        {
            const double c = generator.tm(j * (1.0 / 4095.0)) * 4095.0;
            curve[j] = static_cast<unsigned short>(c < 0.0 ? 0 : (c > 4095.0 ? 4095 : static_cast<int>(c)));
        }
        benchmark::DoNotOptimize(curve);
    }
}
BENCHMARK(BM_DisplayCurve12)->Unit(benchmark::kMicrosecond);

// One changed "Asa" message: the node base rebuilds both tables before it answers. It should stay
// far below a frame time (41.7 ms at 24 frames per second).
void BM_ToneMapCurveV3RegenerationPerMessage(benchmark::State& state)
{
    QuietToneMapBase base;
    int asa = 400;
    for (auto _ : state)
    {
        asa = asa == 400 ? 800 : 400;
        Node::MsgReply reply = base.receiveMsg(std::make_pair(std::string("Asa"), boost::any(asa)));
        benchmark::DoNotOptimize(reply.dirty);
    }
}
BENCHMARK(BM_ToneMapCurveV3RegenerationPerMessage)->Unit(benchmark::kMillisecond);
} // namespace
