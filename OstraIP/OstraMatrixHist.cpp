// Histograms of views, quantiles of histograms and statistics over the elements of a good mask.

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixOps.h"
#include "foundation/KivoLog.h"

// The masked statistics share their checks; the message formats are passed in.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"

namespace Ravell
{
namespace
{
// The addition is done in the unsigned type because a signed overflow would be undefined. An
// unsigned short bin goes from 65535 to 0, and an int bin from 2147483647 to the smallest int.
template <class C>
inline void countInto(C& bin)
{
    // Counters wrap at their width, also the signed ones.
    using U = typename std::make_unsigned<C>::type;
    bin = static_cast<C>(static_cast<U>(static_cast<U>(bin) + 1u));
}

// Counts each element in the bin of its own value, with values outside the bins going to the first
// or last one. With 256 bins, 300 is counted in bin 255 and -7 in bin 0. The caller chooses the
// number of bins through the size of hist. Sum is a template parameter, so the plain histogram
// carries no summing code in its loop; with Sum set, sum must point to a double.
template <class V, class C, bool Sum>
void histogram(const char* name, const matrix<V>& image, vec<C>& hist, double* sum)
{
    const SInt n = hist.GetSize();
    if (n < 1)
        throw ErrorValue("%s: histogram has no bins", name);
    // Counts start from zero on each call, so histograms of several images do not accumulate in
    // one vector.
    hist.set(C(0));
    C* bins = hist.GetDataPtr();
    const long long last = n - 1;
    double total = 0.0;
    // This shortcut is closed to the summing variant because it returns before *sum is written.
    if constexpr (std::is_same<V, unsigned short>::value && !Sum)
    {
        // Every 16-bit value has its own bin: no clamping needed, same counts.
        if (n > 65535)
        {
            for (SInt r = 0; r < image.DY(); ++r)
            {
                const V* p = image[r];
                for (SInt c = 0; c < image.DX(); ++c)
                    countInto(bins[p[c]]);
            }
            return;
        }
    }
    for (SInt r = 0; r < image.DY(); ++r)
    {
        const V* p = image[r];
        for (SInt c = 0; c < image.DX(); ++c)
        {
            // The wide signed type allows one comparison for signed and unsigned elements. With a
            // single bin last is 0, and each element ends up in bin 0.
            const long long v = static_cast<long long>(p[c]);
            const long long b = v < 1 ? 0 : (v >= last ? last : v);
            countInto(bins[b]);
            // The sum takes the element itself and not its clamped bin number, so it stays right
            // for values beyond the last bin.
            if constexpr (Sum)
                total += static_cast<double>(p[c]);
        }
    }
    if constexpr (Sum)
        *sum = total;
}

// A negative int bin becomes a value near 2^64, and adding it modulo 2^64 has the effect of
// subtracting its magnitude. Unsigned bins are widened without change.
template <class C>
inline uint64_t widen(C bin)
{
    // int bins are sign-extended before they are added.
    return static_cast<uint64_t>(static_cast<int64_t>(bin));
}

// Turns a percentage into the number of counts a quantile scan has to reach, and hands back the
// total for the caller's error message. The fraction is cut off: 7 counts with Q = 50 give 3.5 and
// a target of 3.
template <class C>
inline uint64_t quantileTarget(const vec<C>& hist, double Q, uint64_t& total)
{
    total = 0;
    for (SInt i = 0; i < hist.GetSize(); ++i)
        total += widen(hist[i]);
    const double t = Q / 100.0 * static_cast<double>(total);
    // A negative or NaN percentage asks for nothing; beyond the total it cannot be reached.
    if (!(t > 0.0))
        return 0;
    // The constant is 2^64, the first double that no longer fits uint64_t; converting it or
    // anything larger would be undefined.
    if (t >= 18446744073709551616.0)
        return std::numeric_limits<uint64_t>::max();
    return static_cast<uint64_t>(t);
}

// Good-element decision of a mask type; the type has been checked before.
template <class M>
inline bool isGood(M m, mask_t type)
{
    return type == MASK_NONZERO_IS_GOOD ? m != 0 : m == 0;
}

// Count, sum and (with Squares) sum of squares of the good elements, in one pass in line order.
struct GoodSums
{
    // The sums are only ever added to, so they must start at zero. q stays 0.0 unless squares are
    // requested.
    uint64_t n = 0;
    double s = 0.0;
    double q = 0.0;
};

// The size check, then the mask-type check (both thrown with the caller's formats), then the sums.
// False, after the caller's no-good-pixel warning, when the view has no rows or no good element.
template <bool Squares, class V, class M>
bool sumGood(const char* sizeFmt, const char* typeFmt, const char* warning, const matrix<V>& image,
             const matrix<M>& mask, mask_t type, GoodSums& t)
{
    // The formats must match these arguments: four long values in sizeFmt, columns before rows,
    // and one in typeFmt. The compiler's format warnings are switched off around this code, so a
    // mismatch would go unnoticed.
    if (image.DX() != mask.DX() || image.DY() != mask.DY())
        throw ErrorValue(sizeFmt, image.DX(), image.DY(), mask.DX(), mask.DY());
    if (type != MASK_NONZERO_IS_GOOD && type != MASK_ZERO_IS_GOOD)
        throw ErrorValue(typeFmt, static_cast<long>(type));
    for (SInt r = 0; r < image.DY(); ++r)
    {
        const V* p = image[r];
        const M* m = mask[r];
        for (SInt c = 0; c < image.DX(); ++c)
            if (isGood(m[c], type))
            {
                const double x = static_cast<double>(p[c]);
                ++t.n;
                t.s += x;
                if constexpr (Squares)
                    t.q += x * x;
            }
    }
    if (t.n == 0)
    {
        Kivo::logWar("%s", warning);
        return false;
    }
    return true;
}
} // namespace

template <class V, class C>
void mathist(const matrix<V>& image, vec<C>& hist)
{
    histogram<V, C, false>("mathist", image, hist, nullptr);
}

template <class V, class C>
void mathistandsum(const matrix<V>& image, vec<C>& hist, double& sum)
{
    histogram<V, C, true>("mathistandsum", image, hist, &sum);
}

// Returns the first bin, counted from the low end, at which the running count reaches the target.
// For bins 1, 2, 3, 4 and Q = 50 the target is 5 and the running counts are 1, 3, 6, so the result
// is 2. A target of 0 is met at once and gives bin 0, even if that bin is empty.
template <class C>
long mathistLquantil(const vec<C>& hist, double Q)
{
    uint64_t total = 0;
    const uint64_t target = quantileTarget(hist, Q, total);
    uint64_t acc = 0;
    for (SInt i = 0; i < hist.GetSize(); ++i)
    {
        acc += widen(hist[i]);
        if (acc >= target)
            return i;
    }
    // Reached when the target exceeds the total or when there are no bins at all. With 10 counts
    // and Q = 150 the target is 15, and the message reports 5 missing.
    throw ErrorValue("mathistLquantil<T>: %ld missing for Q=%f", static_cast<long>(target - total), Q);
}

// The same scan from the high end, returning an index still counted from the low end. For bins 1,
// 2, 3, 4 and Q = 25 the target is 2, which the last bin already meets, so the result is 3.
template <class C>
long mathistHquantil(const vec<C>& hist, double Q)
{
    uint64_t total = 0;
    const uint64_t target = quantileTarget(hist, Q, total);
    uint64_t acc = 0;
    for (SInt i = hist.GetSize() - 1; i >= 0; --i)
    {
        acc += widen(hist[i]);
        if (acc >= target)
            return i;
    }
    throw ErrorValue("mathistHquantil<T>: %ld missing for Q=%f", static_cast<long>(target - total), Q);
}

template <class V, class M>
double mat_maskedAverage_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype)
{
    GoodSums t;
    if (!sumGood<false>("Ravell::mat_maskedAverage_d(): size of image (%ldx%ld) and goodmask (%ldx%ld) differ",
                        "mat_maskedAverage_d(): internal error: invalid masktype %ld",
                        "Ravell::mat_maskedAverage_d(): no good pixel in goodmask - returning 0.0", image, goodmask,
                        masktype, t))
        return 0.0;
    return t.s / static_cast<double>(t.n);
}

