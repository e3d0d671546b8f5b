// DPX files exchanged with OpenImageIO's oiiotool and ImageMagick's convert, both ways.
#include <gtest/gtest.h>

#include <sstream>

#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
const int W = 13; // odd sizes: packed lines end inside a word, three-line groups end short
const int H = 7;

// Pixel values in what "oiiotool --dumpdata" printed, as codes of the given bits: one line per
// pixel "Pixel (x, y): v v v (f f f)", taken from the normalised values in parentheses.
std::vector<long> dumpCodes(const std::string& out, int bits)
{
    // Adding 0.5 before the cast rounds to the nearest code, which absorbs the error of the
    // printed decimals: at 10 bits 0.5 becomes 511.5 + 0.5 = 512.
    std::vector<long> values;
    for (const testsupport::DumpedPixel& p : testsupport::dumpedPixels(out))
        for (double f : p.values)
            values.push_back(static_cast<long>(f * ((1 << bits) - 1) + 0.5));
    return values;
}

// "oiiotool --dumpdata" of several files, from one oiiotool; `options` come first.
std::vector<std::string> oiioDumps(const std::vector<std::string>& paths, std::vector<std::string> options = {})
{
    // The options are taken by value so that the dump flag can be added behind the caller's own.
    options.push_back("--dumpdata");
    const testsupport::PerFileOutput read = testsupport::oiiotoolPerFile(options, paths);
    // A fatal assertion cannot be used in a function that returns a value, so a failed run is
    // recorded here and the callers' size checks stop the test.
    EXPECT_EQ(0, read.status);
    return read.texts;
}

// Samples as ImageMagick reads them, without a colour-space conversion, 16 bits each.
std::vector<long> magickDump(const std::string& path, const std::string& map)
{
    // Returns an empty list when the program fails, which the callers catch by comparing the
    // sample count. The map names the channels and their order in the raw output, for example
    // "rgb" or "gray".
    std::string out;
    if (runProgram(
            {"/usr/bin/convert", path, "-set", "colorspace", "sRGB", "-depth", "16", "-endian", "LSB", map + ":-"},
            &out) != 0)
        return {};
    std::vector<long> values;
    // Joins low byte and high byte, as asked for with LSB: 0x34, 0x12 gives 0x1234. The uint8_t
    // casts stop bytes above 0x7F from being sign-extended.
    for (size_t i = 0; i + 1 < out.size(); i += 2)
        values.push_back(uint8_t(out[i]) | (uint8_t(out[i + 1]) << 8));
    return values;
}

// Rescales a 16-bit value to the full range of the given depth, rounding to nearest: 65535 becomes
// 1023 at 10 bits and 32768 becomes 512. At 16 bits it returns the value unchanged.
long toCode(long v16, int bits)
{
    return static_cast<long>(static_cast<double>(v16) * ((1 << bits) - 1) / 65535.0 + 0.5);
}

// Shared setup for the exchange tests. All of them need both tools, so a machine lacking either
// one skips them instead of failing.
class DpxInterop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!haveProgram("oiiotool") || !haveProgram("/usr/bin/convert"))
            GTEST_SKIP() << "oiiotool or ImageMagick missing";
    }

    // Our 16-bit RGB file of the test pattern, the source of every conversion by the tools.
    std::string writeSource(const testsupport::ScratchDir& dir)
    {
        // Image sizes are passed as channels, height, width, matching the planes' [channel][y][x]
        // indexing. The image stays in the fixture so a test can compare its results with it after
        // the tools have run.
        m_source = makeImage(3, H, W);
        fillPattern(*m_source, 3);
        DirAccessor files(dir.path());
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*m_source, files.accessor());
        // Non-fatal because the function returns the path; if the write fails, the tool run that
        // follows has no valid source.
        EXPECT_FALSE(op.write("source.dpx").isError());
        return dir.file("source.dpx");
    }

    // Empty until writeSource runs, so a test must call that before reading it.
    std::unique_ptr<Image> m_source;
};

