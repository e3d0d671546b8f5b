#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "FileIo/Tiff/ZR/ImgReadOpTiff.h"

#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <tiffio.h>

using fmttest::TempDir;
using Kivo::Beam::ImgReadOpTiff;
using Kivo::Beam::TiffImg;

namespace
{
using testsupport::allocator;

unsigned short sample(int x, int y, int c)
{
    return static_cast<unsigned short>((x * 9000 + y * 13000 + c * 21000 + 1234) % 65536);
}

Ravell::img<unsigned short> testImage(int dc, int h, int w)
{
    Ravell::img<unsigned short> im(dc, h, w, Ravell::Alignment(), allocator);
    for (int c = 0; c < dc; ++c)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                im.m_planes[c][y][x] = sample(x, y, c);
    return im;
}

struct Output
{
    explicit Output(const std::string& dir) : accessor(&fs, allocator)
    {
        EXPECT_FALSE(fs.openUrl(dir, true, 511).isError());
    }
    FileSystemUrl fs;
    BufferedMemBlockFileAccessor accessor;
};

struct Reader
{
    explicit Reader(const std::string& path) : op(path, &image) {}
    ErrorValue read(bool headerOnly = false)
    {
        ErrorValue ev = op.open();
        if (ev.isError())
            return ev;
        ev = op.read(headerOnly);
        return ev;
    }
    TiffImg image;
    ImgReadOpTiff op;
};

// libtiff's own reports are not part of these tests' output.
struct QuietTiff
{
    QuietTiff() : error(TIFFSetErrorHandler(nullptr)), warning(TIFFSetWarningHandler(nullptr)) {}
    ~QuietTiff()
    {
        TIFFSetErrorHandler(error);
        TIFFSetWarningHandler(warning);
    }
    TIFFErrorHandler error, warning;
};
} // namespace

TEST(ImgReadOpTiff, ReadsFixturesIntoOnePlanePerSample)
{
    struct Case
    {
        const char* file;
        int planes, depth;
        unsigned short first; // plane 0 at (0, 0)
    } cases[] = {
        {"oiio_rgb16.tif", 3, 16, sample(0, 0, 0)},
        {"oiio_grey16.tif", 1, 16, sample(0, 0, 0)},
        {"oiio_grey8.tif", 1, 8, static_cast<unsigned short>(sample(0, 0, 0) * 255.0 / 65535.0 + 0.5)},
        {"oiio_rgb8_planar.tif", 3, 8, static_cast<unsigned short>(int(sample(0, 0, 0) * 255.0 / 65535.0 + 0.5) << 8)},
        {"im_rgba8.tif", 4, 8, 0}};
    for (const Case& c : cases)
    {
        Reader r(fmttest::dataPath(std::string("Tiff/") + c.file));
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << c.file << ": " << ev.getMsg();
        EXPECT_EQ(r.image.m_dc, c.planes);
        EXPECT_EQ(r.image.mChannels, c.planes);
        EXPECT_EQ(r.image.mWidth, 7);
        EXPECT_EQ(r.image.mHeight, 5);
        EXPECT_EQ(r.image.mBitDepth, c.depth);
        EXPECT_EQ(r.op.imgInfo(false).depth, c.depth);
        if (c.first)
        {
            EXPECT_NEAR(r.image.m_planes[0][0][0], c.first, c.depth == 8 && c.planes == 3 ? 256 : 1) << c.file;
        }
    }
}

TEST(ImgReadOpTiff, HeaderOnlyAndExtendedInfo)
{
    Reader r(fmttest::dataPath("Tiff/oiio_rgb16.tif"));
    ASSERT_FALSE(r.read(true).isError());
    EXPECT_EQ(r.image.m_dc, 0);
    Kivo::Beam::ZRImgInfo info = r.op.imgInfo(true);
    EXPECT_EQ(info.type, Kivo::Beam::ZR_TIFF);
    EXPECT_EQ(info.width, 7);
    EXPECT_EQ(info.depth, 16);
    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : info.extInfo)
        got.push_back({e.mLabel, e.mValue});
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[1], std::make_pair(std::string("samples per pixel "), std::string("3")));
    EXPECT_EQ(got[2], std::make_pair(std::string("bits per sample   "), std::string("16 16 16 ")));
    EXPECT_EQ(got[3].second, "PHOTOMETRIC_RGB");
    EXPECT_EQ(got[7], std::make_pair(std::string("planarconfig      "), std::string("PLANARCONFIG_CONTIG")));

    TiffImg im;
    ImgReadOpTiff closed("x.tif", &im);
    EXPECT_THROW(closed.imgInfo(false), ErrorValue);
}

