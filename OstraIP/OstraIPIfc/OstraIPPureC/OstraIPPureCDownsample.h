/*
 * Resamples an image by filtering rows and then columns, producing three outputs from each cycle
 * of 4 or 8 input samples, with one filter per output phase. A kernel calls checkArgs first, then
 * builds FixedBanks, then runs either path; the paths themselves repeat none of the checks. Only
 * whole cycles are produced, so output columns or rows left over after division by 3 keep their
 * content. The integer path transposes its intermediate, the float path does not, and both clamp
 * only the final value.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPPURECDOWNSAMPLE_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPPUREC_OSTRAIPPURECDOWNSAMPLE_H

// The separable polyphase down-sampling shared by the plain 4:3 and 8:3 kernels. Internal header.

#include "OstraIP/OstraMatrix.h"
#include "foundation/Bench.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

namespace Ravell
{
namespace PureC
{
struct Cycle
{
    SInt step;    // input samples per cycle: 4 or 8
    SInt offs[3]; // window start of each phase within the cycle
};

inline Alignment bankAlignment()
{
    return Alignment(64, 16, 0, 8, 1);
}

// Checks the banks and the input size; throws with the given source location.
inline void checkArgs(const char* file, int line, const char* func, const matrix<unsigned short>& out,
                      const matrix<unsigned short>& in, const matrix<double>& hf, const matrix<double>& vf,
                      const Cycle& c)
{
    if (hf.DX() != vf.DX())
        throw ReturnErrorValue(InternErr, file, line, func, "sizes of horizontal and vertical filters do not match");
    if (hf.DY() != 3 || vf.DY() != 3)
        throw ReturnErrorValue(InternErr, file, line, func, "downsample filters must be a set of 3 filters");
    const SInt n = hf.DX();
    // Largest of the three offsets, found by comparison because a caller may pass them in any
    // order.
    const SInt omax = c.offs[0] > c.offs[1] ? (c.offs[0] > c.offs[2] ? c.offs[0] : c.offs[2])
                                            : (c.offs[1] > c.offs[2] ? c.offs[1] : c.offs[2]);
    // Largest input column and row index that the whole cycles read.
    const SInt W = n - 1 + c.step * (out.DX() / 3 - 1) + omax;
    // For 24 taps, step 4, offsets 0, 1, 2 and an output height of 300, H = 23 + 4 * 99 + 2 = 421,
    // so the input needs at least 422 rows. Heights of 301 and 302 need the same.
    const SInt H = n - 1 + c.step * (out.DY() / 3 - 1) + omax;
    if (!(in.DX() > W && in.DY() > H))
        throw ReturnErrorValue(InternErr, file, line, func,
                               "input image %ldx%ld is to small for output image %ldx%ld and kernel size %ld, min. "
                               "size required is %ldx%ld",
                               in.DX(), in.DY(), out.DX(), out.DY(), n, W + 1, H + 1);
}

inline unsigned short clampSample(long long v)
{
    return v < 0 ? 0 : (v > 65535 ? 65535 : (unsigned short)v);
}

// Integer path: taps times 8192, horizontal results kept transposed (one line per output column).
inline void integerPath(matrix<unsigned short>& out, const matrix<unsigned short>& in, const matrix<long>& Hq,
                        const matrix<long>& Vq, const Cycle& c, const char* timingLabel)
{
    Kivo::Memory::StandardMemAllocator alloc;
    const SInt n = Hq.DX();
    const SInt G = out.DX() / 3, R = out.DY() / 3;
    if (G == 0 || R == 0) // no whole cycle: nothing would be written
    {
        Kivo::logDbg("%s : hor %f  ver %f  s", timingLabel, 0.0, 0.0);
        return;
    }
    // The first size is the number of lines: one per output column, each holding a value for every
    // input row. The vertical windows below can then read consecutive elements.
    matrix<long> inter(out.DX(), in.DY(), bankAlignment(), alloc);
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    for (SInt r = 0; r < in.DY(); ++r)
    {
        const unsigned short* src = in[r];
        for (SInt g = 0; g < G; ++g)
            for (SInt k = 0; k < 3; ++k)
            {
                const unsigned short* w = src + c.step * g + c.offs[k];
                const long* tap = Hq[k];
                // Summed in 64 bits because 65535 * 8192 is already about a quarter of the 32-bit
                // signed range.
                long long acc = 0;
                for (SInt t = 0; t < n; ++t)
                    acc += (long long)w[t] * tap[t];
                // The division truncates toward zero, where a right shift would round negative
                // sums down. The value is not clamped here, so undershoot and overshoot reach the
                // vertical pass intact.
                inter[3 * g + k][r] = long(acc / 8192);
            }
    }
    const double hor = bench.diff_sec();
    // The horizontal time has been read just above; clearing makes the later reading cover the
    // vertical pass alone.
    bench.cleartime();
    for (SInt col = 0; col < 3 * G; ++col)
    {
        const long* src = inter[col];
        for (SInt l = 0; l < R; ++l)
            for (SInt k = 0; k < 3; ++k)
            {
                const long* w = src + c.step * l + c.offs[k];
                const long* tap = Vq[k];
                long long acc = 0;
                for (SInt t = 0; t < n; ++t)
                    acc += (long long)w[t] * tap[t];
                out[3 * l + k][col] = clampSample(acc / 8192);
            }
    }
    Kivo::logDbg("%s : hor %f  ver %f  s", timingLabel, hor, bench.diff_sec());
}

// Float path for other tap counts: double sums, float intermediate in the input's orientation.
inline void floatPath(matrix<unsigned short>& out, const matrix<unsigned short>& in, const matrix<double>& hf,
                      const matrix<double>& vf, const Cycle& c)
{
    Kivo::Memory::StandardMemAllocator alloc;
    const SInt n = hf.DX();
    const SInt G = out.DX() / 3, R = out.DY() / 3;
    if (G == 0 || R == 0)
        return;
    // Lines are input rows here, so the vertical sum below steps from line to line in a fixed
    // column.
    matrix<float> inter(in.DY(), out.DX(), bankAlignment(), alloc);
    for (SInt r = 0; r < in.DY(); ++r)
    {
        const unsigned short* src = in[r];
        float* dst = inter[r];
        for (SInt g = 0; g < G; ++g)
            for (SInt k = 0; k < 3; ++k)
            {
                const unsigned short* w = src + c.step * g + c.offs[k];
                const double* tap = hf[k];
                double sum = 0.0;
                for (SInt t = 0; t < n; ++t)
                    sum += w[t] * tap[t];
                dst[3 * g + k] = float(sum);
            }
    }
    for (SInt col = 0; col < 3 * G; ++col)
        for (SInt l = 0; l < R; ++l)
            for (SInt k = 0; k < 3; ++k)
            {
                const double* tap = vf[k];
                const SInt s = c.step * l + c.offs[k];
                double sum = 0.0;
                for (SInt t = 0; t < n; ++t)
                    sum += double(inter[s + t][col]) * tap[t];
                unsigned short v;
                // Clamping comes before the cast, which is undefined for values out of range. The
                // cast truncates, so 99.9 is stored as 99.
                if (!(sum >= 0.0)) // also NaN
                    v = 0;
                else if (sum > 65535.0)
                    v = 65535;
                else
                    v = (unsigned short)sum;
                out[3 * l + k][col] = v;
            }
}

// Truncation can leave a bank slightly below unity: three taps of 1/3 become 2730 each and sum to
// 8190, so a flat 1000 gives 8190000 / 8192 = 999 after one pass.
inline void quantise(const matrix<double>& f, matrix<long>& q)
{
    for (SInt k = 0; k < f.DY(); ++k)
        for (SInt t = 0; t < f.DX(); ++t)
            q[k][t] = long(f[k][t] * 8192.0);
}
// The two banks with taps times 8192, truncated; made by both kernels, also for the float path.
struct FixedBanks
{
    // Declared before the matrices so that it is constructed before them and destroyed after them.
    // Both matrices take their width from hf, which relies on checkArgs having found equal tap
    // counts.
    Kivo::Memory::StandardMemAllocator alloc;
    matrix<long> Hq, Vq;
    FixedBanks(const matrix<double>& hf, const matrix<double>& vf)
        : Hq(3, hf.DX(), bankAlignment(), alloc), Vq(3, hf.DX(), bankAlignment(), alloc)
    {
        quantise(hf, Hq);
        quantise(vf, Vq);
    }
};
} // namespace PureC
} // namespace Ravell

#endif
