#ifndef OSTRAIP_OSTRAMATRIXOPS_H
#define OSTRAIP_OSTRAMATRIXOPS_H

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraVec.h"

// Free operations over matrix views: element-wise arithmetic between two views, thresholding,
// histograms and quantiles, statistics under a mask, the largest difference and column re-sorting.
// Only the element-type pairs instantiated in the library's sources exist.

namespace Ravell
{
// How a good mask is read: 0 = non-zero marks a good element, 1 = zero marks a good element.
enum mask_t
{
    MASK_NONZERO_IS_GOOD = 0,
    MASK_ZERO_IS_GOOD = 1
};

// -- element-wise arithmetic, result in dst; integer destinations wrap at their width ------------
template <class T, class U>
void matadd(matrix<T>& dst, const matrix<U>& src);
template <class T, class U>
void matsub(matrix<T>& dst, const matrix<U>& src);
// The same as matsub: nothing is clamped.
template <class T, class U>
void matsub_limited(matrix<T>& dst, const matrix<U>& src);
template <class T, class U>
void matmul(matrix<T>& dst, const matrix<U>& src);
template <class T, class U>
void matdiv(matrix<T>& dst, const matrix<U>& src);
template <class T, class U>
void matmin(matrix<T>& dst, const matrix<U>& src);
template <class T, class U>
void matmax(matrix<T>& dst, const matrix<U>& src);

// Elements >= threshold become value, all others 0.
template <class T>
void mat_threshold_ge(matrix<T>& m, T threshold, T value);
template <class T, class U>
void mat_threshold_ge(matrix<T>& dst, matrix<U>& src, U threshold, T value);

// -- histograms ------------------------------------------------------------------------------------
// Bin i counts the value i; values below 1 go to bin 0, values from n - 1 up to bin n - 1.
template <class V, class C>
void mathist(const matrix<V>& image, vec<C>& histogram);
template <class V, class C>
void mathistandsum(const matrix<V>& image, vec<C>& histogram, double& sum);
// Q in percent.
template <class C>
long mathistLquantil(const vec<C>& histogram, double Q);
template <class C>
long mathistHquantil(const vec<C>& histogram, double Q);

// -- statistics over the elements a good mask selects ----------------------------------------------
template <class V, class M>
double mat_maskedAverage_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype);
template <class V, class M>
double mat_maskedVariance_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype);
template <class V, class M>
double mat_maskedStdDeviation_d(const matrix<V>& image, const matrix<M>& goodmask, mask_t masktype);
// Mean of lut[v] over the elements whose mask element is non-zero.
template <class T, class S>
double mat_maskedAverageWithLUT_d(const matrix<T>& image, const vec<T>& lut, const matrix<S>& goodmask);

// -- comparison and re-sorting ---------------------------------------------------------------------
template <class T>
T maxAbsDiff(const matrix<T>& a, const matrix<T>& b);

// Writes every row of src de-interleaved into dst (groups of count elements become blocks).
template <class T, class U>
bool resortColumns(matrix<T>& dst, matrix<U>& src, long count);
} // namespace Ravell

#endif
