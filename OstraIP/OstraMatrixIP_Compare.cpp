// Image comparison, histogram matching, percentile thresholds, colour shift and table positions.

#include "OstraIP/OstraMatrixIP_Compare.h"

#include <cmath>
#include <cstdlib>

#include "OstraIP/OstraMatrixIP_FastFunc.h"
#include "OstraIP/OstraMatrixIP_UtilErrors.h"
#include "OstraIP/OstraVec.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{
// Compares two planes pixel by pixel and logs one summary line. MaxDiff stays untouched when the
// sizes differ, and is 0 for empty or identical planes. The caller argument carries the public
// function's signature into the error text, so the message names the entry point and not this
// helper.
template <class T>
EVT diffPlanes(SInt& MaxDiff, const matrix<T>& first, const matrix<T>& second, const char* caller)
{
    if (first.DY() != second.DY() || first.DX() != second.DX())
        return UT_ERR_FOR(caller, ParamErr, "images differ in Size, Pic1=(%ld/%ld), Pic2=(%ld/%ld)", first.DX(),
                          first.DY(), second.DX(), second.DY());
    MaxDiff = 0;
    if (first.DY() == 0)
    {
        Kivo::logDbg("    no differences");
        return EVT();
    }
    long maxAbs = 0, sum = 0, absSum = 0, count = 0;
    SInt maxRow = 0, maxCol = 0;
    for (SInt r = 0; r < first.DY(); ++r)
    {
        const T* a = first[r];
        const T* b = second[r];
        for (SInt c = 0; c < first.DX(); ++c)
        {
            if (a[c] == b[c])
                continue;
            // Both values are widened to signed long before subtracting, so 10 against 250 gives
            // -240 and an absolute difference of 240 instead of wrapping.
            const long d = static_cast<long>(a[c]) - static_cast<long>(b[c]);
            const long ad = d < 0 ? -d : d;
            ++count;
            sum += d;
            absSum += ad;
            // With >= the position moves on ties, so the logged pixel is the last one in row order
            // that has the largest difference.
            if (ad >= maxAbs)
            {
                maxAbs = ad;
                maxRow = r;
                maxCol = c;
            }
        }
    }
    MaxDiff = maxAbs;
    if (maxAbs == 0)
    {
        Kivo::logDbg("    no differences");
        return EVT();
    }
    // The means and the percentage are taken over all pixels, equal ones included. Reaching this
    // line needs at least one differing pixel, so n cannot be 0.
    const double n = static_cast<double>(first.DY() * first.DX());
    Kivo::logDbg("    MaxDiff=%5.5ld, MeanDiff=%+08.3f, MeanAbsDiff=%08.3f, AnzDiff=%5.3f%%, "
                 "Pic[%4.4ld][%4.4ld] = %5.5u/%5.5u",
                 maxAbs, static_cast<double>(sum) / n, static_cast<double>(absSum) / n,
                 100.0 * static_cast<double>(count) / n, maxRow, maxCol, static_cast<unsigned>(first[maxRow][maxCol]),
                 static_cast<unsigned>(second[maxRow][maxCol]));
    return EVT();
}

// Turns the error-returning ImageDiff overloads into a plain number. Real differences are absolute
// values, so -1 cannot be mistaken for a result.
template <class I>
SInt diffOrMinusOne(const I& first, const I& second)
{
    SInt maxDiff = 0;
    EVT ev = ImageDiff(maxDiff, first, second);
    if (ev.isError())
    {
        Kivo::logErr("ImageDiff() failed: %s", ev.getMsg().c_str());
        return -1;
    }
    return maxDiff;
}
} // namespace

EVT ImageDiff(SInt& MaxDiff, const matrix<unsigned char>& first, const matrix<unsigned char>& second)
{
    return diffPlanes(MaxDiff, first, second, __PRETTY_FUNCTION__);
}

EVT ImageDiff(SInt& MaxDiff, const matrix<unsigned short>& first, const matrix<unsigned short>& second)
{
    return diffPlanes(MaxDiff, first, second, __PRETTY_FUNCTION__);
}

