/*
 * Exercises a single-input CPU image node: its ports, disable messages, pass-through, guarded
 * processing, copying and threading settings. InvertNode is the working example; messages go first
 * to its ThreadingSettings and then to the base, and process() either passes the input on or
 * inverts it in stripes. Threading messages are checked on receipt but reach the processor only
 * when process() applies them. Source supplies an image whose pixel values encode their own
 * position, so a single pixel tells whether data was inverted, passed on or misplaced.
 */
#include <gtest/gtest.h>

#include <boost/any.hpp>

#include <functional>
#include <string>

#include "IpGraph/NodeMessages.h"
#include "OstraIP/OstraImg.h"
#include "ParallelNodes/NodeImgProcMonadic.h"
#include "ParallelNodes/StripedParallelProcessor.h"
#include "ParallelNodes/ThreadingSettings.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/ParallelNodes/GuardCases.h"
#include "tests/support/PluginTestSupport.h"

namespace
{
// Gives the text of a thrown ErrorValue or a fixed marker. A std::exception is not caught, so one
// that left the guard unwrapped would fail the test.
std::string thrownBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return "(nothing thrown)";
}

// Inverts its input stripe by stripe; disableable, policy Write when enabled.
class InvertNode : public NodeImgProcMonadic
{
public:
    // Reads both images through the node on every stripe, so it follows whatever the ports hold at
    // that time. The out image must already have the size of the input, because stripes only write
    // into it.
    class Processor : public StripedParallelProcessor
    {
    public:
        explicit Processor(InvertNode& node) : node(node) {}
        // Handles lines firstLine up to but not including firstLine + numLines in all planes.
        // Stripes cover different lines, so threads write to separate memory and need no lock;
        // zero lines do nothing.
        ErrorValue processStripe(int firstLine, int numLines) override
        {
            Ravell::img<unsigned short>& in = node.inPort.getImg();
            Ravell::img<unsigned short>& out = node.outPort.getImg();
            for (SInt c = 0; c < in.m_dc; ++c)
                for (int y = firstLine; y < firstLine + numLines; ++y)
                    for (SInt x = 0; x < in.m_area.dx; ++x)
                        out.m_planes[c][y][x] = static_cast<unsigned short>(65535 - in.m_planes[c][y][x]);
            return ErrorValue();
        }
        InvertNode& node;
    };

    InvertNode(const std::string& name, bool disableable = true, int policy = DataAccessWrite)
        : NodeImgProcMonadic(ElementIdHashedString("Invert", name), Ravell::Alignment(),
                             Kivo::Memory::StandardMemAllocator()),
          policy(policy), processor(*this)
    {
        // Set in the body because canBeDisabled and inPort belong to the base and cannot appear in
        // this initializer list.
        canBeDisabled = disableable;
        inPort.dataAccessPolicy = policy;
    }
    // A copy keeps the base's rule: enabled and not disableable.
    InvertNode(const InvertNode& other) : NodeImgProcMonadic(other), policy(other.policy), processor(*this) {}
    // Ignores the disabled flag, so it names the enabled policy at whatever moment the base asks.
    int currentDataAccessPolicy() override { return policy; }
    MsgReply receiveMsg(const std::pair<std::string, boost::any>& msg) override
    {
        MsgReply reply;
        // A true result means the message was a threading one and reply already holds the answer,
        // be it success or failure. Everything else goes to the base, which reports unknown names.
        if (threading.receiveMsg(*this, msg, reply))
            return reply;
        return NodeImgProcMonadic::receiveMsg(msg);
    }
    void process(NodePortOut* port, RenderState* state) override
    {
        NodeImgProcMonadic::process(port, state);
        // Decided before any threading setup or resizing: a disabled node hands on the input
        // image, so sizing an output of its own would be wasted.
        if (disabled)
            return processIfDisabled();
        // Stored settings reach the processor here, so a group without a pool shows up as an
        // exception from process() and not in the reply to the message.
        ErrorValue e = threading.apply(processor);
        if (e.isError())
            throw e;
        Ravell::img<unsigned short>& in = inPort.getImg();
        // The output takes planes, height and width from the input before the stripes start, and
        // the processor needs the height to divide the lines. Both must be repeated on each run
        // because the input may have changed size.
        outPort.getImg().adjust(in.m_dc, in.m_area.dy, in.m_area.dx, alignment, *allocator);
        processor.setDY(static_cast<int>(in.m_area.dy));
        e = processor.process();
        if (e.isError())
            throw e;
        // Reached only on success; a throw above leaves the dirty flag as it was.
        outPort.dirty = false;
    }
    bool isDisabled() const { return disabled; }
    int inPolicy() const { return inPort.dataAccessPolicy; }

