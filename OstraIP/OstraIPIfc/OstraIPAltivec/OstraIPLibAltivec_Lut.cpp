/*
 * Maps each sample of a 16-bit plane through a 65536-entry table into a second plane of 16-bit or
 * float samples. The public functions are thin wrappers over one template, which checks table and
 * plane sizes first and then walks the planes line by line. The table has one entry for each
 * possible unsigned short, so the loops index it without a bounds test.
 */
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Lut.h"

#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
template <class O>
SInt slowLut(const char* file, int line, const char* func, matrix<O>& Out, const matrix<unsigned short>& In,
             const vec<O>& Lut)
{
    ErrorValue ev;
    // Must come before &Lut[0] and the loops: a sample of 65535 reads the last entry, so a shorter
    // table would be overrun.
    if (Lut.GetSize() != 65536)
        ev = ReturnErrorValue(InternErr, file, line, func, "Lut vector has wrong size=%ld, must be 65536",
                              Lut.GetSize());
    else if (In.DX() != Out.DX() || In.DY() != Out.DY())
        ev = ReturnErrorValue(InternErr, file, line, func, "images differ in size (src=%ldx%ld  dst=%ldx%ld)", In.DX(),
                              In.DY(), Out.DX(), Out.DY());
    if (ev.isError())
    {
        Kivo::logErr("SlowLut16() failed: %s", ev.getMsg().c_str());
        return -1;
    }
    const O* table = &Lut[0];
    const SInt dx = In.DX();
    // Using dx - 1 leaves the last 1 to 8 samples of a longer line to the tail loop: dx = 16 gives
    // 1 block and 8 single samples, dx = 17 gives 2 blocks and 1.
    const SInt blocks = dx > 8 ? (dx - 1) / 8 : 0; // up to 8 samples go one by one
    for (SInt y = 0; y < In.DY(); ++y)
    {
        const unsigned short* src = In[y];
        O* dst = Out[y];
        SInt x = 0;
        for (SInt b = 0; b < blocks; ++b, x += 8)
        {
            __builtin_prefetch(src + x + 32);
            __builtin_prefetch(dst + x + 32, 1);
            dst[x] = table[src[x]];
            dst[x + 1] = table[src[x + 1]];
            dst[x + 2] = table[src[x + 2]];
            dst[x + 3] = table[src[x + 3]];
            dst[x + 4] = table[src[x + 4]];
            dst[x + 5] = table[src[x + 5]];
            dst[x + 6] = table[src[x + 6]];
            dst[x + 7] = table[src[x + 7]];
        }
        for (; x < dx; ++x)
            dst[x] = table[src[x]];
    }
    return 0;
}
} // namespace

SInt SlowLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In, const vec<unsigned short>& Lut)
{
    // The macros expand here, so a logged error names this overload and not the template.
    return slowLut(__FILE__, __LINE__, __PRETTY_FUNCTION__, Out, In, Lut);
}

SInt SlowLut16(matrix<float>& Out, const matrix<unsigned short>& In, const vec<float>& Lut)
{
    return slowLut(__FILE__, __LINE__, __PRETTY_FUNCTION__, Out, In, Lut);
}

SInt FastLut16(matrix<unsigned short>& Out, const matrix<unsigned short>& In, const vec<unsigned short>& Lut)
{
    Kivo::logWar("FastLut16() __ATIVEC__ not defined: will use SlowLut16.");
    return SlowLut16(Out, In, Lut);
}
} // namespace Ravell
