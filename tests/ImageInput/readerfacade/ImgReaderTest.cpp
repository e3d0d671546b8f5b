/*
 * Checks the ImgReader facade from type detection through decoding to the held image, the metadata
 * and the exact error texts. Most tests write a small file into a scratch directory, read it by
 * magic and by extension, and compare the samples with the pattern that went into the file. The
 * fixture's reader serves several reads within a test, so what an earlier read leaves behind (held
 * image, type, metadata map, decode method) is part of what is tested. readImage() and
 * readBasedOnType() report failure by throwing an ErrorValue, which messageOf() turns into text,
 * while readHeader() returns its ErrorValue.
 */
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>

#include "FileIo/Cin/CCineon.h"
#include "FileIo/Kivo/KivoFileHeader.h"
#include "FileIo/ZRImage.h"
#include "ImageInput/ImgReader.h"
#include "ImageInput/ImgTypeNames.h"
#include "tests/support/TestAllocator.h"
#include "foundation/LoggerSingleton.h"
#include "tests/FileIo/kivo/CameraRawFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

using namespace camerarawfixtures;
using namespace Kivo::Beam;

namespace
{
using testsupport::allocator;

// 6 x 4 checkers of 2 x 2 squares: magenta where (x/2 + y/2) is even, green elsewhere; each file
// {path, oiiotool data type}, all written by one oiiotool.
bool writeCheckers(const std::vector<std::pair<std::string, std::string>>& files)
{
    std::vector<std::vector<std::string>> writes;
    for (const auto& f : files)
        writes.push_back({"--pattern", "checker:width=2:height=2:color1=1,0,1:color2=0,1,0", "6x4", "3", "-d", f.second,
                          "-o", f.first});
    return testsupport::runToolInChunks({"oiiotool"}, writes) == 0;
}

bool writeChecker(const std::string& path, const char* dataType)
{
    return writeCheckers({{path, dataType}});
}

bool magenta(int x, int y)
{
    // Integer division groups the pixels into 2 x 2 squares: (3,2) gives 1 + 1 = 2, even, so
    // magenta; (2,0) gives 1 + 0 = 1, so green.
    return (x / 2 + y / 2) % 2 == 0;
}

void expectChecker(const Ravell::img<unsigned short>& image, bool mayBeFlipped = false)
{
    // At least three planes, so a file with an extra channel passes as well. A failed ASSERT
    // leaves only this helper, and the calling test goes on with its next statement.
    ASSERT_GE(image.m_dc, 3);
    ASSERT_EQ(6, image.m_planes[0].DX());
    ASSERT_EQ(4, image.m_planes[0].DY());
    // One sample settles the orientation. Upright, pixel (0,0) is magenta and its green sample is
    // 0; upside down, row 3 comes first, where 3/2 = 1 makes x = 0 green, so the sample is 65535.
    bool flipped = mayBeFlipped && image.m_planes[1][0][0] == 65535;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
        {
            const bool m = magenta(x, flipped ? 3 - y : y);
            // The pattern holds only zero and full scale, so the same check serves 8, 10 and
            // 16-bit files as long as the reader widens full scale to 65535.
            ASSERT_EQ(m ? 65535 : 0, image.m_planes[0][y][x]) << x << "," << y;
            ASSERT_EQ(m ? 0 : 65535, image.m_planes[1][y][x]) << x << "," << y;
            ASSERT_EQ(m ? 65535 : 0, image.m_planes[2][y][x]) << x << "," << y;
        }
}

std::string messageOf(const std::function<void()>& f)
{
    // Only ErrorValue is caught here; another kind of exception passes through and fails the test
    // in gtest.
    try
    {
        f();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    // This text stands for success, so a test that only cares that some error occurred compares
    // against it with EXPECT_NE.
    return "<no error>";
}

class ImgReaderFacade : public ::testing::Test
{
protected:
    Ravell::img<unsigned short> read(const std::string& path, ImgReader::READ_METHOD method, int number = 0)
    {
        // The number replaces the # signs of a pattern: clip_####.kvo with 7 reads clip_0007.kvo.
        // For a plain path the default 0 is passed along.
        return reader.readImage(path, method, number, Ravell::Alignment(), allocator);
    }

    testsupport::ScratchDir dir{"imgreader"};
    // gtest builds a new fixture for each test, so reader state carries over between the reads of
    // one test but not between tests.
    ImgReader reader;
};
} // namespace

// ---- image types

TEST(ImgTypes, NamesAndLookup)
{
    // The position in the list is the numeric value of the type, so the order must match
    // ZRImgType: index 4 is "dpx" and index 16 is "kivoraw".
    const char* names[] = {"unknown", "fido",  "pict",    "sgi",      "dpx",       "tiff",    "tga",
                           "yuv",     "shmem", "ipimg",   "random",   "fullframe", "aquamat", "svimg",
                           "svyuv",   "hvd",   "kivoraw", "fhgcrraw", "norva"};
    for (int t = 0; t <= 18; ++t)
    {
        EXPECT_STREQ(names[t], getImgTypeName(t));
        EXPECT_EQ(t, getImgType(names[t]));
    }
    // 19 is one past the last type and must give "unknown" too. In the other direction the lookup
    // is case-sensitive, and a name that is not found, the empty one included, gives ZR_UNKNOWN.
    EXPECT_STREQ("unknown", getImgTypeName(19));
    EXPECT_EQ(ZR_UNKNOWN, getImgType("TIFF"));
    EXPECT_EQ(ZR_KIVORAW, getImgType("kivoraw"));
    EXPECT_EQ(ZR_UNKNOWN, getImgType(""));
}

TEST(ImgTypes, HeaderSizes)
{
    ImgReader reader;
    // Indexed by type value like the names above. -1 means there is no header size to give, as for
    // TIFF at index 5, so callers must not use the result as a length unchecked.
    const int sizes[] = {-1, 2048, 104, 512, 768, -1, 18, -1, -1, -1, -1, -1, -1, -1, -1, -1, 512, -1, -1};
    for (int t = 0; t <= 18; ++t)
        EXPECT_EQ(sizes[t], reader.getHeaderSize(static_cast<ZRImgType>(t))) << t;
}

// ---- detection

TEST(ImgReaderDetection, FourByteMagicTable)
{
    // The values are the file's first four bytes as a little-endian integer. The two TIFF entries
    // are separate signatures: "II*\0" gives 0x002A4949 and "MM\0*" gives 0x2A004D4D. The other
    // known types are listed as a value and its byte swap, such as 0x58504453 and 0x53445058 for
    // DPX.
    ImgReader reader;
    struct Case
    {
        unsigned magic;
        ZRImgType type;
    } cases[] = {
        {0x002A4949, ZR_TIFF},    {0x2A004D4D, ZR_TIFF},    {0x34F68053, ZR_PICT},    {0x5380F634, ZR_PICT},
        {0x4F56494B, ZR_KIVORAW}, {0x4B49564F, ZR_KIVORAW}, {0x58504453, ZR_DPX},     {0x53445058, ZR_DPX},
        {0xD75F2A80, ZR_FIDO},    {0x802A5FD7, ZR_FIDO},    {0x002B4949, ZR_UNKNOWN}, {0x01DA0000, ZR_UNKNOWN},
        {0, ZR_UNKNOWN},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.type, reader.getTypeFromMagic<unsigned int>(c.magic)) << std::hex << c.magic;
    // The SGI magic is only two bytes long, so it is found by the unsigned short variant alone;
    // the four-byte table above answers ZR_UNKNOWN for 0x01DA0000.
    EXPECT_EQ(ZR_SGI, reader.getTypeFromMagic<unsigned short>(0x01DA));
    EXPECT_EQ(ZR_SGI, reader.getTypeFromMagic<unsigned short>(0xDA01));
    EXPECT_EQ(ZR_UNKNOWN, reader.getTypeFromMagic<unsigned short>(0x01DB));
}

TEST_F(ImgReaderFacade, MagicFromFileBytes)
{
    // Each case holds the file's bytes, then the type expected from four bytes and from two.
    // Strings with binary bytes give their length, because a constructor taking just the literal
    // would stop at the first zero: "II*\0xxxx" would shrink to three characters.
    struct Case
    {
        std::string bytes;
        ZRImgType four;
        ZRImgType two;
    } cases[] = {
        {std::string("II*\0xxxx", 8), ZR_TIFF, ZR_UNKNOWN},
        {std::string("MM\0*xxxx", 8), ZR_TIFF, ZR_UNKNOWN},
        {std::string("II+\0xxxx", 8), ZR_UNKNOWN, ZR_UNKNOWN}, // the large-file TIFF variant
        {"SDPXxxxx", ZR_DPX, ZR_UNKNOWN},
        {"XPDSxxxx", ZR_DPX, ZR_UNKNOWN},
        {"KIVOxxxx", ZR_KIVORAW, ZR_UNKNOWN},
        {"OVIKxxxx", ZR_KIVORAW, ZR_UNKNOWN},
        {std::string("\x80\x2A\x5F\xD7xxxx", 8), ZR_FIDO, ZR_UNKNOWN},
        {std::string("\xD7\x5F\x2A\x80xxxx", 8), ZR_FIDO, ZR_UNKNOWN},
        {std::string("\x53\x80\xF6\x34xxxx", 8), ZR_PICT, ZR_UNKNOWN},
        {std::string("\x34\xF6\x80\x53xxxx", 8), ZR_PICT, ZR_UNKNOWN},
        {std::string("\x01\xDAxxxxxx", 8), ZR_UNKNOWN, ZR_SGI},
        {std::string("\xDA\x01xxxxxx", 8), ZR_UNKNOWN, ZR_SGI},
        {std::string("\x00\x00\x02\x00", 4), ZR_UNKNOWN, ZR_UNKNOWN}, // Targa: by extension only
        {"x", ZR_UNKNOWN, ZR_UNKNOWN},                                // too short
    };
    for (const Case& c : cases)
    {
        const std::string path = dir.file("magic.bin");
        testsupport::writeFile(path, c.bytes);
        EXPECT_EQ(c.four, reader.readMagic<unsigned int>(path)) << c.bytes;
        EXPECT_EQ(c.two, reader.readMagic<unsigned short>(path)) << c.bytes; // rewinds the open file
        // Both reads above use one open file. It is closed here so that the next case opens
        // magic.bin again with its new content.
        reader.closeFileHandler();
    }
    // A file that cannot be opened counts as an unknown type; an exception would fail the test
    // here.
    EXPECT_EQ(ZR_UNKNOWN, reader.readMagic<unsigned int>(dir.file("missing.bin")));
}

// ---- camera raw through the facade

TEST_F(ImgReaderFacade, KivoRawByMagicAndExtensionWithMetadata)
{
    // 128 samples for a 32 x 4 frame, which take 192 bytes when packed at 12 bits each.
    const std::vector<uint16_t> s = samples12(32 * 4);
    const std::string path = dir.file("clip_0007.kvo");
    testsupport::writeFile(path, kvoV3(headerV3(32, 4, 1, 32, 4), pack12(s)));
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        // The file is addressed by its pattern, so this also covers putting in the frame number;
        // the metadata below must then carry the resolved name without its directory.
        Ravell::img<unsigned short> image = read(dir.file("clip_####.kvo"), method, 7);
        ASSERT_EQ(1, image.m_dc);
        ASSERT_EQ(32, image.m_planes[0].DX());
        ASSERT_EQ(4, image.m_planes[0].DY());
        // The samples lie in row order: i = 37 is row 1, column 5.
        for (int i = 0; i < 32 * 4; ++i)
            ASSERT_EQ(s[i], image.m_planes[0][i / 32][i % 32]);
        EXPECT_EQ(ZR_KIVORAW, reader.imgInfo().type);
        EXPECT_EQ(12, reader.imgInfo().depth);
        EXPECT_EQ(ZR_KIVORAW, reader.currentType());
        EXPECT_EQ("A001C002", reader.metaData().getReelName());
        EXPECT_EQ("clip_0007.kvo", reader.metaData().getFileName());
        ASSERT_EQ(1u, reader.metaDataMap().count("KivoFileHeaderV3"));
        // any_cast demands exactly the stored type, here the shared_ptr, and throws on a mismatch.
        // The count is asserted first so that a missing entry is reported as such.
        auto header = boost::any_cast<std::shared_ptr<Kivo::KivoFileHeaderV3>>(
            reader.metaDataMap().get("KivoFileHeaderV3").datum());
        EXPECT_FLOAT_EQ(1.2f, header->imageContentInformation.cdlSlope.blue);
    }

