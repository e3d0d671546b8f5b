/*
 * Checks reading and writing of headerless or fixed-header raw files, whose layout the caller has
 * to supply. The geometry fields are set first, open checks them against the mode and the file,
 * then read or write moves samples between the file and image planes, and close ends the job.
 * Refusals are compared by message, and good output by bytes, by size and by reading it back.
 */
#include "FileIo/Raw/CRaw.h"

#include "OstraIP/OstraImg.h"
#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"
#include "foundation/FileSystem/FileSystemUrl.h"
#include "tests/support/TestAllocator.h"

#include "../FormatTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using fmttest::TempDir;

namespace
{
using testsupport::allocator;

// A raw file does not describe itself, so these fields must be set before open, which computes the
// expected size from them. They stay in force when the same object opens another file.
void geometry(Kivo::CRaw& raw, unsigned long w, unsigned long h, unsigned long bits, unsigned long channels,
              long header = 0)
{
    raw.mWidth = w;
    raw.mHeight = h;
    raw.mBits = bits;
    raw.mChannels = channels;
    raw.mHeaderSize = header;
}

Ravell::img<unsigned short> image(int dc, int h, int w)
{
    return Ravell::img<unsigned short>(dc, h, w, Ravell::Alignment(), allocator);
}
} // namespace

TEST(CRaw, OpenChecksParametersAndMode)
{
    TempDir dir;
    Kivo::CRaw raw;
    geometry(raw, 0, 480, 16, 1);
    ErrorValue ev = raw.open(dir / "a.raw", "rb");
    EXPECT_EQ(ev.getMsg(), "RAW parameters were not all set (0 x 480 x1 x 16).");
    geometry(raw, 3, 2, 16, 1);
    EXPECT_EQ(raw.open(dir / "a.raw", "ab").getMsg(), "Invalid file access mode 'ab'");
    geometry(raw, 3, 2, 12, 1);
    EXPECT_TRUE(raw.open(dir / "a.raw", "rb").isError());
    // Three samples of 4 bits make 12 bits, or one and a half bytes, and a row has to end on a
    // byte boundary.
    geometry(raw, 3, 1, 4, 1);
    EXPECT_TRUE(raw.open(dir / "a.raw", "rb").isError()) << "12-bit line is not whole bytes";
    // Closing with nothing open is not an error, and neither is closing twice.
    EXPECT_FALSE(raw.close().isError());
    EXPECT_FALSE(raw.close().isError());

    // A missing file: the accessor cannot load the computed size.
    geometry(raw, 3, 2, 16, 1);
    ev = raw.open(dir / "missing.raw", "rb");
    ASSERT_TRUE(ev.isError());
    EXPECT_EQ(ev.getMsg().rfind("Failed to open file 'missing.raw' in mode 'rb' : Could not open file accessor.", 0),
              0u);
}

TEST(CRaw, ReadsEveryDepthAsLaidOut)
{
    struct Case
    {
        unsigned long w, h, bits, channels;
        long header;
        // Samples are stored low part first and come out unscaled. The bytes 34 12 give 0x1234,
        // 0xa5 gives 5 and then 10, and 0xe4 gives 0, 1, 2, 3. Channels are interleaved, so 0a 14
        // 1e is one pixel spread over three planes. The last case puts 100 filler bytes in front,
        // which the header size must skip.
        std::string bytes;
        std::vector<std::vector<unsigned short>> planes; // plane c, samples in raster order
    } cases[] = {
        {3,
         2,
         16,
         1,
         0,
         std::string("\x34\x12\x01\x00\x02\x00\x03\x00\x04\x00\xff\xff", 12),
         {{0x1234, 1, 2, 3, 4, 0xFFFF}}},
        {1, 1, 8, 3, 0, "\x0a\x14\x1e", {{10}, {20}, {30}}},
        {2, 1, 4, 1, 0, "\xa5", {{5, 10}}},
        {8, 1, 1, 1, 0, "\x81", {{1, 0, 0, 0, 0, 0, 0, 1}}},
        {4, 1, 2, 1, 0, "\xe4", {{0, 1, 2, 3}}},
        {1, 1, 8, 1, 100, std::string(100, '\x77') + "\x09", {{9}}},
    };
    for (const Case& c : cases)
    {
        TempDir dir;
        fmttest::writeBytes(dir / "f.raw", c.bytes);
        Kivo::CRaw raw;
        geometry(raw, c.w, c.h, c.bits, c.channels, c.header);
        ASSERT_FALSE(raw.open(dir / "f.raw", "rb").isError());
        auto im = image(static_cast<int>(c.channels), static_cast<int>(c.h), static_cast<int>(c.w));
        ErrorValue ev = raw.read(im, false);
        ASSERT_FALSE(ev.isError()) << ev.getMsg();
        EXPECT_FALSE(raw.close().isError());
        for (size_t p = 0; p < c.planes.size(); ++p)
            for (unsigned long i = 0; i < c.w * c.h; ++i)
                EXPECT_EQ(im.m_planes[p][i / c.w][i % c.w], c.planes[p][i]) << c.bits << " bits, sample " << i;
    }
}

