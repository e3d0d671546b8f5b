// File layouts of camera recording buffers: header bytes, 12-bit packing, ranges and names, and
// files read back by the camera raw readers.
#include "gui/engine/ZrNorvaRawBuffer.h"

#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "FileIo/Norva/ImgReadOpNorvaRaw.h"
#include "ImageInput/BufferElement.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using Zr::ZrNorvaRawBuffer;

namespace
{
// Assembles the value from the highest byte down, so the result does not depend on the byte order
// of the machine: the bytes 34 12 00 00 give 0x1234.
uint32_t le32(const QByteArray& block, int offset)
{
    uint32_t value = 0;
    // Without the cast to uint8_t, a byte of 0x80 or more could be sign-extended and set all the
    // bits above it.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(block[offset + i]);
    return value;
}

uint64_t le64(const QByteArray& block, int offset)
{
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = (value << 8) | static_cast<uint8_t>(block[offset + i]);
    return value;
}

// The sample count alone sets the allocation, at two bytes per sample. Width and height are not
// checked against it, so a header test can declare a large picture with only a few samples.
std::unique_ptr<BufferElement> element(long width, long height, int channels, const std::vector<uint16_t>& samples)
{
    std::unique_ptr<BufferElement> e(new BufferElement(samples.size() * 2, true));
    e->setWidth(width);
    e->setHeight(height);
    e->setChannels(channels);
    std::memcpy(e->data(), samples.data(), samples.size() * 2);
    return e;
}

// The multiplier is odd, so the low 12 bits do not repeat within the first 4096 samples: 0, 0x9B1,
// 0x362 and so on. A swapped or shifted sample therefore shows up in a comparison.
std::vector<uint16_t> samples12(size_t count)
{
    std::vector<uint16_t> s(count);
    for (size_t i = 0; i < count; ++i)
        s[i] = static_cast<uint16_t>((i * 2654435761u) & 0x0FFF);
    return s;
}
} // namespace

TEST(RawBufferPacking, EightSamplesGiveTheTwelveBytesOfTheLayout)
{
    const uint16_t s[8] = {0x123, 0x456, 0x789, 0xABC, 0xDEF, 0x012, 0x345, 0x678};
    uint8_t out[12] = {};
    ZrNorvaRawBuffer::pack12(s, out, 8);
    // Read as three little-endian words, these bytes are 0x456123AB, 0xC789012D and 0xEF678345.
    // Samples 3 and 4 are split over two words: 0xABC leaves AB at the bottom of the first and C
    // at the top of the second, and 0xDEF leaves D at the bottom of the second and EF at the top
    // of the third.
    const uint8_t expected[12] = {0xAB, 0x23, 0x61, 0x45, 0x2D, 0x01, 0x89, 0xC7, 0x45, 0x83, 0x67, 0xEF};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(expected[i], out[i]) << "byte " << i;
}

TEST(RawBufferPacking, BitsAboveElevenAreDroppedAndAPartialGroupIsPaddedWithZeros)
{
    const uint16_t s[3] = {0xF123, 0x1456, 0x8789};
    // Three samples still take a whole group of 12 bytes. The 0xCC filling makes a byte that
    // pack12 leaves unwritten differ from the expected zero padding.
    std::vector<uint8_t> out(ZrNorvaRawBuffer::packedCapacity(3), 0xCC);
    ASSERT_EQ(12u, out.size());
    ZrNorvaRawBuffer::pack12(s, out.data(), 3);
    const uint16_t padded[8] = {0x123, 0x456, 0x789, 0, 0, 0, 0, 0};
    uint8_t expected[12] = {};
    ZrNorvaRawBuffer::pack12(padded, expected, 8);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(expected[i], out[i]) << "byte " << i;
}

