// Reads and writes one 2048 x 1556 10-bit RGB DPX frame (12.75 MB) per iteration: the write op
// through a buffered accessor on the local file system, the read op into a DpxImg kept across
// reads as the reader facade keeps it. bench_dpx_frame_oiiotool times OpenImageIO on the same file.
#include <benchmark/benchmark.h>

#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/Dpx/ZR/ImgReadOpDpx.h"
#include "dpx_frame.h"

namespace
{
const int64_t kFileBytes = 8192 + 4LL * dpxbench::kWidth * dpxbench::kHeight;

void setRate(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kFileBytes);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_DpxWrite10Bit(benchmark::State& state)
{
    dpxbench::frame();
    for (auto _ : state)
        dpxbench::writeFrame("write.dpx");
    setRate(state);
}
BENCHMARK(BM_DpxWrite10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DpxRead10Bit(benchmark::State& state)
{
    const std::string path = dpxbench::writeFrame("read.dpx");
    Kivo::Beam::DpxImg image;
    for (auto _ : state)
    {
        Kivo::Beam::ImgReadOpDpx op(path, &image);
        op.setLutFileName("");
        ErrorValue ev = op.open();
        if (!ev.isError())
            ev = op.read(false);
        op.close();
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.m_planes[0][0][0]);
    }
    setRate(state);
}
BENCHMARK(BM_DpxRead10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

// Read then write, the work of "oiiotool in.dpx -o out.dpx".
void BM_DpxReadWrite10Bit(benchmark::State& state)
{
    const std::string path = dpxbench::writeFrame("copy-source.dpx");
    Kivo::Beam::DpxImg image;
    FileSystemUrl fs;
    fs.setUseDirectFile(false);
    fs.openUrl(dpxbench::benchDir(), true, 0777);
    BufferedMemBlockFileAccessor accessor(&fs, Kivo::Memory::StandardMemAllocator());
    for (auto _ : state)
    {
        Kivo::Beam::ImgReadOpDpx op(path, &image);
        op.setLutFileName("");
        ErrorValue ev = op.open();
        if (!ev.isError())
            ev = op.read(false);
        op.close();
        Ravell::OstraImgWriteOpDpx<unsigned short> out(image, &accessor);
        out.setBitDepth(10);
        out.setConversion(6, nullptr, nullptr, nullptr, nullptr);
        if (!ev.isError())
            ev = out.write("copy.dpx");
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
    }
    fs.closeUrl();
    setRate(state);
}
BENCHMARK(BM_DpxReadWrite10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace

BENCHMARK_MAIN();
