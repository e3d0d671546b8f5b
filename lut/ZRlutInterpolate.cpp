#include <cmath>
#include <type_traits>

#include "lut/LutTypes.h"
#include "lut/ZRlut.h"

namespace
{

// Integer tables pass every value through a signed 32-bit integer, so that
// nearest picks the entry exactly and linear rounds half up. Floating-point
// tables keep their fractions.
template <typename T>
T pickValue(T v)
{
    if constexpr (std::is_floating_point<T>::value)
        return v;
    else
        return T(int(v));
}

template <typename T>
T blendValue(T lo, T hi, double wLo, double wHi)
{
    if constexpr (std::is_floating_point<T>::value)
        return T(double(lo) * wLo + double(hi) * wHi);
    else
        return T(int(int(lo) * wLo + int(hi) * wHi + 0.5));
}

} // namespace

template <typename T>
ErrorValue ZRlut<T>::interpolate(const ZRlut<T>& src, unsigned long newDepth, LutInterpolation mode)
{
    // the source's storage is freed below: resample onto itself from a copy
    if (&src == this)
    {
        const ZRlut<T> copyOfSrc(src);
        return interpolate(copyOfSrc, newDepth, mode);
    }
    release();
    m_noOfChan = src.m_noOfChan;
    m_depth = newDepth;
    ErrorValue err = alloc(true);
    if (err.isError())
        return err;

    const int chans = int(m_noOfChan);
    const int n = int(newDepth);
    const int m = int(src.m_depth);
    if (chans == 0 || n == 0)
        return ErrorValue();
    if (mode != LUT_NEAREST && mode != LUT_LINEAR)
        return ErrorValue("invalid lut interpolation mode %d", int(mode));
    if (m == 0)
        return ErrorValue();

    for (int i = 0; i < n; ++i)
    {
        // divide first, multiply second; a single destination entry takes the first source entry
        const double x = n > 1 ? (double(i) / double(n - 1)) * double(m - 1) : 0.0;
        if (mode == LUT_NEAREST)
        {
            const int k = int(std::floor(x));
            for (int c = 0; c < chans; ++c)
                m_values[c][i] = pickValue(src.m_values[c][k]);
            continue;
        }
        const int lo = int(x);
        const int hi = lo + 1;
        if (hi < m)
        {
            const double wLo = double(hi) - x;
            const double wHi = x - double(lo);
            for (int c = 0; c < chans; ++c)
                m_values[c][i] = blendValue(src.m_values[c][lo], src.m_values[c][hi], wLo, wHi);
        }
        else
        {
            for (int c = 0; c < chans; ++c)
                m_values[c][i] = pickValue(src.m_values[c][m - 1]);
        }
    }
    return ErrorValue();
}

#define ZRLUT_INSTANTIATE_INTERPOLATE(T)                                                                               \
    template ErrorValue ZRlut<T>::interpolate(const ZRlut<T>&, unsigned long, ZRlut<T>::LutInterpolation);
ZRLUT_FOR_EACH_TYPE(ZRLUT_INSTANTIATE_INTERPOLATE)
