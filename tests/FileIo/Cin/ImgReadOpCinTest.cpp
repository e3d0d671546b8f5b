/*
 * Tests 10-bit Cineon reading and writing by round trip: a synthetic image is written through
 * OstraImgWriteOpCineon or directly through CCineon, read back with ImgReadOpCin, and compared
 * with values computed from the same formula. Writing with a shift of 6 drops the low six bits and
 * the reader expands the code again, so the expected pixel is lut10(sample(...) >> 6), not the
 * sample itself. Refusal tests patch header bytes of a good file or cut its end, then check how
 * the read fails. One test compares the reader with oiiotool and ImageMagick, which must be in
 * PATH. Tests that touch the disk work in their own TempDir.
 */
#include "FileIo/Cin/CCineon.h"
#include "FileIo/Cin/OstraImgWriteOpCineon.h"
#include "FileIo/Cin/ZR/ImgReadOpCin.h"

#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

using fmttest::TempDir;
using Kivo::Beam::CinImg;
using Kivo::Beam::ImgReadOpCin;

namespace
{
using testsupport::allocator;

// A formula instead of stored data lets a test compute the expected value of any pixel without
// keeping the image.
unsigned short sample(int x, int y, int c)
{
    // The modulo wraps large sums into 16 bits: sample(6, 4, 2) is 149234 - 2 * 65536 = 18162,
    // which becomes code 283 after the shift by 6.
    return static_cast<unsigned short>((x * 9000 + y * 13000 + c * 21000 + 1234) % 65536);
}

// The built-in 10-bit table.
unsigned short lut10(unsigned code)
{
    // Adding 0.5 before truncating rounds to nearest, and the ends map exactly: 0 to 0 and 1023 to
    // 65535. Code 159 gives 10185.79, so 10186.
    return static_cast<unsigned short>(std::trunc(code / 1023.0 * 65535.0 + 0.5));
}

// Arguments run channels, height, width, while sample() takes x first; non-square sizes in the
// tests expose a mix-up of the two.
Ravell::img<unsigned short> testImage(int dc, int h, int w)
{
    Ravell::img<unsigned short> im(dc, h, w, Ravell::Alignment(), allocator);
    for (int c = 0; c < dc; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                im.m_planes[c][y][x] = sample(x, y, c);
    return im;
}

// An output directory with the accessor the render queue hands to a write op.
struct Output
{
    // openUrl runs in the body, after the accessor has been given the address of fs; a failure is
    // recorded but does not stop the test.
    explicit Output(const std::string& dir) : accessor(&fs, allocator)
    {
        EXPECT_FALSE(fs.openUrl(dir, true, 511).isError());
    }
    // Must stay declared before accessor: members are built in this order and destroyed in
    // reverse, so the accessor never outlives the file system it points to.
    FileSystemUrl fs;
    BufferedMemBlockFileAccessor accessor;
};

// Adds a lookup in the header listing to the shared open, read and close helper; the inherited
// constructor takes the file path.
struct Reader : fmttest::OpReader<ImgReadOpCin, CinImg>
{
    using OpReader::OpReader;
    // Returns the value of the first entry whose label equals key exactly, padding blanks
    // included. A label that is not listed gives "<missing>", so a failed comparison shows that
    // the key was at fault and not the value.
    std::string ext(const std::string& key)
    {
        for (const auto& e : op.imgInfo(true).extInfo)
            if (e.mLabel == key)
                return e.mValue;
        return "<missing>";
    }
};

// Writes testImage() through CCineon without the write op, so the caller can choose the byte
// order, and returns the bytes of the finished file for patching. channels must be 1, 3 or 4: any
// other count ends in the four-channel branch, which needs all four row tables.
std::string writeWithCore(const std::string& path, int channels, int h, int w, Kivo::ByteOrder order)
{
    auto im = testImage(channels, h, w);
    // Each entry owns the row pointer array that getLPA() returns and frees it with delete[]. The
    // arrays must live until the write call is done; the pixels themselves belong to im.
    std::unique_ptr<unsigned short*[]> rows[4];
    for (int c = 0; c < channels; ++c)
        rows[c].reset(im.m_planes[c].getLPA());
    CCineon cin;
    EXPECT_FALSE(cin.Open(path, "w").isError());
    ErrorValue ev;
    // The channel count selects the CCineon entry point; all three use the same 6-bit shift and
    // pass no lookup tables.
    if (channels == 1)
        ev = cin.WriteCineonFromSingleChannelU16(rows[0].get(), h, w, order, CCineon::CONV16TO10_SHIFT6, nullptr);
    else if (channels == 3)
        ev = cin.WriteCineonFromSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), h, w, order,
                                         CCineon::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr);
    else
        ev = cin.WriteCineonFromSepRGBA16(rows[0].get(), rows[1].get(), rows[2].get(), rows[3].get(), h, w, order,
                                          CCineon::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(ev.isError()) << ev.getMsg();
    // Closed before the bytes are read back, so the returned string holds the complete file.
    EXPECT_FALSE(cin.Close().isError());
    return fmttest::readBytes(path);
}
} // namespace