    // an old header through the header probe
    const std::string old = dir.file("old.kvo");
    // The same reader has just read a V3 file. The old header must therefore replace the metadata
    // and also take the V3 entry out of the map, which the last check of this test looks at.
    testsupport::writeFile(old, kvoV12(2, 8, 2, pack16(samples12(16))));
    ZRImgInfo info;
    ErrorValue e = reader.readHeader(old, &info, Ravell::Alignment(), allocator);
    ASSERT_FALSE(e.isError()) << e.getMsg();
    EXPECT_EQ(8, info.width);
    EXPECT_EQ(16, info.depth);
    EXPECT_EQ("Old Project", reader.metaData().getProjectName());
    EXPECT_EQ(0u, reader.metaDataMap().count("KivoFileHeaderV3"));
}

TEST_F(ImgReaderFacade, CameraHeaderDoesNotStayWithTheNextFormat)
{
    const std::string raw = dir.file("cam.kvo");
    testsupport::writeFile(raw, kvoV3(headerV3(16, 2, 1, 16, 2), pack12(samples12(32))));
    const std::vector<const char*> names = {"next.tif", "next.sgi", "next.tga"};
    std::vector<std::pair<std::string, std::string>> files;
    for (const char* name : names)
        files.push_back({dir.file(name), "uint16"});
    ASSERT_TRUE(writeCheckers(files));
    for (const char* name : names)
    {
        const std::string other = dir.file(name);
        // The camera file is read again before each format, so every pass starts with a V3 header
        // in the map. Without this only the first format would be tested, as its read already
        // clears the entry.
        read(raw, ImgReader::READ_BY_MAGIC);
        ASSERT_EQ(1u, reader.metaDataMap().count("KivoFileHeaderV3"));
        // Rows may come bottom-up for the Targa file, so either orientation is accepted.
        expectChecker(read(other, ImgReader::READ_BY_MAGIC), true);
        EXPECT_EQ(0u, reader.metaDataMap().count("KivoFileHeaderV3")) << name;
    }
}

