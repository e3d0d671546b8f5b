// Fast 16-bit statistics, microscan weaving and infrared crosstalk removal.

#include "OstraIP/OstraMatrixIP_FastFunc.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "OstraIP/OstraMatrixIP_UtilErrors.h"
#include "OstraIP/OstraMatrixOps.h"
#include "foundation/Bench.h"
#include "foundation/ErrorValue.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
namespace
{


// Sum of one row in an integer, 16 or 32 pixels per step.
inline uint64_t rowSum(const U16* p, SInt n)
{
    // The block sizes only split the work and do not change the sum. A row of 50 pixels takes one
    // block of 32, one of 16 and 2 single pixels; a row of 47 takes two blocks of 16 and 15 single
    // pixels.
    uint64_t s = 0;
    SInt i = 0;
    if (n > 47)
    {
        for (; i + 32 <= n; i += 32)
        {
            uint64_t a = 0;
            for (int k = 0; k < 32; ++k)
                a += p[i + k];
            s += a;
        }
    }
    for (; i + 16 <= n; i += 16)
    {
        uint64_t a = 0;
        for (int k = 0; k < 16; ++k)
            a += p[i + k];
        s += a;
    }
    for (; i < n; ++i)
        s += p[i];
    return s;
}

// Sums the distances of one row from the integer level m. The subtraction is signed, so pixels
// below m count with their full distance.
inline uint64_t rowAbsDiff(const U16* p, SInt n, long m)
{
    uint64_t s = 0;
    for (SInt i = 0; i < n; ++i)
    {
        const long d = static_cast<long>(p[i]) - m;
        s += static_cast<uint64_t>(d < 0 ? -d : d);
    }
    return s;
}

// Mean of the row sums of a view: each row summed in an integer, the rows added in double.
template <class RowSum>
double viewMean(const matrix<U16>& src, RowSum sumOfRow)
{
    // Integer row sums keep each row exact, and only one addition per row happens in double. The
    // view must not be empty, since the divisor is its pixel count; both callers check this first.
    double total = 0.0;
    for (SInt r = 0; r < src.DY(); ++r)
        total += static_cast<double>(sumOfRow(src[r], src.DX()));
    return total / (static_cast<double>(src.DX()) * static_cast<double>(src.DY()));
}

// Throws for a bin count outside 1 to 65536. It has to be called inside the try block of the
// histogram functions, which turn the exception into a logged -1.
template <class H>
void checkBins(const vec<H>& hist, const char* caller)
{
    if (hist.GetSize() > 65536)
        throw UT_ERR_FOR(caller, InternErr, "histogram vector (%ld) too large (max 65536)", hist.GetSize());
    if (hist.GetSize() < 1)
        throw UT_ERR_FOR(caller, InternErr, "histogram vector (%ld) has no bins", hist.GetSize());
}
} // namespace

// Checks the bins and leaves the counting to mathist. An ErrorValue from either one is logged and
// reported as -1, so callers see a status and no exception of that type.
template <class H>
SInt FastMatHist(const matrix<unsigned short>& src, vec<H>& hist)
{
    try
    {
        checkBins(hist, __PRETTY_FUNCTION__);
        mathist(src, hist);
        return 0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("FastMatHist() failed: %s", ev.getMsg().c_str());
        return -1;
    }
}

// Builds a smoothed histogram: pixels are counted in 4096 groups of 16 neighbouring levels, and
// each output bin receives a sixteenth of its group's count. Old contents of hist are overwritten,
// not added to.
template <class H>
SInt FastMatHist65K(const matrix<unsigned short>& src, vec<H>& hist)
{
    try
    {
        checkBins(hist, __PRETTY_FUNCTION__);
        // Four partial tables let neighbouring pixels of equal level update different counters.
        // Together they take 128 KB of stack, which matters for threads with a small one.
        uint64_t part[4][4096];
        std::memset(part, 0, sizeof(part));
        const SInt dx = src.DX();
        // The group size is a multiple of 4, so k + 3 stays inside the group and every pixel in it
        // is counted once.
        const SInt group = dx > 47 ? 32 : 16;
        for (SInt r = 0; r < src.DY(); ++r)
        {
            const U16* p = src[r];
            SInt i = 0;
            for (; i + group <= dx; i += group)
                for (SInt k = 0; k < group; k += 4)
                {
                    ++part[0][p[i + k] >> 4];
                    ++part[1][p[i + k + 1] >> 4];
                    ++part[2][p[i + k + 2] >> 4];
                    ++part[3][p[i + k + 3] >> 4];
                }
            // Leftover pixels can all go to the first table, because the four tables are added up
            // below.
            for (; i < dx; ++i)
                ++part[0][p[i] >> 4];
        }
        const SInt n = hist.GetSize();
        for (SInt i = 0; i < n; ++i)
        {
            const SInt k = i >> 4;
            // The shift drops the remainder. If 40 pixels have levels 16 to 31, each of those 16
            // bins gets 40 >> 4 = 2, so the bins add up to 32 and not 40; use the result for
            // shape, not for exact counts.
            hist[i] = static_cast<H>((part[0][k] + part[1][k] + part[2][k] + part[3][k]) >> 4);
        }
        return 0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("FastMatHist65K() failed: %s", ev.getMsg().c_str());
        return -1;
    }
}

