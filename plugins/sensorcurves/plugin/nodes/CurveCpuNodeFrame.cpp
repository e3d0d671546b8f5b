/*
 * Runs a sample look-up table over 16-bit images on the CPU, in stripes of rows handed to a
 * parallel processor. Messages and frames meet in the threading fields: continueMsg stores a new
 * setting and raises m_threadingChanged, and the next process call hands it to the processor
 * before any row is touched. Within process, the table is refreshed first, then the processor
 * receives image pointers, table and bit depth, and its processStripe does the look-ups. These
 * pointers refer to the frame being processed, so they are set again for each one.
 */
#include "plugins/sensorcurves/plugin/nodes/CurveCpuNodeFrame.h"

#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace
{
const char* const kSetNumCpuThreads = "setNumCpuThreads";
const char* const kSetThreadingModel = "setThreadingModel";
const char* const kSetThreadingGroupId = "setThreadingGroupId";
} // namespace

CurveCpuNodeFrame::ParallelProcessor::ParallelProcessor(CurveCpuNodeFrame* node)
    : m_node(node), m_inImg(nullptr), m_outImg(nullptr), m_lut(nullptr), m_lutBitDepth(-1)
{
}

CurveCpuNodeFrame::ParallelProcessor::~ParallelProcessor() {}

// Every plane is walked with the row and column count of plane 0, so the planes must share one
// size. With no planes both counts are 0 and nothing is written.
ErrorValue CurveCpuNodeFrame::ParallelProcessor::processStripe(int firstLine, int numLines)
{
    const Ravell::img<unsigned short>& in = *m_inImg;
    Ravell::img<unsigned short>& out = *m_outImg;
    const long rows = in.m_dc > 0 ? static_cast<long>(in.m_planes[0].DY()) : 0;
    const long columns = in.m_dc > 0 ? static_cast<long>(in.m_planes[0].DX()) : 0;
    const long r0 = firstLine < 0 ? 0 : firstLine;
    // The end is cut to the image height: with 12 rows, a stripe of 8 lines starting at 8 gives 16
    // and is reduced to 12.
    long r1 = static_cast<long>(firstLine) + numLines;
    if (r1 > rows)
        r1 = rows;
    unsigned shift = 0;
    if (m_lutBitDepth >= 0)
    {
        if (m_lutBitDepth == 16)
            m_node->logDebug("Lut bit depth is 16");
        else if (m_lutBitDepth == 14)
            m_node->logDebug("Lut bit depth is 14");
        else
            m_node->logDebug("Lut bit depth is other: '%d'", m_lutBitDepth);
        // The shift drops the low bits that the table has no entries for: depth 14 gives 16 - 14 =
        // 2, so sample 65535 reads entry 16383; depth 16 gives 0 and takes the direct path.
        shift = static_cast<unsigned>(16 - m_lutBitDepth) & 31u;
    }
    const unsigned short* lut = m_lut;
    for (long p = 0; p < static_cast<long>(in.m_dc); ++p)
    {
        for (long r = r0; r < r1; ++r)
        {
            const unsigned short* src = in.m_planes[p][r];
            unsigned short* dst = out.m_planes[p][r];
            if (shift == 0)
            {
                long c = 0;
                for (; c + 8 <= columns; c += 8)
                {
                    // All eight samples are read before the first is written, so in and out may be
                    // the same memory. With 20 columns, this loop covers 0 to 15 and the loop
                    // below 16 to 19.
                    const unsigned short a0 = src[c], a1 = src[c + 1], a2 = src[c + 2], a3 = src[c + 3];
                    const unsigned short a4 = src[c + 4], a5 = src[c + 5], a6 = src[c + 6], a7 = src[c + 7];
                    dst[c] = lut[a0];
                    dst[c + 1] = lut[a1];
                    dst[c + 2] = lut[a2];
                    dst[c + 3] = lut[a3];
                    dst[c + 4] = lut[a4];
                    dst[c + 5] = lut[a5];
                    dst[c + 6] = lut[a6];
                    dst[c + 7] = lut[a7];
                }
                for (; c < columns; ++c)
                    dst[c] = lut[src[c]];
            }
            else
            {
                for (long c = 0; c < columns; ++c)
                    dst[c] = lut[static_cast<unsigned>(src[c]) >> shift];
            }
        }
    }
    return ErrorValue();
}

// m_threadingChanged starts true so that the first frame passes the defaults to the processor even
// if no threading message ever came.
CurveCpuNodeFrame::CurveCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                     const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcMonadic(id, alignment, allocator), m_threadingChanged(true), m_numCpuThreads(0), m_processor(this),
      m_threadingModel("default"), m_threadGroupId("default")
{
    canBeDisabled = true;
    inPort.dataAccessPolicy = DataAccessWrite;
}

CurveCpuNodeFrame::~CurveCpuNodeFrame() {}

