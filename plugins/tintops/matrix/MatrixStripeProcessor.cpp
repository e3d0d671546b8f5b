/*
 * Runs a 3x3 matrix over the rows of a 16-bit image in parallel stripes. run stores the image
 * pointers with a copy of matrix and offset and starts the stripes; processStripe cuts its line
 * range to the image and calls processRow, which picks the AVX, SSE2 or plain loop. The loops must
 * keep the same operations in the same order, or their results would no longer agree bit for bit.
 * run clears the pointers when it is done, so processStripe depends on being called from within
 * it.
 */
#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

#include <algorithm>

#include <immintrin.h>

#include "foundation/KivoMem/StandardMemAllocator.h"
#include "plugins/tintops/frame/SampleConversion.h"

MatrixStripeProcessor::MatrixStripeProcessor()
    : input(nullptr), output(nullptr), imageDataOffset(0),
      matrix(3, 3, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator())
{
}

MatrixStripeProcessor::~MatrixStripeProcessor() {}

void MatrixStripeProcessor::checkPlanes(int planes)
{
    // The kernel indexes planes 0 to 2 without checking, so this has to come first. Further planes
    // are accepted but not processed.
    if (planes < 3)
        throw ErrorValue("Minimum 3 color channels required (input image has only %d)", planes);
}

bool MatrixStripeProcessor::isIdentity(const Ravell::matrix<double>& m)
{
    // A NaN element compares unequal to everything and so makes the answer false; -0.0 counts as
    // 0.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (m[i][j] != (i == j ? 1.0 : 0.0))
                return false;
    return true;
}

void MatrixStripeProcessor::setIdentity(Ravell::matrix<double>& m)
{
    m.set(0.0);
    for (int i = 0; i < 3; ++i)
        m[i][i] = 1.0;
}

ErrorValue MatrixStripeProcessor::run(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out,
                                      const Ravell::matrix<double>& m, int offset)
{
    setDY(static_cast<int>(in.m_planes[0].DY()));
    input = &in;
    output = &out;
    imageDataOffset = offset;
    // The stripes read this copy, so they do not depend on the caller's matrix while they run.
    Ravell::matcopy(matrix, m);
    ErrorValue e = process();
    // Cleared for a returned error too, so that no pointer to the caller's images is kept after
    // the return.
    input = nullptr;
    output = nullptr;
    return e;
}

namespace
{
// Two pixels of one output plane: the scalar formula on two lanes, the same operations in the same
// order, so every lane rounds exactly as the plain loop does. max/min return their second operand
// for a NaN, which clamps a NaN to 0 like the plain check.
inline __m128i twoSamples(__m128d r, __m128d g, __m128d b, const __m128d* m, __m128d dRound)
{
    __m128d v =
        _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(m[0], r), _mm_mul_pd(m[1], g)), dRound), _mm_mul_pd(m[2], b));
    // The clamp has to precede the conversion, which yields a negative marker value for anything
    // outside the int range.
    v = _mm_min_pd(_mm_max_pd(v, _mm_setzero_pd()), _mm_set1_pd(65535.0));
    // Truncation completes the rounding begun by the 0.5 in dRound. The two results land in the
    // low half of the register, which is why pack8 joins its arguments by their low halves.
    return _mm_cvttpd_epi32(v);
}

// Eight 32-bit values in 0..65535 packed into eight 16-bit lanes (SSE2 has only the signed pack).
inline __m128i pack8(__m128i p0, __m128i p1, __m128i p2, __m128i p3)
{
    // The signed pack would cut values above 32767 down to 32767. Shifted by 32768 they fit, and
    // flipping the top bit undoes the shift: 65535 becomes 32767 (0x7FFF), then 0xFFFF.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i a = _mm_sub_epi32(_mm_unpacklo_epi64(p0, p1), bias);
    const __m128i b = _mm_sub_epi32(_mm_unpacklo_epi64(p2, p3), bias);
    return _mm_xor_si128(_mm_packs_epi32(a, b), _mm_set1_epi16(static_cast<short>(0x8000)));
}

