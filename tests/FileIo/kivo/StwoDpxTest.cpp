/*
 * Checks a reader and decoder that turn packed DPX payloads into one Bayer plane of 16-bit
 * samples. A header of w x h stands for 3w/2 columns by 2h rows, so the size in the file is never
 * the size of the result. The file tests write a synthetic file into a scratch directory, read it
 * through one helper that opens and then reads, and compare samples, metadata or the exact error
 * text. The decoder tests skip files and hand packed words straight to the decoder.
 */
#include <gtest/gtest.h>

#include <memory>

#include "FileIo/Dpx/ZR/DpxImg.h"
#include "FileIo/Kivo/ImgDecodeStwo.h"
#include "FileIo/Kivo/ImgReadOpStwoDpx.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"

using namespace camerarawfixtures;
using Kivo::Beam::DpxImg;
using Kivo::Beam::ImgReadOpStwoDpx;

namespace
{
// The reader gets the address of `image` at construction and fills it later, so `image` is
// declared before `op`: it is built first and destroyed last. Keep the object where it was built.
struct StwoRead
{
    DpxImg image;
    std::unique_ptr<ImgReadOpStwoDpx> op;
    ErrorValue error;

    StwoRead(const std::string& path, bool headerOnly) : op(new ImgReadOpStwoDpx(path, &image))
    {
        // Reading is tried only after a successful open, so `error` holds the first failure and
        // its message is not overwritten.
        error = op->open();
        if (!error.isError())
            error = op->read(headerOnly);
    }
};

class StwoDpx : public ::testing::Test
{
protected:
    // Google Test builds a fresh fixture for each test, so each gets its own ScratchDir object.
    testsupport::ScratchDir dir{"stwo"};
};
} // namespace

TEST_F(StwoDpx, DecodesTheBayerImageInBothHeaderByteOrders)
{
    const int w = 48, h = 3;
    const int rows = 2 * h, columns = 3 * w / 2;
    const std::vector<uint16_t> expected = samples12((size_t)rows * columns, 11);
    for (bool bigEndian : {true, false})
    {
        const std::string path = dir.file("raw.dpx");
        // The payload is built without regard to `bigEndian`; only the header's byte order
        // changes, and both passes must give the same samples.
        testsupport::writeFile(path, stwoDpx(w, h, stwoPayload(w, h, expected), 100, bigEndian));
        StwoRead r(path, false);
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        // Stops the test before plane 0 is touched if the read produced no plane.
        ASSERT_EQ(1, r.image.m_dc);
        const Ravell::matrix<unsigned short>& plane = r.image.m_planes[0];
        ASSERT_EQ(columns, plane.DX());
        ASSERT_EQ(rows, plane.DY());
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < columns; ++x)
                ASSERT_EQ(expected[(size_t)y * columns + x], plane[y][x]) << y << " " << x;

        Kivo::Beam::ZRImgInfo info = r.op->imgInfo(false);
        EXPECT_EQ(Kivo::Beam::ZR_DPX, info.type);
        EXPECT_EQ(columns, info.width);
        EXPECT_EQ(rows, info.height);
        // The depth is that of the 16-bit storage, although the samples use 12 bits.
        EXPECT_EQ(16, info.depth);
        // the DPX header's metadata
        EXPECT_NE(std::string::npos, r.op->getImageMetaData()->getCreator().find("S.two recorder"));
        EXPECT_EQ(0x01020304u, r.op->getImageMetaData()->getTimeCodeBCD());
    }
}

TEST_F(StwoDpx, FullSizeFrameGeometry)
{
    const std::string path = dir.file("full.dpx");
    // 1920 header columns make half lines of 1920 * 4 / 3 = 2560 bytes; four per header row over
    // 1080 rows give 11059200.
    const std::string payload(11059200, '\0');
    testsupport::writeFile(path, stwoDpx(1920, 1080, payload));
    StwoRead r(path, false);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    EXPECT_EQ(2880, r.image.m_planes[0].DX());
    EXPECT_EQ(2160, r.image.m_planes[0].DY());

    // a caller's image of the DPX size is not the decoded size
    Kivo::Memory::StandardMemAllocator alloc;
    // The arguments run planes, rows, columns.
    Ravell::img<unsigned short> wrong(1, 1080, 1920, Ravell::Alignment(), alloc);
    EXPECT_EQ("readImageToImage failed. Image size doesn't match file size", r.op->readImageToImage(&wrong).getMsg());
    // An image without planes must get the same size error.
    Ravell::img<unsigned short> none;
    EXPECT_EQ("readImageToImage failed. Image size doesn't match file size", r.op->readImageToImage(&none).getMsg());
}

TEST_F(StwoDpx, HeaderOnlyInformation)
{
    const std::string path = dir.file("info.dpx");
    testsupport::writeFile(path, stwoDpx(24, 2, std::string(4 * 2 * 32, '\0')));
    StwoRead r(path, true);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    // A header-only read leaves the image without planes, so the 36 x 4 below has to come from the
    // 24 x 2 header.
    EXPECT_EQ(0, r.image.m_dc);
    Kivo::Beam::ZRImgInfo info = r.op->imgInfo(true);
    EXPECT_EQ(36, info.width);
    EXPECT_EQ(4, info.height);
    EXPECT_EQ(16, info.depth);
    // front() and back() are undefined on an empty list, hence the assertion first.
    ASSERT_FALSE(info.extInfo.empty());
    EXPECT_EQ("version         ", info.extInfo.front().mLabel);
    EXPECT_EQ("data encoding   ", info.extInfo.back().mLabel);
    EXPECT_EQ("R-48 S.two encoded", info.extInfo.back().mValue);
}

