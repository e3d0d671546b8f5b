// Synthetic test patterns: ramp, Gaussian spot, circle, zone plate and raised-cosine dot.

#include <cmath>
#include <limits>
#include <type_traits>

#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"

namespace Ravell
{
namespace
{
// Pattern value to element: truncation toward zero, the low bits kept for narrow integers.
template <class T>
inline T fromPattern(double p)
{
    // The branches are chosen at compile time, so floating-point elements keep their fraction. For
    // an unsigned char, 300.7 becomes 300 and then 44, the low eight bits.
    if constexpr (std::is_floating_point<T>::value)
        return static_cast<T>(p);
    else if constexpr (std::is_unsigned<T>::value && sizeof(T) == 8)
    {
        // From 2^63 upward the signed path cannot hold the value.
        if (p >= 9223372036854775808.0 && p < 18446744073709551616.0)
            return static_cast<T>(p);
        return static_cast<T>(truncToInt64(p));
    }
    else
        return static_cast<T>(truncToInt64(p));
}

// Offset that centres a signed pattern in an unsigned element range.
template <class T>
constexpr double rangeMiddle()
{
    // Gives 127.5 for unsigned char and 32767.5 for unsigned short. Signed and floating-point
    // types can hold a pattern that swings around zero, so they need no offset.
    if constexpr (std::is_unsigned<T>::value)
        return static_cast<double>(std::numeric_limits<T>::max()) / 2.0;
    else
        return 0.0;
}

inline long boundTrunc(double v)
{
    return static_cast<long>(truncToInt64(v));
}
} // namespace

template <class T>
void matrix<T>::setXRamp(T from, T to)
{
    // The work is done in double so that t - f may be negative: with an unsigned type a falling
    // ramp would otherwise wrap.
    const double f = static_cast<double>(from);
    const double t = static_cast<double>(to);
    const SInt cols = DX();
    for (SInt c = 0; c < cols; ++c)
    {
        // A single column has no step: it holds the first value.
        const double p = cols > 1 ? static_cast<double>(c) / static_cast<double>(cols - 1) * (t - f) + f : f;
        T v;
        // Integers are rounded to nearest, halves away from zero, where the other patterns
        // truncate. A ramp from 0 to 10 over five columns has the positions 0, 2.5, 5, 7.5 and 10
        // and stores 0, 3, 5, 8 and 10.
        if constexpr (std::is_floating_point<T>::value)
            v = static_cast<T>(p);
        else
            v = static_cast<T>(truncToInt64(p < 0 ? p - 0.5 : p + 0.5));
        for (SInt r = 0; r < DY(); ++r)
            (*this)[r][c] = v;
    }
}

template <class T>
void matrix<T>::setGauss(double rc, double cc, double sr, double sc, double amp)
{
    // Replaces every element of the view, unlike the overload with a threshold.
    for (SInt r = 0; r < DY(); ++r)
    {
        T* row = (*this)[r];
        const double dr = static_cast<double>(r) - rc;
        for (SInt c = 0; c < DX(); ++c)
        {
            const double dc = static_cast<double>(c) - cc;
            // The two exponents are added, which multiplies the row and column profiles. With amp
            // 1000, an element one sc away on the centre row has a + b = -0.5 and stores 606 in an
            // integer type.
            const double a = -(dc * dc) / (2.0 * sc * sc);
            const double b = (dr * dr) / (-2.0 * sr * sr);
            row[c] = fromPattern<T>(std::exp(a + b) * amp);
        }
    }
}

template <class T>
void matrix<T>::setGauss(double rc, double cc, double sr, double sc, double amp, double thr)
{
    // Solves amp * exp(-w * w / (2 * s * s)) = thr for the half-width w. For thr at half of amp, L
    // is about -0.693 and w about 1.177 * s, so sc = 10 gives 11.8 columns. The factor 1.2 below
    // widens the box beyond that, and the test against thr makes the final choice.
    const double L = std::log(thr / amp);
    const double wc = std::sqrt(sc * -2.0 * sc * L);
    const double wr = std::sqrt(L * (sr * -2.0 * sr));
    // A NaN width gives the lowest bound, which leaves the box empty.
    long lastCol = boundTrunc(cc + 1.2 * wc);
    if (lastCol >= DX())
        lastCol = DX() - 1;
    // The lower bounds are clamped at 0 only and the upper ones at the far edge only. A box wholly
    // outside the view thus ends up with its bounds reversed and draws nothing.
    long firstRow = boundTrunc(rc - 1.2 * wr);
    if (firstRow < 0)
        firstRow = 0;
    long firstCol = boundTrunc(cc - 1.2 * wc);
    if (firstCol < 0)
        firstCol = 0;
    long lastRow = boundTrunc(rc + 1.2 * wr);
    if (lastRow >= DY())
        lastRow = DY() - 1;
    if (lastRow < firstRow)
        return;
    for (long r = firstRow; r <= lastRow; ++r)
    {
        T* row = (*this)[r];
        const double dr = static_cast<double>(r) - rc;
        for (long c = firstCol; c < lastCol; ++c)
        {
            const double dc = static_cast<double>(c) - cc;
            const double a = -(dc * dc) / (2.0 * sc * sc);
            const double b = (dr * dr) / (-2.0 * sr * sr);
            const double p = std::exp(a + b) * amp;
            // Elements below the threshold keep their old values, so spots can be laid over an
            // existing image.
            if (p >= thr)
                row[c] = fromPattern<T>(p);
        }
    }
}

template <class T>
void matrix<T>::setCircle(double rc, double cc, double radius, T value)
{
    auto bound = [](double v, SInt size)
    {
        long b = truncToInt32(v);
        if (b < 0)
            b = 0;
        if (b >= size)
            b = size - 1;
        return b;
    };
    // The two extra pixels on each side make up for the truncation of the bounds; the distance
    // test below decides what is drawn.
    const long c0 = bound(cc - radius - 2, DX());
    const long c1 = bound(cc + radius + 2, DX());
    const long r0 = bound(rc - radius - 2, DY());
    const long r1 = bound(rc + radius + 2, DY());
    const double rr = radius * radius;
    for (long r = r0; r <= r1; ++r)
    {
        T* row = (*this)[r];
        const double dr = static_cast<double>(r) - rc;
        for (long c = c0; c <= c1; ++c)
        {
            const double dc = static_cast<double>(c) - cc;
            // Comparing squares avoids a root per element, and the rim belongs to the circle. For
            // radius 2 around a whole pixel, offset (2, 0) gives 4 and is drawn, while (2, 1)
            // gives 5 and is not.
            if (dc * dc + dr * dr <= rr)
                row[c] = value;
        }
    }
}

template <class T>
void matrix<T>::setRing(double rc, double cc, double amp, double freq, double soft)
{
    const double M = static_cast<double>(DY() > DX() ? DY() : DX());
    const double offset = rangeMiddle<T>();
    for (SInt r = 0; r < DY(); ++r)
    {
        T* row = (*this)[r];
        const double dr = static_cast<double>(r) - rc;
        for (SInt c = 0; c < DX(); ++c)
        {
            const double dc = static_cast<double>(c) - cc;
            const double d2 = dc * dc + dr * dr;
            // The phase grows with the squared distance, so the rings get closer outwards: the
            // local rate is freq * d / M radians per pixel and reaches freq at distance M.
            const double s = std::sin(freq * d2 / (M + M));
            // Fades the rings out around distance M: the weight is near 1 well inside, 0.5 at M
            // and near 0 beyond, and soft sets how wide the change is.
            const double w = std::tanh((M - std::sqrt(d2)) / soft) * 0.5 + 0.5;
            // An unsigned char with amp 127 swings between 0.5 and 254.5 and stores 0 to 254. A
            // larger swing than the type can hold wraps in fromPattern.
            row[c] = fromPattern<T>(s * w * amp + offset);
        }
    }
}

template <class T>
ErrorValue matrix<T>::setCosDot(double cy, double cx, double radius, bool bright, T* sum, SInt* count)
{
    const char* file = "OstraMatrixPOD";
    const char* fn = __PRETTY_FUNCTION__;
    // These checks come before the first write, so a rejected parameter leaves the image
    // unchanged.
    if (radius < 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "radius=%f to small, min=1.0", radius);
    // Whole-number division when the sizes are integers: a view of 101 by 100 allows a radius of
    // up to 50.
    if (radius > (DX() + DY()) / 4)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "radius=%f to large", radius);
    if (cx < 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "cx=%f too small, min=1", cx);
    if (cx > DX() - 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "cx=%f too large, max=%ld", cx, DX() - 1);
    if (cy < 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "cy=%f too small, min=1", cy);
    if (cy > DY() - 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "cy=%f too large, max=%ld", cy, DY() - 1);
    const double left = cx - radius;
    const double right = cx + radius;
    const double top = cy - radius;
    const double bottom = cy + radius;
    // Together with the three tests that follow, this keeps the rounded box inside the view, so
    // the loops need no clamping.
    if (left < 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn,
                                "dot is not completely inside image: cx=%f, radius=%f, left=%f, min=1", cx, radius,
                                left);
    if (right > DX() - 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn,
                                "dot is not completely inside image: cx=%f, radius=%f, right=%f, max=%ld", cx, radius,
                                right, DX() - 1);
    if (top < 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn,
                                "dot is not completely inside image: cy=%f, radius=%f, top=%f, min=1", cy, radius, top);
    if (bottom > DY() - 1)
        return ReturnErrorValue(ParamErr, file, __LINE__, fn,
                                "dot is not completely inside image: cy=%f, radius=%f, bot=%f, max=%ld", cy, radius,
                                bottom, DY() - 1);
    // A NaN centre or radius passes the checks above; it has no box to draw in.
    if (std::isnan(cx) || std::isnan(cy) || std::isnan(radius))
        return ReturnErrorValue(ParamErr, file, __LINE__, fn, "cx=%f, cy=%f, radius=%f: not a number", cx, cy, radius);

