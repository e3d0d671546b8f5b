#ifndef PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_PFWL_H
#define PLUGINS_SENSORCURVES_MATHS_NORVACOLORCORE_PFWL_H

namespace NorvaColorCore
{
// Power function with a linear toe (a video gamma curve): value maps signal to linear light,
// inverse linear light to signal.
class Pfwl
{
public:
    Pfwl();
    Pfwl(double power, double offset);

    double value(double x) const;
    double inverse(double y) const;
    // The double forms at i/n scaled back to n, rounded half up.
    int value(int i, int n) const;
    int inverse(int i, int n) const;

    double power() const { return m_g; }
    double offset() const { return m_a; }
    double breakPoint() const { return m_b; }
    double slope() const { return m_s; }

private:
    double m_g;
    double m_a;
    double m_b;
    double m_s;
};
} // namespace NorvaColorCore

#endif
