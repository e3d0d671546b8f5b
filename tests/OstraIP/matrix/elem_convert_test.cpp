// Stores of computed values into element types: truncation through a signed 32- or 64-bit
// intermediate keeping the low bits, with NaN and out-of-range values defined.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "OstraIP/OstraElemConvert.h"

using namespace Ravell::conv;

namespace
{
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// The minimum doubles as the result for NaN and values out of range, so it cannot be told from a
// real minimum.
const int32_t kMin32 = std::numeric_limits<int32_t>::min();
const int64_t kMin64 = std::numeric_limits<int64_t>::min();
} // namespace

TEST(ElemConvert, Intermediates)
{
    // The fraction is cut before the range matters: 2147483647.9 still fits in 32 bits,
    // 2147483648.0 is the first that does not. 3e9 fits just the 64-bit form.
    struct Case
    {
        double v;
        int32_t i32;
        int64_t i64;
    };
    const Case cases[] = {
        {255.9, 255, 255},
        {-1.5, -1, -1},
        {2147483647.9, 2147483647, 2147483647},
        {-2147483648.9, kMin32, -2147483648LL},
        {2147483648.0, kMin32, 2147483648LL},
        {-2147483649.0, kMin32, -2147483649LL},
        {3e9, kMin32, 3000000000LL},
        {9223372036854775808.0, kMin32, kMin64},
        {-9223372036854775808.0, kMin32, kMin64},
        {kNaN, kMin32, kMin64},
        {kInf, kMin32, kMin64},
        {-kInf, kMin32, kMin64},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(truncI32(c.v), c.i32) << c.v;
        EXPECT_EQ(truncI64(c.v), c.i64) << c.v;
    }
    // Values from 2^63 up to below 2^64 convert exactly, negative ones wrap (-2 is 2^64 - 2), and
    // 2^64 itself gives the bit pattern of kMin64.
    EXPECT_EQ(truncU64(1.5e19), 15000000000000000000ULL);
    EXPECT_EQ(truncU64(-2.0), 18446744073709551614ULL);
    EXPECT_EQ(truncU64(18446744073709551616.0), (uint64_t)kMin64);
    EXPECT_EQ(truncU64(kNaN), (uint64_t)kMin64);
}

TEST(ElemConvert, StoresKeepTheLowBits)
{
    // through the 32-bit intermediate
    EXPECT_EQ(fromDouble<unsigned char>(300.0), 44);
    EXPECT_EQ(fromDouble<unsigned char>(255.9), 255);
    EXPECT_EQ(fromDouble<unsigned char>(256.5), 0);
    EXPECT_EQ(fromDouble<unsigned char>(-1.5), 255);
    EXPECT_EQ(fromDouble<unsigned char>(kNaN), 0);
    // 40000 - 65536 is -25536; in the same way 70000 - 65536 leaves 4464.
    EXPECT_EQ(fromDouble<short>(40000.0), -25536);
    EXPECT_EQ(fromDouble<unsigned short>(-1.0), 65535);
    EXPECT_EQ(fromDouble<unsigned short>(70000.7), 4464);
    EXPECT_EQ(fromDouble<int>(3e9), kMin32);
    EXPECT_EQ(fromDouble<int>(-7.9), -7);
    // through the 64-bit intermediate
    EXPECT_EQ(fromDouble<unsigned int>(4e9), 4000000000u);
    EXPECT_EQ(fromDouble<unsigned int>(-1.0), 4294967295u);
    EXPECT_EQ(fromDouble<long>(1e19), kMin64);
    EXPECT_EQ(fromDouble<long long>(-3.5), -3LL);
    EXPECT_EQ(fromDouble<unsigned long>(1.5e19), 15000000000000000000UL);
    EXPECT_EQ(fromDouble<unsigned long long>(kNaN), (unsigned long long)kMin64);
    // floating point targets
    EXPECT_EQ(fromDouble<float>(1.5), 1.5f);
    EXPECT_TRUE(std::isnan(fromDouble<double>(kNaN)));
    // the narrow form uses the 32-bit intermediate whatever the width
    EXPECT_EQ(fromDoubleI32<unsigned int>(4e9), 2147483648u);
    EXPECT_EQ(fromDoubleI32<long>(3e9), (long)kMin32);
    EXPECT_EQ(fromDoubleI32<unsigned char>(-1.5), 255);
    EXPECT_EQ(fromDoubleI32<double>(2.25), 2.25);
}