// Compares plane by plane and keeps the largest plane result; each plane also logs its own line. A
// channel count mismatch leaves MaxDiff untouched, while a size mismatch in a later plane leaves
// it at the maximum of the planes before it.
EVT ImageDiff(SInt& MaxDiff, const img<unsigned short>& first, const img<unsigned short>& second)
{
    if (first.m_dc != second.m_dc)
        return UT_ERR(ParamErr, "images differ in channnels Pic1=%ld, Pic2=%ld", first.m_dc, second.m_dc);
    MaxDiff = 0;
    for (SInt p = 0; p < first.m_dc; ++p)
    {
        SInt planeDiff = 0;
        EVT ev = diffPlanes(planeDiff, first.m_planes[p], second.m_planes[p], __PRETTY_FUNCTION__);
        if (ev.isError())
            return UT_CALLED_BY(ev);
        if (planeDiff > MaxDiff)
            MaxDiff = planeDiff;
    }
    return EVT();
}

SInt ImageDiff(const matrix<unsigned char>& first, const matrix<unsigned char>& second)
{
    return diffOrMinusOne(first, second);
}

SInt ImageDiff(const matrix<unsigned short>& first, const matrix<unsigned short>& second)
{
    return diffOrMinusOne(first, second);
}

SInt ImageDiff(const img<unsigned short>& first, const img<unsigned short>& second)
{
    return diffOrMinusOne(first, second);
}

// Walks both cumulative histograms in one merge-like pass. Lut must have room for 65536 entries,
// and its values never fall from one level to the next because idxD only moves up. On error
// nothing is written to it.
EVT CalcMatchHisLut(const matrix<unsigned short>& Src, const matrix<unsigned short>& Dst, U16* Lut, U16 DbgLvl)
{
    if (DbgLvl > 1)
        Kivo::logDbg("CalcMatchHisLut:");
    vec<int> hs(65536);
    vec<int> hd(65536);
    const long sizeS = Src.DY() * Src.DX();
    const long sizeD = Dst.DY() * Dst.DX();
    if (sizeS <= 1 || sizeD <= 1)
        return UT_ERR(DataErr, "Image empty or to small:   Size(Src)=%ld, Size(Dst)=%ld", sizeS, sizeD);
    // Only the pixel counts have to agree, not the shapes: a 10x20 image can be matched to a 20x10
    // one.
    if (sizeS != sizeD)
        return UT_ERR(DataErr, "Images differ in size:  Size(Src)=%ld, Size(Dst)=%ld", sizeS, sizeD);
    FastMatHist(Src, hs);
    FastMatHist(Dst, hd);
    const double scale = static_cast<double>(sizeS) / static_cast<double>(sizeD);
    // Source level i maps to the first destination level whose cumulative count (that level
    // included) exceeds the count of the source levels below i; an image matched to itself
    // keeps its levels. Source levels above everything the destination holds go to the top.
    long idxS = 0;
    // Example with four pixels each: Src holds 0,0,1,1 and Dst holds 10,10,20,20. idxD climbs to
    // 10 (sumD=2), so Lut[0]=10 and sumS becomes 2. As 2 is not below 2, idxD climbs on to 20
    // (sumD=4) and Lut[1]=20. After that sumS=4 is never below sumD, so levels 2 and up get 65535.
    long idxD = 0;
    double sumS = 0.0;
    double sumD = static_cast<double>(hd[0]) * scale;
    // Each pass advances exactly one of the two indices, which bounds the walk to about 131072
    // steps.
    while (idxS < 65536)
    {
        if (sumS < sumD)
        {
            Lut[idxS] = static_cast<U16>(idxD);
            sumS += hs[idxS];
            ++idxS;
        }
        else if (idxD < 65535)
        {
            ++idxD;
            sumD += static_cast<double>(hd[idxD]) * scale;
        }
        else
        {
            for (; idxS < 65536; ++idxS)
                Lut[idxS] = 65535;
        }
    }
    return EVT();
}

