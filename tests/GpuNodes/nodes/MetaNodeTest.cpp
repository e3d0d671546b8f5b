/*
 * Checks how a MetaNode puts one CPU and one GPU implementation behind a single node, and how the
 * GPU node classes name and look up their ports. Small wrappers around the real base classes write
 * every received message to a shared journal, so a test can see which side was reached and in what
 * order. Messages enter through the meta node, go to the CPU side and then the GPU side, and the
 * active side's reply comes back. The last tests drive the GPU nodes and texture ports directly,
 * without a meta node.
 */
#include "GpuNodes/MetaNode.h"
#include "GpuNodes/NodeGpuProcKadic.h"
#include "GpuNodes/NodeGpuProcRoot.h"
#include "IpGraph/InputManagerInterface.h"
#include "IpGraph/NodeImgProcKadic.h"
#include "IpGraph/NodeImgProcRoot.h"
#include "IpGraph/NodePortImg.h"
#include "NodeCommunication/NodeComChannel.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "tests/support/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Name first, payload second. boost::any_cast needs the exact stored type, so text has to be
// wrapped in std::string before sending; a bare literal would be stored as a character pointer.
typedef std::pair<std::string, boost::any> Msg;

// Records the messages it receives in a shared journal; knows "gain" (double).
template <typename Base>
class Journaled : public Base
{
public:
    // What follows journal and side goes on to Base unchanged, so one wrapper fits both the CPU
    // constructor (alignment and allocator) and the GPU constructor (a Gpu).
    template <typename... Args>
    Journaled(std::vector<std::string>* journal, const char* side, Args&&... args)
        : Base(std::forward<Args>(args)...), journal(journal), side(side)
    {
    }
    // A node without a port called "in" reports no edges. When "in" exists, "out" must exist too,
    // because its lookup is not guarded here.
    std::vector<Edge> getInternalConnections() override
    {
        std::vector<Edge> edges;
        // The this-> is required: Base is a template parameter, so its members are not found by
        // plain name lookup.
        if (NodePortIn* in = this->findIn())
            edges.push_back(Edge(in->id, this->getOutPort("out")->id));
        return edges;
    }
    // Journals before doing anything else, so a message that is unknown or ends in a throw still
    // leaves its entry.
    Node::MsgReply receiveMsg(const Msg& msg) override
    {
        journal->push_back(std::string(side) + ":" + msg.first);
        if (msg.first == "gain")
        {
            try
            {
                // Takes a double and nothing else: an int 2 throws boost::bad_any_cast, which
                // derives from std::bad_cast and so becomes the invalid data type reply, with gain
                // unchanged.
                gain = boost::any_cast<double>(msg.second);
            }
            catch (const std::bad_cast& e)
            {
                return this->replyInvalidDataType(msg, e);
            }
            Node::MsgReply r;
            // The side's name in the text lets a test tell whose reply the meta node returned.
            r.setType(Node::MsgHandled, "%s took it", side);
            r.dirty = true;
            return r;
        }
        // A plain int slips past handlers for std::exception and for ErrorValue, so it tests what
        // the meta node does with an arbitrary throw.
        if (msg.first == "explode")
            throw 42;
        return Base::receiveMsg(msg);
    }
    // Turns the lookup's ErrorValue into nullptr, since having no "in" port is normal for feeders
    // with zero inputs.
    NodePortIn* findIn()
    {
        try
        {
            return this->getInPort("in");
        }
        catch (const ErrorValue&)
        {
            return nullptr;
        }
    }
    // Borrowed from the fixture and shared by both sides, which is what makes the order of entries
    // between them meaningful.
    std::vector<std::string>* journal;
    // The pointer is kept, not the text, so it must outlive the node; the string literals passed
    // here do.
    const char* side;
    double gain = 1;
};

typedef Journaled<NodeImgProcKadic> CpuNode;
typedef Journaled<NodeGpuProcKadic> GpuNode;

class MetaNodeTest : public testing::Test
{
protected:
    // Returns a bare pointer that the tests hand to a MetaNode and never delete themselves.
    CpuNode* cpu(const char* type = "Gain", const char* name = "g1")
    {
        return new CpuNode(&journal, "cpu", 1, 1, ElementIdHashedString(type, name), Ravell::Alignment(), allocator);
    }
    GpuNode* gpuNode(const char* type = "Gain", const char* name = "g1")
    {
        return new GpuNode(&journal, "gpu", 1, 1, ElementIdHashedString(type, name), gpu);
    }
    Node::MsgReply send(MetaNode& m, const std::string& name, const boost::any& value)
    {
        return m.receiveMsg(Msg(name, value));
    }

