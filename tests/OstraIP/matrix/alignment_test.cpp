// The alignment rule: pitches, allocated lines, block sizes and the refusals of initialize.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

#include "CountingAllocator.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::Alignment;
using Ravell::matrix;

namespace
{
template <class T>
struct Layout
{
    // Pitch and offs are in bytes; block is the size asked of the allocator.
    long pitch;
    long offs;
    unsigned long block;
    bool aligned;
};

// Builds a matrix and keeps just its numbers, since the block is released on return. stats is
// declared first and so destroyed last, because the matrix gives its block back through an
// allocator copy that still counts there.
template <class T>
Layout<T> layoutOf(long rows, long cols, const Alignment& al)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    matrix<T> m(rows, cols, al, alloc);
    Layout<T> l;
    l.pitch = m.Pitch();
    l.offs = m.m_full_offs;
    l.block = stats.lastSize;
    l.aligned = reinterpret_cast<uintptr_t>(m.m_full_memstart) % (uintptr_t)al.imagestart == 0;
    return l;
}

// Returns the text of a thrown ErrorValue, or a fixed text if nothing was thrown. Other exceptions
// pass through and fail the test.
std::string checkedErrorText(const std::function<void()>& f)
{
    try
    {
        f();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_TRUE(ev.isError());
        return ev.getMsg();
    }
    return "<no error>";
}
} // namespace

// The text lists imagestart, scanlinestart, padding, line granularity and extra lines. The last
// three may be zero or negative; the rule for values below 1 concerns the two starts.
TEST(Alignment, DefaultsAndText)
{
    EXPECT_EQ(Alignment().asText(), "(64,16,0,8,1)");
    EXPECT_EQ(Alignment(1, 1, 0, 1, 0).asText(), "(1,1,0,1,0)");
    EXPECT_EQ(Alignment(3, 5, -7, 0, -12).asText(), "(3,5,-7,0,-12)");
}

TEST(Alignment, RefusesStartsBelowOne)
{
    EXPECT_EQ(checkedErrorText([] { Alignment(0, 16, 0, 8, 1); }), "invalid alignment: imagestart shall _not_ be < 1! (is 0)");
    EXPECT_EQ(checkedErrorText([] { Alignment(64, 0, 0, 8, 1); }),
              "invalid alignment: scanlinestart shall _not_ be < 1! (is 0)");
    // scanlinestart is tested first
    EXPECT_EQ(checkedErrorText([] { Alignment(0, 0, 0, 8, 1); }),
              "invalid alignment: scanlinestart shall _not_ be < 1! (is 0)");

    // The fields are public, so a bad value can get in after construction. Copying and assigning
    // therefore check again, with a message that shows the whole alignment.
    Alignment bad;
    bad.imagestart = 0;
    EXPECT_EQ(checkedErrorText([&] { Alignment copy(bad); }),
              "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!");
    bad.scanlinestart = -2;
    Alignment target(1, 1, 0, 1, 0);
    EXPECT_EQ(checkedErrorText([&] { target = bad; }), "invalid alignment ((0,-2,0,8,1)): scanlinestart shall _not_ be < 1!");
    // The check comes before the first field is assigned, so target keeps its old values.
    EXPECT_EQ(target.asText(), "(1,1,0,1,0)");
}

// Pitches of unsigned short lines with the default alignment: the remainder itself is added,
// so a line whose remainder exceeds half of scanlinestart gets one scanlinestart more.
TEST(Alignment, PitchOfUnsignedShortLines)
{
    // Worked for 16: 4 columns are 8 bytes, 8 + 8 = 16 and the pitch is 16; 5 columns are 10
    // bytes, 10 + 10 = 20, which rounds up to 32. 1007 columns are 2014 bytes with remainder 14,
    // so 2028 becomes 2032.
    const struct
    {
        long cols;
        long pitch;
    } cases[] = {{1, 16},  {4, 16},  {5, 32},  {7, 32},    {8, 16},      {9, 32},      {12, 32},
                 {13, 48}, {15, 48}, {16, 32}, {100, 208}, {1000, 2000}, {1007, 2032}, {1920, 3840}};
    for (const auto& c : cases)
    {
        const Layout<unsigned short> l = layoutOf<unsigned short>(1, c.cols, Alignment());
        EXPECT_EQ(l.pitch, c.pitch) << c.cols << " columns";
        // m_full_offs is the gap in bytes from the last pixel of a line to the start of the next.
        EXPECT_EQ(l.offs, c.pitch - c.cols * 2) << c.cols << " columns";
        EXPECT_TRUE(l.aligned);
    }
}

TEST(Alignment, PitchOtherTypesAndFields)
{
    EXPECT_EQ(layoutOf<unsigned char>(1, 9, Alignment()).pitch, 32);
    EXPECT_EQ(layoutOf<float>(1, 100, Alignment(64, 16, 5, 8, 1)).pitch, 416); // padding 5 counts as 8
    // 20 is no multiple of 12: 10 + 10 % 12 is 20, and (20 + 11) & ~11 is 20 again. Do not count
    // on lines starting at multiples of scanlinestart unless it is a power of two.
    EXPECT_EQ(layoutOf<unsigned char>(1, 10, Alignment(64, 12, 0, 8, 1)).pitch, 20);
    EXPECT_EQ(layoutOf<unsigned short>(1, 7, Alignment(64, 1, 3, 8, 1)).pitch, 18);
    EXPECT_EQ(layoutOf<unsigned short>(1, 7, Alignment(64, 16, -40, 8, 1)).pitch, 32); // negative padding acts as 0
    EXPECT_EQ(layoutOf<double>(1, 3, Alignment()).pitch, 32);
    EXPECT_EQ(layoutOf<long long>(1, 2, Alignment()).pitch, 16);
}

