/*
 * Reads SGI images of 8, 12 and 16 bits, raw or run-length coded, and compares the planes with
 * those of an outside tool. Further files are made by patching header fields or bytes of fixtures,
 * or are put together by hand, to reach a chosen reader or a chosen failure. An error names the
 * file and the function that gave up, which shows how far reading got. The row decoder is also
 * called directly with short word sequences.
 */
#include "FileIo/Sgi/ImgReadOpSgi.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

using fmttest::TempDir;
using Kivo::Beam::ImgReadOpSgi;
using Kivo::Beam::SgiImg;

namespace
{
struct Reader : fmttest::OpReader<ImgReadOpSgi, SgiImg>
{
    using OpReader::OpReader;
    std::vector<std::pair<std::string, std::string>> ext()
    {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& e : op.imgInfo(true).extInfo)
            out.push_back({e.mLabel, e.mValue});
        return out;
    }
};

// Overwrites bytes in place, so the string must already reach past ofs + 1. 474 (0x01DA) is stored
// as 01 DA.
void putBe16(std::string& b, size_t ofs, uint16_t v)
{
    b[ofs] = static_cast<char>(v >> 8);
    b[ofs + 1] = static_cast<char>(v);
}

void putBe32(std::string& b, size_t ofs, uint32_t v)
{
    // The shifts run 24, 16, 8, 0, so the high byte goes first: 4095 becomes 00 00 0F FF.
    for (int i = 0; i < 4; ++i)
        b[ofs + i] = static_cast<char>(v >> (24 - 8 * i));
}
} // namespace

TEST(ImgReadOpSgi, ReadsToolFixturesLikeTheTools)
{
    struct Case
    {
        const char* file;
        int bits, channels;
        bool rle;
    } cases[] = {{"im_rgb8_raw.sgi", 8, 3, false}, {"im_rgb8_rle.sgi", 8, 3, true},    {"im_rgba8_rle.sgi", 8, 4, true},
                 {"oiio_rgb8.sgi", 8, 3, false},   {"im_rgb16_raw.sgi", 16, 3, false}, {"oiio_rgb16.sgi", 16, 3, false},
                 {"py_rgb16_rle.sgi", 16, 3, true}};
    // The tool's pixels of every file from one oiiotool.
    TempDir dir;
    std::vector<std::string> paths;
    for (const Case& c : cases)
        paths.push_back(fmttest::dataPath(std::string("Sgi/") + c.file));
    const std::vector<fmttest::Dump> refs = fmttest::oiioDumps(dir, paths);
    for (size_t n = 0; n < paths.size(); ++n)
    {
        const Case& c = cases[n];
        const std::string& path = paths[n];
        Reader r(path);
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << c.file << ": " << ev.getMsg();
        EXPECT_EQ(r.image.mBitDepth, c.bits);
        EXPECT_EQ(r.image.m_dc, c.channels);
        EXPECT_EQ(r.image.mStorage, c.rle ? 1 : 0);
        EXPECT_TRUE(r.image.mSwapped);
        const fmttest::Dump& ref = refs[n];
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < 3; ++ch)
                {
                    // 8-bit codes are spread over the full 16-bit range by repeating the byte: 128
                    // * 257 is 0x8080 and 255 * 257 is 65535. 16-bit samples have to match
                    // unchanged. A fourth channel is counted above but its values are not
                    // compared.
                    const long code = ref.code(x, y, ch, c.bits == 8 ? 255 : 65535);
                    EXPECT_EQ(r.image.m_planes[ch][y][x], c.bits == 8 ? code * 257 : code)
                        << c.file << " (" << x << "," << y << ") " << ch;
                }
    }
}

TEST(ImgReadOpSgi, LittleEndianFileReadsTheSamePlanes)
{
    Reader be(fmttest::dataPath("Sgi/py_rgb16_rle.sgi"));
    // This file is uncompressed as well as little-endian, so equal planes show that neither
    // storage nor byte order changes the result.
    Reader le(fmttest::dataPath("Sgi/py_rgb16_intel.sgi"));
    ASSERT_FALSE(be.read().isError());
    ASSERT_FALSE(le.read().isError());
    EXPECT_FALSE(le.image.mSwapped);
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                EXPECT_EQ(le.image.m_planes[c][y][x], be.image.m_planes[c][y][x]);
    auto info = le.ext();
    ASSERT_EQ(info.size(), 7u);
    EXPECT_EQ(info[0], std::make_pair(std::string("byte order   "), std::string("Intel (0)")));
    EXPECT_EQ(info[1].second, "uncompressed");
    EXPECT_EQ(info[3], std::make_pair(std::string("bytes per color"), std::string("2")));
    EXPECT_EQ(info[4].second, "0,65535");
    EXPECT_EQ(be.ext()[0].second, "Motorola (1)");
    EXPECT_EQ(be.ext()[1].second, "RLE");
}

