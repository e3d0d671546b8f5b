/*
 * Drives output frames from a store of named images, through a sequence that numbers and names
 * them, into real image files in scratch directories. A frame enters the store under a name with
 * its metadata; the generator hands it to the sequences whose id matches, and each one expands its
 * path template from that metadata and writes through its format writer. In the tests that call a
 * sequence directly, addImage comes before the path is read or saveImage is called, because the
 * image and its metadata arrive there. Failures come back as an ErrorValue from a sequence, but
 * the generator and the preview setter throw them. The format test reads the files back with
 * oiiotool and compares them with the generated ramp.
 */
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "FileIo/Cin/OstraImgWriteOpCineon.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"
#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImageOutput/OutImages.h"
#include "ImageOutput/OutImageSequenceSingleFiles.h"
#include "ImageOutput/OutputGeneratorFile.h"
#include "ImageOutput/SaveCoordinator.h"
#include "Scripts/JobScriptRunner.h"
#include "tests/ImageOutput/sequences/OutputTestSupport.h"

using namespace outtest;

namespace
{
bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// A sequence with its own output file system, as the render queue sets one up.
struct Sequence
{
    // The template is handed over unexpanded, since its variables need the metadata of an image.
    // The id is the name under which the generator looks up this sequence's image in OutImages.
    // The check in the body is an EXPECT because the ASSERT macros return a value-less result and
    // do not compile in a constructor.
    Sequence(const std::string& pathTemplate, const std::string& globalDir, long firstNumber, const std::string& id,
             std::function<Ravell::OstraImgWriteOp<unsigned short>*(MemBlockFileAccessor*)> makeOp)
        : access(fileAccess()), sequence(new OutImageSequenceSingleFiles)
    {
        OutImageFileName name;
        name.setup(pathTemplate, globalDir);
        EXPECT_FALSE(sequence->init(firstNumber, name, makeOp(access->m_accessor), id).isError());
    }
    // Declared before the sequence so that the accessor exists when makeOp builds a writer over
    // it, and is destroyed after this struct's reference to the sequence. A generator sharing the
    // sequence must go first, so the tests declare it after the Sequence.
    std::unique_ptr<UrlFileAccessHandler> access;
    boost::shared_ptr<OutImageSequenceSingleFiles> sequence;
};

Ravell::OstraImgWriteOp<unsigned short>* dpx(MemBlockFileAccessor* accessor, long bits)
{
    auto* op = new Ravell::OstraImgWriteOpDpx<unsigned short>(placeholder(), accessor);
    // Sixteen bits need no conversion. Ten bits drop 16 - 10 = 6 low bits: 2000 is stored as 31,
    // which stands for about 1986 when scaled back, so the loss stays below one step of 64.
    op->setBitDepth(bits);
    // 10-bit files take the top bits of the 16-bit samples.
    if (bits == 10)
        op->setConversion(6, nullptr, nullptr, nullptr, nullptr);
    return op;
}
} // namespace

TEST(OutImages, EntriesShareThePlanesAndUnknownNamesAreEmpty)
{
    OutImages images;
    Image image = makeImage(3, 4, 6);
    images.setImg("grade.out", image, metaData("in.dpx", "R1", "", "", 0));
    images.setImg("empty.out", Image(), MetaDataMap());
    // Compares row addresses, not pixel values: equal pointers show that the store hands out the
    // same planes instead of a copy.
    EXPECT_EQ(images.getImg("grade.out").m_planes[0][1], image.m_planes[0][1]);
    EXPECT_EQ(images.getMetaData("grade.out").count("ImageMetaData"), 1u);
    // An image stored empty and a name never stored look the same to a caller: both have zero
    // color channels, and the lookup does not fail.
    EXPECT_EQ(images.getImg("empty.out").m_dc, 0);
    EXPECT_EQ(images.getImg("nothing").m_dc, 0);
    EXPECT_EQ(images.getMetaData("nothing").size(), 0u);

    // A second frame replaces the metadata of the name.
    images.setImg("grade.out", image, metaData("in2.dpx", "R2", "", "", 0));
    EXPECT_EQ(images.getMetaData("grade.out").count("ImageMetaData"), 1u);
}

