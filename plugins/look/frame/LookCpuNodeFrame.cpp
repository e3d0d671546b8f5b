#include "plugins/look/frame/LookCpuNodeFrame.h"

#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace
{
const char* const kSetNumCpuThreads = "setNumCpuThreads";
const char* const kSetThreadingModel = "setThreadingModel";
const char* const kSetThreadingGroupId = "setThreadingGroupId";
} // namespace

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
    const std::string& name = msg.first;
    if (name != kSetNumCpuThreads && name != kSetThreadingModel && name != kSetThreadingGroupId)
        return false;
    reply = MsgReply();
    try
    {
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
            ErrorValue e = GenericParallelProcessor::validateThreadingModel(model);
            if (e.isError())
            {
                reply.setType(MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
                return true;
            }
            changed = CurveMessageReplies::update(m_threadingModel, msg.second);
        }
        else
            changed = CurveMessageReplies::update(m_threadGroupId, msg.second);
        if (changed)
        {
            m_threadingChanged = true;
            reply.dirty = true;
        }
    }
    catch (const boost::bad_any_cast& e)
    {
        reply = CurveMessageReplies::invalidDataType(id, msg, e);
    }
    return true;
}

Node::MsgReply LookCpuNodeFrame::receiveFrameworkMsg(const Message& msg)
{
    MsgReply reply = NodeImgProcMonadic::receiveMsg(msg);
    // Enabling restores the node's own policy, not the one handed over while disabled.
    if (reply.policyChanged && !disabled)
        inPort.dataAccessPolicy = currentDataAccessPolicy();
    return reply;
}

ErrorValue LookCpuNodeFrame::changeThreading(GenericParallelProcessor& processor)
{
    ErrorValue e = processor.setThreadingModel(m_threadingModel);
    if (e.isError())
        return e.propagate("setThreadingModel failed");
    e = processor.setThreadGroupId(m_threadGroupId);
    if (e.isError())
        return e.propagate("setThreadGroupId failed");
    e = processor.setNumThreads(m_numCpuThreads);
    if (e.isError())
        return e.propagate("setNumThreads failed");
    m_threadingChanged = false;
    return e;
}

bool LookCpuNodeFrame::prepareOutput(Ravell::img<unsigned short>& in, Ravell::img<unsigned short>& out)
{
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
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DY()) : 0;
}

long LookCpuNodeFrame::columnsOf(const Ravell::img<unsigned short>& image)
{
    return image.m_dc > 0 ? static_cast<long>(image.m_planes[0].DX()) : 0;
}