TEST(ImgReadOpSgi, TwelveBitSamplesStayInsideTheTable)
{
    TempDir dir;
    for (const char* file : {"im_rgb16_raw.sgi", "py_rgb16_rle.sgi"})
    {
        std::string b = fmttest::readBytes(fmttest::dataPath(std::string("Sgi/") + file));
        // The reported depth follows the header maximum, and 4095 is the largest 12-bit value. The
        // samples themselves are untouched, so many may exceed it; the brightest blue one must
        // still come out at full scale.
        putBe32(b, 16, 4095); // pixMax: 12 bits, while the samples reach 65535
        fmttest::writeBytes(dir / "12.sgi", b);
        Reader r(dir / "12.sgi");
        ASSERT_FALSE(r.read().isError()) << file;
        EXPECT_EQ(r.image.mBitDepth, 12);
        unsigned short top = 0;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                top = std::max(top, r.image.m_planes[2][y][x]);
        EXPECT_EQ(top, 65535);
    }
}

TEST(ImgReadOpSgi, Refusals)
{
    TempDir dir;
    const std::string rle8 = fmttest::readBytes(fmttest::dataPath("Sgi/im_rgb8_rle.sgi"));
    const std::string raw16 = fmttest::readBytes(fmttest::dataPath("Sgi/im_rgb16_raw.sgi"));
    std::string grey = raw16;
    putBe16(grey, 10, 1);
    fmttest::writeBytes(dir / "grey.sgi", grey);
    Reader g(dir / "grey.sgi");
    EXPECT_EQ(g.read().getMsg(),
              "Failed to read SGI file grey.sgi.\n  - ImgReadOpSgi::readImageToImage: Unsupported image format.");
    // The channel count is already set although the read failed, so the image is sized before the
    // format is refused.
    EXPECT_EQ(g.image.m_dc, 1);

    // First row of the red channel: its terminating count byte becomes a literal run.
    std::string open = rle8;
    // The table of row offsets starts right after the 512-byte header, with 32-bit entries, high
    // byte first. It takes 5 rows x 3 channels x 4 bytes = 60 bytes, so the matching length entry
    // lies 60 bytes further on. The casts to uint8_t keep a byte of 0x80 or more from being
    // sign-extended into the higher ones.
    uint32_t start =
        (uint8_t(open[512]) << 24) | (uint8_t(open[513]) << 16) | (uint8_t(open[514]) << 8) | uint8_t(open[515]);
    uint32_t length = (uint8_t(open[512 + 60]) << 24) | (uint8_t(open[513 + 60]) << 16) |
                      (uint8_t(open[514 + 60]) << 8) | uint8_t(open[515 + 60]);
    // 0x81 is the literal flag plus a count of one, but the row ends here and the announced sample
    // is not there.
    open[start + length - 1] = static_cast<char>(0x81);
    fmttest::writeBytes(dir / "open.sgi", open);
    Reader o(dir / "open.sgi");
    EXPECT_EQ(o.read().getMsg(), "Failed to read SGI file open.sgi.\n  - ImgReadOpSgi::readRLE_8to10Bit: Too many "
                                 "pixels in RLE encoded scanline 0 color channel 0.");

    std::string header = raw16;
    Reader h(fmttest::dataPath("Sgi/im_rgb16_raw.sgi"));
    ASSERT_FALSE(h.read(true).isError());
    // Reading the header alone must not create planes.
    EXPECT_EQ(h.image.m_dc, 0);

    for (const std::string* bytes : {&rle8, &raw16})
        for (const std::string& copy : fmttest::damagedCopies(*bytes, {2, 3, 6, 8, 10, 16, 512, 515, 575}))
        {
            fmttest::writeBytes(dir / "d.sgi", copy);
            Reader d(dir / "d.sgi");
            ErrorValue ev = d.read();
            // Altered copies of full length may decode or fail; just the shortened ones have a
            // fixed outcome.
            if (copy.size() < bytes->size())
            {
                EXPECT_TRUE(ev.isError()) << copy.size();
            }
        }
}

