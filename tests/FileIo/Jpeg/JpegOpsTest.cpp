/*
 * Checks two JPEG write operations, one that puts files into the directory of an accessor and one
 * that takes a full path. Both get an image, derive the file name from the caller's name and
 * report failures as a two-level message. The results are judged by decoding the files and by
 * looking at which names exist afterwards.
 */
#include "FileIo/Jpeg/OstraImgWriteFileOpJpeg.h"
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"

#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

using fmttest::TempDir;

namespace
{
using testsupport::allocator;

Ravell::img<unsigned short> flat(int dc, int h, int w)
{
    Ravell::img<unsigned short> im(dc, h, w, Ravell::Alignment(), allocator);
    const unsigned short v[4] = {0x4000, 0xC000, 0x2000, 0xFFFF};
    for (int c = 0; c < dc; ++c)
        im.m_planes[c] = v[c];
    return im;
}

// The accessor is built with the address of fs, so fs must be declared first, and an Output should
// stay where it was built. The directory is opened before a test can write.
struct Output
{
    explicit Output(const std::string& dir) : accessor(&fs, allocator)
    {
        EXPECT_FALSE(fs.openUrl(dir, true, 511).isError());
    }
    FileSystemUrl fs;
    BufferedMemBlockFileAccessor accessor;
};
} // namespace

TEST(OstraImgWriteOpJpeg, WritesIntoTheAccessorsDirectory)
{
    TempDir dir;
    Output out(dir.path());
    auto grey = flat(1, 8, 8);
    Ravell::OstraImgWriteOpJpeg<unsigned short> op(grey, &out.accessor);
    EXPECT_EQ(op.quality, 100);
    EXPECT_STREQ(op.getFileExtension(), "jpg");
    EXPECT_EQ(op.getFormatString(), "jpeg");
    EXPECT_EQ(op.setQuality(101).getMsg(), "Invalid Jpeg quality level 101 (must be in 0..100)");
    EXPECT_EQ(op.quality, 100);

    ASSERT_FALSE(op.write("grey").isError());
    // Directory and name are joined by one "/", whatever the directory text ends with.
    fmttest::Dump d = fmttest::oiioDump(dir, dir / "grey.jpg");
    ASSERT_EQ(d.width, 8);
    ASSERT_EQ(d.pixels[0].size(), 3u);
    EXPECT_NEAR(d.code(2, 2, 0, 255), 64, 2);
    // One grey plane comes back as three equal channels. The codes need no tolerance here, since
    // they are compared with each other.
    EXPECT_EQ(d.code(2, 2, 0, 255), d.code(2, 2, 1, 255));
    EXPECT_EQ(d.code(2, 2, 1, 255), d.code(2, 2, 2, 255));

    auto rgba = flat(4, 8, 8);
    // The operation refers to its image by pointer, so rgba has to outlive the write. Its fourth
    // plane, 0xFFFF, must not disturb the three colours.
    op.image = &rgba;
    ASSERT_FALSE(op.write("rgba.jpg").isError());
    fmttest::Pnm m = fmttest::magickPixels(dir, dir / "rgba.jpg");
    EXPECT_NEAR(m.at(3, 3, 0) >> 8, 64, 2);
    EXPECT_NEAR(m.at(3, 3, 1) >> 8, 192, 2);
    EXPECT_NEAR(m.at(3, 3, 2) >> 8, 32, 2);

    // The test for an existing extension is case sensitive: "rgba.jpg" above kept its name, while
    // "upper.JPG" gets a second ending.
    ASSERT_FALSE(op.write("upper.JPG").isError());
    EXPECT_TRUE(fmttest::fs::exists(dir / "upper.JPG.jpg"));
    op.appendExtension = false;
    ASSERT_FALSE(op.write("frame").isError());
    EXPECT_TRUE(fmttest::fs::exists(dir / "frame"));

    auto two = flat(2, 4, 4);
    op.image = &two;
    ErrorValue ev = op.write("two");
    EXPECT_EQ(ev.getMsg(), "failed to write JPEG file 'two'\n  - unsupported number of channels for JPEG (2).");
    // appendExtension is still off, so the plain name is the one that must be absent.
    EXPECT_FALSE(fmttest::fs::exists(dir / "two"));
    for (const auto& entry : fmttest::fs::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".partial"), std::string::npos);
}

TEST(OstraImgWriteFileOpJpeg, WritesByPath)
{
    TempDir dir;
    auto rgb = flat(3, 4, 6);
    Ravell::OstraImgWriteFileOpJpeg<unsigned short> op(rgb);
    EXPECT_STREQ(op.getFileExtension(), "jpg");
    ASSERT_FALSE(op.write(dir / "thumbnail1").isError());
    EXPECT_TRUE(fmttest::fs::exists(dir / "thumbnail1.jpg"));
    ASSERT_FALSE(op.write(dir / "noimg.jpg").isError());
    EXPECT_TRUE(fmttest::fs::exists(dir / "noimg.jpg"));

    auto two = flat(2, 4, 4);
    Ravell::OstraImgWriteFileOpJpeg<unsigned short> bad(two);
    ErrorValue ev = bad.write(dir / "two");
    // The message quotes the path as the caller gave it, although the file would have been
    // "two.jpg".
    EXPECT_EQ(ev.getMsg(),
              "failed to write JPEG file '" + (dir / "two") + "'\n  - unsupported number of channels for JPEG.");
    EXPECT_FALSE(fmttest::fs::exists(dir / "two.jpg"));

    ErrorValue missing = op.write(dir / "no/dir/x");
    ASSERT_TRUE(missing.isError());
    EXPECT_EQ(missing.getMsg().rfind("failed to write JPEG file '" + (dir / "no/dir/x") +
                                         "'\n  - Failed to open file '" + (dir / "no/dir/x.jpg") + "'.",
                                     0),
              0u)
        << missing.getMsg();
}