TEST(RawBufferHeader, NorvaFieldsAreLittleEndianAtTheirOffsets)
{
    std::unique_ptr<BufferElement> e = element(6, 2, 1, samples12(12));
    // The name is longer than its field on purpose: the 128 bytes from offset 48 to 176 hold 127
    // characters and the terminating zero.
    e->setName(std::string(200, 'n'));
    e->setDevice("cam");
    e->setType("raw");
    QByteArray h = ZrNorvaRawBuffer::norvaHeader(*e, -3, 7);
    ASSERT_EQ(440, h.size());
    EXPECT_EQ("NORVARAW", h.left(8).toStdString());
    EXPECT_EQ(2u, le32(h, 8) & 0xFFFF);
    EXPECT_EQ(0u, le32(h, 8) >> 16);
    EXPECT_EQ(440u, le32(h, 12));
    // A negative offset is stored as a 64-bit two's complement number, so -3 is compared in its
    // unsigned form.
    EXPECT_EQ(static_cast<uint64_t>(-3), le64(h, 16));
    EXPECT_EQ(7u, le64(h, 24));
    EXPECT_EQ(6u, le64(h, 32));
    EXPECT_EQ(2u, le64(h, 40));
    EXPECT_EQ(std::string(127, 'n'), std::string(h.constData() + 48));
    EXPECT_EQ("cam", std::string(h.constData() + 176));
    EXPECT_EQ("raw", std::string(h.constData() + 304));
    EXPECT_EQ(1, h[432]);
    for (int i = 433; i < 440; ++i)
        EXPECT_EQ(0, h[i]);
}

TEST(RawBufferHeader, KivoFieldsAndCaptureTimeCode)
{
    // Eight samples are enough here, because the header is computed from the declared 2880 x 1620
    // and not from the size of the allocation.
    std::unique_ptr<BufferElement> e = element(2880, 1620, 1, std::vector<uint16_t>(8));
    QByteArray h = ZrNorvaRawBuffer::kivoHeader(*e, nullptr, QString());
    ASSERT_EQ(4096, h.size());
    EXPECT_EQ("KIVO", h.left(4).toStdString());
    // The entry at 72 is the packed picture size: 12 bits are one and a half bytes, so 2880 * 1620
    // * 3 / 2 gives 6998400 bytes.
    const std::vector<std::pair<int, uint32_t>> fields = {
        {4, 0x78563412u}, {8, 4096}, {12, 3},    {16, 68},   {20, 2880}, {24, 1620},
        {28, 1},          {32, 1},   {36, 0},    {40, 0},    {44, 2880}, {48, 1620},
        {52, 0},          {56, 0},   {60, 2880}, {64, 1620}, {68, 4096}, {72, 2880u * 1620 * 3 / 2},
        {420, 0}};
    for (const auto& f : fields)
        EXPECT_EQ(f.second, le32(h, f.first)) << "offset " << f.first;

    Zr::PelagornMetaData pelagorn;
    // The two halves of this word end up in separate fields: the low half, 0x01020304, at 424 and
    // the high half, 0x11, at 436. The rate is stored in thousandths, so "23.976" becomes 23976.
    pelagorn.words[18] = (static_cast<uint64_t>(0x00000011u) << 32) | 0x01020304u;
    h = ZrNorvaRawBuffer::kivoHeader(*e, &pelagorn, "23.976");
    EXPECT_EQ(23976u, le32(h, 420));
    EXPECT_EQ(0x01020304u, le32(h, 424));
    EXPECT_EQ(0u, le32(h, 428));
    EXPECT_EQ(23976u, le32(h, 432));
    EXPECT_EQ(0x11u, le32(h, 436));
    // Metadata without a rate leaves the rate field at zero.
    h = ZrNorvaRawBuffer::kivoHeader(*e, &pelagorn, QString());
    EXPECT_EQ(0u, le32(h, 420));
}

