#ifndef OSTRAIP_OSTRAMATRIXLIB_HIST_H
#define OSTRAIP_OSTRAMATRIXLIB_HIST_H

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraVec.h"

namespace Ravell
{
// A value range: lower bound, upper bound.
struct VRange
{
    float lower;
    float upper;
    VRange() : lower(0.0f), upper(0.0f) {}
    VRange(float lo, float hi) : lower(lo), upper(hi) {}
};

// Histograms of a view with a bin width: below 2 one bin per value, a power of two a shift,
// anything else a division. Values <= 0 count in bin 0, values beyond the last bin in the last.
// A histogram vector without bins is left alone (logged); sums and means are then 0.
template <class T, class H>
void mathist(const matrix<T>& src, vec<H>& hist, long binWidth);
template <class T, class H, class S>
void mathistandsum(const matrix<T>& src, vec<H>& hist, long binWidth, S& sum);
template <class T, class H>
void mathistandmean(const matrix<T>& src, vec<H>& hist, long binWidth, double& mean);
template <class T, class H>
void mathistandmean(const matrix<T>& src, vec<H>& hist, double& mean);

// Two-dimensional histograms: row from the first source, column from the second, each scaled
// from its range onto the histogram's view. Throws "mathist2D: ..." on size mismatch.
template <class H, class T>
bool mathist2D(matrix<H>& hist, const matrix<T>& src1, VRange range1, const matrix<T>& src2, VRange range2);
template <class H, class T, class M>
bool mathist2D_masked(matrix<H>& hist, const matrix<T>& src1, VRange range1, const matrix<T>& src2, VRange range2,
                      const matrix<M>& goodMask);
} // namespace Ravell

#endif
