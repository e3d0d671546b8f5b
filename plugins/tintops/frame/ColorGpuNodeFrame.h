#ifndef PLUGINS_TINTOPS_FRAME_COLORGPUNODEFRAME_H
#define PLUGINS_TINTOPS_FRAME_COLORGPUNODEFRAME_H

#include <string>

#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "gpu/src/shader/Shader.h"
#include "gpu/src/texture/Texture.h"

// What every GPU colour node shares: the message chain (parameters, then the base's "disable"),
// the data access policy, the shader built from the family's fragment text, and the processing
// frame (pass-through when disabled, an output texture kept while the input's size stays, one
// pass of the shader over the input, failures logged and wrapped).
class ColorGpuNodeFrame : public NodeGpuProcMonadic
{
public:
    ColorGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~ColorGpuNodeFrame() override;

    // The base's initialisation, then the family's shader set-up; throws ErrorValue.
    void initialize() override;
    void process(NodePortOut* port, RenderState* state) override;
    MsgReply receiveMsg(const Message& msg) override;
    // 2 while disabled, else 0: the node reads its input texture only.
    int currentDataAccessPolicy() override;

    virtual std::string getFragmentShader() = 0;
    // Empty: the fixed-function vertex stage is used.
    virtual std::string getVertexShader();
    // Compiles the family's texts and points the sampler at texture unit 0.
    virtual ErrorValue createShader();

protected:
    virtual MsgReply receiveParameterMsg(const Message& msg) = 0;
    // The sampler uniform: "u_sImage" in most families.
    virtual const char* samplerName() const;
    // Called by initialize; builds the shader unless the family builds it later.
    virtual void initializeShader();
    // Before every run: a shader whose build failed in initialize is built again, so that a
    // later run never renders without it. Throws ErrorValue.
    virtual void ensureShader();
    // Checks the input texture; throws ErrorValue.
    virtual void checkInput(velora::Texture& input);
    // After the output texture is ready, before anything is bound: shader rebuilds, debug lines.
    virtual void prepareRender(velora::Texture& input);
    // True when the output is the input texture itself, handed on without rendering.
    virtual bool passesInputUnrendered();
    // With the frame buffer and the shader bound.
    virtual void setUniforms() = 0;
    // Draws the input through the shader on texture unit 0; families with further textures bind
    // them around it. Throws ErrorValue.
    virtual void renderInput(velora::Texture& input);

    velora::Texture outputTexture;
    velora::Shader shader;
};

#endif