TEST_F(ImgReaderFacade, NorvaByExtensionOnly)
{
    // A 5 x 3 image with two channels, interleaved by pixel. Sample p * 2 + i is channel i of
    // pixel p, so s[15] is channel 1 of pixel 7 and belongs at row 1, column 2 of plane 1.
    const std::vector<uint16_t> s = samples12(5 * 3 * 2);
    const std::string path = dir.file("buffer.norva");
    testsupport::writeFile(path, norva(2, 5, 3, 2, s));
    // The magic checks know no value for this type, so reading by magic must also end up using the
    // extension.
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        Ravell::img<unsigned short> image = read(path, method);
        ASSERT_EQ(2, image.m_dc);
        for (int i = 0; i < 2; ++i)
            for (int p = 0; p < 15; ++p)
                ASSERT_EQ(s[p * 2 + i], image.m_planes[i][p / 5][p % 5]);
        EXPECT_EQ(ZR_NORVA, reader.imgInfo().type);
        EXPECT_EQ(ZR_NORVA, reader.currentType());
    }
    // readBasedOnType() does not handle this type, although readImage() does. The word in quotes
    // is the file's extension, not the type's name: the same type with frame.xyz reports 'xyz'
    // further down.
    EXPECT_EQ("readBasedOnType: unknown image type 'norva'.",
              messageOf([&] { reader.readBasedOnType(path, ZR_NORVA, false, Ravell::Alignment(), allocator); }));
}

