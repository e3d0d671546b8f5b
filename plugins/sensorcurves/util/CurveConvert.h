#ifndef PLUGINS_SENSORCURVES_UTIL_CURVECONVERT_H
#define PLUGINS_SENSORCURVES_UTIL_CURVECONVERT_H

#include <climits>

// Conversions of computed curve values into integers and table entries. A plain cast of NaN or
// of a value beyond the target is undefined; these give 0 for NaN and clamp everything else, and
// truncate toward zero exactly like the cast inside the range.
namespace CurveConvert
{
inline int toInt(double v)
{
    if (v != v)
        return 0;
    if (v <= static_cast<double>(INT_MIN))
        return INT_MIN;
    if (v >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int>(v);
}

// Truncated toward zero and clamped to lo..hi.
inline int toIntClamped(double v, int lo, int hi)
{
    const int i = toInt(v);
    return i < lo ? lo : (i > hi ? hi : i);
}

inline int clamp(int v, int lo, int hi)
{
    return v < lo ? lo : (v > hi ? hi : v);
}

// A table entry: truncated toward zero, NaN gives 0, clamped to 0..65535.
inline unsigned short toU16(double v)
{
    return static_cast<unsigned short>(toIntClamped(v, 0, 65535));
}

inline unsigned short clampU16(int v)
{
    return static_cast<unsigned short>(clamp(v, 0, 65535));
}
} // namespace CurveConvert

#endif
