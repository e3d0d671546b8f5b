/*
 * Checks the Cineon writer and reader byte by byte. Most tests fill planes with a computed
 * pattern, write a file into a temporary directory, and then either decode its big-endian words
 * with the helpers below or read it back through CCineon. A file is a 2048-byte header followed by
 * 32-bit words that each hold three 10-bit codes. For cases the writer does not produce, a written
 * file is patched and given to the reader. The last tests compare results with OpenImageIO and
 * ImageMagick.
 */
#include "FileIo/Cin/CCineon.h"

#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>

using fmttest::TempDir;

namespace
{
using testsupport::allocator;

uint32_t be32(const std::string& b, size_t ofs)
{
    const unsigned char* p = reinterpret_cast<const unsigned char*>(b.data()) + ofs;
    // The bytes are widened to uint32_t first, since shifting a promoted int by 24 would overflow
    // for values from 0x80 up.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void putBe32(std::string& b, size_t ofs, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b[ofs + i] = static_cast<char>(v >> (24 - 8 * i));
}

float beF32(const std::string& b, size_t ofs)
{
    uint32_t v = be32(b, ofs);
    float f;
    // Copies the bits, because reading the integer through a float pointer would break the
    // aliasing rules.
    memcpy(&f, &v, 4);
    return f;
}

// Reads up to the first zero byte, so a field without a terminator would run on into the next one.
std::string text(const std::string& b, size_t ofs)
{
    return std::string(b.c_str() + ofs);
}

// An image of dc planes whose sample (x, y, c) is a spread-out 16-bit value.
struct TestImage
{
    TestImage(int dc, int h, int w) : image(dc, h, w, Ravell::Alignment(), allocator)
    {
        for (int c = 0; c < dc; ++c)
        {
            // rows takes ownership of the array of line pointers, but the lines they point to
            // belong to image. It is declared after image and so is destroyed first.
            rows.emplace_back(image.m_planes[c].getLPA());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    rows[c][y][x] = sample(x, y, c);
        }
    }
    // Sample (0, 0, 0) is 1234, which is code 19 after a shift by 6. Sample (2, 1, 2) sums to
    // 74234 and wraps to 8698. The uneven steps make a swapped line, column or channel show up.
    static unsigned short sample(int x, int y, int c)
    {
        return static_cast<unsigned short>((x * 9000 + y * 13000 + c * 21000 + 1234) % 65536);
    }
    unsigned short** plane(int c) { return rows[c].get(); }
    Ravell::img<unsigned short> image;
    std::vector<std::unique_ptr<unsigned short*[]>> rows;
};

ErrorValue writeRGB(const std::string& path, TestImage& im, int h, int w, Kivo::ByteOrder order,
                    CCineon::Conv16to10_t mode = CCineon::CONV16TO10_SHIFT6)
{
    CCineon cin;
    ErrorValue ev = cin.Open(path, "w");
    if (ev.isError())
        return ev;
    ev = cin.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), h, w, order, mode, nullptr, nullptr,
                                     nullptr);
    // The file is closed even after a failed write, and the write error takes precedence over one
    // from closing.
    ErrorValue closed = cin.Close();
    return ev.isError() ? ev : closed;
}

// Reads a three-channel file into planes of h x w filled with 0xBEEF.
struct ReadBack
{
    ReadBack(int h, int w) : image(3, h, w, Ravell::Alignment(), allocator)
    {
        for (int c = 0; c < 3; ++c)
        {
            rows.emplace_back(image.m_planes[c].getLPA());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    rows[c][y][x] = 0xBEEF;
        }
    }
    ErrorValue read(const std::string& path, CCineon::Conv16to10_t mode = CCineon::CONV16TO10_SHIFT6)
    {
        CCineon cin;
        ErrorValue ev = cin.Open(path, "r");
        if (ev.isError())
            return ev;
        // Passes the plane's own size, not the file's, so a test can offer planes that are too
        // small or larger than needed.
        ev = cin.ReadCineonToSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), image.m_planes[0].DY(),
                                      image.m_planes[0].DX(), mode, nullptr, nullptr, nullptr);
        cin.Close();
        return ev;
    }
    unsigned short at(int c, int y, int x) const { return rows[c][y][x]; }
    Ravell::img<unsigned short> image;
    std::vector<std::unique_ptr<unsigned short*[]>> rows;
};
} // namespace

