#ifndef GPUNODES_NODEPLUGININTERFACE_H
#define GPUNODES_NODEPLUGININTERFACE_H

#include "OstraIP/OstraAlignment.h"
#include "foundation/ElementId.h"
#include "foundation/ErrorValue.h"

#include <boost/any.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

class Node;
namespace velora
{
class Gpu;
}
namespace Kivo
{
namespace Memory
{
class MemAllocator;
}
} // namespace Kivo

// Per node type: parameter name -> (message name, NodePluginInterface::NodeParamType).
typedef std::map<std::string, std::pair<std::string, int>> NodeMessageMapping;

// The object a node plug-in library hands the host through plugin_create. The slot order of the
// virtual operations is the plug-in interface: append, never reorder. A type the plug-in does not
// provide gets the neutral answer (false, null, empty).
class NodePluginInterface
{
public:
    enum NodeParamType
    {
        ParamInt = 0,
        ParamDouble = 1,
        ParamBool = 2,
        ParamString = 3,
        ParamLumalu = 4,
        ParamLut16Int = 5,
        ParamCustom = 100
    };

    virtual ~NodePluginInterface() {}

    // Level 3: the basic operations; 4: setAttribute; 5: getCategories; 6: canBeDisabled;
    // 7: enumerateValues.
    virtual int featureLevel() const = 0;
    // Valid while the plug-in is loaded.
    virtual std::vector<const char*> getTypes() = 0;
    virtual Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                         const Kivo::Memory::MemAllocator& allocator) = 0;
    virtual Node* create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu) = 0;
    virtual bool isGpuImplemented(const std::string& type) const = 0;
    virtual bool isCpuImplemented(const std::string& type) const = 0;
    virtual void getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping) = 0;
    virtual const char* getParamDescription(const std::string& type, const std::string& param) const = 0;
    virtual const char* getParamDefaultValue(const std::string& type, const std::string& param) const = 0;
    virtual std::vector<std::string> enumerateValues(const std::string& type, const std::string& param);
    // Appends the port names in port order.
    virtual void getPorts(const std::string& type, std::vector<std::string>& inPorts,
                          std::vector<std::string>& outPorts) const = 0;
    virtual void getVersion(const std::string& type, int& a, int& b, int& c, int& d) const = 0;
    virtual boost::any queryAttribute(const std::string& name);
    // A value of the wrong type must be answered with an error, not an exception.
    virtual ErrorValue setAttribute(const std::string& name, boost::any value);
    virtual std::vector<std::string> getCategories(const std::string& type) const;
    virtual bool canBeDisabled(const std::string& type) const;

    // "int", "double", "bool", "string", "lumalu", "lut16int", "custom", else "unknown".
    static const char* typeAsText(int type);
};

extern "C"
{
    typedef NodePluginInterface* (*NodePluginCreateFunction)();
    typedef void (*NodePluginDestroyFunction)(NodePluginInterface*);
}

#endif