// Eight samples minus the offset as four pairs of doubles (exact: small integers).
inline void toDoubles(const unsigned short* p, __m128i offset, __m128d out[4])
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Interleaving with zeros widens the samples as unsigned numbers, so 40000 does not turn
    // negative.
    const __m128i lo = _mm_sub_epi32(_mm_unpacklo_epi16(v, _mm_setzero_si128()), offset);
    const __m128i hi = _mm_sub_epi32(_mm_unpackhi_epi16(v, _mm_setzero_si128()), offset);
    out[0] = _mm_cvtepi32_pd(lo);
    // The conversion reads only the lower two lanes; the shuffle brings the upper two down for the
    // second pair.
    out[1] = _mm_cvtepi32_pd(_mm_shuffle_epi32(lo, _MM_SHUFFLE(1, 0, 3, 2)));
    out[2] = _mm_cvtepi32_pd(hi);
    out[3] = _mm_cvtepi32_pd(_mm_shuffle_epi32(hi, _MM_SHUFFLE(1, 0, 3, 2)));
}
} // namespace

void MatrixStripeProcessor::processRowPlain(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                                            unsigned short* outR, unsigned short* outG, unsigned short* outB,
                                            long columns, const double m[9], int offset)
{
    const double d = static_cast<double>(offset);
    // The 0.5 is added along with the offset, so that truncation rounds half up. With offset 100,
    // red 201 and a row of 0.5, 0, 0 the exact result is 150.5; the sum is 50.5 + 100.5 = 151,
    // stored as 151.
    const double dRound = d + 0.5;
    for (long x = 0; x < columns; ++x)
    {
        // The subtraction is done in double, so it is exact for every int offset; this is why the
        // vector rows can leave extreme offsets to this loop.
        const double rr = r[x] - d;
        const double gg = g[x] - d;
        const double bb = b[x] - d;
        // The order of the additions is fixed: results must not depend on the build.
        const double vr = ((m[0] * rr + m[1] * gg) + dRound) + m[2] * bb;
        const double vg = ((m[3] * rr + m[4] * gg) + dRound) + m[5] * bb;
        const double vb = ((m[6] * rr + m[7] * gg) + dRound) + m[8] * bb;
        outR[x] = truncateToSample(vr);
        outG[x] = truncateToSample(vg);
        outB[x] = truncateToSample(vb);
    }
}

void MatrixStripeProcessor::processRowSse2(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                                           unsigned short* outR, unsigned short* outG, unsigned short* outB,
                                           long columns, const double m[9], int offset)
{
    __m128d coeff[9];
    for (int i = 0; i < 9; ++i)
        coeff[i] = _mm_set1_pd(m[i]);
    const __m128d dRound = _mm_set1_pd(static_cast<double>(offset) + 0.5);
    // Samples are 0..65535 and the offset an int: the difference stays exact in 32 bits only
    // for offsets that cannot overflow it; others take the plain loop.
    const bool vector = offset > -2147418112 && offset < 2147418112;
    // With the bounds above, the largest difference is 65535 + 2147418111 = 2147483646, which
    // still fits an int.
    const __m128i d = _mm_set1_epi32(offset);
    long x = 0;
    if (vector)
        for (; x + 8 <= columns; x += 8)
        {
            // All three planes are loaded before the first store. In place, the red just written
            // would otherwise be read as input for green and blue.
            __m128d rr[4], gg[4], bb[4];
            toDoubles(r + x, d, rr);
            toDoubles(g + x, d, gg);
            toDoubles(b + x, d, bb);
            // Each pixel reads only itself, so writing over the input (in place) is safe.
            unsigned short* out[3] = {outR + x, outG + x, outB + x};
            for (int c = 0; c < 3; ++c)
            {
                // The coefficients of output channel c: for green, c = 1, these are entries 3 to
                // 5.
                const __m128d* row = coeff + 3 * c;
                const __m128i v =
                    pack8(twoSamples(rr[0], gg[0], bb[0], row, dRound), twoSamples(rr[1], gg[1], bb[1], row, dRound),
                          twoSamples(rr[2], gg[2], bb[2], row, dRound), twoSamples(rr[3], gg[3], bb[3], row, dRound));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c]), v);
            }
        }
    // Takes the pixels left over, or the whole row when the offset ruled out the vector loop and x
    // is still 0. Of 21 columns, 16 are done above and 5 here.
    processRowPlain(r + x, g + x, b + x, outR + x, outG + x, outB + x, columns - x, m, offset);
}