TEST(CCineon, MachineByteOrderIsLittleEndianHere)
{
    // The tests that expect swapping for one order and none for the other rest on this.
    EXPECT_EQ(CCineon::msMachineByteOrder, Kivo::ByteOrderIntel);
}

TEST(CCineon, BigEndianHeaderHoldsEveryWrittenField)
{
    TempDir dir;
    TestImage im(3, 2, 3);
    ASSERT_FALSE(writeRGB(dir / "h.cin", im, 2, 3, Kivo::ByteOrderSGI).isError());
    const std::string b = fmttest::readBytes(dir / "h.cin");
    // Two lines of three pixels make six words of four bytes, and the same total of 2072 must
    // appear at offset 20.
    ASSERT_EQ(b.size(), 2048u + 4 * 6);
    EXPECT_EQ(be32(b, 0), 0x802A5FD7u);
    EXPECT_EQ(be32(b, 4), 2048u);
    EXPECT_EQ(be32(b, 8), 1024u);
    EXPECT_EQ(be32(b, 12), 1024u);
    EXPECT_EQ(be32(b, 16), 0u);
    EXPECT_EQ(be32(b, 20), 2072u);
    EXPECT_EQ(text(b, 24), "V4.5");
    EXPECT_EQ(text(b, 32), "<unnamed>");
    // Date and time change from run to run, so only their shape is checked. The time fills offsets
    // 144 to 154, which leaves byte 155 for the terminator.
    const std::string date = text(b, 132), time = text(b, 144);
    ASSERT_EQ(date.size(), 10u);
    EXPECT_EQ(date[4], ':');
    EXPECT_EQ(date[7], ':');
    ASSERT_EQ(time.size(), 11u);
    EXPECT_EQ(time.substr(8), "+10");
    EXPECT_EQ(b[155], 0);
    EXPECT_EQ(b[192], 0);
    EXPECT_EQ(b[193], 3);
    EXPECT_EQ(static_cast<unsigned char>(b[194]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(b[195]), 0xFF);
    for (int i = 0; i < 3; ++i)
    {
        // Each channel has a 28-byte entry, so the third one starts at 252. The table ends at 420
        // and has room for eight.
        const size_t d = 196 + 28 * i;
        EXPECT_EQ(b[d], 0);
        EXPECT_EQ(b[d + 1], i + 1);
        EXPECT_EQ(b[d + 2], 10);
        EXPECT_EQ(be32(b, d + 4), 3u);
        EXPECT_EQ(be32(b, d + 8), 2u);
        EXPECT_EQ(beF32(b, d + 12), 0.0f);
        EXPECT_EQ(beF32(b, d + 16), 0.0f);
        EXPECT_EQ(beF32(b, d + 20), 1023.0f);
        EXPECT_EQ(beF32(b, d + 24), 2.0f);
    }
    // The five entries of unused channels must be zero rather than leftover memory.
    for (size_t d = 196 + 28 * 3; d < 420; ++d)
        EXPECT_EQ(b[d], 0) << d;
    // This is the bit pattern of positive infinity, compared as an integer so that the exact bytes
    // count.
    for (size_t ofs = 420; ofs < 452; ofs += 4)
        EXPECT_EQ(be32(b, ofs), 0x7F800000u);
    EXPECT_EQ(b[680], 0);
    EXPECT_EQ(b[681], 5);
    EXPECT_EQ(be32(b, 684), 0u);
    EXPECT_EQ(text(b, 720), "<unnamed>");
    EXPECT_EQ(text(b, 820), "");
    EXPECT_EQ(text(b, 844), "Processed image");
    EXPECT_EQ(text(b, 908), "VANTOLIX");
    EXPECT_EQ(text(b, 940), "unique");
    EXPECT_EQ(be32(b, 972), 0x4326AB85u);
    EXPECT_EQ(be32(b, 976), 0x4326AB85u);
    EXPECT_EQ(beF32(b, 980), 1.0f);
    for (size_t ofs = 1024; ofs < 1028; ++ofs)
        EXPECT_EQ(static_cast<unsigned char>(b[ofs]), 0xFF);
    EXPECT_EQ(be32(b, 1028), 0xFFFFFFFFu);
    EXPECT_EQ(be32(b, 1032), 0xFFFFFFFFu);
    EXPECT_EQ(be32(b, 1068), 1u);
    EXPECT_EQ(be32(b, 1072), 0x7F800000u);
    EXPECT_EQ(text(b, 1076), "none");
    EXPECT_EQ(text(b, 1108), "From FidoImage class");
    // The rest of the header, up to the first image word, is zero.
    for (size_t ofs = 1308; ofs < 2048; ++ofs)
        EXPECT_EQ(b[ofs], 0) << ofs;
}

TEST(CCineon, LittleEndianFileKeepsMachineOrderAndBigEndianIsReversed)
{
    TempDir dir;
    TestImage im(3, 2, 3);
    ASSERT_FALSE(writeRGB(dir / "le.cin", im, 2, 3, Kivo::ByteOrderIntel).isError());
    ASSERT_FALSE(writeRGB(dir / "be.cin", im, 2, 3, Kivo::ByteOrderSGI).isError());
    const std::string le = fmttest::readBytes(dir / "le.cin"), be = fmttest::readBytes(dir / "be.cin");
    ASSERT_EQ(le.size(), be.size());
    // The magic number 0x802A5FD7 starts with its lowest byte in a little-endian file, which is
    // how the two orders differ from the first byte on.
    EXPECT_EQ(static_cast<unsigned char>(le[0]), 0xD7);
    EXPECT_EQ(static_cast<unsigned char>(le[3]), 0x80);
    // The reversal works within each four-byte word; the order of the words stays the same.
    for (size_t w = 2048; w < le.size(); w += 4)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(le[w + i], be[w + 3 - i]);
    // Texts and bytes are never reversed.
    EXPECT_EQ(le.substr(24, 8), be.substr(24, 8));
    EXPECT_EQ(le.substr(192, 4), be.substr(192, 4));

    CCineon cin;
    ASSERT_FALSE(cin.Open(dir / "x.cin", "w").isError());
    ASSERT_FALSE(cin.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), 2, 3, Kivo::ByteOrderSGI,
                                             CCineon::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr)
                     .isError());
    // The header in memory has been turned to file order by now, yet headerU32 must still return
    // the number in machine order.
    EXPECT_TRUE(cin.headerSwapped());
    EXPECT_EQ(cin.headerU32(20), 2072u);
}