TEST(ImgReadOpTiff, Refusals)
{
    QuietTiff quiet;
    TempDir dir;
    // A 12-bit grey file written here.
    TIFF* out = TIFFOpen((dir / "g12.tif").c_str(), "w");
    ASSERT_NE(out, nullptr);
    TIFFSetField(out, TIFFTAG_IMAGEWIDTH, 4);
    TIFFSetField(out, TIFFTAG_IMAGELENGTH, 1);
    TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, 12);
    TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, 1);
    TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    unsigned char line[6] = {0};
    TIFFWriteScanline(out, line, 0, 0);
    TIFFClose(out);

    struct Case
    {
        std::string path;
        std::string message;
    } cases[] = {
        {dir / "g12.tif",
         "Failed to read TIFF file " + (dir / "g12.tif") + ".\n  - unsupported bits per sample value 12."},
        {fmttest::dataPath("Tiff/oiio_rgb16_planar.tif"),
         "Failed to read TIFF file " + fmttest::dataPath("Tiff/oiio_rgb16_planar.tif") + ".\n  - Error loading image."},
    };
    for (const Case& c : cases)
    {
        Reader r(c.path);
        EXPECT_EQ(r.read().getMsg(), c.message);
    }
    // A header announcing far more pixels than the file holds is refused before allocating.
    TIFF* huge = TIFFOpen((dir / "huge.tif").c_str(), "w");
    ASSERT_NE(huge, nullptr);
    TIFFSetField(huge, TIFFTAG_IMAGEWIDTH, 60000);
    TIFFSetField(huge, TIFFTAG_IMAGELENGTH, 60000);
    TIFFSetField(huge, TIFFTAG_BITSPERSAMPLE, 16);
    TIFFSetField(huge, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(huge, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(huge, TIFFTAG_ROWSPERSTRIP, 1);
    std::vector<unsigned char> hugeLine(60000 * 6, 0);
    TIFFWriteScanline(huge, hugeLine.data(), 0, 0);
    TIFFClose(huge);
    Reader tooLarge(dir / "huge.tif");
    ErrorValue large = tooLarge.read();
    EXPECT_NE(large.getMsg().find("Image of 60000x60000 pixels with 3 samples each is too large."), std::string::npos)
        << large.getMsg();
    EXPECT_EQ(tooLarge.image.m_dc, 0);
    // The same for 2^30 x 2^30 pixels of 16 samples, whose count of 2^64 samples must not wrap to 0:
    // a little-endian file of four strips of 2^28 lines, each said to hold 16 bytes.
    {
        std::string bytes("II\x2A\0\x08\0\0\0", 8);
        auto put = [&bytes](uint32_t v, int size)
        {
            for (int i = 0; i < size; ++i)
                bytes += static_cast<char>(v >> (8 * i));
        };
        const uint32_t side = 1u << 30;
        const uint32_t bitsAt = 8 + 2 + 9 * 12 + 4, offsetsAt = bitsAt + 16 * 2, countsAt = offsetsAt + 4 * 4,
                       dataAt = countsAt + 4 * 4;
        // tag, type (3 short, 4 long), count, value or offset
        const uint32_t entries[9][4] = {{256, 4, 1, side}, {257, 4, 1, side},     {258, 3, 16, bitsAt},
                                        {259, 3, 1, 1},    {262, 3, 1, 1},        {273, 4, 4, offsetsAt},
                                        {277, 3, 1, 16},   {278, 4, 1, side / 4}, {279, 4, 4, countsAt}};
        put(9, 2);
        for (const auto& e : entries)
        {
            put(e[0], 2);
            put(e[1], 2);
            put(e[2], 4);
            put(e[3], 4);
        }
        put(0, 4);
        for (int i = 0; i < 16; ++i)
            put(8, 2);
        for (int i = 0; i < 4; ++i)
            put(dataAt, 4);
        for (int i = 0; i < 4; ++i)
            put(16, 4);
        bytes.append(16, '\0');
        fmttest::writeBytes(dir / "wraps.tif", bytes);
        Reader wraps(dir / "wraps.tif");
        ErrorValue ev = wraps.read();
        EXPECT_NE(ev.getMsg().find("Image of 1073741824x1073741824 pixels with 16 samples each is too large."),
                  std::string::npos)
            << ev.getMsg();
        EXPECT_EQ(wraps.image.m_dc, 0);
    }

    Reader missing(dir / "none.tif");
    EXPECT_EQ(missing.read().getMsg(), "Failed to open TIFF file " + (dir / "none.tif") + ".\n  - open failed.");

    // Cut copies are refused or read, never a crash.
    for (const char* file : {"oiio_rgb16.tif", "im_rgba8.tif", "oiio_grey8.tif"})
    {
        const std::string bytes = fmttest::readBytes(fmttest::dataPath(std::string("Tiff/") + file));
        for (const std::string& copy : fmttest::damagedCopies(bytes, {2, 4, 8, 12, 30}))
        {
            fmttest::writeBytes(dir / "d.tif", copy);
            Reader r(dir / "d.tif");
            ErrorValue ev = r.read();
            if (copy.size() < bytes.size() / 2)
            {
                EXPECT_TRUE(ev.isError()) << file << " " << copy.size();
            }
        }
    }
}

TEST(OstraImgWriteOpTiff, WrittenFilesReadBackInTheToolsAndHere)
{
    TempDir dir;
    Output out(dir.path());
    struct Case
    {
        int planes;
        long bits;
        int separate;
    } cases[] = {{3, 16, 0}, {3, 8, 0}, {4, 16, 0}, {4, 8, 0}, {1, 16, 0}, {1, 8, 0}, {3, 16, 1}, {3, 8, 1}};
    // Every file first, then one oiiotool reads them all.
    std::vector<std::string> names;
    std::vector<std::string> paths;
    for (const Case& c : cases)
    {
        auto im = testImage(c.planes, 5, 7);
        Ravell::OstraImgWriteOpTiff<unsigned short> op(im, &out.accessor);
        op.setBitDepth(c.bits);
        op.separatePlanes = c.separate;
        const std::string name =
            "f" + std::to_string(c.planes) + "_" + std::to_string(c.bits) + "_" + std::to_string(c.separate);
        ErrorValue ev = op.write(name);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        names.push_back(name);
        paths.push_back(dir / (name + ".tif"));
    }
    const std::vector<fmttest::Dump> refs = fmttest::oiioDumps(dir, paths);
    for (size_t n = 0; n < paths.size(); ++n)
    {
        const Case& c = cases[n];
        const std::string& name = names[n];
        const std::string& path = paths[n];
        const fmttest::Dump& ref = refs[n];
        ASSERT_EQ(ref.width, 7);
        ASSERT_EQ(ref.pixels[0].size(), static_cast<size_t>(c.planes));
        const double maxCode = c.bits == 8 ? 255 : 65535;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < c.planes; ++ch)
                    EXPECT_EQ(ref.code(x, y, ch, maxCode), sample(x, y, ch) >> (c.bits == 8 ? 8 : 0)) << name;
        if (c.planes == 3 && c.separate == 0)
        {
            fmttest::Pnm m = fmttest::magickPixels(dir, path);
            EXPECT_EQ(m.at(6, 4, 2) >> (c.bits == 8 ? 8 : 0), sample(6, 4, 2) >> (c.bits == 8 ? 8 : 0));
        }
        if (c.bits == 16 && c.separate == 0)
        {
            Reader r(path);
            ASSERT_FALSE(r.read().isError());
            for (int ch = 0; ch < c.planes; ++ch)
                EXPECT_EQ(r.image.m_planes[ch][4][6], sample(6, 4, ch));
        }
    }
}

