// Histograms of matrix views with bin widths, sums and means; two-dimensional histograms.

#include "OstraIP/OstraMatrixLib_hist.h"

#include <cmath>
#include <limits>
#include <type_traits>

#include "foundation/KivoLog.h"
#include "foundation/kivoutil.h"

namespace Ravell
{
namespace
{
// The choice of arithmetic is made once per histogram, so that the pixel loop need not examine the
// bin width again.
struct BinRule
{
    int mode; // 0 one bin per value, 1 shift, 2 division
    int shift;
    long width;
};

// Zero and negative widths fall into mode 0, so mode 2 cannot divide by zero. A width of 16 equals
// 1 << 4 and gets mode 1, while 10 is no power of two and gets mode 2. The shift is kept in mode 2
// as well, because countView uses it for its range test.
BinRule binRule(long binWidth)
{
    BinRule b{0, 0, 1};
    if (binWidth < 2)
        return b;
    b.shift = floor_log2(static_cast<int>(binWidth));
    b.width = binWidth;
    b.mode = (binWidth == (1L << b.shift)) ? 1 : 2;
    return b;
}

template <class T>
inline long binIndex(T v, const BinRule& b)
{
    const long lv = static_cast<long>(v);
    if (b.mode == 0)
        return lv;
    // The shift matches a division only for values that are not negative; countView sends the
    // others to bin 0 before it gets here.
    if (b.mode == 1)
        return lv >> b.shift;
    return lv / b.width;
}

// Counts the view into hist (already sized and non-empty) and adds every value to sum.
template <class T, class H>
void countView(const matrix<T>& src, vec<H>& hist, const BinRule& b, double* sum)
{
    // Taking the address of hist[0] below needs at least one bin, which is why the callers ask
    // hasBins first.
    const long n = hist.GetSize();
    hist.set(H(0));
    H* bins = &hist[0];
    // For 16-bit input the bin count can prove that 65535 still lands inside the vector, and then
    // the loop skips the per-pixel clamp. With width 16 and 4096 bins, 4096 << 4 is 65536, and
    // 65535 >> 4 gives the last bin, 4095. For a division the shift understates the width, so the
    // test may choose the clamped path without need, but it cannot skip a clamp that is needed.
    bool unclamped = false;
    if (std::is_same<T, unsigned short>::value)
        unclamped = (b.mode == 0) ? n > 65535 : (n << b.shift) > 65535;
    double s = 0.0;
    for (SInt r = 0; r < src.DY(); ++r)
    {
        const T* row = src[r];
        for (SInt c = 0; c < src.DX(); ++c)
        {
            const T v = row[c];
            // The sum takes the raw value before any clamping, so elements counted in the first or
            // last bin still add their true value.
            if (sum)
                s += static_cast<double>(v);
            if (unclamped)
            {
                ++bins[binIndex(v, b)];
                continue;
            }
            // Catching these first keeps a negative int from becoming a negative index.
            if (v <= T(0))
            {
                ++bins[0];
                continue;
            }
            const long i = binIndex(v, b);
            // With 256 bins and width 1, a value of 300 counts in bin 255.
            ++bins[i < n - 1 ? i : n - 1];
        }
    }
    if (sum)
        *sum = s;
}

template <class H>
bool hasBins(const vec<H>& hist, const char* who)
{
    if (hist.GetSize() > 0)
        return true;
    Kivo::logErr("%s: histogram vector has no bins", who);
    return false;
}
} // namespace

template <class T, class H>
void mathist(const matrix<T>& src, vec<H>& hist, long binWidth)
{
    if (!hasBins(hist, "mathist"))
        return;
    countView(src, hist, binRule(binWidth), nullptr);
}

template <class T, class H, class S>
void mathistandsum(const matrix<T>& src, vec<H>& hist, long binWidth, S& sum)
{
    // Stays 0 when there are no bins, so sum is written on both paths.
    double s = 0.0;
    if (hasBins(hist, "mathistandsum"))
        countView(src, hist, binRule(binWidth), &s);
    sum = static_cast<S>(s);
}

template <class T, class H>
void mathistandmean(const matrix<T>& src, vec<H>& hist, long binWidth, double& mean)
{
    double sum = 0.0;
    mathistandsum(src, hist, binWidth, sum);
    // A view without elements divides 0.0 by 0.0, and the mean is then NaN.
    mean = sum / static_cast<double>(src.DY() * src.DX());
}

template <class T, class H>
void mathistandmean(const matrix<T>& src, vec<H>& hist, double& mean)
{
    double sum = 0.0;
    // Calls countView directly with width 1, so a missing bin is logged under this function's own
    // name.
    if (hasBins(hist, "mathistandmean"))
        countView(src, hist, binRule(1), &sum);
    mean = sum / static_cast<double>(src.DY() * src.DX());
}

namespace
{
struct NoMask
{
};

template <class M>
inline bool good(const M* row, SInt c)
{
    return row[c] != 0;
}

// Truncated bin index of a scaled value, or -1 when it lies outside 0 .. n-1 (NaN and
// infinity included, so nothing undefined reaches the integer conversion).
inline long scaledIndex(double pos, long n)
{
    // Truncation goes toward zero, so positions between -1 and 0 also land in bin 0: -0.4 gives 0,
    // while -1.0 gives -1. NaN fails both comparisons.
    if (!(pos > -1.0 && pos < static_cast<double>(n)))
        return -1;
    return static_cast<long>(pos);
}

template <class H, class T, class M>
bool hist2D(matrix<H>& hist, const matrix<T>& src1, VRange range1, const matrix<T>& src2, VRange range2,
            const matrix<M>* mask)
{
    // The sizes are checked before hist is cleared, so a mismatch leaves its old contents in
    // place. The catch only puts the function's name in front of the message.
    try
    {
        if (src2.DY() != src1.DY() || src2.DX() != src1.DX())
            throw ErrorValue("source images must have same size");
        if (mask && (mask->DY() != src1.DY() || mask->DX() != src1.DX()))
            throw ErrorValue("goodmask and source images must have same size");
    }
    catch (const ErrorValue& ev)
    {
        throw ErrorValue("mathist2D: %s", ev.getMsg().c_str());
    }
    const long rows = hist.DY();
    const long cols = hist.DX();
    for (SInt r = 0; r < rows; ++r)
    {
        H* hr = hist[r];
        for (SInt c = 0; c < cols; ++c)
            hr[c] = H(0);
    }
    // Scaling to cols - 1 puts the upper bound itself in the last bin. For a range of 0 to 100 and
    // 51 columns the factor is 0.5: 100 goes to bin 50 and 99 (49.5) to bin 49. Equal bounds make
    // the factor infinite or NaN, and scaledIndex then rejects every pixel.
    const double colScale = static_cast<double>(cols - 1) / static_cast<double>(range2.upper - range2.lower);
    const double rowScale = static_cast<double>(rows - 1) / static_cast<double>(range1.upper - range1.lower);
    unsigned long outside = 0;
    for (SInt r = 0; r < src1.DY(); ++r)
    {
        const T* a = src1[r];
        const T* b = src2[r];
        const M* g = mask ? (*mask)[r] : nullptr;
        for (SInt c = 0; c < src1.DX(); ++c)
        {
            // Masked pixels are left out of the out-of-range count too.
            if (g && !good(g, c))
                continue;
            const long x =
                scaledIndex((static_cast<double>(b[c]) - static_cast<double>(range2.lower)) * colScale, cols);
            const long y =
                scaledIndex((static_cast<double>(a[c]) - static_cast<double>(range1.lower)) * rowScale, rows);
            // Both positions must be valid; a pixel with one value out of range is dropped, not
            // moved to the border.
            if (x >= 0 && y >= 0)
                ++hist[y][x];
            else
                ++outside;
        }
    }
    Kivo::logDbg("mathist2D: %lu pixels out of range", outside);
    // Failures leave as exceptions, so a return value is true without exception.
    return true;
}
} // namespace

template <class H, class T>
bool mathist2D(matrix<H>& hist, const matrix<T>& src1, VRange range1, const matrix<T>& src2, VRange range2)
{
    // The mask type only completes the template arguments, because the mask pointer is null.
    return hist2D<H, T, unsigned char>(hist, src1, range1, src2, range2, nullptr);
}

template <class H, class T, class M>
bool mathist2D_masked(matrix<H>& hist, const matrix<T>& src1, VRange range1, const matrix<T>& src2, VRange range2,
                      const matrix<M>& goodMask)
{
    return hist2D<H, T, M>(hist, src1, range1, src2, range2, &goodMask);
}

// The templates are defined in this source file, so other sources can link only the type
// combinations instantiated here. A new element or counter type needs its own line below.
#define OSTRA_HIST1D(T, H)                                                                                             \
    template void mathist<T, H>(const matrix<T>&, vec<H>&, long);                                                      \
    template void mathistandsum<T, H, double>(const matrix<T>&, vec<H>&, long, double&);                               \
    template void mathistandmean<T, H>(const matrix<T>&, vec<H>&, long, double&);                                      \
    template void mathistandmean<T, H>(const matrix<T>&, vec<H>&, double&);
OSTRA_HIST1D(unsigned short, int)
OSTRA_HIST1D(int, int)

template bool mathist2D<unsigned int, unsigned short>(matrix<unsigned int>&, const matrix<unsigned short>&, VRange,
                                                      const matrix<unsigned short>&, VRange);
#define OSTRA_HIST2DM(H, T, M)                                                                                         \
    template bool mathist2D_masked<H, T, M>(matrix<H>&, const matrix<T>&, VRange, const matrix<T>&, VRange,            \
                                            const matrix<M>&);
OSTRA_HIST2DM(unsigned int, double, unsigned char)
OSTRA_HIST2DM(unsigned int, float, unsigned char)
OSTRA_HIST2DM(unsigned int, unsigned short, unsigned char)
OSTRA_HIST2DM(int, double, unsigned char)
OSTRA_HIST2DM(int, unsigned short, unsigned char)
} // namespace Ravell
