#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_TONEMAPCURVE_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_TONEMAPCURVE_H

namespace NorvaColorCore
{
// Tone-map defaults of the node types.
inline constexpr double norvaDefaultKnee = 1.0;
inline constexpr double norvaDefaultShoulder = 2.0;
inline constexpr double norvaDefaultRoll = 2.0;

// S-shaped tone curve of four cubic Hermite segments; the knee shapes the toe, the shoulder the
// highlights.
class ToneMapCurve
{
public:
    ToneMapCurve(double knee, double shoulder);

    double value(double x) const;
    // value(i/n) scaled back to n, rounded half up.
    int value(int i, int n) const;
    // The cubic of segment iv (0..3) at x; any other segment is a failed assertion.
    double poly(double x, int iv) const;

    double knot(int i) const { return m_x[i]; }
    double knotValue(int i) const { return m_y[i]; }
    double knotSlope(int i) const { return m_m[i]; }

private:
    double m_x[5];
    double m_y[5];
    double m_m[5];
};
} // namespace NorvaColorCore

#endif
