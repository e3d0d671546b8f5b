/*
 * Adds the channel offsets in a fragment shader and renders the result into a texture of its own.
 * The shader is built by initialize(), and process() builds it again if that has not succeeded.
 * For each frame the offsets are updated, scaled to the shader's range and set as uniforms before
 * the input is drawn into the output's frame buffer. Errors travel as exceptions to
 * guardedProcess.
 */
#include "plugins/look/printerlights/PrinterLightsGpuNode.h"

#include "GpuNodes/OutputTexture.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"

PrinterLightsGpuNode::PrinterLightsGpuNode(ElementIdHashedString id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), PrinterLightsNodeBase(id), outputTexture(gpu), shader(gpu)
{
    canBeDisabled = true;
    inPort->dataAccessPolicy = currentDataAccessPolicy();
}

PrinterLightsGpuNode::~PrinterLightsGpuNode() {}

int PrinterLightsGpuNode::currentDataAccessPolicy()
{
    // A disabled node asks for the input to be propagated rather than read.
    return disabled ? DataAccessPropagate : DataAccessRead;
}

std::string PrinterLightsGpuNode::getVertexShader()
{
    return std::string();
}

std::string PrinterLightsGpuNode::getFragmentShader()
{
    // A rectangle sampler is addressed in pixels, not in 0 to 1. Alpha gets 0.0 added but is
    // clamped like the colours.
    return "uniform sampler2DRect u_sImage;uniform float redOffset;uniform float greenOffset;uniform float "
           "blueOffset;void main(){gl_FragColor = clamp(texture2DRect(u_sImage, gl_TexCoord[0].st) + vec4(redOffset, "
           "greenOffset, blueOffset, 0.0), vec4(0.0), vec4(1.0));}";
}

ErrorValue PrinterLightsGpuNode::createShader()
{
    ErrorValue e = shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    // A uniform is set on the program in use, so the shader is bound first; the sampler then reads
    // texture unit 0.
    velora::scoped_bind bound(shader);
    shader.setUniform("u_sImage", 0);
    return e;
}

void PrinterLightsGpuNode::initialize()
{
    NodeGpuProcKadic::initialize();
    ErrorValue e = createShader();
    if (e.isError())
        throw e;
    reportValues(*this);
}

Node::MsgReply PrinterLightsGpuNode::receiveMsg(const Message& msg)
{
    MsgReply reply = PrinterLightsNodeBase::receiveMsg(msg);
    // Messages the shared base does not know go to the GPU base, whose reply is returned as it is,
    // without setDirty() here.
    if (reply.type == MsgUnknown)
        return NodeGpuProcMonadic::receiveMsg(msg);
    if (reply.dirty)
        setDirty();
    return reply;
}

void PrinterLightsGpuNode::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        // A program that failed to build at initialisation is tried again.
        if (!shader.c_shader_storage()->applied)
        {
            ErrorValue e = createShader();
            if (e.isError())
                throw e;
        }
        velora::Texture& input = inPort->getTexture();
        // The output must have its size before its frame buffer is bound below.
        fitOutputTexture(gpu(), outputTexture, input);
        updateOffsets();
        logDebug("PrinterLightsGpuNode processing %dx%d, offsets: r %d, g %d, b %d", input.height(), input.width(),
                 offsets[0], offsets[1], offsets[2]);
        {
            velora::scoped_bind target(*outputTexture.frameBuffer());
            velora::scoped_bind program(shader);
            // Turns 16-bit code offsets into the shader's 0 to 1 scale: 13107 becomes 0.2 and
            // -65535 becomes -1.0.
            const double scale = 1.0 / 65535.0;
            shader.setUniform("redOffset", static_cast<float>(offsets[0] * scale));
            shader.setUniform("greenOffset", static_cast<float>(offsets[1] * scale));
            shader.setUniform("blueOffset", static_cast<float>(offsets[2] * scale));
            ErrorValue e = input.render(0, velora::Texture::MirrorNone);
            if (e.isError())
                throw e;
        }
        // Reached after the inner block has released both bindings, so the texture is no longer
        // the render target when it is handed on.
        outPort->setTexture(outputTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    guardedProcess(step);
}