TEST(RawBufferRange, InAndOutAgainstTheSequencePosition)
{
    struct Case
    {
        // In and out are sequence frames, with -1 for a point that is not set; position is the
        // sequence frame of the buffer's first image. The results are buffer indexes, both
        // inclusive: in 100 at position 95 gives 5, out 109 gives 14.
        long in, out, position, count, first, last;
    };
    const Case cases[] = {
        {100, 109, 95, 50, 5, 14}, // the in-to-out part of the buffer
        {-1, -1, 0, 3, 0, 2},      // no points: everything
        {-1, 10, 20, 50, 0, 0},    // out before the sequence's start
        {20, 10, 0, 50, 20, 10},   // out before in: a negative count
        {-1, -1, 0, 0, 0, -1},     // empty buffer: nothing
        {5, 200, 0, 50, 5, 49},    // out beyond the end
    };
    for (const Case& c : cases)
    {
        // No case expects -7, so a result that frameRange leaves unset fails the comparison.
        long first = -7, last = -7;
        ZrNorvaRawBuffer::frameRange(c.in, c.out, c.position, c.count, first, last);
        EXPECT_EQ(c.first, first) << c.in << " " << c.out;
        EXPECT_EQ(c.last, last) << c.in << " " << c.out;
    }
}

TEST(RawBufferNames, DigitsFollowTheLastFrameAndTheBaseNameIsLiteral)
{
    EXPECT_EQ(1, ZrNorvaRawBuffer::digitsOf(0));
    EXPECT_EQ(1, ZrNorvaRawBuffer::digitsOf(9));
    EXPECT_EQ(2, ZrNorvaRawBuffer::digitsOf(14));
    EXPECT_EQ(3, ZrNorvaRawBuffer::digitsOf(100));
    // The third argument is the minimum number of digits: with 2, frame 5 becomes 05. The last
    // argument selects the suffix.
    EXPECT_EQ("/d/take_05.kvo", ZrNorvaRawBuffer::fileName("/d", "take", 2, 5, false));
    EXPECT_EQ("/d/take_14.norva", ZrNorvaRawBuffer::fileName("/d", "take", 2, 14, true));
    // Neither a format nor placeholders in the chosen name change the numbering.
    EXPECT_EQ("/d/a%d##_3.kvo", ZrNorvaRawBuffer::fileName("/d", "a%d##", 1, 3, false));
}

TEST(RawBufferFiles, ReadersGetTheSamplesBack)
{
    testsupport::ScratchDir dir("facade-rawbuffer");
    const long width = 40;
    const long height = 6;
    const std::vector<uint16_t> s = samples12(width * height);
    std::unique_ptr<BufferElement> e = element(width, height, 1, s);

    // The Norva file holds the 16-bit samples as they lie in the element, directly behind the
    // header.
    QByteArray norva = ZrNorvaRawBuffer::norvaHeader(*e, 0, 0);
    norva.append(reinterpret_cast<const char*>(e->data()), static_cast<int>(e->size()));
    testsupport::writeFile(dir.file("take_0.norva"), norva.toStdString());
    Kivo::ImgReadOpNorvaRaw norvaReader(dir.file("take_0.norva"));
    ErrorValue error = norvaReader.open();
    if (!error.isError())
        error = norvaReader.read(false);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    const Ravell::matrix<unsigned short>& np = norvaReader.getImage()->m_planes[0];
    ASSERT_EQ(width, np.DX());
    ASSERT_EQ(height, np.DY());
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            ASSERT_EQ(s[y * width + x], np[y][x]);

    QByteArray kivo = ZrNorvaRawBuffer::kivoHeader(*e, nullptr, QString());
    std::vector<uint8_t> packed(ZrNorvaRawBuffer::packedCapacity(width * height));
    ZrNorvaRawBuffer::pack12(s.data(), packed.data(), width * height);
    // Only the bytes the picture needs are appended, since the capacity is rounded up to whole
    // groups. Here 240 samples make 30 full groups, or 360 bytes.
    kivo.append(reinterpret_cast<const char*>(packed.data()), static_cast<int>(width * 12 * height / 8));
    testsupport::writeFile(dir.file("take_0.kvo"), kivo.toStdString());
    Kivo::ImgReadOpKivoRaw kivoReader(dir.file("take_0.kvo"));
    error = kivoReader.open();
    if (!error.isError())
        error = kivoReader.read(false);
    ASSERT_FALSE(error.isError()) << error.getMsg();
    const Ravell::matrix<unsigned short>& kp = kivoReader.getImage()->m_planes[0];
    ASSERT_EQ(width, kp.DX());
    ASSERT_EQ(height, kp.DY());
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            ASSERT_EQ(s[y * width + x], kp[y][x]) << y << " " << x;
}
