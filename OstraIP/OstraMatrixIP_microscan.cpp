// Microscan weave: four part images into one of twice the size and back.

#include "OstraIP/OstraMatrixIP_microscan.h"

#include "foundation/ErrorValue.h"
#include "foundation/KivoLog.h"

#define MS_ERR(...) ReturnErrorValue(InternErr, __FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)

namespace Ravell
{
namespace
{
template <class A, class B>
bool sameSize(const matrix<A>& a, const matrix<B>& b)
{
    return a.DX() == b.DX() && a.DY() == b.DY();
}
} // namespace

#define MS_CHECK_SIZES(large, m00, m01, m10, m11)                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!sameSize(m00, m01))                                                                                       \
            throw MS_ERR("size mismatch of image m00 and m01");                                                        \
        if (!sameSize(m00, m10))                                                                                       \
            throw MS_ERR("size mismatch of image m00 and m10");                                                        \
        if (!sameSize(m00, m11))                                                                                       \
            throw MS_ERR("size mismatch of image m00 and m11");                                                        \
        if (large.DX() != 2 * m00.DX() || large.DY() != 2 * m00.DY())                                                  \
            throw MS_ERR("size mismatch of large (%ldx%ld) and small (%ldx%ld) image", large.DX(), large.DY(),         \
                         m11.DX(), m11.DY());                                                                          \
    } while (0)

namespace
{
// Writes the 2 x 2 cells of the large image; sample(k, v) gives the value of part k (m00, m01,
// m10, m11) for its sample v.
template <class TL, class TS, class Sample>
void weaveCells(matrix<TL>& large, const matrix<TS>& m00, const matrix<TS>& m01, const matrix<TS>& m10,
                const matrix<TS>& m11, Sample sample)
{
    for (SInt y = 0; y < m00.DY(); ++y)
    {
        TL* even = large[2 * y];
        TL* odd = large[2 * y + 1];
        const TS* a = m00[y];
        const TS* b = m01[y];
        const TS* c = m10[y];
        const TS* d = m11[y];
        for (SInt x = 0; x < m00.DX(); ++x)
        {
            even[2 * x] = sample(0, a[x]);
            even[2 * x + 1] = sample(1, b[x]);
        }
        for (SInt x = 0; x < m00.DX(); ++x)
        {
            odd[2 * x] = sample(3, d[x]);
            odd[2 * x + 1] = sample(2, c[x]);
        }
    }
}
} // namespace

template <class TL, class TS>
bool microscan_weave4(matrix<TL>& large, const matrix<TS>& m00, const matrix<TS>& m01, const matrix<TS>& m10,
                      const matrix<TS>& m11)
{
    MS_CHECK_SIZES(large, m00, m01, m10, m11);
    weaveCells(large, m00, m01, m10, m11, [](int, TS v) { return static_cast<TL>(v); });
    return true;
}

template <class TL, class TS>
bool microscan_weave4_bcorr(matrix<TL>& large, const matrix<TS>& m00, const matrix<TS>& m01, const matrix<TS>& m10,
                            const matrix<TS>& m11)
{
    MS_CHECK_SIZES(large, m00, m01, m10, m11);
    const double a00 = m00.AverageOf_d();
    const double a01 = m01.AverageOf_d();
    const double a10 = m10.AverageOf_d();
    const double a11 = m11.AverageOf_d();
    double amin = a00;
    amin = a01 < amin ? a01 : amin;
    amin = a10 < amin ? a10 : amin;
    amin = a11 < amin ? a11 : amin;
    // A dark part (mean 0) gives every factor 0 and an all-zero result, never 0/0.
    const bool dark = !(amin > 0.0);
    const double f[4] = {dark ? 0.0 : amin / a00, dark ? 0.0 : amin / a01, dark ? 0.0 : amin / a10,
                         dark ? 0.0 : amin / a11};
    Kivo::logDbg("microscan weave: factors %.4f %.4f %.4f", f[1], f[2], f[3]);
    weaveCells(large, m00, m01, m10, m11, [&f](int k, TS v) { return static_cast<TL>(static_cast<long>(v * f[k])); });
    return true;
}

template <class TL, class TS>
bool microscan_deweave4(matrix<TS>& m00, matrix<TS>& m01, matrix<TS>& m10, matrix<TS>& m11, const matrix<TL>& large)
{
    MS_CHECK_SIZES(large, m00, m01, m10, m11);
    for (SInt y = 0; y < m00.DY(); ++y)
    {
        const TL* even = large[2 * y];
        const TL* odd = large[2 * y + 1];
        TS* a = m00[y];
        TS* b = m01[y];
        TS* c = m10[y];
        TS* d = m11[y];
        for (SInt x = 0; x < m00.DX(); ++x)
        {
            a[x] = static_cast<TS>(even[2 * x]);
            b[x] = static_cast<TS>(even[2 * x + 1]);
            c[x] = static_cast<TS>(odd[2 * x + 1]);
            d[x] = static_cast<TS>(odd[2 * x]);
        }
    }
    return true;
}


template bool microscan_weave4<U16, U16>(matrix<U16>&, const matrix<U16>&, const matrix<U16>&, const matrix<U16>&,
                                         const matrix<U16>&);
template bool microscan_weave4_bcorr<U16, U16>(matrix<U16>&, const matrix<U16>&, const matrix<U16>&, const matrix<U16>&,
                                               const matrix<U16>&);
template bool microscan_deweave4<U16, U16>(matrix<U16>&, matrix<U16>&, matrix<U16>&, matrix<U16>&, const matrix<U16>&);
} // namespace Ravell
