#include "plugins/look/cdl/ColorDecisionListCpuNode.h"

#include "OstraIP/OstraMatcopy.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "plugins/look/frame/LookSettingsReport.h"
#include "plugins/look/frame/LookTableRow.h"
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"

#include <algorithm>
#include <cmath>
#include <exception>

ColorDecisionListCpuNode::ParallelProcessor::ParallelProcessor(ColorDecisionListCpuNode* node)
    : m_node(node), m_inImg(nullptr), m_outImg(nullptr), m_lut(nullptr)
{
}

ColorDecisionListCpuNode::ParallelProcessor::~ParallelProcessor() {}

ErrorValue ColorDecisionListCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    const Ravell::img<unsigned short>& in = *m_inImg;
    Ravell::img<unsigned short>& out = *m_outImg;
    const long columns = columnsOf(in);
    const long r0 = firstLine < 0 ? 0 : firstLine;
    const long r1 = std::min(static_cast<long>(firstLine) + numLines, rowsOf(in));
    const unsigned short* lut[3] = {m_lut->getValue(0), m_lut->getValue(1), m_lut->getValue(2)};
    const int* globalOffset = m_node->m_globalOffset;
    const bool saturation = m_node->m_applySaturation;
    const double norm = 1.0 / static_cast<double>(m_lut->getDepth() - 1);
    for (long r = r0; r < r1; ++r)
    {
        const unsigned short* src[3] = {in.m_planes[0][r], in.m_planes[1][r], in.m_planes[2][r]};
        unsigned short* dst[3] = {out.m_planes[0][r], out.m_planes[1][r], out.m_planes[2][r]};
        for (int c = 0; c < 3; ++c)
            LookTableRow::lookup(src[c], dst[c], columns, lut[c], globalOffset[c]);
        if (!saturation)
            continue;
        for (long x = 0; x < columns; ++x)
        {
            double rn = dst[0][x] * norm;
            double gn = dst[1][x] * norm;
            double bn = dst[2][x] * norm;
            m_node->applySaturation(rn, gn, bn);
            dst[0][x] = static_cast<unsigned short>(std::lround(65535.0 * rn));
            dst[1][x] = static_cast<unsigned short>(std::lround(65535.0 * gn));
            dst[2][x] = static_cast<unsigned short>(std::lround(65535.0 * bn));
        }
    }
    return ErrorValue();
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
    MsgReply reply;
    if (!receiveThreadingMsg(msg, reply))
    {
        reply = ColorDecisionListNodeBase::receiveMsg(msg);
        if (reply.type == MsgUnknown)
            reply = receiveFrameworkMsg(msg);
    }
    if (!reply.dirty)
        return reply;
    if (m_sourceModeChanged)
    {
        try
        {
            switchSourceMode(
                *inPort.getMetaData(), [this](const MetaDatum& d) { setHeaderValues(d); }, [this] { sendSettings(); });
        }
        catch (const ErrorValue& e)
        {
            // The mode stays stored and the switch pending; nothing leaves the message handling.
            MsgReply failed;
            failed.setType(MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
            setDirty();
            return failed;
        }
    }
    setDirty();
    return reply;
}

void ColorDecisionListCpuNode::setHeaderValues(const MetaDatum& datum)
{
    try
    {
        const std::shared_ptr<Kivo::KivoFileHeaderV3> header = LookSettingsReport::headerRecord(datum);
        if (!header)
            return;
        takeHeaderValues(*header);
    }
    catch (ErrorValue& e)
    {
        logError("setHEaderValues failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", m_id.asText().c_str());
    }
}

void ColorDecisionListCpuNode::sendSettings()
{
    LookSettingsReport::send(*this, settingsTexts());
}

void ColorDecisionListCpuNode::process(NodePortOut* port, RenderState* state)
{
    try
    {
        try
        {
            if (disabled)
            {
                processIfDisabled();
                return;
            }
            if (m_threadingChanged)
            {
                ErrorValue e = changeThreading(m_processor);
                if (e.isError())
                    throw e;
            }
            Node::process(port, state);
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
            if (m_cdlFileLoadPending)
            {
                loadCDLFile();
                m_cdlFileLoadPending = false;
                m_lutDirty = true;
            }
            if (m_lutDirty)
            {
                computeCDLLut();
                m_lutDirty = false;
            }
            m_processor.m_lut = &m_cdlLut;
            ErrorValue e = m_processor.process();
            if (e.isError())
                throw e;
            // Planes after blue pass unchanged, copied once per image.
            if (m_separateOutput)
                for (long p = 3; p < static_cast<long>(in.m_dc); ++p)
                    Ravell::matcopy(out.m_planes[p], in.m_planes[p]);
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        }
        catch (const std::exception& e)
        {
            // Only ErrorValue leaves a node's processing.
            throw ErrorValue("%s", e.what());
        }
    }
    catch (ErrorValue& e)
    {
        logError("process failed: %s", e.getMsg().c_str());
        throw e.propagate("Processing failed in node %s", id.asText().c_str());
    }
}