TEST(ImgReadOpCin, ImageTypeIsFido)
{
    CinImg im;
    EXPECT_EQ(im.mImgType, 1);
    Kivo::Beam::ZRImage other(Kivo::Beam::ZR_TIFF);
    // The constructor itself rejects an image object of another type, before any file is opened.
    EXPECT_THROW(ImgReadOpCin("x.cin", &other), ErrorValue);
}

// The write op's file is expected in Motorola order and the core's second file in Intel order.
// Both hold the same pixels, so one set of checks covers both and only mSwapped and the byte order
// text differ.
TEST(ImgReadOpCin, ReadsWhatTheWriteOpWroteInBothByteOrders)
{
    TempDir dir;
    Output out(dir.path());
    auto im = testImage(3, 5, 7);
    Ravell::OstraImgWriteOpCineon<unsigned short> op(im, &out.accessor);
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    // The name has no extension; the op appends it, which is why the file is read as frame.cin
    // below.
    ASSERT_FALSE(op.write("frame").isError());
    writeWithCore(dir / "le.cin", 3, 5, 7, Kivo::ByteOrderIntel);

    struct Case
    {
        std::string file;
        int swapped;
        const char* order;
    } cases[] = {{dir / "frame.cin", 1, "Motorola (1)"}, {dir / "le.cin", 0, "Intel (0)"}};
    for (const Case& c : cases)
    {
        Reader r(c.file);
        ASSERT_FALSE(r.read().isError());
        EXPECT_EQ(r.image.mSwapped, c.swapped != 0);
        EXPECT_EQ(r.image.mWidth, 7);
        EXPECT_EQ(r.image.mHeight, 5);
        EXPECT_EQ(r.image.mBitDepth, 10);
        EXPECT_EQ(r.image.m_dc, 3);
        // For example, the sample at x 1, y 0, channel 0 is 10234; shifted by 6 it is stored as
        // code 159 and must come back as 10186.
        for (int ch = 0; ch < 3; ++ch)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    EXPECT_EQ(r.image.m_planes[ch][y][x], lut10(sample(x, y, ch) >> 6));
        // The labels are padded with blanks, and ext() compares them whole, so the blanks in these
        // keys matter.
        EXPECT_EQ(r.ext("byte order              "), c.order);
        EXPECT_EQ(r.ext("packing                 "), "5");
        EXPECT_EQ(r.ext("dataInterleave          "), "pixel interleave (rgbrgbrgbrgb...) (0)");
        EXPECT_EQ(r.ext("colourTemperature      x,y "), "UNDEF (2139095040),UNDEF (2139095040)");
        EXPECT_EQ(r.ext("channel[2] dataRange     "), "0.000000 ... 1023.000000");
        EXPECT_EQ(r.ext("channel[0] quantityRange "), "0.000000 ... 2.000000");
        EXPECT_EQ(r.op.imgInfo(false).depth, 10);
    }
}

