/*
 * Renders the colour balance shader with gains derived from a colour temperature. A temperature
 * message recomputes the gains at once, and setUniforms hands them over at each rendered run, so a
 * new temperature needs no new program.
 */
#include "plugins/tintops/colortemperature/ColorTemperatureGpuNode.h"

#include "plugins/tintops/colorbalance/ColorBalanceKernel.h"
#include "plugins/tintops/colortemperature/ColorTemperatureNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeMessages.h"
#include "plugins/tintops/frame/ColorNodeReply.h"

ColorTemperatureGpuNode::ColorTemperatureGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : ColorGpuNodeFrame(id, gpu),
      colorTemperature(ColorTemperatureNodeMessages::defaultColorTemperature), gains{1.0, 1.0, 1.0}, imageDataOffset(0)
{
    // Makes the gains fit the default temperature, since a message that repeats it computes
    // nothing.
    calculator.calcGainFactors(gains, colorTemperature);
}

ColorTemperatureGpuNode::~ColorTemperatureGpuNode() {}

std::string ColorTemperatureGpuNode::getFragmentShader()
{
    return ColorBalanceKernel::fragmentShader();
}

Node::MsgReply ColorTemperatureGpuNode::receiveParameterMsg(const Message& msg)
{
    return ColorNodeReply::run(
        id, msg,
        [&]
        {
            if (msg.first == ColorTemperatureNodeMessages::msgSetColorTemperature)
            {
                const double kelvin = boost::any_cast<double>(msg.second);
                // False on both sides for NaN as well as for an equal value, so the stored
                // temperature never becomes NaN.
                if (!(kelvin < colorTemperature || kelvin > colorTemperature))
                    return ColorNodeReply::Unchanged;
                colorTemperature = kelvin;
                calculator.calcGainFactors(gains, colorTemperature);
                logDebug("ColorTemperatureGpuNode set new color temperature %f to (%f,%f,%f)", kelvin, gains[0],
                         gains[1], gains[2]);
                return ColorNodeReply::Changed;
            }
            if (msg.first == ColorNodeMessages::msgSetImageDataOffsetValue)
                return ColorNodeReply::outcome(ColorNodeReply::assign(imageDataOffset, msg.second));
            return ColorNodeReply::NotMine;
        },
        true);
}

const char* ColorTemperatureGpuNode::samplerName() const
{
    // createShader points the uniform of this name at texture unit 0, so it has to be the sampler
    // that the balance shader declares.
    return "uImage";
}

void ColorTemperatureGpuNode::setUniforms()
{
    shader.setUniform("uRed", gains[0]);
    shader.setUniform("uGreen", gains[1]);
    shader.setUniform("uBlue", gains[2]);
    // The offset is a code value and is brought to fractions of full scale, 6553 to about 0.1; the
    // gains are plain factors and go in unscaled.
    shader.setUniform("uDataOffset", static_cast<double>(imageDataOffset) * (1.0 / 65535.0));
}
