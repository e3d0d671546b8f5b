/*
 * Runs every sample of an image through one 16-bit lookup table, with the rows shared out in
 * stripes. A parameter message only marks the table as changed; the next process call rebuilds it,
 * reports it and then starts the stripes. The processor holds plain pointers to the input, output
 * and table, which process must set before the stripes run and which the stripes share without
 * locking, each writing its own rows.
 */
#include "plugins/look/tonemaplut/NorvaLookToneMapLutCpuNode.h"

#include "plugins/look/frame/LookTableRow.h"
#include "plugins/look/messages/NorvaLookToneMapLutNodeMessages.h"

#include <algorithm>

NorvaLookToneMapLutCpuNode::ParallelProcessor::ParallelProcessor(NorvaLookToneMapLutCpuNode* node)
    : m_node(node), m_inImg(nullptr), m_outImg(nullptr), m_lut(nullptr)
{
}

NorvaLookToneMapLutCpuNode::ParallelProcessor::~ParallelProcessor() {}

ErrorValue NorvaLookToneMapLutCpuNode::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    const Ravell::img<unsigned short>& in = *m_inImg;
    Ravell::img<unsigned short>& out = *m_outImg;
    const long rows = rowsOf(in);
    const long columns = columnsOf(in);
    // The stripe is cut to the rows that exist. With 1080 rows, a stripe of 16 from row 1072
    // handles 1072 to 1079; a start of -4 with 16 lines handles rows 0 to 11. A stripe wholly
    // outside does nothing.
    const long r0 = firstLine < 0 ? 0 : firstLine;
    const long r1 = std::min(static_cast<long>(firstLine) + numLines, rows);
    const unsigned short* lut = m_lut;
    for (long p = 0; p < static_cast<long>(in.m_dc); ++p)
        for (long r = r0; r < r1; ++r)
            LookTableRow::lookup(in.m_planes[p][r], out.m_planes[p][r], columns, lut, 0);
    return ErrorValue();
}

NorvaLookToneMapLutCpuNode::NorvaLookToneMapLutCpuNode(ElementIdHashedString id, Ravell::Alignment alignment,
                                                       const Kivo::Memory::MemAllocator& allocator)
    : LookCpuNodeFrame(id, alignment, allocator, NorvaLookToneMapLutNodeMessages::msgSetThreadingModel.defaultValue),
      NorvaLookToneMapLutNodeBase(id), m_processor(this)
{
}

NorvaLookToneMapLutCpuNode::~NorvaLookToneMapLutCpuNode() {}

// The table parameters are tried first, then the threading messages, then the general node. Only
// MsgUnknown lets a message move on, so a refused or unchanged parameter is answered here.
Node::MsgReply NorvaLookToneMapLutCpuNode::receiveMsg(const Message& msg)
{
    MsgReply reply = NorvaLookToneMapLutNodeBase::receiveMsg(msg);
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type != MsgUnknown)
        return reply;
    if (receiveThreadingMsg(msg, reply))
        return reply;
    return NodeImgProcMonadic::receiveMsg(msg);
}

void NorvaLookToneMapLutCpuNode::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            startProcessing(port, state, m_processor, false);
            Ravell::img<unsigned short>& in = inPort.getImg();
            Ravell::img<unsigned short> out;
            prepareOutput(in, out);
            // The flag is cleared after the build succeeded, so a build that throws is tried again
            // on the next frame. It is cleared before the report, so a failed report does not
            // cause another build.
            if (m_lutChanged)
            {
                generateLut();
                m_lutChanged = false;
                sendLutForDisplay(*this);
            }
            m_processor.setDY(static_cast<int>(rowsOf(in)));
            // These pointers are set anew for each frame: out lives only inside this step, and a
            // rebuild may have moved the current table to another object.
            m_processor.m_inImg = &in;
            m_processor.m_outImg = &out;
            m_processor.m_lut = getCurrentLut()->getValue(0);
            ErrorValue e = m_processor.process();
            if (e.isError())
                throw e;
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