TEST(ImgReadOpSgi, TruncatedFilesGiveTheirReadersError)
{
    TempDir dir;
    struct Case
    {
        const char* file;
        const char* reader;
        bool twelveBit;
    } cases[] = {{"im_rgb8_raw.sgi", "readRAW_8to10Bit", false},   {"im_rgb16_raw.sgi", "readRAW_16to10Bit", false},
                 {"im_rgb16_raw.sgi", "readRAW_16to10Bit", true},   {"im_rgb8_rle.sgi", "readRLE_8to10Bit", false},
                 {"py_rgb16_rle.sgi", "readRLE_16to10Bit", false},  {"py_rgb16_rle.sgi", "readRLE_16to10Bit", true}};
    for (const Case& c : cases)
    {
        std::string bytes = fmttest::readBytes(fmttest::dataPath(std::string("Sgi/") + c.file));
        if (c.twelveBit)
            putBe32(bytes, 16, 4095);
        // cut inside the run-length tables (found before the image is sized) and inside the pixels
        for (size_t size : {size_t(512 + 20), bytes.size() - 1})
        {
            fmttest::writeBytes(dir / "t.sgi", bytes.substr(0, size));
            Reader r(dir / "t.sgi");
            EXPECT_EQ(r.read().getMsg(),
                      std::string("Failed to read SGI file t.sgi.\n  - ImgReadOpSgi::") + c.reader +
                          ": Unexpected end of file.")
                << c.file << " cut to " << size;
        }
    }
    // a kind of file no reader takes is refused as such, also when it is too short
    std::string grey = fmttest::readBytes(fmttest::dataPath("Sgi/im_rgb16_raw.sgi"));
    putBe16(grey, 10, 1);
    // A height of 1000 makes the file far too short for its header, so this message proves that
    // the format is checked before the length.
    putBe16(grey, 8, 1000);
    fmttest::writeBytes(dir / "grey.sgi", grey);
    Reader g(dir / "grey.sgi");
    EXPECT_EQ(g.read().getMsg(),
              "Failed to read SGI file grey.sgi.\n  - ImgReadOpSgi::readImageToImage: Unsupported image format.");
    std::string deep = fmttest::readBytes(fmttest::dataPath("Sgi/im_rgb16_raw.sgi"));
    // Byte 3 holds the bytes per sample, and three of them give the 24 bits in the message. The
    // cut to 600 bytes must not be reported instead.
    deep[3] = 3;
    deep.resize(600);
    fmttest::writeBytes(dir / "deep.sgi", deep);
    Reader d(dir / "deep.sgi");
    EXPECT_EQ(d.read().getMsg(),
              "Failed to read SGI file deep.sgi.\n  - ImgReadOpSgi::readImageToRBG: Unsupported bit depth 24.");
}

TEST(ImgReadOpSgi, SixteenBitRowEndingEarlyKeepsTheFill)
{
    TempDir dir;
    // 4 x 1, three channels, 16-bit run-length rows of two pixels each.
    std::string b(512, '\0');
    putBe16(b, 0, 474);
    b[2] = 1;
    b[3] = 2;
    putBe16(b, 4, 3);
    putBe16(b, 6, 4);
    putBe16(b, 8, 1);
    putBe16(b, 10, 3);
    putBe32(b, 16, 65535);
    // Pixel data follow two tables of three 32-bit entries, offsets first and lengths from byte
    // 524. The rows therefore start at 536, 542 and 548.
    const uint32_t data = 512 + 24;
    for (int c = 0; c < 3; ++c)
    {
        b += std::string(4, '\0');
        putBe32(b, 512 + 4 * c, data + 6 * c);
    }
    for (int c = 0; c < 3; ++c)
    {
        b += std::string(4, '\0');
        // Lengths count bytes, not samples: a row is three 16-bit words.
        putBe32(b, 524 + 4 * c, 6);
    }
    for (int c = 0; c < 3; ++c)
    {
        // The words are a run count of 2, the value and a terminating zero. The row thus covers
        // two of its four pixels, and the other two must keep the fill value 65535.
        std::string row(6, '\0');
        putBe16(row, 0, 2);
        putBe16(row, 2, static_cast<uint16_t>(0x1000 * (c + 1)));
        b += row;
    }
    fmttest::writeBytes(dir / "short.sgi", b);
    Reader r(dir / "short.sgi");
    ErrorValue ev = r.read();
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(r.image.m_planes[c][0][1], 0x1000 * (c + 1));
        EXPECT_EQ(r.image.m_planes[c][0][2], 65535);
        EXPECT_EQ(r.image.m_planes[c][0][3], 65535);
    }
}

TEST(ImgReadOpSgi, RleRowDecoding)
{
    uint16_t out[20];
    // Ten copies of 7 and a terminator are valid for a row of 20; the rest of the output is
    // 0xFFFF.
    const uint16_t shortRow[] = {10, 7, 0};
    EXPECT_TRUE(Kivo::Beam::rle_decompress(shortRow, 3, out, 20));
    EXPECT_EQ(out[9], 7);
    EXPECT_EQ(out[10], 0xFFFF);
    // 0x85 promises five literal samples, but two follow.
    const uint16_t literal[] = {0x85, 1, 2};
    EXPECT_FALSE(Kivo::Beam::rle_decompress(literal, 3, out, 20));
    // A run of 30 would overrun the 20 output samples.
    const uint16_t tooMuch[] = {30, 1, 0};
    EXPECT_FALSE(Kivo::Beam::rle_decompress(tooMuch, 3, out, 20));
    // Data that stop without a zero count are refused, and so is an empty row.
    const uint16_t unterminated[] = {2, 1};
    EXPECT_FALSE(Kivo::Beam::rle_decompress(unterminated, 2, out, 20));
    EXPECT_FALSE(Kivo::Beam::rle_decompress(unterminated, 0, out, 20));
}
