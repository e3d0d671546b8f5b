/*
 * Writes small raw frames into a scratch directory, reads them back through ImgReadOpNorvaRaw and
 * compares the decoded planes with the samples that went in. The readFile helper runs open and
 * then read, and hands back the reader together with the first error, because the image is fetched
 * from the reader afterwards. expectPlanes then checks the step from interleaved file samples to
 * separate planes. The remaining tests cover the channel count taken from the header or the file
 * size, files with no header, refused files, and reads into an image the caller supplies.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FileIo/Norva/ImgReadOpNorvaRaw.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"

using namespace camerarawfixtures;
using Kivo::ImgReadOpNorvaRaw;

namespace
{
// Keeps the reader alive next to its error, since the tests go on to call getImage and imgInfo on
// it.
struct ReadResult
{
    ErrorValue error;
    std::unique_ptr<ImgReadOpNorvaRaw> op;
};

ReadResult readFile(const std::string& path, bool headerOnly = false)
{
    ReadResult r;
    r.op.reset(new ImgReadOpNorvaRaw(path));
    r.error = r.op->open();
    // A failed open skips the read, so the error that comes back is the first one.
    if (!r.error.isError())
        r.error = r.op->read(headerOnly);
    return r;
}

// Plane i, row y, column x holds sample (y * width + x) * channels + i.
void expectPlanes(const Ravell::img<unsigned short>& image, const std::vector<uint16_t>& s, long channels, long width,
                  long height)
{
    // A fatal assertion leaves this helper but not the test that called it. The plane count is
    // checked first because the loop indexes m_planes by it.
    ASSERT_EQ(channels, image.m_dc);
    for (long i = 0; i < channels; ++i)
    {
        const Ravell::matrix<unsigned short>& plane = image.m_planes[i];
        ASSERT_EQ(width, plane.DX());
        ASSERT_EQ(height, plane.DY());
        // With width 19 and 3 channels, plane 1 at y = 1, x = 2 must hold sample (19 + 2) * 3 + 1
        // = 64.
        for (long y = 0; y < height; ++y)
            for (long x = 0; x < width; ++x)
                ASSERT_EQ(s[(y * width + x) * channels + i], plane[y][x]) << i << " " << y << " " << x;
    }
}

class NorvaRawReader : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so every test gets a ScratchDir object of its
    // own.
    testsupport::ScratchDir dir{"norvaraw"};
};
} // namespace

TEST_F(NorvaRawReader, Version2ChannelsSideBySide)
{
    const std::vector<uint16_t> s = samples12(19 * 5 * 3, 3);
    const std::string path = dir.file("frame.norva");
    const std::string content = norva(2, 19, 5, 3, s);
    testsupport::writeFile(path, content);
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    expectPlanes(*r.op->getImage(), s, 3, 19, 5);
    Kivo::Beam::ZRImgInfo info = r.op->imgInfo(true);
    EXPECT_EQ(Kivo::Beam::ZR_NORVA, info.type);
    EXPECT_EQ(19, info.width);
    EXPECT_EQ(5, info.height);
    EXPECT_EQ(3, info.depth);
    EXPECT_TRUE(info.extInfo.empty());

    // One missing byte cuts the last 16-bit sample in half, which is enough for the size check to
    // refuse the file.
    testsupport::writeFile(path, content.substr(0, content.size() - 1));
    r = readFile(path);
    EXPECT_EQ("File is too small for specified dimensions.", r.error.getMsg());
}

TEST_F(NorvaRawReader, OddDataOffsetRoundsDown)
{
    const std::vector<uint16_t> s = samples12(8 * 2);
    std::string content = norva(2, 8, 2, 1, s, 442);
    // The extra byte pushes the samples on to byte 443, in step with the offset set below. A
    // reader that honoured the odd offset would return s[0] intact.
    content.insert(442, 1, '\x7F'); // offset 443: samples start at byte 442
    Kivo::NorvaRawHeader h;
    Kivo::loadHeader(content.data(), 440, h);
    h.dataOffset = 443;
    // The edited header goes back over the same 440 bytes, so the inserted byte stays at position
    // 442.
    content.replace(0, 440, bytesOf(h));
    const std::string path = dir.file("odd.norva");
    testsupport::writeFile(path, content);
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    // Reading from byte 442 makes 0x7F the low byte and the low byte of s[0] the high byte. A
    // first sample of 0x0123 would come out as 0x237F.
    EXPECT_EQ(0x7F | (s[0] & 0xFF) << 8, r.op->getImage()->m_planes[0][0][0]);
}

TEST_F(NorvaRawReader, ChannelByteIsLimited)
{
    // The image gets between 1 and 4 channels: 0 is raised to 1 and 9 is cut to 4. imgInfo still
    // reports the byte as it stands in the header.
    struct Case
    {
        uint8_t channels;
        int expected;
    } cases[] = {{0, 1}, {1, 1}, {4, 4}, {9, 4}};
    for (const Case& c : cases)
    {
        const std::string path = dir.file("ch.norva");
        // Samples for four planes are written in every case, so a short file cannot be the cause
        // of a failure.
        testsupport::writeFile(path, norva(2, 4, 2, c.channels, samples12(4 * 2 * 4)));
        ReadResult r = readFile(path, true);
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        // The cast makes the failure text show a number; a uint8_t would be streamed as a
        // character.
        EXPECT_EQ(c.expected, r.op->getImage()->mChannels) << (int)c.channels;
        EXPECT_EQ(c.channels, r.op->imgInfo(false).depth);
    }
}

TEST_F(NorvaRawReader, OlderVersionsGuessChannelsFromFileSize)
{
    // 100 x 100 with data offset 440: 80,440 bytes in all is at least 8 x 10,000.
    const std::vector<uint16_t> s = samples12(100 * 100 * 4, 5);
    const std::string path = dir.file("v1.norva");
    // The channel byte is 0, so the four planes must come from the size: 100 * 100 * 4 * 2 =
    // 80,000 bytes of samples plus the 440-byte header.
    testsupport::writeFile(path, norva(1, 100, 100, 0, s));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    expectPlanes(*r.op->getImage(), s, 4, 100, 100);

    // 40,000 bytes of samples: at least 4 x pixels, read as one plane of twice the width
    const std::vector<uint16_t> wide = samples12(100 * 100 * 2, 6);
    // The file has 40,440 bytes, under the 80,000 needed for four channels but over the 40,000
    // needed for double width.
    testsupport::writeFile(path, norva(0, 100, 100, 0, wide));
    r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    expectPlanes(*r.op->getImage(), wide, 1, 200, 100);
    EXPECT_EQ(100, r.op->imgInfo(false).width); // the header's own width
}

// Header sizes near 2^31 each: the channel guess from the file size must not overflow, and the
// read fails for want of samples.
TEST_F(NorvaRawReader, OlderVersionsWithHugeSizesFailCleanly)
{
    const std::string path = dir.file("huge.norva");
    // The product of the two sizes is just under 2^62, so multiplying it by 4 or 8 no longer fits
    // a signed 64-bit integer.
    testsupport::writeFile(path, norva(1, 0x7fffffff, 0x7ffffffe, 0, samples12(8)));
    ReadResult r = readFile(path);
    EXPECT_TRUE(r.error.isError());
}

TEST_F(NorvaRawReader, FilesWithoutMagicUseTheDefaultHeader)
{
    // These are the sizes the reader assumes when there is no header. They give 7,741,440 pixels,
    // and the bytes per pixel then choose the layout: 2 for one plane, 4 for one plane of double
    // width, 8 for four planes.
    const long w = 3456, h = 2240;
    struct Case
    {
        long samplesPerPixel;
        long channels;
        long width;
    } cases[] = {{1, 1, 3456}, {2, 1, 6912}, {4, 4, 3456}};
    for (const Case& c : cases)
    {
        const std::vector<uint16_t> s = samples12((size_t)(w * h * c.samplesPerPixel), 9);
        const std::string path = dir.file("plain.norva");
        // Just the packed samples are written, so the data starts at byte 0.
        testsupport::writeFile(path, pack16(s));
        ReadResult r = readFile(path);
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        expectPlanes(*r.op->getImage(), s, c.channels, c.width, h);
        // imgInfo keeps the assumed width even where the decoded plane is 6912 wide.
        EXPECT_EQ(3456, r.op->imgInfo(false).width);
        EXPECT_EQ(2240, r.op->imgInfo(false).height);
    }
}

TEST_F(NorvaRawReader, BadFilesAreRefused)
{
    // Sixteen samples are more than the 4 x 2 frames below need, so those are refused for what
    // their headers say. The 439-byte file is one byte short of a header. The offset 0xFFFFFFF0
    // plus 16 bytes of samples is exactly 2^32, which would wrap to 0 in 32-bit arithmetic and
    // pass a naive size check.
    const std::vector<uint16_t> s = samples12(16);
    struct Case
    {
        std::string content;
        const char* message;
    } cases[] = {
        {std::string(439, 'x'), "File is too small for header."},
        {norva(3, 4, 2, 1, s), "Unsupported Norva Raw file version 3"},
        {norva(2, -4, 2, 1, s), "Invalid image size -4 x 2 in Norva Raw header."},
        // 2^31 x 2^31 x 4 x 2 bytes: far beyond the file, and beyond 64-bit products of the old code
        {norva(2, 0x7FFFFFFF, 0x7FFFFFFF, 4, s), "File is too small for specified dimensions."},
        {norva(2, 4, 2, 1, s, 0xFFFFFFF0), "File is too small for specified dimensions."},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("bad.norva");
        testsupport::writeFile(path, c.content);
        ReadResult r = readFile(path);
        ASSERT_TRUE(r.error.isError()) << c.message;
        EXPECT_EQ(c.message, r.error.getMsg());
    }
}

TEST_F(NorvaRawReader, EmptyFile)
{
    const std::string path = dir.file("empty.norva");
    testsupport::writeFile(path, "");
    ImgReadOpNorvaRaw op(path);
    // The error may come from either open or read; what matters is that the first one names the
    // empty file and not a short header.
    ErrorValue e = op.open();
    if (!e.isError())
        e = op.read(false);
    ASSERT_TRUE(e.isError());
    EXPECT_EQ("File is empty.", e.getMsg());
}

TEST_F(NorvaRawReader, CallersImageIsCheckedBeforeWriting)
{
    const std::vector<uint16_t> s = samples12(6 * 3 * 2);
    const std::string path = dir.file("caller.norva");
    testsupport::writeFile(path, norva(2, 6, 3, 2, s));
    ImgReadOpNorvaRaw op(path);
    ASSERT_FALSE(op.open().isError());
    // A header-only read is enough here, because readImageToImage fetches the pixels itself.
    ASSERT_FALSE(op.read(true).isError());
    EXPECT_EQ("Provided image pointer is invalid.", op.readImageToImage(nullptr).getMsg());

    // Declared before the images built on it, so it is destroyed after them.
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::img<unsigned short> onePlane(1, 3, 6, Ravell::Alignment(), alloc);
    EXPECT_EQ("Image is smaller than the Norva raw image of 2 planes of 6 x 3 pixels.",
              op.readImageToImage(&onePlane).getMsg());
    // The plane count and height fit, but the width is 5 where 6 is needed, so each dimension has
    // to be checked and not just the number of planes.
    Ravell::img<unsigned short> narrow(2, 3, 5, Ravell::Alignment(), alloc);
    EXPECT_TRUE(op.readImageToImage(&narrow).isError());

    // An image without any size is accepted and takes the frame's dimensions. The refused calls
    // before it must leave the reader usable.
    Ravell::img<unsigned short> empty;
    ASSERT_FALSE(op.readImageToImage(&empty).isError());
    expectPlanes(empty, s, 2, 6, 3);
}
