/*
 * Does everything for a GPU node except its shader text and its uniforms. The shader is built in
 * initialize, and again before a run if no applied program is there. process then fits the output
 * texture, binds frame buffer and shader, sets the uniforms and draws the input, unless the
 * derived class hands the input on unrendered.
 */
#include "plugins/tintops/frame/ColorGpuNodeFrame.h"

#include "GpuNodes/OutputTexture.h"
#include "gpu/src/buffer/FrameBuffer.h"

ColorGpuNodeFrame::ColorGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), outputTexture(gpu), shader(gpu)
{
    canBeDisabled = true;
    inPort->dataAccessPolicy = DataAccessRead;
}

ColorGpuNodeFrame::~ColorGpuNodeFrame() {}

int ColorGpuNodeFrame::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessRead;
}

Node::MsgReply ColorGpuNodeFrame::receiveMsg(const Message& msg)
{
    MsgReply reply = receiveParameterMsg(msg);
    // A changed parameter marks the node dirty and ends the message; below, only an unknown name
    // reaches the base.
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type != MsgUnknown)
        return reply;
    return NodeGpuProcMonadic::receiveMsg(msg);
}

std::string ColorGpuNodeFrame::getVertexShader()
{
    return std::string();
}

const char* ColorGpuNodeFrame::samplerName() const
{
    return "u_sImage";
}

ErrorValue ColorGpuNodeFrame::createShader()
{
    ErrorValue e = shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed keeps the failed stage attached and would refuse every
        // later build: the next attempt starts from a new program.
        shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    // A uniform is set on the program in use, hence the binding. The program keeps the value, so
    // the sampler is set once for each build and not for each run.
    velora::scoped_bind bound(shader);
    shader.setUniform(samplerName(), 0);
    return ErrorValue();
}

void ColorGpuNodeFrame::initializeShader()
{
    ErrorValue e = createShader();
    if (e.isError())
        throw e;
}

void ColorGpuNodeFrame::initialize()
{
    NodeGpuProcKadic::initialize();
    initializeShader();
}

void ColorGpuNodeFrame::ensureShader()
{
    // Once a build has succeeded, a run costs only this check.
    if (shader.c_shader_storage()->applied)
        return;
    ErrorValue e = createShader();
    if (e.isError())
        throw e;
}

void ColorGpuNodeFrame::checkInput(velora::Texture&) {}

void ColorGpuNodeFrame::prepareRender(velora::Texture&) {}

bool ColorGpuNodeFrame::passesInputUnrendered()
{
    return false;
}

void ColorGpuNodeFrame::renderInput(velora::Texture& input)
{
    ErrorValue e = input.render(0, velora::Texture::MirrorNone);
    if (e.isError())
        throw e;
}

void ColorGpuNodeFrame::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            Node::process(port, state);
            ensureShader();
            velora::Texture& input = inPort->getTexture();
            checkInput(input);
            // Stands before the binding of the frame buffer, because an input of another size
            // changes the output texture.
            fitOutputTexture(gpu(), outputTexture, input);
            prepareRender(input);
            // The out port then gets the input texture itself, and nothing is drawn into
            // outputTexture.
            if (passesInputUnrendered())
            {
                outPort->setTexture(input);
                outPort->setMetaData(*inPort->getMetaData());
                return;
            }
            {
                // The inner block ends both bindings before the texture goes to the out port, the
                // shader's first and then the frame buffer's. An exception from renderInput
                // releases them in the same way.
                velora::scoped_bind target(*outputTexture.frameBuffer());
                velora::scoped_bind program(shader);
                setUniforms();
                renderInput(input);
            }
            outPort->setTexture(outputTexture);
            outPort->setMetaData(*inPort->getMetaData());
        });
}
