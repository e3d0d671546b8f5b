/*
 * Checks the DPX writer at two levels: CDPX, which builds the header and hands out file blocks,
 * and OstraImgWriteOpDpx, which drives a whole image write and puts the finished file under its
 * name. Header tests call InitDPXHeader alone and look at the bytes in memory, so they need no
 * file. The write tests use a scratch directory, load the raw bytes or read the file back, and
 * then list the directory to see that failed and successful writes leave nothing extra.
 * InitDPXHeader and the block calls throw ErrorValue, while Open, Close, the WriteDPX10 and
 * WriteDPX16 functions and the op's write return it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "../FormatTestSupport.h"
#include "DpxTestSupport.h"
#include "foundation/FileSystem/FileAccessHandler.h"

using namespace dpxtest;

namespace
{
// Writes one image with the write op and returns the file's bytes.
std::string writeAndLoad(Image&, const std::string& dir, Ravell::OstraImgWriteOpDpx<unsigned short>& op,
                         const std::string& name = "out.dpx")
{
    // The name must already end in .dpx: the op leaves such a name alone, and the same name is
    // used to load the file. A failed write is recorded without ending the test, because a
    // function that returns a value cannot use ASSERT.
    ErrorValue ev = op.write(name);
    EXPECT_FALSE(ev.isError()) << ev.getMsg();
    return testsupport::readFile(dir + "/" + name);
}

TEST(DpxWriter, HeaderFieldsAtFixedOffsetsBigEndian)
{
    testsupport::ScratchDir dir("dpx-header");
    auto im = makeImage(3, 3, 5);
    fillPattern(*im);
    DirAccessor files(dir.path());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.setBitDepth(10);
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    op.metaData.setCreator("Tintwerk test");
    op.metaData.setProjectName("Project X");
    // The reel name lands in the header twice, in the orientation part at 1556 and in the
    // television part at 1972.
    op.metaData.setReelName("REEL_A001");
    op.metaData.setSequenceInfo(17, 240);
    // The time code is packed with one decimal digit in four bits, so 10:21:05:17 becomes the word
    // 0x10210517 at 1920. Its FR_25 type also supplies the 25.0 at 1940.
    op.metaData.setTimeCode(TimeCode(10, 21, 5, 17, TimeCode::FR_25));
    op.metaData.setUserBits(0x12345678);
    const std::string d = writeAndLoad(*im, dir.path(), op);

    // Size of the user area between the 2048 header bytes and the pixels. It is the default used
    // when VANTOLIX_DPX_USERHEADERSIZE is not set at program start, so another value in the
    // environment shifts the sizes and offsets checked below.
    const uint32_t U = 6144;
    // At 10 bits an RGB pixel takes one 32-bit word, so 3 rows of 5 pixels make 15 words or 60
    // bytes: 2048 + 6144 + 60 = 8252.
    ASSERT_EQ(d.size(), 2048 + U + 4 * 15);
    EXPECT_EQ(d.substr(0, 4), "SDPX");
    EXPECT_EQ(be32(d, 4), 2048 + U);
    // The length is given because the text holds zero bytes, at which a string built from a plain
    // literal would end.
    EXPECT_EQ(d.substr(8, 8), std::string("V1.0\0\0\0\0", 8));
    EXPECT_EQ(be32(d, 16), d.size());
    EXPECT_EQ(be32(d, 20), 1u);
    EXPECT_EQ(be32(d, 24), 1664u);
    EXPECT_EQ(be32(d, 28), 384u);
    EXPECT_EQ(be32(d, 32), U);
    EXPECT_STREQ(d.c_str() + 36, "out.dpx");
    // creation time "YYYY:MM:DD:hh:mm:ss+10"
    const std::string stamp(d.c_str() + 136);
    ASSERT_EQ(stamp.size(), 22u);
    EXPECT_EQ(stamp.substr(19), "+10");
    EXPECT_EQ(stamp[4], ':');
    EXPECT_STREQ(d.c_str() + 160, "Tintwerk test");
    EXPECT_STREQ(d.c_str() + 260, "Project X");
    EXPECT_EQ(d[460], '\0');
    EXPECT_EQ(be32(d, 660), 0xFFFFFFFFu);
    // image information
    EXPECT_EQ(be16(d, 768), 0);
    EXPECT_EQ(be16(d, 770), 1);
    EXPECT_EQ(be32(d, 772), 5u);
    EXPECT_EQ(be32(d, 776), 3u);
    EXPECT_EQ(be32(d, 780), 0u);
    EXPECT_EQ(be32(d, 784), 0u);
    EXPECT_EQ(beFloat(d, 788), 0.0f);
    // The highest code of the bit depth, 2^10 - 1, stored as an integer, while its neighbours at
    // 788 and 796 are floats.
    EXPECT_EQ(be32(d, 792), 1023u);
    EXPECT_EQ(beFloat(d, 796), 0.0f);
    EXPECT_EQ(uint8_t(d[800]), 50);
    EXPECT_EQ(uint8_t(d[801]), 3);
    EXPECT_EQ(uint8_t(d[802]), 0);
    EXPECT_EQ(uint8_t(d[803]), 10);
    EXPECT_EQ(be16(d, 804), 1);
    EXPECT_EQ(be16(d, 806), 0);
    EXPECT_EQ(be32(d, 808), 2048 + U);
    EXPECT_EQ(be32(d, 812), 0u);
    EXPECT_EQ(be32(d, 816), 0u);
    // The first element record starts at 780 and is 72 bytes long, so 852 is where a second one
    // would begin. With a single element the space from there to 1407 has to stay zero.
    for (size_t o = 852; o < 1408; ++o)
        ASSERT_EQ(d[o], '\0') << "offset " << o;
    // orientation
    EXPECT_EQ(beFloat(d, 1416), 2.5f);
    // The two centre values are half the image size and keep the fraction: 5 / 2 = 2.5 and 3 / 2 =
    // 1.5.
    EXPECT_EQ(beFloat(d, 1420), 1.5f);
    EXPECT_EQ(be32(d, 1424), 5u);
    EXPECT_EQ(be32(d, 1428), 3u);
    EXPECT_STREQ(d.c_str() + 1556, "REEL_A001");
    EXPECT_EQ(be32(d, 1628), 1u);
    EXPECT_EQ(be32(d, 1632), 1u);
    // film
    EXPECT_EQ(be32(d, 1712), 17u);
    EXPECT_EQ(be32(d, 1716), 240u);
    EXPECT_EQ(beFloat(d, 1724), 0.0f);
    // television
    EXPECT_EQ(be32(d, 1920), 0x10210517u);
    EXPECT_EQ(be32(d, 1924), 0x12345678u);
    EXPECT_EQ(beFloat(d, 1940), 25.0f);
    EXPECT_STREQ(d.c_str() + 1972, "REEL_A001");
    // user area zero
    for (size_t o = 2048; o < 2048 + U; ++o)
        ASSERT_EQ(d[o], '\0');
}

TEST(DpxWriter, LittleEndianFileStartsWithXPDSAndKeepsVersionText)
{
    testsupport::ScratchDir dir("dpx-le");
    auto im = makeImage(3, 2, 2);
    fillPattern(*im);
    DirAccessor files(dir.path());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    // Set after construction and before write, as the default is big-endian. Multi-byte fields
    // then come out swapped, and so does the magic, whose four letters appear reversed.
    op.byteOrder = Kivo::ByteOrderLittleEndian;
    const std::string d = writeAndLoad(*im, dir.path(), op);
    EXPECT_EQ(d.substr(0, 4), "XPDS");
    // Text and single-byte fields have no byte order, so the version, the depth at 803 and the
    // transfer code at 801 sit at the same places and read the same as in a big-endian file.
    EXPECT_EQ(d.substr(8, 4), "V1.0");
    EXPECT_EQ(le32(d, 16), d.size());
    // No bit depth was set on the op, so this is its default of 16.
    EXPECT_EQ(uint8_t(d[803]), 16);
    EXPECT_EQ(uint8_t(d[801]), 2); // linear for 16 bit
}

TEST(DpxWriter, ElementSizesOfTheLayout)
{
    struct Case
    {
        unsigned long bits, elements, channels, lines, pixels;
        uint32_t element1, total;
    };
    // Bytes of the first element, then the whole file with 8192 = 2048 + 6144 bytes in front. RGB
    // at 10 bits takes a word for each pixel: 1556 * 2048 * 4 = 12746752. One and four channels
    // run as a stream of three samples to a word, without padding at line ends: 3 lines of 5 RGBA
    // pixels are 60 samples, 20 words, 80 bytes, where padded lines would need 84. The two-element
    // case adds a matte of one bit for each pixel, and 9 bits round up to 2 bytes.
    const Case cases[] = {
        {10, 1, 3, 1556, 2048, 12746752u, 12754944u},
        {10, 1, 4, 3, 5, 80u, 8192u + 80u},
        {10, 1, 4, 1, 1, 8u, 8192u + 8u},
        {10, 1, 1, 2, 2, 8u, 8192u + 8u},
        {16, 1, 3, 2, 3, 36u, 8192u + 36u},
        {10, 2, 3, 3, 3, 36u, 8192u + 36u + 2u},
        {8, 1, 3, 2, 2, 12u, 8192u + 12u},
    };
    for (const Case& c : cases)
    {
        CDPX dpx;
        // InitDPXHeader leaves the header in the machine's byte order; swapping is left to
        // WriteDPXHeader. That is why the fields are copied straight into native integers here
        // instead of going through be32.
        dpx.InitDPXHeader(c.bits, c.elements, c.channels, c.lines, c.pixels, 6144);
        uint32_t total;
        std::memcpy(&total, dpx.header() + 16, 4);
        EXPECT_EQ(total, c.total) << c.bits << " bit " << c.channels << " channels " << c.pixels << "x" << c.lines;
        if (c.elements == 2)
        {
            // The second element record starts at 780 + 72, and its data offset is 28 bytes in.
            // The matte follows the colour data directly: 8192 + 36 = 8228. Bytes 20 and 23 of the
            // record are the same fields that the first element has at 800 and 803, here
            // descriptor 4 and a depth of 1 bit.
            uint32_t matteOffset;
            std::memcpy(&matteOffset, dpx.header() + 780 + 72 + 28, 4);
            EXPECT_EQ(matteOffset, 8192u + c.element1);
            EXPECT_EQ(dpx.header()[780 + 72 + 20], 4);
            EXPECT_EQ(dpx.header()[780 + 72 + 23], 1);
        }
    }
}

TEST(DpxWriter, HeaderBuilderRefusals)
{
    struct Case
    {
        unsigned long bits, elements, channels;
        const char* message;
    };
    // Two channels are refused at both depths but with different messages, so the depth decides
    // which check answers. The messages are compared as whole strings, and a change of wording in
    // the writer has to be repeated here.
    const Case cases[] = {
        {10, 3, 3, "unsupported number of image elements: 3"},
        {10, 1, 2, "cannot handle 2 channel DPX images"},
        {12, 1, 3, "bit depth 12 not yet supported"},
        {16, 1, 2, "there is no packing for 2 channel images, use separete planes"},
    };
    for (const Case& c : cases)
    {
        CDPX dpx;
        try
        {
            dpx.InitDPXHeader(c.bits, c.elements, c.channels, 2, 2, 0);
            // Reached only if nothing was thrown. ADD_FAILURE records the miss without throwing,
            // so the remaining cases still run.
            ADD_FAILURE() << "no error for " << c.message;
        }
        catch (const ErrorValue& ev)
        {
            EXPECT_EQ(ev.getMsg(), c.message);
        }
    }
}

TEST(DpxWriter, TimeCodeUserBitsAndFrameRate)
{
    {
        CDPX dpx;
        CDPXHeaderInfo info;
        // Frame 24 is the last one at 25 fps, where frames count from 0, so this is the highest
        // time code of a day at that rate.
        info.timeCode = TimeCode(23, 59, 59, 24, TimeCode::FR_25);
        dpx.setHeaderInfo(info);
        dpx.InitDPXHeader(10, 1, 3, 1, 1, 0);
        uint32_t tc;
        float rate;
        std::memcpy(&tc, dpx.header() + 1920, 4);
        std::memcpy(&rate, dpx.header() + 1940, 4);
        EXPECT_EQ(tc, 0x23595924u);
        EXPECT_EQ(rate, 25.0f);
    }
    {
        // without a frame-rate type the separate values are copied unchecked
        CDPX dpx;
        CDPXHeaderInfo info;
        info.timeCode = TimeCode(TimeCode::FR_NONE);
        // The digits A to F cannot occur in a real BCD time code. Finding them unchanged in the
        // header shows that this path does no digit check.
        info.timeCodeBCD = 0xABCDEF12u;
        info.userBits = 77;
        info.frameRate = 23.976f;
        dpx.setHeaderInfo(info);
        dpx.InitDPXHeader(10, 1, 3, 1, 1, 0);
        uint32_t tc, ub;
        float rate;
        std::memcpy(&tc, dpx.header() + 1920, 4);
        std::memcpy(&ub, dpx.header() + 1924, 4);
        std::memcpy(&rate, dpx.header() + 1940, 4);
        EXPECT_EQ(tc, 0xABCDEF12u);
        EXPECT_EQ(ub, 77u);
        EXPECT_EQ(rate, 23.976f);
    }
    {
        CDPX dpx;
        CDPXHeaderInfo info;
        info.timeCode = TimeCode(0, 0, 0, 0, TimeCode::FR_24);
        // The digits 00:00:00:00 are fine by themselves; the cleared valid flag alone makes
        // InitDPXHeader throw.
        info.timeCode.setValid(false);
        dpx.setHeaderInfo(info);
        try
        {
            dpx.InitDPXHeader(10, 1, 3, 1, 1, 0);
            ADD_FAILURE() << "invalid time code accepted";
        }
        catch (const ErrorValue& ev)
        {
            // A result of 0 from rfind with start 0 means the message begins with this text. The
            // part between the two checked pieces, where the time code is printed, is left open.
            EXPECT_EQ(ev.getMsg().rfind("Invalid time code ", 0), 0u) << ev.getMsg();
            EXPECT_NE(ev.getMsg().find(" 24 fps in header information"), std::string::npos) << ev.getMsg();
        }
        // The header can still be read after the throw, and the refused time code has left nothing
        // at 1920.
        uint32_t tc;
        std::memcpy(&tc, dpx.header() + 1920, 4);
        EXPECT_EQ(tc, 0u);
    }
}

TEST(DpxWriter, KeyCodeDigitsWithoutPerforationsPerFrame)
{
    CDPX dpx;
    CDPXHeaderInfo info;
    // With type 0 the key code digits at 1664 are sixteen ASCII zeros, not zero bytes. The 56
    // bytes from 1864 to 1919, which hold the KIVO01 record when a type is given, remain zero
    // bytes.
    info.keyCodeType = 0;
    dpx.setHeaderInfo(info);
    dpx.InitDPXHeader(10, 1, 3, 1, 1, 0);
    const char* h = reinterpret_cast<const char*>(dpx.header());
    EXPECT_EQ(std::string(h + 1664, 16), "0000000000000000");
    for (int o = 1864; o < 1920; ++o)
        EXPECT_EQ(h[o], '\0');
}

TEST(DpxWriter, KeyCodeDigitsAndMakerRecord)
{
    CDPX dpx;
    CDPXHeaderInfo info;
    // The sixteen digits at 1664 are made up of 2 + 2 + 2 + 6 + 4 characters: 12, 34, the offset,
    // 123456 and the counter. The offset stands before the six-digit number in the file although
    // it comes last in this constructor.
    info.keyCode = keycode(12, 34, 123456, 789, 5);
    info.keyCodeType = 4;
    info.keyCodeFormat = ImageMetaData::KeycodeFormatPerfs;
    info.keyCodeStatus = ImageMetaData::KeycodeStatusValid;
    dpx.setHeaderInfo(info);
    dpx.InitDPXHeader(10, 1, 3, 1, 1, 0);
    const char* h = reinterpret_cast<const char*>(dpx.header());
    int feet = 0, frames = 0, perfs = 0;
    // The argument 4 must equal keyCodeType, since the writer's feet, frames and perforations are
    // compared with this split.
    ASSERT_FALSE(info.keyCode.getFeetFrameInfo(4, feet, frames, perfs).isError());
    char digits[8];
    EXPECT_EQ(std::string(h + 1664, 2), "12");
    EXPECT_EQ(std::string(h + 1666, 2), "34");
    EXPECT_EQ(std::string(h + 1670, 6), "123456");
    // Offset and counter are asked from the keycode object instead of being typed in as 5 and 789,
    // so the check follows the values the object holds.
    std::snprintf(digits, sizeof(digits), "%02d", info.keyCode.getOffset());
    EXPECT_EQ(std::string(h + 1668, 2), digits);
    std::snprintf(digits, sizeof(digits), "%04d", info.keyCode.getCounter());
    EXPECT_EQ(std::string(h + 1676, 4), digits);
    EXPECT_EQ(std::string(h + 1864, 6), "KIVO01");
    std::snprintf(digits, sizeof(digits), "%04d", feet);
    EXPECT_EQ(std::string(h + 1876, 4), digits);
    std::snprintf(digits, sizeof(digits), "%02d", frames);
    EXPECT_EQ(std::string(h + 1880, 2), digits);
    // Perforations take a single character, which '0' + perfs gives correctly for 0 to 9.
    EXPECT_EQ(h[1882], char('0' + perfs));
    EXPECT_EQ(h[1883], '4');
    EXPECT_EQ(h[1884], '1');
}

TEST(DpxWriter, DigitAndBcdHelpers)
{
    char buf[4] = {'x', 'x', 'x', 'x'};
    // The digits are padded with zeros to the given width and no terminator is written, so the x
    // behind them has to survive.
    EXPECT_TRUE(intToUnterminatedAscii(buf, 2, 7));
    EXPECT_EQ(std::string(buf, 2), "07");
    EXPECT_EQ(buf[2], 'x');
    // A number that does not fit the width, or a negative one, returns false and clears just the
    // digit positions to zero bytes. A caller that ignores the result therefore leaves an empty
    // field rather than cut digits.
    EXPECT_FALSE(intToUnterminatedAscii(buf, 2, 123));
    EXPECT_EQ(std::string(buf, 2), std::string(2, '\0'));
    EXPECT_FALSE(intToUnterminatedAscii(buf, 2, -1));
    EXPECT_EQ(std::string(buf, 2), std::string(2, '\0'));
    bool ok = false;
    // Two decimal digits go into one byte, so the range is 0 to 99. A refusal returns 0, which is
    // also the code for zero, and only the ok flag tells the two apart.
    EXPECT_EQ(intToBCD(42, &ok), 0x42);
    EXPECT_TRUE(ok);
    EXPECT_EQ(intToBCD(100, &ok), 0);
    EXPECT_FALSE(ok);
    EXPECT_EQ(intToBCD(-1, &ok), 0);
    EXPECT_FALSE(ok);
}

TEST(DpxWriter, ElementBytesUtility)
{
    // One 16-bit sample for each of 3 pixels makes 6 bytes, rounded up to the next multiple of
    // four. The 10-bit RGB case needs the filled packing 1 and then takes 4 bytes a pixel; with
    // packing 0 the answer is 0. Descriptors 51 and 52 count four samples, so 2 * 2 pixels at 32
    // bits give 64. A combination the function does not handle also returns 0 instead of an error.
    EXPECT_EQ(CDPX::ElementBytes(3, 1, 16, 6, 0), 8);
    EXPECT_EQ(CDPX::ElementBytes(2, 1, 10, 50, 0), 0);
    EXPECT_EQ(CDPX::ElementBytes(2, 1, 10, 50, 1), 8);
    EXPECT_EQ(CDPX::ElementBytes(2, 2, 8, 51, 0), 16);
    EXPECT_EQ(CDPX::ElementBytes(2, 2, 32, 52, 0), 64);
    EXPECT_EQ(CDPX::ElementBytes(2, 2, 8, 5, 0), 0);
    EXPECT_EQ(CDPX::ElementBytes(2, 2, 12, 50, 0), 0);
}

TEST(DpxWriter, UserHeaderSizeFromEnvironment)
{
    const char* old = std::getenv("VANTOLIX_DPX_USERHEADERSIZE");
    // Copied at once, because the pointer from getenv may no longer be valid after the setenv and
    // unsetenv calls below.
    const std::string saved = old ? old : "";
    unsetenv("VANTOLIX_DPX_USERHEADERSIZE");
    EXPECT_EQ(CDPX::getDefaultUserHeaderSize(), 6144);
    // Only a missing variable gives 6144. A negative number or a text that is no number counts as
    // 0, which means no user area.
    setenv("VANTOLIX_DPX_USERHEADERSIZE", "-5", 1);
    EXPECT_EQ(CDPX::getDefaultUserHeaderSize(), 0);
    setenv("VANTOLIX_DPX_USERHEADERSIZE", "many", 1);
    EXPECT_EQ(CDPX::getDefaultUserHeaderSize(), 0);
    setenv("VANTOLIX_DPX_USERHEADERSIZE", "1000", 1);
    EXPECT_EQ(CDPX::getDefaultUserHeaderSize(), 1000);
    // The pointer is only tested for null here, so a variable that was absent is removed again
    // instead of being set to an empty text.
    if (old)
        setenv("VANTOLIX_DPX_USERHEADERSIZE", saved.c_str(), 1);
    else
        unsetenv("VANTOLIX_DPX_USERHEADERSIZE");
    // Comes after the environment has been restored, so that getDefaultUserHeaderSize() again
    // gives what the program started with. The static must agree with that and not with the values
    // tried above.
    EXPECT_EQ(CDPX::msDefaultUserHeaderSize, old ? CDPX::getDefaultUserHeaderSize() : 6144);
}

TEST(DpxWriter, HeaderInfoComparisonAndClear)
{
    CDPXHeaderInfo a;
    CDPXHeaderInfo b(a);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.timeCode.getFrameRate(), TimeCode::FR_24);
    EXPECT_TRUE(a.timeCode.isValid());
    b.reelName = "x";
    EXPECT_TRUE(a != b);
    // NaN is unequal to itself, and the comparison uses plain float equality, so an info with a
    // NaN frame rate does not even equal itself.
    a.frameRate = std::nanf("");
    EXPECT_FALSE(a == a);
    b.type = CDPXHeaderInfo::DpxTypeLinear;
    b.timeCode = TimeCode(TimeCode::FR_NONE);
    // Despite its name clear() is partial: type and time code return to their defaults, but the
    // reel name stays. Code that reuses an info object has to reset such fields itself.
    b.clear();
    EXPECT_EQ(b.type, CDPXHeaderInfo::DpxTypeDefault);
    EXPECT_EQ(b.timeCode.getFrameRate(), TimeCode::FR_24);
    EXPECT_EQ(b.reelName, "x");
}

TEST(DpxWriter, TransferAndColorimetricByType)
{
    struct Case
    {
        int type;
        unsigned long bits;
        int transfer, colorimetric;
    };
    // Type 0 picks the transfer code from the bit depth, 3 at 10 bits and 2 at 8 and 16 bits. An
    // explicit type overrides that, as type 3 shows by keeping 3 at 16 bits. Type 4 is the one
    // case here that sets the colorimetric code as well, and the value 9 ends in the same zeros as
    // type 1.
    const Case cases[] = {{0, 10, 3, 0}, {0, 16, 2, 0}, {0, 8, 2, 0},  {1, 10, 0, 0},
                          {2, 10, 2, 0}, {3, 16, 3, 0}, {4, 10, 1, 1}, {9, 10, 0, 0}};
    for (const Case& c : cases)
    {
        CDPX dpx;
        CDPXHeaderInfo info;
        info.type = static_cast<CDPXHeaderInfo::DPXType>(c.type);
        dpx.setHeaderInfo(info);
        dpx.InitDPXHeader(c.bits, 1, 3, 1, 1, 0);
        EXPECT_EQ(dpx.header()[801], c.transfer) << c.type;
        EXPECT_EQ(dpx.header()[802], c.colorimetric) << c.type;
    }
}

TEST(DpxWriter, OpenAndBlockProtocol)
{
    testsupport::ScratchDir dir("dpx-open");
    {
        CDPX dpx;
        ErrorValue ev = dpx.Open(dir.file("x.dpx"), "a");
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg(),
                  "Failed to open file '" + dir.file("x.dpx") + "' in mode 'a'\n  - Invalid file access mode 'a'");
    }
    // The mode is refused before anything is created on disk.
    EXPECT_FALSE(std::filesystem::exists(dir.file("x.dpx")));
    {
        // by path: the directory goes to the file system, the accessor gets the bare name
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(dir.file("f.dpx"), "w").isError());
        EXPECT_EQ(dpx.fileName(), "f.dpx");
        dpx.InitDPXHeader(16, 1, 3, 1, 1, 0);
        dpx.ReserveMemBlocks();
        // Only one block may be out at a time. A second request throws until releaseFileMemBlock
        // has been called, and filePos then stands at 4, so the refused request added nothing.
        unsigned char* first = dpx.getFileMemBlock(4);
        ASSERT_NE(first, nullptr);
        try
        {
            dpx.getFileMemBlock(4);
            ADD_FAILURE() << "second block handed out";
        }
        catch (const ErrorValue& ev)
        {
            EXPECT_EQ(ev.getMsg(), "internal error: request for file mem block before last block was released");
        }
        dpx.releaseFileMemBlock();
        EXPECT_EQ(dpx.filePos(), 4u);
        // Close succeeds although only 4 bytes of the announced file were handed out, so it does
        // not check that the image is complete.
        EXPECT_FALSE(dpx.Close().isError());
    }
    {
        // a caller's accessor keeps the whole name, the header shows the bare one
        DirAccessor files(dir.path());
        std::filesystem::create_directory(dir.file("sub"));
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "sub/g.dpx", "w").isError());
        EXPECT_EQ(dpx.fileName(), "sub/g.dpx");
        dpx.InitDPXHeader(16, 1, 3, 1, 1, 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(dpx.header()) + 36, "g.dpx");
        dpx.ReserveMemBlocks();
        // Chooses the order the machine does not have, so that WriteDPXHeader is forced to swap on
        // any host.
        const Kivo::ByteOrder other =
            CDPX::msMachineByteOrder == Kivo::ByteOrderIntel ? Kivo::ByteOrderSGI : Kivo::ByteOrderIntel;
        dpx.WriteDPXHeader(other);
        EXPECT_TRUE(dpx.headerSwapped());
        try
        {
            // The header in memory is already swapped after the first call. Swapping it once more
            // would turn it back to machine order, so the second call throws instead.
            dpx.WriteDPXHeader(other);
            ADD_FAILURE() << "swapped header written twice";
        }
        catch (const ErrorValue& ev)
        {
            EXPECT_EQ(ev.getMsg(), "internal error: header must not be swapped here.");
        }
        dpx.Close();
    }
    {
        CDPX dpx;
        // Building a header needs no open file and puts a placeholder where the name goes. Writing
        // it does need one, which the error below shows.
        dpx.InitDPXHeader(16, 1, 3, 1, 1, 0);
        EXPECT_STREQ(reinterpret_cast<const char*>(dpx.header()) + 36, "<unnamed>");
        try
        {
            dpx.WriteDPXHeader(Kivo::ByteOrderBigEndian);
            ADD_FAILURE();
        }
        catch (const ErrorValue& ev)
        {
            EXPECT_EQ(ev.getMsg(), "file system not assigned");
        }
    }
}

TEST(DpxWriter, PackingOfTenBitWords)
{
    testsupport::ScratchDir dir("dpx-pack");
    auto im = makeImage(3, 1, 1);
    im->m_planes[0][0][0] = 1023;
    im->m_planes[1][0][0] = 0;
    im->m_planes[2][0][0] = 1023;
    DirAccessor files(dir.path());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.setBitDepth(10);
    const std::string d = writeAndLoad(*im, dir.path(), op);
    const size_t o = be32(d, 4);
    // The samples 1023, 0, 1023 sit at bits 22, 12 and 2 of the word, with the two lowest bits
    // left as fill: 0xFFC00000 | 0xFFC = 0xFFC00FFC.
    EXPECT_EQ(d.substr(o, 4), std::string("\xFF\xC0\x0F\xFC", 4));

    // conversion modes and tables
    unsigned short* rows[1];
    // The value 0x0401 separates the modes. Without conversion the low ten bits remain and give 1;
    // a shift by 6 gives 16. With the table a sample first becomes 0xFFC0, and the shift then
    // makes 1023 of it.
    unsigned short sample[4] = {0x0401, 0x0401, 0xFFFF, 0};
    rows[0] = sample;
    std::vector<unsigned short> table(65536, 0xFFC0);
    struct Case
    {
        CDPX::Conv16to10_t conv;
        unsigned short* lut;
        uint32_t first;
    };
    const Case cases[] = {{CDPX::CONV16TO10_NONE, nullptr, 1u},
                          {CDPX::CONV16TO10_SHIFT6, nullptr, 16u},
                          {CDPX::CONV16TO10_SHIFT6, table.data(), 1023u}};
    for (const Case& c : cases)
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "single.dpx", "w").isError());
        ASSERT_FALSE(dpx.WriteDPX10FromU16(rows, 1, 4, Kivo::ByteOrderBigEndian, c.conv, c.lut).isError());
        ASSERT_FALSE(dpx.Close().isError());
        const std::string s = testsupport::readFile(dir.file("single.dpx"));
        // Four samples at three to a word need two words, 8 bytes.
        ASSERT_EQ(s.size(), be32(s, 4) + 8);
        const uint32_t w0 = be32(s, be32(s, 4));
        // Only the low 22 bits of this word are checked below, because the table turns the fourth
        // sample from 0 into 1023 and the top ten bits then differ between the cases.
        const uint32_t w1 = be32(s, be32(s, 4) + 4);
        EXPECT_EQ(w0 >> 22, c.first);
        if (!c.lut && c.conv == CDPX::CONV16TO10_SHIFT6)
        {
            EXPECT_EQ((w0 >> 2) & 0x3FF, 1023u);
        }
        // the fourth sample opens the second word, zeros after it
        EXPECT_EQ(w1 & 0x3FFFFF, 0u);
    }
}

TEST(DpxWriter, RgbaStreamInGroupsOfThreeLines)
{
    testsupport::ScratchDir dir("dpx-rgba");
    auto im = makeImage(4, 4, 1);
    // Numbers the samples 1 to 16 in the order they should appear in the file, pixel by pixel with
    // the four channels side by side. With no shift set, such small values pass into the 10-bit
    // codes unchanged.
    for (int c = 0; c < 4; ++c)
        for (int y = 0; y < 4; ++y)
            im->m_planes[c][y][0] = static_cast<unsigned short>(1 + c + 4 * y);
    DirAccessor files(dir.path());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.setBitDepth(10);
    const std::string d = writeAndLoad(*im, dir.path(), op);
    const size_t o = be32(d, 4);
    // Three lines of four samples fill four words exactly, which is why lines are grouped by
    // three. The fourth line is left over and needs two more words, 6 in all, of which the last
    // two sample places stay empty.
    ASSERT_EQ(d.size(), o + 4 * 6);
    std::vector<uint32_t> samples;
    for (int k = 0; k < 6; ++k)
    {
        const uint32_t w = be32(d, o + 4 * k);
        samples.push_back(w >> 22);
        samples.push_back((w >> 12) & 0x3FF);
        samples.push_back((w >> 2) & 0x3FF);
        EXPECT_EQ(w & 3u, 0u);
    }
    for (uint32_t i = 0; i < 16; ++i)
        EXPECT_EQ(samples[i], i + 1);
    EXPECT_EQ(samples[16], 0u);
    EXPECT_EQ(samples[17], 0u);
}

TEST(DpxWriter, MatteElementAndTwoBitMatte)
{
    testsupport::ScratchDir dir("dpx-matte");
    auto im = makeImage(4, 3, 3);
    fillPattern(*im);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            im->m_planes[3][y][x] = 0xFFFF;
    DirAccessor files(dir.path());
    {
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
        op.setBitDepth(10);
        // The alpha plane goes into a second element of one bit for each pixel, behind the 36
        // bytes of RGB words.
        op.maskElement1 = true;
        const std::string d = writeAndLoad(*im, dir.path(), op);
        EXPECT_EQ(be16(d, 770), 2);
        EXPECT_EQ(d.size(), be32(d, 4) + 36 + 2);
        // Nine opaque pixels fill the first matte byte and one bit of the second. The ninth lands
        // in the lowest bit, hence 0x01 and not 0x80.
        EXPECT_EQ(uint8_t(d[d.size() - 2]), 0xFF);
        EXPECT_EQ(uint8_t(d[d.size() - 1]), 0x01);
    }
    {
        // These two values lie on either side of the threshold: 0xBFFF gives fill bits 0 and
        // 0xC000 gives 3. Simply taking the top two bits of the sample would give 2 for the first.
        im->m_planes[3][0][0] = 0xBFFF;
        im->m_planes[3][0][1] = 0xC000;
        Ravell::OstraImgWriteOpDpx<unsigned short> big(*im, files.accessor());
        big.setBitDepth(10);
        big.lustreMask4 = true;
        const std::string b = writeAndLoad(*im, dir.path(), big, "big.dpx");
        Ravell::OstraImgWriteOpDpx<unsigned short> little(*im, files.accessor());
        little.setBitDepth(10);
        little.lustreMask4 = true;
        little.byteOrder = Kivo::ByteOrderLittleEndian;
        const std::string l = writeAndLoad(*im, dir.path(), little, "little.dpx");
        // The offset is read from the big-endian file and used for both, since the byte order does
        // not change the layout.
        const size_t o = be32(b, 4);
        EXPECT_EQ(be32(b, o) & 3u, 0u);
        EXPECT_EQ(be32(b, o + 4) & 3u, 3u);
        // Each word is read in its own file's order, so equal values show that colour and matte
        // bits are packed before the swap, with the matte in the same two bits of the word.
        for (size_t k = 0; k < 9; ++k)
            EXPECT_EQ(be32(b, o + 4 * k), le32(l, o + 4 * k));
        // The matte travels in the fill bits, so the file still declares the descriptor of plain
        // RGB.
        EXPECT_EQ(uint8_t(b[800]), 50);
    }
}

TEST(DpxWriter, WriteOpRefusalsAndMessages)
{
    testsupport::ScratchDir dir("dpx-refuse");
    DirAccessor files(dir.path());
    struct Case
    {
        int planes;
        int rows, cols;
        long bits, shift;
        bool lustre, mask1;
        unsigned forced;
        std::string message; // "" for success
    };
    const std::string t = "'x.dpx'";
    // An empty message marks a case that must succeed. A shift at 16 bits is refused for three and
    // four planes but accepted for one plane. The Lustre flag is refused together with the one-bit
    // matte at 10 bits, yet accepted alone at 16 bits. Forcing 5 channels on a three-plane image
    // is no error either.
    const std::vector<Case> cases = {
        {0, 0, 0, 16, 0, false, false, 0, "Failed to write file " + t + " (unsupported number of channels for DPX)."},
        {2, 2, 2, 16, 0, false, false, 0, "Failed to write file " + t + " (unsupported number of channels for DPX)."},
        {4, 2, 2, 16, 0, false, false, 3, ""},
        {3, 2, 2, 16, 0, false, false, 5, ""},
        {3, 2, 2, 10, 2, false, false, 0, "Bitshift up of 2 bits not valid for U16 images."},
        {3, 2, 2, 16, 6, false, false, 0, "Failed to write file " + t + " (bit shift must be 0 for 16bit DPX)."},
        {4, 2, 2, 16, 6, false, false, 0, "Failed to write file " + t + " (bit shift must be 0 for 16bit DPX)."},
        {1, 2, 2, 16, 6, false, false, 0, ""},
        {3, 2, 2, 12, 0, false, false, 0, "Failed to write file " + t + " (unsupported DPX bit depth 12)."},
        {1, 2, 2, 12, 0, false, false, 0, "Failed to write file " + t + " (unsupported bit depth (12 bit))."},
        {4, 2, 2, 10, 0, true, true, 0, "Cannot write Lustre format with 1bit mask in second image element."},
        {4, 2, 2, 16, 0, true, false, 0, ""},
    };
    for (const Case& c : cases)
    {
        // The case without planes uses a default-constructed image, so the op meets one that was
        // never given a size.
        auto im = c.planes > 0 ? makeImage(c.planes, c.rows, c.cols) : std::make_unique<Image>();
        if (c.planes > 0)
            fillPattern(*im);
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
        op.setBitDepth(c.bits);
        op.setConversion(c.shift, nullptr, nullptr, nullptr, nullptr);
        op.lustreMask4 = c.lustre;
        op.maskElement1 = c.mask1;
        op.forceColorChannels(c.forced);
        ErrorValue ev = op.write("x.dpx");
        if (c.message.empty())
        {
            EXPECT_FALSE(ev.isError()) << ev.getMsg();
            // A successful case leaves x.dpx behind for the cases after it, so for a refusal only
            // the absence of the temporary name is checked.
            continue;
        }
        ASSERT_TRUE(ev.isError()) << c.message;
        EXPECT_EQ(ev.getMsg(), c.message);
        EXPECT_FALSE(std::filesystem::exists(dir.file("x.dpx.tmp")));
    }
    // forced to three channels: the alpha plane is left out
    auto im = makeImage(4, 2, 2);
    fillPattern(*im);
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.forceColorChannels(3);
    ASSERT_FALSE(op.write("forced.dpx").isError());
    EXPECT_EQ(uint8_t(testsupport::readFile(dir.file("forced.dpx"))[800]), 50);
}

TEST(DpxWriter, FailedWriteLeavesNoTruncatedFileAndKeepsTheOldOne)
{
    testsupport::ScratchDir dir("dpx-fault");
    DirAccessor files(dir.path());
    auto im = makeImage(3, 4, 4);
    fillPattern(*im);
    // One entry for each possible 16-bit sample, so every sample is a valid index.
    std::vector<unsigned short> table(65536, 7);
    {
        // partial tables fail after header and user area were written into the buffer
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
        // Two of the three colour tables are set. A mix of given and missing tables is an error,
        // while passing none or all three is the regular use.
        op.setConversion(0, table.data(), table.data(), nullptr, nullptr);
        ErrorValue ev = op.write("frame.0001.dpx");
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg(), "Failed to write file 'frame.0001.dpx'.\n  - partial luts");
        EXPECT_FALSE(std::filesystem::exists(dir.file("frame.0001.dpx")));
    }
    {
        Ravell::OstraImgWriteOpDpx<unsigned short> good(*im, files.accessor());
        ASSERT_FALSE(good.write("frame.0002.dpx").isError());
        // Taken before the failing write, so the comparison covers every byte of the old frame and
        // not just its presence.
        const std::string before = testsupport::readFile(dir.file("frame.0002.dpx"));
        Ravell::OstraImgWriteOpDpx<unsigned short> bad(*im, files.accessor());
        bad.setBitDepth(10);
        // Here only the green table is given, at 10 bits, so the refusal is also seen on the
        // 10-bit path.
        bad.setConversion(0, nullptr, table.data(), nullptr, nullptr);
        ASSERT_TRUE(bad.write("frame.0002.dpx").isError());
        EXPECT_EQ(testsupport::readFile(dir.file("frame.0002.dpx")), before);
    }
    // nothing else is left in the directory
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    {
        (void)e;
        ++entries;
    }
    // The single entry is frame.0002.dpx from the successful write; neither failure has left a
    // temporary file.
    EXPECT_EQ(entries, 1u);
}

TEST(DpxWriter, FileNameCompletionAndFormat)
{
    auto im = makeImage(3, 1, 1);
    // No accessor is needed, because these calls only work on names and settings.
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, nullptr);
    EXPECT_EQ(op.checkFileName("shot.0001"), "shot.0001.dpx");
    EXPECT_EQ(op.checkFileName("shot.0001.dpx"), "shot.0001.dpx");
    // The extension is compared with its case, so .DPX does not count and a second one is
    // appended.
    EXPECT_EQ(op.checkFileName("shot.0001.DPX"), "shot.0001.DPX.dpx");
    op.appendExtension = false;
    EXPECT_EQ(op.checkFileName("a"), "a");
    EXPECT_EQ(op.getFormatString(), "dpx_16bit");
    op.setBitDepth(10);
    EXPECT_EQ(op.getFormatString(), "dpx_10bit");
    EXPECT_STREQ(op.getFileExtension(), "dpx");
    EXPECT_EQ(op.byteOrder, Kivo::ByteOrderBigEndian);
    EXPECT_EQ(op.forcedChannels, 0u);
}

TEST(DpxWriter, PartialTablesAndConversionModeAfterTheHeader)
{
    testsupport::ScratchDir dir("dpx-partial");
    DirAccessor files(dir.path());
    auto im = makeImage(3, 2, 2);
    fillPattern(*im);
    // Holds the array of row pointers made by getLPA and frees it with delete[]. The rows
    // themselves belong to im, which therefore has to live longer than r, g and b.
    std::unique_ptr<unsigned short*[]> r(im->m_planes[0].getLPA());
    std::unique_ptr<unsigned short*[]> g(im->m_planes[1].getLPA());
    std::unique_ptr<unsigned short*[]> b(im->m_planes[2].getLPA());
    std::vector<unsigned short> table(65536, 3);
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "p.dpx", "w").isError());
        ErrorValue ev = dpx.WriteDPX16FromSepRGB16(r.get(), g.get(), b.get(), 2, 2, Kivo::ByteOrderBigEndian,
                                                   table.data(), table.data(), nullptr);
        EXPECT_EQ(ev.getMsg(), "partial luts");
        // The tables are checked only after the header and user area have gone out, 2048 + 6144 =
        // 8192 bytes by default. A caller of CDPX must therefore expect a started file after this
        // error; the write op is what keeps it from the target name.
        EXPECT_EQ(dpx.filePos(), 2048u + static_cast<uint32_t>(CDPX::msDefaultUserHeaderSize));
    }
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "m.dpx", "w").isError());
        // The value 101 is cast in to reach the branch for unknown modes, which like the table
        // check comes after the header.
        ErrorValue ev = dpx.WriteDPX10FromSepRGB16(r.get(), g.get(), b.get(), 2, 2, Kivo::ByteOrderBigEndian,
                                                   static_cast<CDPX::Conv16to10_t>(101), nullptr, nullptr, nullptr);
        EXPECT_EQ(ev.getMsg(),
                  "CDPX::WritePackedDPX10BitDataFromSepRGB16(): 16->10bit conversion mode 101 not yet implemented");
        EXPECT_EQ(dpx.filePos(), 2048u + static_cast<uint32_t>(CDPX::msDefaultUserHeaderSize));
    }
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "z.dpx", "w").isError());
        ErrorValue ev = dpx.WriteDPX16FromSepRGB16(r.get(), g.get(), b.get(), 0, 2, Kivo::ByteOrderBigEndian, nullptr,
                                                   nullptr, nullptr);
        EXPECT_EQ(ev.getMsg(), "invalid image size 0x2");
        // The size is checked before the header is written, so unlike the two cases above nothing
        // has gone out.
        EXPECT_EQ(dpx.filePos(), 0u);
    }
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "s.dpx", "w").isError());
        ErrorValue ev = dpx.WriteDPX10FromU16(r.get(), 2, 2, Kivo::ByteOrderBigEndian,
                                              static_cast<CDPX::Conv16to10_t>(101), nullptr);
        EXPECT_EQ(ev.getMsg(), "internal error: 16->10 bit conversion mode 101 not yet implemented");
    }
    {
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "c.dpx", "w").isError());
        // The red rows stand in for the alpha plane, since the call is refused because of the
        // matte mode 2 and the content does not matter.
        ErrorValue ev = dpx.WriteDPX10Mask4FromSepRGBA16(r.get(), g.get(), b.get(), r.get(), 2, 2,
                                                         Kivo::ByteOrderBigEndian, CDPX::CONV16TO10_NONE, nullptr,
                                                         nullptr, nullptr, nullptr, static_cast<CDPX::ConvM4_t>(2));
        EXPECT_EQ(ev.getMsg(), "CDPX::WritePackedDPX10BitDataFromSepRGB16(): invalid value  of ConvM4 : 2");
    }
}
} // namespace


namespace
{
// The render queue's accessor: a URL file system in its default direct-file mode and the managed
// buffered accessor.
TEST(DpxWriter, ThroughTheRenderQueuesFileAccessHandler)
{
    testsupport::ScratchDir dir("dpx-handler");
    UrlFileAccessHandler handler;
    ASSERT_FALSE(handler.m_fileSystem->openUrl(dir.path(), true, 0777).isError());
    auto im = makeImage(3, 5, 6);
    fillPattern(*im);
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, handler.m_accessor);
    op.setBitDepth(10);
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    // The same op and accessor write both frames, which shows that a finished write leaves them
    // ready for the next one.
    for (int frame = 1; frame <= 2; ++frame)
    {
        const std::string name = "shot." + std::to_string(frame);
        ErrorValue ev = op.write(name);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        ReadResult r = readDpx(dir.file(name + ".dpx"));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        // Row 4, column 5 is the last pixel of the 5 by 6 image and plane 2 its last sample, so a
        // shortened file or shifted rows would show here.
        EXPECT_EQ(r.image->m_planes[2][4][5], scaleCode(im->m_planes[2][4][5] >> 6, 10));
    }
    size_t entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
    {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}
} // namespace

TEST(DpxWriter, TemporaryBesideTheTargetKeepsHeaderNameAndPermissions)
{
    testsupport::ScratchDir dir("dpx-beside");
    DirAccessor files(dir.path());
    auto im = makeImage(3, 4, 5);
    fillPattern(*im);
    std::unique_ptr<unsigned short*[]> r(im->m_planes[0].getLPA());
    std::unique_ptr<unsigned short*[]> g(im->m_planes[1].getLPA());
    std::unique_ptr<unsigned short*[]> b(im->m_planes[2].getLPA());
    {
        // the same frame written straight under its name, without the write operation
        CDPX dpx;
        ASSERT_FALSE(dpx.Open(files.accessor(), "direct.0001.dpx", "w").isError());
        // The settings have to match those of the op below, 10 bits with shift 6 and no tables, or
        // the pixel comparison would mean nothing.
        ASSERT_FALSE(dpx.WriteDPX10FromSepRGB16(r.get(), g.get(), b.get(), 4, 5, Kivo::ByteOrderBigEndian,
                                                CDPX::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr)
                         .isError());
        ASSERT_FALSE(dpx.Close().isError());
    }
    struct Case
    {
        const char* target;
        const char* header;
    };
    // The header is expected to carry the bare target name, without its directory and without the
    // name of the temporary file.
    const Case cases[] = {{"shot.0001.dpx", "shot.0001.dpx"}, {"sub/shot.0002.dpx", "shot.0002.dpx"}};
    std::filesystem::create_directory(dir.file("sub"));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
        op.setBitDepth(10);
        op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
        ASSERT_FALSE(op.write(c.target).isError());
        const std::string written = testsupport::readFile(dir.file(c.target));
        // The name field starts at 36 and the creation time at 136, so this makes sure the whole
        // field can be read.
        ASSERT_GT(written.size(), 136u);
        EXPECT_EQ(std::string(written.c_str() + 36), c.header);
        // the pixels (after the 2048 header bytes) are the direct write's
        const std::string direct = testsupport::readFile(dir.file("direct.0001.dpx"));
        ASSERT_EQ(direct.size(), written.size());
        // Leaves out the first 2048 bytes, because the file name in them differs and the creation
        // time may.
        EXPECT_TRUE(direct.compare(2048, std::string::npos, written, 2048, std::string::npos) == 0);
        // Renaming a file keeps its mode, so a temporary created with narrower rights would be
        // noticed at the target.
        EXPECT_EQ(std::filesystem::status(dir.file(c.target)).permissions(),
                  std::filesystem::status(dir.file("direct.0001.dpx")).permissions());
    }
    // nothing but the three files and the sub-directory is left
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    // The order of a directory listing is unspecified, so the names are sorted before they are
    // compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"direct.0001.dpx", "shot.0001.dpx", "shot.0002.dpx", "sub"}));
}

namespace
{
TEST(DpxWriter, FilesAreCreatedReadWriteUnderTheUmask)
{
    testsupport::ScratchDir dir("dpx-mode");
    auto im = makeImage(3, 2, 3);
    fillPattern(*im);
    std::unique_ptr<unsigned short*[]> r(im->m_planes[0].getLPA());
    std::unique_ptr<unsigned short*[]> g(im->m_planes[1].getLPA());
    std::unique_ptr<unsigned short*[]> b(im->m_planes[2].getLPA());
    const struct
    {
        mode_t mask;
        unsigned expected;
    } masks[] = {{022, 0644u}, {0, 0666u}};
    for (const auto& m : masks)
    {
        fmttest::UmaskScope scope(m.mask);
        SCOPED_TRACE(m.mask);
        // The mask is printed in decimal, so 022 gives the tag 18. Separate names make the second
        // round create new files instead of meeting the modes of the first.
        const std::string tag = std::to_string(m.mask);
        {
            DirAccessor files(dir.path());
            Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
            ASSERT_FALSE(op.write("accessor" + tag + ".dpx").isError());
        }
        {
            // Without an accessor the op opens the file itself, so it gets the full path and not a
            // name relative to the directory.
            Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, nullptr);
            ASSERT_FALSE(op.write(dir.file("direct" + tag + ".dpx")).isError());
        }
        {
            CDPX dpx;
            ASSERT_FALSE(dpx.Open(dir.file("path" + tag + ".dpx"), "w").isError());
            ASSERT_FALSE(dpx.WriteDPX16FromSepRGB16(r.get(), g.get(), b.get(), 2, 3, Kivo::ByteOrderBigEndian, nullptr,
                                                    nullptr, nullptr)
                             .isError());
            ASSERT_FALSE(dpx.Close().isError());
        }
        for (const char* kind : {"accessor", "direct", "path"})
        {
            const std::string file = dir.file(kind + tag + ".dpx");
            EXPECT_EQ(fmttest::permissionsOf(file), m.expected) << file;
            EXPECT_FALSE(readDpx(file).ev.isError()) << file;
        }
    }
}

TEST(DpxWriter, WriteWithoutAccessorLeavesTheCompleteFileOrTheOldOne)
{
    testsupport::ScratchDir dir("dpx-noaccessor");
    auto im = makeImage(3, 4, 4);
    fillPattern(*im);
    std::vector<unsigned short> table(65536, 7);
    struct Case
    {
        std::string target;
        bool oldFile;
    };
    // a file in place, a new name, and a name in a directory that does not exist yet
    testsupport::writeFile(dir.file("kept.dpx"), "an older frame");
    // All three targets go through the same failing and then succeeding write; only the first has
    // old content that must survive the failure.
    const Case cases[] = {{dir.file("kept.dpx"), true}, {dir.file("partial.dpx"), false},
                          {dir.file("new/frame.dpx"), false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.target);
        // partial tables fail after the header was written into the buffer
        Ravell::OstraImgWriteOpDpx<unsigned short> bad(*im, nullptr);
        bad.setConversion(0, table.data(), table.data(), nullptr, nullptr);
        ErrorValue ev = bad.write(c.target);
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg(), "Failed to write file '" + c.target + "'.\n  - partial luts");
        if (c.oldFile)
            EXPECT_EQ(testsupport::readFile(c.target), "an older frame");
        else
            EXPECT_FALSE(std::filesystem::exists(c.target));

        // the complete file replaces what was there and names the target in its header
        Ravell::OstraImgWriteOpDpx<unsigned short> good(*im, nullptr);
        // Also covers the directory named new, which nothing in the test creates beforehand, so
        // the op has to make it.
        ASSERT_FALSE(good.write(c.target).isError());
        const std::string written = testsupport::readFile(c.target);
        ASSERT_GT(written.size(), 136u);
        EXPECT_EQ(std::string(written.c_str() + 36), std::filesystem::path(c.target).filename().string());
        ReadResult r = readDpx(c.target);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        // The op was left at its default of 16 bits, so the sample returns exactly and needs no
        // scaleCode.
        EXPECT_EQ(r.image->m_planes[1][3][2], im->m_planes[1][3][2]);
    }
    // only the targets are left, no temporary file
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    // The listing is recursive and keeps bare names, so frame.dpx inside new appears beside the
    // others. A leftover temporary at either level would add a name.
    EXPECT_EQ(names, (std::vector<std::string>{"frame.dpx", "kept.dpx", "new", "partial.dpx"}));
}
} // namespace
