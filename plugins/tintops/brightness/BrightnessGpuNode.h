#ifndef PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSGPUNODE_H
#define PLUGINS_TINTOPS_BRIGHTNESS_BRIGHTNESSGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// Brightness on the GPU: red, green and blue, alpha 1.0, clamped to 0..1. A factor of exactly
// 1.0 hands the input texture on without rendering.
class BrightnessGpuNode : public ColorGpuNodeFrame
{
public:
    BrightnessGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~BrightnessGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    bool passesInputUnrendered() override;
    void setUniforms() override;

    double brightness;
    int imageDataOffset;
};

#endif
