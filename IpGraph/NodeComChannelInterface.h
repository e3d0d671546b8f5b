#ifndef IPGRAPH_NODECOMCHANNELINTERFACE_H
#define IPGRAPH_NODECOMCHANNELINTERFACE_H

#include <string>
#include <utility>

#include <boost/any.hpp>

#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

// What a node needs of its outgoing message channel. The channel itself (NodeComChannel) lives
// with the message hub above the graph core and derives from this, so its MessagePolicy is this one.
class NodeComChannelInterface
{
public:
    enum MessagePolicy : int
    {
        DeliverOnly = 0,
        DeliverAndSave = 1
    };

    virtual ~NodeComChannelInterface() {}
    virtual ErrorValue open(const ElementIdHashedString& node) = 0;
    virtual ErrorValue addMsg(const std::pair<std::string, boost::any>& msg, MessagePolicy policy) = 0;
    virtual ErrorValue close() = 0;
};

#endif
