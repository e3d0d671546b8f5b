#include "FileIo/Tga/ImgReadOpTga.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

using fmttest::TempDir;
using Kivo::Beam::ImgReadOpTga;
using Kivo::Beam::TgaImg;

namespace
{
using Reader = fmttest::OpReader<ImgReadOpTga, TgaImg>;

// A type 2 or 3 file of the given pixels (bottom-left origin unless topLeft), optionally with a colour map
// that a true-colour reader must step over.
std::string smallTga(int type, int bits, int w, int h, const std::string& pixels, bool topLeft = false,
                     int mapLength = 0)
{
    std::string b(18, '\0');
    b[1] = mapLength ? 1 : 0;
    b[2] = static_cast<char>(type);
    b[5] = static_cast<char>(mapLength);
    b[7] = mapLength ? 24 : 0;
    b[12] = static_cast<char>(w);
    b[14] = static_cast<char>(h);
    b[16] = static_cast<char>(bits);
    b[17] = topLeft ? 0x20 : 0;
    return b + std::string(static_cast<size_t>(mapLength) * 3, '\x55') + pixels;
}
} // namespace

TEST(ImgReadOpTga, ReadsToolFixturesLikeTheTools)
{
    // OpenImageIO misreads ImageMagick's colour-mapped files (as 2-bit samples): those are compared with
    // ImageMagick's own reading, whose rows come in stored order whatever the origin bit says (its writer
    // stores the top row first under a bottom-left origin), so its rows are taken bottom up.
    enum Ref
    {
        Oiio,
        Magick,
        Both
    };
    struct Case
    {
        const char* file;
        int channels;
        double maxCode; // of the file's components
        Ref ref;
    } cases[] = {
        {"im_type1.tga", 1, 255, Magick},    {"im_type9.tga", 1, 255, Magick},    {"im_type2.tga", 3, 255, Oiio},
        {"im_type10.tga", 3, 255, Oiio},     {"im_type3.tga", 1, 255, Oiio},      {"im_type11.tga", 1, 255, Oiio},
        {"im_type2_rgba.tga", 4, 255, Oiio}, {"oiio_type2.tga", 3, 255, Oiio},    {"oiio_type10.tga", 3, 255, Oiio},
        {"py_type2_16bit.tga", 2, 255, Both}, {"py_type10_15bit.tga", 2, 255, Both}};
    // OpenImageIO's pixels of every file it is the reference of, from one oiiotool (and one more
    // for the orientation).
    TempDir dumpDir;
    std::vector<std::string> oiioFiles;
    for (const Case& c : cases)
        if (c.ref != Magick)
            oiioFiles.push_back(fmttest::dataPath(std::string("Tga/") + c.file));
    const std::vector<fmttest::Dump> oiioRefs =
        fmttest::oiioDumps(dumpDir, oiioFiles, std::vector<bool>(oiioFiles.size(), true));
    size_t oiioIndex = 0;
    for (const Case& c : cases)
    {
        TempDir dir;
        const std::string path = fmttest::dataPath(std::string("Tga/") + c.file);
        Reader r(path);
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << c.file << ": " << ev.getMsg();
        EXPECT_EQ(r.image.mChannels, c.channels) << c.file;
        ASSERT_GE(r.image.m_dc, 3) << c.file;
        EXPECT_EQ(r.image.mWidth, 7);
        fmttest::Dump ref;
        fmttest::Pnm magick;
        if (c.ref != Magick)
            ref = oiioRefs[oiioIndex++];
        if (c.ref != Oiio)
            magick = fmttest::magickPixels(dir, path);
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < 3; ++ch)
                {
                    // The LUT of 8-bit depth maps a component v to 257 v; both tools widen 5-bit
                    // components to 8 bits as the reader does, so they are compared on the 8-bit scale.
                    if (c.ref != Magick)
                    {
                        const bool grey = ref.pixels[0].size() == 1;
                        const long code = ref.code(x, y, grey ? 0 : ch, c.maxCode);
                        EXPECT_EQ(r.image.m_planes[ch][y][x], code * 257)
                            << c.file << " (" << x << "," << y << ") " << ch;
                    }
                    if (c.ref != Oiio)
                    {
                        EXPECT_EQ(r.image.m_planes[ch][y][x], (magick.at(x, 4 - y, ch) >> 8) * 257)
                            << c.file << " (" << x << "," << y << ") " << ch;
                    }
                }
    }
}

