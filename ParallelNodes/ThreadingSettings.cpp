#include "ParallelNodes/ThreadingSettings.h"

#include "ParallelNodes/GenericParallelProcessor.h"

const char* const ThreadingSettings::msgSetThreadingModel = "setThreadingModel";
const char* const ThreadingSettings::msgSetThreadingGroupId = "setThreadingGroupId";
const char* const ThreadingSettings::msgSetNumCpuThreads = "setNumCpuThreads";

ThreadingSettings::ThreadingSettings() : m_model("default"), m_group("default"), m_numThreads(1), m_pending(true) {}

bool ThreadingSettings::receiveMsg(const Node& node, const std::pair<std::string, boost::any>& msg,
                                   Node::MsgReply& reply)
{
    const std::string& name = msg.first;
    if (name != msgSetThreadingModel && name != msgSetThreadingGroupId && name != msgSetNumCpuThreads)
        return false;
    reply = Node::MsgReply();
    try
    {
        if (name == msgSetThreadingModel)
        {
            const std::string model = boost::any_cast<std::string>(msg.second);
            ErrorValue e = GenericParallelProcessor::validateThreadingModel(model);
            if (e.isError())
            {
                reply.setType(Node::MsgFailed, "%s: %s", node.getId().asText().c_str(), e.getMsg().c_str());
                return true;
            }
            m_model = model;
        }
        else if (name == msgSetThreadingGroupId)
            m_group = boost::any_cast<std::string>(msg.second);
        else
            m_numThreads = boost::any_cast<int>(msg.second);
        m_pending = true;
    }
    catch (const boost::bad_any_cast& e)
    {
        reply.setType(Node::MsgFailed, "%s: invalid data type %s in message '%s' (%s).", node.getId().asText().c_str(),
                      msg.second.type().name(), name.c_str(), e.what());
    }
    return true;
}

ErrorValue ThreadingSettings::apply(GenericParallelProcessor& processor)
{
    if (!m_pending)
        return ErrorValue();
    ErrorValue e = processor.setThreadingModel(m_model);
    if (e.isError())
        return e.propagate("setThreadingModel failed");
    e = processor.setThreadGroupId(m_group);
    if (e.isError())
        return e.propagate("setThreadGroupId failed");
    e = processor.setNumThreads(m_numThreads);
    if (e.isError())
        return e.propagate("setNumThreads failed");
    m_pending = false;
    return e;
}
