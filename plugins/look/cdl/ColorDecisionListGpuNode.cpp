#include "plugins/look/cdl/ColorDecisionListGpuNode.h"

#include "GpuNodes/OutputTexture.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/buffer/FrameBuffer.h"
#include "gpu/src/property/BindableProperty.h"
#include "plugins/look/frame/ColorDecisionListGpuSteps.h"
#include "plugins/look/frame/LookSettingsReport.h"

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
        return NodeGpuProcMonadic::receiveMsg(msg);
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
    velora1DLUT* const luts[3] = {m_lutRed.get(), m_lutGreen.get(), m_lutBlue.get()};
    return ColorDecisionListGpuSteps::fragmentShader(luts, true);
}

ErrorValue ColorDecisionListGpuNode::createShader()
{
    return ColorDecisionListGpuSteps::createShader(m_shader, gpu(), getFragmentShader());
}

void ColorDecisionListGpuNode::process(NodePortOut* port, RenderState* state)
{
    const auto step = [&]()
    {
        Node::process(port, state);
        velora::Texture& input = inPort->getTexture();
        fitOutputTexture(gpu(), m_outTexture, input);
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
        velora1DLUT* const luts[3] = {m_lutRed.get(), m_lutGreen.get(), m_lutBlue.get()};
        ColorDecisionListGpuSteps::render(m_outTexture, m_shader, luts, input);
        outPort->setTexture(m_outTexture);
        outPort->setMetaData(*inPort->getMetaData());
    };
    guardedProcess(step);
}