// Whatever the file holds, the image gets three planes: a single channel is repeated in all of
// them, and a four-channel file gives either its colours or, on request, its alpha three times.
TEST(ImgReadOpCin, OneAndFourChannelFilesGiveThreePlanes)
{
    TempDir dir;
    writeWithCore(dir / "one.cin", 1, 3, 2, Kivo::ByteOrderSGI);
    Reader one(dir / "one.cin");
    ASSERT_FALSE(one.read().isError());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(one.image.m_planes[c][y][x], lut10(sample(x, y, 0) >> 6));

    std::string four = writeWithCore(dir / "four.cin", 4, 4, 3, Kivo::ByteOrderSGI);
    Reader rgb(dir / "four.cin");
    ASSERT_FALSE(rgb.read().isError());
    // The header listing still describes the fourth channel even though its pixels are not
    // delivered by default.
    EXPECT_EQ(rgb.ext("channel[3] dataRange     "), "0.000000 ... 1023.000000");
    Reader alpha(dir / "four.cin");
    // Options must be set before read(). The string may carry sections for several formats; the
    // DPX one is accepted and does not disturb the CIN one.
    ASSERT_FALSE(alpha.op.setLoaderOptions("DPX(x)CIN(alpha)").isError());
    ASSERT_FALSE(alpha.read().isError());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 3; ++x)
            for (int c = 0; c < 3; ++c)
            {
                EXPECT_EQ(rgb.image.m_planes[c][y][x], lut10(sample(x, y, c) >> 6));
                EXPECT_EQ(alpha.image.m_planes[c][y][x], lut10(sample(x, y, 3) >> 6));
            }
}

TEST(ImgReadOpCin, LoaderOptions)
{
    CinImg im;
    // The file x.cin need not exist, because the op is never opened here.
    ImgReadOpCin op("x.cin", &im);
    struct Case
    {
        const char* text;
        bool error, alpha;
        const char* message;
    } cases[] = {{"CIN(alpha)", false, true, ""},
                 {"CIN(default)", false, false, ""},
                 {"CIN()", false, false, ""},
                 {"DPX(x)", false, false, ""},
                 {"CIN(Alpha)", true, false, "invalid Cineon loader option 'Alpha'"},
                 {"CIN(alpha", true, false, "invalid Cineon loader options CIN(alpha"}};
    // One op takes all the cases in turn, so their order matters: "CIN(default)" directly after
    // "CIN(alpha)" shows that a later call clears the alpha choice. The refused strings must leave
    // it off, and the option word is case sensitive.
    for (const Case& c : cases)
    {
        ErrorValue ev = op.setLoaderOptions(c.text);
        EXPECT_EQ(ev.isError(), c.error) << c.text;
        EXPECT_EQ(ev.getMsg(), c.message);
        EXPECT_EQ(op.alphaToRgb(), c.alpha) << c.text;
    }
}

TEST(ImgReadOpCin, ToolFixtureReadsLikeTheTools)
{
    TempDir dir;
    const std::string fixture = fmttest::dataPath("Cin/im_rgb10.cin");
    Reader r(fixture);
    ASSERT_FALSE(r.read().isError());
    fmttest::Dump ref = fmttest::oiioDump(dir, fixture);
    // Without the colour space setting ImageMagick would convert the Cineon values, and they could
    // not be compared as codes.
    fmttest::Pnm magick = fmttest::magickPixels(dir, fixture, {"-set", "colorspace", "sRGB"});
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
            {
                const unsigned code = static_cast<unsigned>(ref.code(x, y, c, 1023));
                EXPECT_EQ(r.image.m_planes[c][y][x], lut10(code));
                // Scales the 16-bit value back to a code. Neighbouring codes lie about 64 apart in
                // 16 bits, so rounding cannot land on the wrong one: 10186 gives 159.003, hence
                // 159.
                EXPECT_EQ(std::lround(magick.at(x, y, c) * 1023.0 / 65535.0), code);
            }
}

