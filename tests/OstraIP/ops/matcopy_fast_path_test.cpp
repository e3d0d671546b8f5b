// The vectorised 16-bit <-> float rows of matcopy against the element conversion on the same
// values, for every row width around the vector step and for views that start off alignment.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "OpsTestUtil.h"
#include "OstraIP/OstraMatcopy.h"

using namespace opstest;
using Ravell::matrix;

namespace
{
// The bits of the matcopy result against convertElement of each source element.
template <class D, class S>
void expectSameAsPlain(const matrix<S>& src)
{
    // The destination has the source's size but is a matrix of its own, so a source that is a view
    // with an odd start is still copied to the beginning of a row.
    matrix<D> dst = make<D>(src.DY(), src.DX());
    Ravell::matcopy(dst, src);
    long wrong = 0;
    for (long r = 0; r < src.DY(); ++r)
        for (long c = 0; c < src.DX(); ++c)
        {
            const D plain = Ravell::convertElement<D, S>(src[r][c]);
            // memcmp compares bits, so 0 and -0 count as different and equal NaN patterns as the
            // same, which == would get the other way round. The counter goes up only on a
            // mismatch, because && stops before it otherwise, and just the first five mismatches
            // are printed to keep the log short.
            if (std::memcmp(&plain, &dst[r][c], sizeof(D)) != 0 && ++wrong <= 5)
                ADD_FAILURE() << "at [" << r << "][" << c << "] source " << src[r][c] << ": " << dst[r][c]
                              << " instead of " << plain;
        }
    EXPECT_EQ(wrong, 0);
}

// Supplies inputs around the places where conversion to an integer changes its behaviour: signed
// zeros, halves, both sides of 32768 and of 65535, and the ends of the 32-bit signed range.
// 2147483520 is the largest float below 2^31, and -2147483904 is the next float below -2^31.
// Infinities, NaNs of both signs and the smallest positive values complete the list.
std::vector<float> specialFloats()
{
    const float inf = std::numeric_limits<float>::infinity();
    return {0.f,
            -0.f,
            0.5f,
            -0.5f,
            1.f,
            -1.f,
            -1.7f,
            2.5f,
            1023.99f,
            65535.f,
            65535.9f,
            65536.f,
            65536.5f,
            70000.f,
            -70000.f,
            1e9f,
            -1e9f,
            2147483520.f,
            2147483648.f,
            -2147483648.f,
            -2147483904.f,
            1e20f,
            -1e20f,
            inf,
            -inf,
            std::nanf(""),
            -std::nanf(""),
            std::numeric_limits<float>::denorm_min(),
            std::numeric_limits<float>::min(),
            32767.5f,
            32768.f,
            -32768.f,
            -32769.f};
}
} // namespace

TEST(MatcopyFastPath, EverySixteenBitValueToFloat)
{
    matrix<unsigned short> src = make<unsigned short>(256, 256);
    // r * 256 + c runs through 0 to 65535 once each, from [0][0] to [255][255]. A float has 24
    // significant bits, so each of these values converts exactly.
    for (long r = 0; r < 256; ++r)
        for (long c = 0; c < 256; ++c)
            src[r][c] = static_cast<unsigned short>(r * 256 + c);
    expectSameAsPlain<float>(src);
}

TEST(MatcopyFastPath, FloatsToSixteenBitIncludingOutOfRangeAndNaN)
{
    std::vector<float> values = specialFloats();
    // The fixed seed makes the generator give the same sequence on each run, so a failure can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> wide(-200000.f, 200000.f);
    std::uniform_real_distribution<float> unit(-0.1f, 1.1f);
    // Odd k draws from -200000 to 200000, mostly outside the 16-bit range. Even k scales a number
    // between -0.1 and 1.1 by 65535, giving about -6554 to 72089, mostly inside the range with
    // some values just past its ends.
    for (int k = 0; k < 4000; ++k)
        values.push_back(k % 2 ? wide(random) : unit(random) * 65535.f);
    // All values sit in one row, 33 special ones followed by 4000 random ones, so in-range and
    // out-of-range values lie side by side in it.
    matrix<float> src = make<float>(1, static_cast<long>(values.size()));
    for (size_t k = 0; k < values.size(); ++k)
        src[0][static_cast<long>(k)] = values[k];
    expectSameAsPlain<unsigned short>(src);
}

// Row widths below, at and beyond the vector step; views starting at odd columns.
TEST(MatcopyFastPath, RowTailsAndUnalignedViews)
{
    const std::vector<float> specials = specialFloats();
    for (long width = 1; width <= 19; ++width)
        for (long first : {0L, 1L, 3L})
        {
            // Four spare columns leave room for the largest start: with first = 3 the view ends at
            // column width + 2, and column width + 3 still lies behind it.
            matrix<float> fbig = make<float>(3, width + 4);
            matrix<unsigned short> ubig = make<unsigned short>(3, width + 4);
            for (long r = 0; r < 3; ++r)
                for (long c = 0; c < width + 4; ++c)
                {
                    // Each row starts 7 entries further on in the list, so the special values
                    // change columns from row to row. The factor 0.75 adds fractions, for example
                    // 65535 becomes 49151.25, while infinities and NaNs stay what they are.
                    fbig[r][c] = specials[static_cast<size_t>(r * 7 + c) % specials.size()] * 0.75f;
                    // The sum is computed in long and the cast keeps its low 16 bits: row 2,
                    // column 22 gives 130200, stored as 64664.
                    ubig[r][c] = static_cast<unsigned short>(r * 20011 + c * 4099);
                }
            SCOPED_TRACE(testing::Message() << "width " << width << ", first column " << first);
            // A start at column 1 or 3 moves the first element by 4 or 12 bytes for float, and by
            // 2 or 6 bytes for unsigned short in the next call.
            expectSameAsPlain<unsigned short>(matrix<float>(fbig.aoi(0, 3, first, width)));
            expectSameAsPlain<float>(matrix<unsigned short>(ubig.aoi(0, 3, first, width)));
        }
}

// Into a view of a larger matrix: nothing outside the view is written.
TEST(MatcopyFastPath, LeavesTheSurroundingsOfAViewAlone)
{
    // No unsigned short converts to a negative number, so an element that is still -5 was
    // certainly not written by the copy.
    matrix<float> big = make<float>(4, 24);
    for (long r = 0; r < 4; ++r)
        for (long c = 0; c < 24; ++c)
            big[r][c] = -5.f;
    matrix<unsigned short> src = make<unsigned short>(2, 17);
    for (long c = 0; c < 17; ++c)
        src[0][c] = src[1][c] = static_cast<unsigned short>(c * 1000);
    // The arguments are first row, row count, first column and column count: rows 1 to 2 and
    // columns 3 to 19. The view shares the memory of big, so the copy into it can be checked
    // there.
    matrix<float> view(big.aoi(1, 2, 3, 17));
    Ravell::matcopy(view, src);
    for (long r = 0; r < 4; ++r)
        for (long c = 0; c < 24; ++c)
        {
            const bool inside = r >= 1 && r < 3 && c >= 3 && c < 20;
            // Inside the view the source column is c - 3, so big[1][5] must be 2000.
            EXPECT_EQ(big[r][c], inside ? static_cast<float>((c - 3) * 1000) : -5.f) << r << "," << c;
        }
}
