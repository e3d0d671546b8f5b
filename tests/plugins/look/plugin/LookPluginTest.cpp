// libLook.so as the engine loads it: through the plug-in manager from a plug-in directory.

#include "tests/support/TintwerkTestPaths.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "ImagePump/PluginManager.h"
#include "ParallelNodes/GenericParallelProcessor.h"
#include "tests/plugins/look/support/LookGraph.h"
#include "tests/plugins/sensorcurves/support/Messages.h"
#include "tests/support/BuiltPluginFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::string> Texts;
// In alphabetical order, the order in which the plug-in has to list its types, since the
// comparison below is by position.
const Texts kTypes = {"ColorDecisionList", "ColorDecisionListZRC", "NorvaLookToneMapLut", "PrinterLights"};

// The base class gets the path of the built library, the file name and one of the types. The tests
// reach the nodes only through Node and the plug-in interface, never through their concrete
// classes.
class LookPluginTest : public testsupport::BuiltPluginTest
{
protected:
    LookPluginTest() : BuiltPluginTest(LOOK_PLUGIN_FILE, "libLook.so", "PrinterLights") {}
};

// There is no overload for plain text here, so callers have to pass a std::string themselves; a
// bare literal would not reach the node as a string object.
Node::MsgReply send(Node& node, const std::string& name, const boost::any& value)
{
    return node.receiveMsg(std::make_pair(name, value));
}
} // namespace

TEST_F(LookPluginTest, TypesCategoryVersionsAndPorts)
{
    EXPECT_EQ(plugin->featureLevel(), 7);
    Texts types;
    for (const char* t : plugin->getTypes())
        types.push_back(t);
    EXPECT_EQ(types, kTypes);
    const std::pair<const char*, int> versions[] = {
        {"PrinterLights", 2}, {"ColorDecisionList", 1}, {"ColorDecisionListZRC", 2}, {"NorvaLookToneMapLut", 1}};
    for (const auto& v : versions)
    {
        // Starting from -1 shows up a number that getVersion leaves unset.
        int a = -1, b = -1, c = -1, d = -1;
        plugin->getVersion(v.first, a, b, c, d);
        EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 0, 0, v.second})) << v.first;
        EXPECT_EQ(plugin->getCategories(v.first), Texts{"Look"});
        EXPECT_TRUE(plugin->isCpuImplemented(v.first));
        EXPECT_TRUE(plugin->isGpuImplemented(v.first));
        EXPECT_TRUE(plugin->canBeDisabled(v.first));
        // Both lists start with an entry of their own: getPorts has to append to what the caller
        // passes in and must not clear it.
        Texts in = {"x"}, out = {"y"};
        plugin->getPorts(v.first, in, out);
        EXPECT_EQ(in, (Texts{"x", "in"}));
        EXPECT_EQ(out, (Texts{"y", "out"}));
    }
    EXPECT_EQ(plugin->queryAttribute("TableLuts").empty(), true);
    EXPECT_FALSE(plugin->setAttribute("TableLuts", boost::any(std::string("/tmp/x"))).isError());
}