TEST(ImgReadOpTga, FiveBitComponentsReachFullScale)
{
    TempDir dir;
    // 15/16-bit pixels (x R5 G5 B5, little-endian) and a colour map of 16-bit entries.
    auto pixel16 = [](int r, int g, int b)
    {
        const int v = (r << 10) | (g << 5) | b;
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const std::string pixels = pixel16(31, 31, 31) + pixel16(1, 0, 16) + pixel16(0, 30, 7);
    std::string mapped = smallTga(1, 8, 3, 1, std::string("\x00\x01\x02", 3));
    mapped[1] = 1;
    mapped[5] = 3; // three map entries of 16 bits
    mapped[7] = 16;
    mapped.insert(18, pixels);
    struct Case
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"t16.tga", smallTga(2, 16, 3, 1, pixels)},
                 {"t15.tga", smallTga(2, 15, 3, 1, pixels)},
                 {"map16.tga", mapped}};
    // v << 3 | v >> 2 for 31, 1, 16, 0, 30, 7; each times 257 through the 8-bit table
    const unsigned short expected[3][3] = {
        {65535, 65535, 65535}, {8 * 257, 0, 132 * 257}, {0, 247 * 257, 57 * 257}};
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / c.name, c.bytes);
        Reader r(dir / c.name);
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << c.name << ": " << ev.getMsg();
        const fmttest::Dump ref = fmttest::oiioDump(dir, dir / c.name);
        for (int x = 0; x < 3; ++x)
            for (int ch = 0; ch < 3; ++ch)
            {
                EXPECT_EQ(r.image.m_planes[ch][0][x], expected[x][ch]) << c.name << " " << x << " " << ch;
                if (c.bytes[2] == 2) // OpenImageIO reads the true-colour files
                {
                    EXPECT_EQ(r.image.m_planes[ch][0][x], ref.code(x, 0, ch, 255) * 257) << c.name << " " << x;
                }
            }
    }
}

TEST(ImgReadOpTga, InfoAndMaxVal)
{
    Reader r(fmttest::dataPath("Tga/py_type10_15bit.tga"));
    ASSERT_FALSE(r.read(true).isError());
    EXPECT_EQ(r.op.maxVal(), 31);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : r.op.imgInfo(true).extInfo)
        got.push_back({e.mLabel, e.mValue});
    ASSERT_EQ(got.size(), 10u);
    EXPECT_EQ(got[0], std::make_pair(std::string("color type       "), std::string("RGB unmapped")));
    EXPECT_EQ(got[1].second, "RLE");
    EXPECT_EQ(got[2], std::make_pair(std::string("inverleaved      "), std::string("no")));
    EXPECT_EQ(got[3].second, "bottom left");
    EXPECT_EQ(got[4].second, "15");
    EXPECT_EQ(got[5].second, "31");
    EXPECT_EQ(got[9].first, "CoMap size       ");
    EXPECT_EQ(r.op.imgInfo(false).depth, 8);
}

