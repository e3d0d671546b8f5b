// Entry points of the kernel manager that take matrices: filter banks as matrices, and the
// shading and offset operations.

#include <cstring>

#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatOffs.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_MatShade.h"
#include "OstraIP/OstraIPIfc/OstraIPPureC/OstraIPLibPureC_MatShade.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatOffs.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_MatShade.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "OstraIP/OstraMatrixLibManager_args.h"
#include "OstraIP/OstraMatrixLibManager_view.h"
#include "foundation/Bench.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Rows x N taps copied out of a bank matrix into a contiguous array.
template <int N>
void copyBank(const matrix<double>& m, double (*dst)[N])
{
    // Nothing is bounds-checked here: checkBanks must already have confirmed that the matrix has N
    // columns and as many rows as dst. Copying row by row drops any padding between matrix rows,
    // which the kernels' double (*)[N] layout cannot express.
    for (SInt r = 0; r < m.DY(); ++r)
        memcpy(dst[r], m[r], N * sizeof(double));
}

// The three checks of the matrix entry points; name is "downsample0403", "downsample0803" or "downsample0808".
bool checkBanks(const char* name, const matrix<double>& a, const matrix<double>& b, SInt rows, bool allow16)
{
    // Comes first so that the length test further down can look at a.DX() alone and still hold for
    // both banks.
    if (a.DX() != b.DX())
    {
        Kivo::logErr("LibManager::%s(): kernel size mismatch", name);
        return false;
    }
    // Protects the fixed-size arrays of the callers: a bank of 4 rows copied into a[3][24] would
    // write past its end.
    if (a.DY() != rows || b.DY() != rows)
    {
        Kivo::logErr("LibManager::%s(): kernel size must be %ldxN", name, rows);
        return false;
    }
    // With allow16 set, as downsample0403 does, 16 and 24 taps pass. Without it a 16-tap bank is
    // refused here, because the 8:3 and 8:8 routes have only a 24-tap kernel.
    if (!(a.DX() == 24 || (allow16 && a.DX() == 16)))
    {
        Kivo::logErr("LibManager::%s(): unsupported filter length %ld", name, a.DX());
        return false;
    }
    return true;
}
} // namespace

SInt LibManager::downsample0403(KERNEL_PARAMS, matrix<double>& FilterA, matrix<double>& FilterB)
{
    if (!checkBanks("downsample0403", FilterA, FilterB, 3, true))
        return -1;
    // The tap count is part of the array type, so each length needs its own arrays and its own
    // entry point. Past checkBanks, anything other than 16 is 24.
    if (FilterA.DX() == 16)
    {
        // The copies live on the stack and are valid only until the kernel call returns.
        double a[3][16], b[3][16];
        copyBank<16>(FilterA, a);
        copyBank<16>(FilterB, b);
        return downsample0403_16(KERNEL_ARGS, a, b);
    }
    double a[3][24], b[3][24];
    copyBank<24>(FilterA, a);
    copyBank<24>(FilterB, b);
    return downsample0403_24(KERNEL_ARGS, a, b);
}

SInt LibManager::downsample0803(KERNEL_PARAMS, matrix<double>& FilterA, matrix<double>& FilterB)
{
    if (!checkBanks("downsample0803", FilterA, FilterB, 3, false))
        return -1;
    double a[3][24], b[3][24];
    copyBank<24>(FilterA, a);
    copyBank<24>(FilterB, b);
    return downsample0803_24(KERNEL_ARGS, a, b);
}

SInt LibManager::Filter0808(KERNEL_PARAMS, matrix<double>& FilterA, matrix<double>& FilterB)
{
    // This route needs banks of 8 rows, against 3 for the two down-sampling routes, and the arrays
    // below are sized to match.
    if (!checkBanks("downsample0808", FilterA, FilterB, 8, false))
        return -1;
    double a[8][24], b[8][24];
    copyBank<24>(FilterA, a);
    copyBank<24>(FilterB, b);
    return Filter0808_24(KERNEL_ARGS, a, b);
}