// Sample variance from one pass over the good elements, with n - 1 as divisor. Good elements 2, 4
// and 6 give n = 3, s = 12 and q = 56, hence (56 - 144 / 3) / 2 = 4.
template <class V, class M>
double mat_maskedVariance_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype)
{
    GoodSums t;
    if (!sumGood<true>("Ravell::mat_maskedVariance_d(): size of image (%ldx%ld) and goodmask (%ldx%ld) differ",
                       "mat_maskedVariance_d(): internal error: invalid masktype %ld",
                       "Ravell::mat_maskedVariance_d(): no good pixel in goodmask - returning 0.0", image, goodmask,
                       masktype, t))
        return 0.0;
    // A single element has no spread, and the formula below would divide by zero.
    if (t.n == 1)
        return 0.0;
    const double dn = static_cast<double>(t.n);
    return (t.q - t.s * t.s / dn) / (dn - 1.0);
}

// Checks, warnings and the 0.0 for fewer than two good elements come from the variance, so
// messages carry that function's name.
template <class V, class M>
double mat_maskedStdDeviation_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype)
{
    return std::sqrt(mat_maskedVariance_d(image, goodmask, masktype));
}

// Averages the table entries that the image elements point to, over the places where the mask is
// not zero. The mask may be larger than the image; its surplus is ignored.
template <class T, class S>
double mat_maskedAverageWithLUT_d(const matrix<T>& image, const vec<T>& lut, const matrix<S>& goodmask)
{
    // This test precedes the size check, so an image without rows gives NaN whatever the mask
    // looks like.
    if (image.DY() < 1)
        return std::numeric_limits<double>::quiet_NaN();
    // The mask is read at the image's places: a smaller one would be read beyond its view.
    if (goodmask.DX() < image.DX() || goodmask.DY() < image.DY())
        throw ErrorValue("matrix<T,S>::mat_maskedAverageWithLUT_d : goodmask (%ldx%ld) is smaller than image "
                         "(%ldx%ld)",
                         goodmask.DX(), goodmask.DY(), image.DX(), image.DY());
    // An empty table makes this -1, and each good element then counts as outside.
    const long last = lut.GetSize() - 1;
    unsigned long good = 0;
    unsigned long outside = 0;
    double sum = 0.0;
    for (SInt r = 0; r < image.DY(); ++r)
    {
        const T* p = image[r];
        const S* m = goodmask[r];
        for (SInt c = 0; c < image.DX(); ++c)
        {
            if (m[c] == 0)
                continue;
            ++good;
            // Elements beyond the table are counted and not looked up; the scan goes on so that
            // the error can report how many there are.
            if (static_cast<long>(p[c]) > last)
                ++outside;
            else
                sum += static_cast<double>(lut[static_cast<SInt>(p[c])]);
        }
    }
    if (outside != 0)
        throw ErrorValue("matrix<T,S>::mat_maskedAverageWithLUT_d : %lu pixels are out of lut range (0..%lu)", outside,
                         static_cast<unsigned long>(last));
    // Without any good element this is 0.0 / 0.0 and returns NaN with no warning, unlike
    // mat_maskedAverage_d, which returns 0.0.
    return sum / static_cast<double>(good);
}

