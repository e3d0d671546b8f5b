/*
 * Writes small raw camera files into a scratch directory and checks what ImgReadOpKivoRaw makes of
 * them. Headers and payloads come from the fixture helpers, go to disk and are read back by open
 * followed by read, after which the tests query image, metadata and image info. A read can stop
 * after the header, which is enough for the geometry and creator tests. For version 3 the payload
 * size is matched against the header, while a short payload in versions 1 and 2 shows up when the
 * pixels are read. Error texts are compared whole, so their wording and nesting are part of what
 * is tested.
 */
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <memory>

#include "FileIo/Kivo/ImgReadOpKivoRaw.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"

using namespace camerarawfixtures;
using Kivo::ImgReadOpKivoRaw;

namespace
{
// Hands back the error together with the reader, so a test can go on asking op for image, metadata
// and info after the read.
struct ReadResult
{
    ErrorValue error;
    std::unique_ptr<ImgReadOpKivoRaw> op;
};

// Runs open and then read, and keeps the first error: if open fails, read is skipped and cannot
// replace the cause. The reader is returned either way. headerOnly is passed straight to read.
ReadResult readFile(const std::string& path, bool headerOnly = false)
{
    ReadResult r;
    r.op.reset(new ImgReadOpKivoRaw(path));
    r.error = r.op->open();
    if (!r.error.isError())
        r.error = r.op->read(headerOnly);
    return r;
}

// Plane 0 equals the samples, row by row.
void expectPlane(const Ravell::img<unsigned short>& image, const std::vector<uint16_t>& samples, long width,
                 long height)
{
    // A failed assertion here leaves this helper, not the calling test. Plane count and both sizes
    // are checked first because the loop below indexes the plane without further tests.
    ASSERT_GE(image.m_dc, 1);
    const Ravell::matrix<unsigned short>& plane = image.m_planes[0];
    ASSERT_EQ(width, plane.DX());
    ASSERT_EQ(height, plane.DY());
    // The samples are stored without row padding, so with a width of 20 the pixel at row 1, column
    // 0 is sample 20.
    for (long y = 0; y < height; ++y)
        for (long x = 0; x < width; ++x)
            ASSERT_EQ(samples[y * width + x], plane[y][x]) << "row " << y << " column " << x;
}

// GoogleTest builds a new fixture object for each test, so each test gets its own dir member.
// Loops inside a test reuse one file name and overwrite it on each pass.
class KivoRawReader : public ::testing::Test
{
protected:
    testsupport::ScratchDir dir{"kivoraw"};
};
} // namespace

// Reads the same geometry checks through packed 12-bit and 16-bit storage. The 20-pixel case ends
// a row in the middle of an 8-sample group: the third group holds the last four samples of row 0
// and the first four of row 1.
TEST_F(KivoRawReader, Version3GeometryAndSamplesByDataType)
{
    struct Case
    {
        uint32_t dataType;
        uint32_t width;
        uint32_t height;
        // Bits used in storage, not significant bits: the 12-bit type kept in 16-bit words expects
        // 16 here. The value also picks the packing of the payload below.
        uint32_t depth;
    } cases[] = {
        {Kivo::KIVO_IT_BAYER12BITPACKED, 32, 6, 12},
        {Kivo::KIVO_IT_BAYER12BITPACKED, 20, 4, 12}, // padded rows
        {Kivo::KIVO_IT_BAYER12BITIN16BITLSB, 30, 5, 16},
        {Kivo::KIVO_IT_BAYER16BIT, 24, 3, 16},
    };
    for (const Case& c : cases)
    {
        const std::vector<uint16_t> s = samples12((size_t)c.width * c.height);
        const std::string payload = c.depth == 12 ? pack12(s) : pack16(s);
        const std::string path = dir.file("frame.kvo");
        // The full geometry is made 8 columns and 2 rows larger so that only the image size fits
        // the payload. For 32 x 6 at 12 bits the payload has 288 bytes, while the full 40 x 8
        // would need 480.
        testsupport::writeFile(path,
                               kvoV3(headerV3(c.width, c.height, c.dataType, c.width + 8, c.height + 2), payload));

        ReadResult r = readFile(path);
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        expectPlane(*r.op->getImage(), s, c.width, c.height);
        Kivo::Beam::ZRImgInfo info = r.op->imgInfo(false);
        EXPECT_EQ(Kivo::Beam::ZR_KIVORAW, info.type);
        EXPECT_EQ((int)c.width, info.width);
        EXPECT_EQ((int)c.height, info.height);
        EXPECT_EQ((int)c.depth, info.depth);
        // Passing false to imgInfo leaves the extended list empty; the metadata test passes true
        // and gets one entry.
        EXPECT_TRUE(info.extInfo.empty());
        EXPECT_EQ(3, r.op->headerVersion());
        EXPECT_FALSE(r.op->close().isError());
    }
}

