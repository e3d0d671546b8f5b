// Reading camera raw frames of the camera's full size: a KIVORAW frame (12-bit packed and
// 16-bit), a Norva raw buffer and an S.two DPX frame, each from a file in a scratch directory;
// the KIVORAW frames also in four threads at once, as the engine's workers and prefetch threads
// read them. Each runs under glibc's heap settings and under the program's.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <unistd.h>

#include "bench/support/HeapSideBySide.h"
#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "FileIo/Kivo/ImgReadOpStwoDpx.h"
#include "FileIo/Kivo/KivoImg.h"
#include "FileIo/Norva/ImgReadOpNorvaRaw.h"
#include "FileIo/Norva/NorvaRawImg.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"

using namespace camerarawfixtures;

namespace
{
// Full sensor of the camera, and the Norva recording buffer's default frame.
const uint32_t SENSOR_WIDTH = 3424, SENSOR_HEIGHT = 2202;
const uint32_t NORVA_WIDTH = 3456, NORVA_HEIGHT = 2240;
const int STWO_WIDTH = 1920, STWO_HEIGHT = 1080;

struct Files
{
    testsupport::ScratchDir dir{"bench-cameraraw"};
    std::string kvo12, kvo16, norvaBuffer, stwo;

    Files()
    {
        const std::vector<uint16_t> sensor = samples12((size_t)SENSOR_WIDTH * SENSOR_HEIGHT);
        kvo12 = dir.file("frame12.kvo");
        testsupport::writeFile(kvo12, kvoV3(headerV3(SENSOR_WIDTH, SENSOR_HEIGHT, Kivo::KIVO_IT_BAYER12BITPACKED,
                                                     SENSOR_WIDTH, SENSOR_HEIGHT),
                                            pack12(sensor)));
        kvo16 = dir.file("frame16.kvo");
        testsupport::writeFile(
            kvo16, kvoV3(headerV3(SENSOR_WIDTH, SENSOR_HEIGHT, Kivo::KIVO_IT_BAYER16BIT, SENSOR_WIDTH, SENSOR_HEIGHT),
                         pack16(sensor)));
        norvaBuffer = dir.file("buffer.norva");
        testsupport::writeFile(norvaBuffer,
                               norva(2, NORVA_WIDTH, NORVA_HEIGHT, 1, samples12((size_t)NORVA_WIDTH * NORVA_HEIGHT)));
        stwo = dir.file("r48.dpx");
        testsupport::writeFile(stwo, stwoDpx(STWO_WIDTH, STWO_HEIGHT,
                                             std::string((size_t)4 * STWO_HEIGHT * (4 * STWO_WIDTH / 3), '\x5A')));
    }
};

Files& files()
{
    static Files f;
    return f;
}

// One read operation per frame, as the reader facade runs it, into an image object kept across frames.
template <class Op, class Image>
void readFrames(benchmark::State& state, const std::string& path, int64_t pixels)
{
    Image image;
    for (auto _ : state)
    {
        Op op(path, &image);
        ErrorValue ev = op.open();
        if (!ev.isError())
            ev = op.read(false);
        op.close();
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.m_planes[0][0]);
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * (int64_t)std::filesystem::file_size(path));
}

void BM_KivoRaw12BitFullSensor(benchmark::State& state)
{
    readFrames<Kivo::ImgReadOpKivoRaw, Kivo::Beam::KivoImg>(state, files().kvo12,
                                                            (int64_t)SENSOR_WIDTH * SENSOR_HEIGHT);
}

void BM_KivoRaw16BitFullSensor(benchmark::State& state)
{
    readFrames<Kivo::ImgReadOpKivoRaw, Kivo::Beam::KivoImg>(state, files().kvo16,
                                                            (int64_t)SENSOR_WIDTH * SENSOR_HEIGHT);
}

void BM_NorvaBufferFullFrame(benchmark::State& state)
{
    readFrames<Kivo::ImgReadOpNorvaRaw, Kivo::Beam::NorvaRawImg>(state, files().norvaBuffer,
                                                                 (int64_t)NORVA_WIDTH * NORVA_HEIGHT);
}

void BM_StwoDpxFullFrame(benchmark::State& state)
{
    readFrames<Kivo::Beam::ImgReadOpStwoDpx, Kivo::Beam::DpxImg>(state, files().stwo,
                                                                 (int64_t)STWO_WIDTH * STWO_HEIGHT * 3);
}
} // namespace

BENCHMARK(BM_KivoRaw12BitFullSensor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoRaw16BitFullSensor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NorvaBufferFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StwoDpxFullFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KivoRaw12BitFullSensor)->Unit(benchmark::kMillisecond)->Threads(4)->UseRealTime();
BENCHMARK(BM_KivoRaw16BitFullSensor)->Unit(benchmark::kMillisecond)->Threads(4)->UseRealTime();

int main(int argc, char** argv)
{
    return benchsupport::runWithBothHeapSettings(argc, argv);
}
