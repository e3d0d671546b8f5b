#ifndef PLUGINS_SENSORCURVES_FRAMEWORK_NODEINTERFACE_H
#define PLUGINS_SENSORCURVES_FRAMEWORK_NODEINTERFACE_H

#include "GpuNodes/NodePluginInterface.h"
#include "OstraIP/OstraAlignment.h"
#include "foundation/ElementId.h"

#include <string>
#include <vector>

// The descriptor of one node type inside a configured plug-in. Every operation has a neutral
// answer that a descriptor keeps when it does not override it. The slot order is fixed.
class NodeInterface
{
public:
    NodeInterface() {}
    NodeInterface(const NodeInterface&) = delete;
    NodeInterface& operator=(const NodeInterface&) = delete;

    virtual std::string typeName();
    virtual bool isCpuImplemented() const;
    virtual bool isGpuImplemented() const;
    virtual void getPorts(std::vector<std::string>& inPorts, std::vector<std::string>& outPorts) const;
    virtual void getNodeMessageMapping(NodeMessageMapping& mapping);
    // A new node owned by the caller; null when the type has no such implementation.
    virtual Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                         const Kivo::Memory::MemAllocator& allocator);
    virtual Node* create(ElementIdHashedString id, velora::Gpu& gpu);
    virtual const char* getParamDefaultValue(const std::string& param) const;
    virtual std::vector<std::string> enumerateValues(const std::string& param);
    virtual const char* getParamDescription(const std::string& param) const;
    virtual void getVersion(int& a, int& b, int& c, int& d) const;
    virtual std::vector<std::string> getCategories() const;
    virtual bool canBeDisabled();
    virtual ~NodeInterface();
};

#endif