// A preview needs one color channel and a plane whose Offs() is 0. The bit mode also selects the
// format: 8888 gives format 0, while a store without a preview reports 5551 and format 1. A
// refused image clears the preview accepted before it.
TEST(OutImages, PreviewMustBeOnePlaneWithoutRowOffset)
{
    OutImages images;
    EXPECT_EQ(images.getThumbnailBitmode(), 5551);
    EXPECT_EQ(images.getThumbnailImgFormat(), 1);

    Ravell::img<unsigned int> good(1, 3, 4, Ravell::Alignment(64, 1, 0, 1, 1), allocator());
    // Confirms the premise of the accepting case: with this explicit alignment, the four-column
    // plane has no row offset.
    ASSERT_EQ(good.m_planes[0].Offs(), 0);
    images.setThumbnailImg(good, 8888);
    EXPECT_EQ(images.getThumbnailBitmode(), 8888);
    EXPECT_EQ(images.getThumbnailImgFormat(), 0);
    EXPECT_EQ(images.getThumbnailImg().m_planes[0][0], good.m_planes[0][0]);

    Ravell::img<unsigned int> three(3, 3, 4, Ravell::Alignment(), allocator());
    try
    {
        images.setThumbnailImg(three, 5551);
        FAIL() << "accepted";
    }
    catch (const ErrorValue& error)
    {
        EXPECT_EQ(error.getMsg(),
                  "Internal error: OutImages::setThumbnail() failed.\n  - Preview image must not have 3 color channel "
                  "but 1.");
    }
    // The earlier 8888 preview is gone after the refusal. Bit mode and format are both 0 now, not
    // the initial 5551 and 1, so a refused preview can be told from one that was never set.
    EXPECT_EQ(images.getThumbnailImg().m_dc, 0);
    EXPECT_EQ(images.getThumbnailBitmode(), 0);
    EXPECT_EQ(images.getThumbnailImgFormat(), 0);

    // Rows padded to the default alignment carry an offset.
    Ravell::img<unsigned int> padded(1, 3, 5, Ravell::Alignment(), allocator());
    // Whether five columns get an offset depends on the default alignment, so the refusal is
    // expected only when there is one.
    if (padded.m_planes[0].Offs() != 0)
    {
        EXPECT_THROW(images.setThumbnailImg(padded, 5551), ErrorValue);
        EXPECT_EQ(images.getThumbnailBitmode(), 0);
    }
}

