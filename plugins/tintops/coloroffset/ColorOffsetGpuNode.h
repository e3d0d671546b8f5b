#ifndef PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETGPUNODE_H
#define PLUGINS_TINTOPS_COLOROFFSET_COLOROFFSETGPUNODE_H

#include "plugins/tintops/coloroffset/ColorOffsetNodeBase.h"
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

// Colour offsets on the GPU, as fractions of full scale; alpha passes through.
class ColorOffsetGpuNode : public ColorGpuNodeFrame, private ColorOffsetNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorGpuNodeFrame::receiveMsg;

    ColorOffsetGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~ColorOffsetGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    void prepareRender(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
