#ifndef TESTS_PLUGINS_LOOK_SUPPORT_LOOKGRAPH_H
#define TESTS_PLUGINS_LOOK_SUPPORT_LOOKGRAPH_H

// A source node with chosen metadata, a graph around one look node and the host's side of the
// node message hub, for the look node tests.

#include "IpGraph/Graph.h"
#include "IpGraph/RenderState.h"
#include "NodeCommunication/NodeComHub.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "tests/plugins/sensorcurves/support/Images.h"

#include <memory>
#include <string>
#include <vector>

namespace looktest
{
// Hands out a fresh copy of its image and its metadata on every run.
class MetaImageSource : public curvetest::ImageSource
{
public:
    MetaImageSource(const std::string& name, const Ravell::img<unsigned short>& image, const MetaDataMap& map)
        : curvetest::ImageSource(name, image), metadata(map)
    {
    }
    void process(NodePortOut* port, RenderState* state) override
    {
        curvetest::ImageSource::process(port, state);
        outPorts[0]->setMetaData(metadata);
    }
    MetaDataMap metadata;
};

// Every message the hub delivers for the nodes it was told to watch, in order.
class HubRecorder
{
public:
    HubRecorder() : channel(&hub)
    {
        subscriber = hub.registerAsSubscriber();
        hub.onNodeMessage(
            [this](const ElementIdHashedString&, int, NodeMessageList list)
            {
                for (const NodeMessage& m : list)
                    messages.push_back(m);
            });
    }
    void watch(Node& node)
    {
        node.setComChannel(&channel);
        EXPECT_FALSE(hub.subscribe(subscriber, node.getId()).isError());
    }
    // "name=text" for every message with a text value.
    std::vector<std::string> texts() const
    {
        std::vector<std::string> out;
        for (const NodeMessage& m : messages)
            if (const std::string* s = boost::any_cast<std::string>(&m.second))
                out.push_back(m.first + "=" + *s);
        return out;
    }

    NodeComHub hub{nullptr};
    NodeComChannel channel;
    int subscriber = 0;
    std::vector<NodeMessage> messages;
};

// source -> node, processed on demand.
class Chain
{
public:
    Chain(Node& node, const Ravell::img<unsigned short>& input, const MetaDataMap& metadata = MetaDataMap())
        : node(node), source(new MetaImageSource("src", input, metadata))
    {
        graph.connect(source.get(), "out", &node, "in");
    }
    ~Chain() { graph.disconnect(source.get(), "out", &node, "in"); }

    // A failure is a test failure, then thrown on.
    Ravell::img<unsigned short> run(bool mustSucceed = true)
    {
        RenderState state(0, 1);
        node.setDirty();
        try
        {
            graph.process(&node, "out", &state);
        }
        catch (const ErrorValue& e)
        {
            if (mustSucceed)
                ADD_FAILURE() << e.getMsg();
            throw;
        }
        return curvetest::copyOf(curvetest::outputOf(node));
    }
    std::string failure()
    {
        return curvetest::thrownBy([&] { run(false); });
    }
    bool outputIsInputMemory() { return curvetest::outputOf(node).m_planes[0][0] == source->producedData; }

    Graph graph;
    Node& node;
    std::unique_ptr<MetaImageSource> source;
};
} // namespace looktest

#endif