SInt LibManager::downsample0N03(SInt N, KERNEL_PARAMS, matrix<double>& FilterA, matrix<double>& FilterB)
{
    // Routes by ratio just as GetInputSize0N03 does. A new ratio has to be added in both, or sizes
    // could be queried for a kernel that cannot be run.
    if (N == 4)
        return downsample0403(KERNEL_ARGS, FilterA, FilterB);
    if (N == 8)
        return downsample0803(KERNEL_ARGS, FilterA, FilterB);
    Kivo::logErr("LibManager::downsample0N03() : no implementation of %ld:3 downsampling", N);
    return -1;
}
#undef KERNEL_PARAMS
#undef KERNEL_ARGS

namespace
{
struct PlaneArgs
{
    // Borrowed pointers into the three planes; the matrices must outlive this object. Size, pitch
    // and extent are taken from R alone, so G and B must share its geometry. The size is rows
    // times pitch: 4 rows at a pitch of 128 give 512, padding included.
    unsigned short *r, *g, *b;
    UInt size, pitch, maxX, maxY;
    PlaneArgs(matrix<unsigned short>& R, matrix<unsigned short>& G, matrix<unsigned short>& B)
        : r(R.m_aoi_memstart), g(G.m_aoi_memstart), b(B.m_aoi_memstart), size(UInt(R.DY() * R.Pitch())),
          pitch(UInt(R.Pitch())), maxX(UInt(R.DX())), maxY(UInt(R.DY()))
    {
    }
};

// The SSE2 kernels write whole blocks of 8; a view inside a larger frame only takes what is its own.
UInt writableOut(const matrix<unsigned short>& R, const matrix<unsigned short>& G, const matrix<unsigned short>& B)
{
    // One limit is passed for all three planes, so the smallest wins: limits of 40, 36 and 40 give
    // 36.
    SInt w = writableSamples(R);
    for (const matrix<unsigned short>* m : {&G, &B})
        if (writableSamples(*m) < w)
            w = writableSamples(*m);
    return UInt(w);
}
} // namespace

SInt LibManager::MatShade(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                          matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                          matrix<unsigned short>& ShdR, matrix<unsigned short>& ShdG, matrix<unsigned short>& ShdB,
                          double (*Matrix)[3])
{
    // The debug level, SIMD flag and library id are each read once, so the branches, the log lines
    // and the kernel arguments of this call agree with each other.
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    const SInt dbg = m_DbgLvl;
    const bool simd = m_useSIMD;
    SInt rc;
    const library_t id = m_LibID;
    // The plain C version takes the matrices themselves, so no plane pointers are built on this
    // path.
    if (id == LibPureC)
    {
        if (dbg)
            Kivo::logDbg("LibManager::MatShade(): calling LibPureC_MatShade");
        bench.cleartime();
        rc = LibPureC_MatShade(OutR, OutG, OutB, InR, InG, InB, ShdR, ShdG, ShdB, Matrix);
    }
    else if (id == LibAltivec || id == LibAltivecInC || id == LibSSE)
    {
        // One descriptor per group of planes. Input, shading and output may differ in pitch and
        // extent from each other, but not within a group.
        const PlaneArgs in(InR, InG, InB), shd(ShdR, ShdG, ShdB), out(OutR, OutG, OutB);
        if (dbg)
            Kivo::logDbg(id == LibSSE ? "LibManager::MatShade(): calling LibSSE_MatShade(AltiCode=%ld)"
                                      : "LibManager::MatShade(): calling LibAltivec_MatShade(AltiCode=%ld)",
                         long(simd));
        // Restarted just before the kernel, so the time reported at the end leaves out the setup
        // and the log line above.
        bench.cleartime();
        // The valid area passed to either kernel is the full extent of the input's R plane. Only
        // the SSE variant also receives the writable limit of the output.
        if (id == LibSSE)
            rc = LibSSE_MatShadeClipped(in.r, in.g, in.b, in.size, in.pitch, in.maxX, in.maxY, shd.r, shd.g, shd.b,
                                        shd.size, shd.pitch, shd.maxX, shd.maxY, out.r, out.g, out.b, out.size,
                                        out.pitch, out.maxX, out.maxY, in.maxX, in.maxY, Matrix, simd, dbg,
                                        writableOut(OutR, OutG, OutB));
        else
            rc = LibAltivec_MatShade(in.r, in.g, in.b, in.size, in.pitch, in.maxX, in.maxY, shd.r, shd.g, shd.b,
                                     shd.size, shd.pitch, shd.maxX, shd.maxY, out.r, out.g, out.b, out.size, out.pitch,
                                     out.maxX, out.maxY, in.maxX, in.maxY, Matrix, simd, dbg);
    }
    else
    {
        Kivo::logErr("LibManager::MatShade() : library function is NULL for LibID %ld", long(id));
        return -1;
    }
    // A kernel's own error code is handed on unchanged, so callers should test for non-zero rather
    // than for -1.
    if (rc != 0)
    {
        Kivo::logErr("LibManager::MatShade() return value = %ld", rc);
        return rc;
    }
    if (dbg)
        Kivo::logDbg("LibManager::MatShade() complete, need %1.1f ms", bench.diff_sec() * 1000.0);
    return 0;
}