TEST(OstraImgWriteOpTiff, SettingsRefusalsAndTheNextFrame)
{
    QuietTiff quiet;
    TempDir dir;
    Output out(dir.path());
    auto two = testImage(2, 3, 4);
    Ravell::OstraImgWriteOpTiff<unsigned short> op(two, &out.accessor);
    EXPECT_EQ(op.getFormatString(), "tiff_16bit");
    op.setBitDepth(8);
    EXPECT_EQ(op.getFormatString(), "tiff_8bit");
    EXPECT_STREQ(op.getFileExtension(), "tif");

    // A two-channel image fails after the file was opened; nothing is left and the accessor is free again.
    ErrorValue ev = op.write("two");
    EXPECT_EQ(ev.getMsg(), "Failed to write file 'two.tif' (invalid number of color channels (2)).");
    EXPECT_FALSE(fmttest::fs::exists(dir / "two.tif"));
    auto rgb = testImage(3, 3, 4);
    op.image = &rgb;
    ASSERT_FALSE(op.write("next").isError());
    EXPECT_TRUE(fmttest::fs::exists(dir / "next.tif"));
    for (const auto& entry : fmttest::fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().rfind(".partial", 0), std::string::npos);

    op.setBitDepth(32);
    EXPECT_EQ(op.write("x").getMsg(), "TIFF output with conversion to 32 bits is only supported for unsigned "
                                      "integer datatypes with at least 32 bits.");
    op.setBitDepth(12);
    EXPECT_EQ(op.write("x").getMsg(), "Unsupported bit depth 12 (must be a multiple of 8).");
    Ravell::img<unsigned short> none;
    op.image = &none;
    op.setBitDepth(16);
    EXPECT_EQ(op.write("x").getMsg(), "Image has 0 pixels (image size is 0x0x0).");

    // Forced to three channels, a four-channel image is written as RGB.
    auto four = testImage(4, 3, 4);
    op.image = &four;
    op.forceColorChannels(3);
    ASSERT_FALSE(op.write("forced").isError());
    Reader r(dir / "forced.tif");
    ASSERT_FALSE(r.read().isError());
    EXPECT_EQ(r.image.m_dc, 3);
}

