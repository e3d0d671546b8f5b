/*
 * Exercises what nodes share below the graph: port naming and linking, one-time initialisation,
 * copying, messages and the input side of root nodes. Nodes are called directly, without a graph,
 * so each test triggers the steps a graph would otherwise take. Misuse such as a wrong port name
 * or a bad alignment throws, while a message the node cannot handle comes back as a reply with an
 * error type. Small helper classes count initialisations, stand in for the input manager and open
 * up the port lists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "IpGraph/NodeImgProcKadic.h"
#include "NodeCommunication/NodeComHub.h"
#include "tests/IpGraph/testnodes/TestNodes.h"

using namespace testnodes;

namespace
{
// Adds the one override needed to create the node and exposes the inherited port lists, so tests
// can compare ports by position as well as by name.
class KadicNode : public NodeImgProcKadic
{
public:
    KadicNode(int ins, int outs, const Ravell::Alignment& al = standardAlignment())
        : NodeImgProcKadic(ins, outs, ElementIdHashedString("Kadic", "k1"), al, Kivo::Memory::StandardMemAllocator())
    {
    }
    std::vector<Edge> getInternalConnections() override { return std::vector<Edge>(); }
    std::vector<NodePortInImg*>& ins() { return inPorts; }
    std::vector<NodePortOutImg*>& outs() { return outPorts; }
};
} // namespace

// The counts are signed so that a negative number of ports can be tried; it is expected to give no
// ports.
struct PortNamingCase
{
    int ins;
    int outs;
    std::vector<std::string> inNames;
    std::vector<std::string> outNames;
};

class PortNaming : public ::testing::TestWithParam<PortNamingCase>
{
};

// One port of a kind gets the bare name, several are numbered from 0. In and out ports are counted
// separately, so 2 and 3 give in0, in1 and out0 to out2, while -1 and 1 give no in port and a
// plain "out".
TEST_P(PortNaming, NamesFollowTheCountOfTheirKind)
{
    const PortNamingCase& c = GetParam();
    KadicNode node(c.ins, c.outs);
    // The sizes must match before the loops below use the expected index on the node's own list.
    ASSERT_EQ(node.ins().size(), c.inNames.size());
    ASSERT_EQ(node.outs().size(), c.outNames.size());
    for (size_t i = 0; i < c.inNames.size(); ++i)
    {
        EXPECT_EQ(node.ins()[i]->name(), c.inNames[i]);
        EXPECT_EQ(node.getInPort(c.inNames[i]), node.ins()[i]);
    }
    for (size_t i = 0; i < c.outNames.size(); ++i)
    {
        EXPECT_EQ(node.outs()[i]->name(), c.outNames[i]);
        EXPECT_EQ(node.getOutPort(c.outNames[i]), node.outs()[i]);
    }
    EXPECT_EQ(thrownBy([&] { node.getInPort("nope"); }), "In port with ID 'nope' not found");
    EXPECT_EQ(thrownBy([&] { node.getOutPort("nope"); }), "Out port with ID 'nope' not found");
}

INSTANTIATE_TEST_SUITE_P(Kadic, PortNaming,
                         ::testing::Values(PortNamingCase{1, 1, {"in"}, {"out"}},
                                           PortNamingCase{2, 3, {"in0", "in1"}, {"out0", "out1", "out2"}},
                                           PortNamingCase{0, 0, {}, {}}, PortNamingCase{-1, 1, {}, {"out"}}));

TEST(NodePort, IdentityJoinsNodeTypeNameAndPort)
{
    // The last argument replaces the node type, so the port ID reads Gain, then g1, then out.
    TestPassThrough gain("g1", DataAccessRead, 1, 1, "Gain");
    EXPECT_EQ(gain.getOutPort("out")->id.asText(), "ElementID(Gain:g1:out)");
    EXPECT_EQ(gain.getOutPort("out")->name(), "out");
    EXPECT_TRUE(gain.getOutPort("out")->dirty);
}

TEST(NodePort, ConnectingOtherDataTypesIsRefusedAndKeepsTheLink)
{
    TestSource source("s");
    TestValueNode values("v");
    TestPassThrough pass("p");
    NodePortIn* in = pass.getInPort("in");
    // A valid link comes first, so the test can tell whether a refused connection leaves it in
    // place.
    in->setParentPort(source.getOutPort("out"));
    // The types are compared before the link is changed. An image input therefore still points at
    // the source after refusing the double output.
    EXPECT_EQ(thrownBy([&] { in->setParentPort(values.getOutPort("mean")); }),
              "Image input port cannot be connected with double output port");
    EXPECT_EQ(in->getParentPort(), source.getOutPort("out"));
    // Null carries no data type to compare and simply removes the link.
    in->setParentPort(nullptr);
    EXPECT_EQ(in->getParentPort(), nullptr);
}

namespace
{
class CountingNode : public TestPassThrough
{
public:
    CountingNode() : TestPassThrough("counting") {}
    void initialize() override
    {
        Node::initialize();
        // Counted before the possible throw, so a failed attempt shows up in the count too.
        ++initializations;
        if (failInitialize)
            throw ErrorValue("cannot initialise");
    }
    int initializations = 0;
    bool failInitialize = false;
};

// Two sequences "a" and "b", both fed by out port `port`.
class Sequences : public InputManagerInterface
{
public:
    explicit Sequences(const std::string& port) : port(port) {}
    // Only the node with the name in `owner` has sequences; other nodes get an empty answer.
    bool hasRootSequence(const ElementIdHashedString& node) override { return node.name() == owner; }
    std::vector<std::string> getRootSequences(const ElementIdHashedString& node) override
    {
        return node.name() == owner ? std::vector<std::string>{"a", "b"} : std::vector<std::string>();
    }
    // Both arguments are ignored, so sequences "a" and "b" land on the same port. A port name the
    // node lacks can be given to provoke an error.
    std::string getOutPort(const ElementIdHashedString&, const std::string&) override { return port; }
    boost::any createImageMetaData(const std::string& type, const std::string& name, const std::string& outPort,
                                   const std::string& sequence) override
    {
        // Joins the four arguments into one string, so a test can read back from the stored
        // metadata what the node passed in.
        return boost::any(type + "/" + name + "/" + outPort + "/" + sequence);
    }
    std::string owner = "src";
    std::string port;
};

Node::Message mode(const std::string& name)
{
    // The payload must be a std::string. A char pointer would be stored in the any under another
    // type.
    return Node::Message("mode", boost::any(name));
}
} // namespace

TEST(NodeBase, AlignmentsAreCheckedScanlineStartFirst)
{
    Ravell::Alignment bad = standardAlignment();
    // Both values are invalid at once, so the error text reveals which one is checked first.
    bad.imagestart = 0;
    bad.scanlinestart = 0;
    EXPECT_EQ(thrownBy([&] { KadicNode node(1, 1, bad); }),
              "invalid alignment ((0,0,0,8,1)): scanlinestart shall _not_ be < 1!");
    // With scanlinestart repaired, the same alignment now fails on imagestart, which is still 0.
    bad.scanlinestart = 16;
    EXPECT_EQ(thrownBy([&] { KadicNode node(1, 1, bad); }),
              "invalid alignment ((0,16,0,8,1)): imagestart shall _not_ be < 1!");
}

TEST(NodeBase, InitializeRunsOnceAcrossProcessAndActions)
{
    CountingNode node;
    RenderState state(1, 10);
    // Running an action initialises the node as well, so the two process calls below must not do
    // it again.
    EXPECT_FALSE(node.executeAction(Node::Message("act", boost::any())).isError());
    // The qualified call runs the base version alone. It accepts a null port, which spares the
    // test an input image.
    node.Node::process(nullptr, &state);
    node.Node::process(nullptr, &state);
    EXPECT_EQ(node.initializations, 1);
    EXPECT_TRUE(node.isInitialized());
}

TEST(NodeBase, AFailingInitializeIsNotRepeated)
{
    CountingNode node;
    node.failInitialize = true;
    EXPECT_EQ(thrownBy([&] { node.Node::process(nullptr, nullptr); }), "cannot initialise");
    // A failed attempt uses up the one initialisation. The second call neither repeats it nor
    // throws, and the count stays at 1.
    node.Node::process(nullptr, nullptr);
    EXPECT_EQ(node.initializations, 1);
}

TEST(NodeBase, CopiesKeepThePortsButStartUninitialised)
{
    KadicNode node(2, 1);
    node.getInPort("in1")->dataAccessPolicy = DataAccessWrite;
    // The original is initialised first, otherwise an uninitialised copy would prove nothing.
    node.Node::process(nullptr, nullptr);
    KadicNode copy(node);
    EXPECT_FALSE(copy.isInitialized());
    ASSERT_EQ(copy.ins().size(), 2u);
    // The copy has port objects of its own, and the access policy set on the original comes along
    // with them.
    EXPECT_NE(copy.getInPort("in1"), node.getInPort("in1"));
    EXPECT_EQ(copy.getInPort("in1")->dataAccessPolicy, DataAccessWrite);
    // Copying alone leaves the ports pointing at the original node. The caller has to call
    // reparentPorts before using the copy on its own.
    EXPECT_EQ(copy.getInPort("in1")->owner, &node);
    copy.reparentPorts(&copy);
    EXPECT_EQ(copy.getInPort("in1")->owner, &copy);
    EXPECT_EQ(copy.getOutPort("out")->owner, &copy);
    // The copy is uninitialised and has other port objects, yet it compares equal, so neither of
    // the two counts for equality.
    EXPECT_TRUE(copy == node);
}

TEST(NodeBase, SetDirtyMarksEveryOutPort)
{
    KadicNode node(0, 3);
    // Ports start out dirty, so they are cleared first to make the effect of setDirty visible.
    for (NodePortOutImg* port : node.outs())
        port->dirty = false;
    node.setDirty();
    for (NodePortOutImg* port : node.outs())
        EXPECT_TRUE(port->dirty);
}

TEST(NodeBase, KadicNodesKnowNoMessage)
{
    KadicNode node(1, 1);
    Node::MsgReply reply = node.receiveMsg(Node::Message("gain", boost::any(1.0)));
    // An unknown message is an error of its own kind, different from a failed one, and it must not
    // report changes that would make the caller update the graph.
    EXPECT_EQ(reply.type, Node::MsgUnknown);
    EXPECT_TRUE(reply.isError());
    EXPECT_FALSE(reply.dirty || reply.internalConnectionsChanged || reply.policyChanged);
    EXPECT_EQ(reply.getMsg(), "ElementID(Kadic:k1): unknown message type 'gain'");
}

TEST(NodeBase, AValueOfTheWrongTypeIsAFailedReplyNeverAnException)
{
    TestPassThrough node("p");
    Node::MsgReply reply = node.receiveMsg(Node::Message("offset", boost::any(std::string("x"))));
    EXPECT_EQ(reply.type, Node::MsgFailed);
    // The type name from typeid depends on the compiler, and the text after the bracket is left
    // open. Only the start is compared: rfind with position 0 finds a match at the very beginning
    // or not at all.
    const std::string expectedStart = std::string("ElementID(TestPassThrough:p): invalid data type ") +
                                      typeid(std::string).name() + " in message 'offset' (";
    EXPECT_EQ(reply.getMsg().rfind(expectedStart, 0), 0u) << reply.getMsg();
}

TEST(NodeBase, WithoutAChannelMessagesAreDroppedQuietly)
{
    TestPassThrough node("p");
    // A node without a channel reports success for all three calls, so node code can send messages
    // without checking for one.
    EXPECT_FALSE(node.openChannel().isError());
    EXPECT_FALSE(node.sendMsg(Node::Message("x", boost::any(1)), NodeComChannel::DeliverAndSave).isError());
    EXPECT_FALSE(node.closeChannel().isError());
}

TEST(NodeBase, AChannelCarriesTheNodesMessagesToTheHub)
{
    NodeComHub hub(nullptr);
    // The channel keeps a pointer to the hub. Declaring the hub first means it is destroyed after
    // the channel and the node.
    NodeComChannel channel(&hub);
    TestPassThrough node("p");
    node.setComChannel(&channel);
    const int subscriber = hub.registerAsSubscriber();
    // Subscribing goes by node ID and, like setting the callback, has to come before the message
    // is sent.
    ASSERT_FALSE(hub.subscribe(subscriber, node.getId()).isError());
    std::vector<std::string> received;
    hub.onNodeMessage(
        [&](const ElementIdHashedString& id, int, NodeMessageList messages)
        {
            for (const NodeMessage& m : messages)
                received.push_back(id.name() + ":" + m.first);
        });

    EXPECT_FALSE(node.openChannel().isError());
    EXPECT_TRUE(channel.opened());
    EXPECT_FALSE(node.sendMsg(Node::Message("curve", boost::any(2)), NodeComChannel::DeliverOnly).isError());
    EXPECT_FALSE(node.closeChannel().isError());
    // The test does not wait, so the message must have arrived by the time the channel is closed.
    // A single entry also shows that opening and closing send nothing to the subscriber.
    EXPECT_EQ(received, std::vector<std::string>{"p:curve"});
}

TEST(RootNode, ModeMessages)
{
    TestSource source("src");
    EXPECT_EQ(source.getMode(), RootNode::ModeNone);
    // A new source counts as changed although no mode was set yet.
    EXPECT_TRUE(source.hasModeChanged());

    Node::MsgReply reply = source.receiveMsg(mode("Playback"));
    EXPECT_EQ(reply.type, Node::MsgHandled);
    EXPECT_TRUE(reply.dirty);
    EXPECT_EQ(source.getMode(), RootNode::ModePlayback);
    EXPECT_TRUE(source.hasModeChanged());

    // Repeating the current mode is accepted but is no change: nothing gets dirty and the change
    // flag is cleared.
    reply = source.receiveMsg(mode("Playback"));
    EXPECT_FALSE(reply.dirty);
    EXPECT_FALSE(source.hasModeChanged());

    reply = source.receiveMsg(mode("Record"));
    EXPECT_TRUE(reply.dirty);
    // Stop is handled without being a mode of its own. The source stays in Record, and the message
    // only clears the change flag.
    reply = source.receiveMsg(mode("Stop"));
    EXPECT_EQ(reply.type, Node::MsgHandled);
    EXPECT_FALSE(reply.dirty);
    EXPECT_EQ(source.getMode(), RootNode::ModeRecord);
    EXPECT_FALSE(source.hasModeChanged());

    // The mode goes from Record to LiveView and then to None, so each message is a real change and
    // has to report dirty.
    for (const char* name : {"LiveView", "None"})
    {
        reply = source.receiveMsg(mode(name));
        EXPECT_TRUE(reply.dirty) << name;
    }
    EXPECT_EQ(source.getMode(), RootNode::ModeNone);

    // Mode names are case sensitive. A rejected name leaves everything as it was, including the
    // change flag still set by "None" before.
    reply = source.receiveMsg(mode("playback"));
    EXPECT_EQ(reply.type, Node::MsgFailed);
    EXPECT_EQ(reply.getMsg(), "Invalid mode 'playback'");
    EXPECT_EQ(source.getMode(), RootNode::ModeNone);
    EXPECT_TRUE(source.hasModeChanged());

    // An int in place of the string is answered with a failed reply, not with an exception.
    reply = source.receiveMsg(Node::Message("mode", boost::any(3)));
    EXPECT_EQ(reply.type, Node::MsgFailed);
}

TEST(RootNode, OtherMessagesAndInPorts)
{
    TestSource source("src");
    Node::MsgReply reply = source.receiveMsg(Node::Message("gain", boost::any(1.0)));
    EXPECT_EQ(reply.type, Node::MsgUnknown);
    EXPECT_EQ(reply.getMsg(), "ElementID(TestSource:src): unknown message type 'gain'");
    // The text does not depend on the name asked for, because a root node refuses in ports
    // altogether.
    EXPECT_EQ(thrownBy([&] { source.getInPort("in"); }), "root nodes do not have input ports");
    EXPECT_TRUE(source.getInternalConnections().empty());
}

TEST(RootNode, InitialisationRecordsTheOriginOfEverySequence)
{
    // Declared before the source, which keeps a pointer to it, so the manager is destroyed last.
    Sequences sequences("out");
    TestSource source("src");
    source.setInputManager(&sequences);
    // Setting the manager already triggers the creation of sequences once, before the node is
    // initialised.
    EXPECT_EQ(source.sequencesCreated, 1);
    EXPECT_EQ(source.getInputManager(), &sequences);
    source.initialize();
    MetaDataMap* metaData = source.getOutPort("out")->getMetaData();
    // One key holds several entries, one for sequence "a" and one for "b". Reading the key without
    // an index gives the one for "a".
    ASSERT_EQ(metaData->count("ImageMetaData"), 2u);
    EXPECT_EQ(boost::any_cast<std::string>(metaData->get("ImageMetaData").datum()), "TestSource/src/out/a");
}

TEST(RootNode, NoInputManagerOrNoSequenceAddsNothing)
{
    TestSource alone("src");
    // Having no manager is a valid state, so initialising must neither fail nor add an entry.
    alone.initialize();
    EXPECT_EQ(alone.getOutPort("out")->getMetaData()->count("ImageMetaData"), 0u);

    Sequences sequences("out");
    // The manager has sequences just for "src", so a source named "other" gets none.
    TestSource other("other");
    other.setInputManager(&sequences);
    other.initialize();
    EXPECT_EQ(other.getOutPort("out")->getMetaData()->count("ImageMetaData"), 0u);
}

TEST(RootNode, ASequenceOnAMissingPortFails)
{
    Sequences sequences("nope");
    TestSource source("src");
    // Setting the manager still succeeds. The missing port is noticed during initialisation, when
    // the metadata has to be attached to it.
    source.setInputManager(&sequences);
    EXPECT_EQ(thrownBy([&] { source.initialize(); }), "Out port with ID 'nope' not found");
}