    int policy;
    // Keeps a reference to its node, which is why the copy constructor builds a new one from
    // *this; a copied processor would go on working on the other node's ports.
    Processor processor;
    // Not taken over by the copy constructor, so a copy starts with default threading settings.
    ThreadingSettings threading;
};

// Runs its step through the base's guarded processing.
class GuardedNode : public InvertNode
{
public:
    GuardedNode() : InvertNode("g") {}
    // Replaces the inverting process() entirely, so what happens on a disabled node is left to
    // guardedProcess().
    void process(NodePortOut*, RenderState*) override { guardedProcess(step); }
    std::function<void()> step;
};

// Holds 3 planes of 37 lines and 21 columns, with value plane * 10000 + line * 100 + column. Pixel
// [1][2][3] is 10203, and the largest value, 23620, still fits in 16 bits.
struct Source
{
    Source() : port(nullptr, "out")
    {
        port.getImg().adjust(3, 37, 21, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
        for (SInt c = 0; c < 3; ++c)
            for (SInt y = 0; y < 37; ++y)
                for (SInt x = 0; x < 21; ++x)
                    port.getImg().m_planes[c][y][x] = static_cast<unsigned short>(c * 10000 + y * 100 + x);
        port.getMetaData()->add(new MetaDatum("filename", std::string("a_0001.dpx")));
    }
    NodePortOutImg port;
};

// The type inside the boost::any matters: passing true stores a bool, while passing 1 stores an
// int, which the node rejects.
Node::MsgReply disable(Node& node, const boost::any& value)
{
    return node.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), value));
}
} // namespace

TEST(NodeImgProcMonadic, PortsAndConnections)
{
    InvertNode node("n");
    EXPECT_EQ(node.getInPort("in")->name(), "in");
    EXPECT_EQ(node.getOutPort("out")->name(), "out");
    EXPECT_EQ(thrownBy([&] { node.getInPort("out"); }), "In port with ID 'out' not found");
    EXPECT_EQ(thrownBy([&] { node.getOutPort("in"); }), "Out port with ID 'in' not found in node ElementID(Invert:n)");
    std::vector<Edge> edges = node.getInternalConnections();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0].from, node.getInPort("in")->id);
    EXPECT_EQ(edges[0].to, node.getOutPort("out")->id);
    // Cleared first, so that the flag seen afterwards can only come from setDirty().
    node.getOutPort("out")->dirty = false;
    node.setDirty();
    EXPECT_TRUE(node.getOutPort("out")->dirty);
    EXPECT_EQ(thrownBy(
                  []
                  {
                      Ravell::Alignment bad;
                      bad.scanlinestart = 0;
                      InvertNode n2("x");
                      NodeImgProcMonadic::checkAlignment(bad);
                  }).find("scanlinestart shall _not_ be < 1!") != std::string::npos,
              true);
}

TEST(NodeImgProcMonadic, DisableMessages)
{
    InvertNode node("n");
    node.getOutPort("out")->dirty = false;
    Node::MsgReply r = disable(node, true);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(r.policyChanged);
    EXPECT_TRUE(node.isDisabled());
    EXPECT_EQ(node.inPolicy(), DataAccessPropagate);
    EXPECT_TRUE(node.getOutPort("out")->dirty);

    // Repeating a message is still handled, but nothing changes, so neither dirty nor
    // policyChanged is reported.
    r = disable(node, true);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(r.policyChanged);

    r = disable(node, false);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(r.policyChanged);
    EXPECT_EQ(node.inPolicy(), DataAccessWrite);

    // The int payload is refused and the node keeps its state. The i in the text is the typeid
    // name of int under the Itanium C++ ABI.
    r = disable(node, 1);
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_NE(r.getMsg().find("ElementID(Invert:n): invalid data type i in message 'disable' ("), std::string::npos)
        << r.getMsg();
    EXPECT_FALSE(node.isDisabled());

    r = node.receiveMsg(std::make_pair(std::string("setGain"), boost::any(1.0)));
    EXPECT_EQ(r.type, Node::MsgUnknown);
    EXPECT_EQ(r.getMsg(), "ElementID(Invert:n): unknown message type 'setGain'");

    InvertNode fixed("f", false);
    r = disable(fixed, true);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(fixed.isDisabled());

    // The in port already propagates when enabled, so disabling sets the flag but changes no
    // policy and marks nothing dirty.
    InvertNode propagating("p", true, DataAccessPropagate);
    r = disable(propagating, true);
    EXPECT_TRUE(propagating.isDisabled());
    EXPECT_FALSE(r.dirty);
    EXPECT_FALSE(r.policyChanged);
}