TEST_F(KivoRawReader, Version3MetadataAndHeaderDatum)
{
    const std::vector<uint16_t> s = samples12(64);
    const std::string path = dir.file("meta.kvo");
    testsupport::writeFile(path, kvoV3(headerV3(16, 4, 1, 16, 4), pack12(s)));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();

    // A full read fills the metadata from the version 3 header. The scene text arrives as the job
    // name, while the scene name of the metadata stays empty.
    const ImageMetaData& m = *r.op->getImageMetaData();
    EXPECT_EQ("NORVA_00000017_00000065_00000003_00004711", m.getCreator());
    EXPECT_EQ("Tintwerk Tests", m.getProjectName());
    EXPECT_EQ("A001C002", m.getReelName()); // 8 characters, no terminator: the scene name does not follow
    EXPECT_EQ("Scene 12", m.getJobName());
    EXPECT_EQ("", m.getSceneName());
    EXPECT_EQ("meta.kvo", m.getFileName());
    EXPECT_FLOAT_EQ(25.0f, m.getFrameRate());
    // The time code is binary coded decimal with two digits per byte, so 0x01020304 splits into 1
    // hour, 2 minutes, 3 seconds and 4 frames. The frame rate of 25 supplies the FR_25 checked
    // below.
    EXPECT_EQ(0x01020304u, m.getTimeCodeBCD());
    EXPECT_EQ(0x00000102u, m.getUserBits());
    const TimeCode tc = m.getTimeCode();
    EXPECT_EQ(1, tc.getHours());
    EXPECT_EQ(2, tc.getMinutes());
    EXPECT_EQ(3, tc.getSeconds());
    EXPECT_EQ(4, tc.getFrames());
    EXPECT_EQ(TimeCode::FR_25, tc.getFrameRate());

    const MetaDataMap& map = r.op->getMetaDataMap();
    ASSERT_EQ(1u, map.count("KivoFileHeaderV3"));
    // The cast must name exactly the stored type, a shared_ptr to the header; boost throws
    // bad_any_cast for anything else. The count is asserted first so that the lookup has an entry
    // to return.
    auto header = boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(map.get("KivoFileHeaderV3").datum());
    ASSERT_TRUE(header);
    EXPECT_FLOAT_EQ(1.1f, header->imageContentInformation.cdlSlope.green);
    EXPECT_EQ(16u, header->imageDataInformation.imageWidth);

    Kivo::Beam::ZRImgInfo info = r.op->imgInfo(true);
    ASSERT_EQ(1u, info.extInfo.size());
    EXPECT_EQ("data encoding   ", info.extInfo.front().mLabel);
    EXPECT_EQ("R-52 RAW", info.extInfo.front().mValue);
}

// The creator text joins camera type, ID, index, revision and serial number with underscores. An
// empty camera type is replaced by a single 0, and a header-only read is enough to fill the text.
TEST_F(KivoRawReader, CreatorFromEmptyCameraType)
{
    Kivo::KivoFileHeaderV3 h = headerV3(8, 1, 1, 8, 1);
    std::memset(h.cameraDeviceInformation.cameraType, 0, 8);
    h.cameraDeviceInformation.cameraId = 1;
    h.cameraDeviceInformation.cameraIndex = 2;
    h.cameraDeviceInformation.cameraRevision = 3;
    h.cameraDeviceInformation.cameraSerialNumber = 4;
    const std::string path = dir.file("creator.kvo");
    testsupport::writeFile(path, kvoV3(h, pack12(samples12(8))));
    ReadResult r = readFile(path, true);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    EXPECT_EQ("0_00000001_00000002_00000003_00000004", r.op->getImageMetaData()->getCreator());

    // The numbers are printed as signed decimals padded to eight characters, with the sign
    // counted: 0xFFFFFFFF is -1 and becomes -0000001.
    h.cameraDeviceInformation.cameraIndex = 0xFFFFFFFF;
    testsupport::writeFile(path, kvoV3(h, pack12(samples12(8))));
    r = readFile(path, true);
    EXPECT_EQ("0_00000001_-0000001_00000003_00000004", r.op->getImageMetaData()->getCreator());
}

