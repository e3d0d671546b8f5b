/*
 * Checks how the manager passes graph edits, XML documents, plug-in reloads and settings on to its
 * processors. The tests call initialize directly instead of the fixture's start, so no pool is
 * started and a change can be checked as soon as its call returns. Each processor holds a graph of
 * its own, which is why many checks look at every processor and not just at the manager's answer.
 * Message texts and log lines are compared as well, so rewording one in the manager breaks a test
 * here.
 */
#include "tests/ImagePump/rendermanager/RenderManagerFixture.h"

#include "IpGraph/Node.h"

#include <tinyxml.h>

TEST_F(RenderManagerTest, InitializeNeedsAGpuWindowUnlessGpuIsDisabled)
{
    // A second manager beside the fixture's, on which disableGpuSupport was not called. The failed
    // initialize must leave no processor behind.
    RenderManager withGpu;
    EXPECT_EQ(withGpu.initialize(1, Kivo::Memory::ManagedMemAllocator()).getMsg(), "GPU window has not been set.");
    EXPECT_TRUE(withGpu.getProcessors().empty());

    // initialize appends instead of replacing: two calls for one processor each give 1 + 1 = 2.
    ASSERT_FALSE(manager->initialize(1, Kivo::Memory::ManagedMemAllocator()).isError());
    ASSERT_FALSE(manager->initialize(1, Kivo::Memory::ManagedMemAllocator()).isError());
    EXPECT_EQ(manager->getProcessors().size(), 2u);
    EXPECT_EQ(processor(0)->getGpu(), nullptr);
}

TEST_F(RenderManagerTest, GraphOperationsWithoutProcessorsDoNothing)
{
    log.clear();
    // With no processor to take the node, addNode still reports success but logs nothing, and the
    // lookup below finds no node. setXmlData, in contrast, returns an error.
    EXPECT_FALSE(manager->addNode("JobInput", "a").isError());
    EXPECT_EQ(log.countContaining("addNode"), 0);
    EXPECT_EQ(manager->setXmlData("<ipgraph/>").getMsg(), "No Processors available");
    TiXmlHandle handle = manager->createXmlData();
    ASSERT_NE(handle.ToElement(), nullptr);
    EXPECT_STREQ(handle.ToElement()->Value(), "ipgraph");
    EXPECT_STREQ(handle.ToElement()->Attribute("version"), "1.0");
    EXPECT_EQ(handle.ToElement()->FirstChild(), nullptr);
    // The element returned by createXmlData belongs to the caller. It is a bare root with its
    // version even when there is no graph to describe.
    delete handle.ToElement();
    EXPECT_EQ(manager->findNodeById(ElementIdHashedString("JobInput", "a")), nullptr);
    EXPECT_TRUE(manager->getInputNodes().empty());
}

