/*
 * Resamples a matrix bilinearly with integer weights, and thresholds 3x3 neighbour counts of a 0/1
 * mask. Resample checks scales and widths, fills a table with the source column and weight of each
 * covered destination column, then blends two source rows per output row and writes zeros where
 * the position falls outside the source. The table and the bounds FirstX and LastX are shared by
 * all rows, so they must be complete before the row loop. Resample returns its errors, whereas
 * Morphology9 throws them.
 */
#include "OstraIP/OstraMatrixIP_Utils.h"

#include <cstring>

#include "OstraIP/OstraElemConvert.h"
#include "foundation/Bench.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Entries of the column table: the source column sits in the upper 16 bits of an entry.
constexpr SInt kMaxDstColumns = 16384;
constexpr SInt kMaxSrcColumns = 65536;

// Zero or negative counts do nothing, because a negative n cast to size_t would become a huge
// length.
template <class T>
void clearRow(T* row, SInt n)
{
    if (n > 0)
        std::memset(static_cast<void*>(row), 0, static_cast<size_t>(n) * sizeof(T));
}

template <class T>
void clearView(matrix<T>& m)
{
    for (SInt y = 0; y < m.DY(); ++y)
        clearRow(m[y], m.DX());
}

// Turns a fraction in 0 .. 1 into 0 .. 65535, rounding down: 0.5 becomes 32767. The opposite
// weight is taken as 65535 minus this one, so a pair sums to exactly 65535.
inline U32 weight(double frac)
{
    return static_cast<U32>(conv::truncI64(frac * 65535.0));
}

// The products of row and column weight are cut to 16 bits before use. Their sum is at most 65534,
// so even four samples of 65535 stay below 2^32. With wy1 = wx1 = 65535 and the other weights 0, a
// gets the weight 65534, and a sample of 1000 comes out as 65534000 >> 16 = 999.
inline U32 blend(U32 a, U32 b, U32 c, U32 d, U32 wy1, U32 wy2, U32 wx1, U32 wx)
{
    return (a * ((wy1 * wx1) >> 16) + b * ((wy1 * wx) >> 16) + c * ((wy2 * wx1) >> 16) + d * ((wy2 * wx) >> 16)) >> 16;
}
// Columns first .. last - 1 of one row; returns the first column whose right neighbour lies
// beyond the source (last when there is none), leaving it and the rest unwritten.
template <class T>
SInt interpolateRow(T* d, const T* s1, const T* s2, const U32* Precalc, SInt first, SInt last, SInt SMaxX, U32 wy1,
                    U32 wy2)
{
    for (SInt x = first; x < last; ++x)
    {
        const U32 e = Precalc[x];
        const SInt sx = static_cast<SInt>(e >> 16);
        // The caller's loop with the range check takes over from this column, so s1[SMaxX + 1] is
        // not read here.
        if (sx + 1 > SMaxX)
            return x;
        const U32 wx = e & 0xffffu;
        d[x] = static_cast<T>(blend(s1[sx], s1[sx + 1], s2[sx], s2[sx + 1], wy1, wy2, 65535u - wx, wx));
    }
    return last;
}
} // namespace

