/*
 * Drives a single-input GPU node with a small real texture and checks what it does when switched
 * off and on. A texture and a filename entry go onto an out port, that port becomes the parent of
 * the node's in port, and msgDisableNode messages flip the node between working and passing its
 * input through. The in port's access policy ties the parts together: disabling sets it to
 * DataAccessPropagate, and the pass-through refuses to run with DataAccessWrite. Failing steps are
 * then run through the guard to compare the wrapped text and the log.
 */
#include "tests/gpu/support/GlTestEnvironment.h"

#include "IpGraph/NodeMessages.h"
#include "ParallelNodes/NodeGpuProcMonadic.h"
#include "tests/ParallelNodes/GuardCases.h"
#include "tests/support/PluginTestSupport.h"

#include <functional>

namespace
{
class GpuInvert : public NodeGpuProcMonadic
{
public:
    GpuInvert(velora::Gpu& gpu, bool disableable) : NodeGpuProcMonadic(ElementIdHashedString("GpuInvert", "g"), gpu)
    {
        // Without this flag the base still answers a disable message with MsgHandled but leaves
        // the node enabled.
        canBeDisabled = disableable;
        inPort->dataAccessPolicy = DataAccessWrite;
    }
    int currentDataAccessPolicy() override { return DataAccessWrite; }
    void process(NodePortOut* port, RenderState* state) override
    {
        // The disabled check has to come before the pass-through call, because processIfDisabled()
        // throws on an enabled node.
        NodeGpuProcMonadic::process(port, state);
        if (isDisabled())
            return processIfDisabled();
    }
};

// Runs its step through the base's guarded processing.
class GpuGuarded : public GpuInvert
{
public:
    explicit GpuGuarded(velora::Gpu& gpu) : GpuInvert(gpu, true) {}
    void process(NodePortOut*, RenderState*) override { guardedProcess(step); }
    // Must be set before an enabled node is processed, since calling an empty std::function throws
    // std::bad_function_call.
    std::function<void()> step;
};

// Makes `texture` an 8 x 4 one-plane texture and hands it to `source` with a file name.
ErrorValue feed(NodePortOutTexture& source, velora::Texture& texture, const char* file)
{
    ErrorValue e =
        texture.create(8, 4, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    if (e.isError())
        return e;
    source.setTexture(texture);
    source.getMetaData()->add(new MetaDatum("filename", std::string(file)));
    return e;
}

// Returns the text of a thrown ErrorValue, or a marker when the call returns normally, so one
// comparison covers both outcomes. Other exception types are not caught here and fail the test.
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
} // namespace

TEST_F(GpuGlTest, MonadicGpuNodeDisablesAndPassesTextureThrough)
{
    NodePortOutTexture source(nullptr, gpu, "out");
    velora::Texture texture(gpu);
    ASSERT_FALSE(feed(source, texture, "b.dpx").isError());

    GpuInvert node(gpu, true);
    node.getInPort("in")->setParentPort(&source);
    std::vector<Edge> edges = node.getInternalConnections();
    ASSERT_EQ(edges.size(), 1u);
    EXPECT_EQ(edges[0].to, node.getOutPort("out")->id);
    EXPECT_EQ(thrownBy([&] { node.processIfDisabled(); }),
              "NodeGpuProcMonadic: internal error: processIfDisabled() called but node is not disabled.");

    Node::MsgReply r = node.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), boost::any(true)));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_TRUE(r.dirty);
    EXPECT_TRUE(r.policyChanged);
    EXPECT_TRUE(node.isDisabled());
    EXPECT_EQ(node.getInPort("in")->dataAccessPolicy, DataAccessPropagate);
    node.process(node.getOutPort("out"), nullptr);
    NodePortOutTexture* out = static_cast<NodePortOutTexture*>(node.getOutPort("out"));
    // An equal GL id shows that the out port refers to the source's texture and not to a copy of
    // it.
    EXPECT_EQ(out->getTexture().id(), texture.id());
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(out->getMetaData()->count("filename"), 1u);

    // Breaks the pass-through's precondition by hand while the node stays disabled; the 1 in the
    // expected text is the numeric value of DataAccessWrite.
    node.getInPort("in")->dataAccessPolicy = DataAccessWrite;
    EXPECT_EQ(thrownBy([&] { node.processIfDisabled(); }),
              "NodeGpuProcMonadic::processIfDisabled() internal error: in port data access policy is 1 != "
              "DataAccessPropagate");

    GpuInvert fixed(gpu, false);
    r = fixed.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), boost::any(true)));
    EXPECT_EQ(r.type, Node::MsgHandled);
    EXPECT_FALSE(fixed.isDisabled());
}