TEST_F(ImgReaderFacade, StwoDpxWithTheSTwoDecodeMethod)
{
    const int w = 24, h = 2;
    // The 24 x 2 frame with three samples per pixel has room for 24 * 2 * 3 = 144 values, which is
    // just the 36 x 4 single-plane image hidden in it.
    const std::vector<uint16_t> s = samples12(36 * 4, 2);
    const std::string path = dir.file("r48.dpx");
    testsupport::writeFile(path, stwoDpx(w, h, stwoPayload(w, h, s)));

    // the plain DPX reader takes the payload for 4:2:2 video of the DPX size
    EXPECT_EQ(24, read(path, ImgReader::READ_BY_MAGIC).m_planes[0].DX());

    reader.setDecodeMethod(ImgReader::DECODE_STWO_DPX);
    // The copy must be made after setDecodeMethod(), since the loop expects both readers to unpack
    // the payload.
    ImgReader copy(reader); // takes the decode method over
    for (ImgReader* r : {&reader, &copy})
    {
        Ravell::img<unsigned short> image =
            r->readImage(path, ImgReader::READ_BY_MAGIC, 0, Ravell::Alignment(), allocator);
        ASSERT_EQ(1, image.m_dc);
        ASSERT_EQ(36, image.m_planes[0].DX());
        ASSERT_EQ(4, image.m_planes[0].DY());
        for (int i = 0; i < 36 * 4; ++i)
            ASSERT_EQ(s[i], image.m_planes[0][i / 36][i % 36]);
        EXPECT_EQ(16, r->imgInfo().depth);
        EXPECT_NE(std::string::npos, r->metaData().getCreator().find("S.two recorder"));
    }

    // The header probe has to follow the decode method too and report the 36 x 4 image, not the 24
    // x 2 of the DPX header.
    ZRImgInfo info;
    ASSERT_FALSE(reader.readHeader(path, &info, Ravell::Alignment(), allocator).isError());
    EXPECT_EQ(36, info.width);
    EXPECT_EQ(4, info.height);

    // no reader for an unknown decode method: no error and no information
    reader.setDecodeMethod(static_cast<ImgReader::DECODE_METHOD>(2));
    // A fresh structure, because info still holds the 36 from the probe above and would hide that
    // nothing was filled in.
    ZRImgInfo none;
    EXPECT_FALSE(reader.readHeader(path, &none, Ravell::Alignment(), allocator).isError());
    EXPECT_EQ(0, none.width);
}

// ---- film-scan and still formats through the facade

TEST_F(ImgReaderFacade, DpxByMagicAndExtension)
{
    const std::string path = dir.file("scan.dpx");
    // upper-case extensions are read too
    const std::string upper = dir.file("SCAN.DPX");
    ASSERT_TRUE(writeCheckers({{path, "uint10"}, {upper, "uint10"}}));
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        // Full scale must come back as 65535 from 10 bits. Merely shifting 1023 up by 6 bits would
        // give 65472 and fail the check.
        expectChecker(read(path, method));
        EXPECT_EQ(ZR_DPX, reader.imgInfo().type);
        EXPECT_EQ(10, reader.imgInfo().depth);
    }
    expectChecker(read(upper, ImgReader::READ_BY_EXTENSION));

    ZRImgInfo info;
    ASSERT_FALSE(reader.readHeader(path, &info, Ravell::Alignment(), allocator).isError());
    EXPECT_EQ(6, info.width);
    EXPECT_EQ(4, info.height);
}

TEST_F(ImgReaderFacade, CineonByMagicAndExtension)
{
    // The arguments are channels, height, width, in that order, as the loops below show.
    Ravell::img<unsigned short> source(3, 4, 6, Ravell::Alignment(), allocator);
    // Red and blue are full where the square is magenta, green is full where it is not. At (2,0)
    // magenta() is false: for c = 1 this is false == false, so 65535, and for the other two
    // channels it is 0.
    for (int c = 0; c < 3; ++c)
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
                source.m_planes[c][y][x] = magenta(x, y) == (c != 1) ? 65535 : 0;
    // These own only the arrays of row pointers. The samples stay with source, which must live
    // until the file is written.
    std::unique_ptr<unsigned short*[]> rows[3];
    for (int c = 0; c < 3; ++c)
        rows[c].reset(source.m_planes[c].getLPA());
    const std::string path = dir.file("scan.cin");
    CCineon cin;
    ASSERT_FALSE(cin.Open(path, "w").isError());
    // Height comes before width here as well. Full scale has to survive ten bits: 65535 >> 6 is
    // 1023, which the reader must widen to 65535 again.
    ASSERT_FALSE(cin.WriteCineonFromSepRGB16(rows[0].get(), rows[1].get(), rows[2].get(), 4, 6, Kivo::ByteOrderSGI,
                                             CCineon::CONV16TO10_SHIFT6, nullptr, nullptr, nullptr)
                     .isError());
    // The file is closed before it is read, so that no written data is still waiting in a buffer.
    ASSERT_FALSE(cin.Close().isError());
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        expectChecker(read(path, method));
        EXPECT_EQ(ZR_FIDO, reader.imgInfo().type);
    }
}