TEST_F(LookPluginTest, MessagesDefaultsAndValueLists)
{
    // Number of messages each type announces. Adding or removing a message of a node means
    // changing its count here.
    const std::pair<const char*, size_t> counts[] = {
        {"PrinterLights", 9}, {"ColorDecisionList", 20}, {"ColorDecisionListZRC", 14}, {"NorvaLookToneMapLut", 6}};
    for (const auto& c : counts)
    {
        NodeMessageMapping mapping;
        plugin->getNodeMessageMapping(c.first, mapping);
        EXPECT_EQ(mapping.size(), c.second) << c.first;
    }
    // Type, message and announced default, compared as exact text, so 0 and 0.0 are different
    // answers. These are the values the plug-in announces, which need not equal what a new node
    // works with: setRgbPower is announced as zeros, yet the node reports 1 1 1 in the chain test
    // below.
    const char* const defaults[][3] = {{"ColorDecisionList", "setNumCpuThreads", ""},
                                       {"ColorDecisionListZRC", "setNumCpuThreads", ""},
                                       {"PrinterLights", "setNumCpuThreads", "1"},
                                       {"NorvaLookToneMapLut", "setNumCpuThreads", "1"},
                                       {"NorvaLookToneMapLut", "Asa", "800"},
                                       {"ColorDecisionList", "globalOffset", "0"},
                                       {"ColorDecisionListZRC", "setRgbPower", "0.0 0.0 0.0"},
                                       {"PrinterLights", "scaling", "PrinterPoints"},
                                       {"ColorDecisionList", "redSlope", "1.0"}};
    for (const auto& d : defaults)
    {
        const char* text = plugin->getParamDefaultValue(d[0], d[1]);
        // Ends the test on a null pointer, so that the text comparison after it always has a
        // string to report.
        ASSERT_NE(text, nullptr) << d[0] << " " << d[1];
        EXPECT_STREQ(text, d[2]) << d[0] << " " << d[1];
    }
    // The single-channel name belongs to ColorDecisionList; the ZRC type takes triplets. A name
    // the type does not have gives a null pointer and not an empty text.
    EXPECT_EQ(plugin->getParamDefaultValue("ColorDecisionListZRC", "redSlope"), nullptr);

    EXPECT_EQ(plugin->enumerateValues("NorvaLookToneMapLut", "mode"), (Texts{"CameraDefault", "File"}));
    // Messages without a fixed choice give an empty list. The tone map type offers no models here,
    // although it does announce a thread count.
    EXPECT_TRUE(plugin->enumerateValues("NorvaLookToneMapLut", "setThreadingModel").empty());
    EXPECT_TRUE(plugin->enumerateValues("ColorDecisionList", "scaling").empty());
    // The framework's list of the models it can run.
    const Texts kModels = GenericParallelProcessor::getThreadingModelNames();
    // Guards the comparisons below, which two empty lists would also satisfy.
    EXPECT_GE(kModels.size(), 6u);
    EXPECT_EQ(plugin->enumerateValues("ColorDecisionList", "setThreadingModel"), kModels);
    EXPECT_EQ(plugin->enumerateValues("ColorDecisionListZRC", "setThreadingModel"), kModels);
    EXPECT_EQ(plugin->enumerateValues("PrinterLights", "setThreadingModel"), kModels);
    for (const char* type : {"ColorDecisionList", "ColorDecisionListZRC", "PrinterLights"})
    {
        EXPECT_EQ(plugin->enumerateValues(type, "sourceMode"), (Texts{"Node", "Header"})) << type;
        // Message names are case-sensitive: a small m is enough to get no values.
        EXPECT_TRUE(plugin->enumerateValues(type, "sourcemode").empty()) << type;
    }
    EXPECT_EQ(plugin->enumerateValues("PrinterLights", "scaling"), (Texts{"PrinterLights", "PrinterPoints"}));
}

TEST_F(LookPluginTest, NodesAndAlignmentRefusals)
{
    for (const std::string& type : kTypes)
    {
        std::unique_ptr<Node> node = cpuNode(type);
        ASSERT_NE(node, nullptr) << type;
        EXPECT_NE(node->getInPort("in"), nullptr);
        EXPECT_NE(node->getOutPort("out"), nullptr);
        // The fixture's cpuNode uses the id n when none is given.
        EXPECT_EQ(node->getId().asText(), "ElementID(" + type + ":n)");

        // Both fields are invalid at first, and the message names scanlinestart, so that one is
        // checked before imagestart. In the printed tuple it is the second number.
        Ravell::Alignment bad;
        bad.scanlinestart = 0;
        bad.imagestart = 0;
        // create has to throw before it returns a node. Should it ever return one, delete releases
        // it and the missing message fails the comparison.
        EXPECT_EQ(
            curvetest::thrownBy([&] { delete plugin->create(type, ElementIdHashedString(type, "b"), bad, allocator); }),
            "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!");
        // With scanlinestart corrected, the check gets as far as imagestart, which is still 0.
        bad.scanlinestart = 16;
        EXPECT_EQ(
            curvetest::thrownBy([&] { delete plugin->create(type, ElementIdHashedString(type, "b"), bad, allocator); }),
            "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!");
    }
}

