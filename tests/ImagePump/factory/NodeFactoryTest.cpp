/*
 * Runs NodeFactory against the plugins of the shared fixture and pins down what it hands back:
 * nodes and their ports, error texts, message mappings and type descriptions. The factory fills a
 * raw pointer and returns an ErrorValue, so the create helpers wrap both and pass ownership of the
 * node to the test. Message mappings appear only once a node of the type has been created, while
 * type descriptions can be asked for at any time. The fixture is built anew for each test, so
 * switching off the GPU or unloading plugins in one test doesn't reach the next.
 */
#include "GpuNodes/MetaNode.h"
#include "ImagePump/NodeFactory.h"
#include "IpGraph/NodePort.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "tests/ImagePump/support/NodesPluginFixture.h"

#include <memory>

namespace
{
class NodeFactoryTest : public NodesPluginTest
{
protected:
    // Without an error pointer the call is expected to succeed. With one, the error goes to the
    // caller and nothing is checked here, and the node is still returned because a failed creation
    // can leave one behind, as BadPorts does.
    std::unique_ptr<Node> create(const std::string& type, ErrorValue* error = nullptr)
    {
        Node* node = nullptr;
        ErrorValue e = factory.createNode(type, "n1", Ravell::Alignment(), &allocator, node);
        if (error)
            *error = e;
        else
            EXPECT_FALSE(e.isError()) << e.getMsg();
        return std::unique_ptr<Node>(node);
    }
    // Same contract as create, but the node may hold a CPU and a GPU side, so the factory also
    // needs the device.
    std::unique_ptr<MetaNode> createMeta(const std::string& type, ErrorValue* error = nullptr)
    {
        MetaNode* node = nullptr;
        ErrorValue e = factory.createMetaNode(type, "m1", gpu, Ravell::Alignment(), &allocator, node);
        if (error)
            *error = e;
        else
            EXPECT_FALSE(e.isError()) << e.getMsg();
        return std::unique_ptr<MetaNode>(node);
    }
    std::vector<std::string> paramNames(const NodeTypeInfo& info)
    {
        std::vector<std::string> names;
        for (const NodeTypeInfo::Param& p : info.params)
            names.push_back(p.name);
        return names;
    }

    // Nodes are created with a pointer to this allocator. The tests keep them in locals, which are
    // destroyed before the fixture's members.
    Kivo::Memory::StandardMemAllocator allocator;
    velora::Gpu gpu;
    NodeFactory factory{plugins};
};
} // namespace

TEST_F(NodeFactoryTest, DeclaredPortNamesReplaceTheDefaults)
{
    std::unique_ptr<Node> gain = create("Gain");
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->getInPort("src")->id.asText(), "ElementID(Gain:n1:src)");
    // The hash has to follow the rename as well: an id whose text alone had changed would pass the
    // line above and fail here.
    EXPECT_EQ(gain->getInPort("src")->id.getHash(), ElementIdHashedString("Gain:n1", "src").getHash());
    EXPECT_NE(gain->getOutPort("out"), nullptr);
    EXPECT_TRUE(log.has("DBG: NodeFactory::fixNodePortNames: Renamed inport 'in' of node type 'Gain' to 'src'."));
    EXPECT_TRUE(log.has("DBG: NodeFactory::createNode: Using KivoMem::StandardMemAllocator")) << log.lines().size();

    std::unique_ptr<Node> mix = create("Mix");
    EXPECT_NE(mix->getInPort("src"), nullptr);
    EXPECT_NE(mix->getInPort("matte"), nullptr);
    EXPECT_NE(mix->getOutPort("result"), nullptr);
}

TEST_F(NodeFactoryTest, PortMismatchNamesTheDeclaredPortAndTheNodesAnswer)
{
    ErrorValue e;
    std::unique_ptr<Node> bad = create("BadPorts", &e);
    // The plugin declares 'nothere' but the node only knows 'in', so the rename finds no port to
    // work on and both names end up in the text.
    EXPECT_EQ(e.getMsg(), "CPU implementation:\n  - Error in implementation of node plugin 'BadPorts': in port name "
                          "mismatch between plugin and node. Plugin returns 'nothere', node says 'In port with ID "
                          "'in' not found'");
    EXPECT_NE(bad, nullptr) << "the node is handed back with the error";
}