TEST_F(StwoDpx, WrongFilesAreRefused)
{
    // The messages quote a payload of 4 half lines per header row, each w * 4 / 3 bytes: 48 x 2
    // needs 4 * 2 * 64 = 512. The third case is one byte short, ending at 2048 + 511 = 2559.
    struct Case
    {
        std::string content;
        const char* message;
    } cases[] = {
        {stwoDpx(48, 2, std::string(1024, '\0'), 50),
         "Failed to read DPX file bad.dpx.\n  - ImgReadOpStwoDpx: wrong file format (50 != 0x64). Expected an STwo "
         "Dpx file"},
        // 36 columns make half lines of 48 bytes: not whole groups of 32
        {stwoDpx(36, 2, std::string(4 * 2 * 48, '\0')),
         "Failed to read DPX file bad.dpx.\n  - ImgReadOpStwoDpx: wrong file format (36 x 2, the width must be a "
         "positive multiple of 24). Expected an STwo Dpx file"},
        {stwoDpx(48, 2, std::string(4 * 2 * 64 - 1, '\0')),
         "Failed to read DPX file bad.dpx.\n  - ImgReadOpStwoDpx: the payload of 512 bytes at offset 2048 lies "
         "beyond the end of the file (2559 bytes)"},
        {stwoDpx(480000, 1000000, std::string(64, '\0')),
         "Failed to read DPX file bad.dpx.\n  - ImgReadOpStwoDpx: the payload of 2560000000000 bytes at offset 2048 "
         "lies beyond the end of the file (2112 bytes)"},
        // a payload of 2^63 bytes, beyond signed 64 bits: told as the largest count, not wrapped to a negative one
        {stwoDpx(1610612736, 1073741824, std::string(64, '\0')),
         "Failed to read DPX file bad.dpx.\n  - ImgReadOpStwoDpx: the payload of 9223372036854775807 bytes at offset "
         "2048 lies beyond the end of the file (2112 bytes)"},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("bad.dpx");
        testsupport::writeFile(path, c.content);
        StwoRead r(path, false);
        ASSERT_TRUE(r.error.isError()) << c.message;
        EXPECT_EQ(c.message, r.error.getMsg());
    }
}

TEST(StwoDecoder, GroupsOfAllOnesAndZeros)
{
    Kivo::Memory::StandardMemAllocator alloc;
    // one source row pair: 2 rows of 32 words (two halves of one 32-byte group each)
    Ravell::img<unsigned short> src(1, 2, 32, Ravell::Alignment(), alloc);
    for (int y = 0; y < 2; ++y)
    {
        uint32_t* words = reinterpret_cast<uint32_t*>(src.m_planes[0][y]);
        // Each 32-bit word carries 27 payload bits in three fields of 9, with an unused bit
        // between fields. A group of 8 words thus holds 216 bits, or 18 samples of 12 bits.
        for (int i = 0; i < 16; ++i)
            words[i] = (i < 8) ? 0x1FF | (0x1FF << 10) | (0x1FF << 20) : 0;
    }
    Ravell::img<unsigned short> dst(1, 2, 36, Ravell::Alignment(), alloc);
    ImgDecodeStwo().DecodeStwoR48RawDxpData(src, dst);
    // Output row 0 joins the first halves of both source rows, 18 samples each, and row 1 joins
    // the second halves.
    for (int x = 0; x < 18; ++x)
    {
        EXPECT_EQ(4095, dst.m_planes[0][0][x]) << x; // first halves: all ones
        EXPECT_EQ(0, dst.m_planes[0][1][x]) << x;    // second halves: zeros
        EXPECT_EQ(4095, dst.m_planes[0][0][18 + x]) << x;
        EXPECT_EQ(0, dst.m_planes[0][1][18 + x]) << x;
    }

    Ravell::img<unsigned short> empty;
    // This call reports failure by throwing an ErrorValue, while the wrapper tested below returns
    // one.
    try
    {
        ImgDecodeStwo().DecodeStwoR48RawDxpData(empty, dst);
        ADD_FAILURE() << "no error";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ("color 0 does not exist", e.getMsg());
    }
}

TEST(StwoDecoder, WrapperKeepsRowsAndWidensByNineEighths)
{
    const int w = 24, h = 2;
    const std::vector<uint16_t> expected = samples12(4 * 36, 4);
    const std::string payload = stwoPayload(w, h, expected);
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::img<unsigned short> img(1, 4, 32, Ravell::Alignment(), alloc);
    // Rows are copied singly, so the test does not depend on how the image pads them.
    for (int r = 0; r < 4; ++r)
        std::memcpy(img.m_planes[0][r], payload.data() + r * 64, 64);
    // The wrapper swaps the result into the same image: 32 words per row become 32 * 9 / 8 = 36
    // samples.
    ASSERT_FALSE(ImgDecodeStwo().DecodeStwoR48RawDxp(img, alloc).isError());
    ASSERT_EQ(36, img.m_planes[0].DX());
    ASSERT_EQ(4, img.m_planes[0].DY());
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 36; ++x)
            ASSERT_EQ(expected[y * 36 + x], img.m_planes[0][y][x]);
}
