/*
 * Takes threading settings in from messages and puts them onto a processor. The two halves share
 * no state of their own: receive writes into variables the caller owns and reports a change, and
 * apply is given those values later. A model is validated on receipt, so a bad one is refused in
 * the reply and not first noticed during a frame.
 */
#include "plugins/look/frame/LookThreading.h"

#include "plugins/sensorcurves/nodebases/CurveMessageReplies.h"

namespace
{
const char* const kSetNumCpuThreads = "setNumCpuThreads";
const char* const kSetThreadingModel = "setThreadingModel";
const char* const kSetThreadingGroupId = "setThreadingGroupId";
} // namespace

namespace LookThreading
{
bool receive(const Node& node, const Node::Message& msg, int& numCpuThreads, std::string& threadingModel,
             std::string& threadingGroupId, bool& changed, Node::MsgReply& reply)
{
    const std::string& name = msg.first;
    // Other messages return before reply and changed are touched, so the caller can offer them to
    // the next handler.
    if (name != kSetNumCpuThreads && name != kSetThreadingModel && name != kSetThreadingGroupId)
        return false;
    reply = Node::MsgReply();
    changed = false;
    const ElementIdHashedString id = node.getId();
    try
    {
        if (name == kSetNumCpuThreads)
        {
            // any_cast demands the exact type: a long or an unsigned value throws, even if it
            // would fit an int. The throw comes before any assignment, so the stored count
            // survives.
            const int count = boost::any_cast<int>(msg.second);
            if (count != numCpuThreads)
            {
                node.logDebug("Setting no. of threads from %d to %d", numCpuThreads, count);
                numCpuThreads = count;
                changed = true;
            }
        }
        else if (name == kSetThreadingModel)
        {
            const std::string model = boost::any_cast<std::string>(msg.second);
            // Validation precedes update, so a refused model leaves threadingModel as it was and
            // changed false.
            ErrorValue e = GenericParallelProcessor::validateThreadingModel(model);
            if (e.isError())
            {
                reply.setType(Node::MsgFailed, "%s: %s", id.asText().c_str(), e.getMsg().c_str());
                // Still true: the message was recognised, and its failure is told by the reply
                // alone.
                return true;
            }
            changed = CurveMessageReplies::update(threadingModel, msg.second);
        }
        else
            changed = CurveMessageReplies::update(threadingGroupId, msg.second);
    }
    catch (const boost::bad_any_cast& e)
    {
        reply = CurveMessageReplies::invalidDataType(id, msg, e);
    }
    return true;
}

ErrorValue apply(GenericParallelProcessor& processor, const std::string& threadingModel,
                 const std::string& threadingGroupId, int numCpuThreads)
{
    // Each step runs only if the one before succeeded. Nothing is rolled back: if the group is
    // refused, the processor has already been given the new model.
    ErrorValue e = processor.setThreadingModel(threadingModel);
    if (e.isError())
        return e.propagate("setThreadingModel failed");
    e = processor.setThreadGroupId(threadingGroupId);
    if (e.isError())
        return e.propagate("setThreadGroupId failed");
    e = processor.setNumThreads(numCpuThreads);
    if (e.isError())
        return e.propagate("setNumThreads failed");
    return e;
}
} // namespace LookThreading