// The payload size decides which geometry of the header is used. At 12 bits, 2880 x 1620 needs
// 6998400 bytes and 3424 x 2202 needs 11309472. Eight bytes more than the full size still select
// the full geometry, whereas 9000000 fits neither and is refused.
TEST_F(KivoRawReader, DataSizeChoosesImageOrFullGeometry)
{
    // 2880 x 1620 image inside a 3424 x 2202 sensor, 12-bit packed
    const Kivo::KivoFileHeaderV3 h = headerV3(2880, 1620, 1, 3424, 2202);
    struct Case
    {
        size_t dataBytes;
        int width; // 0: refused
        int height;
    } cases[] = {{6998400, 2880, 1620}, {11309472, 3424, 2202}, {11309480, 3424, 2202}, {9000000, 0, 0}};
    for (const Case& c : cases)
    {
        const std::string path = dir.file("size.kvo");
        // The fill byte is irrelevant, since the read stops after the header and only the length
        // of the payload counts.
        testsupport::writeFile(path, kvoV3(h, std::string(c.dataBytes, '\x11')));
        ReadResult r = readFile(path, true);
        if (c.width == 0)
        {
            ASSERT_TRUE(r.error.isError());
            EXPECT_EQ("readHeader failed.\n  - Image Data size (9000000 bytes) of file did not match any size in the "
                      "KIVORAW header V3. (fullSize=11309472 imageSize=6998400 bytes)",
                      r.error.getMsg());
            continue;
        }
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        EXPECT_EQ(c.width, r.op->imgInfo(false).width);
        EXPECT_EQ(c.height, r.op->imgInfo(false).height);
    }
}

TEST_F(KivoRawReader, LaterVersionsReadAsVersion3)
{
    Kivo::KivoFileHeaderV3 h = headerV3(16, 2, 4, 16, 2);
    // Version 7 is decoded with the version 3 layout but still reported as 7. The 32 samples take
    // 64 bytes at two bytes each, which matches 16 x 2 in data type 4.
    h.rootInformation.headerVersion = 7;
    const std::vector<uint16_t> s = samples12(32);
    const std::string path = dir.file("v7.kvo");
    testsupport::writeFile(path, kvoV3(h, pack16(s)));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    EXPECT_EQ(7, r.op->headerVersion());
    expectPlane(*r.op->getImage(), s, 16, 2);
}

TEST_F(KivoRawReader, WrongMagicIsReadAsVersion3WhenTheSizeFits)
{
    Kivo::KivoFileHeaderV3 h = headerV3(16, 2, 1, 16, 2);
    // Reverses the four magic bytes and leaves the rest of the header intact. The reader goes on
    // because the 48 payload bytes equal 16 x 2 pixels at 12 bits.
    std::memcpy(&h.rootInformation.magic, "OVIK", 4);
    const std::vector<uint16_t> s = samples12(32);
    const std::string path = dir.file("magic.kvo");
    testsupport::writeFile(path, kvoV3(h, pack12(s)));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    expectPlane(*r.op->getImage(), s, 16, 2);
}

// In the old headers the version itself selects the storage: 40 samples take 60 packed bytes in
// version 1 and 80 bytes in version 2. At 10 pixels per row, the packed groups of eight run across
// row ends.
TEST_F(KivoRawReader, Versions1And2)
{
    const std::vector<uint16_t> s = samples12(40);
    struct Case
    {
        uint32_t version;
        std::string payload;
        int depth;
    } cases[] = {{1, pack12(s), 12}, {2, pack16(s), 16}};
    for (const Case& c : cases)
    {
        const std::string path = dir.file("old.kvo");
        testsupport::writeFile(path, kvoV12(c.version, 10, 4, c.payload));
        ReadResult r = readFile(path);
        ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
        expectPlane(*r.op->getImage(), s, 10, 4);
        EXPECT_EQ(c.depth, r.op->imgInfo(false).depth);
        EXPECT_EQ((int64_t)c.version, r.op->headerVersion());
        const ImageMetaData& m = *r.op->getImageMetaData();
        EXPECT_EQ("Old Project", m.getProjectName());
        EXPECT_EQ("R52 camera", m.getCreator());
        EXPECT_EQ("old.kvo", m.getFileName());
        EXPECT_FLOAT_EQ(24.0f, m.getFrameRate());
        // Each hex digit is one decimal digit, so the leading byte 0x10 means 10 hours and not 16.
        EXPECT_EQ(0x10203004u, m.getTimeCodeBCD());
        EXPECT_EQ(10, m.getTimeCode().getHours());
        EXPECT_EQ(TimeCode::FR_24, m.getTimeCode().getFrameRate());
        EXPECT_EQ("", m.getReelName());
        // no version 3 header to hand on
        EXPECT_EQ(0u, r.op->getMetaDataMap().count("KivoFileHeaderV3"));
    }
}

