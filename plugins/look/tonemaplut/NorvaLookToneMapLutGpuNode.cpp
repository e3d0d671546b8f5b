/*
 * Draws the input texture into an output texture with a fragment shader that looks up red, green
 * and blue in one table. The table sits in its own texture and is uploaded only after a parameter
 * change, while the drawing happens on each processed frame. initialize creates the table texture
 * and then the shader, and process repeats either step if it has not succeeded yet. createShader
 * and process share a fixed choice of texture units: 0 for the image and 1 for the table.
 */
#include "plugins/look/tonemaplut/NorvaLookToneMapLutGpuNode.h"

#include "GpuNodes/OutputTexture.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"

NorvaLookToneMapLutGpuNode::NorvaLookToneMapLutGpuNode(ElementIdHashedString id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), NorvaLookToneMapLutNodeBase(id), m_outputTexture(gpu), m_shader(gpu),
      m_lutTexture(gpu)
{
    canBeDisabled = true;
    // The same policy that currentDataAccessPolicy returns while the node is enabled.
    inPort->dataAccessPolicy = DataAccessRead;
}

NorvaLookToneMapLutGpuNode::~NorvaLookToneMapLutGpuNode() {}

int NorvaLookToneMapLutGpuNode::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessRead;
}

std::string NorvaLookToneMapLutGpuNode::getVertexShader()
{
    return std::string();
}

// Colours arrive as 0 to 1 and are scaled to table positions in units of 256 entries. Code 33000
// becomes 128.90625, that is 128 full runs of 256 entries plus 232 more. The positions are
// computed for all three channels before the lookups. Alpha is written as 1 whatever the input
// holds.
std::string NorvaLookToneMapLutGpuNode::getFragmentShader()
{
    std::string text = "uniform sampler2DRect u_sImage;";
    text += "uniform sampler2DRect " + m_lutTexture.uniformName();
    text += ";void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
            "(65535.0 / 256.0);";
    text += m_lutTexture.fragmentCode("v1DLookup.r", "vColor.r");
    text += m_lutTexture.fragmentCode("v1DLookup.g", "vColor.g");
    text += m_lutTexture.fragmentCode("v1DLookup.b", "vColor.b");
    text += "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}";
    return text;
}

ErrorValue NorvaLookToneMapLutGpuNode::createShader()
{
    ErrorValue e = m_shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        m_shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    // Uniforms belong to the program in use, so it stays bound until both samplers have their
    // unit.
    velora::scoped_bind bound(m_shader);
    m_shader.setUniform("u_sImage", 0);
    // Unit 1 has to match the unit at which process binds m_lutTexture, as unit 0 has to match its
    // render call.
    m_shader.setUniform(m_lutTexture.uniformName(), 1);
    return e;
}

void NorvaLookToneMapLutGpuNode::initialize()
{
    NodeGpuProcKadic::initialize();
    // The texture first: the shader names it.
    ErrorValue e = m_lutTexture.create();
    if (e.isError())
        throw e;
    e = createShader();
    if (e.isError())
        throw e;
}

// A dirty reply also marks the node, so that the next frame picks up the changed table. The
// general node sees only messages whose names the table parameters do not know.
Node::MsgReply NorvaLookToneMapLutGpuNode::receiveMsg(const Message& msg)
{
    MsgReply reply = NorvaLookToneMapLutNodeBase::receiveMsg(msg);
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type != MsgUnknown)
        return reply;
    return NodeGpuProcMonadic::receiveMsg(msg);
}

void NorvaLookToneMapLutGpuNode::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        // A set-up that failed on an earlier frame is tried again.
        if (!m_lutTexture.isValid())
        {
            ErrorValue e = m_lutTexture.create();
            if (e.isError())
                throw e;
        }
        if (!m_shader.c_shader_storage()->applied)
        {
            ErrorValue e = createShader();
            if (e.isError())
                throw e;
        }
        velora::Texture& input = inPort->getTexture();
        fitOutputTexture(gpu(), m_outputTexture, input);
        // Building comes before uploading, and the flag falls only after both. If generateLut
        // throws, the texture keeps its former content and the next frame tries again.
        if (m_lutChanged)
        {
            generateLut();
            m_lutTexture.setData(getCurrentLut()->getValue(0));
            m_lutChanged = false;
            sendLutForDisplay(*this);
        }
        {
            // The inner block limits the bindings: they are released in reverse order when it
            // ends, also when the error is thrown, and before the output texture is handed on.
            velora::scoped_bind target(*m_outputTexture.frameBuffer());
            velora::scoped_bind program(m_shader);
            velora::scoped_bind lut(m_lutTexture, 1);
            ErrorValue e = input.render(0, velora::Texture::MirrorNone);
            if (e.isError())
                throw e;
        }
        outPort->setTexture(m_outputTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    guardedProcess(step);
}