// Every processor gets each change; a failure names its context and logs its line once.
TEST_F(RenderManagerTest, ChangesReachEveryProcessor)
{
    ASSERT_FALSE(manager->initialize(2, Kivo::Memory::ManagedMemAllocator()).isError());
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    ASSERT_FALSE(manager->addNode("PPass", "pass").isError());
    EXPECT_TRUE(log.has("MSG: RenderManager::addNode: Added PPass node (ID: pass)"));
    log.clear();
    // The ID is taken in both graphs, yet the caller sees one message: the context first, then the
    // cause on a line of its own.
    ErrorValue e = manager->addNode("PPass", "pass");
    EXPECT_EQ(e.getMsg(), "Error adding node\n  - Node ID 'pass' is not unique");
    EXPECT_EQ(log.countContaining("addNode: Could not add node of type 'PPass'"), 1);

    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "pass", "in"}).isError());
    EXPECT_TRUE(log.has("MSG: RenderManager::connectNodes: Connected src node port out with pass node port in"));
    for (size_t i = 0; i < 2; ++i)
    {
        // Asks each processor for its own graph, since the manager's answer alone would not show
        // that the second one was changed too.
        GraphInfo info;
        processor(i)->getGraphInfo(info);
        EXPECT_EQ(info.nodes.size(), 2u);
        ASSERT_EQ(info.connections.size(), 1u);
        EXPECT_EQ(info.connections[0].sourceNode, "src");
        EXPECT_TRUE(processor(i)->getTransitionNodes().empty());
    }
    EXPECT_NE(manager->findNodeById(ElementIdHashedString("PPass", "pass")), nullptr);
    // Two processors hold a JobInput node each, but the manager reports the node once, not once
    // per processor.
    EXPECT_EQ(manager->findNodesByType("JobInput").size(), 1u);

    EXPECT_TRUE(manager->setRenderTargets({"nothere"}).isError());
    ASSERT_FALSE(manager->setRenderTargets({"pass"}).isError());
    // The target is pass, and the input node reported is src, which feeds it.
    ASSERT_EQ(manager->getInputNodes().size(), 1u);
    EXPECT_EQ(manager->getInputNodes()[0].name(), "src");

    // No node is called ghost, so the action fails. Only the start of the message is compared,
    // which leaves the cause behind it free to change.
    e = manager->executeNodeAction("PPass", "ghost", std::make_pair(std::string("poke"), boost::any()));
    EXPECT_EQ(e.getMsg().find("Error executing action 'poke' of node 'PPass'"), 0u);

    // The node is unlinked and replaced as render target before it is deleted, so nothing in the
    // graph refers to it any more. Deleting it a second time is an error.
    ASSERT_FALSE(manager->disconnectNodes(NodeConnection{"src", "out", "pass", "in"}).isError());
    ASSERT_FALSE(manager->setRenderTargets({"src"}).isError());
    ASSERT_FALSE(manager->deleteNode("PPass", "pass").isError());
    EXPECT_EQ(manager->findNodesByType("PPass").size(), 0u);
    EXPECT_TRUE(manager->deleteNode("PPass", "pass").getMsg().find("Error deleting node") == 0);

    manager->setCopyOnlyMode(true);
    manager->setMemoryUsageMode(static_cast<Graph::MemoryUsage>(1));
    // This one call sets two flags, strictNodeMessages on the processor and unknownNodeMsgIsError
    // in its graph, and both are checked below.
    manager->setUnknownNodeMsgIsError(true);
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(processor(i)->getGraph().copyOnlyMode);
        EXPECT_EQ(processor(i)->getGraph().memoryUsage, static_cast<Graph::MemoryUsage>(1));
        EXPECT_TRUE(processor(i)->strictNodeMessages);
        EXPECT_TRUE(processor(i)->getGraph().unknownNodeMsgIsError);
    }
}

// Round trip: a graph built by calls is written as XML, printed to text and read back, followed by
// documents that must be refused.
TEST_F(RenderManagerTest, XmlDocumentsAndTheirFaults)
{
    ASSERT_FALSE(manager->initialize(2, Kivo::Memory::ManagedMemAllocator()).isError());
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    ASSERT_FALSE(manager->addNode("PPass", "pass").isError());
    ASSERT_FALSE(manager->connectNodes(NodeConnection{"src", "out", "pass", "in"}).isError());
    TiXmlHandle written = manager->createXmlData();
    // Takes ownership of the written element, which must live until it is passed in again as a
    // handle below.
    std::unique_ptr<TiXmlElement> element(written.ToElement());
    TiXmlPrinter printer;
    element->Accept(&printer);
    const std::string graph = printer.CStr();

    // Inside <ip>, as the root, and from a parsed handle: every processor gets the graph.
    for (const std::string& text : {"<ip>" + graph + "</ip>", graph})
    {
        // Empties the graphs first. Otherwise the two nodes from before would satisfy the count
        // even if setXmlData did nothing.
        ASSERT_FALSE(manager->reloadPlugins(plugins.path(), "").isError());
        ErrorValue e = manager->setXmlData(text.c_str());
        ASSERT_FALSE(e.isError()) << e.getMsg();
        for (size_t i = 0; i < 2; ++i)
            EXPECT_EQ(processor(i)->getNodeTable().size(), 2u);
    }
    // No reload comes before this call, so the processors still hold nodes with the same IDs, and
    // setting the graph must succeed all the same.
    ASSERT_FALSE(manager->setXmlData(TiXmlHandle(element.get())).isError());
    EXPECT_EQ(manager->setXmlData(TiXmlHandle(static_cast<TiXmlNode*>(nullptr))).getMsg(), "XML handle is NULL");

    // Well-formed XML without a graph gets a message of its own. The next document has an unclosed
    // tag, so it fails in the parser and its message gives the position.
    EXPECT_EQ(manager->setXmlData("<ip><other/></ip>").getMsg(), "Malformed XML: No <ipgraph> element found");
    ErrorValue e = manager->setXmlData("<ipgraph>\n<node id='a'\n</ipgraph>");
    EXPECT_EQ(e.getMsg().find("Malformed XML: "), 0u);
    EXPECT_NE(e.getMsg().find("At line "), std::string::npos);

    log.clear();
    // Three faults: a node without a type, a node without an ID and an unknown element. Reading
    // goes on after each, and with two processors there are still three log lines, not six.
    e = manager->setXmlData("<ipgraph><node id='x'/><node type='PPass'/><bogus/></ipgraph>");
    // Each text is chained in front of the count.
    const std::string count = "\n  - Found 3 error(s).";
    // Guards the subtraction below: with a shorter message the unsigned difference would wrap and
    // substr would throw.
    ASSERT_GT(e.getMsg().size(), count.size());
    EXPECT_EQ(e.getMsg().substr(e.getMsg().size() - count.size()), count) << e.getMsg();
    EXPECT_EQ(log.countContaining("ERR: RenderManager::setXmlData: "), 3);
}