template <class T>
EVT Resample(matrix<T>& dst, const matrix<T>& src, double ScaleY, double ScaleX, double OffsY, double OffsX,
             SInt DbgLvl)
{
    Kivo::Bench bench(Kivo::Bench::CLEAR);
    bench.cleartime();

    if (static_cast<UInt>(DbgLvl) > 6)
    {
        Kivo::logDbg("Resample() DbgLvl=%ld ouf of range [0..6], set to 2", DbgLvl);
        DbgLvl = 2;
    }
    const SInt lvl = DbgLvl;
    if (lvl >= 2)
        Kivo::logDbg("Resample() ScaleY=%1.3f, ScaleX=%1.3f, OffsY=%1.3f, OffsX=%1.3f", ScaleY, ScaleX, OffsY, OffsX);

    // written so that NaN scales are refused as well
    if (!(ScaleY >= 0.01 && ScaleY <= 100.0 && ScaleX >= 0.01 && ScaleX <= 100.0))
        return ReturnErrorValue(ParamErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                "ScaleY=%1.3f, ScaleX=%1.3f out of range [0.01 .. 100]", ScaleY, ScaleX);

    const SInt SMaxY = src.DY() - 1;
    const SInt SMaxX = src.DX() - 1;
    const SInt DMaxY = dst.DY() - 1;
    const SInt DMaxX = dst.DX() - 1;
    // Positions are measured from the image centres, so scaling keeps the centres aligned, and a
    // positive offset moves the window towards lower source indices. Reducing 8 columns to 4 with
    // ScaleX 0.5 and no offset gives SCenterX 3.5 and DCenterX 1.5, hence the source positions
    // 0.5, 2.5, 4.5 and 6.5.
    const double SCenterY = static_cast<double>(SMaxY) * 0.5 - OffsY;
    const double SCenterX = static_cast<double>(SMaxX) * 0.5 - OffsX;
    const double DCenterY = static_cast<double>(DMaxY) * 0.5;
    const double DCenterX = static_cast<double>(DMaxX) * 0.5;
    if (lvl >= 2)
    {
        Kivo::logDbg("Resample() SMaxY=%ld, SMaxX=%ld, DMaxY=%ld, DMaxX=%ld", SMaxY, SMaxX, DMaxY, DMaxX);
        Kivo::logDbg("Resample() SCenterY=%1.3f, SCenterX=%1.3f, DCenterY=%1.3f, DCenterX=%1.3f", SCenterY, SCenterX,
                     DCenterY, DCenterX);
    }

    if (DMaxX > kMaxDstColumns - 1)
        return ReturnErrorValue(DataErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                "Destination image line lenght=%ld to large, Linit is %ld", DMaxX + 1, kMaxDstColumns);
    // A wider source column does not fit the 16 bits of a table entry.
    if (SMaxX > kMaxSrcColumns - 1)
        return ReturnErrorValue(DataErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                "Source image line length=%ld too large, limit is %ld", SMaxX + 1, kMaxSrcColumns);

    // Only entries FirstX .. LastX get a value; the others stay uninitialised and must not be
    // read. The fixed size is why the destination width is checked first.
    U32 Precalc[kMaxDstColumns];
    SInt FirstX = 0;
    SInt LastX = -1;
    for (SInt x = 0; x <= DMaxX; ++x)
    {
        const double SPosX = SCenterX - (DCenterX - static_cast<double>(x)) / ScaleX;
        const SInt sx = conv::truncI64(SPosX);
        if (lvl >= 3)
            Kivo::logDbg("Resample-precalc x=%ld, SPosX=%1.3f, sx=%ld", x, SPosX, sx);
        // The test looks at the position and not at sx, since truncating -0.25 gives column 0.
        // Positions rise with x, so the outside columns on the left form one run that ends at
        // FirstX - 1.
        if (SPosX < 0.0)
        {
            FirstX = x + 1;
            if (lvl >= 3)
                Kivo::logDbg("                outside image, just increment FirstX");
        }
        else if (SPosX <= static_cast<double>(SMaxX))
        {
            const U32 wx = weight(SPosX - static_cast<double>(sx));
            // Position 2.5 gives sx 2 and wx 32767, packed as 0x00027fff.
            Precalc[x] = static_cast<U32>(sx) * 65536u + wx;
            LastX = x;
            if (lvl >= 3)
                Kivo::logDbg("                 LastX=%ld, wx=%u, Precalc[%ld]=%8.8x", x, wx, x, Precalc[x]);
        }
        else if (lvl >= 3)
            Kivo::logDbg("                outside image, do nothing");
    }

    if (lvl >= 2)
        Kivo::logDbg("Resample() FirstX=%ld, LastX=%ld", FirstX, LastX);
    // Also reached with an empty source or destination, where no column sets LastX.
    if (LastX < FirstX)
    {
        // Nothing of the source is seen: a black destination is a complete, valid result.
        clearView(dst);
        return ErrorValue();
    }

    for (SInt y = 0; y <= DMaxY; ++y)
    {
        T* d = dst[y];
        const double SPosY = SCenterY - (DCenterY - static_cast<double>(y)) / ScaleY;
        const SInt sy1 = conv::truncI64(SPosY);
        // For a negative position these weights are meaningless, but such a row is zeroed and
        // skipped before they are used.
        const U32 wy2 = weight(SPosY - static_cast<double>(sy1));
        const U32 wy1 = 65535u - wy2;
        // The last source row has no successor and is blended with itself. Further down sy2
        // exceeds SMaxY, which the test below turns into a black row.
        const SInt sy2 = sy1 == SMaxY ? sy1 : sy1 + 1;
        if (lvl >= 3)
            Kivo::logDbg("Resample y=%ld, SPosY=%1.2f, sy1=%ld, sy2=%ld, wy1=%u, wy2=%u", y, SPosY, sy1, sy2, wy1, wy2);
        if (SPosY < 0.0 || sy2 > SMaxY)
        {
            if (lvl >= 3)
                Kivo::logDbg("Resample writing line %ld with 0 data", y);
            clearRow(d, DMaxX + 1);
            continue;
        }
        const T* s1 = src[sy1];
        const T* s2 = src[sy2];

        if (lvl >= 3)
            for (SInt x = 0; x < FirstX; ++x)
                Kivo::logDbg("Resample [%ld][%ld]: --> 0 ", y, x);
        clearRow(d, FirstX);

        // The pixel loop without per-pixel logging, which keeps the hot path free of calls.
        const SInt bad = lvl >= 3 ? FirstX : interpolateRow(d, s1, s2, Precalc, FirstX, LastX, SMaxX, wy1, wy2);
        // the rest (all of it when logging per pixel) with the checks and the log lines
        for (SInt x = bad; x < LastX; ++x)
        {
            const SInt sx = static_cast<SInt>(Precalc[x] >> 16);
            const U32 wx = Precalc[x] & 0xffffu;
            const U32 wx1 = 65535u - wx;
            SInt sx2 = sx + 1;
            if (sx2 > SMaxX)
            {
                if (lvl >= 1)
                    return ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                            "internal error sx1=%ld, sx2=%ld -> out of range", sx, sx + 1);
                // without the check, stay inside the row
                sx2 = sx;
            }
            const U32 r = blend(s1[sx], s1[sx2], s2[sx], s2[sx2], wy1, wy2, wx1, wx);
            if (lvl >= 3)
            {
                Kivo::logDbg("Resample [%ld][%ld]: sx1=%ld, sx2=%ld, wx1=%d, wx2=%d, [%5.5d][%5.5d]", y, x, sx, sx + 1,
                             (int)wx1, (int)wx, (int)s1[sx], (int)s1[sx2]);
                Kivo::logDbg("                 sy1=%ld, sy2=%ld, wy1=%d, wy2=%d, [%5.5d][%5.5d] --> %d", sy1, sy2,
                             (int)wy1, (int)wy2, (int)s2[sx], (int)s2[sx2], (int)r);
            }
            d[x] = static_cast<T>(r);
        }

        {
            // LastX may sit on the last source column, so it is kept out of the loops and both
            // horizontal taps read sx. At position 6.5 the result therefore comes from column 6
            // alone.
            const SInt sx = static_cast<SInt>(Precalc[LastX] >> 16);
            const U32 wx = Precalc[LastX] & 0xffffu;
            const U32 wx1 = 65535u - wx;
            if (lvl >= 3)
                Kivo::logDbg("Resample [%ld][%ld]: sx1=%ld, sx2=%ld, wx1=%d, wx2=%d", y, LastX, sx, sx, (int)wx1,
                             (int)wx);
            if (lvl >= 1 && sx > SMaxX)
                return ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                        "internal error sx1=%ld, sx2=%ld -> out of range", sx, sx);
            d[LastX] = static_cast<T>(blend(s1[sx], s1[sx], s2[sx], s2[sx], wy1, wy2, wx1, wx));
        }

        if (lvl >= 3)
            for (SInt x = LastX + 1; x <= DMaxX; ++x)
                Kivo::logDbg("Resample [%ld][%ld]: --> 0 ", y, x);
        clearRow(d + LastX + 1, DMaxX - LastX);
    }

    if (lvl >= 1)
        Kivo::logDbg("time for Resample(): %1.1f ms", bench.diff_sec() * 1000.0);
    return ErrorValue();
}

