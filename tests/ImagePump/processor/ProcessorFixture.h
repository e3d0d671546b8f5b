/*
 * Builds a complete processor for each test and offers short helpers to fill and question it.
 * SetUp loads the test plug-in and then creates the factory, the stores and the hub in the order
 * in which they depend on each other, ending with the processor, which receives raw pointers to
 * them. Tests build a graph with add, connect, chain or parse, and read back what the nodes
 * received through messages and last.
 */
#ifndef TESTS_IMAGEPUMP_PROCESSOR_PROCESSORFIXTURE_H
#define TESTS_IMAGEPUMP_PROCESSOR_PROCESSORFIXTURE_H

// A graph processor over the engine's real stores and factories, with the processor test
// plug-in loaded through the plug-in manager from a scratch directory.

#include "tests/support/TintwerkTestPaths.h"
#include "DataSourcePlugins/DataSourcePluginManager.h"
#include "ImageInput/InputManager.h"
#include "ImageLuMaLu/ImageLuMaLuFactory.h"
#include "ImageOutput/ImageDefinition.h"
#include "ImagePump/DataSourceFactory.h"
#include "ImagePump/DataSourceParameterStore.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/PluginManager.h"
#include "ImagePump/ProcessorIpGraph.h"
#include "NodeCommunication/NodeComHub.h"
#include "Scripts/ScriptManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <memory>
#include <string>
#include <vector>

class ProcessorTest : public testing::Test
{
protected:
    void SetUp() override
    {
        testsupport::stagePlugin(std::string(TEST_NODE_PLUGIN_DIR) + "/libtnp_processor.so", dir.path(),
                                 "libprocessor.so");
        std::vector<std::string> errors;
        ErrorValue e = plugins.loadPlugins(dir.path(), errors);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        // The plug-in keeps the counters that messages and last read, so they are reset before a
        // node exists.
        plugins.getPlugin("PPass")->queryAttribute("reset");
        // Each object below takes a pointer or reference to one made before it, so the order
        // cannot be changed freely.
        factory.reset(new NodeFactory(plugins));
        store.reset(new NodeParameterStore(factory.get()));
        dispatcher.reset(new NodeStorageDispatcher(store.get()));
        hub.reset(new NodeComHub(dispatcher.get()));
        dataSources.reset(new DataSourceFactory(dataSourcePlugins));
        inputs.reset(new InputManager(&monitor));
        processor = makeProcessor();
    }

    void TearDown() override
    {
        // Members of a derived fixture are destroyed before those of this class, so a processor
        // left to its destructor would outlive, for instance, the render output signal it points
        // to.
        processor.reset();
        second.reset();
    }

    std::unique_ptr<ProcessorIpGraph> makeProcessor()
    {
        // Processors made here share one parameter store and one hub, so a value stored for a node
        // is seen by both.
        return std::unique_ptr<ProcessorIpGraph>(
            new ProcessorIpGraph(factory.get(), dataSources.get(), &lumalus, store.get(), &dataSourceSettings, &scripts,
                                 inputs.get(), &monitor, nullptr, hub.get(), Ravell::Alignment(), allocator));
    }

    // Messages received by the node of that name since the fixture started.
    int messages(const std::string& node)
    {
        // The text is passed on as given, so a key such as run:job works as well as a node name.
        return boost::any_cast<int>(plugins.getPlugin("PPass")->queryAttribute("count:" + node));
    }
    boost::any last(const std::string& node, const std::string& message)
    {
        return plugins.getPlugin("PPass")->queryAttribute("last:" + node + ":" + message);
    }

    void add(const std::string& type, const std::string& name)
    {
        ErrorValue e = processor->addNode(type, name);
        // A fatal assertion leaves this helper, not the test that called it.
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }
    void connect(const std::string& from, const std::string& to, const std::string& out = "out",
                 const std::string& in = "in")
    {
        ErrorValue e = processor->connectNodes(NodeConnection{from, out, to, in});
        ASSERT_FALSE(e.isError()) << e.getMsg();
    }
    // src (PSource) -> pass (PPass) -> value (PValue)
    void chain()
    {
        add("PSource", "src");
        add("PPass", "pass");
        add("PValue", "value");
        connect("src", "pass");
        connect("pass", "value", "out", "in");
    }

    bool parse(const std::string& text, std::vector<std::string>& errors, ProcessorIpGraph* target = nullptr)
    {
        TiXmlDocument doc;
        doc.Parse(text.c_str());
        // Catches a typing error in the test's XML before it looks like a processor error.
        EXPECT_FALSE(doc.Error()) << doc.ErrorDesc();
        return (target ? target : processor.get())->parseXml(doc.RootElement(), errors);
    }

    // Destruction runs in reverse order, so plugins outlives the factory and stores built on it,
    // and dir outlives plugins.
    testsupport::LogLines log;
    testsupport::PluginDir dir;
    PluginManager plugins;
    DataSourcePluginManager dataSourcePlugins;
    std::unique_ptr<NodeFactory> factory;
    std::unique_ptr<NodeParameterStore> store;
    std::unique_ptr<NodeStorageDispatcher> dispatcher;
    std::unique_ptr<NodeComHub> hub;
    std::unique_ptr<DataSourceFactory> dataSources;
    DataSourceParameterStore dataSourceSettings;
    ImageLuMaLuFactory lumalus;
    ScriptManager scripts;
    PerformanceMonitor monitor;
    std::unique_ptr<InputManager> inputs;
    Kivo::Memory::StandardMemAllocator allocator;
    std::unique_ptr<ProcessorIpGraph> processor;
    std::unique_ptr<ProcessorIpGraph> second;
};

#endif
