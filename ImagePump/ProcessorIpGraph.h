/*
 * Declares a processor that keeps two views of the same nodes: a table of records, which says what
 * the graph should be, and a Graph object, which holds the live wiring. Each record owns its node
 * and lists the connections into it and its parameters. Edits change both views, and buildGraph
 * can make the wiring anew from the records. Render targets and the graph point at nodes they do
 * not own, so a node must leave both before its record is deleted.
 */
#ifndef IMAGEPUMP_PROCESSORIPGRAPH_H
#define IMAGEPUMP_PROCESSORIPGRAPH_H

#include "ImagePump/GraphInfo.h"
#include "ImagePump/Processor.h"
#include "IpGraph/Graph.h"
#include "OstraIP/OstraAlignment.h"
#include "foundation/ErrorObject.h"

#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class DataSource;
class DataSourceFactory;
class DataSourceParameterStore;
class DataSourceV2;
class FileOutputManager;
class ImageLuMaLuFactory;
class InputManager;
class Node;
class NodeFactory;
class NodeParameterStore;
class PerformanceMonitor;
class RenderOutputSignal;
class ScriptManager;
class TiXmlElement;

namespace Kivo
{
namespace Memory
{
// A forward declaration is enough although a unique_ptr holds this type, because the processor's
// constructor and destructor are defined in the source file, where the type is complete.
class MemAllocator;
}
} // namespace Kivo

// A master control that drives one node parameter.
struct MasterControlLink
{
    // Borrowed: removing the link deletes the link and leaves the master alone, so the master must
    // live as long as a parameter refers to it.
    DataSourceV2* master = nullptr;
    std::string masterPort;
};

// One processing graph of plug-in nodes, built from an <ipgraph> document and run frame by
// frame. Beside the graph it keeps a table of the nodes it created, with the connections and
// parameter records the document describes. Only process() locks; every other operation
// expects the caller to hold the processing mutex.
class ProcessorIpGraph : public Processor, public ErrorObject
{
public:
    // One wire, stored with the child that receives it. A wire from port "out" of node A to port
    // "in" of node B is in B's record, with A as parent.
    struct Connection
    {
        bool operator==(const Connection& other) const;

        // An id and not a pointer, so a record can name a node that is not in the table;
        // buildGraph finds and drops such a record.
        ElementIdHashedString parent;
        std::string outport;
        std::string inport;
    };

    // One parameter of a node. It has no destructor and copies share its pointers, so
    // releaseParams must be called on the entry in the table and nothing may be freed through a
    // copy.
    struct Param
    {
        // Lets std::find look up a parameter by its name.
        bool operator==(const std::string& other) const { return name == other; }

        std::string name;
        std::string type;
        std::string value;
        // Set before the data source is created, so it can hold a name while dataSource is null.
        std::string dataSourceName;
        // Handed back to the data-source factory, never deleted here.
        DataSource* dataSource = nullptr;
        // Owned by the record.
        MasterControlLink* masterControl = nullptr;
    };

    // The table's record of one node. Deleting it deletes the node, but its parameters need
    // releaseParams first.
    struct NodeProperty
    {
        NodeProperty(const std::string& type, Node* node, bool isRootNode);
        ~NodeProperty();

        std::string type;
        // Owned.
        Node* node;
        // Wires into this node; wires out of it are in the records of its children.
        std::vector<Connection> connections;
        std::vector<Param> params;
        // True when createNode found the node to be a NodeImgProcRoot.
        bool isRootNode;
        // Number of wires that leave this node. connectNodes raises it; disconnectNodes, and
        // deleteNode when it removes a child, lower it.
        int outConnectionCount;

    private:
        // Copying is ruled out because two records would delete the same node.
        NodeProperty(const NodeProperty&) = delete;
        NodeProperty& operator=(const NodeProperty&) = delete;
    };

    struct RenderTarget
    {
        // The same port of the same node object; names are not compared.
        bool operator==(const RenderTarget& other) const { return node == other.node && port == other.port; }
        // Type ": " name "." port.
        std::string asText() const;

        // Not owned. deleteNode refuses to remove a node that is a target, which keeps this
        // pointer from dangling.
        Node* node = nullptr;
        std::string port;
    };

    // The pointers are owned but not freed by the map: code that erases an entry must call
    // releaseParams and delete the record itself.
    typedef std::map<ElementIdHashedString, NodeProperty*> NodeTable;
    typedef std::pair<std::string, boost::any> Message;
    typedef std::vector<Message> Messages;

    // Every pointer stays owned by the caller and must outlive the processor. Throws an
    // invalid alignment.
    ProcessorIpGraph(NodeFactory* nodeFactory, DataSourceFactory* dataSourceFactory, ImageLuMaLuFactory* lumaluFactory,
                     NodeParameterStore* parameterStore, DataSourceParameterStore* dataSourceParameterStore,
                     ScriptManager* scriptManager, InputManager* inputManager, PerformanceMonitor* performanceMonitor,
                     FileOutputManager* fileOutputManager, NodeComHub* hub, Ravell::Alignment alignment,
                     const Kivo::Memory::MemAllocator& allocator);
    ~ProcessorIpGraph() override;

    // Running frames.
    ErrorValue process(const ImageDefinition& request) override;
    ErrorValue executeNodeAction(const ElementIdHashedString& id, const Message& action) override;
    void sendNodeMessages(const NodeProperty* entry, const Messages& wildcardMessages, const ImageDefinition& request,
                          bool& inputChanged);
    std::vector<ElementIdHashedString> getRootNodes();
    ErrorValue updateInputSequences();