TEST_F(ImgReaderFacade, TiffSgiTargaByMagicAndExtension)
{
    struct Case
    {
        const char* name;
        const char* dataType;
        ZRImgType type;
        bool mayBeFlipped;
    } cases[] = {{"still.tif", "uint16", ZR_TIFF, false},
                 {"still.sgi", "uint16", ZR_SGI, false},
                 {"still.tga", "uint8", ZR_TGA, true}};
    // The files are collected first and written in one batch, so the tool is not started
    // separately for each case.
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases)
        files.push_back({dir.file(c.name), c.dataType});
    ASSERT_TRUE(writeCheckers(files));
    for (const Case& c : cases)
    {
        const std::string path = dir.file(c.name);
        // A new reader for the probe, so that its result cannot come from an image or type left by
        // the previous case.
        ImgReader probe;
        ZRImgInfo info;
        const ErrorValue header = probe.readHeader(path, &info, Ravell::Alignment(), allocator);
        ASSERT_FALSE(header.isError()) << header.getMsg();
        EXPECT_EQ(6, info.width);
        for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
        {
            // Only the Targa case may arrive upside down; for the other two a flipped image is an
            // error.
            expectChecker(read(path, method), c.mayBeFlipped);
            EXPECT_EQ(c.type, reader.imgInfo().type) << c.name;
        }
    }
}

TEST_F(ImgReaderFacade, SoftimagePicByMagicAndExtension)
{
    // big-endian header: magic, width and height, full frame, one uncompressed RGB packet
    std::string pic(108, '\0');
    const unsigned char magic[4] = {0x53, 0x80, 0xF6, 0x34};
    std::memcpy(&pic[0], magic, 4);
    // Width and height are 16-bit big-endian fields at offsets 92 and 94, so small values go into
    // the second byte of each.
    pic[93] = 6;
    pic[95] = 4;
    pic[101] = 3;
    // The packet descriptor reads: 0, no further packet follows; 8 bits per sample; 0,
    // uncompressed; 0xE0, the channel bits for red (0x80), green (0x40) and blue (0x20). The
    // pixels follow directly at offset 108.
    const unsigned char packet[4] = {0, 8, 0, 0xE0};
    std::memcpy(&pic[104], packet, 4);
    // The explicit length of 3 is needed because the green pixel starts with a zero byte and would
    // otherwise be an empty string.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            pic += magenta(x, y) ? std::string("\xFF\x00\xFF", 3) : std::string("\x00\xFF\x00", 3);
    const std::string path = dir.file("still.pic");
    testsupport::writeFile(path, pic);
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        Ravell::img<unsigned short> image = read(path, method);
        // expectChecker() does not fit here, since it wants 65535 for full scale and this reader
        // delivers 0xFF00, which is 65280.
        ASSERT_EQ(3, image.m_dc);
        ASSERT_EQ(6, image.m_planes[0].DX());
        ASSERT_EQ(4, image.m_planes[0].DY());
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 6; ++x)
            {
                // 8-bit PIC samples are shifted up by 8 bits
                ASSERT_EQ(magenta(x, y) ? 0xFF00 : 0, image.m_planes[0][y][x]);
                ASSERT_EQ(magenta(x, y) ? 0 : 0xFF00, image.m_planes[1][y][x]);
            }
        EXPECT_EQ(ZR_PICT, reader.imgInfo().type);
        EXPECT_EQ(ZR_PICT, reader.currentType());
    }
    ZRImgInfo info;
    ASSERT_FALSE(reader.readHeader(path, &info, Ravell::Alignment(), allocator).isError());
    EXPECT_EQ(6, info.width);
    EXPECT_EQ(4, info.height);
}

TEST_F(ImgReaderFacade, ExtensionAliases)
{
    // Covers second spellings (.tiff, .rgb) and mixed case. The files are read by extension below,
    // so their magic cannot make up for an alias the lookup does not know.
    struct Case
    {
        const char* name;
        const char* dataType;
        ZRImgType type;
    } cases[] = {{"a.tiff", "uint16", ZR_TIFF},
                 {"b.TIF", "uint16", ZR_TIFF},
                 {"c.rgb", "uint16", ZR_SGI},
                 {"d.Tga", "uint8", ZR_TGA}};
    std::vector<std::pair<std::string, std::string>> files;
    for (const Case& c : cases)
        files.push_back({dir.file(c.name), c.dataType});
    ASSERT_TRUE(writeCheckers(files));
    for (const Case& c : cases)
    {
        const std::string path = dir.file(c.name);
        read(path, ImgReader::READ_BY_EXTENSION);
        EXPECT_EQ(c.type, reader.imgInfo().type) << c.name;
        EXPECT_EQ(6, reader.imgInfo().width) << c.name;
    }
}