// Rewrites Src in place. The table is finished before the first pixel changes, because it depends
// on the histogram of the unmodified Src; if building it fails, Src keeps its pixels.
EVT ImageMatchHis(matrix<unsigned short>& Src, const matrix<unsigned short>& Dst, U16 DbgLvl)
{
    if (DbgLvl > 1)
        Kivo::logDbg("ImageMatchHis:");
    std::vector<U16> lut(65536);
    EVT ev = CalcMatchHisLut(Src, Dst, lut.data(), 2);
    if (ev.isError())
        return UT_CALLED_BY(ev);
    for (SInt r = 0; r < Src.DY(); ++r)
    {
        unsigned short* p = Src[r];
        // The table covers the full 16-bit range, so a pixel value can index it without a bounds
        // check.
        for (SInt c = 0; c < Src.DX(); ++c)
            p[c] = lut[p[c]];
    }
    return EVT();
}

// Finds the level reached after skipping LowPercent of the pixels from the dark end and the level
// after skipping HighPercent from the bright end, then places Tresh between them by Ratio.
// HighPercent therefore counts down from the top: 1.0 means the brightest one percent. The three
// outputs are written only on success.
EVT CalcThPercentil(U16& Low, U16& High, U16& Tresh, const matrix<unsigned short>& image, double LowPercent,
                    double HighPercent, double Ratio, U16 DbgLvl)
{
    if (DbgLvl > 1)
        Kivo::logDbg("CalcThPercentil(L=%5.2f, H=%5.2f, R=%5.2f)", LowPercent, HighPercent, Ratio);
    // Written as a negated range test so that NaN, which fails every comparison, is rejected too.
    if (!(LowPercent >= 0.0 && LowPercent <= 99.999))
        return UT_ERR(ParamErr, "LowPercent=%f, valid range = [0.000 ... 99.999]", LowPercent);
    if (!(HighPercent >= 0.0 && HighPercent <= 99.999))
        return UT_ERR(ParamErr, "HighPercent=%f, valid range = [0.000 ... 99.999]", HighPercent);
    if (!(Ratio >= 0.0 && Ratio <= 100.0))
        return UT_ERR(ParamErr, "Ratio=%f, valid range = [0.0 ... 100.0]", Ratio);
    const unsigned long size = static_cast<unsigned long>(image.DY() * image.DX());
    // An empty view has no percentiles.
    if (size == 0)
        return UT_ERR(DataErr, "empty image (%ldx%ld)", image.DX(), image.DY());
    vec<int> hist(65536);
    FastMatHist(image, hist);
    // The 99.999 cap keeps both limits below the pixel count, so the scans below stop inside the
    // histogram once all pixels are counted. Example: 1000 pixels and 1.0 percent give a limit of
    // 10, and the scan stops at the level that holds the 11th pixel.
    const unsigned long limitL = static_cast<unsigned long>(LowPercent * static_cast<double>(size) * 0.01);
    const unsigned long limitH = static_cast<unsigned long>(static_cast<double>(size) * HighPercent * 0.01);
    if (DbgLvl > 1)
        Kivo::logDbg("Size=%lu, LimitL=%lu, LimitH=%lu", size, limitL, limitH);
    unsigned long idxL = 0, sumL = 0;
    for (idxL = 0; idxL < 65536; ++idxL)
    {
        sumL += static_cast<unsigned long>(hist[idxL]);
        if (sumL > limitL)
            break;
    }
    if (DbgLvl > 2)
        Kivo::logDbg("IdxL=%lu, SumL=%lu", idxL, sumL);
    // Signed, because the downward loop ends by passing below 0; an unsigned index would wrap
    // around instead.
    long idxH = 65535;
    unsigned long sumH = 0;
    for (; idxH >= 0; --idxH)
    {
        sumH += static_cast<unsigned long>(hist[idxH]);
        if (sumH > limitH)
            break;
    }
    if (DbgLvl > 2)
        Kivo::logDbg("IdxH=%lu, SumH=%lu\n", static_cast<unsigned long>(idxH), sumH);
    const long low = static_cast<long>(idxL);
    const long high = idxH;
    Low = static_cast<U16>(low);
    High = static_cast<U16>(high);
    // Low=200, High=1000 and Ratio=25 give 200 + 800 * 0.25 = 400. The subtraction is done in
    // signed long since Low can lie above High when the two percentages together exceed 100.
    Tresh = static_cast<U16>(low + static_cast<long>(static_cast<double>(high - low) * Ratio * 0.01));
    if (DbgLvl >= 1)
        Kivo::logDbg("CalcThPercentil(L=%5.2f, H=%5.2f, R=%5.2f): Low=%hu, High=%hu, Tresh=%hu", LowPercent,
                     HighPercent, Ratio, Low, High, Tresh);
    return EVT();
}

