/*
 * Reads PIC images from fixtures and from files built in memory, and compares samples, header
 * information and error texts. The fixtures are checked against the decoding of an outside tool,
 * while the hand-made files pin down packet kinds, byte order, buffer limits and clipping. Faulty
 * files must fail in the full read with the file name and a reason, even where reading the header
 * alone succeeds.
 */
#include "FileIo/Pict/ImgReadOpPict.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

using fmttest::TempDir;
using Kivo::Beam::ImgReadOpPict;
using Kivo::Beam::PictImg;

namespace
{
using Reader = fmttest::OpReader<ImgReadOpPict, PictImg>;

// A PIC header (big-endian unless intel) with the given packets, then the data.
std::string pic(int w, int h, int fields, const std::string& packets, const std::string& data, bool intel = false)
{
    // The header is 104 zero bytes with a few fields filled in, so the nine comment characters
    // copied below end in a zero. For an Intel file the magic is reversed and 16-bit fields have
    // the low byte first: width 263 (0x0107) is stored as 07 01.
    std::string b(104, '\0');
    const unsigned char magic[4] = {0x53, 0x80, 0xF6, 0x34};
    for (int i = 0; i < 4; ++i)
        b[i] = static_cast<char>(intel ? magic[3 - i] : magic[i]);
    auto put16 = [&](size_t ofs, int v)
    {
        b[ofs + (intel ? 1 : 0)] = static_cast<char>(v >> 8);
        b[ofs + (intel ? 0 : 1)] = static_cast<char>(v);
    };
    put16(92, w);
    put16(94, h);
    put16(100, fields);
    memcpy(&b[8], "hand made", 9);
    return b + packets + data;
}

// The length is given because the first byte is zero and would end a plain C string. The third
// byte selects the storage, 0 for uncompressed and 2 for mixed run length.
const std::string RGB_RAW("\x00\x08\x00\xe0", 4);
const std::string RGB_MIXED("\x00\x08\x02\xe0", 4);
} // namespace

TEST(ImgReadOpPict, ReadsFixturesLikeTheTool)
{
    // The raw files hold the same pixels as the mixed ones; OpenImageIO reads uncompressed PIC data as
    // zeros, so every file is compared with its reading of the mixed file.
    struct Case
    {
        const char* file;
        const char* reference;
    } cases[] = {{"py_raw.pic", "py_mixed.pic"},
                 {"py_mixed.pic", "py_mixed.pic"},
                 {"py_raw_alpha.pic", "py_mixed_alpha.pic"},
                 {"py_mixed_alpha.pic", "py_mixed_alpha.pic"}};
    // The references of every case from one oiiotool.
    TempDir dir;
    // References repeat where two cases share one, which keeps refs[n] in step with cases[n].
    std::vector<std::string> references;
    for (const Case& c : cases)
        references.push_back(fmttest::dataPath(std::string("Pict/") + c.reference));
    const std::vector<fmttest::Dump> refs = fmttest::oiioDumps(dir, references);
    for (size_t n = 0; n < references.size(); ++n)
    {
        const Case& c = cases[n];
        const char* file = c.file;
        const std::string path = fmttest::dataPath(std::string("Pict/") + file);
        Reader r(path);
        ErrorValue ev = r.read();
        ASSERT_FALSE(ev.isError()) << file << ": " << ev.getMsg();
        EXPECT_TRUE(r.image.mSwapped);
        EXPECT_EQ(r.image.mBitDepth, 8);
        const fmttest::Dump& ref = refs[n];
        ASSERT_EQ(ref.width, 7);
        // An 8-bit code lands in the high byte and the low byte stays zero, so 255 reads as
        // 0xFF00, not 0xFFFF.
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 7; ++x)
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(r.image.m_planes[ch][y][x], ref.code(x, y, ch, 255) << 8)
                        << file << " (" << x << "," << y << ") " << ch;
    }
}