// Writes the pattern in several layouts, then has both tools decode each file and compares every
// sample with the image it came from. This checks the writer without involving our reader.
TEST_F(DpxInterop, OurFilesOpenInBothToolsWithTheSamePixels)
{
    testsupport::ScratchDir dir("dpx-ours");
    struct Case
    {
        int channels;
        long bits;
        Kivo::ByteOrder order;
        // The sample type that must appear in oiiotool's verbose info.
        const char* oiioType;
    };
    const Case cases[] = {{3, 10, Kivo::ByteOrderBigEndian, "uint10"}, {3, 10, Kivo::ByteOrderLittleEndian, "uint10"},
                          {3, 16, Kivo::ByteOrderBigEndian, "uint16"}, {3, 16, Kivo::ByteOrderLittleEndian, "uint16"},
                          {4, 16, Kivo::ByteOrderBigEndian, "uint16"}, {1, 16, Kivo::ByteOrderLittleEndian, "uint16"}};
    // Ours first, then one oiiotool reads them all.
    std::vector<std::unique_ptr<Image>> images;
    // Filled in step with images, so one index n serves cases, images, paths and dumps alike.
    std::vector<std::string> paths;
    for (const Case& c : cases)
    {
        auto im = makeImage(c.channels, H, W);
        fillPattern(*im, 11);
        DirAccessor files(dir.path());
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
        op.setBitDepth(c.bits);
        op.setConversion(c.bits == 10 ? 6 : 0, nullptr, nullptr, nullptr, nullptr);
        op.byteOrder = c.order;
        // The running number keeps names distinct, since several cases share depth and channel
        // count.
        const std::string name = "ours_" + std::to_string(paths.size()) + ".dpx";
        ASSERT_FALSE(op.write(name).isError());
        paths.push_back(dir.file(name));
        images.push_back(std::move(im));
    }
    // The info flags put size and sample type into the same text as the pixels, so one run serves
    // both the header checks and the pixel checks.
    const std::vector<std::string> dumps = oiioDumps(paths, {"--info", "-v"});
    for (size_t n = 0; n < paths.size(); ++n)
    {
        const Case& c = cases[n];
        const Image* im = images[n].get();
        const std::string& path = paths[n];
        SCOPED_TRACE(std::to_string(c.channels) + " channels " + std::to_string(c.bits) + " bit " +
                     (c.order == Kivo::ByteOrderBigEndian ? "big" : "little") + "-endian");

        const std::string& info = dumps[n];
        ASSERT_FALSE(info.empty());
        EXPECT_NE(info.find(std::to_string(W) + " x    " + std::to_string(H)), std::string::npos) << info;
        EXPECT_NE(info.find(c.oiioType), std::string::npos) << info;

        const std::vector<long> oiio = dumpCodes(info, static_cast<int>(c.bits));
        // The map must yield as many samples per pixel as the case has channels, or the size check
        // below fails.
        const std::vector<long> magick = magickDump(path, c.channels == 1 ? "gray" : c.channels == 4 ? "rgba" : "rgb");
        // Both lists are indexed without bounds checks below, so their sizes must match first: 13
        // * 7 * 3 = 273 samples for RGB.
        ASSERT_EQ(oiio.size(), static_cast<size_t>(W * H * c.channels));
        ASSERT_EQ(magick.size(), static_cast<size_t>(W * H * c.channels));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    const unsigned short v = im->m_planes[ch][y][x];
                    // Both dumps are interleaved by pixel while the image is stored in planes.
                    // With three channels, pixel (2, 1), channel 1 is sample (13 + 2) * 3 + 1 =
                    // 46.
                    const size_t i = static_cast<size_t>((y * W + x) * c.channels + ch);
                    // A 10-bit file must hold the sample's top ten bits, truncated and not
                    // rounded: 1000 gives 15, although 1000 * 1023 / 65535 is about 15.6.
                    const long expected = c.bits == 10 ? (v >> 6) : v;
                    ASSERT_EQ(oiio[i], expected) << "oiiotool " << x << "," << y;
                    // ImageMagick's output is always 16 bits wide here, so a 10-bit code has to be
                    // scaled back before comparing; 16-bit samples compare directly.
                    ASSERT_EQ(c.bits == 10 ? toCode(magick[i], 10) : magick[i], expected)
                        << "ImageMagick " << x << "," << y;
                }
    }
}

// One file for a tool to write and our reader to read back.
struct ToolCase
{
    const char* name;
    // The depth the reader must report, and the scale on which codes are compared.
    int bits;
    std::vector<std::string> args; // the tool's command after the source path, the target path appended
    // Selects the program that writes the file and also the one that supplies the reference
    // values, and with it the tolerance against the source.
    bool magick;
};

