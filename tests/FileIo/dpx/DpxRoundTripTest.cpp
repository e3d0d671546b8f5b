/*
 * Writes a patterned image of 7 rows and 11 columns through OstraImgWriteOpDpx, reads the file
 * back with readDpx and compares the samples with what the stored codes should expand to. The
 * parameter list varies plane count, bit depth, shift and byte order, while the helpers for
 * building, writing and reading come from DpxTestSupport.h. Unequal row and column counts let
 * swapped dimensions show up.
 */
#include <gtest/gtest.h>

#include "DpxTestSupport.h"

using namespace dpxtest;

namespace
{
struct RoundTripCase
{
    int channels;
    long bitDepth;
    long shift;
    Kivo::ByteOrder order;
};

class DpxRoundTrip : public ::testing::TestWithParam<RoundTripCase>
{
};

TEST_P(DpxRoundTrip, WrittenFileReadsBackTheCodes)
{
    const RoundTripCase c = GetParam();
    testsupport::ScratchDir dir("dpx-roundtrip");
    auto im = makeImage(c.channels, 7, 11);
    fillPattern(*im);
    DirAccessor files(dir.path());
    Ravell::OstraImgWriteOpDpx<unsigned short> op(*im, files.accessor());
    op.setBitDepth(c.bitDepth);
    op.setConversion(c.shift, nullptr, nullptr, nullptr, nullptr);
    op.byteOrder = c.order;
    // The name goes in without an extension; the op appends .dpx, which is why the file is read as
    // frame.0001.dpx.
    ErrorValue ev = op.write("frame.0001");
    ASSERT_FALSE(ev.isError()) << ev.getMsg();

    ReadResult r = readDpx(dir.file("frame.0001.dpx"));
    ASSERT_FALSE(r.ev.isError()) << r.ev.getMsg();
    EXPECT_EQ(r.info.width, 11);
    EXPECT_EQ(r.info.height, 7);
    EXPECT_EQ(r.info.depth, c.bitDepth);
    // Compares three planes, so the alpha samples of the four-channel cases go unchecked.
    for (int p = 0; p < 3; ++p)
        for (int y = 0; y < 7; ++y)
            for (int x = 0; x < 11; ++x)
            {
                // one channel reads as grey: the same value in all three planes
                const unsigned short v = im->m_planes[c.channels == 1 ? 0 : p][y][x];
                // At 16 bits the sample returns unchanged. At 10 bits 0x0401 is stored as 16 with
                // shift 6, which reads as 1025, and as 1 with shift 0, which reads as 64.
                unsigned short expected = v;
                if (c.bitDepth == 10)
                    expected = scaleCode(c.shift == 6 ? (v >> 6) : (v & 0x3FF), 10);
                ASSERT_EQ(r.image->m_planes[p][y][x], expected) << "plane " << p << " at " << x << "," << y;
            }
}

INSTANTIATE_TEST_SUITE_P(Variants, DpxRoundTrip,
                         ::testing::Values(RoundTripCase{3, 10, 6, Kivo::ByteOrderBigEndian},
                                           RoundTripCase{3, 10, 0, Kivo::ByteOrderLittleEndian},
                                           RoundTripCase{3, 16, 0, Kivo::ByteOrderBigEndian},
                                           RoundTripCase{3, 16, 0, Kivo::ByteOrderLittleEndian},
                                           RoundTripCase{4, 10, 6, Kivo::ByteOrderBigEndian},
                                           RoundTripCase{4, 16, 0, Kivo::ByteOrderLittleEndian},
                                           RoundTripCase{1, 16, 0, Kivo::ByteOrderBigEndian},
                                           RoundTripCase{1, 16, 0, Kivo::ByteOrderLittleEndian},
                                           RoundTripCase{1, 10, 6, Kivo::ByteOrderBigEndian},
                                           RoundTripCase{1, 10, 0, Kivo::ByteOrderLittleEndian}));
} // namespace
