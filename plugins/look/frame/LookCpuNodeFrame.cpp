/*
 * Carries a CPU look node from message to frame. Threading messages only store settings and raise
 * m_threadingChanged; startProcessing later hands them to the processor on the frame path. The
 * access policy, which depends on the disabled state, also decides in prepareOutput whether the
 * output shares the input's memory or gets its own.
 */
#include "plugins/look/frame/LookCpuNodeFrame.h"

#include "OstraIP/OstraMatcopy.h"
#include "plugins/look/frame/LookThreading.h"

// The flag starts raised so that the first frame applies the constructor's threading settings even
// if no message ever arrives.
LookCpuNodeFrame::LookCpuNodeFrame(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                   const Kivo::Memory::MemAllocator& allocator, const std::string& threadingModel)
    : NodeImgProcMonadic(id, alignment, allocator), m_threadingChanged(true), m_numCpuThreads(0),
      m_threadingModel(threadingModel), m_threadGroupId("default")
{
    canBeDisabled = true;
    inPort.dataAccessPolicy = DataAccessWrite;
}

LookCpuNodeFrame::~LookCpuNodeFrame() {}

int LookCpuNodeFrame::currentDataAccessPolicy()
{
    return disabled ? DataAccessPropagate : DataAccessWrite;
}

void LookCpuNodeFrame::initialize()
{
    Node::initialize();
}

bool LookCpuNodeFrame::receiveThreadingMsg(const Message& msg, MsgReply& reply)
{
    bool changed = false;
    if (!LookThreading::receive(*this, msg, m_numCpuThreads, m_threadingModel, m_threadGroupId, changed, reply))
        return false;
    if (changed)
    {
        // Marking the reply dirty goes with the flag; a message repeating the current value raises
        // neither.
        m_threadingChanged = true;
        reply.dirty = true;
    }
    return true;
}

Node::MsgReply LookCpuNodeFrame::receiveChain(const Message& msg, const std::function<MsgReply(const Message&)>& own)
{
    MsgReply reply;
    if (receiveThreadingMsg(msg, reply))
        return reply;
    reply = own(msg);
    // Only an unknown type falls through to the framework. A failure reported by own is a final
    // answer and is returned as it stands.
    if (reply.type == MsgUnknown)
        reply = NodeImgProcMonadic::receiveMsg(msg);
    return reply;
}

void LookCpuNodeFrame::startProcessing(NodePortOut* port, RenderState* state, GenericParallelProcessor& processor,
                                       bool initialiseFirst)
{
    if (initialiseFirst)
        Node::process(port, state);
    // An error here is thrown with the flag still raised, so the next frame tries again. When
    // initialiseFirst is false, Node::process is then not reached for this frame.
    if (m_threadingChanged)
    {
        ErrorValue e = changeThreading(processor);
        if (e.isError())
            throw e;
    }
    if (!initialiseFirst)
        Node::process(port, state);
}

ErrorValue LookCpuNodeFrame::changeThreading(GenericParallelProcessor& processor)
{
    ErrorValue e = LookThreading::apply(processor, m_threadingModel, m_threadGroupId, m_numCpuThreads);
    if (!e.isError())
        m_threadingChanged = false;
    return e;
}

bool LookCpuNodeFrame::prepareOutput(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out)
{
    // Writing in place needs both conditions: the port does not ask for copy-on-write, and the
    // policy is not read-only.
    if (!inPort.copyOnWrite && currentDataAccessPolicy() != DataAccessRead)
    {
        out.map(in);
        return false;
    }
    out.adjust(in.m_dc, rowsOf(in), columnsOf(in), Ravell::Alignment(alignment), *allocator);
    return true;
}

long LookCpuNodeFrame::rowsOf(const Ravell::img<unsigned short>& image)
{
    // Plane 0 exists only when the image has planes, so an empty image counts as zero rows instead
    // of reading past the plane array.
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DY()) : 0;
}

long LookCpuNodeFrame::columnsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DX()) : 0;
}

void LookCpuNodeFrame::copyPlanesAfterBlue(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out)
{
    // Images with three planes or fewer skip the loop. It is needed only for a separate output,
    // since a mapped one already holds these planes.
    for (long p = 3; p < static_cast<long>(in.m_dc); ++p)
        Ravell::matcopy(out.m_planes[p], in.m_planes[p]);
}
