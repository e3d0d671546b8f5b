/*
 * Sets up and tears down the graph processor and answers lookups in its node table. The
 * constructor rejects a bad alignment, makes its own allocator and fills in the parameter type
 * codes. Teardown runs through freeOwnResources, which the destructor and freeResources both call.
 * Lookups by id use the map's key, while lookups by name or type walk the whole table.
 */
#include "ImagePump/ProcessorIpGraph.h"

#include "DataSourcePlugins/DataSource.h"
#include "ImagePump/DataSourceFactory.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePort.h"
#include "foundation/KivoMem/MemAllocator.h"
#include "foundation/KivoMem/MemoryManager.h"

bool ProcessorIpGraph::Connection::operator==(const Connection& other) const
{
    // Parents compare by hash, the same identity that deleteNode uses, and ports by their exact
    // text.
    return parent.getHash() == other.parent.getHash() && outport == other.outport && inport == other.inport;
}

ProcessorIpGraph::NodeProperty::NodeProperty(const std::string& type, Node* node, bool isRootNode)
    : type(type), node(node), isRootNode(isRootNode), outConnectionCount(0)
{
}

ProcessorIpGraph::NodeProperty::~NodeProperty()
{
    delete node;
}

std::string ProcessorIpGraph::RenderTarget::asText() const
{
    // Type "blur", name "n1" and port "out" give "blur: n1.out"; without a node the text is ":
    // .out".
    if (!node)
        return ": ." + port;
    const ElementIdHashedString id = node->getId();
    return id.type() + ": " + id.name() + "." + port;
}

ProcessorIpGraph::ProcessorIpGraph(NodeFactory* nodeFactory, DataSourceFactory* dataSourceFactory,
                                   ImageLuMaLuFactory* lumaluFactory, NodeParameterStore* parameterStore,
                                   DataSourceParameterStore* dataSourceParameterStore, ScriptManager* scriptManager,
                                   InputManager* inputManager, PerformanceMonitor* performanceMonitor,
                                   FileOutputManager* fileOutputManager, NodeComHub* hub, Ravell::Alignment alignmentIn,
                                   const Kivo::Memory::MemAllocator& allocatorIn)
    : Processor(hub), ErrorObject(ErrorObject::objType(0), "ProcessorIpGraph"), nodeFactory(nodeFactory),
      dataSourceFactory(dataSourceFactory), lumaluFactory(lumaluFactory), parameterStore(parameterStore),
      dataSourceParameterStore(dataSourceParameterStore), scriptManager(scriptManager), inputManager(inputManager),
      performanceMonitor(performanceMonitor), renderOutput(nullptr), fileOutputManager(fileOutputManager),
      alignment(alignmentIn)
{
    // A constructor cannot return the error, so it is thrown, before the allocator is made.
    ErrorValue e = checkAlignment();
    if (e.isError())
        throw e;
    allocator.reset(allocatorIn.newAllocator());
    strictNodeMessages = false;
    paramTypes["int"] = 0;
    paramTypes["double"] = 1;
    paramTypes["bool"] = 2;
    paramTypes["string"] = 3;
    paramTypes["lumalu"] = 4;
}

ProcessorIpGraph::~ProcessorIpGraph()
{
    // Not the override of a derived class: the nodes go while their allocator still exists.
    freeOwnResources();
    allocator.reset();
}

ErrorValue ProcessorIpGraph::checkAlignment() const
{
    if (alignment.scanlinestart < 1)
        return ErrorValue("invalid alignment (%s): scanlinestart shall _not_ be < 1!", alignment.asText().c_str());
    if (alignment.imagestart < 1)
        return ErrorValue("invalid alignment (%s): imagestart shall _not_ be < 1!", alignment.asText().c_str());
    return ErrorValue();
}

void ProcessorIpGraph::freeResources()
{
    freeOwnResources();
}

// Must run before the entry is deleted, because the destructor of NodeProperty frees the node but
// not these pointers. They are set to null, so a second call does nothing.
void ProcessorIpGraph::releaseParams(NodeProperty* entry)
{
    for (Param& p : entry->params)
    {
        if (p.dataSource)
        {
            if (dataSourceFactory)
                dataSourceFactory->releaseDataSource(p.dataSource);
            p.dataSource = nullptr;
        }
        delete p.masterControl;
        p.masterControl = nullptr;
    }
}

void ProcessorIpGraph::freeOwnResources()
{
    // The graph refers to the nodes, so it is emptied while they still exist. Each entry then
    // gives up its parameter resources before it is deleted.
    graph.clear();
    for (auto& n : nodes)
    {
        releaseParams(n.second);
        delete n.second;
    }
    nodes.clear();
    // A render target never outlives its node.
    renderTargets.clear();
    Kivo::Memory::MemoryManager::instance().freeMemory(false);
}

ProcessorIpGraph::NodeProperty* ProcessorIpGraph::findEntry(const ElementIdHashedString& id) const
{
    auto it = nodes.find(id);
    return it == nodes.end() ? nullptr : it->second;
}

Node* ProcessorIpGraph::findNode(ElementIdHashedString id) const
{
    NodeProperty* entry = findEntry(id);
    return entry ? entry->node : nullptr;
}

// Appends to out without clearing it, and matches the type exactly.
void ProcessorIpGraph::findNodesByType(std::string type, std::vector<Node*>& out) const
{
    for (const auto& n : nodes)
        if (n.first.type() == type)
            out.push_back(n.second->node);
}

// Returns the first match in table order, so it relies on names being unique across node types,
// which addNode checks. Callers must test found, because a miss returns a default id.
ElementIdHashedString ProcessorIpGraph::getNodeIdByName(const std::string& name, bool& found)
{
    for (const auto& n : nodes)
    {
        if (n.first.name() == name)
        {
            found = true;
            return n.first;
        }
    }
    found = false;
    return ElementIdHashedString();
}

// Appends to info without clearing it. Each connection is recorded with its child, so walking the
// table lists it once, with the parent as source and the entry's own node as destination.
void ProcessorIpGraph::getGraphInfo(GraphInfo& info)
{
    for (const auto& n : nodes)
    {
        info.nodes.push_back(std::make_pair(n.first.name(), n.first.type()));
        for (const Connection& c : n.second->connections)
            info.connections.push_back(NodeConnection{c.parent.name(), c.outport, n.first.name(), c.inport});
    }
}
