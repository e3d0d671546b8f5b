#include "FileIo/Tiff/CTiff.h"

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraRGBImg.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <tiffio.h>

#include <cstdarg>

using fmttest::TempDir;

namespace
{
using testsupport::allocator;

// Collects what is reported to libtiff's error handler while it lives.
struct TiffErrors
{
    TiffErrors() { previous = TIFFSetErrorHandler(&TiffErrors::handler); }
    ~TiffErrors() { TIFFSetErrorHandler(previous); }
    static void handler(const char* module, const char* fmt, va_list ap)
    {
        char text[4096];
        vsnprintf(text, sizeof(text), fmt, ap);
        log() += std::string(module ? module : "") + ": " + text + "\n";
    }
    static std::string& log()
    {
        static std::string l;
        return l;
    }
    TIFFErrorHandler previous;
};

// Reads a file as the TIFF read op does: one plane per sample, the image's size.
struct Read
{
    explicit Read(const std::string& path)
    {
        EXPECT_NE(tiff.open(path.c_str(), "r"), nullptr) << path;
        const Ravell::CTiffTags& t = tiff.tags();
        EXPECT_FALSE(image.adjustEv(t.spp, t.length, t.width, Ravell::Alignment(), allocator).isError());
        result = tiff.ReadU16(image);
    }
    unsigned short at(int c, int y, int x) const { return image.m_planes[c][y][x]; }
    Ravell::CTiff tiff;
    Ravell::img<unsigned short> image;
    Ravell::TIFFERR result;
};
} // namespace

TEST(CTiff, ReadsToolFixturesLikeTheTools)
{
    struct Case
    {
        const char* file;
        int channels;
        int bits;      // of the file
        bool reorient; // compare with the tool's reoriented pixels
        bool scaled;   // 8-bit samples stored times 256
    } cases[] = {
        {"oiio_rgb8.tif", 3, 8, false, true},         {"oiio_rgb8_planar.tif", 3, 8, false, true},
        {"im_rgb8_lzw.tif", 3, 8, false, true},       {"oiio_rgb8_botleft.tif", 3, 8, true, true},
        {"oiio_rgb8_botright.tif", 3, 8, true, true}, {"im_rgba8.tif", 4, 8, false, true},
        {"oiio_rgb16.tif", 3, 16, false, false},      {"im_rgb16_zip.tif", 3, 16, false, false},
        {"im_rgba16.tif", 4, 16, false, false},       {"oiio_grey8.tif", 1, 8, false, false},
        {"oiio_grey16.tif", 1, 16, false, false},
    };
    // The tool's pixels of every file from one oiiotool (and one more for the orientation).
    TempDir dir;
    std::vector<std::string> paths;
    std::vector<bool> reorient;
    for (const Case& c : cases)
    {
        paths.push_back(fmttest::dataPath(std::string("Tiff/") + c.file));
        reorient.push_back(c.reorient);
    }
    const std::vector<fmttest::Dump> refs = fmttest::oiioDumps(dir, paths, reorient);
    for (size_t n = 0; n < paths.size(); ++n)
    {
        const Case& c = cases[n];
        const std::string& path = paths[n];
        Read r(path);
        ASSERT_EQ(r.result, Ravell::TIFFERR_NONE) << c.file;
        const fmttest::Dump& ref = refs[n];
        ASSERT_EQ(ref.width, 7);
        ASSERT_EQ(ref.height, 5);
        const double maxCode = c.bits == 8 ? 255 : 65535;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < c.channels; ++ch)
                {
                    const long expected = ref.code(x, y, ch, maxCode) << (c.scaled ? 8 : 0);
                    EXPECT_EQ(r.at(ch, y, x), expected) << c.file << " (" << x << "," << y << ") " << ch;
                }
    }
}

