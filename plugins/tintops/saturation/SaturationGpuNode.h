#ifndef PLUGINS_TINTOPS_SATURATION_SATURATIONGPUNODE_H
#define PLUGINS_TINTOPS_SATURATION_SATURATIONGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// Saturation in the HLS model on the GPU, in float on normalised values; the scaled saturation is
// clamped to 0..1, so a negative factor gives grey. Alpha 1.0, colours not clamped.
class SaturationGpuNode : public ColorGpuNodeFrame
{
public:
    SaturationGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~SaturationGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void setUniforms() override;

    double saturation;
};

#endif