    testsupport::LogLines log;
    Kivo::Memory::StandardMemAllocator allocator;
    velora::Gpu gpu;
    // Outlives the nodes, which are locals of the test bodies, so their journal pointers stay
    // valid.
    std::vector<std::string> journal;
};
} // namespace

TEST_F(MetaNodeTest, StartsOnCpuAndPortsNameTheMetaNode)
{
    CpuNode* c = cpu();
    GpuNode* g = gpuNode();
    MetaNode m(ElementIdHashedString("Gain", "g1"), c, g);
    EXPECT_TRUE(m.onCpu());
    EXPECT_TRUE(m.cpuImplExists());
    EXPECT_TRUE(m.gpuImplExists());
    // The port objects remain those of the implementations; it is their owner that now points to
    // the meta node. Without a mode argument the lookup goes to the active side, here the CPU.
    EXPECT_EQ(m.getInPort("in")->owner, &m);
    EXPECT_EQ(m.getOutPort("out", MetaNode::RenderGpu)->owner, &m);
    EXPECT_EQ(m.getInPort("in"), c->getInPort("in"));
    EXPECT_EQ(m.getOutPort("out", MetaNode::RenderGpu), g->getOutPort("out"));
}

TEST_F(MetaNodeTest, RenderModeMessages)
{
    MetaNode m(ElementIdHashedString("Gain", "g1"), cpu(), gpuNode());
    struct Row
    {
        boost::any value;
        Node::MsgReturnType type;
        bool dirty;
        bool onGpu;
        std::string text;
    };
    // The rows run in order on one node, so each expectation builds on the mode left by the row
    // before. The first "gpu" switches and is dirty, the second changes nothing and is not. "GPU"
    // fails because case counts, and both failing rows leave the node on the GPU. typeid supplies
    // the type name because its spelling differs between compilers.
    const std::vector<Row> rows = {
        {std::string("gpu"), Node::MsgHandled, true, true, ""},
        {std::string("gpu"), Node::MsgHandled, false, true, ""},
        {std::string("GPU"), Node::MsgFailed, false, true, "ElementID(Gain:g1): Unknown render mode 'GPU'"},
        {2.0, Node::MsgFailed, false, true,
         std::string("ElementID(Gain:g1): invalid data type ") + typeid(double).name() +
             " in message 'rendermode' (boost::bad_any_cast: failed conversion using boost::any_cast)."},
        {std::string("cpu"), Node::MsgHandled, true, false, ""},
    };
    for (const Row& row : rows)
    {
        Node::MsgReply r = send(m, "rendermode", row.value);
        EXPECT_EQ(r.type, row.type) << r.getMsg();
        EXPECT_EQ(r.dirty, row.dirty);
        EXPECT_EQ(m.onGpu(), row.onGpu);
        EXPECT_EQ(r.getMsg(), row.text);
    }
    EXPECT_TRUE(journal.empty()) << "implementations never see rendermode";
}

TEST_F(MetaNodeTest, MissingSideFallsBackToTheOther)
{
    MetaNode cpuOnly(ElementIdHashedString("Gain", "c"), cpu("Gain", "c"), nullptr);
    Node::MsgReply r = send(cpuOnly, "rendermode", std::string("gpu"));
    EXPECT_EQ(r.type, Node::MsgHandled);
    // Dirty is reported although the node stays on the CPU, so a dirty reply does not prove that
    // the requested mode was reached.
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(cpuOnly.onCpu());
    // Asking for an absent side by name gives nullptr; a lookup without a mode throws instead when
    // there is no active side.
    EXPECT_EQ(cpuOnly.getInPort("in", MetaNode::RenderGpu), nullptr);

    MetaNode gpuOnly(ElementIdHashedString("Gain", "g"), nullptr, gpuNode("Gain", "g"));
    // With no CPU implementation the node starts on the GPU, without any message.
    EXPECT_TRUE(gpuOnly.onGpu());
    EXPECT_TRUE(send(gpuOnly, "rendermode", std::string("cpu")).dirty);
    EXPECT_TRUE(gpuOnly.onGpu());
    EXPECT_EQ(gpuOnly.getInPort("in", MetaNode::RenderCpu), nullptr);
    EXPECT_NE(gpuOnly.getInPort("in"), nullptr);
}

