#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_MESSAGES_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_MESSAGES_H

#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"

#include <boost/any.hpp>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

namespace curvetest
{
template <class T>
std::pair<std::string, boost::any> msg(const std::string& name, const T& value)
{
    return std::make_pair(name, boost::any(value));
}

inline std::pair<std::string, boost::any> msg(const std::string& name, const char* value)
{
    return std::make_pair(name, boost::any(std::string(value)));
}

// The reply text for a value of the wrong type, as the node bases write it.
inline std::string invalidType(const std::string& node, const std::type_info& held, const std::string& name)
{
    return node + ": invalid data type " + held.name() + " in message '" + name + "' (" + boost::bad_any_cast().what() +
           ").";
}

// For every type, on the GPU and on the CPU: the in port's policy at first, after "disable" true
// and after "disable" false must be the node's own (GPU nodes read, CPU nodes write), Propagate,
// and its own again. Returns one line per node that differs, "" when all keep to it.
inline std::string
ownPolicyLostThroughDisable(const std::vector<std::string>& types,
                            const std::function<std::unique_ptr<Node>(const std::string& type, bool onGpu)>& make)
{
    std::string lost;
    for (const std::string& type : types)
        for (bool onGpu : {true, false})
        {
            std::unique_ptr<Node> node = make(type, onGpu);
            const std::string which = type + (onGpu ? " on the GPU" : " on the CPU");
            if (!node)
            {
                lost += which + ": not made\n";
                continue;
            }
            const int own = onGpu ? DataAccessRead : DataAccessWrite;
            NodePortIn* in = node->getInPort("in");
            std::vector<int> seen{in->dataAccessPolicy};
            for (bool value : {true, false})
            {
                node->receiveMsg(msg("disable", value));
                seen.push_back(in->dataAccessPolicy);
            }
            if (seen != std::vector<int>{own, DataAccessPropagate, own})
                lost += which + ": " + std::to_string(seen[0]) + " " + std::to_string(seen[1]) + " " +
                        std::to_string(seen[2]) + "\n";
        }
    return lost;
}
} // namespace curvetest

#endif
