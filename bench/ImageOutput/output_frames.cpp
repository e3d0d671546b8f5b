// The render queue's output path: one 2048x1556 frame written through an output sequence per
// iteration, and the save coordinator's cost of ordering frames from two producers.

#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

#include <benchmark/benchmark.h>
#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "FileIo/ImageMetaData.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutImageSequenceSingleFiles.h"
#include "ImageOutput/OutputGeneratorFile.h"
#include "ImageOutput/SaveCoordinator.h"
#include "Scripts/JobScriptRunner.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/MetaData/MetaDataMap.h"

namespace
{
Kivo::Memory::StandardMemAllocator allocator;

// mkdtemp() fills in the X characters in place, so the template is a writable array, and it is
// copied into the returned string. On failure the result is plain /tmp, which removeDir() leaves
// alone.
std::string scratchDir()
{
    char templ[] = "/tmp/bench-imageoutput-XXXXXX";
    return mkdtemp(templ) ? templ : "/tmp";
}

void removeDir(const std::string& dir)
{
    std::error_code ec;
    // The prefix is exactly 22 characters long. For the fallback "/tmp" the comparison sees only 4
    // characters and fails, so the system's temporary directory is never deleted.
    if (dir.compare(0, 22, "/tmp/bench-imageoutput") == 0)
        std::filesystem::remove_all(dir, ec);
}

MetaDataMap frameMetaData()
{
    boost::shared_ptr<ImageMetaData> record(new ImageMetaData);
    record->setFileName("/scans/A001_C002_0001.dpx");
    record->setReelName("A001");
    MetaDataMap map;
    // The any holds a boost::shared_ptr<ImageMetaData>, and any_cast needs that exact type;
    // changing the pointer type here would make such a cast fail.
    map.add(new MetaDatum("ImageMetaData", boost::any(record)));
    return map;
}

// Per-frame log lines would be timed along with the frames.
void quietLog()
{
    LoggerSingleton::Instance()->enableAll(false);
}

void BM_WriteDpx10Frame(benchmark::State& state)
{
    quietLog();
    const std::string dir = scratchDir();
    Ravell::img<unsigned short> image(3, 1556, 2048, Ravell::Alignment(), allocator);
    for (long c = 0; c < 3; ++c)
        for (long y = 0; y < 1556; ++y)
            for (long x = 0; x < 2048; ++x)
                image.m_planes[c][y][x] = static_cast<unsigned short>((x * 31 + y * 17 + c * 1000) & 0xFFFF);
    {
        // The enclosing braces end the lives of the access handler, sequence and generator before
        // removeDir() deletes the directory they write into.
        UrlFileAccessHandler access;
        access.m_fileSystem->setUseDirectFile(false);
        // The write op is constructed on an empty image; the real pixels are handed over for each
        // frame through images.setImg().
        Ravell::img<unsigned short> placeholder;
        auto* op = new Ravell::OstraImgWriteOpDpx<unsigned short>(placeholder, access.m_accessor);
        op->setBitDepth(10);
        op->setConversion(6, nullptr, nullptr, nullptr, nullptr);
        boost::shared_ptr<OutImageSequenceSingleFiles> sequence(new OutImageSequenceSingleFiles);
        OutImageFileName name;
        name.setup("$globaldir/$reel/$format/frame_####.dpx", dir);
        // Keep "grade.out" the same here and in setImg() below, as it is the name that both the
        // sequence and the image carry.
        sequence->init(0, name, op, "grade.out");
        OutputGeneratorFile generator({sequence}, nullptr);
        const MetaDataMap metaData = frameMetaData();
        JobScriptRunner runner;
        int frame = 0;
        for (auto _ : state)
        {
            OutImages images;
            images.setImg("grade.out", image, metaData);
            // A few file names, rewritten in turn, keep the scratch space small.
            generator.generateOutput(images, ImageDefinition(frame, frame % 4), runner, "",
                                     OutputGenerator::ExtraStatusInfoMessage);
            // The first number keeps growing while the second cycles through 0 to 3: frame 6 is
            // passed as (6, 2).
            ++frame;
        }
        // Pixel data only, 12,746,752 bytes per frame; the file header is left out.
        state.SetBytesProcessed(state.iterations() * 2048L * 1556L * 4L);
    }
    removeDir(dir);
}
BENCHMARK(BM_WriteDpx10Frame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ordering only: frames that save nothing, registered by two producers in turn.
void BM_OrderFrames(benchmark::State& state)
{
    quietLog();
    SaveCoordinator coordinator(2, nullptr, nullptr);
    const int frames = 200;
    for (auto _ : state)
    {
        // This thread registers 1, 3 to 199 while the benchmark's own thread registers 0, 2 to
        // 198, so each of the 200 numbers arrives once, in an interleaving that varies. Starting
        // and joining the thread is part of the measured time.
        std::thread odd(
            [&]
            {
                for (int j = 1; j < frames; j += 2)
                    coordinator.skipItem(ImageDefinition(j, j));
            });
        for (int j = 0; j < frames; j += 2)
            coordinator.skipItem(ImageDefinition(j, j));
        // Joining first makes sure all 200 frames are registered before the wait. The queue is
        // flushed last, because the next iteration registers the same numbers again.
        odd.join();
        coordinator.waitForProcessing();
        coordinator.flushQueue();
    }
    state.SetItemsProcessed(state.iterations() * frames);
}
BENCHMARK(BM_OrderFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
} // namespace