// The block is imagestart - 1 bytes plus pitch times lines. Lines are the next multiple of the
// granularity strictly above the rows, plus the extra lines: 1080 and 1081 both give 1088 + 1, but
// 1088 gives 1096 + 1.
TEST(Alignment, LinesAndBlockSize)
{
    EXPECT_EQ(layoutOf<unsigned short>(1, 1, Alignment()).block, 63u + 16u * 9u); // 207 bytes
    EXPECT_EQ(layoutOf<unsigned short>(1080, 1920, Alignment()).block, 63u + 3840u * 1089u);
    EXPECT_EQ(layoutOf<unsigned short>(1081, 1920, Alignment()).block, 63u + 3840u * 1089u);
    EXPECT_EQ(layoutOf<unsigned short>(1088, 1920, Alignment()).block, 63u + 3840u * 1097u);
    // granularity 0 or negative behaves as 1: R + 1 + extralines
    EXPECT_EQ(layoutOf<unsigned char>(10, 16, Alignment(1, 16, 0, 0, 2)).block, 16u * 13u);
    EXPECT_EQ(layoutOf<unsigned char>(10, 16, Alignment(1, 16, 0, -4, 0)).block, 16u * 11u);
    // imagestart need not be a power of two
    const Layout<unsigned char> odd = layoutOf<unsigned char>(3, 5, Alignment(48, 16, 0, 8, 1));
    EXPECT_EQ(odd.block, 47u + 16u * 9u);
    EXPECT_TRUE(odd.aligned);
}

TEST(Alignment, InitializeRefusals)
{
    // The variable may be called std: a name before :: is looked up among namespaces and types, so
    // std::string still works below.
    Kivo::Memory::StandardMemAllocator std;
    matrix<unsigned short> m;
    // The arguments are rows, then columns; the message prints columns first. 5 columns are 10
    // bytes, plus 10 % 3 = 1 is 11, and (11 + 2) & ~2 is 13, which cannot hold whole 2-byte
    // pixels.
    EXPECT_EQ(checkedErrorText([&] { m.initialize(1, 5, Alignment(64, 3, 0, 8, 1), std); }),
              "Failed to initialize matrix of size 5x1 (alignment=(64,3,0,8,1),allocator="
              "KivoMem::StandardMemAllocator)\n  - bps is not a multiple of pixel size (bps=13, sizeof(T)=2");
    EXPECT_EQ(checkedErrorText([&] { m.initialize(0, 5, Alignment(), std); }),
              "Failed to initialize matrix of size 5x0 (alignment=(64,16,0,8,1),allocator="
              "KivoMem::StandardMemAllocator)\n  - called with invalid image size 5x0");
    EXPECT_EQ(m.DX(), 0);
    EXPECT_FALSE(m.m_memdesc);

    // Sizes whose byte counts do not fit, and spare lines that would end inside the frame,
    // are refused before anything is allocated.
    AllocStats stats;
    CountingAllocator counting(&stats);
    // 2^62 columns of 2 bytes are 2^63 bytes, one more than a signed 64-bit number can hold.
    EXPECT_NE(checkedErrorText([&] { m.initialize(2, 0x4000000000000000L, Alignment(), counting); })
                  .find("Failed to initialize matrix of size 4611686018427387904x2"),
              std::string::npos);
    EXPECT_NE(checkedErrorText([&] { m.initialize(0x4000000000000000L, 16, Alignment(), counting); }).find("exceeds"),
              std::string::npos);
    // With granularity 1 and -5 extra lines, 100 rows give 101 - 5 = 96 lines, too few for the
    // image.
    EXPECT_NE(checkedErrorText([&] { m.initialize(100, 16, Alignment(64, 16, 0, 1, -5), counting); })
                  .find("allocates 96 lines for an image of 100 lines"),
              std::string::npos);
    EXPECT_EQ(stats.allocs.load(), 0);
    // The allocator stores the size before it does anything else, so 0 shows that it was not even
    // asked.
    EXPECT_EQ(stats.lastSize.load(), 0u);
    // the same alignment is fine while the spare lines cover it
    EXPECT_NO_THROW(m.initialize(100, 16, Alignment(64, 16, 0, 8, -3), counting));
    // Granularity 8 gives 104 - 3 = 101 lines, just enough for 100 rows.
    EXPECT_EQ(stats.lastSize.load(), 63u + 32u * 101u);
}

// The constructor takes a size below 1 as a request for an empty matrix, where initialize throws
// for the same size.
TEST(Alignment, ConstructorWithoutSizeIsEmpty)
{
    Kivo::Memory::StandardMemAllocator std;
    matrix<int> a(0, 5, Alignment(), std);
    matrix<int> b(5, -1, Alignment(), std);
    EXPECT_EQ(a.DX(), 0);
    EXPECT_FALSE(a.m_memdesc);
    EXPECT_EQ(b.DY(), 0);
    EXPECT_FALSE(b.m_memdesc);
}