TEST(CRaw, ReadRefusals)
{
    TempDir dir;
    // Twelve bytes are exactly 2 x 2 pixels of three 8-bit channels, so open succeeds and the
    // refusals below come from read.
    fmttest::writeBytes(dir / "f.raw", std::string(12, '\x01'));
    Kivo::CRaw raw;
    geometry(raw, 2, 2, 8, 3);
    ASSERT_FALSE(raw.open(dir / "f.raw", "rb").isError());
    auto four = image(4, 2, 2);
    EXPECT_EQ(raw.read(four, false).getMsg(), "Not same number of channels (3 != 4).");
    auto small = image(3, 1, 2);
    EXPECT_TRUE(raw.read(small, false).isError());
    auto im = image(3, 2, 2);
    std::unique_ptr<unsigned short*[]> p0(im.m_planes[0].getLPA()), p1(im.m_planes[1].getLPA());
    EXPECT_EQ(raw.read(p0.get(), p1.get(), nullptr, nullptr, Kivo::ByteOrderIntel).getMsg(),
              "Raw importer internal error: wrong count of linepointers (2 != 3).");
    // The pointer count is still wrong here, yet the byte order is reported, so that is checked
    // first.
    EXPECT_EQ(raw.read(p0.get(), p1.get(), nullptr, nullptr, Kivo::ByteOrderSGI).getMsg(),
              "ByteOrderSGI (big endian) not yet supported.");
    // One block may be out at a time. A second request before the release throws an ErrorValue
    // instead of returning one, unlike the other failures here.
    ASSERT_NE(raw.getFileMemBlock(4), nullptr);
    try
    {
        raw.getFileMemBlock(4);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Internal error: request for file mem block before last block was released");
    }
    raw.releaseFileMemBlock();

    // A file shorter than its geometry is refused at open.
    fmttest::writeBytes(dir / "short.raw", std::string(11, '\x01'));
    // The geometry from above still asks for 12 bytes, one more than this file has.
    EXPECT_TRUE(raw.open(dir / "short.raw", "rb").isError());
}

TEST(CRaw, WriteAndReadBack)
{
    TempDir dir;
    auto im = image(1, 3, 5);
    // Each sample gets a different value, from 1 to 8309, so swapped rows or columns cannot go
    // unnoticed.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            im.m_planes[0][y][x] = static_cast<unsigned short>(y * 4000 + x * 77 + 1);
    Kivo::CRaw writer;
    EXPECT_EQ(writer.write(im, false, Kivo::ByteOrderIntel).getMsg(), "File system not assigned.");
    geometry(writer, 5, 3, 16, 1, 16);
    ASSERT_FALSE(writer.open(dir / "w.raw", "wb").isError());
    EXPECT_EQ(writer.write(im, false, Kivo::ByteOrderSGI).getMsg(), "ByteOrder not yet supported.");
    auto three = image(3, 3, 5);
    EXPECT_EQ(writer.write(three, false, Kivo::ByteOrderIntel).getMsg(), "Number of channels 3 not yet implemented.");
    Ravell::img<unsigned short> none;
    EXPECT_EQ(writer.write(none, false, Kivo::ByteOrderIntel).getMsg(), "Invalid image size 0x0.");
    // A failed write leaves no file behind.
    writer.close();
    EXPECT_FALSE(fmttest::fs::exists(dir / "w.raw"));
    // The writer keeps its geometry over close, so it can open the same path again without being
    // set up anew.
    ASSERT_FALSE(writer.open(dir / "w.raw", "wb").isError());
    ASSERT_FALSE(writer.write(im, false, Kivo::ByteOrderIntel).isError());
    ASSERT_FALSE(writer.close().isError());
    const std::string bytes = fmttest::readBytes(dir / "w.raw");
    // The 16 header bytes are written as zeros, followed by 5 x 3 samples of two bytes.
    ASSERT_EQ(bytes.size(), 16u + 30u);
    EXPECT_EQ(bytes.substr(0, 16), std::string(16, '\0'));

    Kivo::CRaw reader;
    // The reader needs the same header size; with 0 it would take the 16 zero bytes for the first
    // eight samples.
    geometry(reader, 5, 3, 16, 1, 16);
    ASSERT_FALSE(reader.open(dir / "w.raw", "rb").isError());
    auto back = image(1, 3, 5);
    ASSERT_FALSE(reader.read(back, false).isError());
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(back.m_planes[0][y][x], im.m_planes[0][y][x]);

    // Through a caller's accessor the name is kept whole.
    FileSystemUrl fs;
    ASSERT_FALSE(fs.openUrl(dir.path(), true, 511).isError());
    // The accessor is given the address of fs, which therefore has to outlive it.
    BufferedMemBlockFileAccessor acc(&fs, allocator);
    Kivo::CRaw viaAccessor;
    geometry(viaAccessor, 5, 3, 16, 1);
    ASSERT_FALSE(viaAccessor.open(&acc, "acc.raw", "w").isError());
    EXPECT_EQ(viaAccessor.mFileName, "acc.raw");
    ASSERT_FALSE(viaAccessor.write(im, false, Kivo::ByteOrderIntel).isError());
    ASSERT_FALSE(viaAccessor.close().isError());
    EXPECT_EQ(fmttest::readBytes(dir / "acc.raw").size(), 30u);
}

TEST(CRaw, WrittenFilesAreNotExecutable)
{
    TempDir dir;
    // A fixed umask makes the expected mode independent of the environment. Files created with
    // 0666 end as 0644, while 0777 would leave 0755 and fail the check.
    fmttest::UmaskScope scope(022);
    auto im = image(1, 2, 4);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            im.m_planes[0][y][x] = static_cast<unsigned short>(x + 10 * y);
    Kivo::CRaw raw;
    geometry(raw, 4, 2, 16, 1);
    ASSERT_FALSE(raw.open(dir / "w.raw", "wb").isError());
    ASSERT_FALSE(raw.write(im, false, Kivo::ByteOrderLittleEndian).isError());
    ASSERT_FALSE(raw.close().isError());
    EXPECT_EQ(fmttest::permissionsOf(dir / "w.raw"), 0644u);
    EXPECT_EQ(fmttest::readBytes(dir / "w.raw").size(), 16u);
}
