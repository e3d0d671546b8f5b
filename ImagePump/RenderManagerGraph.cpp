// Graph operations of the render manager: every change goes to all processors in creation order
// and stops at the first failing one; every query reads the first processor.

#include "ImagePump/ProcessorMetaGraph.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/StringAsList.h"
#include "foundation/XmlInput.h"

#include <boost/thread/locks.hpp>
#include <tinyxml.h>

// Carries graph edits and queries to the processors, each of which has a graph of its own. Most
// edits lock engineMutex and hand a lambda to forEachProcessor, which holds one processing mutex
// at a time and so waits for that processor's frame to end. Nothing is rolled back: if index 1 of
// four processors fails, failedAt is 1, processor 0 keeps the change and 2 and 3 never get it;
// without a failure failedAt equals the processor count. XML loading takes its own path through
// parseIntoProcessors, and the mode setters write their flags directly.
template <typename Op>
ErrorValue RenderManager::forEachProcessor(Op op, size_t& failedAt)
{
    ErrorValue result;
    failedAt = processors.size();
    for (size_t i = 0; i < processors.size(); ++i)
    {
        boost::lock_guard<boost::mutex> processing(processors[i]->getProcessingMutex());
        result = op(processorAt(i));
        if (result.isError())
        {
            failedAt = i;
            break;
        }
    }
    return result;
}

// Without processors this succeeds silently: nothing is added and no message is logged. The
// success message appears only once every processor has the node.
ErrorValue RenderManager::addNode(const std::string& type, const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return ErrorValue();
    size_t failed = 0;
    ErrorValue result = forEachProcessor([&](ProcessorMetaGraph* p) { return p->addNode(type, id); }, failed);
    if (result.isError())
    {
        logError("addNode: Could not add node of type '%s': %s", type.c_str(), result.getMsg().c_str());
        return result.propagate("Error adding node");
    }
    logMessage("addNode: Added %s node (ID: %s)", type.c_str(), id.c_str());
    return result;
}

// Each processor also removes the transition nodes that feed the deleted node, so callers name
// only the node itself.
ErrorValue RenderManager::deleteNode(const std::string& type, const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return ErrorValue();
    size_t failed = 0;
    ErrorValue result = forEachProcessor([&](ProcessorMetaGraph* p) { return p->deleteNode(type, id); }, failed);
    if (result.isError())
    {
        logError("deleteNode: Could not delete node of type '%s': %s", type.c_str(), result.getMsg().c_str());
        return result.propagate("Error deleting node");
    }
    logMessage("deleteNode: Deleted %s node (ID: %s)", type.c_str(), id.c_str());
    return result;
}

// A failure is returned but, unlike in addNode, not logged here. The processors insert transition
// nodes themselves where a connection may cross between CPU and GPU, so the caller gives just the
// two real end points.
ErrorValue RenderManager::connectNodes(const NodeConnection& c)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return ErrorValue();
    size_t failed = 0;
    ErrorValue result = forEachProcessor([&](ProcessorMetaGraph* p) { return p->connectNodes(c); }, failed);
    if (result.isError())
        return result.propagate("Error connecting nodes");
    logMessage("connectNodes: Connected %s node port %s with %s node port %s", c.sourceNode.c_str(),
               c.sourcePort.c_str(), c.destinationNode.c_str(), c.destinationPort.c_str());
    return result;
}

// Takes the same four names as connectNodes and, like it, succeeds without doing anything when
// there are no processors.
ErrorValue RenderManager::disconnectNodes(const NodeConnection& c)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return ErrorValue();
    size_t failed = 0;
    ErrorValue result = forEachProcessor([&](ProcessorMetaGraph* p) { return p->disconnectNodes(c); }, failed);
    if (result.isError())
        return result.propagate("Error disconnecting nodes");
    logMessage("disconnectNodes: Disconnected %s node port %s from %s node port %s", c.sourceNode.c_str(),
               c.sourcePort.c_str(), c.destinationNode.c_str(), c.destinationPort.c_str());
    return result;
}

// Every processor receives the same master pointer, not one of its own. No check for an empty
// processor list is needed, as forEachProcessor then returns a result without error.
ErrorValue RenderManager::enslaveNode(const std::string& masterPort, const std::string& type, const std::string& id,
                                      DataSourceV2* master)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    size_t failed = 0;
    ErrorValue result =
        forEachProcessor([&](ProcessorMetaGraph* p) { return p->enslaveNode(masterPort, type, id, master); }, failed);
    // Here propagate extends result in place, so the error returned below carries both the
    // processor's text and this one.
    if (result.isError())
        result.propagate("Error enslaving node %s (ID: %s) to MasterControl port %s", type.c_str(), id.c_str(),
                         masterPort.c_str());
    return result;
}

