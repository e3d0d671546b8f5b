#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEPASS24_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPSSE_OSTRAIPSSEPASS24_H

// SSE2 down-sampling pass shared by the 4:3 16-tap and the 4:3 and 8:3 24-tap kernels. Internal header.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPSSEUtil.h"

namespace OstraIPSSE
{
// Input offsets of the six outputs of a 4:3 block (16 and 24 taps alike).
const int kDs43Offsets[6] = {0, 1, 2, 4, 5, 6};

// The SSE2 down-sampling pass with V vectors of 8 taps (16 or 24 taps): N outputs per block of 8
// input samples, output j starting at input offset Offs[j] with tap row Row[j]. Four source lines
// at a time; the last group may reach past LimitY.
template <int V, int N>
void ssePass(const int* Offs, const int* Row, const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer,
             UInt OutPitch, UInt blocks, UInt LimitY, const S16 (*Kernel)[8 * V])
{
    __m128i taps[3][V];
    for (int k = 0; k < 3; ++k)
        for (int v = 0; v < V; ++v)
            taps[k][v] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(Kernel[k] + 8 * v));
    const __m128i maxSum = _mm_set1_epi32(536854528);
    const __m128i round = _mm_set1_epi32(4096);
    const char* in = reinterpret_cast<const char*>(InBuffer);
    char* out = reinterpret_cast<char*>(OutBuffer);
    const UInt tile = 256;
    const UInt rows = OstraIPIfc::roundUp(LimitY, 4);
    for (UInt ty = 0; ty < rows; ty += tile)
    {
        const UInt yEnd = ty + tile < rows ? ty + tile : rows;
        for (UInt tb = 0; tb < blocks; tb += tile / 8)
        {
            const UInt bEnd = tb + tile / 8 < blocks ? tb + tile / 8 : blocks;
            for (UInt y = ty; y < yEnd; y += 4)
            {
                const unsigned short* src[4];
                for (int i = 0; i < 4; ++i)
                    src[i] = reinterpret_cast<const unsigned short*>(in + (y + i) * InPitch);
                for (UInt b = tb; b < bEnd; ++b)
                {
                    for (int j = 0; j < N; ++j)
                    {
                        const __m128i* t = taps[Row[j]];
                        __m128i part[4];
                        for (int i = 0; i < 4; ++i)
                        {
                            const __m128i* w = reinterpret_cast<const __m128i*>(src[i] + 8 * b + Offs[j]);
                            const __m128i v0 = _mm_srli_epi16(_mm_loadu_si128(w), 1);
                            const __m128i v1 = _mm_srli_epi16(_mm_loadu_si128(w + 1), 1);
                            __m128i acc = _mm_add_epi32(_mm_madd_epi16(v0, t[0]), _mm_madd_epi16(v1, t[1]));
                            if (V == 3)
                                acc = _mm_add_epi32(
                                    acc, _mm_madd_epi16(_mm_srli_epi16(_mm_loadu_si128(w + 2), 1), t[V - 1]));
                            part[i] = acc;
                        }
                        // 32-bit lanes wrap like the vector unit would; the sum is clamped afterwards.
                        __m128i s = sum4x4(part[0], part[1], part[2], part[3]);
                        s = min_epi32(max0_epi32(s), maxSum);
                        s = _mm_srli_epi32(_mm_add_epi32(s, round), 13);
                        store4(reinterpret_cast<unsigned short*>(out + (N * b + j) * OutPitch) + y, packu16(s));
                    }
                }
            }
        }
    }
}

template <int N>
void ssePass24(const int* Offs, const int* Row, const unsigned short* InBuffer, UInt InPitch, unsigned short* OutBuffer,
               UInt OutPitch, UInt LimitX, UInt LimitY, const S16 (*Kernel)[24])
{
    ssePass<3, N>(Offs, Row, InBuffer, InPitch, OutBuffer, OutPitch, OstraIPIfc::ceilDiv(LimitX, 8), LimitY, Kernel);
}
} // namespace OstraIPSSE

#endif
