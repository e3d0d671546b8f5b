#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_TONEMAPCURVE_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCOREV1_TONEMAPCURVE_H

namespace NorvaColorCoreV1
{
// Tone-curve presets of the first-generation node types.
inline constexpr double norvaDefaultGamma = 1.0;
inline constexpr double norvaDefaultKnee = 1.0;
inline constexpr double norvaDefaultRoll = 1.0;
inline constexpr double r48DefaultGamma = 1.0;
inline constexpr double r48DefaultKnee = 1.0;
inline constexpr double r48DefaultRoll = 1.0;

// First-generation tone curve: the current knot table with single-precision constants, roll in
// place of shoulder, and every segment raised to an exponent.
class ToneMapCurve
{
public:
    ToneMapCurve(double gamma, double knee, double roll);

    double value(double x) const;
    // The cubic of segment iv (0..3) at x; any other segment is a failed assertion.
    double poly(double x, int iv) const;
    static void hermite(double x, double x0, double x1, double* w);

    double knot(int i) const { return m_x[i]; }
    double knotValue(int i) const { return m_y[i]; }
    double knotSlope(int i) const { return m_m[i]; }

private:
    double m_x[5];
    double m_y[5];
    double m_m[5];
    double m_gamma;
};
} // namespace NorvaColorCoreV1

#endif