TEST_F(ImgReaderFacade, MagicDecidesOverTheExtension)
{
    const std::string tiffNamedDpx = dir.file("x.dpx");
    // oiiotool picks the output format from the file name, so the TIFF is written under its own
    // extension and renamed afterwards.
    ASSERT_TRUE(writeChecker(tiffNamedDpx + ".tif", "uint16"));
    std::rename((tiffNamedDpx + ".tif").c_str(), tiffNamedDpx.c_str());
    expectChecker(read(tiffNamedDpx, ImgReader::READ_BY_MAGIC));
    EXPECT_EQ(ZR_TIFF, reader.imgInfo().type);
    // by extension the DPX reader gets the TIFF file and refuses it
    EXPECT_NE("<no error>", messageOf([&] { read(tiffNamedDpx, ImgReader::READ_BY_EXTENSION); }));
}

TEST_F(ImgReaderFacade, DpxTiffDpxRecreatesTheHeldImage)
{
    const std::string dpx = dir.file("a.dpx");
    const std::string tif = dir.file("b.tif");
    ASSERT_TRUE(writeCheckers({{dpx, "uint10"}, {tif, "uint16"}}));
    read(dpx, ImgReader::READ_BY_MAGIC);
    // Kept only for comparing addresses; the pointer must not be used once a read of another type
    // may have replaced the object.
    const Ravell::img<unsigned short>* first = reader.heldImage();
    read(dpx, ImgReader::READ_BY_MAGIC);
    EXPECT_EQ(first, reader.heldImage()); // two DPX reads share the image object
    EXPECT_EQ(ZR_DPX, reader.currentType());
    expectChecker(read(tif, ImgReader::READ_BY_MAGIC));
    EXPECT_EQ(ZR_TIFF, reader.currentType());
    // Only the type and the pixels are checked after the way back. A new object could be given the
    // address of an earlier one, so comparing pointers would prove nothing here.
    expectChecker(read(dpx, ImgReader::READ_BY_MAGIC));
    EXPECT_EQ(ZR_DPX, reader.currentType());
}

TEST_F(ImgReaderFacade, HeaderlessRaw)
{
    // A sample's value tells its place: channel 2, row 3, column 5 holds 2035. Swapped channels,
    // rows or columns would therefore show up in the comparison.
    std::vector<uint16_t> interleaved;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            for (int c = 0; c < 3; ++c)
                interleaved.push_back((uint16_t)(1000 * c + 10 * y + x));
    const std::string path = dir.file("plain.raw");
    testsupport::writeFile(path, std::string(10, '\x55') + pack16(interleaved));
    // The file says nothing about itself, so the layout is set beforehand: 6 x 4 pixels, 16 bits,
    // 10 leading bytes to skip, 3 channels. The setting stays with the reader for the later reads
    // of this test.
    reader.setRawImageData(6, 4, 16, 10, 3);
    for (ImgReader::READ_METHOD method : {ImgReader::READ_BY_MAGIC, ImgReader::READ_BY_EXTENSION})
    {
        Ravell::img<unsigned short> image = read(path, method);
        ASSERT_EQ(3, image.m_dc);
        for (int c = 0; c < 3; ++c)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 6; ++x)
                    ASSERT_EQ(1000 * c + 10 * y + x, image.m_planes[c][y][x]);
        EXPECT_EQ(0, reader.imgInfo().width); // raw files leave the information empty
        EXPECT_EQ(ZR_UNKNOWN, reader.currentType());
    }

    // raw data that happens to start with the SGI magic is taken for SGI when detecting by magic
    const std::string sgiLike = dir.file("sgi_like.raw");
    // Two magic bytes and eight filler bytes again make 10, so the same raw settings fit this
    // file.
    testsupport::writeFile(sgiLike, std::string("\x01\xDA", 2) + std::string(8, '\x55') + pack16(interleaved));
    EXPECT_NE("<no error>", messageOf([&] { read(sgiLike, ImgReader::READ_BY_MAGIC); }));
    EXPECT_EQ(3, read(sgiLike, ImgReader::READ_BY_EXTENSION).m_dc);

    // This reader never got the raw settings. The expected text shows how errors nest: the
    // outermost message stands first, and each deeper cause follows on its own line after "  - ".
    ImgReader unset;
    EXPECT_EQ(
        "Error reading image '" + path + "'\n  - Could not read input image \"" + path +
            "\"\n  - Failed to read RAW file " + path +
            ".\n  - mRaw.open() failed.\n  - RAW parameters were not all set (0 x 0 x0 x 0).",
        messageOf([&] { unset.readImage(path, ImgReader::READ_BY_EXTENSION, 0, Ravell::Alignment(), allocator); }));
}

// ---- the held image object

TEST_F(ImgReaderFacade, HeldImageFollowsTheType)
{
    EXPECT_EQ(ZR_UNKNOWN, reader.currentType());
    const std::string a = dir.file("a.kvo");
    const std::string b = dir.file("b.norva");
    testsupport::writeFile(a, kvoV3(headerV3(16, 2, 1, 16, 2), pack12(samples12(32))));
    testsupport::writeFile(b, norva(2, 4, 2, 1, samples12(8)));

    read(a, ImgReader::READ_BY_MAGIC);
    // The object is expected to stay while the type stays, so the address must be the same after
    // the second read.
    const Ravell::img<unsigned short>* first = reader.heldImage();
    read(a, ImgReader::READ_BY_MAGIC);
    EXPECT_EQ(first, reader.heldImage()); // same type: kept
    read(b, ImgReader::READ_BY_MAGIC);
    EXPECT_EQ(ZR_NORVA, reader.currentType());
    read(a, ImgReader::READ_BY_MAGIC);
    EXPECT_EQ(ZR_KIVORAW, reader.currentType());

    // a plain image survives only requests for type 0
    reader.createImage(ZR_YUV);
    EXPECT_EQ(ZR_UNKNOWN, reader.currentType());
    const Ravell::img<unsigned short>* plain = reader.heldImage();
    EXPECT_EQ(nullptr, dynamic_cast<const ZRImage*>(plain));
    reader.createImage(ZR_UNKNOWN);
    EXPECT_EQ(plain, reader.heldImage());
}

