/*
 * Routes each question about a node type to the descriptor registered under that type's name.
 * addNodeType fills the registry, find looks a name up, and the other methods forward to what it
 * returns. An unknown type is not an error: it yields null, false, an empty list or zeros, or
 * leaves the caller's containers untouched. The registry owns the descriptors, so pointers from
 * find are only borrowed.
 */
#include "plugins/sensorcurves/framework/NodePluginInterfaceConfigured.h"

#include <utility>

NodePluginInterfaceConfigured::~NodePluginInterfaceConfigured() {}

NodeInterface* NodePluginInterfaceConfigured::find(const std::string& type) const
{
    const auto it = m_registry.find(type);
    return it == m_registry.end() ? nullptr : it->second.get();
}

void NodePluginInterfaceConfigured::addNodeType(std::unique_ptr<NodeInterface> descriptor)
{
    // Null descriptors are dropped, so a null from find keeps meaning an unknown type.
    if (!descriptor)
        return;
    // The name has to be read before the move empties the pointer. If the name is already taken,
    // the assignment destroys the earlier descriptor, and pointers to it become invalid.
    const std::string name = descriptor->typeName();
    m_registry[name] = std::move(descriptor);
}

int NodePluginInterfaceConfigured::featureLevel() const
{
    return 7;
}

std::vector<const char*> NodePluginInterfaceConfigured::getTypes()
{
    std::vector<const char*> types;
    types.reserve(m_registry.size());
    // The pointers refer to the map's own keys. These do not move when more types are added, and
    // registering a name again keeps its key.
    for (const auto& entry : m_registry)
        types.push_back(entry.first.c_str());
    return types;
}

Node* NodePluginInterfaceConfigured::create(const std::string& type, ElementIdHashedString id,
                                            Ravell::Alignment alignment, const Kivo::Memory::MemAllocator& allocator)
{
    NodeInterface* d = find(type);
    // Null has two meanings here: the type is unknown, or its descriptor has no CPU node.
    // isCpuImplemented reports false for an unknown type too, so getTypes is the way to tell them
    // apart.
    return d ? d->create(id, alignment, allocator) : nullptr;
}

Node* NodePluginInterfaceConfigured::create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu)
{
    NodeInterface* d = find(type);
    return d ? d->create(id, gpu) : nullptr;
}

bool NodePluginInterfaceConfigured::isGpuImplemented(const std::string& type) const
{
    NodeInterface* d = find(type);
    return d ? d->isGpuImplemented() : false;
}

bool NodePluginInterfaceConfigured::isCpuImplemented(const std::string& type) const
{
    NodeInterface* d = find(type);
    return d ? d->isCpuImplemented() : false;
}

void NodePluginInterfaceConfigured::getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping)
{
    // For an unknown type the mapping keeps the entries it came with.
    NodeInterface* d = find(type);
    if (d)
        d->getNodeMessageMapping(mapping);
}

const char* NodePluginInterfaceConfigured::getParamDescription(const std::string& type, const std::string& param) const
{
    NodeInterface* d = find(type);
    return d ? d->getParamDescription(param) : nullptr;
}

const char* NodePluginInterfaceConfigured::getParamDefaultValue(const std::string& type, const std::string& param) const
{
    NodeInterface* d = find(type);
    return d ? d->getParamDefaultValue(param) : nullptr;
}

std::vector<std::string> NodePluginInterfaceConfigured::enumerateValues(const std::string& type,
                                                                        const std::string& param)
{
    NodeInterface* d = find(type);
    return d ? d->enumerateValues(param) : std::vector<std::string>();
}

void NodePluginInterfaceConfigured::getPorts(const std::string& type, std::vector<std::string>& inPorts,
                                             std::vector<std::string>& outPorts) const
{
    NodeInterface* d = find(type);
    if (d)
        d->getPorts(inPorts, outPorts);
}

void NodePluginInterfaceConfigured::getVersion(const std::string& type, int& a, int& b, int& c, int& d) const
{
    // Named in full because d is already the fourth version number.
    NodeInterface* descriptor = find(type);
    if (descriptor)
    {
        descriptor->getVersion(a, b, c, d);
        return;
    }
    // The outputs are set even for an unknown type, so the caller does not read uninitialised
    // numbers.
    a = 0;
    b = 0;
    c = 0;
    d = 0;
}

std::vector<std::string> NodePluginInterfaceConfigured::getCategories(const std::string& type) const
{
    NodeInterface* d = find(type);
    if (!d)
        return std::vector<std::string>();
    std::vector<std::string> categories = d->getCategories();
    // The plug-in's category only stands in for a known type that lists none. An unknown type has
    // already returned an empty list, and an empty category text is not added.
    if (categories.empty() && !m_category.empty())
        categories.push_back(m_category);
    return categories;
}

bool NodePluginInterfaceConfigured::canBeDisabled(const std::string& type) const
{
    NodeInterface* d = find(type);
    return d ? d->canBeDisabled() : false;
}