// Counterpart of enslaveNode; it needs no master pointer because the port and the node identify
// the link.
ErrorValue RenderManager::unslaveNode(const std::string& masterPort, const std::string& type, const std::string& id)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    size_t failed = 0;
    ErrorValue result =
        forEachProcessor([&](ProcessorMetaGraph* p) { return p->unslaveNode(masterPort, type, id); }, failed);
    if (result.isError())
        result.propagate("Error unslaving node %s (ID: %s) from MasterControl port %s", type.c_str(), id.c_str(),
                         masterPort.c_str());
    return result;
}

// The parameter and the data source name go to each processor unchanged. An error is logged with
// the processor's own text before the general one is added.
ErrorValue RenderManager::addDataSource(const std::string& type, const std::string& id, const std::string& parameter,
                                        const std::string& dataSourceName)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    size_t failed = 0;
    ErrorValue result = forEachProcessor(
        [&](ProcessorMetaGraph* p) { return p->addDataSource(type, id, parameter, dataSourceName); }, failed);
    if (result.isError())
    {
        logError("addDataSource: Could not add data source for node of type '%s', parameter '%s': %s", type.c_str(),
                 parameter.c_str(), result.getMsg().c_str());
        result.propagate("Error adding data source");
    }
    return result;
}

// The processor list is read here without engineMutex, so initialize must have finished before any
// action runs. The processing mutexes are not recursive either: a thread that already holds one of
// them would block itself here.
ErrorValue RenderManager::executeNodeAction(const std::string& type, const std::string& id,
                                            const std::pair<std::string, boost::any>& action)
{
    // Only the processing mutexes: an action may run while the owner holds the engine mutex.
    size_t failed = 0;
    const ElementIdHashedString node(type, id);
    ErrorValue result =
        forEachProcessor([&](ProcessorMetaGraph* p) { return p->executeNodeAction(node, action); }, failed);
    if (result.isError())
        result.propagate("Error executing action '%s' of node '%s'", action.first.c_str(), type.c_str());
    return result;
}

// Each processor switches targets between two of its frames, so for a short time some processors
// may run with the new targets and others with the old.
ErrorValue RenderManager::setRenderTargets(const std::vector<std::string>& targets)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    size_t failed = 0;
    return forEachProcessor([&](ProcessorMetaGraph* p) { return p->setRenderTargets(targets); }, failed);
}

ErrorValue RenderManager::clearParametersAndRenderTargets()
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    // Targets first, each once its processor has ended the frame it runs: a processor without
    // targets runs no node, so none is sent the emptied store. A node that has not yet had its
    // values (a striped node's threading model, say) would fail on its constructor's.
    size_t failed = 0;
    const ErrorValue result =
        forEachProcessor([](ProcessorMetaGraph* p) { return p->setRenderTargets(std::vector<std::string>()); }, failed);
    // Runs whatever the loop returned. engineMutex is still held, so no setRenderTargets call can
    // hand targets back to a processor between its turn in the loop and this line.
    nodeParameterStore.clear();
    return result;
}

// The mode is stored in each processor's graph and not in the render manager, so processors added
// by a later initialize do not receive it. The same holds for the two setters below.
void RenderManager::setCopyOnlyMode(bool on)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    for (size_t i = 0; i < processors.size(); ++i)
        processorAt(i)->getGraph().copyOnlyMode = on;
}

void RenderManager::setMemoryUsageMode(Graph::MemoryUsage mode)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    for (size_t i = 0; i < processors.size(); ++i)
        processorAt(i)->getGraph().memoryUsage = mode;
}

// The processor and its graph each keep a flag for this, and the two must be set together to
// agree.
void RenderManager::setUnknownNodeMsgIsError(bool on)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    for (size_t i = 0; i < processors.size(); ++i)
    {
        processorAt(i)->strictNodeMessages = on;
        processorAt(i)->getGraph().unknownNodeMsgIsError = on;
    }
}

