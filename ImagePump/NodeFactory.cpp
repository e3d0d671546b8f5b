/*
 * Creates nodes through the plug-in that the manager finds for a type, then makes their port names
 * agree with the ones the plug-in declares. createMetaNode builds on createNode for the CPU part,
 * adds a GPU part where allowed, and wraps both. Successful creation also fills the type's message
 * table, which the parameter store later reads under mappingMutex; a type without a created node
 * therefore has no table yet. The type descriptions are gathered separately, straight from the
 * plug-in.
 */
#include "ImagePump/NodeFactory.h"

#include "GpuNodes/MetaNode.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodeMessages.h"
#include "IpGraph/NodePort.h"
#include "ImagePump/PluginManager.h"
#include "foundation/KivoMem/MemAllocator.h"

#include <boost/thread/locks.hpp>

#include <cstdlib>
#include <memory>

namespace
{
// Throws instead of returning an error, unlike the other failures of node creation. The smallest
// accepted value is 1 for both fields.
void checkAlignment(const Ravell::Alignment& alignment)
{
    if (alignment.scanlinestart < 1)
        throw ErrorValue("invalid alignment (%s): scanlinestart shall _not_ be < 1!", alignment.asText().c_str());
    if (alignment.imagestart < 1)
        throw ErrorValue("invalid alignment (%s): imagestart shall _not_ be < 1!", alignment.asText().c_str());
}

// A single port has no number: with count 1 the name is "in", with count 3 the port at index 1 is
// "in1".
std::string defaultPortName(const char* prefix, size_t index, size_t count)
{
    return count > 1 ? prefix + std::to_string(index) : std::string(prefix);
}

// One kind of ports: in (getInPort) or out (getOutPort).
template <typename Lookup>
ErrorValue renamePorts(NodeFactory& factory, const std::string& type, const std::vector<std::string>& names,
                       const char* prefix, const char* kind, Lookup lookup)
{
    // If a plug-in declares "image" and "mask" but the node knows neither, "in0" becomes "image"
    // and "in1" becomes "mask".
    for (size_t i = 0; i < names.size(); ++i)
    {
        const std::string& declared = names[i];
        try
        {
            // A lookup that throws ErrorValue counts like one that returns null: both go on to the
            // default name.
            if (lookup(declared))
                continue;
        }
        catch (const ErrorValue&)
        {
        }
        std::string fallback = defaultPortName(prefix, i, names.size());
        NodePort* port = nullptr;
        try
        {
            port = lookup(fallback);
            // Thrown so that a null port and a throwing lookup end in the same mismatch message
            // below.
            if (!port)
                throw ErrorValue("plugin return NULL for %s port %s", kind, fallback.c_str());
        }
        catch (const ErrorValue& e)
        {
            return ErrorValue("Error in implementation of node plugin '%s': %s port name mismatch between plugin and "
                              "node. Plugin returns '%s', node says '%s'",
                              type.c_str(), kind, declared.c_str(), e.getMsg().c_str());
        }
        factory.logDebug("fixNodePortNames: Renamed %sport '%s' of node type '%s' to '%s'.", kind, fallback.c_str(),
                         type.c_str(), declared.c_str());
        // The name must be set before hash() runs, or the hash would be computed from the default
        // name.
        port->id.m_name = declared;
        port->id.hash();
    }
    return ErrorValue();
}
} // namespace

NodeFactory::NodeFactory(PluginManager& manager)
    : ErrorObject(ErrorObject::Plain, "NodeFactory"), pluginManager(&manager), gpuSupport(true)
{
    // A process told to run without OpenGL never gets a GPU implementation.
    const char* noGl = getenv("HALVARON_NO_OPENGL");
    // Only the presence of the variable counts: an empty text or "0" turns GPU support off too.
    if (noGl)
        gpuSupport = false;
}

NodeFactory::~NodeFactory() {}

void NodeFactory::disableGpuSupport()
{
    gpuSupport = false;
}