TEST(ImgReadOpPict, PacketsBuffersAndByteOrder)
{
    TempDir dir;
    // Row 0: literal of 3, run of 4, 16-bit counted run of 256: 263 pixels.
    std::string row;
    // A control byte below 0x80 announces that many literal pixels plus one, so 0x02 brings three.
    // Above 0x80 it is a run of the byte minus 127: 0x83 repeats one pixel four times. 0x80 itself
    // is followed by a 16-bit count, 01 00 for 256, high byte first even in this Intel file.
    row += std::string("\x02", 1) + "\x01\x02\x03" + "\x04\x05\x06" + std::string("\xff\x00\x80", 3);
    row += std::string("\x83", 1) + "\x10\x20\x30";
    row += std::string("\x80\x01\x00", 3) + "\x40\x50\x60";
    fmttest::writeBytes(dir / "m.pic", pic(263, 1, 3, RGB_MIXED, row, true));
    Reader m(dir / "m.pic");
    ASSERT_FALSE(m.read().isError());
    EXPECT_FALSE(m.image.mSwapped);
    // The three pixels checked are the last ones of the literal, the short run and the long run,
    // at columns 2, 6 and 262.
    EXPECT_EQ(m.image.m_planes[0][0][2], 0xFF00);
    EXPECT_EQ(m.image.m_planes[1][0][6], 0x2000);
    EXPECT_EQ(m.image.m_planes[2][0][262], 0x6000);

    // An uncompressed image of 12000 bytes: pixels straddle the 10240-byte buffers.
    std::string data;
    // The pattern repeats after 251 bytes, which does not divide 10240, so a buffer skipped or
    // read twice would show as wrong values.
    for (int i = 0; i < 100 * 40 * 3; ++i)
        data += static_cast<char>(i % 251);
    fmttest::writeBytes(dir / "big.pic", pic(100, 40, 3, RGB_RAW, data));
    Reader big(dir / "big.pic");
    ASSERT_FALSE(big.read().isError());
    const int straddle = 10240 - 112 + 2; // a pixel whose bytes lie in both buffers
    const int p = straddle / 3;
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(big.image.m_planes[c][p / 100][p % 100], ((3 * p + c) % 251) << 8);

    // A run longer than the rest of its row is clipped; the next row starts after the packet.
    std::string over = std::string("\x89", 1) + "\x11\x22\x33" + std::string("\x81", 1) + "\x44\x55\x66";
    // 0x89 asks for ten pixels in a row of two. The eight left over must not spill into row 1,
    // which 0x81 fills with its own two pixels.
    fmttest::writeBytes(dir / "o.pic", pic(2, 2, 3, RGB_MIXED, over));
    Reader o(dir / "o.pic");
    ASSERT_FALSE(o.read().isError());
    EXPECT_EQ(o.image.m_planes[0][0][1], 0x1100);
    EXPECT_EQ(o.image.m_planes[0][1][0], 0x4400);

    std::vector<std::pair<std::string, std::string>> got;
    for (const auto& e : o.op.imgInfo(true).extInfo)
        got.push_back({e.mLabel, e.mValue});
    ASSERT_EQ(got.size(), 8u);
    EXPECT_EQ(got[0].second, "Motorola (1)");
    EXPECT_EQ(got[4].second, "full frame");
    EXPECT_EQ(got[6].second, "mixed run length");
    EXPECT_EQ(got[7], std::make_pair(std::string("comment      "), std::string("hand made")));
}

TEST(ImgReadOpPict, Refusals)
{
    TempDir dir;
    struct Case
    {
        std::string bytes;
        // A null entry means that just the outer message is checked.
        const char* inner;
    } cases[] = {
        {pic(2, 1, 2, RGB_RAW, std::string(6, 'x')), "unsupported image fields (2)"},
        {pic(2, 1, 3, std::string("\x00\x08\x01\xe0", 4), std::string(6, 'x')), "unsupported file compression"},
        {pic(2, 1, 3, std::string("\x00\x08\x00\xc0", 4), std::string(6, 'x')), "unsupported image channel format"},
        {pic(2, 1, 3, std::string("\x01\x08\x00\xe0\x00\x08\x00\x20", 8), std::string(8, 'x')),
         "unsupported alpha format"},
        {pic(2, 2, 3, RGB_RAW, std::string(9, 'x')), "error reading image data"},
        {pic(2, 1, 3, RGB_RAW, std::string(0, 'x')), nullptr},
    };
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / "bad.pic", c.bytes);
        // The header alone must be readable in each case, so the fault is found by the full read.
        Reader header(dir / "bad.pic");
        EXPECT_FALSE(header.read(true).isError());
        Reader r(dir / "bad.pic");
        ErrorValue ev = r.read();
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg().rfind("Failed to read PICT file bad.pic.\n  - ", 0), 0u) << ev.getMsg();
        if (c.inner)
        {
            EXPECT_NE(ev.getMsg().find(c.inner), std::string::npos) << ev.getMsg();
        }
    }
    for (const char* file : {"py_raw.pic", "py_mixed_alpha.pic"})
    {
        const std::string bytes = fmttest::readBytes(fmttest::dataPath(std::string("Pict/") + file));
        for (const std::string& copy : fmttest::damagedCopies(bytes, {0, 92, 94, 101, 104, 105, 106, 112, 120}))
        {
            fmttest::writeBytes(dir / "d.pic", copy);
            Reader r(dir / "d.pic");
            ErrorValue ev = r.read();
            // Cut copies have to fail. A copy of full length may still decode, so its result is
            // not judged.
            if (copy.size() < bytes.size())
            {
                EXPECT_TRUE(ev.isError()) << file << " cut at " << copy.size();
            }
        }
    }
}
