#include "plugins/look/cdl/ColorDecisionListGpuNode.h"

#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"
#include "plugins/look/frame/LookGpuFrame.h"
#include "plugins/look/frame/LookSettingsReport.h"

#include <exception>

ColorDecisionListGpuNode::ColorDecisionListGpuNode(ElementIdHashedString id, velora::Gpu& gpu)
    : NodeGpuProcMonadic(id, gpu), ColorDecisionListNodeBase(id), m_outTexture(gpu), m_shader(gpu)
{
    canBeDisabled = true;
    inPort->dataAccessPolicy = DataAccessRead;
}

ColorDecisionListGpuNode::~ColorDecisionListGpuNode() {}

int ColorDecisionListGpuNode::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessRead;
}

void ColorDecisionListGpuNode::initialize()
{
    NodeGpuProcKadic::initialize();
}

Node::MsgReply ColorDecisionListGpuNode::receiveMsg(const Message& msg)
{
    MsgReply reply = ColorDecisionListNodeBase::receiveMsg(msg);
    if (reply.dirty)
        return ColorDecisionListCore::afterChange(*this, reply, m_sourceModeChanged,
                                                  [this]
                                                  {
                                                      switchSourceMode(
                                                          *inPort->getMetaData(),
                                                          [this](const MetaDatum& d) { setHeaderValues(d); },
                                                          [this] { sendSettings(); });
                                                  });
    if (reply.type == MsgUnknown)
        return LookGpuFrame::receiveFrameworkMsg(*this, msg, inPort);
    return reply;
}

void ColorDecisionListGpuNode::setHeaderValues(const MetaDatum& datum)
{
    ColorDecisionListCore::setHeaderValues(*this, datum, m_id, m_slope, m_offset, m_power);
}

void ColorDecisionListGpuNode::sendSettings()
{
    LookSettingsReport::send(*this, settingsTexts());
}

std::string ColorDecisionListGpuNode::getVertexShader()
{
    return std::string();
}

std::string ColorDecisionListGpuNode::getFragmentShader()
{
    std::string text = "uniform sampler2DRect u_sImage;";
    for (velora1DLUT* lut : {m_lutRed.get(), m_lutGreen.get(), m_lutBlue.get()})
        text += "uniform sampler2DRect " + (lut ? lut->uniformName() : std::string("uTex0")) + ";";
    text += "void main(){vec3 vColor = texture2DRect(u_sImage, gl_TexCoord[0].st).rgb;vec3 v1DLookup = vColor * "
            "(65535.0 / 256.0);";
    if (m_lutRed && m_lutGreen && m_lutBlue)
    {
        text += m_lutRed->fragmentCode("v1DLookup.r", "vColor.r");
        text += m_lutGreen->fragmentCode("v1DLookup.g", "vColor.g");
        text += m_lutBlue->fragmentCode("v1DLookup.b", "vColor.b");
    }
    text += "gl_FragColor = vec4(clamp(vColor, vec3(0.0), vec3(1.0)), 1.0);}";
    return text;
}

ErrorValue ColorDecisionListGpuNode::createShader()
{
    ErrorValue e = m_shader.apply("", getVertexShader(), getFragmentShader());
    if (e.isError())
    {
        // A program whose build failed would refuse every later build: start from a new one.
        m_shader = velora::Shader(gpu());
        return e.propagate("Internal shader error.");
    }
    velora::scoped_bind bound(m_shader);
    m_shader.setUniform("u_sImage", 0);
    return e;
}

void ColorDecisionListGpuNode::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        velora::Texture& input = inPort->getTexture();
        LookGpuFrame::fitOutput(gpu(), m_outTexture, input);
        if (m_lutDirty)
        {
            computeCDLLut();
            std::unique_ptr<velora1DLUT>* luts[3] = {&m_lutRed, &m_lutGreen, &m_lutBlue};
            for (int c = 0; c < 3; ++c)
            {
                luts[c]->reset(new velora1DLUT(gpu()));
                ErrorValue e = (*luts[c])->create();
                if (e.isError())
                    throw e;
                (*luts[c])->setData(m_cdlLut.getValue(c));
            }
            ErrorValue e = createShader();
            if (e.isError())
                throw e;
            m_lutDirty = false;
        }
        if (!m_lutRed || !m_lutGreen || !m_lutBlue)
            throw ErrorValue("internal error : lut(s) are NULL");
        {
            velora::scoped_bind target(*m_outTexture.frameBuffer());
            velora::scoped_bind program(m_shader);
            m_shader.setUniform(m_lutRed->uniformName(), 1);
            m_shader.setUniform(m_lutGreen->uniformName(), 2);
            m_shader.setUniform(m_lutBlue->uniformName(), 3);
            velora::scoped_bind red(*m_lutRed, 1);
            velora::scoped_bind green(*m_lutGreen, 2);
            velora::scoped_bind blue(*m_lutBlue, 3);
            ErrorValue e = input.render(0, velora::Texture::MirrorNone);
            if (e.isError())
                throw e;
        }
        outPort->setTexture(m_outTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    LookGpuFrame::guardedProcess(*this, step);
}