void NodeFactory::updateMapping(const std::string& type, NodePluginInterface* plugin, bool withRenderMode)
{
    // The plug-in is called with this lock held. The mutex is not recursive, so the plug-in must
    // not come back to getMessageMapping or create a node from these calls.
    boost::lock_guard<boost::mutex> lock(mappingMutex);
    // The existing table is handed over and extended in place; nothing is cleared here between two
    // nodes of one type.
    NodeMessageMapping& mapping = messageMappings[type];
    plugin->getNodeMessageMapping(type, mapping);
    if (withRenderMode)
        mapping[MetaNodeMessages::msgSetRenderMode] = std::make_pair(
            std::string(MetaNodeMessages::msgSetRenderMode), static_cast<int>(NodePluginInterface::ParamString));
    // The level is tested first, so canBeDisabled is not called on a plug-in of level 5 or lower.
    if (plugin->featureLevel() > 5 && plugin->canBeDisabled(type))
        mapping[NodeMessages::msgDisableNode] =
            std::make_pair(std::string(NodeMessages::msgDisableNode), static_cast<int>(NodePluginInterface::ParamBool));
}

// The caller owns the node. Success with a null node means that the type has no CPU
// implementation. When fixing the port names fails, the node is already set, so the caller must
// take it over on an error as well.
ErrorValue NodeFactory::createNode(const std::string& type, const std::string& name, Ravell::Alignment alignment,
                                   const Kivo::Memory::MemAllocator* allocator, Node*& node)
{
    node = nullptr;
    NodePluginInterface* plugin = pluginManager->getPlugin(type);
    if (!plugin)
        return ErrorValue("No plugin for node type '%s' found", type.c_str());
    if (plugin->isCpuImplemented(type))
    {
        logDebug("createNode: Using %s", allocator ? allocator->name().c_str() : "");
        checkAlignment(alignment);
        if (!allocator)
            return ErrorValue("No memory allocator for node type '%s'", type.c_str());
        node = plugin->create(type, ElementIdHashedString(type, name), alignment, *allocator);
        if (!node)
            return ErrorValue("Unknown node type '%s'", type.c_str());
        ErrorValue e = fixNodePortNames(type, plugin, node);
        if (e.isError())
            return e.propagate("CPU implementation:");
    }
    updateMapping(type, plugin, false);
    return ErrorValue();
}

ErrorValue NodeFactory::createMetaNode(const std::string& type, const std::string& name, velora::Gpu& gpu,
                                       Ravell::Alignment alignment, const Kivo::Memory::MemAllocator* allocator,
                                       MetaNode*& node)
{
    node = nullptr;
    // Checked here too because createNode checks the alignment only for types with a CPU
    // implementation; a type with just a GPU one would otherwise pass with any values.
    checkAlignment(alignment);
    Node* created = nullptr;
    ErrorValue e = createNode(type, name, alignment, allocator, created);
    // Taken over before the error is looked at, since createNode can fail after it has set the
    // node; the early return then deletes it.
    std::unique_ptr<Node> cpu(created);
    if (e.isError())
        return e;
    NodePluginInterface* plugin = pluginManager->getPlugin(type);
    if (!plugin)
        return ErrorValue("No plugin for node type '%s' found", type.c_str());
    std::unique_ptr<Node> gpuNode;
    if (gpuSupport && plugin->isGpuImplemented(type))
    {
        gpuNode.reset(plugin->create(type, ElementIdHashedString(type, name), gpu));
        if (!gpuNode)
            return ErrorValue("Unknown node type '%s'", type.c_str());
        e = fixNodePortNames(type, plugin, gpuNode.get());
        if (e.isError())
            return e.propagate("GPU implementation:");
    }
    // createNode has already entered the plug-in's own messages; this second pass adds the render
    // mode, which a plain node does not get.
    updateMapping(type, plugin, true);
    if (!cpu && !gpuNode)
        return ErrorValue("Plugin for node type '%s' has neither a CPU nor a GPU implementation", type.c_str());
    // At this point one of the two pointers may be null, but not both.
    node = new MetaNode(ElementIdHashedString(type, name), cpu.release(), gpuNode.release());
    return ErrorValue();
}

ErrorValue NodeFactory::fixNodePortNames(const std::string& type, NodePluginInterface* plugin, Node* node)
{
    std::vector<std::string> in, out;
    plugin->getPorts(type, in, out);
    // The in ports come first; if one of them fails, the out ports are left as they were.
    ErrorValue e = renamePorts(*this, type, in, "in", "in",
                               [node](const std::string& n) -> NodePort* { return node->getInPort(n); });
    if (e.isError())
        return e;
    return renamePorts(*this, type, out, "out", "out",
                       [node](const std::string& n) -> NodePort* { return node->getOutPort(n); });
}