TEST_F(MetaNodeTest, OrdinaryMessagesReachBothAndTheActiveSideAnswers)
{
    MetaNode m(ElementIdHashedString("Gain", "g1"), cpu(), gpuNode());
    Node::MsgReply r = send(m, "gain", 2.0);
    // Both sides get the message, CPU first, whichever is active; that keeps their parameters
    // equal across a later switch.
    EXPECT_EQ(journal, (std::vector<std::string>{"cpu:gain", "gpu:gain"}));
    EXPECT_EQ(r.getMsg(), "cpu took it");

    send(m, "rendermode", std::string("gpu"));
    r = send(m, "gain", 3.0);
    EXPECT_EQ(r.getMsg(), "gpu took it");

    r = send(m, "other", 1);
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Gain:g1): unknown message type 'other'");

    // Emptied so that the check below sees the entries of "explode" alone.
    journal.clear();
    // The GPU is active by now, yet the CPU side is still served first. Its throw ends the
    // delivery and comes back as a failed reply rather than an exception.
    r = send(m, "explode", 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(),
              std::string("ElementID(Gain:g1): unknown data type ") + typeid(int).name() + " in message 'explode'.");
    EXPECT_EQ(journal, (std::vector<std::string>{"cpu:explode"})) << "the GPU side does not get it after a throw";
}

TEST_F(MetaNodeTest, SwitchingMarksTheNewSideAndItsFeedersDirty)
{
    CpuNode* c = cpu();
    GpuNode* g = gpuNode();
    MetaNode m(ElementIdHashedString("Gain", "g1"), c, g);
    // Feeders of both sides.
    CpuNode upCpu(&journal, "up", 0, 1, ElementIdHashedString("Up", "u"), Ravell::Alignment(), allocator);
    GpuNode upGpu(&journal, "upg", 0, 1, ElementIdHashedString("UpG", "u"), gpu);
    c->getInPort("in")->setParentPort(upCpu.getOutPort("out"));
    g->getInPort("in")->setParentPort(upGpu.getOutPort("out"));
    // Cleared on all four ports so that a flag found set later can only come from the switch.
    for (NodePortOut* p :
         {upCpu.getOutPort("out"), upGpu.getOutPort("out"), c->getOutPort("out"), g->getOutPort("out")})
        p->dirty = false;

    // Returns whether the mode changed. The dirty mark reaches the new side's out port and goes
    // one step up to its feeder, while the CPU chain stays clean.
    EXPECT_TRUE(m.setRenderMode(MetaNode::RenderGpu));
    EXPECT_TRUE(g->getOutPort("out")->dirty);
    EXPECT_TRUE(upGpu.getOutPort("out")->dirty);
    EXPECT_FALSE(upCpu.getOutPort("out")->dirty);
    EXPECT_FALSE(c->getOutPort("out")->dirty);
    EXPECT_FALSE(m.setRenderMode(MetaNode::RenderGpu));
    // RenderNone is refused and the mode kept; it is also what renderModeToEnum gives for text it
    // does not know, such as "Cpu".
    EXPECT_FALSE(m.setRenderMode(MetaNode::RenderNone));
    EXPECT_EQ(m.renderModeToEnum("gpu"), MetaNode::RenderGpu);
    EXPECT_EQ(m.renderModeToEnum("cpu"), MetaNode::RenderCpu);
    EXPECT_EQ(m.renderModeToEnum("Cpu"), MetaNode::RenderNone);
}

TEST_F(MetaNodeTest, AbsentActiveSideThrowsTheInternalErrors)
{
    // With neither implementation the mode is RenderNone, and the errors for port lookup and
    // actions speak of the GPU side.
    MetaNode none(ElementIdHashedString("Gain", "n"), nullptr, nullptr);
    EXPECT_EQ(none.getRenderMode(), MetaNode::RenderNone);
    try
    {
        none.getInPort("in");
        // Reached when nothing was thrown; FAIL() records the failure and returns from the test
        // body.
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "internal error: Rendering on GPU requested without GPU implementation for node "
                              "ElementID(Gain:n)");
    }
    try
    {
        none.executeAction(Msg("reset", boost::any()));
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "internal error: Node action on GPU requested without GPU implementation for node "
                              "ElementID(Gain:n)");
    }
    try
    {
        none.inputChanged();
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Can haz no RootNode");
    }
}

