// One 2048 x 1556 RGB frame per iteration through the render path's other formats: the Cineon write op
// (10 bit) and read op, the TIFF write op (16 bit) and the JPEG write op, each over a buffered accessor
// on the local file system (JPEG by path in the accessor's directory).
#include <benchmark/benchmark.h>

#include "FileIo/Cin/OstraImgWriteOpCineon.h"
#include "FileIo/Cin/ZR/CinImg.h"
#include "FileIo/Cin/ZR/ImgReadOpCin.h"
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"
#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <boost/filesystem.hpp>

#include <memory>

namespace
{
const int kWidth = 2048;
const int kHeight = 1556;

// The frame, the output directory and the accessor that the benchmarks in this namespace share.
// The accessor is given a pointer to fs, so fs has to stay open and alive for as long as the
// accessor is in use.
struct Bench
{
    Bench()
        : dir((boost::filesystem::temp_directory_path() / boost::filesystem::unique_path("film-formats-%%%%-%%%%"))
                  .string()),
          image(3, kHeight, kWidth, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator())
    {
        boost::filesystem::create_directories(dir);
        fs.setUseDirectFile(false);
        fs.openUrl(dir, true, 0777);
        accessor.reset(new BufferedMemBlockFileAccessor(&fs, Kivo::Memory::StandardMemAllocator()));
        // The sum passes 16 bits towards the far corner and the mask wraps it: x = 2047, y = 1555,
        // c = 2 gives 99892, stored as 34356.
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    image.m_planes[c][y][x] = static_cast<unsigned short>((x * 31 + y * 17 + c * 5000) & 0xFFFF);
    }
    ~Bench()
    {
        // The accessor goes first because it works on fs, then the directory is closed and only
        // after that deleted. The error_code form of remove_all reports failure without throwing,
        // which matters in a destructor.
        accessor.reset();
        fs.closeUrl();
        boost::system::error_code ec;
        boost::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    FileSystemUrl fs;
    std::unique_ptr<BufferedMemBlockFileAccessor> accessor;
    Ravell::img<unsigned short> image;
};

// Built on the first call, which each benchmark makes before its timed loop, so filling the image
// is not counted as frame time.
Bench& bench()
{
    static Bench b;
    return b;
}

// Times op.write() alone, passing the same name in every iteration. The byte count comes from the
// caller and is not measured from the file. SkipWithError() does not leave the loop by itself,
// hence the break.
template <class Op>
void runWrite(benchmark::State& state, Op& op, const char* name, int64_t bytes)
{
    for (auto _ : state)
    {
        ErrorValue ev = op.write(name);
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes);
}

void BM_CineonWrite10Bit(benchmark::State& state)
{
    Ravell::OstraImgWriteOpCineon<unsigned short> op(bench().image, bench().accessor.get());
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    // Three 10-bit samples fit in one 32-bit word, so a pixel counts as 4 bytes; with the fixed
    // 2048 bytes that makes 12,748,800 per frame.
    runWrite(state, op, "frame.cin", 2048 + 4LL * kWidth * kHeight);
}
BENCHMARK(BM_CineonWrite10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CineonRead10Bit(benchmark::State& state)
{
    Ravell::OstraImgWriteOpCineon<unsigned short> op(bench().image, bench().accessor.get());
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    // Written once ahead of the loop, so the loop times reading only.
    op.write("read.cin");
    Kivo::Beam::CinImg image;
    for (auto _ : state)
    {
        Kivo::Beam::ImgReadOpCin reader(bench().dir + "/read.cin", &image);
        reader.setLutFileName("");
        ErrorValue ev = reader.open();
        // ev keeps the first error: read() runs only after a successful open(), and close() is
        // called either way without touching ev.
        if (!ev.isError())
            ev = reader.read(false);
        reader.close();
        if (ev.isError())
        {
            state.SkipWithError(ev.getMsg().c_str());
            break;
        }
        benchmark::DoNotOptimize(image.m_planes[0][0][0]);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * (2048 + 4LL * kWidth * kHeight));
}
BENCHMARK(BM_CineonRead10Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TiffWrite16Bit(benchmark::State& state)
{
    Ravell::OstraImgWriteOpTiff<unsigned short> op(bench().image, bench().accessor.get());
    // Three 16-bit samples are 6 bytes per pixel, 19,120,128 per frame.
    runWrite(state, op, "frame.tif", 6LL * kWidth * kHeight);
}
BENCHMARK(BM_TiffWrite16Bit)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_JpegWrite(benchmark::State& state)
{
    Ravell::OstraImgWriteOpJpeg<unsigned short> op(bench().image, bench().accessor.get());
    // Counted as 3 bytes per pixel, 9,560,064 per frame. The rate therefore refers to uncompressed
    // pixels and not to the length of the JPEG file.
    runWrite(state, op, "frame.jpg", 3LL * kWidth * kHeight);
}
BENCHMARK(BM_JpegWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
