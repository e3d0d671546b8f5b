// Reductions of a view to numbers: extremes, moments, centroid and the largest difference.

#include <cmath>
#include <limits>
#include <type_traits>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "OstraIP/OstraMatrixOps.h"

namespace Ravell
{
namespace
{
// Smallest (Largest false) or largest element of the view, starting from its first element; only a
// true comparison replaces it, so a NaN never does.
template <bool Largest, class T>
T extremeOf(const matrix<T>& m)
{
    // An empty view has no first element to start from.
    if (m.DX() < 1 || m.DY() < 1)
        return T(0);
    // If this first element is NaN it also stays the result, since every comparison with it is
    // false.
    T best = m[0][0];
    for (SInt r = 0; r < m.DY(); ++r)
    {
        const T* p = m[r];
        for (SInt c = 0; c < m.DX(); ++c)
            if (Largest ? p[c] > best : p[c] < best)
                best = p[c];
    }
    return best;
}
} // namespace

// An empty view gives 0, which the caller cannot tell from a real minimum of 0; check the size
// first where that matters.
template <class T>
T matrix<T>::MinOf() const
{
    return extremeOf<false>(*this);
}

template <class T>
T matrix<T>::MaxOf() const
{
    return extremeOf<true>(*this);
}

// Sums in double, so narrow integer types cannot overflow while adding. An empty view throws
// instead of returning 0 / 0.
template <class T>
double matrix<T>::AverageOf_d() const
{
    if (DX() == 0 || DY() == 0)
        throw ErrorValue("Ravell::matrix<T>::AverageOf_d(): failed, since buffer is too empty");
    double sum = 0.0;
    for (SInt r = 0; r < DY(); ++r)
    {
        const T* p = (*this)[r];
        for (SInt c = 0; c < DX(); ++c)
            sum += static_cast<double>(p[c]);
    }
    return sum / static_cast<double>(DX() * DY());
}

// Sample variance, with divisor n - 1, from one pass that gathers the sum s and the sum of squares
// q. For 1, 2, 3, 4 these are 10 and 30, giving (30 - 100 / 4) / 3, about 1.67.
template <class T>
double matrix<T>::VarianceOf_d() const
{
    if (DX() == 0 || DY() == 0)
        throw ErrorValue("Ravell::matrix<T>::VarianceOf_d(): failed, since buffer is to empty");
    const SInt n = DX() * DY();
    // A single element would make the divisor n - 1 zero.
    if (n == 1)
        return 0.0;
    double s = 0.0;
    double q = 0.0;
    for (SInt r = 0; r < DY(); ++r)
    {
        const T* p = (*this)[r];
        for (SInt c = 0; c < DX(); ++c)
        {
            const double x = static_cast<double>(p[c]);
            s += x;
            q += x * x;
        }
    }
    const double dn = static_cast<double>(n);
    return (q - (s * s) / dn) / (dn - 1.0);
}

// An empty view throws from VarianceOf_d, and the error passes through unchanged.
template <class T>
double matrix<T>::StdDeviationOf_d() const
{
    return std::sqrt(VarianceOf_d());
}

// Mean position weighted by element value, returned as row first, then column, counted from 0
// within the view. For the rows (0, 1) and (0, 3) the weight is 4, wr is 3 and wc is 4, so the
// result is (0.75, 1).
template <class T>
std::pair<double, double> matrix<T>::Centroid() const
{
    if (DY() <= 0)
        return std::make_pair(std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN());
    double w = 0.0;
    double wr = 0.0;
    double wc = 0.0;
    for (SInt r = 0; r < DY(); ++r)
    {
        const T* p = (*this)[r];
        for (SInt c = 0; c < DX(); ++c)
        {
            const double v = static_cast<double>(p[c]);
            w += v;
            wr += v * static_cast<double>(r);
            wc += static_cast<double>(c) * v;
        }
    }
    // With zero width or only zero elements this is 0.0 / 0.0, so the caller gets NaN, just as for
    // a view without rows.
    return std::make_pair(wr / w, wc / w);
}

// Subtracts the smaller element from the larger, so unsigned types do not wrap: 3 and 5 give 2.
// Two empty matrices of equal size give 0.
template <class T>
T maxAbsDiff(const matrix<T>& a, const matrix<T>& b)
{
    if (a.DX() != b.DX() || a.DY() != b.DY())
        throw ErrorValue("MaxAbsDiff: size of matrices differ");
    T best = T(0);
    for (SInt r = 0; r < a.DY(); ++r)
    {
        const T* pa = a[r];
        const T* pb = b[r];
        for (SInt c = 0; c < a.DX(); ++c)
        {
            T d;
            if constexpr (std::is_integral<T>::value)
            {
                // The difference is taken in T; unsigned arithmetic keeps it free of overflow traps.
                using U = typename std::make_unsigned<T>::type;
                d = pa[c] >= pb[c] ? static_cast<T>(static_cast<U>(pa[c]) - static_cast<U>(pb[c]))
                                   : static_cast<T>(static_cast<U>(pb[c]) - static_cast<U>(pa[c]));
            }
            else
                d = pa[c] >= pb[c] ? pa[c] - pb[c] : pb[c] - pa[c];
            // In floating-point types a pair containing NaN gives a NaN difference, fails this
            // comparison and is passed over.
            if (d > best)
                best = d;
        }
    }
    return best;
}

// This function is instantiated only for these four types; another element type needs its own line
// here.
template unsigned short maxAbsDiff(const matrix<unsigned short>&, const matrix<unsigned short>&);
template int maxAbsDiff(const matrix<int>&, const matrix<int>&);
template float maxAbsDiff(const matrix<float>&, const matrix<float>&);
template double maxAbsDiff(const matrix<double>&, const matrix<double>&);
} // namespace Ravell

// A new reduction defined above needs a line in this list as well, or callers in other source
// files will not link.
#define OSTRA_STAT_INSTANTIATE(T)                                                                                      \
    template T Ravell::matrix<T>::MinOf() const;                                                                       \
    template T Ravell::matrix<T>::MaxOf() const;                                                                       \
    template double Ravell::matrix<T>::AverageOf_d() const;                                                            \
    template double Ravell::matrix<T>::VarianceOf_d() const;                                                           \
    template double Ravell::matrix<T>::StdDeviationOf_d() const;                                                       \
    template std::pair<double, double> Ravell::matrix<T>::Centroid() const;
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_STAT_INSTANTIATE)