TEST(ImgReadOpCin, RefusedFiles)
{
    TempDir dir;
    // Three pixels by two lines in big-endian order: a 2048-byte header and six 4-byte pixel
    // words. The first case therefore lacks one header byte, and the second lacks the last pixel.
    std::string good = writeWithCore(dir / "g.cin", 3, 2, 3, Kivo::ByteOrderSGI);
    struct Case
    {
        std::string bytes;
        const char* inner; // the message under the file line
    } cases[] = {
        {good.substr(0, 2047), "Could not read Fido header."},
        {good.substr(0, good.size() - 4), "Read over end of file."},
        {[&]
         {
             std::string b = good;
             // Byte 193 holds the channel count.
             b[193] = 12;
             return b;
         }(),
         "Cineon images with 12 channels are not supported."},
        {[&]
         {
             std::string b = good;
             // Byte 198 holds the bits per sample of the first channel.
             b[198] = 8;
             return b;
         }(),
         "Cineon files with 8 bits per sample are not supported."},
        {[&]
         {
             std::string b = good;
             // Byte 681 holds the packing.
             b[681] = 4;
             return b;
         }(),
         "Could not set masks.\n  - Unknown packing 4."},
        {[&]
         {
             std::string b = good;
             // The highest byte of the big-endian pixels per line, so the width becomes
             // 0x40000003. With no inner text given, only the failure and the file line of the
             // message are checked.
             b[200] = 0x40; // 1 Gi pixels per line in a tiny file
             return b;
         }(),
         nullptr},
    };
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / "bad.cin", c.bytes);
        Reader r(dir / "bad.cin");
        ErrorValue ev = r.read();
        ASSERT_TRUE(ev.isError());
        // rfind with position 0 can match only at the start, so this tests that the message begins
        // with the file line. Each case reuses the name bad.cin because the name is part of that
        // text.
        EXPECT_EQ(ev.getMsg().rfind("Failed to read CIN file bad.cin.\n  - ", 0), 0u) << ev.getMsg();
        if (c.inner)
        {
            EXPECT_NE(ev.getMsg().find(c.inner), std::string::npos) << ev.getMsg();
        }
    }
    // Twelve channels: only the eight descriptors are listed.
    std::string twelve = good;
    twelve[193] = 12;
    fmttest::writeBytes(dir / "twelve.cin", twelve);
    Reader r(dir / "twelve.cin");
    // A header-only read accepts the channel count that a full read refuses, so such a file can
    // still be inspected.
    ASSERT_FALSE(r.read(true).isError());
    // The 16 are two entries, dataRange and quantityRange, for each of the eight descriptors; the
    // other 12 do not depend on the channel count of twelve.
    EXPECT_EQ(r.op.imgInfo(true).extInfo.size(), 12u + 16u);

    // Cut and damaged copies of the tool's file never crash.
    const std::string fixture = fmttest::readBytes(fmttest::dataPath("Cin/im_rgb10.cin"));
    for (const std::string& copy : fmttest::damagedCopies(fixture, {0, 4, 193, 198, 200, 204, 681}))
    {
        fmttest::writeBytes(dir / "d.cin", copy);
        Reader d(dir / "d.cin");
        ErrorValue ev = d.read();
        // Only the cut copies must fail, even the one a single byte short. A copy with a replaced
        // header byte keeps its length and may read or not, so its result is left open.
        if (copy.size() < fixture.size())
        {
            EXPECT_TRUE(ev.isError());
        }
    }
}