TEST_F(NodeFactoryTest, UnknownTypesAndBadAlignment)
{
    ErrorValue e;
    EXPECT_EQ(create("Nope", &e), nullptr);
    EXPECT_EQ(e.getMsg(), "No plugin for node type 'Nope' found");
    EXPECT_EQ(createMeta("Nope", &e), nullptr);
    EXPECT_EQ(e.getMsg(), "No plugin for node type 'Nope' found");

    Node* node = nullptr;
    // With both fields zero the scanline check reports first. The second case zeroes only
    // imagestart, and the 16 in its message is the default scanlinestart.
    Ravell::Alignment both;
    both.scanlinestart = 0;
    both.imagestart = 0;
    Ravell::Alignment image;
    image.imagestart = 0;
    // A bad alignment is thrown, not returned like the other errors, so FAIL is reached only if
    // the call comes back normally.
    try
    {
        factory.createNode("Gain", "n", both, &allocator, node);
        FAIL();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    }
    MetaNode* meta = nullptr;
    try
    {
        factory.createMetaNode("Gain", "n", gpu, image, &allocator, meta);
        FAIL();
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!");
    }
    // The throw comes before the out pointers are written, so there is nothing to free.
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(meta, nullptr);
}

TEST_F(NodeFactoryTest, MetaNodesHoldBothSidesUnlessGpuIsOff)
{
    std::unique_ptr<MetaNode> both = createMeta("Invert");
    EXPECT_TRUE(both->cpuImplExists());
    EXPECT_TRUE(both->gpuImplExists());
    // A node with both sides starts on the CPU, even though the type description of Invert gives
    // "gpu" as the rendermode default.
    EXPECT_TRUE(both->onCpu());

    std::unique_ptr<MetaNode> gpuOnly = createMeta("GpuOnly");
    EXPECT_FALSE(gpuOnly->cpuImplExists());
    EXPECT_TRUE(gpuOnly->onGpu());
    // A plain node of a type with only a GPU side is no error: the call succeeds and leaves the
    // pointer null, so callers must test both.
    Node* plain = nullptr;
    EXPECT_FALSE(factory.createNode("GpuOnly", "x", Ravell::Alignment(), &allocator, plain).isError());
    EXPECT_EQ(plain, nullptr);

    factory.disableGpuSupport();
    std::unique_ptr<MetaNode> cpuOnly = createMeta("Invert");
    EXPECT_TRUE(cpuOnly->cpuImplExists());
    EXPECT_FALSE(cpuOnly->gpuImplExists());
    // A stored "gpu" falls back to the CPU.
    Node::MsgReply r = cpuOnly->receiveMsg(std::make_pair(std::string("rendermode"), boost::any(std::string("gpu"))));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(cpuOnly->onCpu());

    // With the GPU off this type has no side left, and unlike createNode above, createMetaNode
    // reports that as an error.
    ErrorValue e;
    EXPECT_EQ(createMeta("GpuOnly", &e), nullptr);
    EXPECT_EQ(e.getMsg(), "Plugin for node type 'GpuOnly' has neither a CPU nor a GPU implementation");

    // Each entry leads from a parameter name to the message the node receives and a type number.
    // "offset" shows that the two names can differ: it is sent as "setOffset".
    NodeMessageMapping mapping;
    ASSERT_TRUE(factory.getMessageMapping("Invert", mapping));
    EXPECT_EQ(mapping["rendermode"], std::make_pair(std::string("rendermode"), 3));
    EXPECT_EQ(mapping["disable"], std::make_pair(std::string("disable"), 2));
    EXPECT_EQ(mapping["offset"], std::make_pair(std::string("setOffset"), 0));
}

TEST_F(NodeFactoryTest, PlainNodesGetNoRenderModeEntry)
{
    // The returned node is destroyed at once; the mapping stays with the factory. Mix was never
    // created here, so the last lookup finds nothing.
    create("Gain");
    NodeMessageMapping mapping;
    ASSERT_TRUE(factory.getMessageMapping("Gain", mapping));
    EXPECT_EQ(mapping.count("rendermode"), 0u);
    EXPECT_FALSE(factory.getMessageMapping("Mix", mapping));
}