// The mean comes back through average and the status as the return value. average is cleared
// first, so it reads 0 after a failure.
SInt FastAverageMatrix(const matrix<unsigned short>& src, double& average)
{
    average = 0.0;
    try
    {
        if (src.DX() > 65535)
            throw UT_ERR(InternErr, "image (%ldx%ld) too large (X max 65535)", src.DX(), src.DY());
        if (src.DX() == 0 || src.DY() == 0)
            throw UT_ERR(InternErr, "empty image (%ldx%ld)", src.DX(), src.DY());
        average = viewMean(src, rowSum);
        return 0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("FastAverageMatrix() failed: %s", ev.getMsg().c_str());
        return -1;
    }
}

// The return value is only a status, 0.0 or -1.0; the mean absolute deviation is delivered through
// meanDiff, which is 0 after a failure.
double MeanDiffMatrix(const matrix<unsigned short>& src, double& meanDiff)
{
    meanDiff = 0.0;
    try
    {
        if (src.DX() > 65535)
            throw UT_ERR(InternErr, "MeanDiffMatrix(): image (%ldx%ld) too large (X max 65535)", src.DX(), src.DY());
        if (src.DX() == 0 || src.DY() == 0)
            throw UT_ERR(InternErr, "MeanDiffMatrix(): empty image (%ldx%ld)", src.DX(), src.DY());
        double average = 0.0;
        // The size checks above match those in FastAverageMatrix, so its status is not tested
        // again.
        FastAverageMatrix(src, average);
        // Deviations are measured from the mean cut down to a whole level, which keeps the row
        // loop in integers. For pixels 10, 11, 11 the mean 10.67 becomes 10, and the result is (0
        // + 1 + 1) / 3 = 0.67.
        const long m = static_cast<long>(average);
        meanDiff = viewMean(src, [m](const U16* p, SInt n) { return rowAbsDiff(p, n, m); });
        return 0.0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("MeanDiffMatrix() failed: %s", ev.getMsg().c_str());
        return -1.0;
    }
}

namespace
{
// The four sources must have the same size and the output exactly twice their width and height.
// Both weave functions call this before writing, so a mismatch leaves the output unchanged.
void checkWeaveSizes(const matrix<U16>& out, const matrix<U16>& m00, const matrix<U16>& m01, const matrix<U16>& m10,
                     const matrix<U16>& m11, const char* caller)
{
    const SInt dx = m00.DX();
    const SInt dy = m00.DY();
    if (m01.DX() != dx || m01.DY() != dy || m10.DX() != dx || m10.DY() != dy || m11.DX() != dx || m11.DY() != dy)
        throw UT_ERR_FOR(caller, InternErr, "images differ in size");
    if (out.DX() != 2 * dx || out.DY() != 2 * dy)
        throw UT_ERR_FOR(caller, InternErr, "output image has wrong size (%ld/%ld), source was (%ld/%ld)", out.DY(),
                         out.DX(), dy, dx);
}

// Interleaves a and b into dst (2n values), 32 source pixels per step.
inline void interleave(U16* dst, const U16* a, const U16* b, SInt n)
{
    SInt j = 0;
    for (; j + 32 <= n; j += 32)
        for (int k = 0; k < 32; ++k)
        {
            dst[2 * (j + k)] = a[j + k];
            dst[2 * (j + k) + 1] = b[j + k];
        }
    for (; j < n; ++j)
    {
        dst[2 * j] = a[j];
        dst[2 * j + 1] = b[j];
    }
}

// The same with fixed-point gains (16 fraction bits), 8 source pixels per step.
inline void interleaveGain(U16* dst, const U16* a, uint64_t ga, const U16* b, uint64_t gb, SInt n)
{
    // A gain of 65536 stands for 1.0. The gains passed in are at most that, so a result never
    // exceeds its source pixel and fits 16 bits without clamping. The shift truncates: 1001 with
    // gain 32768 gives 500.
    SInt j = 0;
    for (; j + 8 <= n; j += 8)
        for (int k = 0; k < 8; ++k)
        {
            dst[2 * (j + k)] = static_cast<U16>((a[j + k] * ga) >> 16);
            dst[2 * (j + k) + 1] = static_cast<U16>((b[j + k] * gb) >> 16);
        }
    for (; j < n; ++j)
    {
        dst[2 * j] = static_cast<U16>((a[j] * ga) >> 16);
        dst[2 * j + 1] = static_cast<U16>((b[j] * gb) >> 16);
    }
}
} // namespace