// Each channel count has its own error text around the same cause, and the whole message is
// compared, so a change of wording in one decoder shows up here.
TEST(ImgReadOpCin, TruncatedFilesGiveTheDecodersErrors)
{
    TempDir dir;
    struct Case
    {
        int channels;
        const char* inner; // under the file line
    } cases[] = {{1, "Error reading image data.\n  - Read over end of file."},
                 {3, "Read over end of file."},
                 {4, "unexpected end of file while reading image data\n  - Read over end of file."}};
    for (const Case& c : cases)
    {
        const std::string good = writeWithCore(dir / "g.cin", c.channels, 20, 30, Kivo::ByteOrderSGI);
        // the data ends early, and a header that claims 1000 lines in the same small file (found before
        // anything is sized for it): the same refusal
        std::string claims = good;
        // Bytes 204 to 207 are the big-endian line count: 0x000003E8 is 1000.
        claims[204] = claims[205] = 0;
        claims[206] = 0x03;
        claims[207] = static_cast<char>(0xE8);
        // and sizes whose four-channel byte count is 2^64 + 92: it must not wrap to a count the file holds
        std::string overflowing = good;
        const uint32_t sizes[2] = {2147367029u, 1610700205u};
        // Stores both sizes highest byte first: i 0 to 3 fill the pixels per line at 200 with
        // shifts 24, 16, 8 and 0, and i 4 to 7 the line count at 204.
        for (int i = 0; i < 8; ++i)
            overflowing[200 + i] = static_cast<char>(sizes[i / 4] >> (24 - 8 * (i % 4)));
        for (const std::string& bytes :
             {good.substr(0, good.size() - 4), good.substr(0, 2048 + 8), claims, overflowing})
        {
            fmttest::writeBytes(dir / "t.cin", bytes);
            Reader r(dir / "t.cin");
            EXPECT_EQ(r.read().getMsg(), std::string("Failed to read CIN file t.cin.\n  - ") + c.inner)
                << c.channels << " channels, " << bytes.size() << " bytes";
        }
    }
    // a channel count no decoder takes is refused as such, also when the file is too short
    std::string two = writeWithCore(dir / "g.cin", 3, 20, 30, Kivo::ByteOrderSGI);
    // Two faults at once: two channels, and 1000 lines claimed in a file of 20. The message must
    // name the channels, so that check has to come before the size check. Bytes 204 and 205 are
    // already zero.
    two[193] = 2;
    two[206] = 0x03;
    two[207] = static_cast<char>(0xE8);
    fmttest::writeBytes(dir / "two.cin", two);
    Reader r(dir / "two.cin");
    EXPECT_EQ(r.read().getMsg(), "Failed to read CIN file two.cin.\n  - Cineon images with 2 channels are not supported.");
}

TEST(ImgReadOpCin, TransposedOrientation)
{
    TempDir dir;
    std::string b = writeWithCore(dir / "t.cin", 3, 2, 3, Kivo::ByteOrderSGI);
    // Byte 192 holds the orientation. Only the header changes; the pixel data stays as two lines
    // of three, while the image must come out two wide and three high.
    b[192] = 5;
    fmttest::writeBytes(dir / "t.cin", b);
    Reader r(dir / "t.cin");
    ASSERT_FALSE(r.read().isError());
    EXPECT_EQ(r.image.mWidth, 2);
    EXPECT_EQ(r.image.mHeight, 3);
    // Orientation 5: file line k goes to column L - 1 - k, pixel x to row x.
    for (int k = 0; k < 2; ++k)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(r.image.m_planes[1][x][1 - k], lut10(sample(x, k, 1) >> 6));
}

