#ifndef PLUGINS_LOOK_CDL_COLORDECISIONLISTGPUNODE_H
#define PLUGINS_LOOK_CDL_COLORDECISIONLISTGPUNODE_H

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "ParallelNodes/velora1DLUT.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "plugins/look/cdl/ColorDecisionListNodeBase.h"

#include <memory>
#include <string>

class MetaDatum;

// "ColorDecisionList" on the GPU: red, green and blue each through its own table, kept as three
// 256x256 textures; no global offset and no saturation step.
class ColorDecisionListGpuNode : public NodeGpuProcMonadic, public ColorDecisionListNodeBase
{
public:
    ColorDecisionListGpuNode(ElementIdHashedString id, velora::Gpu& gpu);
    ~ColorDecisionListGpuNode() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    using Node::executeAction;
    // Always 0: the node never writes into its input (2 while disabled).
    int currentDataAccessPolicy() override;
    virtual void setHeaderValues(const MetaDatum& datum);
    virtual void sendSettings();

    std::string getVertexShader();
    std::string getFragmentShader();
    ErrorValue createShader();

    velora::Texture m_outTexture;
    velora::Shader m_shader;
    std::unique_ptr<velora1DLUT> m_lutRed;
    std::unique_ptr<velora1DLUT> m_lutGreen;
    std::unique_ptr<velora1DLUT> m_lutBlue;
};

#endif
