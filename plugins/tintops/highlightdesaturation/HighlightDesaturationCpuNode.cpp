/*
 * Blends each pixel towards a grey of its own luminance: fully in the darkest and brightest
 * ranges, not at all between the low and mid thresholds, and by linear ramps in between. The
 * parameters come from HighlightDesaturationNodeBase by message. processImage relies on the
 * conditions that checkInput enforces and does not test them again.
 */
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationCpuNode.h"

#include "plugins/tintops/frame/SampleConversion.h"

HighlightDesaturationCpuNode::HighlightDesaturationCpuNode(const ElementIdHashedString& id,
                                                           const Ravell::Alignment& alignment,
                                                           const Kivo::Memory::MemAllocator& allocator)
    : ColorCpuNodeFrame(id, alignment, allocator), HighlightDesaturationNodeBase(id)
{
}

HighlightDesaturationCpuNode::~HighlightDesaturationCpuNode() {}

Node::MsgReply HighlightDesaturationCpuNode::receiveParameterMsg(const Message& msg)
{
    return HighlightDesaturationNodeBase::receiveMsg(msg);
}

void HighlightDesaturationCpuNode::checkInput(const Ravell::img<unsigned short>& input)
{
    // processImage indexes planes 0 to 2 unconditionally, so fewer must be refused here.
    if (input.m_dc < 3)
        throw ErrorValue("number of colors to small (%d), must be 3 at least", static_cast<int>(input.m_dc));
    checkThresholds();
}

long HighlightDesaturationCpuNode::processImage(Ravell::img<unsigned short>& input, Ravell::img<unsigned short>& output)
{
    const long rows = rowsOf(input);
    const long columns = columnsOf(input);
    logDebug("HighlightDesaturationCpuNode processing %dx%dx%d, w=(%f,%f,%f) dark,low,mid,high=(%f,%f,%f,%f)",
             static_cast<int>(input.m_dc), static_cast<int>(rows), static_cast<int>(columns), weightRed, weightGreen,
             weightBlue, darkThreshold, lowThreshold, midThreshold, highThreshold);
    // Weights on code values: full white has the luminance 65535/65536.
    const double wr = weightRed / 65536.0;
    const double wg = weightGreen / 65536.0;
    const double wb = weightBlue / 65536.0;
    const double dark = darkThreshold, low = lowThreshold, mid = midThreshold, high = highThreshold;
    for (long y = 0; y < rows; ++y)
    {
        unsigned short* out[3];
        const unsigned short* in[3];
        for (int p = 0; p < 3; ++p)
        {
            in[p] = input.m_planes[p][y];
            out[p] = output.m_planes[p][y];
        }
        for (long x = 0; x < columns; ++x)
        {
            const double p0 = in[0][x], p1 = in[1][x], p2 = in[2][x];
            // On a 0..1 scale like the thresholds, because the weights already contain the
            // division by 65536.
            const double luminance = p1 * wg + p0 * wr + p2 * wb;
            // Equal neighbouring thresholds leave their ramp empty: no division by zero.
            double a;
            // The share of grey, from 0.0 to 1.0. Each test relies on the ones before it and on
            // ordered thresholds. With the default dark 0.0 and low 0.05, a luminance of 0.025
            // gives 0.5; with mid 0.85 and high 0.95, so does 0.9.
            if (luminance < dark)
                a = 1.0;
            else if (luminance < low)
                a = (low - luminance) / (low - dark);
            else if (luminance <= mid)
                a = 0.0;
            else if (luminance < high)
                a = (luminance - mid) / (high - mid);
            else
                a = 1.0;
            // Brings the luminance back to code values. For luminance 0.9 and a = 0.5 the grey is
            // 58982.4, and a channel of 60000 becomes 30000 + 29491.2, stored as 59491.
            const double grey = 65536.0 * luminance;
            const double keep = 1.0 - a;
            // All three channels were read into p0, p1 and p2 before this first write, so each
            // result depends only on the original pixel, even if input and output share a row.
            out[0][x] = roundToSample(p0 * keep + a * grey);
            out[1][x] = roundToSample(p1 * keep + a * grey);
            out[2][x] = roundToSample(p2 * keep + a * grey);
        }
    }
    return 3;
}