TEST(CCineon, PacksTheDocumentedWords)
{
    // With SHIFT6 the samples become 0x3FF, 0x200 and 1, and 0x3FF << 22 | 0x200 << 12 | 1 << 2 is
    // 0xFFE00004. Without a shift only the low ten bits are kept, so 0x0400 turns into 0 and the
    // word is 0xFFC00004.
    struct Case
    {
        CCineon::Conv16to10_t mode;
        unsigned short r, g, b;
        uint32_t word;
    } cases[] = {{CCineon::CONV16TO10_SHIFT6, 0xFFFF, 0x8000, 0x0040, 0xFFE00004u},
                 {CCineon::CONV16TO10_NONE, 0x03FF, 0x0400, 0x0001, 0xFFC00004u}};
    for (const Case& c : cases)
    {
        TempDir dir;
        TestImage im(3, 1, 1);
        im.rows[0][0][0] = c.r;
        im.rows[1][0][0] = c.g;
        im.rows[2][0][0] = c.b;
        ASSERT_FALSE(writeRGB(dir / "w.cin", im, 1, 1, Kivo::ByteOrderSGI, c.mode).isError());
        const std::string b = fmttest::readBytes(dir / "w.cin");
        ASSERT_EQ(b.size(), 2052u);
        EXPECT_EQ(be32(b, 2048), c.word);
    }
}

