// One frame: stored messages re-sent, source nodes' input sequences, the graph passes.

#include "DataSourcePlugins/DataSource.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/DataSourceV2.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "IpGraph/Node.h"
#include "IpGraph/RootNode.h"
#include "foundation/HighPerfTimer.h"

#include <boost/thread/locks.hpp>

#include <algorithm>
#include <memory>
#include <set>

namespace
{
// Renders one frame by bringing the nodes up to date with their stored messages and then running
// the graph once per render target. process first marks changed source nodes dirty, then has
// sendNodeMessages deliver the parameters of each node; a message that changes an input refreshes
// the input sequences and starts the round again. Only a round that ends without such a change
// leads to the graph passes, whose result and timings go to dispatchOutput. executeNodeAction uses
// the same delivery outside a frame. Internal failures travel as thrown ErrorValue objects and are
// turned into return values at the public entry points.
std::string anyAsText(const boost::any& value, const std::string& param, const ElementIdHashedString& node)
{
    // The pointer form of any_cast gives null for another type instead of throwing, which lets the
    // message below name the parameter and the node.
    if (const std::string* text = boost::any_cast<std::string>(&value))
        return *text;
    throw ErrorValue("Value of parameter '%s' of node %s is no text and cannot be translated", param.c_str(),
                     node.asText().c_str());
}
} // namespace

// Renders and dispatches the frame request.jobFrame. Exceptions from the message round and the
// graph passes are caught and become an error result, so the output stage is still reached after
// them.
ErrorValue ProcessorIpGraph::process(const ImageDefinition& request)
{
    ErrorValue result;
    Graph::ProcessStatistic statistic;
    // Held until the return, so a second frame on this processor waits for rendering and output
    // alike. The run scope declared next is destroyed first, while the lock is still held.
    boost::lock_guard<boost::mutex> lock(processingMutex);
    // What the nodes report during this run counts only while the store holds what they were sent.
    const NodeParameterStore::RunScope run(parameterStore);
    const int frame = request.jobFrame;
    Kivo::HighPerfTimer timer;
    timer.cleartime();
    try
    {
        logDebug("process: Processing image number %d", frame);
        preflightResults.clear();
        if (renderTargets.empty())
        {
            result.setError(frame, "No render targets have been set");
        }
        else
        {
            bool restart = true;
            // Whether a source node of this graph reads a sequence of the input manager.
            bool sequenced = true;
            // Each round rebuilds the node order and repeats the dirty check, because a changed
            // input may alter what the source nodes have to deliver.
            while (restart)
            {
                restart = false;
                std::vector<Node*> order;
                std::set<Node*> seen;
                for (const RenderTarget& t : renderTargets)
                    for (Node* n : graph.getProcessOrder(t.node, t.port))
                        if (seen.insert(n).second || renderTargets.size() < 2)
                            order.push_back(n);

                Kivo::HighPerfTimer step;
                step.cleartime();
                // Reset per round, so the value used for locking after the loop comes from the
                // final round.
                sequenced = false;
                for (Node* n : order)
                {
                    NodeProperty* entry = findEntry(n->getId());
                    if (!entry || !entry->isRootNode)
                        continue;
                    // Source nodes that have no sequence at the input manager are left alone here;
                    // they neither get marked dirty nor cause the sequence lock to be taken.
                    if (!inputManager || !inputManager->hasRootSequence(n->getId()))
                        continue;
                    sequenced = true;
                    if (internalInputChanged(n))
                        graph.setGraphDirty(n);
                }
                logDebug("process: BENCH Setting graph dirty %.2f ms", step.diff_msec());

                // Read once per round and passed to each node, which spares a store lookup per
                // node and gives all of them the same wildcard messages.
                const Messages wildcard = parameterStore->getParametersForNode(ElementIdHashedString("*", "*"));
                for (Node* n : order)
                {
                    NodeProperty* entry = findEntry(n->getId());
                    if (!entry)
                        continue;
                    bool inputChanged = false;
                    sendNodeMessages(entry, wildcard, request, inputChanged);
                    if (inputChanged)
                    {
                        // The sequences must match the new input before the next round asks the
                        // source nodes whether it changed. The rest of the nodes get their
                        // messages in that next round.
                        result = updateInputSequences();
                        if (result.isError())
                            throw result;
                        restart = true;
                        break;
                    }
                }
            }

            // The sequence lock keeps frame moves out while source nodes read their sequences'
            // current frames; it is exclusive, so workers whose sources read no sequence (file
            // and job inputs) would only queue behind each other on it without guarding anything.
            std::unique_ptr<InputManager::SequenceLocker> sequenceLock;
            // The lock lives to the end of this block, so it covers all graph passes and is
            // released before the output stage.
            if (inputManager && sequenced)
                sequenceLock.reset(new InputManager::SequenceLocker(inputManager));
            logDebug("process: BENCH Sending messages to nodes %.2f ms", timer.diff_msec());

            RenderState state(frame, 0);
            // One pass per target, with the same state object for the whole frame.
            for (const RenderTarget& t : renderTargets)
            {
                logDebug("process: === Graph START %s ===", t.node->getId().asText().c_str());
                graph.process(t.node, t.port, &state, nullptr);
                logDebug("process: === Graph END %s  ===", t.node->getId().asText().c_str());
                const Graph::ProcessStatistic& pass = graph.statistic;
                logDebug("process: BENCH Graph: Total Graph time %.2f ms, details follow:", pass.totalSeconds * 1000);
                logDebug("process: BENCH Graph: setup %.2f ms", pass.setupSeconds * 1000);
                logDebug("process: BENCH Graph: processed %d nodes", pass.processed);
                logDebug("process: BENCH Graph: skipped %d nodes", pass.skipped);
                logDebug("process: BENCH Graph: %d nodes where clean", pass.clean);
                // Node times are summed to show what is left over: a total of 10 ms with 2 ms
                // setup and 7 ms in nodes logs 1 ms as misc.
                double nodeSeconds = 0;
                for (const Graph::NodeStatistic& n : pass.nodeTimes)
                {
                    statistic.nodeTimes.push_back(n);
                    nodeSeconds += n.seconds;
                    logDebug("process: BENCH Graph Node %s: %.2f ms", n.nodeName.c_str(), n.seconds * 1000);
                }
                logDebug("process: BENCH Graph misc %.2f ms",
                         (pass.totalSeconds - pass.setupSeconds - nodeSeconds) * 1000);
            }
        }
    }
    catch (const ErrorValue& e)
    {
        result = e;
        // A thrown ErrorValue that carries no error would otherwise make an aborted frame look
        // successful.
        if (!result.isError())
            result.setError("Unknown error");
    }
    catch (...)
    {
        result.setError("Unknown exception");
    }
    if (result.isError())
    {
        // Rebuilt from the message alone so that the error carries the frame number, whichever
        // step raised it.
        result = ErrorValue().setError(frame, result.getMsg());
        logError("process: Error processing frame %d: %s", frame, result.getMsg().c_str());
    }

    Kivo::HighPerfTimer outputTimer;
    outputTimer.cleartime();
    // Called for failed frames too, so the receivers of the render output learn about the error.
    ErrorValue dispatched = dispatchOutput(request, result, statistic);
    logDebug("process: BENCH Generating output %.2f ms", outputTimer.diff_msec());
    // An output error is reported only when rendering succeeded; otherwise the rendering error,
    // the earlier cause, is kept.
    if (!result.isError() && dispatched.isError())
        result = dispatched;
    logDebug("process: Processing image number %d finished", frame);
    return result;
}