// Builds an image of twice the width and height from four equally sized ones. The output must not
// share memory with the sources, since its rows are written while later source rows are still to
// be read.
SInt FastMicroWeave(matrix<unsigned short>& out, const matrix<unsigned short>& m00, const matrix<unsigned short>& m01,
                    const matrix<unsigned short>& m10, const matrix<unsigned short>& m11)
{
    try
    {
        checkWeaveSizes(out, m00, m01, m10, m11, __PRETTY_FUNCTION__);
        Kivo::logDbg("FastMicroWeave(): starting fast microscan weave ... ");
        Kivo::Bench timer;
        timer.cleartime();
        const SInt dx = m00.DX();
        const SInt dy = m00.DY();
        for (SInt i = 0; i < dy; ++i)
        {
            // Even output rows alternate m00 and m01, odd rows m11 and m10, with m11 in the even
            // columns. The digits in the names are therefore not row and column offsets. Source
            // pixel [3][5] of m00, m01, m11 and m10 lands at [6][10], [6][11], [7][10] and
            // [7][11].
            interleave(out[2 * i], m00[i], m01[i], dx);
            interleave(out[2 * i + 1], m11[i], m10[i], dx);
        }
        const double t = timer.diff_sec() * 1000.0;
        // Milliseconds times 1000 are microseconds, and output pixels per microsecond equal
        // megapixels per second.
        Kivo::logDbg("fast weave complete, need %1.1f ms throughput: %1.1fM", t,
                     4.0 * static_cast<double>(dx) * static_cast<double>(dy) / (1000.0 * t));
        return 0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("FastMicroWeave() failed: %s", ev.getMsg().c_str());
        return -1;
    }
}

