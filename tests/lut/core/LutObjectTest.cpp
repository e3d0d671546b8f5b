/*
 * Checks how a lookup table object manages its storage, dimensions and name, through the base
 * ZRlut template and its one-, three- and four-channel views. Tests build small tables, change
 * them by adjusting, copying, assigning, swapping index bytes or reading text, and then look at
 * values, dimensions and channel pointers. Calls that return an ErrorValue are checked by flag and
 * message, while constructors and SwapShortLutIdx report through the shared log capture. The
 * fixture empties that capture before each test, and the log expectations depend on it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"

namespace
{

typedef ZRlut<unsigned short> Lut16;

// Fills channel c, index i with base + 1000 c + i.
template <typename T>
void fillPattern(ZRlut<T>& lut, unsigned long base = 1)
{
    // With base 1, channel 2 index 5 gets 2006. Beyond 1000 entries the channels overlap in value
    // (channel 0 index 1000 and channel 1 index 0 both get 1001), so a mix-up of channels could
    // then go unnoticed.
    for (unsigned long c = 0; c < lut.getNoOfChan(); ++c)
        for (unsigned long i = 0; i < lut.getDepth(); ++i)
            lut.setValue(c, i, T(base + 1000 * c + i));
}

// The base must match the one given to fillPattern. A mismatch ends this helper but not the
// calling test, because ASSERT_EQ returns from the function it stands in.
template <typename T>
void expectPattern(const ZRlut<T>& lut, unsigned long base = 1)
{
    for (unsigned long c = 0; c < lut.getNoOfChan(); ++c)
        for (unsigned long i = 0; i < lut.getDepth(); ++i)
            ASSERT_EQ(lut.getValue(c, i), T(base + 1000 * c + i)) << "channel " << c << " index " << i;
}

class LutObjectTest : public ::testing::Test
{
protected:
    void SetUp() override { LutLogCapture::instance().clear(); }
    LutLogCapture& log() { return LutLogCapture::instance(); }
};

TEST_F(LutObjectTest, ConstructedLutIsZeroedWithEmptyName)
{
    Lut16 lut(1, 4096);
    EXPECT_EQ(lut.getNoOfChan(), 1u);
    EXPECT_EQ(lut.getDepth(), 4096u);
    EXPECT_FALSE(lut.empty());
    EXPECT_EQ(lut.getName(), "");
    ASSERT_NE(lut.getValues(), nullptr);
    for (unsigned long i = 0; i < 4096; ++i)
        ASSERT_EQ(lut.getValue(0, i), 0);
}

TEST_F(LutObjectTest, ChannelsLieInOneBlock)
{
    ZRlut<double> lut(4, 10);
    // The offset counts elements, not bytes: with depth 10, channel 3 starts 30 doubles after
    // channel 0.
    for (unsigned long c = 0; c < 4; ++c)
        EXPECT_EQ(lut.getValue(c), lut.getValue(0) + c * 10);
}

TEST_F(LutObjectTest, DefaultDimensions)
{
    Lut16 lut;
    EXPECT_EQ(lut.getNoOfChan(), 3u);
    EXPECT_EQ(lut.getDepth(), 65536u);
    EXPECT_EQ(ZR1ChanLut<float>().getNoOfChan(), 1u);
    EXPECT_EQ(ZR3ChanLut<unsigned char>().getNoOfChan(), 3u);
    EXPECT_EQ(ZR4ChanLut<unsigned long>().getNoOfChan(), 4u);
    EXPECT_EQ(ZR4ChanLut<unsigned long>().getDepth(), 65536u);
    EXPECT_EQ(ZR3ChanLut<unsigned int>(17).getDepth(), 17u);
}

TEST_F(LutObjectTest, ZeroDimensionsHoldNoStorage)
{
    // One zero dimension is enough to leave the table without storage, and the empty log at the
    // end shows that this is a valid state, not a failed allocation.
    for (auto dims : {std::make_pair(0ul, 100ul), std::make_pair(3ul, 0ul)})
    {
        Lut16 lut(dims.first, dims.second);
        EXPECT_EQ(lut.getValues(), nullptr);
        EXPECT_EQ(lut.getValue(0), nullptr);
        EXPECT_TRUE(lut.empty());
    }
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(LutObjectTest, SetValueChecksChannelAndIndex)
{
    Lut16 lut(1, 16);
    EXPECT_EQ(lut.setValue(1, 0, 5), -1);
    EXPECT_EQ(lut.setValue(0, 16, 5), -1);
    EXPECT_EQ(lut.setValue(0, 15, 5), 0);
    EXPECT_EQ(lut.getValue(0, 15), 5);

    ZR1ChanLut<unsigned short> one(8);
    EXPECT_EQ(one.setValue(8, 1), -1);
    EXPECT_EQ(one.setValue(7, 9), 0);
    EXPECT_EQ(one.getValue(7), 9);
    EXPECT_EQ(one.getValue()[7], 9);
}

TEST_F(LutObjectTest, SetValuesWritesTheChannelsThatExist)
{
    ZR3ChanLut<unsigned short> lut(8);
    EXPECT_EQ(lut.setValues(2, 10, 20, 30), 0);
    EXPECT_EQ(lut.getRed(2), 10);
    EXPECT_EQ(lut.getGreen(2), 20);
    EXPECT_EQ(lut.getBlue(2), 30);
    EXPECT_EQ(lut.getBlue()[2], 30);

    // With blue gone, setValues still writes 11 and 21 to the two remaining channels and yet
    // returns -1, so that result does not mean the table is unchanged.
    ASSERT_FALSE(lut.adjust(2, 8).isError());
    EXPECT_EQ(lut.setValues(3, 11, 21, 31), -1);
    EXPECT_EQ(lut.getValue(0, 3), 11);
    EXPECT_EQ(lut.getValue(1, 3), 21);

    // Index 8 is out of range for both channels, so nothing may be written. The loop skips index
    // 3, which holds 11 and 21; index 2 must read 0 because adjust discarded the earlier 10 and
    // 20.
    EXPECT_EQ(lut.setValues(8, 1, 2, 3), -1);
    for (unsigned long c = 0; c < 2; ++c)
        for (unsigned long i = 0; i < 8; ++i)
        {
            if (i != 3)
            {
                EXPECT_EQ(lut.getValue(c, i), 0);
            }
        }

    ZR4ChanLut<float> rgba(4);
    EXPECT_EQ(rgba.setValues(1, 0.5f, 1.5f, 2.5f, 3.5f), 0);
    EXPECT_EQ(rgba.getAlpha(1), 3.5f);
    EXPECT_EQ(rgba.getAlpha()[1], 3.5f);
    EXPECT_EQ(rgba.setValues(4, 1, 1, 1, 1), -1);
}

TEST_F(LutObjectTest, CopyNeedsEqualDimensions)
{
    Lut16 small(1, 4096);
    fillPattern(small);
    small.setName("curve");
    Lut16 big(1, 65536);
    big.setValue(0, 5, 77);

    // A refused copy must leave the target's depth, values and name as they were.
    ErrorValue err = big.copy(small);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "ZRlut<T>::copy: Failed.");
    EXPECT_EQ(big.getDepth(), 65536u);
    EXPECT_EQ(big.getValue(0, 5), 77);
    EXPECT_EQ(big.getName(), "");
    EXPECT_EQ(big.copy(static_cast<const Lut16*>(nullptr)).getMsg(), "ZRlut<T>::copy: Failed.");

    ASSERT_FALSE(big.copyAndAdjust(small).isError());
    EXPECT_EQ(big.getNoOfChan(), 1u);
    EXPECT_EQ(big.getDepth(), 4096u);
    EXPECT_EQ(big.getName(), "curve");
    expectPattern(big);

    Lut16 same(1, 4096);
    ASSERT_FALSE(same.copy(&small).isError());
    expectPattern(same);
    EXPECT_EQ(same.getName(), "curve");
}

TEST_F(LutObjectTest, CopyAndAdjustFromNullLeavesNoStorage)
{
    Lut16 lut(3, 100);
    lut.setName("x");
    // Unlike copy, copyAndAdjust accepts a null source without an error and turns the target into
    // an unnamed 0 by 0 table.
    ErrorValue err = lut.copyAndAdjust(static_cast<const Lut16*>(nullptr));
    EXPECT_FALSE(err.isError());
    EXPECT_EQ(lut.getNoOfChan(), 0u);
    EXPECT_EQ(lut.getDepth(), 0u);
    EXPECT_EQ(lut.getValues(), nullptr);
    EXPECT_EQ(lut.getName(), "");
}

TEST_F(LutObjectTest, AllocationFailureIsReported)
{
    // more than the address space holds
    const unsigned long huge = 1ul << 63;
    Lut16 lut(1, 4);
    // Two channels of 2^63 entries make 2^64 in total, which wraps to 0 in a 64-bit unsigned long,
    // so an unchecked product would look like a request for nothing.
    ErrorValue err = lut.adjust(2, huge);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "failed to allocate ZRLut of depth 0 / channels 2: could not allocate lut");
    // The old 1 by 4 table is gone but the requested dimensions are kept, so after a failure a
    // nonzero depth does not prove that storage exists.
    EXPECT_EQ(lut.getValues(), nullptr);
    EXPECT_EQ(lut.getNoOfChan(), 2u);
    EXPECT_EQ(lut.getDepth(), huge);

    Lut16 target(1, 4);
    // The target adopts the dimensions of the storage-less source and fails the same allocation;
    // the inner message follows the outer one on its own line.
    err = target.copyAndAdjust(lut);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(),
              "failed to copy lut\n  - failed to allocate ZRLut of depth 0 / channels 2: could not allocate lut");
    EXPECT_EQ(target.getValues(), nullptr);
    EXPECT_EQ(target.getDepth(), huge);

    log().clear();
    // A constructor has no return value to carry the error, so it goes to the log; the clear above
    // limits the count to this one construction.
    Lut16 failed(2, huge);
    EXPECT_EQ(failed.getValues(), nullptr);
    EXPECT_EQ(log().count("ERR: could not allocate memory for lut (2 default  chan with 0 default entries): "
                          "failed to allocate ZRLut of depth 0 / channels 2: could not allocate lut."),
              1);
}

// alloc on a table that still holds storage replaces it instead of losing it.
TEST_F(LutObjectTest, AllocOverHeldStorage)
{
    Lut16 lut(3, 16);
    lut.setValue(2, 15, 99);
    lut.setName("kept");
    // Passing false keeps the name, and nothing is assumed here about the values afterwards;
    // passing true resets both name and values. The dimensions stay the same either way.
    ASSERT_FALSE(lut.alloc(false).isError());
    EXPECT_EQ(lut.getName(), "kept");
    EXPECT_EQ(lut.getValue(1), lut.getValue(0) + 16);
    ASSERT_FALSE(lut.alloc(true).isError());
    EXPECT_EQ(lut.getName(), "");
    EXPECT_EQ(lut.getValue(2, 15), 0);
    EXPECT_EQ(lut.getNoOfChan(), 3u);
    EXPECT_EQ(lut.getDepth(), 16u);
}

TEST_F(LutObjectTest, CompareNameNeedsANonEmptyName)
{
    Lut16 lut(1, 1);
    // An unnamed table does not match even an empty string. Otherwise the whole name must match,
    // including its case.
    EXPECT_FALSE(lut.compareName(""));
    lut.setName("a");
    EXPECT_TRUE(lut.compareName("a"));
    EXPECT_FALSE(lut.compareName("ab"));
    EXPECT_FALSE(lut.compareName("A"));
}

TEST_F(LutObjectTest, ClearKeepsDimensions)
{
    ZRlut<float> lut(3, 50);
    fillPattern(lut);
    lut.setName("n");
    lut.clear();
    EXPECT_EQ(lut.getNoOfChan(), 3u);
    EXPECT_EQ(lut.getDepth(), 50u);
    EXPECT_EQ(lut.getName(), "");
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 50; ++i)
            ASSERT_EQ(lut.getValue(c, i), 0.0f);
}

TEST_F(LutObjectTest, AdjustDiscardsValuesAndName)
{
    Lut16 lut(3, 10);
    fillPattern(lut);
    lut.setName("n");
    ASSERT_FALSE(lut.adjust(20).isError());
    EXPECT_EQ(lut.getNoOfChan(), 3u);
    EXPECT_EQ(lut.getDepth(), 20u);
    EXPECT_EQ(lut.getName(), "");
    EXPECT_EQ(lut.getValue(2, 19), 0);
}

TEST_F(LutObjectTest, CopiesOwnTheirStorage)
{
    ZRlut<unsigned long> src(3, 64);
    fillPattern(src);
    src.setName("src");

    ZRlut<unsigned long> byCopy(src);
    ZRlut<unsigned long> byPointer(&src);
    ZRlut<unsigned long> assigned(1, 1);
    // Assignment has to re-dimension its target: this one starts at 1 by 1, assignedConst at the
    // default 3 by 65536, and both must end at 3 by 64.
    assigned = src;
    const ZRlut<unsigned long>& constSrc = src;
    ZRlut<unsigned long> assignedConst;
    assignedConst = constSrc;

    // Overwriting the 1002 in the source after copying exposes a copy that shares its storage,
    // since expectPattern would then find 0 there.
    src.setValue(1, 1, 0);
    for (const ZRlut<unsigned long>* lut : {&byCopy, &byPointer, &assigned, &assignedConst})
    {
        EXPECT_EQ(lut->getNoOfChan(), 3u);
        EXPECT_EQ(lut->getDepth(), 64u);
        EXPECT_EQ(lut->getName(), "src");
        expectPattern(*lut);
        EXPECT_NE(lut->getValues(), src.getValues());
    }

    ZR3ChanLut<unsigned long> view(8);
    view.setValues(0, 1, 2, 3);
    ZR3ChanLut<unsigned long> viewCopy(view);
    EXPECT_EQ(viewCopy.getBlue(0), 3u);
    EXPECT_TRUE(log().lines().empty());
}

TEST_F(LutObjectTest, SelfAssignmentChangesNothing)
{
    Lut16 lut(3, 32);
    fillPattern(lut);
    lut.setName("me");
    // An unchanged channel pointer table shows that self-assignment did not reallocate, which
    // could destroy the values before they are copied.
    unsigned short* const* before = lut.getValues();
    Lut16& alias = lut;
    lut = alias;
    EXPECT_EQ(lut.getValues(), before);
    EXPECT_EQ(lut.getName(), "me");
    expectPattern(lut);
}

TEST_F(LutObjectTest, CopyFromNullPointerIsLogged)
{
    Lut16 lut(static_cast<const Lut16*>(nullptr));
    EXPECT_EQ(lut.getNoOfChan(), 0u);
    EXPECT_EQ(lut.getDepth(), 0u);
    EXPECT_EQ(lut.getValues(), nullptr);
    EXPECT_EQ(log().count("ERR: ZRlut<T>::ZRlut(ZRlut<T>* lut): Failed to copy lut which is NULL."), 1);
}

TEST_F(LutObjectTest, DestroyedThroughTheBase)
{
    // The unique_ptr deletes a four-channel view through a base pointer, which is defined
    // behaviour only with a virtual base destructor.
    std::unique_ptr<ZRlut<unsigned short>> lut(new ZR4ChanLut<unsigned short>(100));
    EXPECT_EQ(lut->getNoOfChan(), 4u);
}

TEST_F(LutObjectTest, SwapShortLutIdxExchangesIndexBytes)
{
    ZR3ChanLut<unsigned long> in(4096);
    for (unsigned long i = 0; i < 4096; ++i)
        in.setValues(i, 10 + i, 20000 + i, 40000 + i);
    // Each entry moves to the index with its two bytes exchanged: 0x0001 goes to 0x0100, and 256
    // (0x0100) goes to 0x0001. A depth of 4096 is not enough for the result, because 0x0FFF moves
    // to 0xFF0F. The caller owns the returned table.
    std::unique_ptr<ZR3ChanLut<unsigned long>> out(SwapShortLutIdx(&in));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getDepth(), 65536u);
    EXPECT_EQ(out->getNoOfChan(), 3u);
    EXPECT_EQ(out->getRed(0x0100), in.getRed(1));
    EXPECT_EQ(out->getGreen(0x0100), in.getGreen(1));
    EXPECT_EQ(out->getBlue(0x0001), in.getBlue(256));
    EXPECT_EQ(out->getRed(0), in.getRed(0));
    EXPECT_EQ(out->getRed(0x1000), in.getRed(16));
    // Index 0x0010 would be filled from input 0x1000, which is 4096 and one past the end of the
    // input, so it keeps 0.
    EXPECT_EQ(out->getRed(0x0010), 0u);
    EXPECT_EQ(out->getBlue(0x0010), 0u);
}

TEST_F(LutObjectTest, SwapShortLutIdxRefusesNull)
{
    EXPECT_EQ(SwapShortLutIdx<unsigned long>(nullptr), nullptr);
    const std::vector<std::string> lines = log().lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test; the text printed for the pointer is left unchecked.
    EXPECT_EQ(lines[0].rfind("ERR: SwapShortLutIdx: input (", 0), 0u);
    EXPECT_NE(lines[0].find(") pointer is NULL."), std::string::npos);
}

// A three-channel view re-dimensioned to fewer channels swaps only the channels it has.
TEST_F(LutObjectTest, SwapShortLutIdxOfFewerChannels)
{
    ZR3ChanLut<unsigned long> in(512);
    ASSERT_FALSE(in.adjust(1, 512).isError());
    for (unsigned long i = 0; i < 512; ++i)
        in.setValue(0, i, 1000 + i);
    std::unique_ptr<ZR3ChanLut<unsigned long>> out(SwapShortLutIdx(&in));
    ASSERT_TRUE(out);
    // Input 1 holds 1001 and lands on 0x0100, input 256 holds 1256 and lands on 0x0001.
    EXPECT_EQ(out->getRed(0x0100), 1001u);
    EXPECT_EQ(out->getRed(0x0001), 1256u);
    EXPECT_EQ(out->getGreen(0x0100), 0u);
    EXPECT_EQ(out->getBlue(0x0001), 0u);

    ZR3ChanLut<unsigned long> none(0);
    // An input without entries still yields an object; it is the null input that yields null.
    out.reset(SwapShortLutIdx(&none));
    ASSERT_TRUE(out);
    EXPECT_EQ(out->getRed(0), 0u);
}

// A shorter indexed table lowers the depth; the channels must then be packed
// so that every block operation sees them where they are.
TEST_F(LutObjectTest, ShorterTextTableRepacksChannels)
{
    Lut16 lut(3, 8);
    fillPattern(lut, 500);
    // Each row is an index followed by one value per channel, so the second row puts 4, 5 and 6 at
    // index 1 of channels 0, 1 and 2. Filling from 500 upward keeps leftovers distinct from the
    // values 1 to 9.
    ASSERT_FALSE(lut.readLutFromString(std::string("0 1 2 3\n1 4 5 6\n2 7 8 9\n"), false, true).isError());
    ASSERT_EQ(lut.getDepth(), 3u);
    const unsigned short expected[3][3] = {{1, 4, 7}, {2, 5, 8}, {3, 6, 9}};
    for (unsigned long c = 0; c < 3; ++c)
    {
        // Channel 1 must now start 3 entries after channel 0. At the old spacing of 8, a copy of 9
        // consecutive entries would pick up leftovers of channel 0.
        EXPECT_EQ(lut.getValue(c), lut.getValue(0) + 3 * c);
        for (unsigned long i = 0; i < 3; ++i)
            EXPECT_EQ(lut.getValue(c, i), expected[c][i]);
    }

    Lut16 copied(lut);
    Lut16 adjusted(1, 1);
    ASSERT_FALSE(adjusted.copyAndAdjust(lut).isError());
    Lut16 assigned;
    assigned = lut;
    for (const Lut16* l : {&copied, &adjusted, &assigned})
        for (unsigned long c = 0; c < 3; ++c)
            for (unsigned long i = 0; i < 3; ++i)
                EXPECT_EQ(l->getValue(c, i), expected[c][i]);

    std::string bytes;
    ASSERT_EQ(lut.writeToString(bytes, true), 0);
    // Nine 16-bit values, channel after channel and low byte first, make 18 bytes. The explicit
    // length is needed because the literal contains zero bytes, the first of which would otherwise
    // end the string.
    const std::string planes("\x01\x00\x04\x00\x07\x00\x02\x00\x05\x00\x08\x00\x03\x00\x06\x00\x09\x00", 18);
    EXPECT_EQ(bytes, planes);
}

} // namespace
