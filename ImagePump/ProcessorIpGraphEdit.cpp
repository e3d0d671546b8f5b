// Creating, deleting and wiring nodes; data sources and master controls on node parameters.

#include "DataSourcePlugins/DataSource.h"
#include "ImageInput/InputManager.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/DataSourceV2.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodeImgProcRoot.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include <algorithm>

// Refuses a name that is in use by a node of another type too, because connections and data
// sources are looked up by name alone. createNode compares type and name together, so calling it
// directly skips this check.
ErrorValue ProcessorIpGraph::addNode(std::string type, std::string name)
{
    bool found = false;
    getNodeIdByName(name, found);
    if (found)
        return ErrorValue("Node ID '%s' is not unique", name.c_str());
    bool isRoot = false;
    Node* node = nullptr;
    return createNode(type.c_str(), name.c_str(), isRoot, node);
}

// Makes the node, files it in the table and hands it the services it needs, but wires nothing. On
// success the table owns the node and the output pointer is borrowed. When the alignment is
// refused or the id is taken, node is null and the table is unchanged.
ErrorValue ProcessorIpGraph::createNode(const char* type, const char* name, bool& isRootNode, Node*& node)
{
    node = nullptr;
    isRootNode = false;
    ErrorValue e = checkAlignment();
    if (e.isError())
        return e;
    e = nodeFactory->createNode(type, name, alignment, allocator.get(), node);
    if (e.isError())
        return e;

    // Checked before the insertion, since assigning to an existing key would lose the record and
    // node already there.
    const ElementIdHashedString id(type, name);
    if (nodes.count(id))
    {
        // Another name with the same hash: the table cannot hold both.
        delete node;
        node = nullptr;
        return ErrorValue("Node ID '%s' is not unique", name);
    }

    // The cast gives null for nodes that are not roots, and these are left without an input
    // manager here.
    if (NodeImgProcRoot* root = dynamic_cast<NodeImgProcRoot*>(node))
    {
        isRootNode = true;
        // Registers the node's input sequence with the input manager.
        root->setInputManager(inputManager);
    }
    nodes[id] = new NodeProperty(type, node, isRootNode);
    // Gets just the id, so it runs after the record is in the table.
    insertDefaultNodeParameterValues(id);
    node->setPerformanceMonitor(performanceMonitor);
    node->setFileOutputManager(fileOutputManager);
    // Nodes share the address of the processor's channel. It belongs to the base class and is
    // destroyed after the derived destructor has deleted the nodes.
    node->setComChannel(&channel);
    return ErrorValue();
}

// Takes a node out in a fixed order: refuse if it is a render target, unwire its children, remove
// it from the graph, lower the counts of its parents, then free the record. The early steps need
// the node still in the table, because internalDisconnectNodes looks up the parent by its id.
ErrorValue ProcessorIpGraph::deleteNode(std::string type, std::string name)
{
    logDebug("deleteNode: Deleting node %s:%s", type.c_str(), name.c_str());
    const ElementIdHashedString id(type, name);
    auto it = nodes.find(id);
    if (it == nodes.end())
        return ErrorValue("Node ID '%s' not found", name.c_str());
    // Tested before anything changes, so a refusal leaves the graph and the table as they were.
    for (const RenderTarget& t : renderTargets)
        if (t.node && t.node->getId().getHash() == id.getHash())
            return ErrorValue("Node is a render target. Cannot delete.");

    NodeProperty* entry = it->second;
    // Unwire the children first, so no in port keeps a link to the deleted node's ports and
    // no record names it as parent.
    for (auto& n : nodes)
    {
        // The node's own record is skipped, as its connections go with it further down.
        if (n.second == entry)
            continue;
        std::vector<Connection>& conns = n.second->connections;
        for (auto c = conns.begin(); c != conns.end();)
        {
            if (c->parent.getHash() == id.getHash())
            {
                internalDisconnectNodes(n.second->node, *c);
                // erase gives the iterator after the removed wire, so the loop steps forward just
                // when it keeps one. A child with two wires from this node loses both.
                c = conns.erase(c);
            }
            else
                ++c;
        }
    }
    // The graph must let go of the node before the record is deleted, because deleting the record
    // deletes the node.
    graph.deleteNode(entry->node);
    // These wires ended at the deleted node, so each parent feeds one child port fewer. A parent
    // that is not in the table is passed over.
    for (const Connection& c : entry->connections)
        if (NodeProperty* parent = findEntry(c.parent))
            --parent->outConnectionCount;
    // Data sources and master control links go first, as the record's destructor does not free
    // them.
    releaseParams(entry);
    nodes.erase(it);
    delete entry;
    return ErrorValue();
}