TEST(OstraImgWriteOpCineon, NamesRefusalsAndFollowingFrames)
{
    TempDir dir;
    Output out(dir.path());
    auto two = testImage(2, 2, 2);
    Ravell::OstraImgWriteOpCineon<unsigned short> op(two, &out.accessor);
    EXPECT_STREQ(op.getFileExtension(), "cin");
    EXPECT_EQ(op.getFormatString(), "cineon");
    EXPECT_EQ(op.checkFileName("a"), "a.cin");
    EXPECT_EQ(op.checkFileName("a.cin"), "a.cin");
    op.appendExtension = false;
    EXPECT_EQ(op.checkFileName("a"), "a");
    // Restored because the writes below pass bare names and expect the extension to be added.
    op.appendExtension = true;

    // The constructor accepts two channels; the refusal comes from write(), and no file may be
    // left behind.
    ErrorValue ev = op.write("two");
    EXPECT_EQ(ev.getMsg(),
              "Failed to write file 'two.cin' (unsupported number of channels specified for Cineon file).");
    EXPECT_FALSE(fmttest::fs::exists(dir / "two.cin"));

    auto four = testImage(4, 2, 3);
    // The op works through a pointer to its image, so it can be given another one between frames.
    op.image = &four;
    op.setConversion(2, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(op.write("shift").getMsg(), "Bitshift up of 2 bits not valid for U16 images.");
    EXPECT_FALSE(fmttest::fs::exists(dir / "shift.cin"));

    // The same accessor writes the next frames; forced to three channels the alpha plane is dropped.
    op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
    ASSERT_FALSE(op.write("rgba").isError());
    // Three 10-bit samples share a 4-byte word: 2 * 3 * 4 = 24 samples need 8 words. With three
    // channels it is 18 samples and 6 words.
    EXPECT_EQ(fmttest::readBytes(dir / "rgba.cin").size(), 2048u + 4 * 8);
    op.forceColorChannels(3);
    ASSERT_FALSE(op.write("rgb").isError());
    EXPECT_EQ(fmttest::readBytes(dir / "rgb.cin").size(), 2048u + 4 * 6);
    // A partial LUT set fails after the header was made; nothing appears under the name.
    unsigned short lut[65536] = {0};
    // Two tables for an image written with three channels; the count forced above is still in
    // effect.
    op.setConversion(6, lut, lut, nullptr, nullptr);
    EXPECT_TRUE(op.write("partial").isError());
    EXPECT_FALSE(fmttest::fs::exists(dir / "partial.cin"));
    // Looks for leftovers whose names start with ".partial", which a check of partial.cin alone
    // would miss.
    for (const auto& entry : fmttest::fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".partial", 0), std::string::npos);
}

TEST(OstraImgWriteOpCineon, FilesAreReadWriteAndFailuresLeaveTheOldFile)
{
    TempDir dir;
    auto rgb = testImage(3, 2, 3);
    unsigned short lut[65536] = {0};
    fmttest::writeBytes(dir / "kept.cin", "an older frame");
    // The umask belongs to the whole process, so it is fixed here for a predictable mode and put
    // back when the test ends: 0666 without 022 is 0644.
    fmttest::UmaskScope scope(022);
    for (bool withAccessor : {true, false})
    {
        SCOPED_TRACE(withAccessor ? "accessor" : "no accessor");
        Output out(dir.path());
        // With an accessor, names are relative to the directory it has opened; without one, the op
        // needs the full path.
        const std::string prefix = withAccessor ? "" : dir.path() + "/";
        Ravell::OstraImgWriteOpCineon<unsigned short> op(rgb, withAccessor ? &out.accessor : nullptr);
        op.setConversion(6, nullptr, nullptr, nullptr, nullptr);
        const std::string name = withAccessor ? "a.cin" : "b.cin";
        ASSERT_FALSE(op.write(prefix + name).isError());
        // created 0666 less the umask: never executable
        EXPECT_EQ(fmttest::permissionsOf(dir / name), 0644u);
        Reader r(dir / name);
        EXPECT_FALSE(r.read().isError());
        // a partial LUT set fails after the header: the older file stays, a new name stays free
        op.setConversion(6, lut, lut, nullptr, nullptr);
        EXPECT_TRUE(op.write(prefix + "kept.cin").isError());
        // Checked in both rounds on the same file, so a failed write through either route must
        // leave the old bytes untouched.
        EXPECT_EQ(fmttest::readBytes(dir / "kept.cin"), "an older frame");
        EXPECT_TRUE(op.write(prefix + "partial.cin").isError());
        EXPECT_FALSE(fmttest::fs::exists(dir / "partial.cin"));
    }
    std::vector<std::string> names;
    for (const auto& entry : fmttest::fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before comparing. The
    // exact list also catches temporary files of any name left by the failed writes.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.cin", "b.cin", "kept.cin"}));
}