// The tools write the same picture in many layouts, and our reader must agree exactly with what
// each tool reads from its own file. A second, looser comparison with the source catches a file
// that both sides read alike but that holds the wrong picture.
TEST_F(DpxInterop, TheirFilesReadWithTheSameValues)
{
    testsupport::ScratchDir dir("dpx-theirs");
    // through a TIFF copy, so the tools write their own defaults and take nothing from our header
    const std::string source = dir.file("source.tif");
    // Calling writeSource here also fills m_source, which the last comparison in this test needs.
    ASSERT_EQ(runProgram({"oiiotool", writeSource(dir), "-o", source}), 0);
    // The 8- and 16-bit oiiotool cases ask for "Packed" explicitly, because the reader refuses
    // filled files at those depths, as FilledEightAndSixteenBitFilesAreRefused checks.
    const std::vector<ToolCase> cases = {
        {"oiio 8 bit", 8, {"-d", "uint8", "--attrib", "dpx:Packing", "Packed"}, false},
        {"oiio 10 bit filled A little-endian", 10, {"-d", "uint10"}, false},
        {"oiio 10 bit filled A big-endian", 10, {"-d", "uint10", "--attrib", "oiio:Endian", "big"}, false},
        {"oiio 10 bit filled B", 10, {"-d", "uint10", "--attrib", "dpx:Packing", "Filled, method B"}, false},
        {"oiio 10 bit filled B big-endian",
         10,
         {"-d", "uint10", "--attrib", "dpx:Packing", "Filled, method B", "--attrib", "oiio:Endian", "big"},
         false},
        {"oiio 10 bit packed", 10, {"-d", "uint10", "--attrib", "dpx:Packing", "Packed"}, false},
        {"oiio 10 bit packed big-endian",
         10,
         {"-d", "uint10", "--attrib", "dpx:Packing", "Packed", "--attrib", "oiio:Endian", "big"},
         false},
        {"oiio 12 bit packed", 12, {"-d", "uint12"}, false},
        {"oiio 12 bit packed big-endian", 12, {"-d", "uint12", "--attrib", "oiio:Endian", "big"}, false},
        {"oiio 16 bit little-endian", 16, {"-d", "uint16", "--attrib", "dpx:Packing", "Packed"}, false},
        {"oiio 16 bit big-endian",
         16,
         {"-d", "uint16", "--attrib", "dpx:Packing", "Packed", "--attrib", "oiio:Endian", "big"},
         false},
        {"ImageMagick 8 bit", 8, {"-depth", "8"}, true},
        {"ImageMagick 10 bit", 10, {"-depth", "10"}, true},
        {"ImageMagick 12 bit", 12, {"-depth", "12"}, true},
        {"ImageMagick 16 bit", 16, {"-depth", "16"}, true},
    };
    // Every oiiotool target from one oiiotool, each from a fresh read of the source (its command is a
    // stack: the attributes of one target must not reach the next); ImageMagick's one by one.
    std::vector<std::string> targets;
    std::vector<std::vector<std::string>> oiioWrites;
    std::vector<std::string> oiioTargets;
    for (const ToolCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string target = dir.file("theirs_" + std::to_string(targets.size()) + ".dpx");
        // Recorded for both tools, so targets lines up with cases, while oiioTargets holds just
        // the oiiotool files in the same relative order.
        targets.push_back(target);
        std::vector<std::string> cmd = {source};
        cmd.insert(cmd.end(), c.args.begin(), c.args.end());
        if (c.magick)
        {
            // convert takes its program name first and the target last. The oiiotool commands
            // leave the program name out, since runToolInChunks is given it separately.
            cmd.insert(cmd.begin(), "/usr/bin/convert");
            cmd.push_back(target);
            ASSERT_EQ(runProgram(cmd), 0);
            continue;
        }
        cmd.insert(cmd.end(), {"-o", target});
        oiioWrites.push_back(cmd);
        oiioTargets.push_back(target);
    }
    // Must finish before the dumps below, which read the files it creates.
    ASSERT_EQ(testsupport::runToolInChunks({"oiiotool"}, oiioWrites, nullptr, testsupport::ToolOutput::Stdout), 0);
    const std::vector<std::string> dumps = oiioDumps(oiioTargets);
    // Counts oiiotool cases alone, because dumps has no entries for ImageMagick's files; n would
    // go wrong as soon as an ImageMagick case stood before an oiiotool one.
    size_t oiioIndex = 0;
    for (size_t n = 0; n < cases.size(); ++n)
    {
        const ToolCase& c = cases[n];
        const std::string& target = targets[n];
        SCOPED_TRACE(c.name);
        ReadResult r = readDpx(target);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        ASSERT_EQ(r.info.width, W);
        ASSERT_EQ(r.info.height, H);
        EXPECT_EQ(r.info.depth, c.bits);

        // the tools' own reading of their file is the reference
        std::vector<long> ref = c.magick ? magickDump(target, "rgb") : dumpCodes(dumps[oiioIndex++], c.bits);
        // magickDump returns 16-bit samples, so they are brought to codes of the file's depth;
        // dumpCodes has done that already.
        if (c.magick)
            for (long& v : ref)
                v = toCode(v, c.bits);
        ASSERT_EQ(ref.size(), static_cast<size_t>(W * H * 3));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                for (int ch = 0; ch < 3; ++ch)
                {
                    const long refCode = ref[static_cast<size_t>((y * W + x) * 3 + ch)];
                    const unsigned short ours = r.image->m_planes[ch][y][x];
                    // No tolerance here: the reader's 16-bit sample must be exactly what scaleCode
                    // makes of the tool's code.
                    ASSERT_EQ(ours, scaleCode(static_cast<unsigned>(refCode), c.bits))
                        << "pixel " << x << "," << y << " channel " << ch;
                    // and close to the source before the tool quantised it (ImageMagick rounds coarser)
                    const long src = m_source->m_planes[ch][y][x];
                    // Both values are reduced to the file's depth first, so the allowance counts
                    // code steps: one for oiiotool, two for ImageMagick.
                    ASSERT_LE(std::abs(toCode(ours, c.bits) - toCode(src, c.bits)), c.magick ? 2 : 1);
                }
    }
}
// A one-channel file must come back as three equal planes, whichever side wrote it and in either
// byte order.
TEST_F(DpxInterop, OneChannelFilesReadAsGreyWithTheToolsValues)
{
    testsupport::ScratchDir dir("dpx-luma");
    auto im = makeImage(1, H, W);
    fillPattern(*im, 5);
    std::vector<std::string> files;
    // ours in both byte orders
    for (Kivo::ByteOrder order : {Kivo::ByteOrderBigEndian, Kivo::ByteOrderLittleEndian})
    {
        DirAccessor out(dir.path());
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, out.accessor());
        op.byteOrder = order;
        const std::string name = order == Kivo::ByteOrderBigEndian ? "ours_be.dpx" : "ours_le.dpx";
        ASSERT_FALSE(op.write(name).isError());
        // The order matters: files[0], our big-endian file, is the source of the grey copy below.
        files.push_back(dir.file(name));
    }
    // and OpenImageIO's own one-channel 16-bit file, from a grey copy of ours
    const std::string grey = dir.file("grey.tif");
    ASSERT_EQ(runProgram({"oiiotool", files[0], "-o", grey}), 0);
    std::vector<std::vector<std::string>> writes;
    for (const char* endian : {"big", "little"})
    {
        const std::string target = dir.file(std::string("theirs_") + endian + ".dpx");
        writes.push_back(
            {grey, "-d", "uint16", "--attrib", "dpx:Packing", "Packed", "--attrib", "oiio:Endian", endian, "-o", target});
        // Listed before it exists; the batch run below creates it, and only then may oiioDumps
        // read the list.
        files.push_back(target);
    }
    ASSERT_EQ(testsupport::runToolInChunks({"oiiotool"}, writes, nullptr, testsupport::ToolOutput::Stdout), 0);
    const std::vector<std::string> dumps = oiioDumps(files);
    for (size_t n = 0; n < files.size(); ++n)
    {
        const std::string& path = files[n];
        SCOPED_TRACE(path);
        ReadResult r = readDpx(path);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        // At 16 bits the codes are the samples themselves, so they compare with the image without
        // scaling.
        const std::vector<long> oiio = dumpCodes(dumps[n], 16);
        ASSERT_EQ(oiio.size(), static_cast<size_t>(W * H));
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
            {
                const long ref = oiio[static_cast<size_t>(y * W + x)];
                // First proves that the file still holds the original samples, so a mismatch in
                // the planes below points to our reader and not to the file.
                ASSERT_EQ(ref, im->m_planes[0][y][x]) << x << "," << y;
                for (int p = 0; p < 3; ++p)
                    ASSERT_EQ(r.image->m_planes[p][y][x], ref) << "plane " << p << " at " << x << "," << y;
            }
    }
}

