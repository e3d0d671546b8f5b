#ifndef OSTRAIP_OSTRAVECOPS_H
#define OSTRAIP_OSTRAVECOPS_H

#include "OstraIP/OstraVec.h"

// Element-wise operations of vectors, in place in the first argument. Defined and instantiated
// for fixed pairs of element types in OstraVecOps.cpp. Integer results wrap at the destination's
// width; floating results go into integer destinations by truncation.

namespace Ravell
{
// Vector with vector: the counts must agree ("vecadd: vectors differ in size: %ld != %ld").
template <class T, class S>
void vecvecadd(vec<T>& dst, const vec<S>& src);
template <class T, class S>
void vecvecsub(vec<T>& dst, const vec<S>& src);
template <class T, class S>
void vecvecmul(vec<T>& dst, const vec<S>& src);
template <class T, class S>
void vecvecdiv(vec<T>& dst, const vec<S>& src);
template <class T, class S>
void vecveccopy(vec<T>& dst, const vec<S>& src);

// Vector with scalar: an empty destination is left alone.
template <class T, class S>
void vecscalaradd(vec<T>& dst, S scalar);
template <class T, class S>
void vecscalarsub(vec<T>& dst, S scalar);
template <class T, class S>
void vecscalarmul(vec<T>& dst, S scalar);
template <class T, class S>
void vecscalardiv(vec<T>& dst, S scalar);
} // namespace Ravell

#endif