// Under the engine mutex: the first processor decides, the others follow it.
ErrorValue RenderManager::parseIntoProcessors(TiXmlHandle handle)
{
    TiXmlElement* element = handle.ToElement();
    // Filled by the first parse and reported only if that one fails; what the later parses add is
    // not passed on.
    std::vector<std::string> texts;
    {
        // The inner block releases this mutex before the loop takes the next one, which keeps to
        // one processing mutex at a time.
        boost::lock_guard<boost::mutex> processing(processors[0]->getProcessingMutex());
        if (!processorAt(0)->parseXml(element, texts))
        {
            // With two texts the error starts with "Found 2 error(s)." and then takes up both,
            // each also being logged. The "%s" keeps a percent sign in a text from being read as a
            // format.
            ErrorValue result("Found %d error(s).", static_cast<int>(texts.size()));
            for (const std::string& text : texts)
            {
                logError("setXmlData: %s", text.c_str());
                result.propagate("%s", text.c_str());
            }
            return result;
        }
    }
    for (size_t i = 1; i < processors.size(); ++i)
    {
        boost::lock_guard<boost::mutex> processing(processors[i]->getProcessingMutex());
        processorAt(i)->parseXml(element, texts);
    }
    return ErrorValue();
}

// Returns an error before any graph is touched if the text is malformed or has no usable element.
// The parsed elements belong to the local document and vanish with it on return.
ErrorValue RenderManager::setXmlData(const char* text)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    TiXmlDocument document;
    XmlInput::parse(document, text);
    if (document.Error())
        return ErrorValue("Malformed XML: %s At line %d, col %d", document.ErrorDesc(), document.ErrorRow(),
                          document.ErrorCol());
    TiXmlElement* root = document.RootElement();
    if (!root)
        return ErrorValue("Malformed XML: No root element found");
    // The graph may be the root itself or a direct child of it: <project><ipgraph/></project> is
    // accepted, but an ipgraph one level deeper is not found.
    if (std::string(root->Value()) != "ipgraph")
    {
        root = root->FirstChildElement("ipgraph");
        if (!root)
            return ErrorValue("Malformed XML: No <ipgraph> element found");
    }
    if (processors.empty())
        return ErrorValue("No Processors available");
    return parseIntoProcessors(TiXmlHandle(root));
}

ErrorValue RenderManager::setXmlData(TiXmlHandle handle)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    // Without this check a null element would reach parseXml, which empties the graph, as
    // reloadPlugins does on purpose.
    if (!handle.ToElement())
        return ErrorValue("XML handle is NULL");
    if (processors.empty())
        return ErrorValue("No Processors available");
    ErrorValue result = parseIntoProcessors(handle);
    if (!result.isError())
    {
        // The memory report is one text with line breaks; it is split so that each line becomes a
        // debug entry of its own.
        Kivo::StringAsList lines(Kivo::Memory::MemoryManager::instance().print(), '\n');
        for (size_t i = 0; i < lines.size(); ++i)
            logDebug(" %s", lines.getItem(i).c_str());
    }
    return result;
}

// Without processors the caller still gets a valid element, holding just the version attribute.
// TiXmlHandle does not own what it points to, so the caller has to delete the element or link it
// into a document.
TiXmlHandle RenderManager::createXmlData()
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    TiXmlElement* element = new TiXmlElement("ipgraph");
    element->SetAttribute("version", "1.0");
    if (!processors.empty())
    {
        boost::lock_guard<boost::mutex> processing(processors[0]->getProcessingMutex());
        processorAt(0)->createGraphXmlData(element);
    }
    return TiXmlHandle(element);
}

// The node belongs to the first processor's graph and the lock ends on return, so the pointer is
// good only until that node is deleted or the graph is replaced. A change made through it does not
// reach the other processors' nodes.
Node* RenderManager::findNodeById(ElementIdHashedString id)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    return processors.empty() ? nullptr : processorAt(0)->findNode(id);
}

// The list is the caller's, but the nodes in it stay with the first processor, with the same
// limits as in findNodeById.
std::vector<Node*> RenderManager::findNodesByType(const std::string& type)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    std::vector<Node*> found;
    if (!processors.empty())
        processorAt(0)->findNodesByType(type, found);
    return found;
}

std::vector<ElementIdHashedString> RenderManager::getInputNodes()
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return std::vector<ElementIdHashedString>();
    boost::lock_guard<boost::mutex> processing(processors[0]->getProcessingMutex());
    // The returned list is built before the two locks are released, so it stays valid whatever
    // later happens to the graph.
    return processorAt(0)->getRootNodes();
}

// Without processors info is left exactly as the caller passed it.
void RenderManager::getGraphInfo(GraphInfo& info)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (!processors.empty())
        processorAt(0)->getGraphInfo(info);
}

void RenderManager::plotGraph(const std::string& directory)
{
    boost::lock_guard<boost::mutex> lock(engineMutex);
    if (processors.empty())
        return;
    // Keeps the graph from being edited or run while it is written out; a frame in progress on the
    // first processor delays the call.
    boost::lock_guard<boost::mutex> processing(processors[0]->getProcessingMutex());
    processorAt(0)->plotGraph(directory);
}