// Delivers the stored messages to one node, from the most specific to the most general: its own,
// those for its type, then the wildcards. Sets inputChanged and stops early when a message changes
// the node's input, so the caller has to start over to deliver the rest.
void ProcessorIpGraph::sendNodeMessages(const NodeProperty* entry, const Messages& wildcardMessages,
                                        const ImageDefinition& request, bool& inputChanged)
{
    inputChanged = false;
    Node* node = entry->node;
    const ElementIdHashedString id = node->getId();
    const std::string& type = entry->type;

    NodeMessageMapping mapping;
    nodeFactory->getMessageMapping(type, mapping);

    // The store is shared by every worker of the render manager, so another frame may replace the
    // stored file name before it is read back below; this frame's own name is sent in its place.
    std::string fileNameMessage;
    if (type == "JobInput" || type == "SequenceInput")
    {
        logDebug("sendNodeMessages: Found JobInput or SequenceInput");
        // The mapping goes from parameter name to a pair of message name and type code. An input
        // node without a file name message could not be told which image to read.
        if (!mapping.count("filename"))
            throw ErrorValue("Internal error: %s node found, but no 'filename' message", type.c_str());
        if (request.sequenceName[0] != '\0')
        {
            logDebug("sendNodeMessages: Using input file name '%s'", request.sequenceName);
            // The frame's own input, no edit: the reports of this run and of the others count.
            parameterStore->addRunInput(id, Message("filename", std::string(request.sequenceName)));
            fileNameMessage = mapping.at("filename").first;
            // An empty message name in the mapping falls back to the parameter name. A non-empty
            // fileNameMessage is also the flag for the replacement below.
            if (fileNameMessage.empty())
                fileNameMessage = "filename";
        }
    }

    // The data sources get their settings first, because translateValue further down is called on
    // them while the messages are being prepared.
    for (const Param& p : entry->params)
        if (p.dataSource)
            for (const auto& s : dataSourceParameterStore->getParametersForDataSource(p.dataSourceName))
                p.dataSource->sendMessage(s.first, s.second);

    Messages messages = parameterStore->getParametersForNode(id);
    if (!fileNameMessage.empty())
    {
        // Wrapped as std::string and not as a character array, since anyAsText accepts only that
        // type if the value has to be translated.
        const boost::any fileName = std::string(request.sequenceName);
        auto own = std::find_if(messages.begin(), messages.end(),
                                [&](const Message& m) { return m.first == fileNameMessage; });
        if (own != messages.end())
            own->second = fileName;
        else
            messages.push_back(Message(fileNameMessage, fileName));
    }
    const Messages forType = parameterStore->getParametersForNode(ElementIdHashedString(type, "*"));
    messages.insert(messages.end(), forType.begin(), forType.end());
    const Messages forAnyType = parameterStore->getParametersForNode(ElementIdHashedString("*", type));
    messages.insert(messages.end(), forAnyType.begin(), forAnyType.end());
    messages.insert(messages.end(), wildcardMessages.begin(), wildcardMessages.end());

    // A node with neither incoming nor outgoing connections is sent its messages directly; the
    // others go through the graph, which can report an input change.
    const bool connected = !entry->connections.empty() || entry->outConnectionCount != 0;
    // Works on a copy, as translation replaces the value. The store keeps the untranslated text,
    // which can then be translated afresh for the next frame.
    for (Message message : messages)
    {
        std::string param;
        // Messages carry the message name while the records in entry->params go by parameter name,
        // so the mapping is searched backwards. Without a match the message is sent on
        // untranslated.
        for (const auto& m : mapping)
        {
            if (m.second.first == message.first)
            {
                param = m.first;
                break;
            }
        }
        if (!param.empty())
        {
            auto p = std::find(entry->params.begin(), entry->params.end(), param);
            if (p != entry->params.end())
            {
                // A master control takes precedence over a data source. Only these two cases
                // require a text value; typed numbers of ordinary parameters pass unchanged.
                if (p->masterControl && p->masterControl->master)
                    message.second = p->masterControl->master->translateValue(p->masterControl->masterPort, type, param,
                                                                              anyAsText(message.second, param, id));
                else if (p->dataSource)
                    message.second = p->dataSource->translateValue(anyAsText(message.second, param, id));
            }
        }

        if (!connected)
        {
            Node::MsgReply reply = node->receiveMsg(message);
            if ((reply.type == Node::MsgUnknown && strictNodeMessages) || reply.type == Node::MsgFailed)
                throw reply;
        }
        else
        {
            graph.sendMsg(id, message, inputChanged);
        }
        if (inputChanged)
            return;
    }
}