// Weighs the brightness difference second minus first by the local edges. Sft uses the signed
// gradient, so it responds to a displacement between the images; Sym uses the gradient's
// magnitude, so it responds to a difference that is the same on both flanks of an edge. Both are
// in grey levels, not pixels.
EVT CalcColorShift(const matrix<unsigned short>& first, const matrix<unsigned short>& second, Math::V2T<double>& Sft,
                   Math::V2T<double>& Sym, U16 DbgLvl)
{
    if (DbgLvl > 1)
        Kivo::logDbg("CalcColorShift:");
    if (first.DX() != second.DX() || first.DY() != second.DY())
        return UT_ERR(DataErr, "Images differ in size");
    if (first.DX() < 10 || first.DY() < 10)
        return UT_ERR(DataErr, "Images too small");
    double sAbsGx = 0, sGxD = 0, sAbsGxD = 0, sAbsGy = 0, sGyD = 0, sAbsGyD = 0;
    // The outermost rows and columns are left out because the gradient needs a neighbour on both
    // sides.
    for (SInt y = 1; y < first.DY() - 1; ++y)
    {
        const unsigned short* a0 = first[y - 1];
        const unsigned short* a1 = first[y];
        const unsigned short* a2 = first[y + 1];
        const unsigned short* b0 = second[y - 1];
        const unsigned short* b1 = second[y];
        const unsigned short* b2 = second[y + 1];
        for (SInt x = 1; x < first.DX() - 1; ++x)
        {
            // The gradient is taken on the sum of both images, so neither one is favoured. It is
            // positive where brightness falls towards larger x. If second is displaced to larger
            // x, d is positive on falling flanks and negative on rising ones, so gx * d is
            // positive on both and Sft.x grows.
            const double gx =
                (static_cast<double>(a1[x - 1] + b1[x - 1]) - static_cast<double>(a1[x + 1] + b1[x + 1])) * 0.5;
            const double gy = (static_cast<double>(a0[x] + b0[x]) - static_cast<double>(a2[x] + b2[x])) * 0.5;
            const double d = static_cast<double>(b1[x]) - static_cast<double>(a1[x]);
            sAbsGx += std::fabs(gx);
            sGxD += gx * d;
            sAbsGxD += std::fabs(gx) * d;
            sAbsGy += std::fabs(gy);
            sGyD += gy * d;
            sAbsGyD += std::fabs(gy) * d;
        }
    }
    // Both directions need some gradient, otherwise the divisions below would be by zero; an image
    // of purely horizontal or purely vertical stripes ends here.
    if (sAbsGx < 1e-12 || sAbsGy < 1e-12)
        return UT_ERR(DataErr, "Images contain no structure");
    Sft.x = sGxD / sAbsGx;
    Sft.y = sGyD / sAbsGy;
    Sym.x = sAbsGxD / sAbsGx;
    Sym.y = sAbsGyD / sAbsGy;
    if (DbgLvl >= 1)
        Kivo::logDbg("CalcColorShift: Sft/Sym   X = %7.1f / %7.1f,    Y = %7.1f / %7.1f", Sft.x, Sym.x, Sft.y, Sym.y);
    return EVT();
}

namespace
{
// Fractional position in a rising table between D[0] and D[n-1] (exclusive).
double risingIndex(const double* d, SInt n, double x)
{
    // Callers have already handled x at or beyond the ends, so the entry before the first one
    // above x is at or below x. For 10,20,40 and x=25 the scan stops at i=2 and returns 1 + 5/20 =
    // 1.25. In a run of equal entries, x equal to them yields the last index of the run.
    for (SInt i = 1; i < n; ++i)
        if (d[i] > x)
        {
            const double step = d[i] - d[i - 1];
            // A nearly flat step returns its lower index, which avoids dividing by a tiny number.
            return step < 1e-10 ? static_cast<double>(i - 1) : static_cast<double>(i - 1) + (x - d[i - 1]) / step;
        }
    return static_cast<double>(n - 1);
}
} // namespace

