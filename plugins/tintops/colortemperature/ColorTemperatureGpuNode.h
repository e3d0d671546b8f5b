/*
 * Declares the GPU node that keeps a colour temperature with the gains computed from it and gives
 * them to the frame's shader as uniforms.
 */
#ifndef PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATUREGPUNODE_H
#define PLUGINS_TINTOPS_COLORTEMPERATURE_COLORTEMPERATUREGPUNODE_H

#include "plugins/tintops/colortemperature/ColorTemperaturCalculator.h"
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// Colour temperature on the GPU: the colour balance shader with the temperature's gains.
class ColorTemperatureGpuNode : public ColorGpuNodeFrame
{
public:
    ColorTemperatureGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~ColorTemperatureGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    const char* samplerName() const override;
    void setUniforms() override;

    ColorTemperaturCalculator calculator;
    double colorTemperature;
    // Red, green and blue for colorTemperature; recompute them whenever it changes.
    double gains[3];
    // In 16-bit code values; setUniforms divides by 65535.
    int imageDataOffset;
};

#endif
