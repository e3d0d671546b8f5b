#ifndef PLUGINS_SENSORCURVES_FRAMEWORK_NODEINTERFACECONFIGURED_H
#define PLUGINS_SENSORCURVES_FRAMEWORK_NODEINTERFACECONFIGURED_H

#include "plugins/sensorcurves/framework/NodeInterface.h"
#include "plugins/sensorcurves/framework/NodeMessageDefinition.h"

#include <map>
#include <string>

// A descriptor that answers the parameter questions from its table of message definitions: every
// message is also the parameter of the same name.
class NodeInterfaceConfigured : public NodeInterface
{
public:
    NodeInterfaceConfigured() {}
    ~NodeInterfaceConfigured() override;

    // Sets the caller's entry of every registered message to (name, type); other entries stay.
    void getNodeMessageMapping(NodeMessageMapping& mapping) override;
    // The registered default text, valid while the descriptor lives; null for an unknown name or
    // a message of the custom type.
    const char* getParamDefaultValue(const std::string& param) const override;

    // Stores a copy under the definition's name; a name already registered takes the new one.
    void registerMessage(const NodeMessageDefinition& definition);

    const std::map<std::string, NodeMessageDefinition>& messages() const { return m_messages; }

private:
    std::map<std::string, NodeMessageDefinition> m_messages;
};

#endif
