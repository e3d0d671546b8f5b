#ifndef PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVEGPUNODEFRAME_H
#define PLUGINS_SENSORCURVES_PLUGIN_NODES_CURVEGPUNODEFRAME_H

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "ParallelNodes/velora1DLUT.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"

#include <string>

// The GPU side shared by every curve node: the table as a 256x256 texture, one fragment pass that
// looks up red, green and blue, the output texture kept while the input's size stays, failures
// logged and wrapped. The type supplies its node base's messages and table refresh.
class CurveGpuNodeFrame : public NodeGpuProcMonadic
{
public:
    CurveGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu, bool clampLookup);
    ~CurveGpuNodeFrame() override;

    int currentDataAccessPolicy() override;
    std::string getVertexShader();
    std::string getFragmentShader();
    ErrorValue createShader();
    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;

    velora::Texture m_outputTexture;
    velora::Shader m_shader;
    velora1DLUT m_lutTexture;

protected:
    // After the node base answered: dirty ends the chain, unknown goes on to "disable".
    MsgReply continueMsg(const Message& msg, MsgReply reply);
    // Generates and uploads the table when outdated; throws ErrorValue.
    virtual void refreshLut() = 0;
    // Uploads 65536 entries; the result is not examined.
    void upload(const unsigned short* values);

private:
    // The quantisation types clamp the lookup coordinate to 255.0.
    bool m_clampLookup;
};

#endif