// Each case breaks the file at a different stage. The messages run from the outermost step to the
// innermost cause, one per line, so they also show how far the read got.
TEST_F(KivoRawReader, TruncatedAndCorruptedFilesAreRefused)
{
    // A header of 4096 bytes plus 96 bytes of pixels. Cutting it to 10 bytes fails on the first
    // root fields, cutting it to 2000 fails on the complete header, and dropping one byte leaves
    // 95 of 96 payload bytes.
    const std::string full = kvoV3(headerV3(16, 4, 1, 16, 4), pack12(samples12(64)));
    Kivo::KivoFileHeaderV3 badType = headerV3(16, 4, 1, 16, 4);
    badType.imageDataInformation.dataType = 3;
    // 65536 x 65536 pixels at two bytes each are 8589934592 bytes, so the size has to be computed
    // in 64 bits for the message to show it.
    Kivo::KivoFileHeaderV3 huge = headerV3(0x10000, 0x10000, 4, 0x10000, 0x10000);
    struct Case
    {
        std::string content;
        const char* message;
    } cases[] = {
        {full.substr(0, 10), "readHeader failed.\n  - Error reading header.\n  - Read over end of file."},
        {full.substr(0, 2000),
         "readHeader failed.\n  - Error reading 4096 bytes as an KIVORAW header V3.\n  - Read over end of file."},
        {full.substr(0, full.size() - 1), "readHeader failed.\n  - Image Data size (95 bytes) of file did not match "
                                          "any size in the KIVORAW header V3. (fullSize=96 imageSize=96 bytes)"},
        {kvoV3(badType, pack12(samples12(64))),
         "readHeader failed.\n  - Could not retrieve image data size from KIVORAW header V3\n  - unknown image type 3"},
        // 8 GiB claimed; wraps to 0 in 32 bits and so would match an empty payload
        {kvoV3(huge, ""), "readHeader failed.\n  - Image Data size (0 bytes) of file did not match any size in the "
                          "KIVORAW header V3. (fullSize=8589934592 imageSize=8589934592 bytes)"},
        {kvoV12(1, 10, 4, std::string(59, '\0')),
         "readImageToImage failed.\n  - Error reading 60 bytes (10 x 4 x 12) @ offset 512 as KIVORAW image "
         "data.\n  - Read over end of file."},
        {kvoV12(2, 100000, 100000, std::string(16, '\0')),
         "readImageToImage failed.\n  - Error reading 20000000000 bytes (100000 x 100000 x 16) @ offset 512 as "
         "KIVORAW image data.\n  - Read over end of file."},
        {kvoV12(1, 10, 4, "").substr(0, 300),
         "readHeader failed.\n  - Error reading 512 bytes as an KIVORAW header.\n  - Read over end of file."},
        // no pixels: nothing to read them into
        {kvoV12(2, 0, 4, std::string(8, '\0')),
         "readImageToImage failed.\n  - Invalid image size 0 x 4 in KIVORAW header."},
        {kvoV12(1, 16, 0, ""), "readImageToImage failed.\n  - Invalid image size 16 x 0 in KIVORAW header."},
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("bad.kvo");
        testsupport::writeFile(path, c.content);
        // The complete image is requested because the short payloads and zero sizes of versions 1
        // and 2 are reported by readImageToImage, after the header was accepted.
        ReadResult r = readFile(path);
        ASSERT_TRUE(r.error.isError()) << c.message;
        EXPECT_EQ(c.message, r.error.getMsg());
    }
}