// Enabling restores the policy of the enabled node, also when the node reports its policy from
// its disabled flag.
TEST_F(GpuGlTest, MonadicGpuNodeEnablingAsksThePolicyOfTheEnabledNode)
{
    // Its answer depends on the disabled flag, so the base has to clear the flag before it asks.
    // Asked too early, it would report DataAccessPropagate and the in port would never get
    // DataAccessRead back.
    class Following : public GpuInvert
    {
    public:
        explicit Following(velora::Gpu& gpu) : GpuInvert(gpu, true) { inPort->dataAccessPolicy = DataAccessRead; }
        int currentDataAccessPolicy() override { return isDisabled() ? DataAccessPropagate : DataAccessRead; }
    };
    Following node(gpu);
    const std::pair<std::string, boost::any> off(NodeMessages::msgDisableNode, boost::any(true));
    const std::pair<std::string, boost::any> on(NodeMessages::msgDisableNode, boost::any(false));
    node.receiveMsg(off);
    EXPECT_EQ(node.getInPort("in")->dataAccessPolicy, DataAccessPropagate);
    Node::MsgReply r = node.receiveMsg(on);
    EXPECT_TRUE(r.policyChanged);
    EXPECT_EQ(node.getInPort("in")->dataAccessPolicy, DataAccessRead);
}

// A disabled node passes its input on without running its step; any failure, of the step or of the
// pass-through, is logged and thrown wrapped with the node's identity.
TEST_F(GpuGlTest, MonadicGpuNodeGuardsItsProcessing)
{
    NodePortOutTexture source(nullptr, gpu, "out");
    velora::Texture texture(gpu);
    ASSERT_FALSE(feed(source, texture, "g.dpx").isError());
    GpuGuarded node(gpu);
    node.getInPort("in")->setParentPort(&source);
    NodePortOutTexture* out = static_cast<NodePortOutTexture*>(node.getOutPort("out"));
    int steps = 0;

    node.step = [&] { ++steps; };
    EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }), "(nothing thrown)");
    EXPECT_EQ(steps, 1);
    // The step only counts, so nothing has given the out port a texture yet; the id found after
    // disabling must therefore come from the pass-through.
    EXPECT_FALSE(out->getTexture().isValid());

    node.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), boost::any(true)));
    EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }), "(nothing thrown)");
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(out->getTexture().id(), texture.id());
    EXPECT_EQ(out->getMetaData()->count("filename"), 1u);
    node.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), boost::any(false)));

    // The loop never enables the node again, so the disabled case has to stay last in
    // guardCases(); a case after it would not reach its own step.
    for (const GuardCase& c : guardCases("NodeGpuProcMonadic"))
    {
        testsupport::LogLines log;
        node.step = c.step;
        if (c.disabled)
        {
            node.receiveMsg(std::make_pair(std::string(NodeMessages::msgDisableNode), boost::any(true)));
            node.getInPort("in")->dataAccessPolicy = DataAccessWrite;
        }
        EXPECT_EQ(thrownBy([&] { node.process(out, nullptr); }),
                  "Processing failed in node ElementID(GpuInvert:g).\n  - " + c.inner)
            << c.name;
        int logged = 0;
        // rfind with position 0 matches only at the start of the line, so it tests for the ERR
        // prefix. Matching lines are counted, not all lines, because the log is already open when
        // the disable message is sent.
        for (const std::string& line : log.lines())
            if (line.rfind("ERR", 0) == 0 && line.find("Process failed: " + c.inner) != std::string::npos)
                ++logged;
        EXPECT_EQ(logged, 1) << c.name;
    }
    node.getInPort("in")->setParentPort(nullptr);
}