int CurveCpuNodeFrame::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessWrite;
}

void CurveCpuNodeFrame::initialize()
{
    Node::initialize();
}

// Threading names are tested before the reply type, so they are handled here even if the base
// answered them, as long as its answer was not dirty.
Node::MsgReply CurveCpuNodeFrame::continueMsg(const Message& msg, MsgReply reply)
{
    const std::string& name = msg.first;
    const bool verbose = logsThreadingSteps();
    if (reply.dirty)
    {
        if (verbose)
            logDebug("receiving message, response from base is dirty");
        outPort.dirty = true;
        return reply;
    }
    if (verbose)
        logDebug("receiving message, response from base is NOT dirty");
    if (name == kSetNumCpuThreads || name == kSetThreadingModel || name == kSetThreadingGroupId)
    {
        if (verbose)
            logDebug("receiving message %s is %s", name.c_str(), name.c_str());
        // A wrong value type or an unknown model is a reply, never an exception; nothing is stored.
        try
        {
            MsgReply handled;
            bool changed = false;
            if (name == kSetNumCpuThreads)
            {
                const int count = boost::any_cast<int>(msg.second);
                if (count != m_numCpuThreads)
                {
                    logDebug("Setting no. of threads from %d to %d", m_numCpuThreads, count);
                    m_numCpuThreads = count;
                    changed = true;
                }
            }
            else if (name == kSetThreadingModel)
            {
                const std::string model = boost::any_cast<std::string>(msg.second);
                // Checked before storing, so a rejected model leaves the old one in use and does
                // not raise m_threadingChanged.
                ErrorValue e = GenericParallelProcessor::validateThreadingModel(model);
                if (e.isError())
                {
                    handled.setType(MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
                    return handled;
                }
                changed = CurveMessageReplies::update(m_threadingModel, msg.second);
            }
            else
                changed = CurveMessageReplies::update(m_threadGroupId, msg.second);
            if (changed)
            {
                m_threadingChanged = true;
                handled.dirty = true;
            }
            return handled;
        }
        catch (const boost::bad_any_cast& e)
        {
            return CurveMessageReplies::invalidDataType(id, msg, e);
        }
    }
    if (verbose)
        logDebug("receiving message %s is NOT %s", name.c_str(), name.c_str());
    // A message the base recognised ends here; only unknown ones go on to the common node
    // handling.
    if (reply.type != MsgUnknown)
        return reply;
    return NodeImgProcMonadic::receiveMsg(msg);
}

ErrorValue CurveCpuNodeFrame::changeThreading()
{
    ErrorValue e = m_processor.setThreadingModel(m_threadingModel);
    if (e.isError())
        return e.propagate("setThreadingModel failed");
    e = m_processor.setThreadGroupId(m_threadGroupId);
    if (e.isError())
        return e.propagate("setThreadGroupId failed");
    e = m_processor.setNumThreads(m_numCpuThreads);
    if (e.isError())
        return e.propagate("setNumThreads failed");
    return ErrorValue();
}

void CurveCpuNodeFrame::process(NodePortOut* port, RenderState* state)
{
    guardedProcess(
        [&]
        {
            if (m_threadingChanged)
            {
                ErrorValue e = changeThreading();
                if (e.isError())
                    throw e;
                // Cleared only after all three settings were accepted, so a failed setup is tried
                // again on the next frame.
                m_threadingChanged = false;
            }
            Node::process(port, state);
            Ravell::img<unsigned short>& in = inPort.getImg();
            Ravell::img<unsigned short> out;
            const long rows = in.m_dc > 0 ? static_cast<long>(in.m_planes[0].DY()) : 0;
            const long columns = in.m_dc > 0 ? static_cast<long>(in.m_planes[0].DX()) : 0;
            // Working in place is allowed only when the input is not marked copyOnWrite; otherwise
            // a separate image of the same size is set up and the input keeps its samples.
            if (!inPort.copyOnWrite && currentDataAccessPolicy() != DataAccessRead)
                out.map(in);
            else
                out.adjust(in.m_dc, rows, columns, outputAlignment(), *allocator);
            // Must come before lutValues is read, because a rebuild could replace the table the
            // pointer refers to.
            refreshLut();
            m_processor.setDY(static_cast<int>(rows));
            m_processor.m_inImg = &in;
            m_processor.m_outImg = &out;
            m_processor.m_lutBitDepth = lutBitDepth();
            m_processor.m_lut = lutValues();
            // An image without planes needs no table, so null is an error only when there is
            // something to look up.
            if (!m_processor.m_lut && in.m_dc > 0)
                throw ErrorValue("no lut to apply");
            ErrorValue e = m_processor.process();
            if (e.isError())
                throw e;
            outPort.setImg(out);
            outPort.setMetaData(*inPort.getMetaData());
        });
}