namespace
{
// The SSE2 row on four lanes: AVX without FMA, so the products and sums round as before.
__attribute__((target("avx"))) inline __m128i fourSamples(__m256d r, __m256d g, __m256d b, const __m256d* m,
                                                          __m256d dRound)
{
    __m256d v = _mm256_add_pd(_mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(m[0], r), _mm256_mul_pd(m[1], g)), dRound),
                              _mm256_mul_pd(m[2], b));
    // Zero must stay the second operand of max. Swapped, a NaN would pass through to min and come
    // out as 65535 instead of 0.
    v = _mm256_min_pd(_mm256_max_pd(v, _mm256_setzero_pd()), _mm256_set1_pd(65535.0));
    return _mm256_cvttpd_epi32(v);
}

__attribute__((target("avx"))) inline void toDoubles4(const unsigned short* p, __m128i offset, __m256d out[2])
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    out[0] = _mm256_cvtepi32_pd(_mm_sub_epi32(_mm_unpacklo_epi16(v, _mm_setzero_si128()), offset));
    out[1] = _mm256_cvtepi32_pd(_mm_sub_epi32(_mm_unpackhi_epi16(v, _mm_setzero_si128()), offset));
}

// The caller must have checked that the processor has AVX and that the offset is within the bounds
// of the SSE2 row; neither is tested here. The target attribute confines AVX code to these
// functions, so the rest can run on processors without it.
__attribute__((target("avx"))) void rowAvx(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                                           unsigned short* outR, unsigned short* outG, unsigned short* outB,
                                           long columns, const double m[9], int offset, long& done)
{
    __m256d coeff[9];
    for (int i = 0; i < 9; ++i)
        coeff[i] = _mm256_set1_pd(m[i]);
    const __m256d dRound = _mm256_set1_pd(static_cast<double>(offset) + 0.5);
    const __m128i d = _mm_set1_epi32(offset);
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i flip = _mm_set1_epi16(static_cast<short>(0x8000));
    long x = 0;
    for (; x + 8 <= columns; x += 8)
    {
        __m256d rr[2], gg[2], bb[2];
        toDoubles4(r + x, d, rr);
        toDoubles4(g + x, d, gg);
        toDoubles4(b + x, d, bb);
        unsigned short* out[3] = {outR + x, outG + x, outB + x};
        for (int c = 0; c < 3; ++c)
        {
            const __m256d* row = coeff + 3 * c;
            const __m128i lo = _mm_sub_epi32(fourSamples(rr[0], gg[0], bb[0], row, dRound), bias);
            const __m128i hi = _mm_sub_epi32(fourSamples(rr[1], gg[1], bb[1], row, dRound), bias);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out[c]), _mm_xor_si128(_mm_packs_epi32(lo, hi), flip));
        }
    }
    // The largest multiple of 8 not above columns; the caller has to finish the row from there.
    done = x;
}

// Determined once during static initialisation. Until then it reads as false, which merely sends
// rows to the SSE2 loop with the same results.
const bool haveAvx = __builtin_cpu_supports("avx");
} // namespace

bool MatrixStripeProcessor::avxRowAvailable()
{
    return haveAvx;
}

void MatrixStripeProcessor::processRow(const unsigned short* r, const unsigned short* g, const unsigned short* b,
                                       unsigned short* outR, unsigned short* outG, unsigned short* outB, long columns,
                                       const double m[9], int offset)
{
    // Offsets near the int limits would overflow the 32-bit differences: the SSE2 row sends them
    // to the plain loop.
    if (!haveAvx || offset <= -2147418112 || offset >= 2147418112)
    {
        processRowSse2(r, g, b, outR, outG, outB, columns, m, offset);
        return;
    }
    long x = 0;
    rowAvx(r, g, b, outR, outG, outB, columns, m, offset, x);
    processRowPlain(r + x, g + x, b + x, outR + x, outG + x, outB + x, columns - x, m, offset);
}

ErrorValue MatrixStripeProcessor::processStripe(int firstLine, int numLines)
{
    const long rows = static_cast<long>(input->m_planes[0].DY());
    const long columns = static_cast<long>(input->m_planes[0].DX());
    const long first = std::max(firstLine, 0);
    const long end = std::min(static_cast<long>(firstLine) + numLines, rows);
    double m[9];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            m[3 * i + j] = matrix[i][j];
    // The size comes from input plane 0 alone, so the other input planes and the three output
    // planes must be at least as large.
    for (long y = first; y < end; ++y)
        processRow(input->m_planes[0][y], input->m_planes[1][y], input->m_planes[2][y], output->m_planes[0][y],
                   output->m_planes[1][y], output->m_planes[2][y], columns, m, imageDataOffset);
    return ErrorValue();
}
