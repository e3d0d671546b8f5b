#ifndef PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONGPUNODE_H
#define PLUGINS_TINTOPS_HIGHLIGHTDESATURATION_HIGHLIGHTDESATURATIONGPUNODE_H

#include "plugins/tintops/frame/ColorGpuNodeFrame.h"
#include "plugins/tintops/highlightdesaturation/HighlightDesaturationNodeBase.h"

// Highlight desaturation on the GPU; every parameter is a uniform, so the shader is built once.
class HighlightDesaturationGpuNode : public ColorGpuNodeFrame, private HighlightDesaturationNodeBase
{
public:
    // The node's message chain, not the parameter class's part of it.
    using ColorGpuNodeFrame::receiveMsg;

    HighlightDesaturationGpuNode(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~HighlightDesaturationGpuNode() override;

    std::string getFragmentShader() override;

protected:
    MsgReply receiveParameterMsg(const Message& msg) override;
    // Ordered thresholds; the plane count is not checked.
    void checkInput(velora::Texture& input) override;
    void setUniforms() override;
};

#endif