// One open reader is asked several times to fill images owned by the caller, and each refusal
// leaves it usable for the next call.
TEST_F(KivoRawReader, CallersImageIsCheckedBeforeWriting)
{
    const std::vector<uint16_t> s = samples12(64);
    const std::string path = dir.file("caller.kvo");
    testsupport::writeFile(path, kvoV3(headerV3(16, 4, 1, 16, 4), pack12(s)));
    ImgReadOpKivoRaw op(path);
    ASSERT_FALSE(op.open().isError());

    Ravell::img<unsigned short> before;
    ErrorValue early = op.readImageToImage(&before);
    EXPECT_EQ("Unknown version 0. Please read header first.", early.getMsg());
    // The null test comes before the version test: no header has been read yet, and still the null
    // message is returned.
    EXPECT_EQ("NULL image.", op.readImageToImage(nullptr).getMsg());

    // Reads version and geometry without pixels, which readImageToImage needs before it can judge
    // the target.
    ASSERT_FALSE(op.read(true).isError());
    Kivo::Memory::StandardMemAllocator alloc;
    // The constructor takes planes, then rows, then columns, so this is 16 wide and 3 high, one
    // row short of the image.
    Ravell::img<unsigned short> small(1, 3, 16, Ravell::Alignment(), alloc);
    ErrorValue e = op.readImageToImage(&small);
    EXPECT_EQ("Image of 16 x 3 pixels is smaller than the KIVORAW image of 16 x 4 pixels.", e.getMsg());

    // A larger target is accepted, and the 16 x 4 pixels land in its top left corner, addressed by
    // the target's own rows of 20.
    Ravell::img<unsigned short> larger(1, 5, 20, Ravell::Alignment(), alloc);
    ASSERT_FALSE(op.readImageToImage(&larger).isError());
    for (long y = 0; y < 4; ++y)
        for (long x = 0; x < 16; ++x)
            ASSERT_EQ(s[y * 16 + x], larger.m_planes[0][y][x]);

    // A default-constructed image is sized by the call itself. This is the second successful pixel
    // read on the same reader, so the result must not depend on where the previous read ended.
    Ravell::img<unsigned short> empty;
    ASSERT_FALSE(op.readImageToImage(&empty).isError());
    expectPlane(empty, s, 16, 4);
}

TEST_F(KivoRawReader, PartialLastGroupIsZero)
{
    // 13 x 3 = 39 pixels: the 8-sample groups cover 32 of them.
    const std::vector<uint16_t> s = samples12(40);
    Kivo::KivoFileHeaderV3 h = headerV3(13, 3, 1, 13, 3);
    // Integer division gives 468 / 8 = 58 bytes. Four complete groups use 48 of them and the other
    // 10 do not fill a group.
    const std::string payload = pack12(s).substr(0, 39 * 12 / 8);
    const std::string path = dir.file("tail.kvo");
    testsupport::writeFile(path, kvoV3(h, payload));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    // Pixel 32, the first one without a complete group, lies at row 2, column 6. It and the six
    // after it read as zero.
    const Ravell::matrix<unsigned short>& plane = r.op->getImage()->m_planes[0];
    for (int i = 0; i < 39; ++i)
        EXPECT_EQ(i < 32 ? s[i] : 0, plane[i / 13][i % 13]) << i;
}

// Pins the bit layout. Taken as little-endian 32-bit words, the bytes are 654321AB, EDCBA987 and
// 7654320F. Cut into 12-bit fields from the top they give 654, 321, ABE, DCB, A98, 776, 543 and
// 20F. Swapping each pair yields the expected row. ABE and 776 cross a word boundary.
TEST_F(KivoRawReader, UnpackMapping)
{
    // Each 12-bit field read most significant bit first: V1, V0, V3, V2, V5, V4, V7, V6.
    const unsigned char group[12] = {0xAB, 0x21, 0x43, 0x65, 0x87, 0xA9, 0xCB, 0xED, 0x0F, 0x32, 0x54, 0x76};
    const std::string path = dir.file("one.kvo");
    testsupport::writeFile(path, kvoV3(headerV3(8, 1, 1, 8, 1), std::string((const char*)group, 12)));
    ReadResult r = readFile(path);
    ASSERT_FALSE(r.error.isError()) << r.error.getMsg();
    const unsigned short* row = r.op->getImage()->m_planes[0][0];
    const unsigned short expected[8] = {0x321, 0x654, 0xDCB, 0xABE, 0x776, 0xA98, 0x20F, 0x543};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(expected[i], row[i]) << i;
}