TEST(CCineon, WordCountsAndFileSizesPerChannelCount)
{
    // The codes run on across pixels and lines, and only the last word is padded. One channel of 2
    // x 4 has 8 samples and needs 3 words, hence 2048 + 12 = 2060; starting a new word on each
    // line would take 4.
    struct Case
    {
        int channels, lines, ppl;
        size_t size;
    } cases[] = {{1, 2, 2, 2056}, {4, 1, 1, 2056},          {1, 2, 4, 2060}, {1, 1, 1, 2052},
                 {4, 1, 2, 2060}, {4, 4, 3, 2048 + 4 * 16}, {3, 3, 2, 2072}};
    for (const Case& c : cases)
    {
        TempDir dir;
        TestImage im(c.channels, c.lines, c.ppl);
        CCineon cin;
        ASSERT_FALSE(cin.Open(dir / "s.cin", "w").isError());
        ErrorValue ev;
        if (c.channels == 1)
            ev = cin.WriteCineonFromSingleChannelU16(im.plane(0), c.lines, c.ppl, Kivo::ByteOrderSGI,
                                                     CCineon::CONV16TO10_NONE, nullptr);
        else if (c.channels == 3)
            ev = cin.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), c.lines, c.ppl, Kivo::ByteOrderSGI,
                                             CCineon::CONV16TO10_NONE, nullptr, nullptr, nullptr);
        else
            ev = cin.WriteCineonFromSepRGBA16(im.plane(0), im.plane(1), im.plane(2), im.plane(3), c.lines, c.ppl,
                                              Kivo::ByteOrderSGI, CCineon::CONV16TO10_NONE, nullptr, nullptr, nullptr,
                                              nullptr);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        ASSERT_FALSE(cin.Close().isError());
        const std::string b = fmttest::readBytes(dir / "s.cin");
        EXPECT_EQ(b.size(), c.size) << c.channels << " " << c.lines << "x" << c.ppl;
        EXPECT_EQ(be32(b, 20), c.size);

        // Unpack the stream of codes and compare with the samples in raster order.
        std::vector<unsigned> codes;
        // The three codes of a word sit at shifts 22, 12 and 2, and the lowest two bits are
        // unused.
        for (size_t w = 2048; w < b.size(); w += 4)
            for (int k = 0; k < 3; ++k)
                codes.push_back((be32(b, w) >> (22 - 10 * k)) & 0x3FF);
        size_t i = 0;
        for (int y = 0; y < c.lines; ++y)
            for (int x = 0; x < c.ppl; ++x)
                for (int ch = 0; ch < c.channels; ++ch)
                    EXPECT_EQ(codes[i++], TestImage::sample(x, y, ch) & 0x3FFu);
        // What is left after the last sample is padding of the final word.
        for (; i < codes.size(); ++i)
            EXPECT_EQ(codes[i], 0u);
    }
}

TEST(CCineon, LinearMemoryWritersProduceTheSameWords)
{
    TempDir dir;
    // The fourth value of each pixel, 999 and 888, must not reach the file: the two expected words
    // contain only the first three.
    const unsigned short rgba[] = {1, 2, 3, 999, 1023, 512, 7, 888};
    std::string files[2];
    Kivo::ByteOrder orders[2] = {Kivo::ByteOrderSGI, Kivo::ByteOrderIntel};
    for (int o = 0; o < 2; ++o)
    {
        CCineon cin;
        files[o] = dir / ("l" + std::to_string(o) + ".cin");
        ASSERT_FALSE(cin.Open(files[o], "w").isError());
        ASSERT_FALSE(cin.WriteCineonFromLinearRGBA16Mem(rgba, 1, 1, 2, orders[o]).isError());
        ASSERT_FALSE(cin.Close().isError());
    }
    const std::string be = fmttest::readBytes(files[0]), le = fmttest::readBytes(files[1]);
    ASSERT_EQ(be.size(), 2056u);
    EXPECT_EQ(be32(be, 2048), (1u << 22) | (2u << 12) | (3u << 2));
    EXPECT_EQ(be32(be, 2052), (1023u << 22) | (512u << 12) | (7u << 2));
    for (size_t w = 2048; w < be.size(); w += 4)
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(le[w + i], be[w + 3 - i]);

    // Ready-packed words in machine order land in the file in the requested order.
    const uint32_t words[] = {0xFFC00004u, 0x00100400u};
    CCineon cin;
    ASSERT_FALSE(cin.Open(dir / "m.cin", "w").isError());
    ASSERT_FALSE(cin.WriteCineonFromLinearMem(words, 2, 1, Kivo::ByteOrderSGI).isError());
    ASSERT_FALSE(cin.Close().isError());
    const std::string m = fmttest::readBytes(dir / "m.cin");
    ASSERT_EQ(m.size(), 2056u);
    EXPECT_EQ(be32(m, 2048), words[0]);
    EXPECT_EQ(be32(m, 2052), words[1]);
    CCineon same;
    ASSERT_FALSE(same.Open(dir / "n.cin", "w").isError());
    ASSERT_FALSE(same.WriteCineonFromLinearMem(words, 2, 1, Kivo::ByteOrderIntel).isError());
    ASSERT_FALSE(same.Close().isError());
    EXPECT_EQ(fmttest::readBytes(dir / "n.cin").size(), 2056u);
}