// A node whose policy follows its disabled flag, as most nodes' does: enabling must restore the
// enabled policy, not the one reported while the node was still disabled.
TEST(NodeImgProcMonadic, EnablingAsksThePolicyOfTheEnabledNode)
{
    // Overrides the fixed policy of InvertNode with one derived from the flag, which makes the
    // order of clearing the flag and asking visible.
    class FollowingNode : public InvertNode
    {
    public:
        FollowingNode() : InvertNode("f") {}
        int currentDataAccessPolicy() override { return disabled ? DataAccessPropagate : DataAccessWrite; }
    };
    FollowingNode node;
    EXPECT_EQ(node.inPolicy(), DataAccessWrite);
    disable(node, true);
    EXPECT_EQ(node.inPolicy(), DataAccessPropagate);
    Node::MsgReply r = disable(node, false);
    EXPECT_TRUE(r.policyChanged);
    EXPECT_FALSE(node.isDisabled());
    EXPECT_EQ(node.inPolicy(), DataAccessWrite);
}

TEST(NodeImgProcMonadic, UnspecifiedPolicy)
{
    InvertNode node("u", true, DataAccessNotSpecified);
    Node::MsgReply r = disable(node, true);
    // The reply is MsgFailed although the disabled flag does get set, so the reply type alone does
    // not tell the node's state. The pass-through then refuses to run as well.
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_NE(r.getMsg().find("ElementID(Invert:u): unknown data type b in message 'disable'."), std::string::npos)
        << r.getMsg();
    EXPECT_TRUE(node.isDisabled());
    EXPECT_EQ(thrownBy([&] { node.processIfDisabled(); }),
              "Dear hacker, please specify a DataAccessPolicy for your node ElementID(Invert:u:in)");
}

TEST(NodeImgProcMonadic, DisabledNodePassesImageAndMetadata)
{
    Source source;
    InvertNode node("n");
    node.getInPort("in")->setParentPort(&source.port);
    EXPECT_EQ(thrownBy([&] { node.processIfDisabled(); }),
              "NodeImgProcMonadic: internal error: processIfDisabled() called but node is not disabled.");
    node.process(node.getOutPort("out"), nullptr);
    NodePortOutImg* out = static_cast<NodePortOutImg*>(node.getOutPort("out"));
    // An enabled node inverts: 65535 - 10203 = 55332.
    EXPECT_EQ(out->getImg().m_planes[1][2][3], 65535 - 10203);

    disable(node, true);
    node.process(out, nullptr);
    // Equal start addresses show that the out port shares the source's pixel memory; the next
    // check finds the value not inverted.
    EXPECT_EQ(out->getImg().m_planes[0].m_aoi_memstart, source.port.getImg().m_planes[0].m_aoi_memstart);
    EXPECT_EQ(out->getImg().m_planes[1][2][3], 10203);
    EXPECT_EQ(out->getMetaData()->count("filename"), 1u);
}