#pragma GCC diagnostic pop

template void mathist(const matrix<int>&, vec<int>&);
template void mathist(const matrix<unsigned short>&, vec<int>&);
template void mathist(const matrix<unsigned short>&, vec<unsigned int>&);
template void mathist(const matrix<unsigned short>&, vec<unsigned short>&);
template void mathistandsum(const matrix<int>&, vec<int>&, double&);
template void mathistandsum(const matrix<unsigned short>&, vec<int>&, double&);
template long mathistLquantil(const vec<int>&, double);
template long mathistLquantil(const vec<unsigned int>&, double);
template long mathistHquantil(const vec<int>&, double);
template long mathistHquantil(const vec<unsigned int>&, double);

// The standard deviation calls the variance for the same pair of types, so the three are
// instantiated together.
#define OSTRA_MASKED_PAIR(V, M)                                                                                        \
    template double mat_maskedAverage_d(const matrix<V>&, const matrix<M>&, mask_t);                                   \
    template double mat_maskedVariance_d(const matrix<V>&, const matrix<M>&, mask_t);                                  \
    template double mat_maskedStdDeviation_d(const matrix<V>&, const matrix<M>&, mask_t);
OSTRA_MASKED_PAIR(unsigned short, unsigned short)
OSTRA_MASKED_PAIR(unsigned short, unsigned char)
OSTRA_MASKED_PAIR(unsigned int, unsigned char)
OSTRA_MASKED_PAIR(int, unsigned char)
OSTRA_MASKED_PAIR(double, unsigned char)
#undef OSTRA_MASKED_PAIR

template double mat_maskedAverageWithLUT_d(const matrix<unsigned short>&, const vec<unsigned short>&,
                                           const matrix<unsigned char>&);
} // namespace Ravell
