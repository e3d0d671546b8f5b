/*
 * Filters lines of 16-bit samples with three rows of 24 taps and writes fewer samples than it
 * reads, each input line becoming an output column. A layout table gives, per block of 8 inputs,
 * where each output starts reading and which tap row it uses. scalarPass24 computes and stores the
 * outputs; checkPass24 repeats the sums through the same helpers and prints stored values that
 * stand out, leaving the buffers unchanged. Both pitches count bytes.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPALTIVECPASS24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPALTIVEC_OSTRAIPALTIVECPASS24_H

// Scalar 24-tap down-sampling pass and its checker, shared by the 4:3 and 8:3 kernels. Internal header.

#include <cstdio>

#include "OstraIP/OstraIPIfc/OstraIPTiles.h"

namespace OstraIPAltivec
{
struct Pass24Layout
{
    int n;       // outputs per block of 8 input samples
    int offs[6]; // input offset of output j
    int row[6];  // tap row of output j
};

// Output j starts at input 4 * j / 3, truncated: 0, 1, 2, then 4, 5, 6 with the same three tap
// rows.
const Pass24Layout kLayout43 = {6, {0, 1, 2, 4, 5, 6}, {0, 1, 2, 0, 1, 2}};
// Steps of 8 / 3, truncated, give 0, 2 and 5; the entries past n are fillers that the loops never
// reach.
const Pass24Layout kLayout83 = {3, {0, 2, 5, 0, 0, 0}, {0, 1, 2, 0, 0, 0}};

// A sum of halved samples times taps of 16384 to an output sample: 0 below 0, 65535 above
// 0x1FFFC000, else rounded with roundTerm and shifted by 13 (the scalar 16- and 24-tap passes).
inline unsigned short limitSum(long long s, long long roundTerm)
{
    if (s < 0)
        return 0;
    // Sample 65535 halves to 32767, and times 16384 that is exactly 0x1FFFC000. It still goes
    // through the shift, giving 65535 with roundTerm 8192 but 65534 with 4096.
    if (s > 0x1FFFC000LL)
        return 65535;
    return (unsigned short)((s + roundTerm) >> 13);
}

inline long long sum24(const unsigned short* w, const long long* tap)
{
    long long s = 0;
    for (int k = 0; k < 24; ++k)
        s += (long long)(w[k] >> 1) * tap[k];
    return s;
}

inline void widen(const S16 (*Kernel)[24], long long (*taps)[24])
{
    for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 24; ++k)
            taps[r][k] = Kernel[r][k];
}

inline void scalarPass24(const Pass24Layout& L, long long roundTerm, const unsigned short* InBuffer, UInt InPitch,
                         unsigned short* OutBuffer, UInt OutPitch, UInt LimitX, UInt LimitY, const S16 (*Kernel)[24])
{
    long long taps[3][24];
    widen(Kernel, taps);
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    // A partial last block is computed whole: LimitX 20 makes 3 blocks, so the 4:3 layout writes
    // 18 output lines.
    OstraIPIfc::forEachBlock(LimitY, OstraIPIfc::ceilDiv(LimitX, 8), 1024, 1,
                             [&](UInt y, UInt b)
                             {
                                 const unsigned short* src = reinterpret_cast<const unsigned short*>(in + y * InPitch);
                                 for (int j = 0; j < L.n; ++j)
                                 {
                                     // Reads 24 samples from the offset, so a 4:3 block reaches
                                     // input 8 * b + 29, and each line must be readable that far.
                                     const long long s = sum24(src + 8 * b + L.offs[j], taps[L.row[j]]);
                                     reinterpret_cast<unsigned short*>(out + (L.n * b + j) * OutPitch)[y] =
                                         limitSum(s, roundTerm);
                                 }
                                 return true;
                             });
}

// Recomputes a pass with rounding term 8192 and reports stored values that differ by more than 2.
inline void checkPass24(const Pass24Layout& L, const char* fmt, bool limitLines, const unsigned short* InBuffer,
                        UInt InPitch, const unsigned short* OutBuffer, UInt OutPitch, UInt LimitX, UInt LimitY,
                        const S16 (*Kernel)[24])
{
    long long taps[3][24];
    widen(Kernel, taps);
    const char* in = reinterpret_cast<const char*>(InBuffer);
    const char* out = reinterpret_cast<const char*>(OutBuffer);
    long lines = 0;
    OstraIPIfc::forEachBlock(LimitY, OstraIPIfc::ceilDiv(LimitX, 8), 1024, 1,
                             [&](UInt y, UInt b)
                             {
                                 const unsigned short* src = reinterpret_cast<const unsigned short*>(in + y * InPitch);
                                 for (int j = 0; j < L.n; ++j)
                                 {
                                     // The fixed term 8192 may differ from the one the pass used;
                                     // against 4096 that alone shifts the result by at most 1,
                                     // inside the tolerance of 2.
                                     const unsigned short w =
                                         limitSum(sum24(src + 8 * b + L.offs[j], taps[L.row[j]]), 8192);
                                     const unsigned short* op =
                                         reinterpret_cast<const unsigned short*>(out + (L.n * b + j) * OutPitch) + y;
                                     const long Diff = long(w) - long(*op);
                                     if (Diff < -2 || Diff > 2)
                                     {
                                         // fmt must take two UInt, a pointer, two unsigned and two
                                         // long, in this order.
                                         printf(fmt, UInt(8 * b + j), UInt(y), static_cast<const void*>(op),
                                                unsigned(*op), unsigned(w), Diff, Diff);
                                         ++lines;
                                     }
                                 }
                                 return !(limitLines && lines > 1000);
                             });
}
} // namespace OstraIPAltivec

#endif
