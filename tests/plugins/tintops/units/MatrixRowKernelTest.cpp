// The vector rows of the matrix kernel against the per-pixel loop: the same bits on every pixel.

#include "plugins/tintops/matrix/MatrixStripeProcessor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace
{
// Runs the plain row loop and two vector rows of the matrix kernel on the same pixels and demands
// identical output samples. The plain loop is the reference, so these tests prove agreement
// between the variants, not that the shared result is right. One comparison helper serves both
// tests: the first feeds it every 16-bit code with chosen matrices, the second short random rows
// with random matrices and offsets. Three planes of equal length carry the pixels in and out.
struct Planes
{
    std::vector<unsigned short> r, g, b;
    explicit Planes(long n) : r(n), g(n), b(n) {}
};

// The vector rows (the dispatched one, AVX where the processor has it, and the SSE2 one) on the
// same row as the plain loop, into separate outputs and in place; every output sample must agree.
void expectSameBits(const Planes& in, const double m[9], int offset)
{
    const long n = static_cast<long>(in.r.size());
    Planes plain(n);
    MatrixStripeProcessor::processRowPlain(in.r.data(), in.g.data(), in.b.data(), plain.r.data(), plain.g.data(),
                                           plain.b.data(), n, m, offset);
    typedef void (*Row)(const unsigned short*, const unsigned short*, const unsigned short*, unsigned short*,
                        unsigned short*, unsigned short*, long, const double*, int);
    // A further row variant can be added here if it has the same signature; each entry runs with
    // separate outputs and in place.
    const struct
    {
        const char* name;
        Row row;
    } rows[] = {{"dispatched", MatrixStripeProcessor::processRow}, {"sse2", MatrixStripeProcessor::processRowSse2}};
    for (const auto& kernel : rows)
    {
        SCOPED_TRACE(kernel.name);
        Planes fast(n);
        kernel.row(in.r.data(), in.g.data(), in.b.data(), fast.r.data(), fast.g.data(), fast.b.data(), n, m, offset);
        // Input and output are the same memory here, so a row that stored one plane before reading
        // the other two for the same pixels would give wrong values.
        Planes inPlace = in;
        kernel.row(inPlace.r.data(), inPlace.g.data(), inPlace.b.data(), inPlace.r.data(), inPlace.g.data(),
                   inPlace.b.data(), n, m, offset);
        long mismatches = 0;
        // The limit is tested once per pixel while mismatches count per plane, so a kernel reports
        // at most 4 + 3 = 7 failures before the loop stops.
        for (long x = 0; x < n && mismatches < 5; ++x)
        {
            const unsigned short want[3] = {plain.r[x], plain.g[x], plain.b[x]};
            const unsigned short got[3] = {fast.r[x], fast.g[x], fast.b[x]};
            const unsigned short over[3] = {inPlace.r[x], inPlace.g[x], inPlace.b[x]};
            for (int c = 0; c < 3; ++c)
            {
                if (got[c] != want[c] || over[c] != want[c])
                {
                    ++mismatches;
                    ADD_FAILURE() << "pixel " << x << " plane " << c << " in " << in.r[x] << "," << in.g[x] << ","
                                  << in.b[x] << ": plain " << want[c] << ", fast " << got[c] << ", in place "
                                  << over[c];
                }
            }
        }
    }
}
} // namespace

TEST(MatrixRowKernel, EveryCodeThroughVariedMatrices)
{
    // All 65536 codes on each plane, shifted against each other, with tails that are not a
    // multiple of eight.
    const long n = 65536 + 7;
    // 65536 is a multiple of eight, so the seven extra pixels form the tail. Their red codes wrap
    // round to 0 to 6.
    Planes in(n);
    for (long x = 0; x < n; ++x)
    {
        in.r[x] = static_cast<unsigned short>(x);
        // The casts wrap modulo 65536, also for the negative values on blue. The factors 7 and 3
        // are odd, so each plane still runs through all 65536 codes, paired differently from pixel
        // to pixel.
        in.g[x] = static_cast<unsigned short>(x * 7 + 13);
        in.b[x] = static_cast<unsigned short>(65535 - x * 3);
    }
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* what;
        double m[9];
        int offset;
    };
    // Each matrix aims at a place where scalar and vector arithmetic can part. Halves put every
    // odd code on a tie, as 3 * 0.5 = 1.5, so the rounding must match. Large gains and negative
    // factors leave the 16-bit range at either end. An infinite factor times code 0 is NaN, and
    // the largest int as offset makes a sum beyond the int range.
    const Case cases[] = {
        {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, 0},
        {"saturation 1.2", {1.1574, -0.1431, -0.0143, -0.0426, 1.0569, -0.0143, -0.0426, -0.1431, 1.1857}, 0},
        {"halves", {0.5, 0, 0, 0, 0.5, 0, 0, 0, 0.5}, 0},
        {"thirds with offset", {1.0 / 3, 1.0 / 3, 1.0 / 3, 0.1, 0.7, 0.2, -0.5, 1.25, 0.25}, 4096},
        {"negative offset", {1.5, -0.25, -0.25, 0, 2, -1, 0.3, 0.3, 0.4}, -300},
        {"gain past the top", {3, 0, 0, 0, 4, 0, 0, 0, 5}, 64},
        {"negative", {-1, 0, 0, 0, -0.001, 0, 0, 0, -2}, 0},
        {"infinite and NaN", {inf, 0, 0, 0, -inf, 0, nan, 0, 1}, 0},
        {"huge offset", {1.5, 0, 0, 0, 1, 0, 0, 0, 0.5}, std::numeric_limits<int>::max()},
        {"lowest offset", {1.5, 0, 0, 0, 1, 0, 0, 0, 0.5}, std::numeric_limits<int>::min()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        expectSameBits(in, c.m, c.offset);
    }
}

TEST(MatrixRowKernel, RandomMatricesAndPixels)
{
    // The fixed seed keeps the sequence the same on every run of a build, so the traced round
    // number is enough to find a failing case again.
    std::mt19937 random(31);
    std::uniform_int_distribution<int> sample(0, 65535);
    std::uniform_real_distribution<double> element(-2.0, 2.0);
    // The offsets go a little beyond the 16-bit range both ways, enough to push results past
    // either end.
    std::uniform_int_distribution<int> offset(-70000, 70000);
    // Short lengths cover the empty row, rows of fewer than eight pixels and rows with and without
    // a tail.
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 200; ++round)
    {
        SCOPED_TRACE(round);
        Planes in(length(random));
        for (size_t x = 0; x < in.r.size(); ++x)
        {
            in.r[x] = static_cast<unsigned short>(sample(random));
            in.g[x] = static_cast<unsigned short>(sample(random));
            in.b[x] = static_cast<unsigned short>(sample(random));
        }
        double m[9];
        for (double& e : m)
            e = element(random);
        // Every third round runs without an offset. The offset is drawn only in the other rounds,
        // so changing this condition shifts all later random values.
        expectSameBits(in, m, round % 3 == 0 ? 0 : offset(random));
    }
}
