/*
 * Computes the matrix colour and the saturation of each pixel and mixes the matrix result with the
 * input colour. blendRows does so in floating point between two thresholds; integerBlendRows uses
 * a 12-bit fade weight and rounds down by shifts. Both subtract the offset first and add it back
 * last, and read all three channels of a pixel before writing any, which is what lets output be
 * the input image. Neither touches rows outside its range, so separate ranges can run in parallel.
 */
#include "plugins/tintops/adaptivematrix/AdaptiveMatrixKernel.h"

#include <cstdint>

#include "plugins/tintops/frame/SampleConversion.h"

namespace
{
// Truncation towards zero that never leaves the 64-bit range: a NaN gives 0, values beyond the
// range the nearest end.
int64_t truncate64(double v)
{
    if (!(v == v))
        return 0;
    // The literal becomes 2^63 as a double, one above INT64_MAX. Casting a double that large to
    // int64_t is undefined, hence the test before the cast.
    if (v >= 9223372036854775807.0)
        return INT64_MAX;
    if (v <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(v);
}

// Arithmetic shift: negative values go to the next lower whole number (what >> does on signed
// values with GCC, written out so that it does not depend on the compiler).
inline int64_t shiftDown(int64_t v, int bits)
{
    // For -17 and 4 bits: ~(-17) is 16, 16 >> 4 is 1, and ~1 is -2, the floor of -17 / 16.
    return v >= 0 ? v >> bits : ~((~v) >> bits);
}

// Limits before narrowing; a bare cast would turn 65536 into 0.
unsigned short clampSample(int64_t v)
{
    return static_cast<unsigned short>(v < 0 ? 0 : v > 65535 ? 65535 : v);
}
} // namespace

namespace AdaptiveMatrixKernel
{
void copyMatrix(const Ravell::matrix<double>& from, double to[9])
{
    // Element k = 5 is row 1, column 2; the kernels rely on this order when they read m[3 * i +
    // j].
    for (int k = 0; k < 9; ++k)
        to[k] = from[k / 3][k % 3];
}

void blendRows(const Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output, long firstRow,
               long endRow, const double m[9], double low, double high, int offset, bool scaleNegatives,
               double negativeValueGain)
{
    if (input.m_dc < 3)
        return;
    const long columns = static_cast<long>(input.m_planes[0].DX());
    const double d = static_cast<double>(offset);
    for (long y = firstRow; y < endRow; ++y)
    {
        const unsigned short* in0 = input.m_planes[0][y];
        const unsigned short* in1 = input.m_planes[1][y];
        const unsigned short* in2 = input.m_planes[2][y];
        unsigned short* out0 = output.m_planes[0][y];
        unsigned short* out1 = output.m_planes[1][y];
        unsigned short* out2 = output.m_planes[2][y];
        for (long x = 0; x < columns; ++x)
        {
            const double r = in0[x] - d;
            const double g = in1[x] - d;
            const double b = in2[x] - d;
            // The offset cancels out in the differences. Equal channels give 0, so greys always
            // have the lowest saturation.
            const double s = ((b - g) * (b - g) + (r - g) * (r - g) + (r - b) * (r - b)) * kSaturationScale;
            double c[3] = {m[0] * r + m[1] * g + m[2] * b, m[3] * r + m[4] * g + m[5] * b,
                           m[6] * r + m[7] * g + m[8] * b};
            const double original[3] = {r, g, b};
            // low is tested first, so if high is not above low the ramp vanishes and the result
            // switches straight from matrix to input at low.
            if (s <= low)
            {
                // The matrix result as it is.
            }
            else if (s >= high)
            {
                c[0] = r;
                c[1] = g;
                c[2] = b;
            }
            else
            {
                // low < s < high: the range is not empty, no division by zero.
                const double a = (s - low) / (high - low);
                for (int i = 0; i < 3; ++i)
                    c[i] = c[i] * (1.0 - a) + original[i] * a;
            }
            // Negative here means below the offset: with offset 1000 and gain 0.5, a result of
            // -200 becomes -100 and is stored as 900. It runs after the mix, so input colours that
            // were passed through are scaled too.
            if (scaleNegatives)
                for (int i = 0; i < 3; ++i)
                    if (!(c[i] >= 0.0))
                        c[i] *= negativeValueGain;
            out0[x] = roundToSample(c[0] + d);
            out1[x] = roundToSample(c[1] + d);
            out2[x] = roundToSample(c[2] + d);
        }
    }
}

void integerBlendRows(const Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output, long firstRow,
                      long endRow, const double m[9], double gain, double offs, int offset)
{
    if (input.m_dc < 3)
        return;
    const long columns = static_cast<long>(input.m_planes[0].DX());
    const int64_t offset64 = offset;
    for (long y = firstRow; y < endRow; ++y)
    {
        const unsigned short* in[3] = {input.m_planes[0][y], input.m_planes[1][y], input.m_planes[2][y]};
        unsigned short* out[3] = {output.m_planes[0][y], output.m_planes[1][y], output.m_planes[2][y]};
        for (long x = 0; x < columns; ++x)
        {
            // Samples minus the offset are whole numbers: exact in 64 bits, and their truncation
            // is the value itself.
            const int64_t whole[3] = {in[0][x] - offset64, in[1][x] - offset64, in[2][x] - offset64};
            const double c[3] = {static_cast<double>(whole[0]), static_cast<double>(whole[1]),
                                 static_cast<double>(whole[2])};
            // Twelve-bit values.
            const int64_t r = shiftDown(whole[0], 4);
            const int64_t g = shiftDown(whole[1], 4);
            const int64_t b = shiftDown(whole[2], 4);
            const int64_t s = (b - g) * (b - g) + (r - g) * (r - g) + (r - b) * (r - b);
            // With gain 2, offs 512 and samples 8192, 0, 0, r is 512, s is 524288 and t is 1048576
            // >> 9 = 2048, so the weight a becomes 1536.
            const int64_t t = shiftDown(truncate64(static_cast<double>(s) * gain), 9);
            const double ramp = static_cast<double>(t) - offs;
            // The cap of 4095 leaves the matrix result a share of at least 1/4096, even at full
            // fade.
            const int64_t a = ramp >= 4095.0 ? 4095 : ramp > 0.0 ? static_cast<int64_t>(ramp) : 0;
            const double keep = static_cast<double>(4096 - a);
            const double fade = static_cast<double>(a);
            for (int i = 0; i < 3; ++i)
            {
                const double product = m[3 * i] * c[0] + m[3 * i + 1] * c[1] + m[3 * i + 2] * c[2];
                // Continuing with a = 1536: a matrix result of 10000 and an input of 8192 give
                // (2560 * 10000 + 1536 * 8192) >> 12 = 9322.
                const int64_t v = shiftDown(truncate64(keep * product + fade * c[i]), 12);
                out[i][x] = clampSample(v + offset64);
            }
        }
    }
}
} // namespace AdaptiveMatrixKernel