TEST(OutImageSequenceSingleFiles, NumbersFramesFromTheFirstNumber)
{
    testsupport::ScratchDir dir("imageoutput");
    Sequence s(dir.path() + "/shot_####.dpx", "", 100, "main", [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    ASSERT_FALSE(s.sequence->addImage(makeImage(3, 2, 2), metaData("in.dpx", "", "", "", 0)).isError());
    EXPECT_EQ(s.sequence->getFilePath(0), "shot_0100.dpx");
    // The number is first number plus frame index, and the four # marks are a minimum width: 100 +
    // 12345 = 12445 keeps all five digits, while 100 + 0 is padded to 0100. The result is the file
    // name without its directory.
    EXPECT_EQ(s.sequence->getFilePath(12345), "shot_12445.dpx");
    EXPECT_EQ(s.sequence->getImageName(7), "shot_0107.dpx");
    EXPECT_EQ(s.sequence->getImageCounter(7), 107);

    // Without # marks every index gives the same name, so saving index 5 has to succeed on the
    // file that index 0 has just written. Both saves use the one image added before.
    Sequence fixed(dir.path() + "/still.dpx", "", 0, "main", [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    ASSERT_FALSE(fixed.sequence->addImage(makeImage(3, 2, 2), metaData("in.dpx", "", "", "", 0)).isError());
    EXPECT_EQ(fixed.sequence->getFilePath(0), "still.dpx");
    EXPECT_EQ(fixed.sequence->getFilePath(5), "still.dpx");
    ASSERT_FALSE(fixed.sequence->saveImage(0, "").isError());
    ASSERT_FALSE(fixed.sequence->saveImage(5, "").isError());
    EXPECT_TRUE(exists(dir.file("still.dpx")));
}

TEST(OutImageSequenceSingleFiles, FirstImageFixesANumberOfMinusOne)
{
    // With a first number of -1, the position in the first image's metadata, 40, becomes the first
    // number. It is then fixed: position 77 of the second image changes nothing, and index 2 gives
    // 40 + 2 = 42.
    testsupport::ScratchDir dir("imageoutput");
    Sequence s(dir.path() + "/f_####.dpx", "", -1, "main", [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    ASSERT_FALSE(s.sequence->addImage(makeImage(3, 2, 2), metaData("in.dpx", "", "", "", 0, 40)).isError());
    EXPECT_EQ(s.sequence->getFirstNumber(), 40);
    ASSERT_FALSE(s.sequence->addImage(makeImage(3, 2, 2), metaData("other.dpx", "", "", "", 0, 77)).isError());
    EXPECT_EQ(s.sequence->getFirstNumber(), 40);
    EXPECT_EQ(s.sequence->getFilePath(2), "f_0042.dpx");
}

TEST(OutImageSequenceSingleFiles, RefusesFramesWithoutUsableMetadataOrWriter)
{
    testsupport::ScratchDir dir("imageoutput");
    Sequence s(dir.path() + "/f_####.dpx", "", 0, "main", [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    MetaDataMap wrongType;
    wrongType.add(new MetaDatum("ImageMetaData", boost::any(std::string("record"))));
    MetaDataMap nullRecord;
    // The entry holds the right pointer type, so the cast succeeds and the null pointer inside is
    // what gets refused. It reports the same message as a map without the entry; only a wrong type
    // adds "(cast failed)".
    nullRecord.add(new MetaDatum("ImageMetaData", boost::any(boost::shared_ptr<ImageMetaData>())));
    const struct
    {
        MetaDataMap map;
        const char* error;
    } rows[] = {{MetaDataMap(), "Missing ImageMetaData"},
                {nullRecord, "Missing ImageMetaData"},
                {wrongType, "Missing ImageMetaData (cast failed)"}};
    for (const auto& row : rows)
        EXPECT_EQ(s.sequence->addImage(makeImage(3, 2, 2), row.map).getMsg(), row.error);

    // Never initialised, so it has no writer. Adding and saving both report this, and addImage
    // does so although its metadata is usable.
    OutImageSequenceSingleFiles noWriter;
    EXPECT_EQ(noWriter.addImage(makeImage(3, 2, 2), metaData("a.dpx", "", "", "", 0)).getMsg(),
              "Internal error: No file writer specified.");
    EXPECT_EQ(noWriter.saveImage(0, "").getMsg(), "Internal error: No file writer specified.");
}

TEST(OutImageSequenceSingleFiles, BenchmarkMeasuresTheSaveRate)
{
    testsupport::ScratchDir dir("imageoutput");
    Sequence s(dir.path() + "/f_####.dpx", "", 0, "main", [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    s.sequence->setFramerateBenchmarkOn(true);
    // A rate needs the time between two saves, so -1 stands for "not measured" both before the
    // first save and after it.
    EXPECT_EQ(s.sequence->getSaveRate(), -1.0);
    ASSERT_FALSE(s.sequence->addImage(makeImage(3, 2, 2), metaData("a.dpx", "", "", "", 0)).isError());
    ASSERT_FALSE(s.sequence->saveImage(0, "").isError());
    EXPECT_EQ(s.sequence->getSaveRate(), -1.0);
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // No image is added between the saves, so the interval is mainly the sleep. It lasts at least
    // 40 ms, which caps the rate at 1 / 0.04 = 25, with 0.1 to spare for rounding. The lower bound
    // of 2 allows the interval to grow to half a second.
    ASSERT_FALSE(s.sequence->saveImage(1, "").isError());
    // 25 frames per second for 40 ms; a loaded machine only makes it slower.
    EXPECT_GT(s.sequence->getSaveRate(), 2.0);
    EXPECT_LE(s.sequence->getSaveRate(), 25.1);
}

namespace
{
struct FormatCase
{
    const char* name;
    const char* path; // below the scratch directory
    std::function<Ravell::OstraImgWriteOp<unsigned short>*(MemBlockFileAccessor*)> makeOp;
    // Text that $format must put into the expanded directory for this writer and bit depth.
    const char* format;
    int tolerance; // on 16-bit values; -1: only the size is compared
};
} // namespace

TEST(OutputGeneratorFile, WritesEveryFormatWithTheNameTemplates)
{
    // The tolerances follow the formats: 16-bit DPX and TIFF must return every sample exactly,
    // 10-bit DPX may lose one step of 64, and JPEG is lossy. Each template uses $format, so the
    // directory shows which writer supplied the name.
    const FormatCase cases[] = {
        {"dpx16", "$globaldir/$reel/$scene-$take/$format/$inputfile$timecode_####.dpx",
         [](MemBlockFileAccessor* a) { return dpx(a, 16); }, "dpx_16bit", 0},
        {"dpx10", "$globaldir/$reel/$resolution/$format/out.####.dpx",
         [](MemBlockFileAccessor* a) { return dpx(a, 10); }, "dpx_10bit", 64},
        {"tiff16", "$globaldir/$reel/$format/$inputfile####.tif",
         [](MemBlockFileAccessor* a)
         {
             auto* op = new Ravell::OstraImgWriteOpTiff<unsigned short>(placeholder(), a);
             op->setBitDepth(16);
             return op;
         },
         "tiff_16bit", 0},
        {"cineon", "$globaldir/$reel/$format/c_####.cin",
         [](MemBlockFileAccessor* a)
         {
             auto* op = new Ravell::OstraImgWriteOpCineon<unsigned short>(placeholder(), a);
             op->setConversion(6, nullptr, nullptr, nullptr, nullptr);
             return op;
         },
         "cineon", -1},
        {"jpeg", "$globaldir/$reel/$format/j_####.jpg",
         [](MemBlockFileAccessor* a) { return new Ravell::OstraImgWriteOpJpeg<unsigned short>(placeholder(), a); },
         "jpeg", 1800},
    };
    for (const FormatCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        testsupport::ScratchDir dir("imageoutput");
        // The scratch directory serves as $globaldir, and the id equals the name used in setImg
        // below; with another id the generator would find no metadata and throw.
        Sequence s(c.path, dir.path(), 100, "grade.out", c.makeOp);
        OutputGeneratorFile generator({s.sequence}, nullptr);
        JobScriptRunner runner;
        for (int frame = 0; frame < 2; ++frame)
        {
            OutImages images;
            // The largest sample at this size is 7 * 2000 + 5 * 1500 + 2 * 8000 + 2000 = 39500, so
            // the ramp fits 16 bits without wrapping.
            images.setImg("grade.out", makeImage(3, 6, 8),
                          metaData("/scans/A001_C002_0042.dpx", "R1", "S2", "T3", 0x01020304));
            // The second argument is the index that numbers the file. The 500 in the first does
            // not show up in the name: frames 0 and 1 become 0100 and 0101.
            const ImageDefinition request(500 + frame, frame, "A001_C002_0042.dpx", "", 0);
            ASSERT_NO_THROW(
                generator.generateOutput(images, request, runner, "", OutputGenerator::ExtraStatusInfoMessage));
        }
        const std::string expectedDir = s.sequence->getOutImageFileName().getDirectory();
        // A prefix test: the 4 is the length of "/R1/", so the expanded directory must start with
        // the scratch directory followed by the reel name.
        EXPECT_EQ(expectedDir.compare(0, dir.path().size() + 4, dir.path() + "/R1/"), 0) << expectedDir;
        EXPECT_NE(expectedDir.find(c.format), std::string::npos) << expectedDir;
        std::vector<std::string> files;
        for (int frame = 0; frame < 2; ++frame)
        {
            const std::string file = expectedDir + s.sequence->getFilePath(frame);
            // Stops before oiiotool is started on a file that was not written.
            ASSERT_TRUE(exists(file)) << file;
            EXPECT_NE(file.find(frame == 0 ? "0100" : "0101"), std::string::npos) << file;
            files.push_back(file);
        }
        // Both frames through one oiiotool.
        const std::vector<OiioView> seen = viewWithOiio(files, c.tolerance >= 0, 8, 6);
        for (int frame = 0; frame < 2; ++frame)
        {
            const std::string& file = files[frame];
            EXPECT_EQ(seen[frame].size, "8 6") << file;
            if (c.tolerance < 0)
                continue;
            const Pixels& p = seen[frame].pixels;
            // The view resets its pixels to width 0 unless oiiotool printed exactly 8 * 6 * 3 =
            // 144 values. Going on would then index an empty vector in at().
            ASSERT_EQ(p.width, 8) << file;
            int worst = 0;
            for (int ch = 0; ch < 3; ++ch)
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x)
                        worst = std::max(worst, std::abs(static_cast<int>(p.at(ch, y, x)) - sample(ch, y, x)));
            EXPECT_LE(worst, c.tolerance) << file;
        }
    }
}

TEST(OutputGeneratorFile, ExpandedNamesFromMetadata)
{
    testsupport::ScratchDir dir("imageoutput");
    Sequence s("$globaldir/$reel/$scene-$take/$format/$inputfile$timecode_####.dpx", dir.path(), 100, "grade.out",
               [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    OutputGeneratorFile generator({s.sequence}, nullptr);
    OutImages images;
    images.setImg("grade.out", makeImage(3, 2, 2), metaData("/scans/A001_C002_0042.dpx", "R1", "S2", "T3", 0x01020304));
    generator.generateOutput(images, ImageDefinition(1, 3), JobScriptRunner(), "",
                             OutputGenerator::ExtraStatusInfoMessage);
    // $inputfile drops the directory, the extension and the trailing frame number, leaving
    // "A001_C002_". $timecode is the packed value in decimal: 0x01020304 is 16909060. The index 3
    // added to the first number 100 gives 0103.
    EXPECT_TRUE(exists(dir.path() + "/R1/S2-T3/dpx_16bit/A001_C002_16909060_0103.dpx"));
}

TEST(OutputGeneratorFile, MetadataThatWouldLeaveTheRootFailsTheFrame)
{
    testsupport::ScratchDir dir("imageoutput");
    testsupport::ScratchDir outside("imageoutput-outside");
    // The climb comes through $seqdir, the input file's directory, which keeps its ".." parts
    // where a reel name would have them replaced. The root is the part of the template before that
    // variable, here the scratch directory plus "/out/".
    Sequence s("$globaldir/out/$seqdir/f_####.dpx", dir.path(), 0, "grade.out",
               [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    OutputGeneratorFile generator({s.sequence}, nullptr);
    OutImages images;
    // A reel name cannot climb: it is made a plain directory name.
    images.setImg("grade.out", makeImage(3, 2, 2),
                  metaData("../../../../../../../" + outside.path() + "/a.dpx", "", "", "", 0));
    try
    {
        generator.generateOutput(images, ImageDefinition(0, 0), JobScriptRunner(), "",
                                 OutputGenerator::ExtraStatusInfoMessage);
        FAIL() << "frame written to " << s.sequence->getOutImageFileName().getDirectory();
    }
    catch (const ErrorValue& error)
    {
        EXPECT_NE(error.getMsg().find("lies outside the output root '" + dir.path() + "/out/'"), std::string::npos)
            << error.getMsg();
    }
    // The frame must fail before anything is written, so the target directory is checked as well
    // as the message.
    EXPECT_FALSE(exists(outside.path() + "/f_0000.dpx"));
}

TEST(OutputGeneratorFile, FirstFailingSequenceEndsTheFrame)
{
    testsupport::ScratchDir dir("imageoutput");
    Sequence first(dir.path() + "/a/f_####.dpx", "", 0, "grade.out",
                   [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    Sequence missing(dir.path() + "/b/f_####.dpx", "", 0, "nothing.out",
                     [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    Sequence third(dir.path() + "/c/f_####.dpx", "", 0, "grade.out",
                   [](MemBlockFileAccessor* a) { return dpx(a, 16); });
    // Sequences run in list order. The second asks for a name that is not in the store, gets empty
    // metadata and fails, which the generator turns into an exception before the third starts.
    OutputGeneratorFile generator({first.sequence, missing.sequence, third.sequence}, nullptr);
    OutImages images;
    images.setImg("grade.out", makeImage(3, 2, 2), metaData("in.dpx", "", "", "", 0));
    try
    {
        generator.generateOutput(images, ImageDefinition(0, 0), JobScriptRunner(), "",
                                 OutputGenerator::ExtraStatusInfoMessage);
        FAIL() << "no error";
    }
    catch (const ErrorValue& error)
    {
        EXPECT_EQ(error.getMsg(), "Missing ImageMetaData");
    }
    // The file of the first sequence stays on disk: a later failure does not undo finished output.
    EXPECT_TRUE(exists(dir.path() + "/a/f_0000.dpx"));
    EXPECT_FALSE(exists(dir.path() + "/c/f_0000.dpx"));
}

TEST(OutputGeneratorFile, SkipOutputRegistersASkippedFrame)
{
    // Declared before the generator, which keeps a plain pointer to it, so it is destroyed after
    // the generator.
    SaveCoordinator coordinator(2, nullptr, nullptr);
    OutputGeneratorFile generator({}, &coordinator);
    generator.skipOutput(ImageDefinition(10, 0));
    // The count is read only after processing has finished. A skipped frame counts as a saved item
    // although no sequence wrote a file.
    coordinator.waitForProcessing();
    EXPECT_EQ(coordinator.savedItems(), 1);
    // The coordinator is optional: with a null pointer, skipping a frame must simply return.
    OutputGeneratorFile withoutCoordinator({}, nullptr);
    withoutCoordinator.skipOutput(ImageDefinition(10, 0));
}