TEST_F(LookPluginTest, IdentityChainReproducesItsInputAndReportsLandInTheParameterStore)
{
    // Each object takes the address of the one before it, so the order of declaration matters:
    // they are destroyed in reverse, and the nodes, declared later still, go before the channel
    // they hold.
    NodeFactory factory(plugins);
    NodeParameterStore store(&factory);
    NodeStorageDispatcher dispatcher(&store);
    NodeComHub hub(&dispatcher);
    NodeComChannel channel(&hub);

    // Both nodes get ids of their own, under which their values are stored and subscribed to.
    std::unique_ptr<Node> cdl = cpuNode("ColorDecisionListZRC", "ColorDecisionList");
    std::unique_ptr<Node> lights = cpuNode("PrinterLights", "PrinterLights");
    cdl->setComChannel(&channel);
    lights->setComChannel(&channel);
    // The host's panels subscribe to the nodes they show.
    const int panel = hub.registerAsSubscriber();
    ASSERT_FALSE(hub.subscribe(panel, cdl->getId()).isError());
    ASSERT_FALSE(hub.subscribe(panel, lights->getId()).isError());
    // What the engine holds before the first frame: the announced defaults.
    for (const char* name : {"setRgbSlope", "setRgbOffset", "setRgbPower"})
        store.add(cdl->getId(), {name, boost::any(std::string("0.0 0.0 0.0"))});
    // Written with decimals, unlike the nodes' own reports, so that a stored value which was
    // replaced can be told from one that was not, even when the number is the same.
    store.add(lights->getId(), {"setPrinterPointsTriplet", boost::any(std::string("0.0 0.0 0.0"))});
    for (Node* node : {cdl.get(), lights.get()})
    {
        send(*node, "setThreadingModel", std::string("default"));
        send(*node, "setThreadingGroupId", std::string("default"));
        // Sent as an int, the type the node expects for a thread count.
        send(*node, "setNumCpuThreads", 2);
    }
    // Slope and power are sent as neutral values, since the announced zeros would not leave the
    // image unchanged. No offset is sent; the node's own initial 0 already has no effect.
    send(*cdl, "setRgbSlope", std::string("1.000000 1.000000 1.000000"));
    send(*cdl, "setRgbPower", std::string("1.000000 1.000000 1.000000"));
    send(*lights, "scaling", std::string("PrinterPoints"));

    // The fourth plane and the odd dimensions make sure that extra planes and uneven row lengths
    // survive both nodes.
    const Ravell::img<unsigned short> input = curvetest::makeImage(4, 97, 131, curvetest::scrambled);
    curvetest::ImageSource source("src", input);
    Graph graph;
    graph.connect(&source, "out", cdl.get(), "in");
    graph.connect(cdl.get(), "out", lights.get(), "in");
    RenderState state(0, 1);
    try
    {
        // Asking for the output of the last node makes the graph process the nodes before it too,
        // from the source through cdl to lights.
        graph.process(lights.get(), "out", &state);
    }
    catch (const ErrorValue& e)
    {
        // FAIL leaves the test, so the image and the store are not examined after a run that did
        // not finish.
        FAIL() << e.getMsg();
    }
    EXPECT_EQ(curvetest::difference(curvetest::outputOf(*lights), input), "");

    // The stored text is the node's own short form, neither the announced 0.0 0.0 0.0 nor the
    // 1.000000 that was sent, so it can only come from the report that passed through channel, hub
    // and dispatcher.
    EXPECT_EQ(boost::any_cast<std::string>(store.get(cdl->getId(), "setRgbSlope")), "1 1 1");
    // Numerically the same as the default put in above; the changed spelling proves that the
    // report arrived.
    EXPECT_EQ(boost::any_cast<std::string>(store.get(cdl->getId(), "setRgbOffset")), "0 0 0");
    EXPECT_EQ(boost::any_cast<std::string>(store.get(cdl->getId(), "setRgbPower")), "1 1 1");
    EXPECT_EQ(boost::any_cast<std::string>(store.get(lights->getId(), "setPrinterPointsTriplet")), "0 0 0");
    // The links are undone from the end back to the source, while the graph and all the nodes
    // still exist.
    graph.disconnect(cdl.get(), "out", lights.get(), "in");
    graph.disconnect(&source, "out", cdl.get(), "in");
}