TEST(CCineon, LutsReplaceTheSamples)
{
    TempDir dir;
    std::vector<unsigned short> lut(65536);
    // An inverting table, so a result that skipped the lookup is easy to tell apart.
    for (size_t i = 0; i < lut.size(); ++i)
        lut[i] = static_cast<unsigned short>(65535 - i);
    TestImage im(3, 1, 1);
    CCineon cin;
    ASSERT_FALSE(cin.Open(dir / "l.cin", "w").isError());
    ASSERT_FALSE(cin.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), 1, 1, Kivo::ByteOrderSGI,
                                             CCineon::CONV16TO10_SHIFT6, lut.data(), lut.data(), lut.data())
                     .isError());
    ASSERT_FALSE(cin.Close().isError());
    const uint32_t w = be32(fmttest::readBytes(dir / "l.cin"), 2048);
    // The lookup uses the full 16-bit sample and the shift follows: 1234 becomes 64301 and then
    // code 1004.
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ((w >> (22 - 10 * c)) & 0x3FF, static_cast<uint32_t>(65535 - TestImage::sample(0, 0, c)) >> 6);
}

TEST(CCineon, RefusedWritesGiveTheirMessagesAndLeaveNoFile)
{
    TempDir dir;
    TestImage im(4, 2, 2);
    // Its contents do not matter; the array only serves as a non-null pointer beside the null
    // ones. Some tables given and others missing is refused, while all or none is accepted.
    unsigned short lut[65536] = {0};
    // Holding the call as a function lets one loop run writers with different signatures. The
    // messages are compared in full, and the three for an unknown conversion mode differ in
    // wording or in the final period.
    struct Case
    {
        const char* name;
        std::function<ErrorValue(CCineon&)> write;
        std::string message;
    } cases[] = {
        {"partial3",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), 2, 2, Kivo::ByteOrderSGI,
                                              CCineon::CONV16TO10_NONE, lut, lut, nullptr);
         },
         "Partial LUTs."},
        {"partial4",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSepRGBA16(im.plane(0), im.plane(1), im.plane(2), im.plane(3), 2, 2,
                                               Kivo::ByteOrderSGI, CCineon::CONV16TO10_NONE, lut, lut, lut, nullptr);
         },
         "Partial LUTs."},
        {"mode3",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), 2, 2, Kivo::ByteOrderSGI,
                                              static_cast<CCineon::Conv16to10_t>(101), nullptr, nullptr, nullptr);
         },
         "CCineon::WriteDataFromSepRGB16() 16->10bit conversion mode 101 not yet implemented"},
        {"mode1",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSingleChannelU16(im.plane(0), 2, 2, Kivo::ByteOrderSGI,
                                                      static_cast<CCineon::Conv16to10_t>(101), nullptr);
         },
         "Internal error: 16->10 bit conversion mode 101 not yet implemented."},
        {"mode4",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSepRGBA16(im.plane(0), im.plane(1), im.plane(2), im.plane(3), 2, 2,
                                               Kivo::ByteOrderSGI, static_cast<CCineon::Conv16to10_t>(101), nullptr,
                                               nullptr, nullptr, nullptr);
         },
         "Internal error: 16->10 bit conversion mode 101 not yet implemented"},
        {"size",
         [&](CCineon& c)
         {
             return c.WriteCineonFromSepRGB16(im.plane(0), im.plane(1), im.plane(2), 0, 5, Kivo::ByteOrderSGI,
                                              CCineon::CONV16TO10_NONE, nullptr, nullptr, nullptr);
         },
         "Invalid image size 0x5."},
    };
    for (const Case& c : cases)
    {
        // Each case has its own path, so a file left by one cannot hide in the check of another.
        const std::string path = dir / (std::string(c.name) + ".cin");
        CCineon cin;
        ASSERT_FALSE(cin.Open(path, "w").isError());
        ErrorValue ev = c.write(cin);
        EXPECT_TRUE(ev.isError()) << c.name;
        EXPECT_EQ(ev.getMsg(), c.message) << c.name;
        cin.Close();
        // The header block was already taken; the incomplete file must not appear.
        EXPECT_FALSE(fmttest::fs::exists(path)) << c.name;
    }
}