TEST_F(ImgReaderFacade, ReturnedImageSharesTheHeldPlanes)
{
    const std::string a = dir.file("share.kvo");
    testsupport::writeFile(a, kvoV3(headerV3(16, 2, 4, 16, 2), pack16(samples12(32))));
    Ravell::img<unsigned short> image = read(a, ImgReader::READ_BY_EXTENSION);
    // Equal row pointers mean that both images use the same sample memory: no copy was made, and a
    // change through one shows in the other.
    EXPECT_EQ(reader.heldImage()->m_planes[0][0], image.m_planes[0][0]);
}

// ---- error texts of the facade's chains

TEST_F(ImgReaderFacade, ReadImageErrors)
{
    const std::string missing = dir.file("missing.dpx");
    EXPECT_EQ("Error reading image '" + missing + "'\n  - File \"" + missing + "\" does not exist.",
              messageOf([&] { read(missing, ImgReader::READ_BY_MAGIC); }));

    // The outer line names the pattern as the caller gave it, the inner one the file made from it
    // with number 12.
    const std::string pattern = dir.file("clip_####.dpx");
    EXPECT_EQ("Error reading image '" + pattern + "'\n  - File \"" + dir.file("clip_0012.dpx") + "\" does not exist.",
              messageOf([&] { read(pattern, ImgReader::READ_BY_MAGIC, 12); }));

    // "plain text" matches no magic, so the reader turns to the extension, and the error is about
    // that.
    const std::string qnt = dir.file("x.qnt");
    testsupport::writeFile(qnt, "plain text");
    EXPECT_EQ("Error reading image '" + qnt + "'\n  - Unknown file extension 'qnt'.",
              messageOf([&] { read(qnt, ImgReader::READ_BY_MAGIC); }));

    const std::string hvd = dir.file("x.hvd");
    testsupport::writeFile(hvd, "plain text");
    EXPECT_EQ("Error reading image '" + hvd + "'\n  - readAccomYuv not yet implemented.",
              messageOf([&] { read(hvd, ImgReader::READ_BY_EXTENSION); }));

    // a Targa-named file that is none: the Targa reader's own error follows the outer line
    const std::string corruptKvo = dir.file("short.kvo");
    // Four bytes are enough to be recognised by magic, so the error comes from reading the header
    // that should follow.
    testsupport::writeFile(corruptKvo, "KIVO");
    EXPECT_EQ("Error reading image '" + corruptKvo +
                  "'\n  - readHeader failed.\n  - Error reading header.\n  - Read "
                  "over end of file.",
              messageOf([&] { read(corruptKvo, ImgReader::READ_BY_MAGIC); }));
}

TEST_F(ImgReaderFacade, ReadBasedOnTypeErrors)
{
    // The file exists and its extension is unknown, so the messages depend on the requested type
    // alone.
    const std::string path = dir.file("frame.xyz");
    testsupport::writeFile(path, "data");
    // Types are given by number because 19 lies outside the list. Type 0 asks for a choice by
    // extension and fails on 'xyz', while 8, 9 and 17 to 19 are refused as types. The line "Error
    // reading image" is absent, as readImage() adds it and is not involved here.
    struct Case
    {
        int type;
        const char* message;
    } cases[] = {
        {7, "YUV reading not yet implemented."},
        {10, "RANDOM reading not yet implemented."},
        {11, "FULLFRAME reading not yet implemented."},
        {12, "AQUAMAT reading not yet implemented."},
        {13, "SCSIVIDEO reading not yet implemented."},
        {14, "HDTVYUV reading not yet implemented."},
        {8, "readBasedOnType: unknown image type 'xyz'."},
        {9, "readBasedOnType: unknown image type 'xyz'."},
        {17, "readBasedOnType: unknown image type 'xyz'."},
        {18, "readBasedOnType: unknown image type 'xyz'."},
        {19, "readBasedOnType: unknown image type 'xyz'."},
        {0, "Unknown file extension 'xyz'."},
        {15, "readAccomYuv not yet implemented."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.message, messageOf(
                                 [&] {
                                     reader.readBasedOnType(path, static_cast<ZRImgType>(c.type), false,
                                                            Ravell::Alignment(), allocator);
                                 }))
            << c.type;
}

namespace
{
// Keeps the process log's lines as "TAG: text" while it lives, besides the usual outputs.
class LogLines : public BasicLoggerOutput
{
public:
    // Registering in the constructor means that lines logged earlier are not kept.
    LogLines() : BasicLoggerOutput("lines") { LoggerSingleton::Instance()->addOutputModule(this); }
    ~LogLines() override
    {
        BasicLogger* logger = LoggerSingleton::Instance();
        // The list is emptied to take this object out before it is destroyed, since the logger
        // would otherwise keep a pointer to it. The console and file outputs are then put back
        // where they exist.
        logger->clearOutputModuleList();
        if (LoggerSingleton::mConsole)
            logger->addOutputModule(LoggerSingleton::mConsole);
        if (LoggerSingleton::mFile)
            logger->addOutputModule(LoggerSingleton::mFile);
    }
    void print(const char* text) override
    {
        // The lock keeps the list intact if one thread logs while another counts.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pieces.push_back(text);
    }
    // pieces of a line: time stamp, " TAG: ", text, end of line
    int errorLinesWith(const std::string& part) const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        int n = 0;
        // Steps from line to line, four pieces at a time: with eight pieces, i = 0 looks at tag 1
        // and text 2, and i = 4 at tag 5 and text 6. The bound lets a last line count even if its
        // end piece is not there yet.
        for (size_t i = 0; i + 2 < m_pieces.size(); i += 4)
            if (m_pieces[i + 1].find("ERR") != std::string::npos && m_pieces[i + 2].find(part) != std::string::npos)
                ++n;
        return n;
    }

private:
    // Mutable, so that the const counting method can lock it.
    mutable std::mutex m_mutex;
    std::vector<std::string> m_pieces;
};
} // namespace

