#ifndef PLUGINS_TINTOPS_GAMMA_GAMMAGPUNODE_H
#define PLUGINS_TINTOPS_GAMMA_GAMMAGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"
#include "plugins/tintops/gamma/GammaNodeBase.h"

// Gamma on the GPU: all four channels, alpha included, raised to the power; no clamp.
class GammaGpuNode : public ColorGpuNodeFrame, private GammaNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorGpuNodeFrame::receiveMsg;

    GammaGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~GammaGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