SInt LibManager::MatOffs(matrix<unsigned short>& OutR, matrix<unsigned short>& OutG, matrix<unsigned short>& OutB,
                         matrix<unsigned short>& InR, matrix<unsigned short>& InG, matrix<unsigned short>& InB,
                         double (*Matrix)[3], double* Offsets)
{
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    const SInt dbg = m_DbgLvl;
    const bool simd = m_useSIMD;
    const library_t id = m_LibID;
    // An unknown id is refused before any plane is touched. MatShade does the same in its last
    // branch.
    if (!(id == LibPureC || id == LibAltivec || id == LibAltivecInC || id == LibSSE))
    {
        Kivo::logErr("LibManager::MatOffs() : library function is NULL for LibID %ld", long(id));
        return -1;
    }
    const PlaneArgs in(InR, InG, InB), out(OutR, OutG, OutB);
    SInt rc;
    if (id == LibSSE)
    {
        if (dbg)
            Kivo::logDbg("LibManager::MatOffs(): calling LibSSE_MatOffs()");
        bench.cleartime();
        rc = LibSSE_MatOffsClipped(in.r, in.g, in.b, in.size, in.pitch, in.maxX, in.maxY, out.r, out.g, out.b, out.size,
                                   out.pitch, out.maxX, out.maxY, in.maxX, in.maxY, Matrix, Offsets, simd, dbg,
                                   writableOut(OutR, OutG, OutB));
    }
    else
    {
        // LibPureC also arrives here, unlike in MatShade, where it has its own function. Its SIMD
        // flag is false, both at program start and after setLib, so the call runs with AltiCode=0,
        // the same as LibAltivecInC.
        if (dbg)
            Kivo::logDbg("LibManager::MatOffs(): calling LibAltivec_MatOffs(AltiCode=%ld)", long(simd));
        bench.cleartime();
        rc = LibAltivec_MatOffs(in.r, in.g, in.b, in.size, in.pitch, in.maxX, in.maxY, out.r, out.g, out.b, out.size,
                                out.pitch, out.maxX, out.maxY, in.maxX, in.maxY, Matrix, Offsets, simd, dbg);
    }
    if (rc != 0)
    {
        Kivo::logErr("LibManager::MatOffs() return value = %ld", rc);
        return rc;
    }
    if (dbg)
        Kivo::logDbg("LibManager::MatOffs() complete, need %1.1f ms", bench.diff_sec() * 1000.0);
    return 0;
}
} // namespace Ravell