// Accepts rising and falling tables and clamps to 0 or n-1 outside their range. NaN comes back as
// NaN, except that a single-entry table returns 0 for any x.
double FindIndex(const double* data, SInt AnzData, double x)
{
    if (AnzData < 1)
        throw UT_ERR(InternErr, "FindIndex: not enough data points, AnzData=%ld", AnzData);
    if (AnzData == 1)
        return 0.0;
    if (std::isnan(x))
        return x;
    const SInt n = AnzData;
    // The first two entries alone choose the direction, so the table must be monotonic, and a
    // rising one must begin with a real step up.
    if (data[1] > data[0])
    {
        if (x <= data[0])
            return 0.0;
        if (x >= data[n - 1])
            return static_cast<double>(n - 1);
        return risingIndex(data, n, x);
    }
    if (x >= data[0])
        return 0.0;
    if (x <= data[n - 1])
        return static_cast<double>(n - 1);
    // Mirror image of risingIndex: for 40,20,10 and x=25 it stops at i=1 and returns 0 + 15/20 =
    // 0.75.
    for (SInt i = 1; i < n; ++i)
        if (data[i] < x)
        {
            const double step = data[i - 1] - data[i];
            return step < 1e-10 ? static_cast<double>(i - 1) : static_cast<double>(i - 1) + (data[i - 1] - x) / step;
        }
    return static_cast<double>(n - 1);
}

// This overload has no falling branch, so its table must rise. The NaN test can follow the first
// comparison because NaN <= data[0] is false.
double FindIndex(const std::vector<double>& data, double x)
{
    if (data.empty())
        throw UT_ERR(InternErr, "FindIndex: empty vector Data.size()=%ld", static_cast<long>(data.size()));
    const SInt n = static_cast<SInt>(data.size());
    if (n == 1 || x <= data[0])
        return 0.0;
    if (std::isnan(x))
        return x;
    if (x >= data[n - 1])
        return static_cast<double>(n - 1);
    return risingIndex(data.data(), n, x);
}

// Averages the entries around x with weights exp(-t*t), where t is the distance divided by sigma.
// At or beyond either end the end entry is returned unsmoothed.
double GaussIP(const double* data, SInt AnzData, double x, double sigma)
{
    if (AnzData < 1)
        throw UT_ERR(InternErr, "not enough data points, AnzData=%ld", AnzData);
    const SInt n = AnzData;
    if (n == 1 || x <= 0.0)
        return data[0];
    if (x >= static_cast<double>(n - 1))
        return data[n - 1];
    if (std::isnan(x))
        return x;
    // The lower bound keeps the division usable, and the negated test also replaces a NaN sigma.
    // The entry nearest to x is at most 0.5 away, so at sigma 0.2 its weight is still exp(-6.25),
    // about 0.002, and the sum of weights cannot vanish.
    if (!(sigma >= 0.2))
        sigma = 0.2;
    // Bounds clamped in double first, so a huge sigma never overflows the conversion.
    const double firstD = std::fmax(0.0, std::trunc(x - 4.0 * sigma));
    // Entries beyond four sigma weigh less than about 1e-7 and are skipped. For x=2.5 and
    // sigma=0.2 the window runs from trunc(1.7)=1 to trunc(4.3)=4.
    const double lastD = std::fmin(static_cast<double>(n - 1), std::trunc(x + 4.0 * sigma + 1.0));
    const SInt first = static_cast<SInt>(firstD);
    const SInt last = static_cast<SInt>(lastD);
    double sum = 0.0;
    double weights = 0.0;
    for (SInt i = first; i <= last; ++i)
    {
        const double t = (static_cast<double>(i) - x) / sigma;
        const double w = std::exp(-(t * t));
        sum += data[i] * w;
        weights += w;
    }
    // Dividing by the weights actually used keeps a constant table constant, even where the window
    // is cut off at a table end.
    return sum / weights;
}
} // namespace Ravell
