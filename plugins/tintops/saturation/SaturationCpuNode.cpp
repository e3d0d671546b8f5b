/*
 * Scales the saturation of 16-bit pixels by converting them to hue, lightness and saturation and
 * back in double precision. A message sets the factor, processImage walks the rows and saturate
 * handles one pixel, calling channelValue once per channel with the hue shifted by a third of a
 * turn. Lightness is kept through the round trip, apart from the final conversion to samples.
 * Planes beyond the third are not written here.
 */
#include "plugins/tintops/saturation/SaturationCpuNode.h"

#include <algorithm>
#include <cmath>

#include "plugins/tintops/frame/ColorNodeReply.h"
#include "plugins/tintops/frame/SampleConversion.h"
#include "plugins/tintops/saturation/SaturationNodeMessages.h"

namespace
{
const double kPi3 = 1.0471975511965976;
const double k2Pi3 = 2.0943951023931953;
const double kPi = 3.141592653589793;
const double k4Pi3 = 4.1887902047863905;
const double k2Pi = 6.283185307179586;
// The inverse of kPi3, so that the ramps in channelValue multiply instead of divide.
const double k3OverPi = 0.9549296585513721;

// The channel value at hue x between the limits m1 and m2.
double channelValue(double m1, double m2, double x)
{
    // fmod keeps the sign of x, so a negative remainder is lifted by a full turn. Lifting a tiny
    // negative one can round to exactly k2Pi, which is set to 0 to keep x below a full turn.
    if (x < 0.0 || x >= k2Pi)
    {
        x = std::fmod(x, k2Pi);
        if (x < 0.0)
            x += k2Pi;
        if (x == k2Pi)
            x = 0.0;
    }
    // The curve over the hue circle is a trapezoid: it rises from m1 to m2 over the first 60
    // degrees, stays at m2 up to 180, falls back to m1 by 240 and stays there. At 30 degrees the
    // result is halfway between the limits.
    if (x < kPi3)
        return m1 + (m2 - m1) * k3OverPi * x;
    if (x < kPi)
        return m2;
    if (x < k4Pi3)
        return m1 + (m2 - m1) * k3OverPi * (k4Pi3 - x);
    return m1;
}
} // namespace

SaturationCpuNode::SaturationCpuNode(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), saturation(1.0)
{
}

SaturationCpuNode::~SaturationCpuNode() {}

Node::MsgReply SaturationCpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(id, msg,
                               [&]
                               {
                                   if (msg.first != SaturationNodeMessages::msgSetSaturation)
                                       return ColorNodeReply::NotMine;
                                   if (!ColorNodeReply::assign(saturation, msg.second))
                                       return ColorNodeReply::Unchanged;
                                   logDebug("SaturationCpuNode set new saturation %f", saturation);
                                   return ColorNodeReply::Changed;
                               });
}

void SaturationCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    // processImage reads planes 0 to 2 without a check of its own.
    if (input.m_dc < 3)
        throw ErrorValue("saturation needs at least 3 color channels (image has only %d)",
                         static_cast<int>(input.m_dc));
}

// For 40000, 20000, 20000 and f = 0.5, l is 30000, s is 20000 / 60000 = 1/3 and scaled is 1/6.
// That gives m2 = 35000 and m1 = 25000. The hue is 0, so red takes m2 and the other two take m1:
// about 35000, 25000, 25000.
void SaturationCpuNode::saturate(double r, double g, double b, double f, unsigned short& outR, unsigned short& outG,
                                 unsigned short& outB)
{
    const double max = std::max(std::max(r, g), b);
    const double min = std::min(std::min(r, g), b);
    const double l = 0.5 * (max + min);
    // Grey is the starting result. It stands when the pixel has no hue, which also keeps delta
    // from being a zero divisor, and when the scaled saturation is 0.
    double vr = l, vg = l, vb = l;
    if (max != min)
    {
        const double delta = max - min;
        // Saturation is delta relative to the largest spread possible at this lightness, hence one
        // formula for each half of the range. Neither divisor can be 0 for samples in range,
        // because max and min differ.
        const double s = l < 32767.5 ? delta / (max + min) : delta / (131070.0 - max - min);
        double h;
        // h counts steps of 60 degrees, with red at 0, green at 2 and blue at 4. Near red it runs
        // from -1 to 1, so the hue can be negative and is wrapped below.
        if (max == r)
            h = (g - b) / delta;
        else if (max == g)
            h = 2.0 + (b - r) / delta;
        else
            h = 4.0 + (r - g) / delta;
        double hue = h * kPi3;
        if (hue < 0.0)
            hue += k2Pi;
        // The cap at 1 keeps the limits m1 and m2 inside the sample range when f is large.
        double scaled = f * s;
        if (scaled > 1.0)
            scaled = 1.0;
        // A negative product stays: it turns the hue round to its complement.
        if (scaled != 0.0)
        {
            // The upper half equals l + scaled * (65535 - l), so full saturation reaches 65535 and
            // no more. For l = 45000 and scaled = 0.5, m2 is 55267.5 and m1 is 34732.5, equally
            // far from l.
            const double m2 = l <= 32767.5 ? l * (1.0 + scaled) : 65535.0 * scaled + l - scaled * l;
            const double m1 = 2.0 * l - m2;
            vr = channelValue(m1, m2, hue + k2Pi3);
            vg = channelValue(m1, m2, hue);
            vb = channelValue(m1, m2, hue - k2Pi3);
        }
    }
    // Truncated, not rounded. Factors below -1 leave 0..65535: those results are clamped instead
    // of being converted out of range.
    outR = truncateToSample(vr);
    outG = truncateToSample(vg);
    outB = truncateToSample(vb);
}

long SaturationCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    logDebug("SaturationCpuNode processing %dx%dx%d saturation %f", static_cast<int>(input.m_dc),
             static_cast<int>(rows), static_cast<int>(columns), saturation);
    // 1.0 (or a NaN) computes nothing: in place the output is the input, a new output gets copies.
    if (!(saturation < 1.0 || saturation > 1.0))
        return 0;
    const double f = saturation;
    for (long y = 0; y < rows; ++y)
    {
        const unsigned short* r = input.m_planes[0][y];
        const unsigned short* g = input.m_planes[1][y];
        const unsigned short* b = input.m_planes[2][y];
        unsigned short* outR = output.m_planes[0][y];
        unsigned short* outG = output.m_planes[1][y];
        unsigned short* outB = output.m_planes[2][y];
        for (long x = 0; x < columns; ++x)
        {
            unsigned short nr, ng, nb;
            // The samples are passed by value before a result is stored, so output may share its
            // planes with input.
            saturate(r[x], g[x], b[x], f, nr, ng, nb);
            outR[x] = nr;
            outG[x] = ng;
            outB[x] = nb;
        }
    }
    return 3;
}