// Finds both nodes by name, records the wire with the destination and then makes it in the graph.
// If the graph refuses, the record and the count are put back, so table and graph still agree.
ErrorValue ProcessorIpGraph::connectNodes(NodeConnection c)
{
    bool found = false;
    const ElementIdHashedString source = getNodeIdByName(c.sourceNode, found);
    if (!found)
        return ErrorValue("Source node '%s' not found", c.sourceNode.c_str());
    const ElementIdHashedString destination = getNodeIdByName(c.destinationNode, found);
    if (!found)
        return ErrorValue("Destination node '%s' not found", c.destinationNode.c_str());

    NodeProperty* child = findEntry(destination);
    NodeProperty* parent = findEntry(source);
    const Connection connection{source, c.sourcePort, c.destinationPort};
    child->connections.push_back(connection);
    ++parent->outConnectionCount;
    ErrorValue e = internalConnectNodes(child->node, connection);
    if (e.isError())
    {
        // The new wire was added last, so pop_back removes exactly that one.
        child->connections.pop_back();
        --parent->outConnectionCount;
        return e;
    }
    return updateInputSequences();
}

// Works in the opposite order to connectNodes: the graph gives up the wire first and the record
// goes after that, so a failure leaves the record in place. A wire that is not recorded is no
// error.
ErrorValue ProcessorIpGraph::disconnectNodes(NodeConnection c)
{
    bool found = false;
    const ElementIdHashedString source = getNodeIdByName(c.sourceNode, found);
    if (!found)
        return ErrorValue("Source node '%s' not found", c.sourceNode.c_str());
    const ElementIdHashedString destination = getNodeIdByName(c.destinationNode, found);
    if (!found)
        return ErrorValue("Destination node '%s' not found", c.destinationNode.c_str());

    NodeProperty* child = findEntry(destination);
    // Without any wire into the node there is nothing to undo, and the input sequences are not
    // updated either.
    if (child->connections.empty())
        return ErrorValue();
    const Connection connection{source, c.sourcePort, c.destinationPort};
    // The source node, the out port and the in port must all match, so two wires between the same
    // nodes are told apart by their ports.
    auto it = std::find(child->connections.begin(), child->connections.end(), connection);
    if (it == child->connections.end())
        return updateInputSequences();
    ErrorValue e = internalDisconnectNodes(child->node, connection);
    if (e.isError())
        return e;
    child->connections.erase(it);
    if (NodeProperty* parent = findEntry(source))
        --parent->outConnectionCount;
    return updateInputSequences();
}

