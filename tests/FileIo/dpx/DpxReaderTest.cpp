/*
 * Builds small DPX files field by field, reads them back and compares planes, header values and
 * error texts with values worked out by hand. The usual path runs from DpxFileBuilder, which sets
 * header fields and appends image data, through store, which puts the bytes into a scratch
 * directory, to readDpx, whose ReadResult carries error, image, info and meta data together. Some
 * tests drive ImgReadOpDpx themselves to reach its options, its constructor or a single decoder.
 * Error texts are compared literally, so rewording a message in the reader breaks these tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "DpxFileBuilder.h"
#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
// Returns the full path so that the call can stand directly inside readDpx. Loops reuse one name,
// so a file must be read before the next one is stored.
std::string store(const testsupport::ScratchDir& dir, const std::string& name, const std::string& bytes)
{
    const std::string path = dir.file(name);
    testsupport::writeFile(path, bytes);
    return path;
}

// Labels are compared whole, including the blanks that pad them, so a key has to be written with
// its trailing spaces. The first match wins, and an absent label gives a text that shows up
// readably in a failed comparison.
std::string extValue(const Kivo::Beam::ZRImgInfo& info, const std::string& key)
{
    for (const auto& e : info.extInfo)
        if (e.mLabel == key)
            return e.mValue;
    return "<missing>";
}

// One pixel with only the red code set, 1023 in the top ten bits, shows at once whether the bytes
// were swapped properly: full red must come out as 65535 and the other two planes as 0 in either
// byte order.
TEST(DpxReader, TenBitRgbBothByteOrdersAndReswap)
{
    testsupport::ScratchDir dir("dpx-read10");
    for (bool big : {true, false})
    {
        DpxFileBuilder b(big);
        b.size(1, 1).element(0, 50, 10, 1, 2048).words({0xFFC00000u});
        const std::string path = store(dir, big ? "be.dpx" : "le.dpx", b.bytes());
        ReadResult r = readDpx(path, nullptr, false, true);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        EXPECT_EQ(r.image->m_planes[0][0][0], 65535);
        EXPECT_EQ(r.image->m_planes[1][0][0], 0);
        EXPECT_EQ(r.image->m_planes[2][0][0], 0);
        EXPECT_EQ(extValue(r.info, "byte order      "), big ? "Motorola (1)" : "Intel (0)");
    }
    // little-endian bytes 00 00 C0 FF read as the word 0x0000C0FF
    ReadResult r = readDpx(dir.file("le.dpx"), "DPX(reswapImageData)", false, true);
    // In 0x0000C0FF the top ten bits are 0, bits 12 to 21 hold 0xC, which is 12, and bits 2 to 11
    // hold 0x3F, which is 63. The option affects the image data alone, as the header is still
    // reported as Intel.
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    EXPECT_EQ(r.image->m_planes[0][0][0], 0);
    EXPECT_EQ(r.image->m_planes[1][0][0], scaleCode(12, 10));
    EXPECT_EQ(r.image->m_planes[2][0][0], scaleCode(63, 10));
    EXPECT_EQ(extValue(r.info, "byte order      "), "Intel (0)");
    // other magic bytes read as little-endian without complaint
    DpxFileBuilder odd(false);
    odd.text(0, "ABCD").size(1, 1).element(0, 50, 10, 1, 2048).words({0xFFC00000u});
    ReadResult o = readDpx(store(dir, "odd.dpx", odd.bytes()));
    ASSERT_FALSE(o.ev.isError()) << o.ev.getMsg();
    EXPECT_EQ(o.image->m_planes[0][0][0], 65535);
}

// A single-channel sample must land in all three planes. The cases differ in where the samples sit
// in the word, in sample size and in byte order, and the second half of the test holds the
// refusals.
TEST(DpxReader, OneChannelElementsReadAsGrey)
{
    testsupport::ScratchDir dir("dpx-luma");
    struct Case
    {
        const char* name;
        DpxFileBuilder file;
        int bits;
        std::vector<unsigned> codes; // row by row, 2 x 2 pixels
    };
    std::vector<Case> cases;
    {
        // the 10-bit samples run on across the line end: line 1 starts with the third sample of word 0
        DpxFileBuilder b(true);
        b.size(2, 2).element(0, 6, 10, 1, 2048).words({word10(1, 1023, 512), word10(7, 0, 0)});
        cases.push_back({"a_be.dpx", b, 10, {1, 1023, 512, 7}});
        DpxFileBuilder l(false);
        l.size(2, 2).element(0, 6, 10, 1, 2048).words({word10(3, 2, 1), word10(1000, 0, 0)});
        cases.push_back({"a_le.dpx", l, 10, {3, 2, 1, 1000}});
    }
    {
        DpxFileBuilder b(true);
        // Packing 2 puts the unused two bits at the top, so the samples start at bits 20, 10 and 0
        // instead of 22, 12 and 2. The fourth sample again opens the second word.
        b.size(2, 2).element(0, 6, 10, 2, 2048).words({(5u << 20) | (6u << 10) | 7u, 8u << 20});
        cases.push_back({"b.dpx", b, 10, {5, 6, 7, 8}});
    }
    {
        DpxFileBuilder b(false);
        // The values are too uneven for a byte swap to go unnoticed: 1 would turn into 256. At
        // this depth the codes are whole 16-bit samples.
        b.size(2, 2).element(0, 6, 16, 0, 2048).samples16({1, 65535, 300, 40000});
        cases.push_back({"s16.dpx", b, 16, {1, 65535, 300, 40000}});
    }
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReadResult r = readDpx(store(dir, c.name, c.file.bytes()));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        EXPECT_EQ(r.info.depth, c.bits);
        // Codes are listed row by row, so pixel x of line y is entry 2 * y + x, and the same entry
        // is expected in each plane.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 2; ++x)
                for (int p = 0; p < 3; ++p)
                    EXPECT_EQ(r.image->m_planes[p][y][x], scaleCode(c.codes[static_cast<size_t>(2 * y + x)], c.bits))
                        << x << "," << y << " plane " << p;
    }

    struct Refusal
    {
        const char* name;
        DpxFileBuilder file;
        const char* message;
    };
    std::vector<Refusal> refusals;
    {
        DpxFileBuilder b(true);
        // 10000 samples need 3334 words and the file has one. The shortage is reported without a
        // line number, because these samples are not stored line by line.
        b.size(100, 100).element(0, 6, 10, 1, 2048).words({0});
        refusals.push_back({"short10.dpx", b, "Unexpected EOF."});
        DpxFileBuilder s(true);
        s.size(4, 3).element(0, 6, 16, 0, 2048).samples16({1, 2, 3, 4, 5});
        refusals.push_back({"short16.dpx", s, "Unexpected EOF while trying to read scanline 1"});
        // the packings the three-channel elements refuse are refused here too
        DpxFileBuilder f(true);
        f.size(1, 1).element(0, 6, 16, 1, 2048).samples16({0, 0});
        refusals.push_back({"filled16.dpx", f, "Unsupported image format."});
        DpxFileBuilder p(true);
        // Three samples of ten bits fit into the one word given, so the data is long enough and
        // the refusal can only come from the packing.
        p.size(3, 1).element(0, 6, 10, 0, 2048).words({0});
        refusals.push_back({"packed10.dpx", p, "Unsupported image format."});
    }
    for (Refusal& c : refusals)
    {
        ReadResult r = readDpx(store(dir, c.name, c.file.bytes()));
        ASSERT_TRUE(r.ev.isError()) << c.name;
        // The outer text names the file without its directory; the cause follows on a new line,
        // indented by two blanks and a dash.
        EXPECT_EQ(r.ev.getMsg(), "Failed to read DPX file " + std::string(c.name) + ".\n  - " + c.message);
    }
}

// Covers the two spare bits of a filled ten-bit word, which the mask options turn into picture
// content, and the packing that has its spare bits at the top.
TEST(DpxReader, MaskModesAndFilledMethodB)
{
    testsupport::ScratchDir dir("dpx-mask");
    DpxFileBuilder b(true);
    // The fourth argument of word10 fills the lowest two bits: 2 in the first pixel, 0 in the
    // second.
    b.size(2, 1).element(0, 50, 10, 1, 2048).words({word10(512, 1023, 0, 2), word10(1, 2, 3, 0)});
    const std::string path = store(dir, "m.dpx", b.bytes());
    ReadResult m1 = readDpx(path, "DPX(Mask2)");
    ASSERT_FALSE(m1.ev.isError()) << m1.ev.getMsg();
    for (int p = 0; p < 3; ++p)
    {
        // A two-bit mask has the values 0 to 3, stretched to the full range: 2 * 65535 / 3 is
        // 43690. The mask replaces the picture in all three planes.
        EXPECT_EQ(m1.image->m_planes[p][0][0], 43690);
        EXPECT_EQ(m1.image->m_planes[p][0][1], 0);
    }
    ReadResult m2 = readDpx(path, "DPX(Mask2Overlay)");
    ASSERT_FALSE(m2.ev.isError());
    // With the overlay a pixel whose mask is not zero becomes yellow, here in place of the codes
    // 512, 1023 and 0. The second pixel has mask 0 and keeps its own colours.
    EXPECT_EQ(m2.image->m_planes[0][0][0], 65535);
    EXPECT_EQ(m2.image->m_planes[1][0][0], 65535);
    EXPECT_EQ(m2.image->m_planes[2][0][0], 0);
    EXPECT_EQ(m2.image->m_planes[0][0][1], scaleCode(1, 10));
    EXPECT_EQ(m2.image->m_planes[2][0][1], scaleCode(3, 10));

    DpxFileBuilder fb(true);
    fb.size(1, 1).element(0, 50, 10, 2, 2048).words({(512u << 20) | (1u << 10) | 1023u});
    ReadResult r = readDpx(store(dir, "b.dpx", fb.bytes()));
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    // Ten-bit codes are stretched over the whole 16-bit range, not just shifted. A plain shift by
    // 6 would give 32768 for 512 and 65472 for 1023, where 32800 and 65535 are expected; for code
    // 1 both ways give 64.
    EXPECT_EQ(r.image->m_planes[0][0][0], 32800);
    EXPECT_EQ(r.image->m_planes[1][0][0], 64);
    EXPECT_EQ(r.image->m_planes[2][0][0], 65535);
}

// Four different samples per pixel tell apart the colour channels, the alpha channel and the two
// channel orders.
TEST(DpxReader, SixteenBitRgbaAlphaAndAbgr)
{
    testsupport::ScratchDir dir("dpx-read16");
    DpxFileBuilder rgba(false);
    rgba.size(1, 1).element(0, 51, 16, 0, 2048).samples16({1, 2, 3, 4});
    const std::string p = store(dir, "rgba.dpx", rgba.bytes());
    ReadResult r = readDpx(p);
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    EXPECT_EQ(r.image->m_planes[0][0][0], 1);
    EXPECT_EQ(r.image->m_planes[1][0][0], 2);
    EXPECT_EQ(r.image->m_planes[2][0][0], 3);
    // The same file read with the alpha option: the fourth sample, 4, fills all three planes and
    // the colours are dropped.
    ReadResult a = readDpx(p, "DPX(alpha)");
    ASSERT_FALSE(a.ev.isError());
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(a.image->m_planes[c][0][0], 4);

    DpxFileBuilder abgr(true);
    // The samples are stored as alpha, blue, green, red, so 4, 3, 2, 1 has to come out as 1, 2, 3.
    // Packing 1 is accepted for this 16-bit layout, while 16-bit RGB with packing 1 is refused
    // further down.
    abgr.size(1, 1).element(0, 52, 16, 1, 2048).samples16({4, 3, 2, 1});
    ReadResult q = readDpx(store(dir, "abgr.dpx", abgr.bytes()));
    ASSERT_FALSE(q.ev.isError()) << q.ev.getMsg();
    EXPECT_EQ(q.image->m_planes[0][0][0], 1);
    EXPECT_EQ(q.image->m_planes[1][0][0], 2);
    EXPECT_EQ(q.image->m_planes[2][0][0], 3);
}

// The three layouts carry the same colour, so one set of expectations serves them all. The alpha
// byte 0x99 occurs in no expected plane, which exposes a wrong channel offset.
TEST(DpxReader, EightBitLayouts)
{
    testsupport::ScratchDir dir("dpx-read8");
    struct Case
    {
        uint8_t descriptor;
        std::string pixel;
    };
    const Case cases[] = {{50, std::string("\x10\x20\x30", 3)},
                          {51, std::string("\x10\x20\x30\x99", 4)},
                          {52, std::string("\x99\x30\x20\x10", 4)}};
    for (const Case& c : cases)
    {
        DpxFileBuilder b(true);
        b.size(1, 1).element(0, c.descriptor, 8, 0, 2048).raw(c.pixel);
        ReadResult r = readDpx(store(dir, "e8.dpx", b.bytes()));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        // An 8-bit code is widened by repeating the byte, that is by multiplying with 257: 0x10
        // becomes 0x1010, and 0xFF would reach 0xFFFF.
        EXPECT_EQ(r.image->m_planes[0][0][0], 0x1010);
        EXPECT_EQ(r.image->m_planes[1][0][0], 0x2020);
        EXPECT_EQ(r.image->m_planes[2][0][0], 0x3030);
    }
}

TEST(DpxReader, TenBitFourChannelStreamGroups)
{
    testsupport::ScratchDir dir("dpx-read10x4");
    for (int lines : {3, 4})
    {
        const int w = 5;
        std::vector<uint32_t> stream;
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 4; ++c)
                    stream.push_back(static_cast<uint32_t>((y * 100 + x * 10 + c) & 0x3FF));
        // Only the end of the whole stream is filled up to a full word, not the end of a line.
        // Three lines give 60 samples and no filler, four lines give 80 and need one.
        while (stream.size() % 3)
            stream.push_back(0);
        std::vector<uint32_t> words;
        for (size_t i = 0; i < stream.size(); i += 3)
            words.push_back(word10(stream[i], stream[i + 1], stream[i + 2]));
        EXPECT_EQ(words.size(), lines == 3 ? 20u : 27u);
        DpxFileBuilder b(true);
        b.size(w, lines).element(0, 51, 10, 1, 2048).words(words);
        ReadResult r = readDpx(store(dir, "s.dpx", b.bytes()));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        for (int y = 0; y < lines; ++y)
            for (int x = 0; x < w; ++x)
                for (int c = 0; c < 3; ++c)
                    ASSERT_EQ(r.image->m_planes[c][y][x], scaleCode((y * 100 + x * 10 + c) & 0x3FF, 10));
        // The same words are now declared with descriptor 52. No sample is moved, so what changes
        // is the meaning of each place within a pixel.
        DpxFileBuilder a(true);
        a.size(w, lines).element(0, 52, 10, 1, 2048).words(words);
        ReadResult q = readDpx(store(dir, "a.dpx", a.bytes()), "DPX(alpha)");
        ASSERT_FALSE(q.ev.isError()) << q.ev.getMsg();
        // ABGR order: the first sample of a pixel is alpha
        EXPECT_EQ(q.image->m_planes[2][1][2], scaleCode((100 + 20) & 0x3FF, 10));
    }
}

// The chroma samples stay at the neutral 512, so red, green and blue must be equal and the result
// depends on luma alone.
TEST(DpxReader, YuvDecoders)
{
    testsupport::ScratchDir dir("dpx-yuv");
    DpxFileBuilder b(true);
    // With descriptor 102 a word is one pixel, with luma in the middle between the two chroma
    // samples.
    b.size(3, 1)
        .element(0, 102, 10, 1, 2048)
        .words({word10(512, 1023, 512), word10(512, 512, 512), word10(512, 0, 512)});
    ReadResult r = readDpx(store(dir, "444.dpx", b.bytes()));
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    // Luma 1023, 512 and 0 give 1022, 511 and 0. The upper two end one code below their input, so
    // these numbers pin down the rounding of the conversion as well.
    const unsigned expected[3] = {1022, 511, 0};
    for (int x = 0; x < 3; ++x)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(r.image->m_planes[c][0][x], scaleCode(expected[x], 10)) << x << " " << c;

    // 4:2:2 of odd width: one pair per line, the last column untouched
    const uint32_t w = 3, h = 2;
    // Six pixels give three pairs of four samples; 12 samples fill four words, and the + 2 rounds
    // a part word up.
    const uint32_t words = (4 * ((w * h + 1) / 2) + 2) / 3;
    std::vector<uint32_t> stream = {512, 1023, 512, 512, 512, 0, 512, 0};
    while (stream.size() < 3 * words)
        stream.push_back(0);
    std::vector<uint32_t> ws;
    for (size_t i = 0; i < stream.size(); i += 3)
        ws.push_back(word10(stream[i], stream[i + 1], stream[i + 2]));
    DpxFileBuilder y(true);
    y.size(w, h).element(0, 100, 10, 1, 2048).words(ws);
    ReadResult q = readDpx(store(dir, "422.dpx", y.bytes()));
    ASSERT_FALSE(q.ev.isError()) << q.ev.getMsg();
    EXPECT_EQ(q.image->m_planes[1][0][0], scaleCode(1022, 10));
    EXPECT_EQ(q.image->m_planes[1][0][1], scaleCode(511, 10));
    EXPECT_EQ(q.image->m_planes[1][1][0], scaleCode(0, 10));
}

// Nine pixels in two bytes show the bit order and that lines are not filled up to whole bytes.
TEST(DpxReader, OneBitMatteAndOverlay)
{
    testsupport::ScratchDir dir("dpx-matte");
    DpxFileBuilder b(true);
    b.size(3, 3).element(0, 4, 1, 0, 2048).raw(std::string("\x01\x01", 2));
    ReadResult r = readDpx(store(dir, "m.dpx", b.bytes()));
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    EXPECT_EQ(r.image->m_planes[0][0][0], 65535);
    EXPECT_EQ(r.image->m_planes[0][0][1], 0);
    EXPECT_EQ(r.image->m_planes[1][2][2], 65535);

    // element 0 RGB 10 bit, element 1 a matte painted over it
    DpxFileBuilder o(true);
    std::vector<uint32_t> ws(9, word10(1, 2, 3));
    // The matte data follows the nine colour words directly, hence the offset of 36 bytes behind
    // the first element. The length passed to std::string is needed, as the text would otherwise
    // end before its zero byte.
    o.size(3, 3)
        .elements(2)
        .element(0, 50, 10, 1, 2048)
        .element(1, 4, 1, 0, 2048 + 36)
        .words(ws)
        .raw(std::string("\x02\x00", 2));
    const std::string op = store(dir, "o.dpx", o.bytes());
    ReadResult q = readDpx(op, "DPX(overlay:1)");
    ASSERT_FALSE(q.ev.isError()) << q.ev.getMsg();
    EXPECT_EQ(q.image->m_planes[0][0][1], 65535);
    EXPECT_EQ(q.image->m_planes[1][0][1], 65535);
    EXPECT_EQ(q.image->m_planes[2][0][1], 0);
    EXPECT_EQ(q.image->m_planes[0][0][0], scaleCode(1, 10));
    // Selecting element 1 reads the matte as the picture itself, so set bits become white and
    // clear bits black.
    ReadResult e1 = readDpx(op, "DPX(element:1)");
    ASSERT_FALSE(e1.ev.isError()) << e1.ev.getMsg();
    EXPECT_EQ(e1.image->m_planes[0][0][1], 65535);
    EXPECT_EQ(e1.image->m_planes[0][0][0], 0);
}

// Each case spoils one property of a file, and the complete message is compared. The cases run in
// a single loop at the end, apart from truncated headers and a missing file, which have their own
// checks.
TEST(DpxReader, HeaderChecksAndFailureTexts)
{
    testsupport::ScratchDir dir("dpx-fail");
    struct Case
    {
        std::string name;
        DpxFileBuilder file;
        const char* options;
        std::string message; // after "Failed to read DPX file <name>.\n  - "
    };
    std::vector<Case> cases;
    // The common starting point: a valid file of black pixels with as many words as its size asks
    // for. A case that alters one header field afterwards can thus fail for that field only.
    auto rgb = [](uint16_t packing, uint32_t w = 1, uint32_t h = 1)
    {
        DpxFileBuilder b(true);
        b.size(w, h).element(0, 50, 10, packing, 2048).words(std::vector<uint32_t>(w * h, 0));
        return b;
    };
    cases.push_back({"one.dpx", rgb(1), "DPX(element:1)",
                     "error loading image element 1 since image contains only 1 image elements"});
    {
        DpxFileBuilder b = rgb(1);
        // Orientation is the 16-bit field at byte 768. It is overwritten after the builder has set
        // up the rest.
        b.u16(768, 2);
        cases.push_back({"orient.dpx", b, nullptr, "unsupported orientation 2"});
    }
    {
        DpxFileBuilder b = rgb(1);
        // The fields of image element 0 begin at byte 780, and its end-of-line padding lies 32
        // bytes into them. Four is refused here, whereas a field with all bits set is accepted in
        // the header test below.
        b.u32(780 + 32, 4);
        cases.push_back({"eol.dpx", b, nullptr, "unsupported end of line padding 4"});
    }
    {
        DpxFileBuilder b(true);
        b.size(1, 1).element(0, 51, 10, 0, 2048).words({0, 0});
        cases.push_back({"rgba0.dpx", b, nullptr, "Unsupported image format."});
    }
    {
        // refused before anything is sized for 60000 x 60000 pixels
        DpxFileBuilder b(true);
        b.size(60000, 60000).element(0, 51, 10, 0, 2048).words({0, 0});
        cases.push_back({"huge.dpx", b, nullptr, "Unsupported image format."});
        DpxFileBuilder o(true);
        o.size(60000, 60000).element(0, 50, 10, 1, 2048).words({0});
        o.u16(768, 1);
        cases.push_back({"hugeorient.dpx", o, nullptr, "unsupported orientation 1"});
    }
    {
        DpxFileBuilder b(true);
        b.size(1, 1).element(0, 50, 16, 1, 2048).samples16({0, 0, 0});
        cases.push_back({"rgb16p1.dpx", b, nullptr, "Unsupported image format."});
    }
    {
        DpxFileBuilder b(true);
        b.size(1, 1).element(0, 50, 10, 1, 2048, 1).words({0});
        cases.push_back({"rle.dpx", b, nullptr, "Unsupported image format."});
    }
    {
        // a lying size: 100000 x 100000 pixels with one word of data
        DpxFileBuilder b(true);
        b.size(100000, 100000).element(0, 50, 10, 1, 2048).words({0});
        cases.push_back(
            {"lying.dpx", b, nullptr, "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - Unexpected EOF (15)."});
    }
    {
        DpxFileBuilder b(true);
        // The data offset lies far beyond the end of the file, so finding the start of the data
        // fails already. The number 14 in the text marks that step, while 15 in the case before
        // marks the reading of the data.
        b.size(2, 2).element(0, 50, 10, 1, 900000).words({0});
        cases.push_back(
            {"offset.dpx", b, nullptr, "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - Unexpected EOF (14)."});
    }
    {
        DpxFileBuilder b(true);
        b.size(4, 3).element(0, 51, 16, 0, 2048).samples16(std::vector<uint16_t>(4 * 4 + 3, 0));
        cases.push_back({"rgba16.dpx", b, nullptr, "Unexpected EOF while trying to read scanline 1"});
    }
    {
        DpxFileBuilder b(true);
        // About 25.8 thousand million samples, more than 32 bits can count, against a single word
        // of data.
        b.size(0x7FFFFFFF, 3).element(0, 52, 10, 1, 2048).words({0});
        cases.push_back({"rgba10.dpx", b, nullptr, "Unexpected EOF."});
    }
    {
        DpxFileBuilder b(true);
        b.size(64, 64).element(0, 100, 10, 1, 2048).words({0});
        cases.push_back({"yuv422.dpx", b, nullptr, "Unexpected EOF."});
    }
    {
        DpxFileBuilder b(true);
        b.size(64, 64).element(0, 4, 1, 0, 2048).raw("x");
        cases.push_back({"matte.dpx", b, nullptr, "Unexpected EOF."});
    }
    {
        DpxFileBuilder b(true);
        b.size(8, 8).element(0, 50, 8, 0, 2048).raw("abc");
        cases.push_back({"eight.dpx", b, nullptr, "Unexpected EOF (7)."});
    }
    {
        DpxFileBuilder b = rgb(1, 3, 3);
        // The element count is raised to 2 so that the check for a missing element passes and the
        // type check is reached: an RGB element cannot serve as overlay. The next case leaves the
        // count at 1 and stops at the earlier check.
        b.elements(2).element(1, 50, 10, 1, 2048);
        cases.push_back({"ov.dpx", b, "DPX(overlay:1)", "type of image element 1 is not supported as overlay"});
    }
    {
        DpxFileBuilder b = rgb(1, 3, 3);
        cases.push_back({"ov1.dpx", b, "DPX(overlay:1)",
                         "image element 1 cant be overlayed since image contains only 1 image elements"});
    }
    for (Case& c : cases)
    {
        const std::string path = store(dir, c.name, c.file.bytes());
        ReadResult r = readDpx(path, c.options);
        ASSERT_TRUE(r.ev.isError()) << c.name;
        EXPECT_EQ(r.ev.getMsg(), "Failed to read DPX file " + c.name + ".\n  - " + c.message) << c.name;
    }

    // header truncated in each of its three parts
    const std::string full = rgb(1).bytes();
    struct Cut
    {
        size_t size;
        const char* message;
    };
    // The lengths only have to fall inside the three parts that are read one after the other. The
    // messages imply that the first part ends between 100 and 1000 bytes and the second between
    // 1000 and 1500.
    const Cut cuts[] = {{100, "Error reading header."},
                        {1000, "Error reading second part of the header."},
                        {1500, "Error reading indutry specific header."}};
    for (const Cut& cut : cuts)
    {
        ReadResult r = readDpx(store(dir, "cut.dpx", full.substr(0, cut.size)));
        ASSERT_TRUE(r.ev.isError());
        EXPECT_EQ(r.ev.getMsg(), std::string("Failed to read DPX file cut.dpx.\n  - ") + cut.message);
    }
    // a missing file fails at open
    auto im = std::make_unique<Kivo::Beam::DpxImg>();
    Kivo::Beam::ImgReadOpDpx op(dir.file("missing.dpx"), im.get());
    EXPECT_TRUE(op.open().isError());
}

// Three files look at how odd header values are treated: what is tolerated, what is passed on to
// the meta data, and when the last part of the header is left out.
TEST(DpxReader, PackingPaddingAndIndustryHeaders)
{
    testsupport::ScratchDir dir("dpx-hdr");
    {
        DpxFileBuilder b(true);
        // Packing 3 is read like packing 1. The image keeps both numbers, the one used for
        // decoding and the one found in the file, and the extended information shows the latter.
        b.size(1, 1).element(0, 50, 10, 3, 2048).words({word10(1, 2, 3)});
        b.u32(780 + 32, 0xFFFFFFFFu);
        // Time code, user bits and frame rate lie at bytes 1920, 1924 and 1940. The time code has
        // two decimal digits per byte, so 0x01020304 means 1 hour, 2 minutes, 3 seconds and 4
        // frames.
        b.u32(1920, 0x01020304u).u32(1924, 0xAABBCCDDu).f32(1940, 23.976f);
        ReadResult r = readDpx(store(dir, "p3.dpx", b.bytes()), nullptr, false, true);
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        EXPECT_EQ(r.image->mPacking, 1);
        EXPECT_EQ(r.image->mPackingRead, 3);
        EXPECT_EQ(r.image->m_planes[2][0][0], scaleCode(3, 10));
        EXPECT_EQ(extValue(r.info, "EOL padding     "), "4294967295");
        EXPECT_EQ(extValue(r.info, "time code       "), "0x01020304");
        EXPECT_EQ(extValue(r.info, "user bits       "), "0xaabbccdd");
        EXPECT_EQ(extValue(r.info, "frame rate      "), "23.98");
        EXPECT_EQ(extValue(r.info, "packing         "), "Unknown (3)");
        // 23.976 counts as 24 frames per second for the time code type, while the printed value is
        // only rounded to 23.98.
        EXPECT_EQ(r.meta.getTimeCode().getFrameRate(), TimeCode::FR_24);
        EXPECT_EQ(r.meta.getTimeCode().getHours(), 1);
        EXPECT_EQ(r.meta.getTimeCode().getMinutes(), 2);
        EXPECT_EQ(r.meta.getTimeCode().getSeconds(), 3);
        EXPECT_EQ(r.meta.getTimeCode().getFrames(), 4);
        EXPECT_EQ(r.meta.getTimeCodeBCD(), 0x01020304u);
        EXPECT_EQ(r.meta.getUserBits(), 0xAABBCCDDu);
    }
    {
        // an undefined frame rate (all bits set) gives no frame-rate type
        DpxFileBuilder b(false);
        b.size(1, 1).element(0, 50, 10, 1, 2048).words({0});
        // As a float, all bits set is not a number, so it equals no known rate. The time code
        // itself is still handed on.
        b.u32(1940, 0xFFFFFFFFu).u32(1920, 0x10000000u);
        ReadResult r = readDpx(store(dir, "nan.dpx", b.bytes()));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        EXPECT_EQ(r.meta.getTimeCode().getFrameRate(), TimeCode::FR_NONE);
        EXPECT_EQ(r.meta.getTimeCodeBCD(), 0x10000000u);
    }
    {
        // data at 2047: the industry headers are not read
        DpxFileBuilder b(true);
        b.size(1, 1).element(0, 50, 10, 2, 2047);
        b.u32(1920, 0x01020304u).f32(1940, 25.0f);
        // The data offset falls inside the usual 2048 header bytes. The bytes are cut at 2047 and
        // one word of picture data is appended, so the image can still be read completely.
        std::string bytes = b.bytes();
        bytes.resize(2047);
        bytes += std::string("\x00\x00\x00\x00", 4);
        ReadResult r = readDpx(store(dir, "o2047.dpx", bytes));
        ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
        // Both fields were written into the file at 1920 and 1940, before the data starts, yet
        // they must remain zero in the image.
        EXPECT_EQ(r.image->mTimeCode, 0u);
        EXPECT_EQ(r.image->mFrameRate, 0.0f);
        EXPECT_EQ(r.image->mPacking, 2);
        EXPECT_EQ(r.meta.getTimeCode().getFrameRate(), TimeCode::FR_NONE);
    }
}

// Here the file comes from the writer instead of the builder, so the test ties the two sides
// together: what the writer puts into the header is listed entry by entry by the reader.
TEST(DpxReader, ExtendedInformationOfAWrittenFile)
{
    testsupport::ScratchDir dir("dpx-info");
    auto im = makeImage(3, 2, 3);
    fillPattern(*im);
    DirAccessor files(dir.path());
    // Bit depth and meta data have to be set before write, which puts them into the header. The
    // name is given without its ending; the file is called i.dpx.
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.setBitDepth(10);
    op.metaData.setCreator("me");
    op.metaData.setProjectName("proj");
    ASSERT_FALSE(op.write("i").isError());
    ReadResult r = readDpx(dir.file("i.dpx"), nullptr, true, true);
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    EXPECT_EQ(r.image->m_dc, 0); // header only: no planes sized
    // This has to stop the test on a mismatch, because the loop below indexes the expected table
    // with the number of the entry.
    ASSERT_EQ(r.info.extInfo.size(), 18u);
    // The total size ends in + 24, which is 3 x 2 pixels at four bytes each, behind the header and
    // the user area. Order and padding of the labels are part of what is checked.
    const std::pair<std::string, std::string> expected[] = {
        {"version         ", "V1.0"},
        {"bitSize         ", "10"},
        {"byte order      ", "Motorola (1)"},
        {"description     ", "RGB (50)"},
        {"encoding        ", "uncompressed (0)"},
        {"packing         ", "filled to 32bit words (1)"},
        {"orientation     ", "0"},
        {"transfer        ", "logarithmic (3)"},
        {"colorimetric    ", "Unknown (0)"},
        {"data offset     ", std::to_string(2048 + CDPX::msDefaultUserHeaderSize)},
        {"total file size ", std::to_string(2048 + CDPX::msDefaultUserHeaderSize + 24)},
        {"EOL padding     ", "0"},
        {"time code       ", "0x00000000"},
        {"user bits       ", "0x00000000"},
        {"frame rate      ", "0.00"},
        {"data     sign   ", "0"},
        {"data     range  ", "0 1023"},
        {"quantity range  ", "0.000000 0.000000"},
    };
    size_t i = 0;
    for (const auto& e : r.info.extInfo)
    {
        EXPECT_EQ(e.mLabel, expected[i].first);
        EXPECT_EQ(e.mValue, expected[i].second) << e.mLabel;
        ++i;
    }
    EXPECT_EQ(r.info.type, Kivo::Beam::ZR_DPX);
    // The creator comes back as the entire field of 100 characters with its zero bytes, so 2
    // letters are followed by 98 zeros. The other two go through c_str() and are compared up to
    // the first zero only.
    EXPECT_EQ(r.meta.getCreator(), std::string("me") + std::string(98, '\0'));
    EXPECT_EQ(r.meta.getFileName().c_str(), std::string("i.dpx"));
    EXPECT_EQ(r.meta.getProjectName().c_str(), std::string("proj"));
}

// One object takes all the option strings in turn, which shows that a call starts again from the
// defaults and keeps nothing from the call before.
TEST(DpxReader, LoaderOptions)
{
    auto im = std::make_unique<Kivo::Beam::DpxImg>();
    Kivo::Beam::ImgReadOpDpx op("x.dpx", im.get());
    EXPECT_FALSE(op.setLoaderOptions("DPX(element:1,alpha)").isError());
    EXPECT_EQ(op.element(), 1);
    EXPECT_TRUE(op.alpha());
    // Given in this order, the mask option switches alpha off again, so the two are not active
    // together.
    EXPECT_FALSE(op.setLoaderOptions("DPX(alpha,Mask2)").isError());
    EXPECT_FALSE(op.alpha());
    EXPECT_EQ(op.maskMode(), 1);
    // One unknown word rejects the list as a whole, and the message quotes the whole list. The
    // mask mode is back at 0 afterwards, although Mask2 by itself is valid.
    ErrorValue ev = op.setLoaderOptions("DPX(Mask2,bogus)");
    EXPECT_EQ(ev.getMsg(), "invalid DPX loader option 'Mask2,bogus'");
    EXPECT_EQ(op.maskMode(), 0);
    EXPECT_FALSE(op.setLoaderOptions("DPX(overlay:1,reswapImageData)").isError());
    EXPECT_EQ(op.overlayElement(), 1);
    EXPECT_TRUE(op.reswapImageData());
    // The string may hold sections for other formats; the DPX section is picked out and brings the
    // overlay back to -1, meaning none.
    EXPECT_FALSE(op.setLoaderOptions("CIN(alpha) DPX(default)").isError());
    EXPECT_EQ(op.overlayElement(), -1);
    EXPECT_FALSE(op.reswapImageData());
    // An empty list and a null pointer both count as no options. A missing closing bracket, by
    // contrast, is an error that quotes the complete string.
    EXPECT_FALSE(op.setLoaderOptions("DPX()").isError());
    EXPECT_FALSE(op.setLoaderOptions(nullptr).isError());
    ev = op.setLoaderOptions("DPX(alpha");
    EXPECT_EQ(ev.getMsg(), "invalid DPX loader options DPX(alpha");
}

// Covers what the constructor checks and picks up from the environment, and then at which step a
// missing table is noticed.
TEST(DpxReader, ConstructionAndLuts)
{
    Kivo::Beam::ZRImage notDpx(Kivo::Beam::ZR_TIFF);
    try
    {
        // The constructor throws when the image is not of the DPX kind, so the line after it is
        // reached only if that check is gone.
        Kivo::Beam::ImgReadOpDpx op("x.dpx", &notDpx);
        ADD_FAILURE() << "a TIFF image was taken";
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "ImgReadOp: Internal error, could not cast internal image.");
    }
    // The variable is looked up while the operation is built, so it must be set before that. It
    // belongs to the whole process: without the unsetenv below, later tests would pick up this
    // table. The check in between does not end the test on failure, so the clean-up is still
    // reached.
    setenv("ZR_DPX_LUT_FILE", "/some/table.lut", 1);
    {
        auto im = std::make_unique<Kivo::Beam::DpxImg>();
        Kivo::Beam::ImgReadOpDpx op("x.dpx", im.get());
        EXPECT_EQ(op.getLutFileName(), "/some/table.lut");
    }
    unsetenv("ZR_DPX_LUT_FILE");
    auto im = std::make_unique<Kivo::Beam::DpxImg>();
    Kivo::Beam::ImgReadOpDpx op("x.dpx", im.get());
    EXPECT_EQ(op.getLutFileName(), "");
    // a missing LUT file fails the read
    testsupport::ScratchDir dir("dpx-lut");
    DpxFileBuilder b(true);
    b.size(1, 1).element(0, 50, 10, 1, 2048).words({0});
    const std::string path = store(dir, "l.dpx", b.bytes());
    auto im2 = std::make_unique<Kivo::Beam::DpxImg>();
    Kivo::Beam::ImgReadOpDpx lutOp(path, im2.get());
    lutOp.setLutFileName(dir.file("none.lut"));
    // Opening succeeds even though the table is missing; the table is needed only when the picture
    // is read.
    ASSERT_FALSE(lutOp.open().isError());
    ErrorValue ev = lutOp.read(false);
    ASSERT_TRUE(ev.isError());
    // Searching backwards from position 0 can match only at the very start, so this compares the
    // beginning of the text and leaves the wording after it open.
    EXPECT_EQ(ev.getMsg().rfind("Failed to read DPX file l.dpx.\n  - ", 0), 0u) << ev.getMsg();
}

// The arguments are the value, the number of digits, the group size and the separator. Set bits
// are printed as 1 and clear ones as a dot. The text is allocated with new[], so the caller frees
// it with delete[] before reusing the pointer.
TEST(DpxReader, ShowBits)
{
    char* t = Kivo::Beam::showBits<int>(5, 4, 0, ' ');
    EXPECT_STREQ(t, ".1.1");
    delete[] t;
    // With groups of two the separator follows each group, the last one included.
    t = Kivo::Beam::showBits<int>(5, 4, 2, '|');
    EXPECT_STREQ(t, ".1|.1|");
    delete[] t;
    // 17 needs five bits and does not fit into four, so all 32 bits are shown between angle
    // brackets instead of a shortened and misleading number.
    t = Kivo::Beam::showBits<int>(17, 4, 0, ' ');
    EXPECT_STREQ(t, "<...........................1...1>");
    delete[] t;
    t = Kivo::Beam::showBits<int>(-1, 32, 8, ' ');
    EXPECT_EQ(std::string(t).front(), '<');
    delete[] t;
}
} // namespace

namespace
{
// The decoders and readImageToImage called on their own, after the header, as the S.two reader does.
TEST(DpxReader, DecoderChecksWhenCalledDirectly)
{
    testsupport::ScratchDir dir("dpx-direct");
    DpxFileBuilder b(true);
    b.size(2, 2).element(0, 50, 10, 1, 2048).words({0, 0, 0, 0});
    const std::string path = store(dir, "d.dpx", b.bytes());
    using Decoder = std::function<ErrorValue(Kivo::Beam::ImgReadOpDpx&, Image*)>;
    struct Case
    {
        const char* name;
        int planes, rows, cols;
        bool lut;
        Decoder decode;
        std::string message;
    };
    // Apart from the point a case is named after, the target fits the file, so the check meant is
    // the one that answers. In "wider target" readImageToImage accepts the extra column, as it
    // refuses only images that are too small, and the decoder behind it then insists on equal
    // sizes.
    const std::vector<Case> cases = {
        {"no lut", 3, 2, 2, false,
         [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read10Bit_RGB_FILLED_RAW_ToTImage(im); },
         "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - no LUT selected"},
        {"size", 3, 2, 3, true, [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read8BitRGBToTImage(im); },
         "ImgReadOpDpx::read8BitRGBToTImage: internal error : image sizes do not match"},
        {"matte size", 3, 3, 2, false,
         [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read1BitMatteToTImage(im, false); },
         "ImgReadOpDpx::read1BitMatteToTImage: internal error : image sizes do not match"},
        {"planes", 2, 2, 2, true, [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read16BitRGBAToTImage(im); },
         "image has only 2 colors, must be at least 3"},
        {"four channel lut", 3, 2, 2, false,
         [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read10BitRGBAToTImage(im); }, "no LUT file selected"},
        {"four channel planes", 1, 2, 2, true,
         [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read10BitABGRToTImage(im); },
         "image object has less than 3 color channels"},
        {"columns", 3, 2, 1, true, [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.readImageToImage(im); },
         "readImageToImage failed. File contains more columns (2) than image (1)"},
        {"lines", 3, 1, 2, true, [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.readImageToImage(im); },
         "readImageToImage failed. File contains more lines than image"},
        {"wider target", 3, 2, 3, true, [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.readImageToImage(im); },
         "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - ImgReadOpDpx::read10Bit_RGB_FILLED_RAW_ToTImage: internal "
         "error : image sizes do not match"},
        {"sixteen bit rgb", 3, 2, 2, false,
         [](Kivo::Beam::ImgReadOpDpx& op, Image* im) { return op.read16Bit_RGB_FILLED_RAW_ToTImage(im); },
         "read16Bit_RGB_FILLED_RAW_ToTImage failed.\n  - no LUT selected"},
    };
    for (const Case& c : cases)
    {
        auto image = std::make_unique<Kivo::Beam::DpxImg>();
        Kivo::Beam::ImgReadOpDpx op(path, image.get());
        ASSERT_FALSE(op.open().isError());
        // The decoders rely on the sizes found in the header, so it has to be read before any of
        // them is called, and the table likewise unless its absence is the point of the case.
        ASSERT_FALSE(op.readHeader().isError());
        if (c.lut)
        {
            ASSERT_FALSE(op.readLut().isError());
        }
        auto target = makeImage(c.planes, c.rows, c.cols);
        ErrorValue ev = c.decode(op, target.get());
        ASSERT_TRUE(ev.isError()) << c.name;
        EXPECT_EQ(ev.getMsg(), c.message) << c.name;
    }
}
} // namespace

namespace
{
// Each element type is tried twice: with its data cut off after one byte, and with a data offset
// beyond the end of the file. The two texts tell which decoder was chosen and at which of the two
// steps it stopped.
TEST(DpxReader, TruncatedElementsGiveTheDecodersTexts)
{
    testsupport::ScratchDir dir("dpx-trunc");
    struct Case
    {
        uint8_t descriptor, bits;
        uint16_t packing;
        std::string seekText, readText;
    };
    const std::string r16 = "read16Bit_RGB_FILLED_RAW_ToTImage failed.\n  - ";
    const std::string r10 = "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - ";
    const std::string line = "Unexpected EOF while trying to read scanline 0";
    const std::string seek = "unexpected EOF while seeking to start of image data";
    // The numbers in brackets differ per decoder and step, for example 6 for finding the start of
    // 8-bit RGB and 7 for reading it. Not all rows can be told apart by text: descriptors 51 and
    // 52 at ten bits share both messages, and the matte gives the same one for either step.
    const Case cases[] = {
        {50, 8, 0, "Unexpected EOF (6).", "Unexpected EOF (7)."},
        {51, 8, 0, "Unexpected EOF (8).", "Unexpected EOF (9)."},
        {52, 8, 0, "Unexpected EOF (10).", "Unexpected EOF (11)."},
        {50, 16, 0, r16 + "Unexpected EOF (12).", r16 + "Unexpected EOF (13)."},
        {50, 10, 1, r10 + "Unexpected EOF (14).", r10 + "Unexpected EOF (15)."},
        {51, 10, 1, "Unexpected EOF (8).", "Unexpected EOF."},
        {52, 10, 1, "Unexpected EOF (8).", "Unexpected EOF."},
        {102, 10, 2, seek, line},
        {100, 10, 1, seek, "Unexpected EOF."},
        {51, 16, 1, seek, line},
        {52, 16, 0, seek, line},
        {4, 1, 0, "Unexpected EOF.", "Unexpected EOF."},
        {50, 10, 0, seek, line},
        {50, 12, 0, seek, line},
        {50, 12, 1, seek, line},
    };
    for (const Case& c : cases)
    {
        const std::string where =
            std::to_string(c.descriptor) + "/" + std::to_string(c.bits) + "/" + std::to_string(c.packing);
        DpxFileBuilder shortData(false);
        // A single byte is present at the offset, so the start of the data is found and reading
        // the first part of the picture fails.
        shortData.size(8, 8).element(0, c.descriptor, c.bits, c.packing, 2048).raw("x");
        ReadResult r = readDpx(store(dir, "t.dpx", shortData.bytes()));
        EXPECT_EQ(r.ev.getMsg(), "Failed to read DPX file t.dpx.\n  - " + c.readText) << where;
        DpxFileBuilder farData(false);
        // The file ends shortly after byte 2048, which puts an offset of 5000 outside it.
        farData.size(8, 8).element(0, c.descriptor, c.bits, c.packing, 5000).raw("x");
        r = readDpx(store(dir, "t.dpx", farData.bytes()));
        EXPECT_EQ(r.ev.getMsg(), "Failed to read DPX file t.dpx.\n  - " + c.seekText) << where;
    }
}
} // namespace

namespace
{
TEST(DpxReader, SizesBeyondAnyIntegerAreRefusedAsAFileTooShort)
{
    // Byte counts of these headers overflow 64 bits (a line of 17179869180 bytes times 4294967295
    // lines, for one): refused before anything is sized, with the texts of a file too short.
    testsupport::ScratchDir dir("dpx-overflow");
    struct Case
    {
        uint8_t descriptor, bits;
        uint16_t packing;
        uint32_t width, height, dataOffset;
        std::string message; // after "Failed to read DPX file t.dpx.\n  - "
    };
    const uint32_t all = 0xFFFFFFFF;
    const uint32_t half = 0x7FFFFFFF;
    const std::string r10 = "read10Bit_RGB_FILLED_RAW_ToTImage failed\n  - ";
    const std::string line = "Unexpected EOF while trying to read scanline 0";
    // The pairs are chosen near different limits. With half for both sides, four bytes per pixel
    // give 2^64 - 2^34 + 4 bytes, which still fits an unsigned 64-bit number but not a signed one.
    // With half by 0x40000000 the four-channel sample count is 2^63 - 2^32, just inside the signed
    // range, while the bytes for it are not. The offset 0xFFFFFFF0 is close to the 32-bit limit
    // and fails at finding the data, hence 14 instead of 15.
    const Case cases[] = {
        {50, 10, 1, all, all, 2048, r10 + "Unexpected EOF (15)."},
        {50, 10, 1, half, half, 2048, r10 + "Unexpected EOF (15)."},
        {50, 10, 1, all, all, 0xFFFFFFF0, r10 + "Unexpected EOF (14)."},
        {50, 8, 0, all, all, 2048, "Unexpected EOF (7)."},
        {51, 16, 0, all, all, 2048, line},
        {50, 12, 0, all, all, 2048, line},
        {51, 10, 1, all, all, 2048, "Unexpected EOF."},
        {52, 10, 1, half, 0x40000000, 2048, "Unexpected EOF."},
        {100, 10, 1, all, all, 2048, "Unexpected EOF."},
        {6, 10, 1, all, all, 2048, "Unexpected EOF."},
        {4, 1, 0, all, all, 2048, "Unexpected EOF."},
    };
    for (const Case& c : cases)
    {
        const std::string where = std::to_string(c.descriptor) + "/" + std::to_string(c.bits) + " " +
                                  std::to_string(c.width) + " x " + std::to_string(c.height);
        for (bool bigEndian : {true, false})
        {
            DpxFileBuilder b(bigEndian);
            b.size(c.width, c.height).element(0, c.descriptor, c.bits, c.packing, c.dataOffset).words({0});
            ReadResult r = readDpx(store(dir, "t.dpx", b.bytes()));
            EXPECT_EQ(r.ev.getMsg(), "Failed to read DPX file t.dpx.\n  - " + c.message) << where;
            // No channels means that no planes were set up, so the refusal came before any memory
            // was requested for the claimed size.
            EXPECT_EQ(r.image->m_dc, 0) << where;
        }
    }
}
} // namespace
