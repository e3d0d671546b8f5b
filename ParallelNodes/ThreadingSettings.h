#ifndef PARALLELNODES_THREADINGSETTINGS_H
#define PARALLELNODES_THREADINGSETTINGS_H

#include <string>
#include <utility>

#include <boost/any.hpp>

#include "IpGraph/Node.h"

class GenericParallelProcessor;

// The three threading messages of every striped CPU node and their application to the node's
// processor before its next processing: model, then group, then count.
class ThreadingSettings
{
public:
    static const char* const msgSetThreadingModel;
    static const char* const msgSetThreadingGroupId;
    static const char* const msgSetNumCpuThreads;

    ThreadingSettings();

    // True when the message is one of the three; the reply then tells how it went. A model
    // name that cannot run is refused here, not at the next frame.
    bool receiveMsg(const Node& node, const std::pair<std::string, boost::any>& msg, Node::MsgReply& reply);
    // Applies pending settings; the first failure is returned with its context.
    ErrorValue apply(GenericParallelProcessor& processor);

    const std::string& model() const { return m_model; }
    const std::string& group() const { return m_group; }
    int numThreads() const { return m_numThreads; }
    bool pending() const { return m_pending; }

private:
    std::string m_model;
    std::string m_group;
    int m_numThreads;
    bool m_pending;
};

#endif