// Meant only for entries marked as root nodes. For another node class the cast gives null and the
// call ends in an exception.
bool ProcessorIpGraph::internalInputChanged(Node* node)
{
    if (RootNode* root = dynamic_cast<RootNode*>(node))
        return root->inputChanged();
    throw ErrorValue("Can haz no RootNode");
}

std::vector<ElementIdHashedString> ProcessorIpGraph::getRootNodes()
{
    std::vector<ElementIdHashedString> ids;
    for (const RenderTarget& t : renderTargets)
    {
        logDebug("RenderTarget: Node %s", t.asText().c_str());
        for (Node* n : graph.getRootNodes(t.node, t.port))
            ids.push_back(n->getId());
    }
    // Several targets can lead back to the same source node. std::unique removes only neighbouring
    // duplicates, so the ids have to be sorted first.
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

ErrorValue ProcessorIpGraph::updateInputSequences()
{
    try
    {
        const std::vector<ElementIdHashedString> roots = getRootNodes();
        // The activator is a scoped object that ends with this statement; all its work is done by
        // its constructor and destructor.
        if (inputManager)
            InputManager::RootNodeActivator activate(inputManager, roots);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

ErrorValue ProcessorIpGraph::executeNodeAction(const ElementIdHashedString& id, const Message& action)
{
    logMessage("executeNodeAction: Node %s, action %s", id.asText().c_str(), action.first.c_str());
    NodeProperty* entry = findEntry(id);
    if (!entry)
        return ErrorValue("Node '%s' not found.", id.asText().c_str());
    try
    {
        bool ignored = false;
        // The node first gets its current parameters, so the action works with the stored values
        // even if no frame has run since they changed. An input change is ignored, as no graph
        // pass follows.
        sendNodeMessages(entry, parameterStore->getParametersForNode(ElementIdHashedString("*", "*")),
                         ImageDefinition(), ignored);
        return entry->node->executeAction(action);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
}
