/*
 * Checks the functions that work on a header as a whole: accepting the root fields, resetting a
 * header, computing data sizes and copying raw bytes into the structures. Around them are tests of
 * helpers for section names, time codes, frame rates and the name of a header backup file. Most
 * tests build a header in memory, change a few fields and compare the result or the complete error
 * text. The expected byte patterns assume a little-endian machine.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "FileIo/Kivo/KivoFileHeader.h"
#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "SequenceParser/ImageBrowserOutput.h"

using namespace Kivo;

namespace
{
// The magic is given as text and copied as bytes, so a case can state what would stand in the
// file. It must supply at least four characters. The other three are ordinary numbers.
RootInformation root(const char* magic, U32 byteOrder, U32 size, U32 version)
{
    RootInformation r;
    std::memcpy(&r.magic, magic, 4);
    r.byteOrder = byteOrder;
    r.headerSize = size;
    r.headerVersion = version;
    return r;
}
} // namespace

// Versions 1 and 2 go with 512 bytes, 3 and later with 4096. The checks stop at the first failure:
// byte order, then magic, then version and size.
TEST(KivoHeaderFrame, RootChecksInOrder)
{
    struct Case
    {
        RootInformation root;
        const char* message; // empty: accepted
    } cases[] = {
        {root("KIVO", KIVO_LITTLEEND, 4096, 3), ""},
        {root("KIVO", KIVO_LITTLEEND, 512, 1), ""},
        {root("KIVO", KIVO_LITTLEEND, 512, 2), ""},
        {root("KIVO", KIVO_LITTLEEND, 4096, 7), ""},
        // the byte order is checked before the magic
        {root("XXXX", 0x12345678, 4096, 3), "Non little endian byte order not supported yet."},
        {root("KIVX", KIVO_LITTLEEND, 4096, 3), "Bad magic number."},
        {root("KIVO", KIVO_LITTLEEND, 4096, 2), "Version 02 / Size 04096 mismatch. Should be 512 bytes."},
        {root("KIVO", KIVO_LITTLEEND, 512, 0), "Unknown version 00."},
        {root("KIVO", KIVO_LITTLEEND, 512, 3), "Version 03 / Size 00512 mismatch. Should be 4096 bytes."},
    };
    for (const Case& c : cases)
    {
        ErrorValue e = checkKivoFile(c.root);
        // An empty message marks an accepted header, so its first character tells whether an error
        // is due.
        EXPECT_EQ(e.isError(), c.message[0] != 0) << c.message;
        if (e.isError())
        {
            EXPECT_EQ(e.getMsg(), c.message);
        }
    }
}

TEST(KivoHeaderFrame, ResetFillsEveryByteAfterRoot)
{
    KivoFileHeaderV3 h;
    // Starting from zeros makes a byte that reset leaves out visible, because the loop below
    // expects 0xFF.
    std::memset(&h, 0, sizeof(h));
    reset(h);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&h);
    // The expected bytes are the magic, the byte order mark, 4096 as 00 10 00 00 and version 3.
    // The length is given explicitly since the literal contains zero bytes.
    EXPECT_EQ(0, std::memcmp(bytes, "KIVO\x12\x34\x56\x78\x00\x10\x00\x00\x03\x00\x00\x00", 16));
    for (size_t i = 0x10; i < 0x1000; ++i)
        ASSERT_EQ(0xFF, bytes[i]) << i;
    EXPECT_FALSE(checkKivoFile(h.rootInformation).isError());
}

TEST(KivoHeaderFrame, ImageDataSizes)
{
    KivoFileHeaderV3 h;
    reset(h);
    h.imageDataInformation.imageWidth = 2880;
    h.imageDataInformation.imageHeight = 1620;
    h.imageDataInformation.fullImage = {0, 0, 3424, 2202};
    h.imageDataInformation.dataType = KIVO_IT_BAYER12BITPACKED;
    // Starts with a nonzero value so that a function which does not write its result would be
    // noticed.
    unsigned size = 1;
    EXPECT_FALSE(getImageDataSize(h, size).isError());
    // 2880 x 1620 is 4665600 pixels, and 12 packed bits are one and a half bytes each. The full
    // image uses the same rule with its own sides.
    EXPECT_EQ(6998400u, size);
    EXPECT_FALSE(getFullImageDataSize(h, size).isError());
    EXPECT_EQ(11309472u, size);

    h.imageDataInformation.dataType = KIVO_IT_BAYER16BIT;
    EXPECT_FALSE(getImageDataSize(h, size).isError());
    EXPECT_EQ(2880u * 1620u * 2u, size);
    h.imageDataInformation.dataType = KIVO_IT_BAYER12BITIN16BITLSB;
    EXPECT_FALSE(getImageDataSize(h, size).isError());
    EXPECT_EQ(2880u * 1620u * 2u, size);

    // An unknown type gives an error and also sets the size to 0, so the result of the previous
    // call does not survive.
    h.imageDataInformation.dataType = 3;
    ErrorValue e = getImageDataSize(h, size);
    EXPECT_TRUE(e.isError());
    EXPECT_EQ("unknown image type 3", e.getMsg());
    EXPECT_EQ(0u, size);

    KivoFileHeader old;
    std::memset(&old, 0, sizeof(old));
    // In the old header the version number takes the place of the data type. 100 x 10 pixels need
    // 1500 bytes in version 1 and 2000 in version 2.
    old.rootInformation.headerVersion = 1;
    old.width = 100;
    old.height = 10;
    EXPECT_FALSE(getImageDataSize(old, size).isError());
    EXPECT_EQ(1500u, size);
    old.rootInformation.headerVersion = 2;
    EXPECT_FALSE(getImageDataSize(old, size).isError());
    EXPECT_EQ(2000u, size);
    // data type 4 exists only from version 3 on
    old.rootInformation.headerVersion = 4;
    EXPECT_EQ("unknown image type 4", getImageDataSize(old, size).getMsg());
}

TEST(KivoHeaderFrame, SectionNames)
{
    const char* names[] = {"Root Information",          "Image Data Information", "Image Content Information",
                           "Camera Device Information", "Lens Data Information",  "VFX Information",
                           "Clip Information",          "Sound Information",      "Master TC"};
    // The enum values serve as indices into the list, so the order of the names is fixed. The
    // first value past the end must still give a text.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(names[i], toString(static_cast<KivoRawHeaderInfoType>(i)));
    EXPECT_EQ("unknown", toString(static_cast<KivoRawHeaderInfoType>(9)));
}

TEST(KivoHeaderFrame, TimeCodeRecordEquality)
{
    TC_Struct a;
    std::memset(&a, 0, sizeof(a));
    a.timeCode = 0x01020304;
    a.timeBase = 25000;
    // Each comparison starts from an equal copy and changes one field, which shows that drop frame
    // and user bits take part in the equality.
    TC_Struct b = a;
    EXPECT_TRUE(a == b);
    b.dropFrame = 1;
    EXPECT_FALSE(a == b);
    b = a;
    b.userBits = 7;
    EXPECT_FALSE(a == b);
}

TEST(KivoHeaderFrame, ConvertToTimeCode)
{
    // Each byte holds two decimal digits, so 0x30 means 30 seconds and not 48.
    TimeCode tc = convertToTimeCode(0x10203004, 25);
    EXPECT_EQ(10, tc.getHours());
    EXPECT_EQ(20, tc.getMinutes());
    EXPECT_EQ(30, tc.getSeconds());
    EXPECT_EQ(4, tc.getFrames());
    EXPECT_EQ(TimeCode::FR_25, tc.getFrameRate());
    EXPECT_TRUE(tc.isValid());

    // The digits are the same as before, but a rate of 50 has no matching constant, and that alone
    // makes the time code invalid.
    TimeCode unsupported = convertToTimeCode(0x10203004, 50);
    EXPECT_EQ("--:--:--.--", unsupported.asText());
    EXPECT_EQ(TimeCode::FR_NONE, unsupported.getFrameRate());
    EXPECT_FALSE(unsupported.isValid());
}

TEST(KivoHeaderFrame, SmpteFrameRates)
{
    const std::vector<double> expected = {23.976, 24, 25, 29.97, 30, 59.94, 60};
    EXPECT_EQ(expected, getSMPTE_FrameRates());
    EXPECT_TRUE(isExactSMPTE_FrameRate(29.97));
    // A deviation of one ten-millionth still counts as exact, and a rate between two entries does
    // not.
    EXPECT_TRUE(isExactSMPTE_FrameRate(24.0000001));
    EXPECT_FALSE(isExactSMPTE_FrameRate(26));

    // A value no lookup would produce. It is still there after the first call, because an exact
    // match returns the table rate without writing the index.
    int index = 42;
    EXPECT_EQ(24, getNearestSMPTE_FrameRate(24.0000001, &index));
    EXPECT_EQ(42, index);
    // 26 is 1 away from 25 and 3.97 away from 29.97, so entry 2 is chosen and the index is
    // written.
    EXPECT_EQ(25, getNearestSMPTE_FrameRate(26, &index));
    EXPECT_EQ(2, index);
    EXPECT_EQ(24, getNearestSMPTE_FrameRate(24.5, &index)); // a tie goes to the first rate
    EXPECT_EQ(1, index);
    // The index pointer may be null. Rates beyond the table end go to the last entry.
    EXPECT_EQ(60, getNearestSMPTE_FrameRate(100, nullptr));
    // half of a table rate is simply nearest to the smallest rate
    EXPECT_EQ(23.976, getNearestSMPTE_FrameRate(12, &index));
    EXPECT_EQ(0, index);
}

TEST(KivoHeaderFrame, LoadHeaderCopiesFileBytes)
{
    unsigned char bytes[4096];
    // Each byte holds the low eight bits of its own offset, so a loaded field reveals where it was
    // read. The image width 0x17161514 comes from offset 0x14, lowest byte first.
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = (unsigned char)i;
    KivoFileHeaderV3 h;
    loadHeader(bytes, sizeof(bytes), h);
    EXPECT_EQ(0x17161514u, h.imageDataInformation.imageWidth);
    EXPECT_EQ(0xABAAA9A8u, h.cameraDeviceInformation.masterTc.timeCode);

    RootInformation r;
    std::memset(&r, 0, sizeof(r));
    // Eight bytes cover the magic and the byte order. The header size keeps the zero set before,
    // so callers have to initialise a header they fill partly.
    loadHeader(bytes, 8, r); // a short read leaves the rest untouched
    EXPECT_EQ(0x07060504u, r.byteOrder);
    EXPECT_EQ(0u, r.headerSize);
}

TEST(KivoHeaderFrame, HeaderBackupFileName)
{
    ImageBrowserOutput sequence;
    // A sequence that has not been set up gives an empty name.
    EXPECT_EQ("", getHeaderBackupFileName(sequence));
    sequence.setSequenceName(SequenceName("/shots", "clip_", 4, ".kvo"));
    sequence.setFirstFrame(10);
    sequence.setLastFrame(20);
    ASSERT_TRUE(sequence.isValid());
    // The four frame digits turn into four hash signs. First and last frame are put between them
    // and the extension, and the suffix comes at the end.
    EXPECT_EQ("/shots/clip_####.10_20.kvo.headers", getHeaderBackupFileName(sequence));
    // only the last occurrence of the extension is replaced
    sequence.setSequenceName(SequenceName("/kvo/kvo", "kvo_", 3, ".kvo"));
    EXPECT_EQ("/kvo/kvo/kvo_###.10_20.kvo.headers", getHeaderBackupFileName(sequence));
}
