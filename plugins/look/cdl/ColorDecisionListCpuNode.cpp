#include "plugins/look/cdl/ColorDecisionListCpuNode.h"

#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/ColorDecisionListCpuSteps.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"

ColorDecisionListCpuNode::ParallelProcessor::ParallelProcessor(ColorDecisionListCpuNode* node)
    : m_node(node), m_inImg(nullptr), m_outImg(nullptr), m_lut(nullptr)
{
}

ColorDecisionListCpuNode::ParallelProcessor::~ParallelProcessor() {}

ErrorValue ColorDecisionListCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    return ColorDecisionListCpuSteps::stripe(*m_inImg, *m_outImg, *m_lut, m_node->m_globalOffset,
                                             m_node->m_applySaturation, *m_node, firstLine, numLines);
}

ColorDecisionListCpuNode::ColorDecisionListCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                                   const Kivo::Memory::MemAllocator& allocator)
    : LookCpuNodeFrame(id, alignment, allocator, ColorDecisionListNodeMessages::msgSetThreadingModel.defaultValue),
      ColorDecisionListNodeBase(id), m_processor(this), m_separateOutput(false)
{
}

ColorDecisionListCpuNode::~ColorDecisionListCpuNode() {}

Node::MsgReply ColorDecisionListCpuNode::receiveMsg(const Message& msg)
{
    const MsgReply reply =
        receiveChain(msg, [this](const Message& m) { return ColorDecisionListNodeBase::receiveMsg(m); });
    if (!reply.dirty)
        return reply;
    return ColorDecisionListCore::afterChange(
        *this, reply, m_sourceModeChanged,
        [this]
        {
            switchSourceMode(
                *inPort.getMetaData(), [this](const MetaDatum& d) { setHeaderValues(d); }, [this] { sendSettings(); });
        });
}

void ColorDecisionListCpuNode::setHeaderValues(const MetaDatum& datum)
{
    ColorDecisionListCore::setHeaderValues(*this, datum, m_id, m_slope, m_offset, m_power);
}

void ColorDecisionListCpuNode::sendSettings()
{
    LookSettingsReport::send(*this, settingsTexts());
}

void ColorDecisionListCpuNode::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            startProcessing(port, state, m_processor, false);
            Ravell::img<unsigned short>& in = inPort.getImg();
            // Planes 0 to 2 are red, green and blue: an image without them cannot be read.
            if (in.m_dc < 3)
                throw ErrorValue("Minimum 3 color channels required (input image has only %d)",
                                 static_cast<int>(in.m_dc));
            Ravell::img<unsigned short> out;
            m_separateOutput = prepareOutput(in, out);
            m_processor.setDY(static_cast<int>(rowsOf(in)));
            m_processor.m_inImg = &in;
            m_processor.m_outImg = &out;
            m_processor.setNumThreads(m_numCpuThreads);
            ColorDecisionListCpuSteps::refreshTables(*this, m_cdlFileLoadPending, m_lutDirty);
            m_processor.m_lut = &m_cdlLut;
            ErrorValue e = m_processor.process();
            if (e.isError())
                throw e;
            if (m_separateOutput)
                copyPlanesAfterBlue(in, out);
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