// Reloading drops every graph with its nodes; the graph is set again afterwards.
TEST_F(RenderManagerTest, ReloadPluginsEmptiesTheGraphs)
{
    ASSERT_FALSE(manager->initialize(2, Kivo::Memory::ManagedMemAllocator()).isError());
    ASSERT_FALSE(manager->addNode("JobInput", "src").isError());
    ASSERT_FALSE(manager->addNode("PPass", "pass").isError());
    ASSERT_FALSE(manager->setRenderTargets({"pass"}).isError());
    ASSERT_FALSE(manager->reloadPlugins(plugins.path(), "").isError());
    for (size_t i = 0; i < 2; ++i)
    {
        // The processors themselves survive the reload; just their nodes and render targets are
        // gone.
        EXPECT_TRUE(processor(i)->getNodeTable().empty());
        EXPECT_TRUE(processor(i)->getRenderTargets().empty());
    }
    GraphInfo info;
    manager->getGraphInfo(info);
    EXPECT_TRUE(info.nodes.empty());
    // The ID pass is free again, and the node can be added without another initialize.
    EXPECT_FALSE(manager->addNode("PPass", "pass").isError());
    // The number depends on the plug-ins that are loaded, so it has to follow when a node type is
    // added or removed.
    EXPECT_EQ(manager->getAvailableNodeTypes().size(), 10u);
}

TEST_F(RenderManagerTest, OutputBindingsAndParameterValues)
{
    ASSERT_FALSE(manager->initialize(1, Kivo::Memory::ManagedMemAllocator()).isError());
    RenderOutputSignal a, b;
    log.clear();
    // Two signals for one processor are refused, and the message names both numbers.
    ErrorValue e = manager->setRenderOutputGenerator({&a, &b});
    EXPECT_EQ(e.getMsg(),
              "internal error: Number of RenderOutputSignal instances (2) must match the number of IP threads (1).");
    EXPECT_EQ(log.countContaining("ERR: RenderManager::setRenderOutputGenerator: internal error"), 1);

    ASSERT_FALSE(manager->addNode("PPass", "pass").isError());
    // Both outputs start with values the call could not leave by accident: available must turn
    // false, while the list must keep its entry.
    std::vector<std::string> values{"keep"};
    bool available = true;
    ASSERT_FALSE(manager->getAvailableParameterValues("pass", "gain", values, available).isError());
    EXPECT_FALSE(available);
    EXPECT_EQ(values, std::vector<std::string>{"keep"});
    // Closing a null source must be accepted, as openDataSource can return null, which the next
    // line shows.
    manager->closeDataSource(nullptr);
    EXPECT_EQ(manager->openDataSource("PPass", "setGain", "db"), nullptr);

    MetaNode* node = nullptr;
    ASSERT_FALSE(manager->createNode("PPass", "loose", node).isError());
    ASSERT_NE(node, nullptr);
    // createNode leaves the node to its caller, who has to delete it.
    delete node;
    // An unknown type is reported through the returned error, so that is all this checks.
    EXPECT_TRUE(manager->createNode("Nothing", "x", node).isError());
}
