#ifndef TESTS_PLUGINS_SENSORCURVES_SUPPORT_MESSAGES_H
#define TESTS_PLUGINS_SENSORCURVES_SUPPORT_MESSAGES_H

#include "IpGraph/Node.h"

#include <boost/any.hpp>

#include <string>
#include <typeinfo>
#include <utility>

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
} // namespace curvetest

#endif