// Weaves in the same pattern as FastMicroWeave, but first scales each source down to the mean of
// the darkest one. Scaling only downwards means bright pixels cannot clip. An empty source fails
// in the averaging step and ends as -1.
SInt FastMicroWeaveBCorr(matrix<unsigned short>& out, const matrix<unsigned short>& m00,
                         const matrix<unsigned short>& m01, const matrix<unsigned short>& m10,
                         const matrix<unsigned short>& m11)
{
    try
    {
        checkWeaveSizes(out, m00, m01, m10, m11, __PRETTY_FUNCTION__);
        Kivo::logDbg("FastMicroWeaveBCorr(): calulating image average values ... ");
        Kivo::Bench timer;
        timer.cleartime();
        double av[4];
        if (FastAverageMatrix(m00, av[0]) != 0)
            throw UT_ERR(InternErr, "error while calculating average of m00");
        if (FastAverageMatrix(m01, av[1]) != 0)
            throw UT_ERR(InternErr, "error while calculating average of m01");
        if (FastAverageMatrix(m10, av[2]) != 0)
            throw UT_ERR(InternErr, "error while calculating average of m10");
        if (FastAverageMatrix(m11, av[3]) != 0)
            throw UT_ERR(InternErr, "error while calculating average of m11");
        const double tAv = timer.diff_sec() * 1000.0;
        // The overall mean and maxDiff serve the log only; the gains below depend on minAv.
        const double mean = (av[0] + av[1] + av[2] + av[3]) * 0.25;
        double maxDiff = 0.0;
        double minAv = av[0];
        for (int k = 0; k < 4; ++k)
        {
            maxDiff = std::fmax(maxDiff, std::fabs(1.0 - mean / av[k]));
            minAv = std::fmin(minAv, av[k]);
        }
        Kivo::logDbg("FastMicroWeaveBCorr(): AV=%1.1f/%1.1f/%1.1f/%1.1f, Mean=%1.1f, MaxDiff=%f", av[0], av[1], av[2],
                     av[3], mean, maxDiff);
        // A sub-image without light makes the darkest mean 0: every gain is then 0 (never 0/0).
        uint64_t gain[4];
        // The 0.5 rounds to the nearest fixed-point step. Means of 1000, 1250, 1000 and 2000 give
        // gains 65536, 52429, 65536 and 32768, which bring all four close to 1000.
        for (int k = 0; k < 4; ++k)
            gain[k] = minAv > 0.0 ? static_cast<uint64_t>(minAv / av[k] * 65536.0 + 0.5) : 0;
        Kivo::logDbg("starting fast microscan weave with brightness correction ... ");
        timer.cleartime();
        const SInt dx = m00.DX();
        const SInt dy = m00.DY();
        for (SInt i = 0; i < dy; ++i)
        {
            interleaveGain(out[2 * i], m00[i], gain[0], m01[i], gain[1], dx);
            // The gains are stored in the order m00, m01, m10, m11, so the swapped sources of the
            // odd rows need indices 3 and 2.
            interleaveGain(out[2 * i + 1], m11[i], gain[3], m10[i], gain[2], dx);
        }
        const double tWeave = timer.diff_sec() * 1000.0;
        const double px = 4.0 * static_cast<double>(dx) * static_cast<double>(dy);
        Kivo::logDbg("fast weave complete, need %1.1f ms (average=%1.1f, weave=%1.1f) throughput: weave=%1.1fM, "
                     "av=%1.1fM",
                     tAv + tWeave, tAv, tWeave, px / (1000.0 * tWeave), px / (1000.0 * tAv));
        return 0;
    }
    catch (const ErrorValue& ev)
    {
        Kivo::logErr("FastMicroWeaveBCorr() failed: %s", ev.getMsg().c_str());
        return -1;
    }
}

namespace
{
typedef std::vector<U16> GainTable;

// The crosstalk gain table and the parameters it was built for, shared by every call. Callers
// take a reference to the current table under the lock; a rebuild installs a new one, so a call
// running on the old table is never disturbed.
struct CrosstalkTable
{
    std::mutex lock;
    // The zero-filled table is a placeholder that would turn every output pixel to 0. The starting
    // key below does not match ordinary parameters, so the first call replaces it.
    std::shared_ptr<const GainTable> LUT = std::make_shared<const GainTable>(65536, U16(0));
    double lastBaseR = DBL_MIN;
    double lastCrosstalkG = 0.0;
};

CrosstalkTable& crosstalkTable()
{
    // A function-local static is built on first use, and the language guarantees that this happens
    // once even when several threads arrive together.
    static CrosstalkTable t;
    return t;
}

// Returns the table for these parameters, rebuilding it only when either one differs exactly from
// the last call. Just one table is kept, so alternating between two parameter sets rebuilds all
// 65536 entries each time. Other callers wait on the lock during a rebuild.
std::shared_ptr<const GainTable> currentGains(double base, double exponent, Kivo::Bench& timer)
{
    CrosstalkTable& t = crosstalkTable();
    std::lock_guard<std::mutex> guard(t.lock);
    if (base != t.lastBaseR || exponent != t.lastCrosstalkG)
    {
        timer.cleartime();
        auto table = std::make_shared<GainTable>(65536);
        const double p = std::pow(base, exponent);
        for (long r = 0; r < 65536; ++r)
        {
            // The gain is (base / r) to the power of exponent, scaled so that 32768 means 1.0.
            // With base 1000 and exponent 0.5, red 1000 gives 32768 and red 4000 gives 16384,
            // while red 250 would give 65536 and is limited to 65535. For a positive exponent, red
            // 0 yields infinity and takes the same limit.
            const double x = std::pow(static_cast<double>(r), -exponent) * p * 32768.0;
            U16 g;
            if (x > 65535.0)
                g = 65535;
            else if (x >= 0.0)
                g = static_cast<U16>(x + 0.5);
            else
                g = 0; // negative or not a number
            (*table)[r] = g;
        }
        // The key is updated only after the new table is complete and installed. If the allocation
        // above throws, the old table and its old key still belong together.
        t.LUT = table;
        t.lastBaseR = base;
        t.lastCrosstalkG = exponent;
        Kivo::logDbg("BENCH: RemoveRIRCrosstalkNew(): precalc LUT lut %ld ms", static_cast<long>(timer.diff_msec()));
    }
    return t.LUT;
}
} // namespace