TEST(CCineon, OpenModesAndBlockProtocol)
{
    TempDir dir;
    // The caller's accessor outlives the object that borrows it.
    FileSystemUrl fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), true, 511).isError());
    BufferedMemBlockFileAccessor acc(&fs, allocator);
    CCineon cin;
    ErrorValue ev = cin.Open(dir / "a.cin", "x+");
    ASSERT_TRUE(ev.isError());
    // rfind with position 0 tests whether the message starts with this text; the cause is then
    // looked for further on.
    EXPECT_EQ(ev.getMsg().rfind("Failed to open file '" + (dir / "a.cin") + "' in mode 'x+'.", 0), 0u);
    EXPECT_NE(ev.getMsg().find("Invalid file access mode 'x+'."), std::string::npos);

    // A caller's accessor: the name is handed over unchanged, the accessor is not deleted.
    ASSERT_FALSE(cin.Open(&acc, "b.cin", "wb").isError());
    EXPECT_EQ(cin.fileName(), "b.cin");
    EXPECT_EQ(cin.fileAccessor(), &acc);
    // The header has to be set up and the blocks reserved before a block can be requested.
    cin.InitCineonHeader(3, 1, 1, 0, "name");
    cin.ReserveMemBlocks();
    ASSERT_NE(cin.getFileMemBlock(8), nullptr);
    try
    {
        // Only one block may be out at a time. The request throws, so FAIL() is reached only if a
        // second block was handed out.
        cin.getFileMemBlock(4);
        FAIL() << "second block handed out";
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Internal error: request for file mem block before last block was released");
    }
    // Releasing returns the size of the block and moves the file position on by that amount.
    EXPECT_EQ(cin.releaseFileMemBlock(), 8u);
    EXPECT_EQ(cin.filePos(), 8u);
    EXPECT_FALSE(cin.Close().isError());
    // A second Close() is no error. The borrowed accessor stays attached after closing, while the
    // position goes back to 0.
    EXPECT_FALSE(cin.Close().isError());
    EXPECT_EQ(cin.fileAccessor(), &acc);
    EXPECT_EQ(cin.filePos(), 0u);

    // This check reports by throwing, unlike the writers, which return an ErrorValue.
    try
    {
        cin.CheckBeforeWrite(5, 0, Kivo::ByteOrderSGI);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Invalid image size 5x0.");
    }
    // The smallest size passes, and neither the byte order None nor the mode value 7 makes this
    // check throw.
    EXPECT_NO_THROW(cin.CheckBeforeWrite(1, 1, Kivo::ByteOrderNone, static_cast<CCineon::Conv16to10_t>(7)));
}

TEST(CCineon, HeaderNamesAndMasks)
{
    CCineon cin;
    // The name field takes 100 bytes, from 32 up to the date at 132. A name of 99 characters just
    // fits with its terminator, and one of 120 is cut to 99.
    const std::string name99(99, 'n'), name120(120, 'm');
    cin.InitCineonHeader(3, 2, 2, 0, name99.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cin.header()) + 32), name99);
    cin.InitCineonHeader(3, 2, 2, 0, name120.c_str());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cin.header()) + 32), name120.substr(0, 99));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(cin.header()) + 720), name120.substr(0, 99));
    try
    {
        // Of the channel counts tried here, two is the one without a layout, so the header is
        // refused.
        cin.InitCineonHeader(2, 2, 2, 0, nullptr);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "cannot handle 2 channel cineon images");
    }
    cin.InitCineonHeader(3, 1920, 1080, 0, nullptr);
    // 1920 * 1080 words of four bytes are 8294400, plus 2048 for the header.
    EXPECT_EQ(cin.headerU32(20), 8296448u);
    cin.SetMasksFromCineonHeader();
    // The masks follow the packing from the header: ten bits each from the top, with the lowest
    // two bits in none of them.
    EXPECT_EQ(cin.mask(0), 0xFFC00000u);
    EXPECT_EQ(cin.mask(1), 0x003FF000u);
    EXPECT_EQ(cin.mask(2), 0x00000FFCu);
    // Sizes beyond 32-bit file offsets are refused rather than wrapped.
    EXPECT_THROW(cin.InitCineonHeader(3, 100000, 100000, 0, nullptr), ErrorValue);
}

TEST(CCineon, ReadsBackBothByteOrders)
{
    for (Kivo::ByteOrder order : {Kivo::ByteOrderSGI, Kivo::ByteOrderIntel})
    {
        TempDir dir;
        TestImage im(3, 5, 7);
        ASSERT_FALSE(writeRGB(dir / "r.cin", im, 5, 7, order).isError());
        ReadBack rb(5, 7);
        ASSERT_FALSE(rb.read(dir / "r.cin").isError());
        // Six bits are lost on the way through ten-bit codes, so 1234 comes back as 1216.
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 5; ++y)
                for (int x = 0; x < 7; ++x)
                    EXPECT_EQ(rb.at(c, y, x), TestImage::sample(x, y, c) & 0xFFC0);
        ReadBack codes(5, 7);
        ASSERT_FALSE(codes.read(dir / "r.cin", CCineon::CONV16TO10_NONE).isError());
        // Without conversion the reader returns the bare code, here 1234 >> 6 = 19.
        EXPECT_EQ(codes.at(0, 0, 0), TestImage::sample(0, 0, 0) >> 6);
    }
}