TEST(ImgReadOpTga, OriginInterleaveAndSkippedMap)
{
    TempDir dir;
    // Grey 1 x 5, two-way interleave, top-left: file rows go to rows 0, 2, 4, 1, 3.
    std::string interleaved = smallTga(3, 8, 1, 5, std::string("\x0a\x14\x1e\x28\x32", 5), true);
    interleaved[17] = static_cast<char>(0x20 | 0x40);
    // Four-way interleave, 1 x 6: file rows go to rows 0, 4, 1, 5, 2, 3.
    std::string fourWay = smallTga(3, 8, 1, 6, std::string("\x01\x02\x03\x04\x05\x06", 6), true);
    fourWay[17] = static_cast<char>(0x20 | 0x80);
    // A true-colour 2 x 1 file with a colour map of 3 entries before its pixels.
    std::string mapped = smallTga(2, 24, 2, 1, std::string("\x01\x02\x03\x04\x05\x06", 6), false, 3);
    struct Case
    {
        std::string bytes;
        std::vector<unsigned short> red; // column 0, rows top down
    } cases[] = {{interleaved, {10 * 257, 40 * 257, 20 * 257, 50 * 257, 30 * 257}},
                 {mapped, {3 * 257}},
                 {fourWay, {1 * 257, 3 * 257, 5 * 257, 6 * 257, 2 * 257, 4 * 257}}};
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / "t.tga", c.bytes);
        Reader r(dir / "t.tga");
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        for (size_t y = 0; y < c.red.size(); ++y)
            EXPECT_EQ(r.image.m_planes[0][y][0], c.red[y]) << y;
    }
}

TEST(ImgReadOpTga, Refusals)
{
    TempDir dir;
    std::string badIndex = smallTga(1, 8, 2, 1, std::string("\x00\x07", 2));
    badIndex[1] = 1;
    badIndex[5] = 2; // two map entries
    badIndex[7] = 24;
    badIndex.insert(18, std::string(6, '\x10'));
    std::string tooMany = smallTga(1, 8, 1, 1, "\x00");
    tooMany[1] = 1;
    tooMany[3] = static_cast<char>(16000 & 0xFF);
    tooMany[4] = static_cast<char>(16000 >> 8);
    tooMany[5] = static_cast<char>(385 & 0xFF);
    tooMany[6] = static_cast<char>(385 >> 8);
    tooMany[7] = 24;
    struct Case
    {
        std::string bytes;
        const char* inner;
    } cases[] = {
        {smallTga(0, 8, 1, 1, "\x00"), "TGA file does not contain image data (type 0 file)"},
        {smallTga(32, 8, 1, 1, "\x00"), "cannot handle TGA type 32 files"},
        {smallTga(5, 8, 1, 1, "\x00"), "invalid TGA image type 5"},
        {smallTga(2, 12, 1, 1, "\x00"), "unknown pixel size (#2) - 12"},
        {smallTga(1, 8, 1, 1, "\x00"), "missing color map"},
        {tooMany, "color map contains too many (16385) colors"},
        {badIndex, "colour index 7 outside the colour map (0 to 1)"},
        {smallTga(2, 24, 3, 2, std::string(10, '\x01')), "unexpected end of TGA pixel data"},
        {smallTga(10, 24, 3, 2, "\x82\x01\x02\x03"), "unexpected end of TGA pixel data"},
    };
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / "bad.tga", c.bytes);
        Reader r(dir / "bad.tga");
        ErrorValue ev = r.read();
        ASSERT_TRUE(ev.isError()) << c.inner;
        EXPECT_EQ(ev.getMsg().rfind("Failed to read TGA file bad.tga.\n  - ", 0), 0u) << ev.getMsg();
        EXPECT_NE(ev.getMsg().find(c.inner), std::string::npos) << ev.getMsg();
    }

    for (const char* file : {"im_type9.tga", "im_type10.tga", "py_type2_16bit.tga", "oiio_type2.tga"})
    {
        const std::string bytes = fmttest::readBytes(fmttest::dataPath(std::string("Tga/") + file));
        // OpenImageIO's file ends with an extension area and footer behind its 105 pixel bytes.
        const size_t pixelEnd = std::string(file) == "oiio_type2.tga" ? 18 + 105 : bytes.size();
        for (const std::string& copy : fmttest::damagedCopies(bytes, {1, 2, 5, 7, 12, 14, 16, 17, 18, 20}))
        {
            fmttest::writeBytes(dir / "d.tga", copy);
            Reader r(dir / "d.tga");
            ErrorValue ev = r.read();
            if (copy.size() < pixelEnd)
            {
                EXPECT_TRUE(ev.isError()) << file << " cut at " << copy.size();
            }
        }
    }
}