// Multiplies each infrared pixel by a gain looked up from the red pixel at the same position:
// darker than base raises it, brighter lowers it, for a positive exponent. All size checks come
// before the first write, so a mismatch leaves irOut unchanged.
EVT RemoveRIRCrosstalkNew(matrix<unsigned short>& irOut, matrix<unsigned short>& ir, matrix<unsigned short>& red,
                          double base, double exponent)
{
    Kivo::Bench timer;
    timer.cleartime();
    const SInt dx = red.DX();
    const SInt dy = red.DY();
    if (ir.DX() != dx || ir.DY() != dy)
        return UT_ERR(DataErr, "red (%ldx%ld) and infrared (%ldx%ld) image size mismatch", dx, dy, ir.DX(), ir.DY());
    if (irOut.DX() != dx || irOut.DY() != dy)
        return UT_ERR(DataErr, "infrared (%ldx%ld) and infrared output (%ldx%ld) image size mismatch", dx, dy,
                      irOut.DX(), irOut.DY());
    // Must equal the length of the row buffer below, which is a fixed array on the stack.
    const SInt maxWidth = 9216;
    if (dx > maxWidth)
        return UT_ERR(DataErr, "image size too large,  DX=%ld,  maximum = %ld", dx, maxWidth);

    // Holding the shared pointer for the whole call keeps the table behind the raw lut pointer
    // alive, even if another thread installs a new one meanwhile.
    const std::shared_ptr<const GainTable> gains = currentGains(base, exponent, timer);
    const U16* lut = gains->data();
    timer.cleartime();
    U16 buffer[9216];
    for (SInt r = 0; r < dy; ++r)
    {
        const U16* pr = red[r];
        const U16* pi = ir[r];
        SInt c = 0;
        for (; c + 8 <= dx; c += 8)
            for (int k = 0; k < 8; ++k)
            {
                // The cast makes the multiplication unsigned; two 16-bit values would otherwise be
                // promoted to int and could overflow it. The largest product, 65535 * 65535, still
                // fits 32 bits.
                const uint32_t p = static_cast<uint32_t>(lut[pr[c + k]]) * pi[c + k];
                // The limit is 65535 * 32768, so anything above it saturates instead of wrapping
                // in the 16-bit cast. Gain 16384 on infrared 3000 gives 49152000 >> 15 = 1500.
                buffer[c + k] = p > 2147450880u ? U16(65535) : static_cast<U16>(p >> 15);
            }
        for (; c < dx; ++c)
        {
            const uint32_t p = static_cast<uint32_t>(lut[pr[c]]) * pi[c];
            buffer[c] = p > 2147450880u ? U16(65535) : static_cast<U16>(p >> 15);
        }
        // The row is copied only after all its pixels are computed, so irOut may be the same image
        // as ir or red.
        std::memcpy(irOut[r], buffer, static_cast<size_t>(dx) * sizeof(U16));
    }
    Kivo::logDbg("BENCH: RemoveRIRCrosstalkNew() : %ld ms", static_cast<long>(timer.diff_msec()));
    return EVT();
}

// The template bodies live in this source file, so other files can link only against the bin types
// listed here. A new type needs its own line, separately for each of the two functions.
template SInt FastMatHist<unsigned int>(const matrix<unsigned short>&, vec<unsigned int>&);
template SInt FastMatHist<unsigned short>(const matrix<unsigned short>&, vec<unsigned short>&);
template SInt FastMatHist<int>(const matrix<unsigned short>&, vec<int>&);
template SInt FastMatHist65K<long>(const matrix<unsigned short>&, vec<long>&);
template SInt FastMatHist65K<unsigned int>(const matrix<unsigned short>&, vec<unsigned int>&);
template SInt FastMatHist65K<unsigned short>(const matrix<unsigned short>&, vec<unsigned short>&);
} // namespace Ravell