// Refusal has to be a reported error and not a wrongly decoded picture.
TEST_F(DpxInterop, FilledEightAndSixteenBitFilesAreRefused)
{
    // the reader takes 8- and 16-bit RGB elements only as packing 0, which oiiotool writes on request
    testsupport::ScratchDir dir("dpx-filled");
    const std::string source = dir.file("source.tif");
    ASSERT_EQ(runProgram({"oiiotool", writeSource(dir), "-o", source}), 0);
    std::vector<std::vector<std::string>> writes;
    // The sample type doubles as the file name, which the second loop uses to find each file
    // again.
    for (const char* type : {"uint8", "uint16"})
        writes.push_back({source, "-d", type, "--attrib", "dpx:Packing", "Filled, method A", "-o",
                          dir.file(std::string(type) + ".dpx")});
    ASSERT_EQ(testsupport::runToolInChunks({"oiiotool"}, writes, nullptr, testsupport::ToolOutput::Stdout), 0);
    for (const char* type : {"uint8", "uint16"})
    {
        const std::string target = dir.file(std::string(type) + ".dpx");
        ReadResult r = readDpx(target);
        ASSERT_TRUE(r.ev.isError()) << type;
        // The whole message is compared, so it must name the file without its directory and give
        // the reason on a line of its own.
        EXPECT_EQ(r.ev.getMsg(),
                  "Failed to read DPX file " + std::string(type) + ".dpx.\n  - Unsupported image format.");
    }
}
} // namespace