TEST_F(MetaNodeTest, SettersReachBothSides)
{
    CpuNode* c = cpu();
    GpuNode* g = gpuNode();
    MetaNode m(ElementIdHashedString("Gain", "g1"), c, g);
    NodeComChannel channel(nullptr);
    m.setComChannel(&channel);
    // Made-up addresses that serve as identities: they are compared below and must never be
    // dereferenced.
    auto* monitor = reinterpret_cast<PerformanceMonitor*>(0x10);
    auto* output = reinterpret_cast<FileOutputManager*>(0x20);
    m.setPerformanceMonitor(monitor);
    m.setFileOutputManager(output);
    // The casts give the braced list a single element type, without which the loop would not
    // compile.
    for (Node* n : {static_cast<Node*>(c), static_cast<Node*>(g)})
    {
        EXPECT_EQ(n->getComChannel(), &channel);
        EXPECT_EQ(n->getPerformanceMonitor(), monitor);
        EXPECT_EQ(n->getFileOutputManager(), output);
    }
    EXPECT_FALSE(m.setInputManager(nullptr)) << "not a source type";
    c->getOutPort("out")->dirty = false;
    g->getOutPort("out")->dirty = false;
    // Marks both sides, unlike a mode switch, which leaves the old side alone.
    m.setDirty();
    EXPECT_TRUE(c->getOutPort("out")->dirty);
    EXPECT_TRUE(g->getOutPort("out")->dirty);
}

namespace
{
// A source whose sequences are named by the test.
class FakeInputManager : public InputManagerInterface
{
public:
    bool hasRootSequence(const ElementIdHashedString&) override { return !sequences.empty(); }
    std::vector<std::string> getRootSequences(const ElementIdHashedString&) override { return sequences; }
    std::string getOutPort(const ElementIdHashedString&, const std::string&) override { return "out"; }
    boost::any createImageMetaData(const std::string& type, const std::string& name, const std::string& port,
                                   const std::string& sequence) override
    {
        // Joins its arguments into one readable text: "Reader", "r", "out" and "seqA" give
        // "Reader/r/out/seqA".
        return boost::any(type + "/" + name + "/" + port + "/" + sequence);
    }
    std::vector<std::string> sequences;
};

// Counts the calls for a new input sequence and answers inputChanged from a flag, in both cases
// without calling Base.
template <typename Base>
class Source : public Base
{
public:
    template <typename... Args>
    Source(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }
    void createInputSequence() override { ++created; }
    bool inputChanged() override { return changed; }
    int created = 0;
    bool changed = true;
};
} // namespace

TEST_F(MetaNodeTest, SourceNodesGetTheInputManagerOnBothSides)
{
    auto* c = new Source<NodeImgProcRoot>(1, ElementIdHashedString("Reader", "r"), Ravell::Alignment(), allocator);
    auto* g = new Source<NodeGpuProcRoot>(1, ElementIdHashedString("Reader", "r"), gpu);
    MetaNode m(ElementIdHashedString("Reader", "r"), c, g);
    FakeInputManager input;
    input.sequences = {"seqA"};
    EXPECT_TRUE(m.setInputManager(&input));
    EXPECT_EQ(c->created, 1);
    EXPECT_EQ(g->created, 1);
    EXPECT_EQ(g->getInputManager(), &input);
    // The GPU source keeps its flag at true, so the two sides now differ and the answer shows
    // which one was asked: false on the CPU, true after the switch.
    c->changed = false;
    EXPECT_FALSE(m.inputChanged());
    m.receiveMsg(Msg("rendermode", std::string("gpu")));
    EXPECT_TRUE(m.inputChanged());

    // The GPU source's initialise attaches the sequence's origin to its out port, without glewInit.
    g->initialize();
    MetaDataMap* meta = g->getOutPort("out")->getMetaData();
    ASSERT_EQ(meta->count("ImageMetaData"), 1u);
    EXPECT_TRUE(log.has("DBG: ElementID(Reader:r)::Initializing"));
}