namespace
{
// A 3 x 2 (P x L) big-endian file with the given orientation, packing and user area.
std::string craftFile(unsigned orientation, unsigned packing, unsigned userArea)
{
    TempDir dir;
    TestImage im(3, 2, 3);
    // EXPECT is used because a failing ASSERT returns without a value, which a function returning
    // a string does not allow.
    EXPECT_FALSE(writeRGB(dir / "c.cin", im, 2, 3, Kivo::ByteOrderSGI).isError());
    std::string b = fmttest::readBytes(dir / "c.cin");
    // Byte 192 holds the orientation and byte 681 the packing. The reader goes by these, so the
    // words must be rearranged to match.
    b[192] = static_cast<char>(orientation);
    b[681] = static_cast<char>(packing);
    for (size_t w = 2048; w < b.size(); w += 4)
    {
        uint32_t v = be32(b, w);
        uint32_t s[3] = {(v >> 22) & 0x3FF, (v >> 12) & 0x3FF, (v >> 2) & 0x3FF};
        // Packing 6 moves the codes to the low 30 bits with the first channel on top. Packing 99
        // puts the first channel lowest. For any other number the words keep the layout they were
        // written with.
        if (packing == 6)
            v = (s[0] << 20) | (s[1] << 10) | s[2];
        else if (packing == 99)
            v = s[0] | (s[1] << 10) | (s[2] << 20);
        putBe32(b, w, v);
    }
    // The image data moves back by the size of the user area, so the data offset at 4 has to grow
    // with it: 100 bytes make it 2148. The filler 0x55 would show up as wrong samples if the
    // reader started at 2048.
    if (userArea)
    {
        putBe32(b, 4, 2048 + userArea);
        putBe32(b, 16, userArea);
        b.insert(2048, std::string(userArea, '\x55'));
    }
    return b;
}

// The value a SHIFT6 read must return for the pattern: the sample with its low six bits cleared.
unsigned short code(int x, int y, int c)
{
    return TestImage::sample(x, y, c) & 0xFFC0;
}
} // namespace

TEST(CCineon, OrientationsPackingsAndUserArea)
{
    // Orientations 4 and 7 exchange lines and columns, so the file's three pixels per line need
    // three plane lines. Those planes are 3 wide although 2 would do, which also covers a plane
    // larger than the image.
    struct Case
    {
        unsigned orientation, packing, user;
        int planeLines, planePixels;
    } cases[] = {{0, 5, 0, 2, 3}, {1, 5, 0, 2, 3}, {2, 6, 0, 2, 3},   {3, 99, 0, 2, 3},
                 {4, 5, 0, 3, 3}, {7, 5, 0, 3, 3}, {0, 6, 100, 2, 3}, {9, 5, 0, 2, 3}};
    for (const Case& c : cases)
    {
        TempDir dir;
        fmttest::writeBytes(dir / "o.cin", craftFile(c.orientation, c.packing, c.user));
        ReadBack rb(c.planeLines, c.planePixels);
        ErrorValue ev = rb.read(dir / "o.cin");
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        const int P = 3, L = 2;
        for (int i = 0; i < L; ++i)
            for (int x = 0; x < P; ++x)
            {
                // Line i and pixel x count in file order, while row and col are the place where
                // that pixel must land in the plane.
                int row = i, col = x;
                switch (c.orientation)
                {
                    case 1:
                        row = L - 1 - i;
                        break;
                    case 2:
                        col = P - 1 - x;
                        break;
                    case 3:
                        row = L - 1 - i, col = P - 1 - x;
                        break;
                    case 4:
                        row = x, col = i;
                        break;
                    case 7:
                        // Exchanged and mirrored both ways: the first pixel of the file lands in
                        // row 2, column 1.
                        row = P - 1 - x, col = L - 1 - i;
                        break;
                    default:
                        break;
                }
                // Orientation 9 is read without an error but stores nothing, so the filler must
                // still be there.
                for (int ch = 0; ch < 3; ++ch)
                    EXPECT_EQ(rb.at(ch, row, col), c.orientation > 7 ? 0xBEEF : code(x, i, ch))
                        << "orientation " << c.orientation << " packing " << c.packing;
            }
    }
}

