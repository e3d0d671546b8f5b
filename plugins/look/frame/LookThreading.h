#ifndef PLUGINS_LOOK_FRAME_LOOKTHREADING_H
#define PLUGINS_LOOK_FRAME_LOOKTHREADING_H

#include "IpGraph/Node.h"
#include "ParallelNodes/GenericParallelProcessor.h"

#include <string>

// The three threading messages of the striped CPU look nodes and their application to a processor.
namespace LookThreading
{
// True when the message is "setNumCpuThreads", "setThreadingModel" or "setThreadingGroupId"; the
// reply then says how it went and `changed` whether a setting changed. A wrong value type or a model
// that cannot run is a type-2 reply and changes nothing.
bool receive(const Node& node, const Node::Message& msg, int& numCpuThreads, std::string& threadingModel,
             std::string& threadingGroupId, bool& changed, Node::MsgReply& reply);
// Model, group, then thread count; the first failure with its context.
ErrorValue apply(GenericParallelProcessor& processor, const std::string& threadingModel,
                 const std::string& threadingGroupId, int numCpuThreads);
} // namespace LookThreading

#endif
