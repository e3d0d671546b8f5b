/*
 * Applies a look-up table to a texture on the GPU by drawing it through a generated fragment
 * shader into an output texture. initialize builds the shader and creates the table texture;
 * process repeats either step if its result is missing, lets the derived type refresh the table,
 * then renders. The unit numbers are shared between createShader and process: image on 0, table on
 * 1.
 */
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodeFrame.h"

#include "GpuNodes/OutputTexture.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"

CurveGpuNodeFrame::CurveGpuNodeFrame(const ElementIdHashedString& id, velora::Gpu& gpu, bool clampLookup)
    : NodeGpuProcMonadic(id, gpu), m_outputTexture(gpu), m_shader(gpu), m_lutTexture(gpu), m_clampLookup(clampLookup)
{
    canBeDisabled = true;
    inPort->dataAccessPolicy = DataAccessRead;
}

CurveGpuNodeFrame::~CurveGpuNodeFrame() {}

int CurveGpuNodeFrame::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessRead;
}

std::string CurveGpuNodeFrame::getVertexShader()
{
    return std::string();
}

// The coordinate is the 16-bit sample divided by 256: sample 32768 arrives as 32768 / 65535 and
// becomes 128.0. Full white becomes about 255.996, which the optional clamp lowers to 255.0.
std::string CurveGpuNodeFrame::getFragmentShader()
{
    std::string text = "uniform sampler2DRect u_sImage;";
    text += "uniform sampler2DRect " + m_lutTexture.uniformName();
    text += ";void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
            "(65535.0 / 256.0);";
    if (m_clampLookup)
        text += "v1DLookup = clamp(v1DLookup ,vec3(0.0), vec3(255.0));";
    text += m_lutTexture.fragmentCode("v1DLookup.r", "vColor.r");
    text += m_lutTexture.fragmentCode("v1DLookup.g", "vColor.g");
    text += m_lutTexture.fragmentCode("v1DLookup.b", "vColor.b");
    // Only rgb was read from the image, so its alpha is lost and the output is opaque.
    text += "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}";
    return text;
}

ErrorValue CurveGpuNodeFrame::createShader()
{
    ErrorValue e = m_shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        m_shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    // Uniforms are set on the bound program, so the binding must last over both calls.
    velora::scoped_bind bound(m_shader);
    m_shader.setUniform("u_sImage", 0);
    m_shader.setUniform(m_lutTexture.uniformName(), 1);
    return e;
}

void CurveGpuNodeFrame::initialize()
{
    NodeGpuProcKadic::initialize();
    ErrorValue e = createShader();
    if (e.isError())
        throw e;
    e = m_lutTexture.create();
    if (e.isError())
        throw e;
}

Node::MsgReply CurveGpuNodeFrame::continueMsg(const Message& msg, MsgReply reply)
{
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type != MsgUnknown)
        return reply;
    return NodeGpuProcMonadic::receiveMsg(msg);
}

// A null pointer leaves the texture with its earlier contents.
void CurveGpuNodeFrame::upload(const unsigned short* values)
{
    if (values)
        m_lutTexture.setData(values);
}

void CurveGpuNodeFrame::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            Node::process(port, state);
            // A build that failed on an earlier frame is tried again rather than rendering without it.
            if (!m_shader.c_shader_storage()->applied)
            {
                ErrorValue e = createShader();
                if (e.isError())
                    throw e;
            }
            if (!m_lutTexture.isValid())
            {
                ErrorValue e = m_lutTexture.create();
                if (e.isError())
                    throw e;
            }
            velora::Texture& input = inPort->getTexture();
            fitOutputTexture(gpu(), m_outputTexture, input);
            // Comes after the table texture was checked, so that new values have a texture to go
            // to.
            refreshLut();
            {
                // The inner scope releases the frame buffer, shader and table bindings before the
                // output texture is passed on, also when the render error is thrown.
                velora::scoped_bind target(*m_outputTexture.frameBuffer());
                velora::scoped_bind program(m_shader);
                velora::scoped_bind lut(m_lutTexture, 1);
                ErrorValue e = input.render(0, velora::Texture::MirrorNone);
                if (e.isError())
                    throw e;
            }
            outPort->setTexture(m_outputTexture);
            outPort->setMetaData(*inPort->getMetaData());
        });
}
