#ifndef IMAGEPUMP_NODEFACTORY_H
#define IMAGEPUMP_NODEFACTORY_H

#include "GpuNodes/NodePluginInterface.h"
#include "ImagePump/NodeTypeInfo.h"
#include "OstraIP/OstraAlignment.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

#include <boost/thread/mutex.hpp>

#include <map>
#include <string>
#include <vector>

class MetaNode;
class Node;
class PluginManager;

// Turns node type names into nodes (CPU nodes or meta nodes holding both implementations) and
// into descriptions of the types, and keeps each type's parameter-to-message table.
class NodeFactory : public ErrorObject
{
public:
    // GPU support is on unless HALVARON_NO_OPENGL is set.
    explicit NodeFactory(PluginManager& manager);
    ~NodeFactory() override;

    ErrorValue createNode(const std::string& type, const std::string& name, Ravell::Alignment alignment,
                          const Kivo::Memory::MemAllocator* allocator, Node*& node);
    ErrorValue createMetaNode(const std::string& type, const std::string& name, velora::Gpu& gpu,
                              Ravell::Alignment alignment, const Kivo::Memory::MemAllocator* allocator,
                              MetaNode*& node);
    // Renames the node's default port names ("in", "in0", ...) to the ones the plug-in declares.
    ErrorValue fixNodePortNames(const std::string& type, NodePluginInterface* plugin, Node* node);
    NodeTypeInfo getNodeInfo(const std::string& type);
    std::vector<NodeTypeInfo> getAvailableNodeTypes();
    // For good: no GPU implementation is created or offered as default any more.
    void disableGpuSupport();
    bool gpuSupported() const { return gpuSupport; }

    // The type's table, read under the factory's lock; false when the type has none.
    bool getMessageMapping(const std::string& type, NodeMessageMapping& mapping);
    // The lock that guards the tables, for readers that take several entries at once.
    boost::mutex& mappingLock() { return mappingMutex; }
    // Only while holding mappingLock(); null when the type has no table.
    const NodeMessageMapping* messageMappingLocked(const std::string& type) const;

private:
    NodeFactory(const NodeFactory&) = delete;
    NodeFactory& operator=(const NodeFactory&) = delete;

    void updateMapping(const std::string& type, NodePluginInterface* plugin, bool withRenderMode);

    PluginManager* pluginManager;
    std::map<std::string, NodeMessageMapping> messageMappings;
    boost::mutex mappingMutex;
    bool gpuSupport;
    std::vector<NodeTypeInfo> typeInfoCache;
};

#endif
