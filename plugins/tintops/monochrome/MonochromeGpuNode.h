#ifndef PLUGINS_TINTOPS_MONOCHROME_MONOCHROMEGPUNODE_H
#define PLUGINS_TINTOPS_MONOCHROME_MONOCHROMEGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// The weighted grey on the GPU into red, green and blue, alpha 1.0, clamped to 0..1.
class MonochromeGpuNode : public ColorGpuNodeFrame
{
public:
    MonochromeGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~MonochromeGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void setUniforms() override;

    double weightRed;
    double weightGreen;
    double weightBlue;
    bool normalizeCoeffSum;
};

#endif
