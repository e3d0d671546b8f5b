#ifndef PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCEGPUNODE_H
#define PLUGINS_TINTOPS_COLORBALANCE_COLORBALANCEGPUNODE_H

#include "plugins/tintops/colorbalance/ColorBalanceNodeBase.h"
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// Colour balance on the GPU: red, green and blue scaled about the offset, alpha 1.0, clamped to
// 0..1.
class ColorBalanceGpuNode : public ColorGpuNodeFrame, private ColorBalanceNodeBase
{
public:
    ColorBalanceGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~ColorBalanceGpuNode() override;

    // The whole chain, reached through either base.
    MsgReply receiveMsg(const Message& msg) override;
    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    const char* samplerName() const override;
    void setUniforms() override;
};

#endif
