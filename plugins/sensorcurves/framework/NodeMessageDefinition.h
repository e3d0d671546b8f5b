#ifndef PLUGINS_SENSORCURVES_FRAMEWORK_NODEMESSAGEDEFINITION_H
#define PLUGINS_SENSORCURVES_FRAMEWORK_NODEMESSAGEDEFINITION_H

#include "GpuNodes/NodePluginInterface.h"
#include "foundation/ErrorValue.h"

#include <string>

// One node message of a configured plug-in: its name (also the parameter name the host shows),
// the value type under which the host converts and stores it, and its default as text.
class NodeMessageDefinition
{
public:
    // Empty name, type custom, empty default.
    NodeMessageDefinition();
    NodeMessageDefinition(const std::string& name, NodePluginInterface::NodeParamType type,
                          const std::string& defaultValue);
    NodeMessageDefinition(const std::string& name, NodePluginInterface::NodeParamType type, const char* defaultValue);
    // The default as "%d" prints it.
    NodeMessageDefinition(const std::string& name, NodePluginInterface::NodeParamType type, int defaultValue);
    // The default as "%f" prints it, with "." as decimal point in every locale.
    NodeMessageDefinition(const std::string& name, NodePluginInterface::NodeParamType type, double defaultValue);

    // Typed readers of the default: each requires its declared type and otherwise returns an
    // error and leaves the output as it was.
    ErrorValue getDefault(int& value) const;
    ErrorValue getDefault(double& value) const;
    ErrorValue getDefault(std::string& value) const;

    std::string name;
    NodePluginInterface::NodeParamType type;
    std::string defaultValue;
};

#endif
