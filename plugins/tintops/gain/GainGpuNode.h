#ifndef PLUGINS_TINTOPS_GAIN_GAINGPUNODE_H
#define PLUGINS_TINTOPS_GAIN_GAINGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"
#include "plugins/tintops/gain/GainNodeBase.h"

// Gain on the GPU: red, green and blue, alpha 1.0, clamped to 0..1.
class GainGpuNode : public ColorGpuNodeFrame, private GainNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorGpuNodeFrame::receiveMsg;

    GainGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~GainGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