    // Rounds to nearest and then steps back if that went up: 2.7 gives 3 and then 2. ceilOf
    // mirrors this, so 2.3 gives 2 and then 3.
    auto floorOf = [](double v)
    {
        long b = std::lround(v);
        if (static_cast<double>(b) > v)
            --b;
        return b;
    };
    auto ceilOf = [](double v)
    {
        long b = std::lround(v);
        if (static_cast<double>(b) < v)
            ++b;
        return b;
    };
    const long r0 = floorOf(top);
    const long r1 = ceilOf(bottom);
    const long c0 = floorOf(left);
    const long c1 = ceilOf(right);

    const float fcy = static_cast<float>(cy);
    const float fcx = static_cast<float>(cx);
    const float rr = static_cast<float>(radius * radius);
    // Maps the radius to half a turn, so the cosine runs from 1 at the centre to -1 at the rim.
    const float k = static_cast<float>(3.141592653589793 / radius);
    const int background = bright ? 0 : 65535;

    T total = T(0);
    SInt n = 0;
    // The upper bounds can be left out because their pixels lie at least a radius from the centre.
    // With cy = 10 and radius 3 the rows are 7 to 12, and row 13 would fail the strict test below
    // anyway.
    for (long r = r0; r < r1; ++r)
    {
        T* row = (*this)[r];
        for (long c = c0; c < c1; ++c)
        {
            const float dc = static_cast<float>(c) - fcx;
            const float dr = static_cast<float>(r) - fcy;
            const float d2 = dc * dc + dr * dr;
            if (!(rr > d2))
                continue;
            const T e = row[c];
            // The second comparison catches types too narrow for the background: in an unsigned
            // char 65535 becomes 255, which would match an element of 255, but 255 and 65535
            // differ as doubles. An error here leaves the pixels drawn so far in place.
            if (!(e == static_cast<T>(background) && static_cast<double>(e) == static_cast<double>(background)))
                return ReturnErrorValue(DataErr, file, __LINE__, fn,
                                        "image is not %d at dot position: this[%ld][%ld]=%d", background, r, c,
                                        static_cast<int>(truncToInt32(static_cast<double>(e))));
            const float q = cosf(sqrtf(d2) * k);
            // Shifts the cosine to 1 at the centre and 0 at the rim. A bright dot peaks at 65535,
            // while a dark one falls to 0 and rises back to its background.
            const double u = static_cast<double>(q) * 0.5 + 0.5;
            const long v = bright ? std::lround(u * 65535.0) : std::lround((1.0 - u) * 65535.0);
            const T stored = static_cast<T>(v);
            row[c] = stored;
            // The sum is kept in the element type and wraps: two values of 65535 in an unsigned
            // short add up to 65534. Adding as unsigned avoids the undefined overflow of signed
            // types.
            if constexpr (std::is_integral<T>::value)
                total = static_cast<T>(static_cast<typename std::make_unsigned<T>::type>(total) +
                                       static_cast<typename std::make_unsigned<T>::type>(stored));
            else
                total = static_cast<T>(total + stored);
            ++n;
        }
    }
    // Both outputs are optional, and they are written only after the whole dot has been drawn.
    if (sum)
        *sum = total;
    if (count)
        *count = n;
    return ErrorValue();
}
} // namespace Ravell

// Stands outside the namespace, hence the qualified names. The member definitions are in this
// source file, so other sources rely on these instantiations to link.
#define OSTRA_PATTERN_INSTANTIATE(T)                                                                                   \
    template void Ravell::matrix<T>::setXRamp(T, T);                                                                   \
    template void Ravell::matrix<T>::setGauss(double, double, double, double, double);                                 \
    template void Ravell::matrix<T>::setGauss(double, double, double, double, double, double);                         \
    template void Ravell::matrix<T>::setCircle(double, double, double, T);                                             \
    template void Ravell::matrix<T>::setRing(double, double, double, double, double);                                  \
    template ErrorValue Ravell::matrix<T>::setCosDot(double, double, double, bool, T*, SInt*);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_PATTERN_INSTANTIATE)