// valid is set only at the very end, so for a type without a plug-in the caller gets a record with
// just the type name and valid false.
NodeTypeInfo NodeFactory::getNodeInfo(const std::string& type)
{
    NodeTypeInfo info;
    info.type = type;
    NodePluginInterface* plugin = pluginManager->getPlugin(type);
    if (!plugin)
        return info;
    // Newer plug-in calls are made only from a certain level on: categories above 4, disabling
    // above 5, value lists above 6. A plug-in of level 6 thus reports categories and canBeDisabled
    // but no values.
    const int level = plugin->featureLevel();
    plugin->getPorts(type, info.inPorts, info.outPorts);
    NodeMessageMapping mapping;
    plugin->getNodeMessageMapping(type, mapping);
    for (const NodeMessageMapping::value_type& entry : mapping)
    {
        NodeTypeInfo::Param p;
        p.name = entry.first;
        p.type = entry.second.second;
        p.defaultValue = plugin->getParamDefaultValue(type, entry.first);
        // The plug-in may return null here, which must not be assigned to a std::string.
        const char* description = plugin->getParamDescription(type, entry.first);
        if (description)
            p.description = description;
        if (level > 6)
            p.values = plugin->enumerateValues(type, entry.first);
        info.params.push_back(p);
    }
    info.cpuImplemented = plugin->isCpuImplemented(type);
    info.gpuImplemented = plugin->isGpuImplemented(type);

    NodeTypeInfo::Param renderMode;
    renderMode.name = MetaNodeMessages::msgSetRenderMode;
    renderMode.type = NodePluginInterface::ParamString;
    // Without GPU support the GPU implementation is never the default.
    renderMode.defaultValue = info.gpuImplemented && gpuSupport ? "gpu" : "cpu";
    info.params.push_back(renderMode);

    if (level > 5)
    {
        info.canBeDisabled = plugin->canBeDisabled(type);
        if (info.canBeDisabled)
        {
            NodeTypeInfo::Param disable;
            disable.name = NodeMessages::msgDisableNode;
            disable.type = NodePluginInterface::ParamBool;
            disable.defaultValue = "false";
            info.params.push_back(disable);
        }
    }
    // A type without in ports is treated as a root node and gets the mode parameter.
    if (info.inPorts.empty())
    {
        NodeTypeInfo::Param mode;
        mode.name = RootNodeMessages::msgMode;
        mode.type = NodePluginInterface::ParamString;
        mode.defaultValue = "None";
        info.params.push_back(mode);
    }
    plugin->getVersion(type, info.version[0], info.version[1], info.version[2], info.version[3]);
    if (level > 4)
        info.categories = plugin->getCategories(type);
    info.valid = true;
    return info;
}

std::vector<NodeTypeInfo> NodeFactory::getAvailableNodeTypes()
{
    // Filled by the first call that finds a valid type and reused afterwards. An empty result is
    // not remembered, so the next call asks the plug-ins again.
    if (typeInfoCache.empty())
        for (const std::string& type : pluginManager->getTypes())
        {
            NodeTypeInfo info = getNodeInfo(type);
            if (info.valid)
                typeInfoCache.push_back(info);
        }
    return typeInfoCache;
}

bool NodeFactory::getMessageMapping(const std::string& type, NodeMessageMapping& mapping)
{
    boost::lock_guard<boost::mutex> lock(mappingMutex);
    const NodeMessageMapping* found = messageMappingLocked(type);
    if (!found)
        return false;
    // Copied while the lock is held, so the caller can use its table without locking.
    mapping = *found;
    return true;
}

// Points into the live map, where updateMapping may change the table at any node creation. The
// lock must therefore be held until the caller is done with the pointer, not just for this call.
const NodeMessageMapping* NodeFactory::messageMappingLocked(const std::string& type) const
{
    std::map<std::string, NodeMessageMapping>::const_iterator it = messageMappings.find(type);
    return it == messageMappings.end() ? nullptr : &it->second;
}