TEST_F(ImgReaderFacade, HeaderOfNoFileYetIsNoLoggedError)
{
    ZRImgInfo info;
    const std::string missing = dir.file("missing.dpx");
    // A local object, so the logger's outputs are put back when the test ends, also after a failed
    // check.
    LogLines log;
    // the caller still learns there is no header
    EXPECT_EQ("Failed to open file '' in mode 'rb'.\n  - Could not open file \"\" in mode 'rb'.",
              reader.readHeader("", &info, Ravell::Alignment(), allocator).getMsg());
    // The same words are in the returned error, so this shows that the error was handed back
    // without being logged.
    EXPECT_EQ(0, log.errorLinesWith("Could not open file"));
    // a named file that is missing is still an error of the log
    EXPECT_TRUE(reader.readHeader(missing, &info, Ravell::Alignment(), allocator).isError());
    // Exactly one line: the message must not be logged again on its way up through the callers.
    EXPECT_EQ(1, log.errorLinesWith("Could not open file \"" + missing + "\""));
}

TEST_F(ImgReaderFacade, ReadHeaderErrors)
{
    ZRImgInfo info;
    const std::string missing = dir.file("missing.kvo");
    EXPECT_EQ("Failed to open file '" + missing + "' in mode 'rb'.\n  - Could not open file \"" + missing +
                  "\" in mode 'rb'.",
              reader.readHeader(missing, &info, Ravell::Alignment(), allocator).getMsg());

    // The extension is put into lower case before the lookup, so the message says 'qnt', while the
    // path keeps its spelling.
    const std::string qnt = dir.file("x.QNT");
    testsupport::writeFile(qnt, "plain text");
    EXPECT_EQ("Failed to open file '" + qnt + "' in mode 'rb'.\n  - Unknown file extension 'qnt'.",
              reader.readHeader(qnt, &info, Ravell::Alignment(), allocator).getMsg());

    const std::string hvd = dir.file("x.hvd");
    testsupport::writeFile(hvd, "plain text");
    EXPECT_EQ("Failed to open file '" + hvd + "' in mode 'rb'.\n  - readAccomYuv not yet implemented.",
              reader.readHeader(hvd, &info, Ravell::Alignment(), allocator).getMsg());

    const std::string kvo = dir.file("bad.kvo");
    // The header is complete but carries image type 3, from which no data size can be worked out,
    // so the probe fails before the absent pixel data matters. The outer line still speaks of
    // opening the file, as it heads the later failures too.
    testsupport::writeFile(kvo, kvoV3(headerV3(16, 2, 3, 16, 2), ""));
    EXPECT_EQ("Failed to open file '" + kvo +
                  "' in mode 'rb'.\n  - readHeader failed.\n  - Could not retrieve image "
                  "data size from KIVORAW header V3\n  - unknown image type 3",
              reader.readHeader(kvo, &info, Ravell::Alignment(), allocator).getMsg());
}

TEST_F(ImgReaderFacade, TruncatedCameraRawFilesAreRefusedWithoutCrash)
{
    const std::string full = kvoV3(headerV3(32, 4, 1, 32, 4), pack12(samples12(128)));
    const std::string norvaFull = norva(2, 8, 4, 1, samples12(32));
    // With 0 and 3 bytes not even the four-byte magic is complete, so there the .kvo extension has
    // to select the reader.
    for (size_t cut : {0ul, 3ul, 16ul, 500ul, 4095ul, 4096ul, 4100ul})
    {
        const std::string kvo = dir.file("cut.kvo");
        testsupport::writeFile(kvo, full.substr(0, cut));
        EXPECT_NE("<no error>", messageOf([&] { read(kvo, ImgReader::READ_BY_MAGIC); })) << cut;
        const std::string nrv = dir.file("cut.norva");
        // Most cuts could exceed this small file and leave it whole, so the length is capped at
        // one byte less than the full size. That way at least the last byte is missing.
        testsupport::writeFile(nrv, norvaFull.substr(0, std::min(cut, norvaFull.size() - 1)));
        EXPECT_NE("<no error>", messageOf([&] { read(nrv, ImgReader::READ_BY_EXTENSION); })) << cut;
    }
}
