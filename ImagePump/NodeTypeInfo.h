#ifndef IMAGEPUMP_NODETYPEINFO_H
#define IMAGEPUMP_NODETYPEINFO_H

#include <string>
#include <vector>

// What the plug-ins say about one node type: ports, parameters, implementations, version.
struct NodeTypeInfo
{
    struct Param
    {
        Param() : type(0), defaultValue(nullptr) {}

        std::string name;
        // NodePluginInterface::NodeParamType of the parameter's message.
        int type;
        // Points into the plug-in or to a constant of the factory; may be null.
        const char* defaultValue;
        std::string description;
        std::vector<std::string> values;
    };

    NodeTypeInfo()
        : cpuImplemented(false), gpuImplemented(false), canBeDisabled(false), version{0, 0, 0, 0}, valid(false)
    {
    }

    std::string type;
    std::vector<std::string> inPorts;
    std::vector<std::string> outPorts;
    std::vector<Param> params;
    std::vector<std::string> categories;
    bool cpuImplemented;
    bool gpuImplemented;
    bool canBeDisabled;
    int version[4];
    bool valid;
};

#endif