TEST(CCineon, ReadRefusals)
{
    TempDir dir;
    fmttest::writeBytes(dir / "ok.cin", craftFile(0, 5, 0));
    // Orientation 5 exchanges the axes, so a file that would fit upright needs three lines and is
    // refused for planes of two.
    struct Case
    {
        std::string bytes;
        int lines, pixels;
        std::string message;
    } cases[] = {
        {craftFile(0, 5, 0), 2, 2, "File contains more columns than image."},
        {craftFile(0, 5, 0), 1, 3, "File contains more lines than image."},
        {craftFile(5, 5, 0), 2, 3, "File contains more lines than image."},
        {craftFile(0, 4, 0), 2, 3, "unsupported packing 4"},
        {std::string(2048, '\0'), 2, 3, "Invalid magic 0x0."},
    };
    for (const Case& c : cases)
    {
        fmttest::writeBytes(dir / "bad.cin", c.bytes);
        ReadBack rb(c.lines, c.pixels);
        ErrorValue ev = rb.read(dir / "bad.cin");
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg(), c.message);
        // The header is judged before samples are stored, so the first one still has its filler.
        EXPECT_EQ(rb.at(0, 0, 0), 0xBEEF);
    }
    // A short data block fails at its line.
    std::string cut = craftFile(0, 5, 0);
    // A line takes 12 bytes, so losing two leaves the first line whole and cuts the second. The
    // message counts lines from 0.
    cut.resize(cut.size() - 2);
    fmttest::writeBytes(dir / "cut.cin", cut);
    ReadBack rb(2, 3);
    ErrorValue ev = rb.read(dir / "cut.cin");
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(ev.getMsg().rfind("Error reading scanline 1.", 0), 0u);
}

TEST(CCineon, WrittenFilesOpenInTheImageTools)
{
    TempDir dir;
    TestImage im(3, 5, 7);
    ASSERT_FALSE(writeRGB(dir / "t.cin", im, 5, 7, Kivo::ByteOrderSGI).isError());
    fmttest::Dump oiio = fmttest::oiioDump(dir, dir / "t.cin");
    ASSERT_EQ(oiio.width, 7);
    ASSERT_EQ(oiio.height, 5);
    // ImageMagick without its log-to-linear step.
    fmttest::Pnm magick = fmttest::magickPixels(dir, dir / "t.cin", {"-set", "colorspace", "sRGB"});
    ASSERT_EQ(magick.width, 7);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
            {
                // The tools cannot return the lost bits, so the comparison is made on the ten-bit
                // codes.
                const long code10 = TestImage::sample(x, y, c) >> 6;
                EXPECT_EQ(oiio.code(x, y, c, 1023), code10);
                // ImageMagick's values are scaled to 16 bits, so they are scaled back and rounded:
                // 1217 * 1023 / 65535 is about 18.997 and gives code 19.
                EXPECT_EQ(std::lround(magick.at(x, y, c) * 1023.0 / 65535.0), code10);
            }
}

TEST(CCineon, ReadsTheImageMagickFixtureLikeTheTools)
{
    TempDir dir;
    const std::string fixture = fmttest::dataPath("Cin/im_rgb10.cin");
    // Neither reader applies a conversion here, so the file's own codes are compared one to one.
    ReadBack rb(5, 7);
    ASSERT_FALSE(rb.read(fixture, CCineon::CONV16TO10_NONE).isError());
    fmttest::Dump oiio = fmttest::oiioDump(dir, fixture);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            for (int c = 0; c < 3; ++c)
                EXPECT_EQ(rb.at(c, y, x), oiio.code(x, y, c, 1023));

    // Cut and damaged copies are refused or read, never a crash.
    const std::string bytes = fmttest::readBytes(fixture);
    // The offsets given for damage include the magic number at 0, the data offset at 4, the
    // channel count at 193 and the packing at 681, all of which steer the reader.
    for (const std::string& copy : fmttest::damagedCopies(bytes, {0, 4, 5, 193, 681}))
    {
        fmttest::writeBytes(dir / "d.cin", copy);
        ReadBack d(5, 7);
        ErrorValue ev = d.read(dir / "d.cin");
        // Only a shortened copy must fail. A changed byte in a copy of full length may still leave
        // a readable file, so there the test asks only that the call returns.
        if (copy.size() < bytes.size())
        {
            EXPECT_TRUE(ev.isError()) << copy.size();
        }
    }
}