    // Results.
    ErrorValue setOutputGenerator(boost::shared_ptr<OutputGenerator> generator) override;
    // Keeps just the pointer, which is null until this is called.
    void setRenderOutput(RenderOutputSignal* signal) { renderOutput = signal; }
    ErrorValue setRenderTargets(const std::vector<std::string>& targets);
    // Refers to the live list, which freeResources empties.
    const std::list<RenderTarget>& getRenderTargets() const { return renderTargets; }

    // Editing.
    virtual ErrorValue addNode(std::string type, std::string name);
    virtual ErrorValue deleteNode(std::string type, std::string name);
    virtual ErrorValue connectNodes(NodeConnection connection);
    virtual ErrorValue disconnectNodes(NodeConnection connection);
    virtual ErrorValue createNode(const char* type, const char* name, bool& isRootNode, Node*& node);
    ErrorValue buildGraph();
    ErrorValue enslaveNode(const std::string& masterPort, const std::string& nodeType, const std::string& nodeName,
                           DataSourceV2* master);
    ErrorValue unslaveNode(const std::string& masterPort, const std::string& nodeType, const std::string& nodeName);
    ErrorValue addDataSource(std::string nodeType, std::string nodeName, std::string paramName,
                             std::string dataSourceName);
    // Here dataSourceName is an output: it receives the name recorded for the parameter.
    DataSource* getDataSource(std::string& dataSourceName, const std::string& nodeName, std::string paramName);

    // Lookups.
    Node* findNode(ElementIdHashedString id) const;
    void findNodesByType(std::string type, std::vector<Node*>& out) const;
    ElementIdHashedString getNodeIdByName(const std::string& name, bool& found);
    void getGraphInfo(GraphInfo& info);
    // graph.dot and graph.png (through Graphviz dot) in the directory.
    void plotGraph(const std::string& directory);
    const NodeTable& getNodeTable() const { return nodes; }
    // Wiring changed directly on the graph is not in the node table, so the next buildGraph drops
    // it.
    Graph& getGraph() { return graph; }

    // The <ipgraph> document.
    bool parseXml(TiXmlElement* root, std::vector<std::string>& errors);
    void createGraphXmlData(TiXmlElement* parent);
    static bool getAttribute(const TiXmlElement* element, std::string name, std::string& value);
    static bool getAttribute(const TiXmlElement* element, std::string name, std::string& value,
                             std::vector<std::string>& errors);
    bool readLutViaElementToString(const TiXmlElement* element, const std::string& childName, std::string& text,
                                   std::string& tableName, std::vector<std::string>& errors);

    // Parameter values.
    void insertDefaultNodeParameterValues(ElementIdHashedString id);
    // The value for a parameter text of the given type code; false when the code makes none
    // (the value stays empty). A lumalu error is returned in `error`.
    bool convertParamValue(int typeCode, const std::string& text, boost::any& value, ErrorValue& error);

    // Leaves the processor usable with an empty table. The destructor does not call it, so a
    // derived class that frees more here must also do so in its own destructor.
    virtual void freeResources();

    bool strictNodeMessages;

protected:
    virtual ErrorValue dispatchOutput(const ImageDefinition& request, const ErrorValue& frameResult,
                                      const Graph::ProcessStatistic& statistic);
    // This and its counterpart below change just the live wiring. The callers keep the connection
    // records and the counts, so an override must not touch them.
    virtual ErrorValue internalConnectNodes(Node* child, Connection connection);
    virtual ErrorValue internalDisconnectNodes(Node* child, Connection connection);
    virtual bool internalInputChanged(Node* node);

    // Gives null for an id that is not in the table.
    NodeProperty* findEntry(const ElementIdHashedString& id) const;
    void releaseParams(NodeProperty* entry);
    ErrorValue checkAlignment() const;

    Graph graph;
    NodeFactory* nodeFactory;
    DataSourceFactory* dataSourceFactory;
    ImageLuMaLuFactory* lumaluFactory;
    NodeParameterStore* parameterStore;
    DataSourceParameterStore* dataSourceParameterStore;
    ScriptManager* scriptManager;
    boost::shared_ptr<OutputGenerator> outputGenerator;
    InputManager* inputManager;
    PerformanceMonitor* performanceMonitor;
    RenderOutputSignal* renderOutput;
    FileOutputManager* fileOutputManager;
    // Handed to the node factory; createNode checks it again before each node.
    Ravell::Alignment alignment;
    // The processor's own allocator, made from the one passed in. Nodes get a plain pointer to it,
    // so it must outlive them.
    std::unique_ptr<Kivo::Memory::MemAllocator> allocator;
    // Type names and their codes, from "int" as 0 to "lumalu" as 4, filled in by the constructor.
    std::map<std::string, int> paramTypes;
    // What buildGraph wires from; a wire that is not recorded here does not survive a rebuild.
    NodeTable nodes;
    std::list<RenderTarget> renderTargets;

private:
    // Not virtual, so the destructor can call it without depending on an override.
    void freeOwnResources();
    void parseParam(TiXmlElement* nodeElement, TiXmlElement* param, NodeProperty* entry,
                    std::vector<std::string>& errors);
    void parseConnection(TiXmlElement* nodeElement, TiXmlElement* connection, NodeProperty* entry,
                         std::vector<std::string>& errors);
    void parseLuMaLu(TiXmlElement* lumalu, std::vector<std::string>& errors);
    void parseDataSources(TiXmlElement* dataSources, std::vector<std::string>& errors);
};

#endif