// A disabled node passes its input on without running its step; any failure, of the step or of the
// pass-through, is logged once and thrown wrapped with the node's identity.
TEST(NodeImgProcMonadic, GuardsItsProcessing)
{
    Source source;
    GuardedNode node;
    node.getInPort("in")->setParentPort(&source.port);
    NodePortOutImg* out = static_cast<NodePortOutImg*>(node.getOutPort("out"));
    int steps = 0;

    node.step = [&] { ++steps; };
    EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }), "(nothing thrown)");
    EXPECT_EQ(steps, 1);
    // The counting step never touches the out port, so its image still has no planes.
    EXPECT_EQ(out->getImg().m_dc, 0);

    disable(node, true);
    EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }), "(nothing thrown)");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(out->getImg().m_planes[0].m_aoi_memstart, source.port.getImg().m_planes[0].m_aoi_memstart);
    EXPECT_EQ(out->getMetaData()->count("filename"), 1u);
    disable(node, false);

    // Nothing enables the node again inside the loop, so the disabled case must remain the last
    // one in the list.
    for (const GuardCase& c : guardCases("NodeImgProcMonadic"))
    {
        node.step = c.step;
        if (c.disabled)
        {
            disable(node, true);
            node.getInPort("in")->dataAccessPolicy = DataAccessWrite;
        }
        // Opened after the disable message, so whatever that message may log is left out and the
        // count of exactly one line holds for process() alone.
        testsupport::LogLines log;
        EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }),
                  "Processing failed in node ElementID(Invert:g)\n  - " + c.inner)
            << c.name;
        const std::vector<std::string> lines = log.lines();
        // Has to be an ASSERT, since the checks below read lines[0].
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_EQ(lines[0].rfind("ERR", 0), 0u) << lines[0];
        EXPECT_NE(lines[0].find("process failed: " + c.inner), std::string::npos) << lines[0];
    }
    node.getInPort("in")->setParentPort(nullptr);
}

TEST(NodeImgProcMonadic, CopyStartsEnabledAndNotDisableable)
{
    InvertNode node("n");
    disable(node, true);
    // Copied from a disabled node on purpose: neither the flag nor the permission to disable is
    // carried over, so the later message is handled without effect.
    InvertNode copy(node);
    EXPECT_FALSE(copy.isDisabled());
    Node::MsgReply r = disable(copy, true);
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(copy.isDisabled());
}

TEST(ThreadingSettings, MessagesAppliedInOrderAndValidatedOnReceipt)
{
    Source source;
    InvertNode node("t");
    node.getInPort("in")->setParentPort(&source.port);
    EXPECT_EQ(node.threading.model(), "default");
    EXPECT_EQ(node.threading.group(), "default");
    EXPECT_EQ(node.threading.numThreads(), 1);

    Node::MsgReply r =
        node.receiveMsg(std::make_pair(std::string("setThreadingModel"), boost::any(std::string("Boost"))));
    EXPECT_EQ(r.type, Node::MsgFailed);
    EXPECT_EQ(r.getMsg(), "ElementID(Invert:t): invalid threading model 'Boost'");
    // The count must arrive as an int; the string "4" is not converted.
    r = node.receiveMsg(std::make_pair(std::string("setNumCpuThreads"), boost::any(std::string("4"))));
    EXPECT_EQ(r.type, Node::MsgFailed);

    // The model goes before the group, because a processor that is not yet on the shared pool does
    // not keep a group id.
    node.receiveMsg(std::make_pair(std::string("setThreadingModel"), boost::any(std::string("shared-pthread-pool"))));
    node.receiveMsg(std::make_pair(std::string("setThreadingGroupId"), boost::any(std::string("grp-node"))));
    node.receiveMsg(std::make_pair(std::string("setNumCpuThreads"), boost::any(4)));
    node.process(node.getOutPort("out"), nullptr);
    EXPECT_EQ(node.processor.getThreadingModel(), GenericParallelProcessor::TM_SHARED_PTHREAD_POOL);
    EXPECT_EQ(node.processor.getThreadGroupId(), "grp-node");
    EXPECT_EQ(node.processor.getNumThreads(), 4);
    EXPECT_EQ(node.processor.getStripes().getNonEmptyStripes(), 4);
    NodePortOutImg* out = static_cast<NodePortOutImg*>(node.getOutPort("out"));
    // The last pixel of the image, 65535 - 23620 = 41915, shows that the final stripe reached the
    // end of the last line.
    EXPECT_EQ(out->getImg().m_planes[2][36][20], 65535 - 23620);

    // The message itself is accepted; the failure appears once process() finds no pool for this
    // group.
    node.receiveMsg(std::make_pair(std::string("setThreadingGroupId"), boost::any(std::string("default"))));
    EXPECT_EQ(thrownBy([&] { node.process(node.getOutPort("out"), nullptr); }),
              "Error processing, shared threadpool for group 'default' is NULL!");
}
