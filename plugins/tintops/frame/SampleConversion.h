#ifndef PLUGINS_TINTOPS_FRAME_SAMPLECONVERSION_H
#define PLUGINS_TINTOPS_FRAME_SAMPLECONVERSION_H

// Checked conversions of computed values to 16-bit samples. Written as comparisons first, so that
// a NaN or an infinity never reaches a float-to-integer conversion.

// 0 below 0 or for a NaN, 65535 above 65535, otherwise v + 0.5 truncated (rounds half up).
inline unsigned short roundToSample(double v)
{
    if (!(v >= 0.0))
        return 0;
    if (v > 65535.0)
        return 65535;
    return static_cast<unsigned short>(v + 0.5);
}

// For values that already carry the rounding half: 0 below 0 or for a NaN, 65535 from 65535 on,
// otherwise v truncated.
inline unsigned short truncateToSample(double v)
{
    if (!(v >= 0.0))
        return 0;
    if (v >= 65535.0)
        return 65535;
    return static_cast<unsigned short>(v);
}

#endif