TEST_F(MetaNodeTest, GpuRootNodeMessagesAndPorts)
{
    Source<NodeGpuProcRoot> root(2, ElementIdHashedString("Reader", "r"), gpu);
    try
    {
        root.getInPort("in");
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "root nodes do not have input ports");
    }
    EXPECT_TRUE(root.getInternalConnections().empty());
    EXPECT_NE(root.getOutPort("out1"), nullptr);
    Node::MsgReply r = root.receiveMsg(Msg("mode", std::string("Playback")));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_EQ(root.getMode(), RootNode::ModePlayback);
    // Unknown here because the render mode belongs to the meta node, which answers that message
    // itself.
    r = root.receiveMsg(Msg("rendermode", std::string("gpu")));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    // The mode is expected as a std::string, so an int payload fails.
    r = root.receiveMsg(Msg("mode", 3));
    EXPECT_EQ(r.type, Node::MsgFailed);

    root.initialize();
    EXPECT_TRUE(log.has("DBG: ElementID(Reader:r)::Initializing")) << "without input manager only the line";
}

TEST_F(MetaNodeTest, GpuKadicPortNamesAndLookups)
{
    // A lone port is called plain "in" or "out"; two or more are numbered from 0. One input and
    // two outputs therefore give "in", "out0" and "out1", and "in" does not exist on the node with
    // two inputs.
    GpuNode oneTwo(&journal, "gpu", 1, 2, ElementIdHashedString("T", "a"), gpu);
    EXPECT_EQ(oneTwo.getInPort("in")->name(), "in");
    EXPECT_EQ(oneTwo.getOutPort("out0")->name(), "out0");
    EXPECT_EQ(oneTwo.getOutPort("out1")->id.asText(), "ElementID(T:a:out1)");
    GpuNode twoOne(&journal, "gpu", 2, 1, ElementIdHashedString("T", "b"), gpu);
    EXPECT_NE(twoOne.getInPort("in1"), nullptr);
    EXPECT_EQ(twoOne.getOutPort("out")->getDataType(), DataType(DataType::Texture));
    try
    {
        twoOne.getInPort("in");
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "In port with ID 'in' not found");
    }
    try
    {
        twoOne.getOutPort("out0");
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Out port with ID 'out0' not found in node ElementID(T:b)");
    }
    EXPECT_TRUE(log.has("ERR: ElementID(T:b)::Out port with ID 'out0' not found in node ElementID(T:b)"));

    // The qualified call below skips the virtual override in Journaled, so the base class's own
    // reply is seen.
    NodeGpuProcKadic* bare = &oneTwo;
    Node::MsgReply r = bare->NodeGpuProcKadic::receiveMsg(Msg("anything", 1));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_FALSE(r.dirty || r.internalConnectionsChanged || r.policyChanged);
    EXPECT_EQ(r.getMsg(), "ElementID(T:a): unknown message type 'anything'");
    // The cast to a const reference allows taking the address of a temporary, which lives until
    // the end of the full expression and so covers the call.
    EXPECT_EQ(NodeGpuProc::getMessageAsString(&static_cast<const boost::any&>(boost::any(std::string("x")))), "x");
}

TEST_F(MetaNodeTest, TexturePortsShareTexturesAndRefuseImages)
{
    GpuNode a(&journal, "gpu", 1, 1, ElementIdHashedString("T", "a"), gpu);
    GpuNode b(&journal, "gpu", 1, 1, ElementIdHashedString("T", "b"), gpu);
    // The lookup returns the general port type; the downcast holds because this node's ports are
    // texture ports.
    auto* in = static_cast<NodePortInTexture*>(b.getInPort("in"));
    // Set by hand to show that reading without a parent throws and keeps the flag, while a
    // successful read clears it.
    in->inputChanged = true;
    EXPECT_THROW(in->getTexture(), ErrorValue);
    EXPECT_TRUE(in->inputChanged) << "a failed read leaves the flag";

    auto* out = static_cast<NodePortOutTexture*>(a.getOutPort("out"));
    in->setParentPort(out);
    // Equal addresses: the in port returns the parent's texture object itself, not a copy of the
    // handle.
    EXPECT_EQ(&in->getTexture(), &out->getTexture());
    EXPECT_FALSE(in->inputChanged);
    EXPECT_FALSE(out->freeMemory());

    NodePortOutImg image(nullptr, "img");
    try
    {
        in->setParentPort(&image);
        FAIL();
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Texture input port cannot be connected with Image output port");
    }
    // A refused connection leaves the earlier parent in place.
    EXPECT_EQ(in->getParentPort(), out);
}
