/*
 * Validates the plane groups of a kernel call, prints them for debugging and supplies the small
 * numeric helpers such a kernel's loop needs. The check turns the first violated condition into a
 * distinct negative code, so a caller can tell failures apart without the printed text. One dump
 * shows the arguments in double precision, the other the single-precision copy held by MatFloat. A
 * null shading group stands for a kernel without shading and is tested before each use. Line
 * addressing and the final conversion to 16 bits are separate helpers.
 */
#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPMATKERNELCHECK_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPMATKERNELCHECK_H

// Argument checks and debug dump shared by the shading and offset pointer kernels. Internal header.

#include <cstdio>
#include <type_traits>

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

namespace OstraIPIfc
{
// Three colour planes that share one size, pitch and extent, so a single set of limits is checked
// for all three. Pitch is in bytes, while MaxX is compared with sample counts.
struct MatPlaneGroup
{
    const unsigned short* R;
    const unsigned short* G;
    const unsigned short* B;
    UInt Size, Pitch, MaxX, MaxY;
};

// Runs the checks in the order of their codes; prints the first failure with the kernel's prefix
// and returns its code (0 when all pass). Without a shading group its codes are skipped.
inline SInt matKernelCheck(const char* prefix, const MatPlaneGroup& in, const MatPlaneGroup* shd,
                           const MatPlaneGroup& out, UInt ValidX, UInt ValidY)
{
    // Returns the code it is given so that a check can print and leave in one statement. The texts
    // carry their own leading blanks to line up below each other; a misaligned OutBuffG, for
    // example, yields -5.
    auto fail = [prefix](SInt code, const char* text)
    {
        printf("%s%s\n", prefix, text);
        return code;
    };
    if (!aligned16(in.R))
        return fail(-1, "  InBuffR not aligned to 16 bytes");
    if (!aligned16(in.G))
        return fail(-2, "  InBuffG not aligned to 16 bytes");
    if (!aligned16(in.B))
        return fail(-3, "  InBuffB not aligned to 16 bytes");
    if (!aligned16(out.R))
        return fail(-4, " OutBuffR not aligned to 16 bytes");
    if (!aligned16(out.G))
        return fail(-5, " OutBuffG not aligned to 16 bytes");
    if (!aligned16(out.B))
        return fail(-6, " OutBuffB not aligned to 16 bytes");
    // The null test has to come first in each shading condition, as the right-hand side
    // dereferences shd.
    if (shd && !aligned16(shd->R))
        return fail(-7, " ShdBuffR not aligned to 16 bytes");
    if (shd && !aligned16(shd->G))
        return fail(-8, " ShdBuffG not aligned to 16 bytes");
    if (shd && !aligned16(shd->B))
        return fail(-9, " ShdBuffB not aligned to 16 bytes");
    if (in.Pitch % 16 != 0)
        return fail(-10, "  InPitch not aligned to 16 bytes");
    if (out.Pitch % 16 != 0)
        return fail(-11, " OutPitch not aligned to 16 bytes");
    if (shd && shd->Pitch % 16 != 0)
        return fail(-12, " ShdPitch not aligned to 16 bytes");
    // The valid area has to fit the extent of every group taking part, first in x and then in y.
    // Equality passes, so a full-size area is accepted.
    if (ValidX > in.MaxX)
        return fail(-13, " ValidX >  InMaxX");
    if (ValidX > out.MaxX)
        return fail(-14, " ValidX > OutMaxX");
    if (shd && ValidX > shd->MaxX)
        return fail(-15, " ValidX > ShdMaxX");
    if (ValidY > in.MaxY)
        return fail(-16, " ValidY >  InMaxY");
    if (ValidY > out.MaxY)
        return fail(-17, " ValidY > OutMaxY");
    if (shd && ValidY > shd->MaxY)
        return fail(-18, " ValidY > ShdMaxY");
    // A sample takes 2 bytes, so the byte pitch must cover twice the valid width: ValidX = 1920
    // needs a pitch of at least 3840.
    if (in.Pitch < 2 * ValidX)
        return fail(-19, "  InPitch < ValidX*2");
    if (out.Pitch < 2 * ValidX)
        return fail(-20, " OutPitch < ValidX*2");
    if (shd && shd->Pitch < 2 * ValidX)
        return fail(-21, " ShdPitch < ValidX*2");
    if (in.Size < in.MaxX + in.Pitch * (in.MaxY - 1))
        return fail(-22, "  InSize invalid");
    if (out.Size < out.MaxX + out.Pitch * (out.MaxY - 1))
        return fail(-23, " OutSize invalid");
    if (shd && shd->Size < shd->MaxX + shd->Pitch * (shd->MaxY - 1))
        return fail(-24, " ShdSize invalid");
    return 0;
}

inline void matKernelDumpGroup(const char* label, const MatPlaneGroup& g)
{
    printf("  %s: R=%p G=%p B=%p  Size=%zu  Pitch=%zu  MaxX=%zu  MaxY=%zu\n", label, static_cast<const void*>(g.R),
           static_cast<const void*>(g.G), static_cast<const void*>(g.B), g.Size, g.Pitch, g.MaxX, g.MaxY);
}

// The dump of the arguments as received (DbgLvl above 0); shd and Offsets only where the kernel has them.
inline void matKernelDumpArgs(const char* name, const MatPlaneGroup& in, const MatPlaneGroup* shd,
                              const MatPlaneGroup& out, UInt ValidX, UInt ValidY, bool AltiCode, SInt DbgLvl,
                              double (*m)[3], const double* Offsets)
{
    // The matrix is read without a null test, so m must point to three rows of three; shd and
    // Offsets may be null.
    printf("\n%s:\n", name);
    matKernelDumpGroup(" In", in);
    if (shd)
        matKernelDumpGroup("Shd", *shd);
    matKernelDumpGroup("Out", out);
    printf("  ValidX = %zu,  ValidY = %zu,  AltiCode = %d,  DbgLvl = %ld\n", ValidX, ValidY,
           int((unsigned char)AltiCode), DbgLvl);
    printf("  Matrix[rgb] = [%0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f]\n", m[0][0], m[0][1], m[0][2],
           m[1][0], m[1][1], m[1][2], m[2][0], m[2][1], m[2][2]);
    if (Offsets)
        printf("  Offs[rgb] = [%0.5f %0.5f %0.5f]\n", Offsets[0], Offsets[1], Offsets[2]);
}

// Matrix and offsets in single precision, converted once before the loop.
struct MatFloat
{
    float m[3][3];
    float o[3];
    explicit MatFloat(double (*Matrix)[3], const double* Offsets = nullptr)
    {
        for (int r = 0; r < 3; ++r)
        {
            for (int c = 0; c < 3; ++c)
                m[r][c] = float(Matrix[r][c]);
            // Missing offsets become zeros, so o is defined in either case and can be added
            // without a test.
            o[r] = Offsets ? float(Offsets[r]) : 0.0f;
        }
    }
};

// The second dump block: plane addresses and pitches, the area and the converted matrix (and offsets).
inline void matKernelDumpConverted(const char* heading, const MatPlaneGroup& in, const MatPlaneGroup* shd,
                                   const MatPlaneGroup& out, UInt ValidX, UInt ValidY, SInt DbgLvl, const MatFloat& f,
                                   bool offsets)
{
    auto planes = [](const char* label, const MatPlaneGroup& g, const char* pitchLabel)
    {
        printf("  %s = %p %p %p,  %s = %zu\n", label, static_cast<const void*>(g.R), static_cast<const void*>(g.G),
               static_cast<const void*>(g.B), pitchLabel, g.Pitch);
    };
    printf("%s", heading);
    planes("In ", in, "InPitch");
    if (shd)
        planes("Shd", *shd, "ShdPitch");
    planes("Out", out, "OutPitch");
    printf("  AnzX = %zu,  AnzY = %zu,  DbgLvl = %ld\n", ValidX, ValidY, DbgLvl);
    printf("  Matrix = [%0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f  %0.5f %0.5f %0.5f]\n", f.m[0][0], f.m[0][1], f.m[0][2],
           f.m[1][0], f.m[1][1], f.m[1][2], f.m[2][0], f.m[2][1], f.m[2][2]);
    // f.o is filled even when no offsets were given, so the flag, not the content, decides whether
    // the line is printed.
    if (offsets)
        printf("  Offs = [%0.5f %0.5f %0.5f]\n", f.o[0], f.o[1], f.o[2]);
}

// Line y of a plane with the given pitch in bytes.
template <class T>
T* planeLine(T* base, UInt pitch, UInt y)
{
    // The pitch counts bytes, so the step is made on a char pointer: y = 2 with a pitch of 3840
    // moves 7680 bytes, or 3840 samples of 16 bits. The byte type follows the constness of T
    // because reinterpret_cast may not drop const.
    typedef typename std::conditional<std::is_const<T>::value, const char, char>::type Byte;
    return reinterpret_cast<T*>(reinterpret_cast<Byte*>(base) + y * pitch);
}

// The range tests must precede the cast, since converting an out-of-range float to an integer type
// is undefined.
inline unsigned short clampRoundHalfUp(float v)
{
    if (!(v >= 0.0f)) // also NaN
        return 0;
    if (v > 65535.0f)
        return 65535;
    // Adding 0.5 and truncating takes 2.5 to 3 and 2.25 to 2. The largest value that gets here,
    // 65535.0, becomes 65535.5 and still truncates to 65535.
    return (unsigned short)(v + 0.5f);
}
} // namespace OstraIPIfc

#endif
