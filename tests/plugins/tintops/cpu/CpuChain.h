#ifndef TESTS_PLUGINS_TINTOPS_CPU_CPUCHAIN_H
#define TESTS_PLUGINS_TINTOPS_CPU_CPUCHAIN_H

// A source and one colour node of the plug-in in a real graph; optionally a second consumer of
// the source, so that the colour node's input is shared.

#include "IpGraph/Graph.h"
#include "IpGraph/RenderState.h"
#include "tests/plugins/tintops/support/TintOpsPluginFixture.h"
#include "tests/plugins/tintops/support/TintOpsTestSupport.h"

#include <memory>
#include <string>

class CpuChainTest : public TintOpsPluginTest
{
protected:
    // Source -> node; with `shared` the source also feeds a second node of the same type.
    Node* chain(const std::string& type, const Ravell::img<unsigned short>& input, bool shared = false)
    {
        source.reset(new tintops::ImageSource("src", input));
        node = cpuNode(type, "n");
        EXPECT_NE(node, nullptr);
        graph.connect(source.get(), "out", node.get(), "in");
        if (shared)
        {
            other = cpuNode(type, "other");
            graph.connect(source.get(), "out", other.get(), "in");
        }
        return node.get();
    }

    // Sends a message through the graph; the reply type must be 0.
    void set(const std::string& name, const boost::any& value)
    {
        bool changed = false;
        graph.sendMsg(node->getId(), std::make_pair(name, value), changed);
    }

    // The striped nodes need a threading model before they can process.
    void sendThreadingDefaults(int threads = 1, const std::string& model = "default")
    {
        set("setThreadingModel", std::string(model));
        set("setNumCpuThreads", threads);
    }

    Ravell::img<unsigned short> run()
    {
        RenderState state(0, 1);
        node->setDirty();
        graph.process(node.get(), "out", &state);
        return tintops::copyOf(tintops::outputOf(*node));
    }

    // The error text of a run.
    std::string failure()
    {
        return tintops::thrownBy([&] { run(); });
    }

    bool outputIsInputMemory() { return tintops::outputOf(*node).m_planes[0][0] == source->producedData; }

    Graph graph;
    std::unique_ptr<tintops::ImageSource> source;
    std::unique_ptr<Node> node;
    std::unique_ptr<Node> other;
};

#endif
