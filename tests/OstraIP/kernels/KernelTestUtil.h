/*
 * Supplies kernel tests with 16-bit image planes and windowed-sinc filter coefficients. A Plane
 * allocates and guards its memory on construction, after which fill, random or ramp can overwrite
 * the rows including their padding. One filter helper returns a single unnormalised prototype, the
 * other writes normalised rows into arrays owned by the caller.
 */
#ifndef TESTS_OSTRAIP_KERNELS_KERNELTESTUTIL_H
#define TESTS_OSTRAIP_KERNELS_KERNELTESTUTIL_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <random>
#include <string>

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"
#include "OstraIP/OstraMatrixIP_downsample.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

namespace kt
{
using ostratest::LogSink;

// A 16-bit plane in 64-byte aligned memory with a pitch in bytes, filled with a guard value.
struct Plane
{
    UInt w = 0, h = 0, pitch = 0;
    std::unique_ptr<unsigned short, decltype(&free)> mem{nullptr, &free};

    Plane(UInt width, UInt height, UInt pitchBytes = 0, unsigned short fill = 0xBEEF)
        : w(width), h(height), pitch(pitchBytes ? pitchBytes : OstraIPIfc::roundUp(width * 2, 64))
    {
        // The extra row past the image keeps the guard value, because the fill methods stop at h,
        // so a write beyond the last row can be detected. Rounding the size meets aligned_alloc's
        // demand for a multiple of the alignment.
        const size_t bytes = OstraIPIfc::roundUp(pitch * (height + 1), 64);
        mem.reset(static_cast<unsigned short*>(aligned_alloc(64, bytes)));
        for (size_t i = 0; i < bytes / 2; ++i)
            mem.get()[i] = fill;
    }
    unsigned short* data() const { return mem.get(); }
    unsigned short* row(UInt y) const
    {
        // The pitch counts bytes, so the offset is added to a char pointer; it must be even to
        // keep samples aligned.
        return reinterpret_cast<unsigned short*>(reinterpret_cast<char*>(mem.get()) + y * pitch);
    }
    unsigned short& at(UInt x, UInt y) const { return row(y)[x]; }
    UInt size() const { return pitch * h; }
    void fill(unsigned short v) const
    {
        for (UInt y = 0; y < h; ++y)
            for (UInt x = 0; x < pitch / 2; ++x)
                at(x, y) = v;
    }
    // Both bounds are inclusive and hi must not exceed 65535, or the cast wraps. Padding also
    // consumes draws, so changing the pitch changes the picture for the same seed.
    void random(unsigned seed, unsigned lo, unsigned hi) const
    {
        std::mt19937 rng(seed);
        std::uniform_int_distribution<unsigned> d(lo, hi);
        for (UInt y = 0; y < h; ++y)
            for (UInt x = 0; x < pitch / 2; ++x)
                at(x, y) = (unsigned short)d(rng);
    }
    void ramp() const
    {
        // Values wrap below 60000: x = 600, y = 10 gives 60310, stored as 310.
        for (UInt y = 0; y < h; ++y)
            for (UInt x = 0; x < pitch / 2; ++x)
                at(x, y) = (unsigned short)((x * 97 + y * 211) % 60000);
    }
};

// Prototype filter of n taps: a Hamming-windowed sinc centred on the taps, cut-off fc (cycles per
// sample), not normalised.
inline Ravell::DownsampleFilter windowedSinc(long n, double fc, double shiftX, double shiftY)
{
    Ravell::DownsampleFilter f;
    f.taps = Ravell::vec<double>(n);
    const double pi = 3.141592653589793;
    for (long t = 0; t < n; ++t)
    {
        const double d = t - (n - 1) / 2.0;
        const double w = 0.54 + 0.46 * std::cos(pi * d / (n / 2.0 + 1));
        // An odd n puts a tap at d = 0, where the quotient would be 0/0, so its limit 2 * fc is
        // used. For n = 4 the outer taps have d = 1.5 and window weight 0.54.
        f.taps[t] = (std::fabs(d) < 1e-12 ? 2 * fc : std::sin(2 * pi * fc * d) / (pi * d)) * w;
    }
    f.shiftX = shiftX;
    f.shiftY = shiftY;
    return f;
}

// Windowed-sinc low-pass rows: row k centred at (n-1)/2 + shift[k], cut-off fc (cycles/sample), sum 1.
template <int N>
void lowpassBank(double (*rows)[N], int count, const double* shift, double fc)
{
    const double pi = 3.141592653589793;
    for (int k = 0; k < count; ++k)
    {
        double sum = 0.0;
        for (int t = 0; t < N; ++t)
        {
            // With N = 4 and a shift of 0.25 the centre is 1.75, so tap 2 has d = 0.25.
            const double d = t - ((N - 1) / 2.0 + shift[k]);
            const double s = std::fabs(d) < 1e-12 ? 2 * fc : std::sin(2 * pi * fc * d) / (pi * d);
            const double w = 0.54 + 0.46 * std::cos(pi * d / (N / 2.0 + 1));
            rows[k][t] = s * w;
            sum += rows[k][t];
        }
        for (int t = 0; t < N; ++t)
            rows[k][t] /= sum;
    }
}
} // namespace kt

#endif