// Turns an ErrorValue thrown by the graph into a return value; other exceptions pass through.
// Callers check that the parent is in the table first, since findNode gives null for an unknown
// id.
ErrorValue ProcessorIpGraph::internalConnectNodes(Node* child, Connection connection)
{
    try
    {
        graph.connect(findNode(connection.parent), connection.outport, child, connection.inport);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

ErrorValue ProcessorIpGraph::internalDisconnectNodes(Node* child, Connection connection)
{
    logDebug("disconnectNodes: Node '%s' inport '%s' gets disconnected from node '%s' outport '%s'",
             child->getId().asText().c_str(), connection.inport.c_str(), connection.parent.asText().c_str(),
             connection.outport.c_str());
    try
    {
        // The parent is found through the table, so its entry must still be there when this runs.
        graph.disconnect(findNode(connection.parent), connection.outport, child, connection.inport);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

// Empties the graph and wires it again from the records in the table. A connection that cannot be
// made is logged and removed from its record, so a later call does not fail on it again.
ErrorValue ProcessorIpGraph::buildGraph()
{
    graph.clear();
    ErrorValue result;
    for (auto& n : nodes)
    {
        std::vector<Connection>& conns = n.second->connections;
        for (auto c = conns.begin(); c != conns.end(); ++c)
        {
            // A missing parent ends the build at once. With two such wires and no other trouble,
            // the first call drops one, the second call drops the other and the third succeeds.
            if (!findEntry(c->parent))
            {
                // The message is built before the erase, because erasing the connection
                // invalidates c.
                ErrorValue e("buildGraph: Node %s has connection to non-exisiting node %s (%s).",
                             n.first.asText().c_str(), c->parent.asText().c_str(), c->parent.name().c_str());
                conns.erase(c);
                logError("buildGraph: %s", e.getMsg().c_str());
                return e;
            }
            result = internalConnectNodes(n.second->node, *c);
            if (result.isError())
            {
                conns.erase(c);
                logError("buildGraph: %s", result.getMsg().c_str());
                break;
            }
        }
    }
    if (result.isError())
        result.propagate("Error building graph");
    return result;
}

// Asks the master which parameter of this node type the port controls and links that parameter to
// it. An empty answer means that the port has nothing to control here and counts as success. The
// master must not be null and stays owned by the caller.
ErrorValue ProcessorIpGraph::enslaveNode(const std::string& masterPort, const std::string& nodeType,
                                         const std::string& nodeName, DataSourceV2* master)
{
    NodeProperty* entry = findEntry(ElementIdHashedString(nodeType, nodeName));
    if (!entry)
        return ErrorValue("Node not found");
    const std::string param = master->nodeMessage(masterPort, nodeType);
    if (param.empty())
        return ErrorValue();
    auto p = std::find(entry->params.begin(), entry->params.end(), param);
    if (p == entry->params.end())
        return ErrorValue("Node has no message '%s'", param.c_str());
    // A parameter has at most one link, so a new master replaces the old one. Deleting a null link
    // does nothing.
    delete p->masterControl;
    p->masterControl = new MasterControlLink{master, masterPort};
    return ErrorValue();
}

// Removes the first link whose own master maps the port to the parameter that holds it. If no link
// fits, nothing changes and the call still succeeds.
ErrorValue ProcessorIpGraph::unslaveNode(const std::string& masterPort, const std::string& nodeType,
                                         const std::string& nodeName)
{
    NodeProperty* entry = findEntry(ElementIdHashedString(nodeType, nodeName));
    if (!entry)
        return ErrorValue("Node not found");
    for (Param& p : entry->params)
    {
        if (!p.masterControl)
            continue;
        // A link without a master cannot be asked for its parameter, so the search stops here with
        // an error.
        if (!p.masterControl->master)
            return ErrorValue("internal error: There is a master control for param '%s' without a data source",
                              p.name.c_str());
        if (p.masterControl->master->nodeMessage(masterPort, nodeType) == p.name)
        {
            delete p.masterControl;
            p.masterControl = nullptr;
            break;
        }
    }
    return ErrorValue();
}

// Attaches a data source to one parameter and sends it the settings stored under its name. The
// plug-in is chosen by node type and parameter name, while the data source name selects the
// settings.
ErrorValue ProcessorIpGraph::addDataSource(std::string nodeType, std::string nodeName, std::string paramName,
                                           std::string dataSourceName)
{
    NodeProperty* entry = findEntry(ElementIdHashedString(nodeType, nodeName));
    if (!entry)
        return ErrorValue("Node ID '%s' not found in the graph", nodeName.c_str());
    auto p = std::find(entry->params.begin(), entry->params.end(), paramName);
    if (p == entry->params.end())
        return ErrorValue("Could not add data source '%s' for node parameter '%s' of node type '%s', because nodes "
                          "of that type do not have such a parameter.",
                          dataSourceName.c_str(), paramName.c_str(), nodeType.c_str());
    // The same name keeps the present source, and its settings are not sent again. Another name
    // first hands the old source back to the factory, and the pointer is cleared so it cannot be
    // released twice if no new source is found.
    if (p->dataSource)
    {
        if (p->dataSourceName == dataSourceName)
            return ErrorValue();
        dataSourceFactory->releaseDataSource(p->dataSource);
        p->dataSource = nullptr;
    }
    p->dataSourceName = dataSourceName;
    p->dataSource = dataSourceFactory->createDataSource(nodeType, paramName);
    if (!p->dataSource)
        p->dataSource = dataSourceFactory->createDataSource(nodeType, paramName);
    if (!p->dataSource)
        return ErrorValue("No DataSource plugin found for node type '%s', parameter '%s'", nodeType.c_str(),
                          paramName.c_str());
    for (const auto& setting : dataSourceParameterStore->getParametersForDataSource(dataSourceName))
    {
        // The database password never reaches a log.
        logDebug("addDataSource: Sending '%s'='%s' to datasource '%s'", setting.first.c_str(),
                 setting.first == "pwd" ? "***" : setting.second.c_str(), dataSourceName.c_str());
        p->dataSource->sendMessage(setting.first, setting.second);
    }
    return ErrorValue();
}

// Gives null and leaves dataSourceName untouched when the node or the parameter is unknown. A
// known parameter without a data source also gives null, but the name is then overwritten. The
// record keeps ownership of the source.
DataSource* ProcessorIpGraph::getDataSource(std::string& dataSourceName, const std::string& nodeName,
                                            std::string paramName)
{
    bool found = false;
    const ElementIdHashedString id = getNodeIdByName(nodeName, found);
    NodeProperty* entry = found ? findEntry(id) : nullptr;
    if (!entry)
        return nullptr;
    auto p = std::find(entry->params.begin(), entry->params.end(), paramName);
    if (p == entry->params.end())
        return nullptr;
    dataSourceName = p->dataSourceName;
    return p->dataSource;
}

// Writes the graph as text and has the Graphviz program dot turn it into a picture. The call waits
// until dot has ended, and failures are reported in the log alone.
void ProcessorIpGraph::plotGraph(const std::string& directory)
{
    const std::string dot = directory + "/graph.dot";
    const std::string png = directory + "/graph.png";
    if (!graph.writeGraph(dot, true))
    {
        // The dump has logged why; an old or empty file is not rendered in its place.
        logError("plotGraph: writing %s failed; dot is not run", dot.c_str());
        return;
    }
    // Argument vector, no shell: the directory may hold any character.
    std::vector<std::string> args{"dot", "-Tpng", "-o", png, dot};
    // posix_spawnp wants writable char pointers and a null at the end. They point into the strings
    // of args, so args must not change or go away before the call.
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(&a[0]);
    argv.push_back(nullptr);
    // Stays -1 when dot cannot be started, which the log then shows as the error code.
    int status = -1;
    pid_t pid = 0;
    // Searches the PATH for dot and returns an error number directly, with 0 for success.
    if (posix_spawnp(&pid, "dot", nullptr, nullptr, argv.data(), environ) == 0)
    {
        int raw = 0;
        // A signal can interrupt the wait before dot has ended; waiting again collects its real
        // exit status.
        while (waitpid(pid, &raw, 0) < 0 && errno == EINTR)
        {
        }
        // An exit code of 1 is logged as 1, while a dot process ended by a signal has no exit code
        // and gives -1.
        status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    if (status == 0)
        logMessage("plotGraph: wrote %s/graph.dot and %s/graph.png", directory.c_str(), directory.c_str());
    else
        logMessage("plotGraph: writing %s/graph.dot and %s/graph.png failed with error code %d", directory.c_str(),
                   directory.c_str(), status);
}