TEST(CTiff, RefusalsOfTheDirectPath)
{
    TiffErrors errors;
    struct Case
    {
        const char* file;
        Ravell::TIFFERR code;
        const char* text; // reported to libtiff under module CTiff; null for a silent refusal
    } cases[] = {
        {"oiio_rgb16_botright.tif", Ravell::TIFFERR_UNSUPPORTED, "CTiff: unsupported orientation ORIENTATION_BOTRIGHT"},
        {"oiio_rgb16_planar.tif", Ravell::TIFFERR_UNSUPPORTED, nullptr},
    };
    for (const Case& c : cases)
    {
        TiffErrors::log().clear();
        Read r(fmttest::dataPath(std::string("Tiff/") + c.file));
        EXPECT_EQ(r.result, c.code) << c.file;
        if (c.text)
        {
            EXPECT_NE(TiffErrors::log().find(c.text), std::string::npos) << TiffErrors::log();
        }
        else
        {
            EXPECT_EQ(TiffErrors::log(), "");
        }
    }

    // Three samples into four planes; a two-plane target on the RGBA path.
    TiffErrors::log().clear();
    Ravell::CTiff tiff;
    ASSERT_NE(tiff.open(fmttest::dataPath("Tiff/oiio_rgb16.tif").c_str(), "r"), nullptr);
    Ravell::img<unsigned short> four(4, 5, 7, Ravell::Alignment(), allocator);
    EXPECT_EQ(tiff.ReadU16(four), Ravell::TIFFERR_UNSPECIFIED);
    EXPECT_NE(TiffErrors::log().find("failed to read 3 channel TIFF image into RGBA image : need 4 color channels"),
              std::string::npos);
    Ravell::CTiff rgb8;
    ASSERT_NE(rgb8.open(fmttest::dataPath("Tiff/oiio_rgb8.tif").c_str(), "r"), nullptr);
    Ravell::img<unsigned short> two(2, 5, 7, Ravell::Alignment(), allocator);
    EXPECT_EQ(rgb8.ReadU16(two), Ravell::TIFFERR_UNSPECIFIED);
    EXPECT_NE(TiffErrors::log().find("target data structure with 2 color channels not supported, must be 3 or 4"),
              std::string::npos);

    // A 16-bit grey file into a matrix of another width.
    Ravell::CTiff grey;
    ASSERT_NE(grey.open(fmttest::dataPath("Tiff/oiio_grey16.tif").c_str(), "r"), nullptr);
    Ravell::matrix<unsigned short> narrow(5, 6, Ravell::Alignment(), allocator);
    EXPECT_EQ(grey.read1channelMatrix(narrow), Ravell::TIFFERR_UNSUPPORTED);
}

TEST(CTiff, RgbImageTargetAndOrientationFlip)
{
    Ravell::CTiff tiff;
    ASSERT_NE(tiff.open(fmttest::dataPath("Tiff/oiio_rgb16.tif").c_str(), "r"), nullptr);
    OstraRGBImg<unsigned short> rgb(5, 7, Ravell::Alignment());
    ASSERT_EQ(tiff.ReadU16(rgb), Ravell::TIFFERR_NONE);
    Read plain(fmttest::dataPath("Tiff/oiio_rgb16.tif"));
    EXPECT_EQ(rgb.m_blue[4][6], plain.at(2, 4, 6));
    EXPECT_EQ(tiff.DX(), 7u);
    EXPECT_EQ(tiff.DY(), 5u);
    EXPECT_EQ(tiff.DC(), 3);

    struct Flip
    {
        uint16_t from, to;
    } flips[] = {{6, 7}, {1, 4}, {4, 1}, {2, 3}, {5, 8}};
    for (const Flip& f : flips)
    {
        ASSERT_TRUE(TIFFSetField(tiff.tif, TIFFTAG_ORIENTATION, f.from));
        ASSERT_EQ(tiff.orientationUpDown(), Ravell::TIFFERR_NONE);
        EXPECT_EQ(tiff.tiffTags.orientation, f.to);
    }
    tiff.close();
    EXPECT_EQ(tiff.tif, nullptr);
    EXPECT_THROW(tiff.DX(), ErrorValue);
    EXPECT_THROW(tiff.setDirectory(0), ErrorValue);
    try
    {
        tiff.tags();
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "TIFF handler not opened.");
    }

    // A borrowed handle stays open after close.
    TIFF* handle = TIFFOpen(fmttest::dataPath("Tiff/oiio_rgb8.tif").c_str(), "r");
    ASSERT_NE(handle, nullptr);
    {
        Ravell::CTiff borrowed(handle, 0);
        EXPECT_TRUE(borrowed.tagsRead);
        EXPECT_EQ(borrowed.tiffTags.width, 7u);
        borrowed.close();
        EXPECT_EQ(borrowed.tif, handle);
    }
    EXPECT_EQ(TIFFCurrentDirectory(handle), 0);
    TIFFClose(handle);
}

