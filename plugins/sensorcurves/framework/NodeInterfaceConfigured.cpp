/*
 * Answers parameter questions from a map of message definitions keyed by message name, which
 * registerMessage fills.
 */
#include "plugins/sensorcurves/framework/NodeInterfaceConfigured.h"

#include <utility>

NodeInterfaceConfigured::~NodeInterfaceConfigured() {}

void NodeInterfaceConfigured::getNodeMessageMapping(NodeMessageMapping& mapping)
{
    for (const auto& entry : m_messages)
        mapping[entry.first] = std::make_pair(entry.second.name, static_cast<int>(entry.second.type));
}

const char* NodeInterfaceConfigured::getParamDefaultValue(const std::string& param) const
{
    const auto it = m_messages.find(param);
    // Custom parameters have no default text, so they answer like unknown names. A registered
    // empty default gives an empty text instead of null.
    if (it == m_messages.end() || it->second.type == NodePluginInterface::ParamCustom)
        return nullptr;
    return it->second.defaultValue.c_str();
}

void NodeInterfaceConfigured::registerMessage(const NodeMessageDefinition& definition)
{
    m_messages[definition.name] = definition;
}