// Sums the nine mask values directly, which works because they may only be 0 or 1. src is still
// read while dst is written, so filtering in place would mix results into later sums. An illegal
// value throws midway, with the rows before it already written.
SInt Morphology9(matrix<unsigned char>& dst, matrix<unsigned char>& src, U32 MinAnzNeighbours)
{
    const SInt w = src.DX();
    const SInt h = src.DY();
    if (dst.DX() != w || dst.DY() != h)
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "images differ in size");
    if (w <= 2 || h <= 2)
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, "images too small (%ld/%ld)", w, h);
    if (MinAnzNeighbours < 1 || MinAnzNeighbours > 9)
        throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                               "MinAnzNeighbours = %u out of range [1 .. 9]", MinAnzNeighbours);

    for (SInt y = 0; y < h; ++y)
    {
        // At the border the edge row or column is used again for the missing one, so the sum
        // always has nine terms. A corner pixel enters its own sum four times: set alone, it
        // survives thresholds up to 4.
        const unsigned char* up = src[y > 0 ? y - 1 : y];
        const unsigned char* mid = src[y];
        const unsigned char* down = src[y < h - 1 ? y + 1 : y];
        unsigned char* out = dst[y];
        for (SInt x = 0; x < w; ++x)
        {
            const int v = mid[x];
            if (v > 1)
            {
                if (x == 0)
                    throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                           "illegal value in image x=0, y=%ld, val=%d", y, v);
                throw ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__,
                                       "illegal value in image x=%ld, y=%ld, val=%d", x, y, v);
            }
            const SInt l = x > 0 ? x - 1 : x;
            const SInt r = x < w - 1 ? x + 1 : x;
            const U32 sum = U32(up[l]) + up[x] + up[r] + mid[l] + mid[x] + mid[r] + down[l] + down[x] + down[r];
            out[x] = sum >= MinAnzNeighbours ? 1 : 0;
        }
    }
    return 0;
}

// The template bodies live in this source, so other sources can link only these two element types.
// blend relies on samples of at most 65535.
template EVT Resample<unsigned char>(matrix<unsigned char>&, const matrix<unsigned char>&, double, double, double,
                                     double, SInt);
template EVT Resample<unsigned short>(matrix<unsigned short>&, const matrix<unsigned short>&, double, double, double,
                                      double, SInt);
} // namespace Ravell
