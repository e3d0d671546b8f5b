#include "plugins/tintops/videocurve/VideoCurve.h"

#include <cmath>

VideoCurve::VideoCurve()
{
    setInitialParameters();
    update();
}

VideoCurve::VideoCurve(const VideoCurveParameters& parameters)
{
    setInitialParameters();
    setup(parameters);
}

void VideoCurve::setInitialParameters()
{
    gamma = 0.45;
    blackGain = 4.5;
    whiteGain = 1.099;
}

void VideoCurve::setup(const VideoCurveParameters& parameters)
{
    gamma = parameters.gamma;
    blackGain = parameters.blackGain;
    whiteGain = parameters.whiteGain;
    update();
}

// Where the slope of w * x^g - o equals b. For g = 1 the exponent is infinite: the break point
// becomes infinite and only the straight segment is used.
double VideoCurve::getLinearBreakPoint(double g, double b, double w)
{
    const double p = 1.0 / (g - 1.0);
    return std::pow(b / (g * w), p);
}

// Both segments give the same value at the break point.
double VideoCurve::getLinearOffset(double g, double b, double w)
{
    const double l = getLinearBreakPoint(g, b, w);
    return w * std::pow(l, g) - b * l;
}

double VideoCurve::getVideoBreakPoint(double g, double b, double w)
{
    return b * getLinearBreakPoint(g, b, w);
}

void VideoCurve::update()
{
    linearBreakPoint = getLinearBreakPoint(gamma, blackGain, whiteGain);
    linearOffset = getLinearOffset(gamma, blackGain, whiteGain);
    videoBreakPoint = getVideoBreakPoint(gamma, blackGain, whiteGain);
}

double VideoCurve::value(double x, bool toVideo) const
{
    return toVideo ? videoValue(x) : linearValue(x);
}

double VideoCurve::videoValue(double x) const
{
    if (x > linearBreakPoint)
        return whiteGain * std::pow(x, gamma) - linearOffset;
    return x * blackGain;
}

double VideoCurve::linearValue(double y) const
{
    if (y > videoBreakPoint)
        return std::pow((y + linearOffset) / whiteGain, 1.0 / gamma);
    return y / blackGain;
}