TEST_F(NodeFactoryTest, NodeInfoOfARootTypeEndsWithRenderModeDisableAndMode)
{
    NodeTypeInfo info = factory.getNodeInfo("Source");
    ASSERT_TRUE(info.valid);
    // The type's own parameters come first and the factory's follow, so the indexes below rely on
    // this order. Source has no in port and ends with "mode", which Invert, checked in the next
    // test, doesn't get.
    EXPECT_EQ(paramNames(info), (std::vector<std::string>{"lut", "width", "rendermode", "disable", "mode"}));
    EXPECT_STREQ(info.params[1].defaultValue, "7");
    EXPECT_STREQ(info.params[2].defaultValue, "cpu");
    EXPECT_EQ(info.params[2].type, 3);
    EXPECT_STREQ(info.params[3].defaultValue, "false");
    EXPECT_EQ(info.params[3].type, 2);
    EXPECT_STREQ(info.params[4].defaultValue, "None");
    EXPECT_TRUE(info.inPorts.empty());
    EXPECT_EQ(info.outPorts, (std::vector<std::string>{"out"}));
    EXPECT_TRUE(info.canBeDisabled);
}

TEST_F(NodeFactoryTest, NodeInfoOfAGpuTypeAndItsCpuDefaultWithGpuOff)
{
    NodeTypeInfo info = factory.getNodeInfo("Invert");
    EXPECT_EQ(paramNames(info), (std::vector<std::string>{"label", "offset", "shift", "rendermode", "disable"}));
    EXPECT_EQ(info.params[0].values, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(info.params[1].description, "Added after inverting");
    // A parameter without a default holds a null pointer, not an empty string.
    EXPECT_EQ(info.params[2].defaultValue, nullptr);
    EXPECT_STREQ(info.params[3].defaultValue, "gpu");
    EXPECT_TRUE(info.cpuImplemented);
    EXPECT_TRUE(info.gpuImplemented);
    EXPECT_EQ(info.categories, (std::vector<std::string>{"Colour", "Test"}));
    EXPECT_EQ(std::vector<int>(info.version, info.version + 4), (std::vector<int>{2, 0, 1, 9}));
    NodeMessageMapping mapping;
    EXPECT_FALSE(factory.getMessageMapping("Invert", mapping)) << "getNodeInfo leaves the tables alone";

    // The rendermode default is worked out on each call, so it turns to "cpu" for a type already
    // described.
    factory.disableGpuSupport();
    EXPECT_STREQ(factory.getNodeInfo("Invert").params[3].defaultValue, "cpu");
    EXPECT_FALSE(factory.getNodeInfo("Nope").valid);
}

TEST_F(NodeFactoryTest, AvailableTypesInNameOrderAndCached)
{
    std::vector<NodeTypeInfo> types = factory.getAvailableNodeTypes();
    std::vector<std::string> names;
    for (const NodeTypeInfo& t : types)
        names.push_back(t.type);
    EXPECT_EQ(names, (std::vector<std::string>{"BadPorts", "Gain", "GpuOnly", "Invert", "Mix", "Sink", "Source"}));
    // The first call has filled the list, so unloading changes nothing for this factory, while a
    // new one finds no types.
    plugins.unloadPlugins();
    EXPECT_EQ(factory.getAvailableNodeTypes().size(), 7u) << "a factory keeps its first answer";
    NodeFactory fresh(plugins);
    EXPECT_TRUE(fresh.getAvailableNodeTypes().empty());
}

TEST_F(NodeFactoryTest, NoOpenGlEnvironmentTurnsGpuOff)
{
    // The variable is read when the factory is constructed, so it is set just around that line and
    // removed before any check can leave the test. The fixture's own factory was built earlier and
    // keeps its GPU support.
    setenv("HALVARON_NO_OPENGL", "1", 1);
    NodeFactory headless(plugins);
    unsetenv("HALVARON_NO_OPENGL");
    EXPECT_FALSE(headless.gpuSupported());
    MetaNode* node = nullptr;
    ASSERT_FALSE(headless.createMetaNode("Invert", "i", gpu, Ravell::Alignment(), &allocator, node).isError());
    std::unique_ptr<MetaNode> owned(node);
    EXPECT_FALSE(node->gpuImplExists());
    EXPECT_TRUE(factory.gpuSupported());
}
