/*
 * Checks the reader for headerless raw files, which learns the layout from setRawGeometry and not
 * from the file. The tests cover a header-only read, a full read into an image that mAdaptSize
 * lets the reader resize, and the error texts. The geometry has to be set before read is called
 * for pixels.
 */
#include <gtest/gtest.h>

#include "FileIo/OstraImgReadOpRaw.h"
#include "OstraIP/OstraImg.h"
#include "tests/support/TestFiles.h"

namespace
{
TEST(RawReadOp, HeaderOnlyNeedsNoFile)
{
    Ravell::img<unsigned short> im;
    Ravell::OstraImgReadOpRaw<unsigned short> op(&im);
    // A header-only read succeeds without touching the path, as there is no header to interpret.
    EXPECT_FALSE(op.read("/no/such/file.raw", true).isError());
}

TEST(RawReadOp, ReadsIntoAnAdaptedImage)
{
    testsupport::ScratchDir dir("raw-read");
    // a 4-byte header, then 3 x 2 pixels of 2 channels of 16-bit little-endian samples
    std::string bytes = "HEAD";
    // Sample i has low byte 3 * i and high byte i, so its value tells its position in the file.
    for (int i = 0; i < 12; ++i)
    {
        bytes += static_cast<char>(i * 3);
        bytes += static_cast<char>(i);
    }
    testsupport::writeFile(dir.file("f.raw"), bytes);
    Ravell::img<unsigned short> im;
    Ravell::OstraImgReadOpRaw<unsigned short> op(&im);
    op.mAdaptSize = true;
    // The arguments are height, width, bits per sample, channels and the header bytes to skip.
    op.setRawGeometry(2, 3, 16, 2, 4);
    ErrorValue ev = op.read(dir.file("f.raw"), false);
    ASSERT_FALSE(ev.isError()) << ev.getMsg();
    ASSERT_EQ(im.m_dc, 2);
    EXPECT_EQ(im.m_planes[0].DY(), 2);
    EXPECT_EQ(im.m_planes[0].DX(), 3);
    EXPECT_EQ(im.m_planes[0][0][0], 0);
    EXPECT_EQ(im.m_planes[1][0][0], (1 << 8) | 3);
    // Plane 1, row 1, column 2 is sample (1 * 3 + 2) * 2 + 1 = 11, so the value is 11 * 256 + 33 =
    // 2849.
    EXPECT_EQ(im.m_planes[1][1][2], (11 << 8) | 33);
}

TEST(RawReadOp, FailureTexts)
{
    testsupport::ScratchDir dir("raw-fail");
    Ravell::img<unsigned short> im;
    {
        Ravell::OstraImgReadOpRaw<unsigned short> op(&im);
        // No geometry has been set, and the message reports that although the file does not exist
        // either.
        ErrorValue ev = op.read(dir.file("f.raw"), false);
        ASSERT_TRUE(ev.isError());
        EXPECT_EQ(ev.getMsg(), "Failed to read RAW file " + dir.file("f.raw") +
                                   ".\n  - mRaw.open() failed.\n  - RAW parameters were not all set (0 x 0 x0 x 0).");
    }
    {
        testsupport::writeFile(dir.file("short.raw"), "ab");
        Ravell::OstraImgReadOpRaw<unsigned short> op(&im);
        op.mAdaptSize = true;
        // This geometry needs 4 * 4 * 2 = 32 bytes and the file has 2.
        op.setRawGeometry(4, 4, 16, 1, 0);
        ErrorValue ev = op.read(dir.file("short.raw"), false);
        ASSERT_TRUE(ev.isError());
        // rfind with position 0 tests for a prefix, so the reason given after it is left open.
        EXPECT_EQ(ev.getMsg().rfind("Failed to read RAW file " + dir.file("short.raw") + ".\n  - ", 0), 0u)
            << ev.getMsg();
    }
}
} // namespace
