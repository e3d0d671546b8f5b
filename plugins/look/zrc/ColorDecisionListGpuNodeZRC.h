#ifndef PLUGINS_LOOK_ZRC_COLORDECISIONLISTGPUNODEZRC_H
#define PLUGINS_LOOK_ZRC_COLORDECISIONLISTGPUNODEZRC_H

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "ParallelNodes/velora1DLUT.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "plugins/look/zrc/ColorDecisionListNodeBaseZRC.h"

#include <memory>
#include <string>

// "ColorDecisionListZRC" on the GPU: red, green and blue each through its channel of the table,
// kept as three 256x256 textures; no global offsets and no saturation step.
class ColorDecisionListGpuNodeZRC : public NodeGpuProcMonadic, public ColorDecisionListNodeBaseZRC
{
public:
    ColorDecisionListGpuNodeZRC(ElementIdHashedString id, velora::Gpu& gpu);
    ~ColorDecisionListGpuNodeZRC() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    using Node::executeAction;
    // Always 0: the node never writes into its input.
    int currentDataAccessPolicy() override;
    virtual void setHeaderValues(const MetaDatum& datum);
    virtual void sendSettings();

    std::string getFragmentShader();
    std::string getVertexShader();
    ErrorValue createShader();

    velora::Texture outputTexture;
    velora::Shader shader;
    std::unique_ptr<velora1DLUT> lutTextures[3];
};

#endif
