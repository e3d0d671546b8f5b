#ifndef PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTGPUNODE_H
#define PLUGINS_LOOK_TONEMAPLUT_NORVALOOKTONEMAPLUTGPUNODE_H

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "ParallelNodes/velora1DLUT.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutNodeBase.h"

#include <string>

// "NorvaLookToneMapLut" on the GPU: red, green and blue through channel 0 of the tone-map table,
// kept as a 256x256 texture; the table is rebuilt, uploaded and reported after a parameter change.
class NorvaLookToneMapLutGpuNode : public NodeGpuProcMonadic, public NorvaLookToneMapLutNodeBase
{
public:
    NorvaLookToneMapLutGpuNode(ElementIdHashedString id, velora::Gpu& gpu);
    ~NorvaLookToneMapLutGpuNode() override;

    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    // Always 0: the node never writes into its input (2 while disabled).
    int currentDataAccessPolicy() override;

    std::string getVertexShader();
    std::string getFragmentShader();
    ErrorValue createShader();

    velora::Texture m_outputTexture;
    velora::Shader m_shader;
    velora1DLUT m_lutTexture;
};

#endif