TEST(OstraImgWriteOpTiff, WrittenFilesAreNotExecutable)
{
    TempDir dir;
    fmttest::UmaskScope scope(022);
    auto im = testImage(3, 2, 3);
    Output out(dir.path());
    Ravell::OstraImgWriteOpTiff<unsigned short> withAccessor(im, &out.accessor);
    ASSERT_FALSE(withAccessor.write("a").isError());
    Ravell::OstraImgWriteOpTiff<unsigned short> byPath(im, nullptr);
    ASSERT_FALSE(byPath.write(dir / "b").isError());
    for (const char* name : {"a.tif", "b.tif"})
        EXPECT_EQ(fmttest::permissionsOf(dir / name), 0644u) << name;
}

TEST(OstraImgWriteOpTiff, PlainPathCreatesTheDirectory)
{
    TempDir dir;
    auto im = testImage(3, 2, 2);
    Ravell::OstraImgWriteOpTiff<unsigned short> op(im, nullptr);
    const std::string path = dir / "new/sub/frame";
    ASSERT_FALSE(op.write(path).isError());
    Reader r(path + ".tif");
    ASSERT_FALSE(r.read().isError());
    EXPECT_EQ(r.image.m_planes[1][1][1], sample(1, 1, 1));
}

TEST(TiffFileSystemHandler, ClientProcedures)
{
    TempDir dir;
    Output out(dir.path());
    Ravell::TiffFileSystemHandler h;
    EXPECT_EQ(h.Open(&out.accessor, "r.tif", "r", 0), nullptr);
    TIFF* tif = h.Open(&out.accessor, "h.tif", "w", 100);
    ASSERT_NE(tif, nullptr);
    char bytes[4] = {1, 2, 3, 4};
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffWrite(&h, bytes, 4), 4);
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummySeek(&h, 0, SEEK_END), static_cast<uint64_t>(h.size));
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummySeek(&h, 0, 7), static_cast<uint64_t>(-1));
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummySeek(&h, h.size - 4, SEEK_SET), uint64_t(h.size - 4));
    char back[4] = {0};
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummyRead(&h, back, 4), 4);
    EXPECT_EQ(std::string(back, 4), std::string(bytes, 4));
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummyRead(&h, back, 4), 0);
    EXPECT_EQ(Ravell::TiffFileSystemHandler::tiffDummySize(&h), 0u);
    TIFFClose(tif);
    EXPECT_TRUE(h.Write());
}
