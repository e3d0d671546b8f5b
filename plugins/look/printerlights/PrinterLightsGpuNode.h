#ifndef PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSGPUNODE_H
#define PLUGINS_LOOK_PRINTERLIGHTS_PRINTERLIGHTSGPUNODE_H

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "plugins/look/printerlights/PrinterLightsNodeBase.h"

#include <string>

// "PrinterLights" on the GPU: the offsets over 65535 added to every texel, each component limited
// to 0..1, in one fragment pass.
class PrinterLightsGpuNode : public NodeGpuProcMonadic, public PrinterLightsNodeBase
{
public:
    PrinterLightsGpuNode(ElementIdHashedString id, velora::Gpu& gpu);
    ~PrinterLightsGpuNode() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    // 2 while disabled, else 0: the node never writes into its input.
    int currentDataAccessPolicy() override;

    std::string getFragmentShader();
    std::string getVertexShader();
    ErrorValue createShader();

    velora::Texture outputTexture;
    velora::Shader shader;
};

#endif