TEST(CTiffTags, FieldsNamesAndPrint)
{
    Ravell::CTiff rgb8;
    ASSERT_NE(rgb8.open(fmttest::dataPath("Tiff/oiio_rgb8.tif").c_str(), "r"), nullptr);
    const Ravell::CTiffTags& t = rgb8.tags();
    EXPECT_EQ(t.datatype, 1);
    EXPECT_EQ(t.spp, 3);
    EXPECT_EQ(t.bps, (std::vector<uint16_t>{8, 8, 8}));
    EXPECT_TRUE(t.equal_bps());
    EXPECT_EQ(t.min_bps(), 8);
    EXPECT_STREQ(t.tagname_photometric(), "PHOTOMETRIC_RGB");
    EXPECT_STREQ(t.tagname_planarconfig(), "PLANARCONFIG_CONTIG");
    EXPECT_STREQ(t.tagname_orientation(), "ORIENTATION_TOPLEFT");

    Ravell::CTiff rgb16;
    ASSERT_NE(rgb16.open(fmttest::dataPath("Tiff/oiio_rgb16.tif").c_str(), "r"), nullptr);
    EXPECT_EQ(rgb16.tags().datatype, 3);
    testing::internal::CaptureStdout();
    // OpenImageIO writes Adobe Deflate (8), which the name table leaves out.
    rgb16.tags().Print(nullptr);
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed.rfind("\ntag values\nsize = [1][5][7]\nspp  = 3\nbps  = {16,16,16}\n", 0), 0u) << printed;
    EXPECT_NE(printed.find("photometric  = PHOTOMETRIC_RGB\n"), std::string::npos);
    EXPECT_NE(printed.find("compression  = INVALID_VALUE:0\n\n"), std::string::npos);

    EXPECT_STREQ(Ravell::tagnames::compression(32946), "COMPRESSION_DEFLATE");
    EXPECT_STREQ(Ravell::tagnames::compression(8), "INVALID_VALUE");
    EXPECT_STREQ(Ravell::tagnames::photometric(7), "INVALID_VALUE");
    EXPECT_STREQ(Ravell::tagnames::sampleformat(3), "SAMPLEFORMAT_IEEEFP");
    EXPECT_STREQ(Ravell::tagnames::orientation(9), "INVALID_VALUE");
    EXPECT_STREQ(Ravell::tiffErrorText(2), "unsupported image type");
    EXPECT_STREQ(Ravell::tiffErrorText(13), "lut error");
    EXPECT_EQ(Ravell::tiffErrorText(14), nullptr);
}

TEST(CTiffTags, DerivedDataTypes)
{
    // Files written here for the sample formats the tools do not write.
    TempDir dir;
    struct Case
    {
        uint16_t format, bits, spp;
        int datatype;
    } cases[] = {{SAMPLEFORMAT_INT, 16, 1, 8},
                 {SAMPLEFORMAT_IEEEFP, 32, 1, 11},
                 {SAMPLEFORMAT_UINT, 4, 1, 7},
                 {SAMPLEFORMAT_INT, 8, 1, 6}};
    for (const Case& c : cases)
    {
        const std::string path = dir / "t.tif";
        TIFF* out = TIFFOpen(path.c_str(), "w");
        ASSERT_NE(out, nullptr);
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, 2);
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, 1);
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, c.bits);
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, c.spp);
        TIFFSetField(out, TIFFTAG_SAMPLEFORMAT, c.format);
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
        std::vector<unsigned char> line(16, 0xFF);
        ASSERT_GE(TIFFWriteScanline(out, line.data(), 0, 0), 0);
        TIFFClose(out);
        Ravell::CTiff in;
        ASSERT_NE(in.open(path.c_str(), "r"), nullptr);
        EXPECT_EQ(in.tags().datatype, c.datatype) << c.format << " " << c.bits;
        if (c.datatype == 6)
        {
            // Signed bytes are sign-extended: -1 becomes 65535.
            Ravell::matrix<unsigned short> m(1, 2, Ravell::Alignment(), allocator);
            EXPECT_EQ(in.read1channelMatrix(m), Ravell::TIFFERR_NONE);
            EXPECT_EQ(m[0][1], 65535);
        }
    }
}

TEST(CTiff, DamagedCopiesNeverCrash)
{
    TempDir dir;
    struct Quiet
    {
        Quiet() : error(TIFFSetErrorHandler(nullptr)), warning(TIFFSetWarningHandler(nullptr)) {}
        ~Quiet()
        {
            TIFFSetErrorHandler(error);
            TIFFSetWarningHandler(warning);
        }
        TIFFErrorHandler error, warning;
    } quiet;
    for (const char* file : {"oiio_rgb8.tif", "oiio_rgb16.tif", "oiio_grey16.tif", "im_rgb8_lzw.tif"})
    {
        const std::string bytes = fmttest::readBytes(fmttest::dataPath(std::string("Tiff/") + file));
        for (const std::string& copy : fmttest::damagedCopies(bytes, {2, 4, 8, 10, 20, 30}))
        {
            fmttest::writeBytes(dir / "d.tif", copy);
            Ravell::CTiff tiff;
            if (!tiff.open((dir / "d.tif").c_str(), "r"))
                continue;
            try
            {
                const Ravell::CTiffTags& t = tiff.tags();
                if (static_cast<uint64_t>(t.width) * t.length > 4096 || t.spp > 4)
                    continue;
                Ravell::img<unsigned short> im(t.spp, t.length, t.width, Ravell::Alignment(), allocator);
                Ravell::TIFFERR code = tiff.ReadU16(im);
                if (copy.size() < bytes.size() / 2)
                {
                    EXPECT_NE(code, Ravell::TIFFERR_NONE) << file << " cut at " << copy.size();
                }
            }
            catch (ErrorValue&)
            {
            }
        }
    }
}
