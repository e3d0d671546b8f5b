#include "tests/gpu/support/GlTestEnvironment.h"

#include "IpGraph/NodeMessages.h"
#include "ParallelNodes/NodeGpuProcMonadic.h"

#include <functional>

namespace
{
class GpuInvert : public NodeGpuProcMonadic
{
public:
    GpuInvert(velora::Gpu& gpu, bool disableable) : NodeGpuProcMonadic(ElementIdHashedString("GpuInvert", "g"), gpu)
    {
        canBeDisabled = disableable;
        inPort->dataAccessPolicy = DataAccessWrite;
    }
    int currentDataAccessPolicy() override { return DataAccessWrite; }
    void process(NodePortOut* port, RenderState* state) override
    {
        NodeGpuProcMonadic::process(port, state);
        if (isDisabled())
            return processIfDisabled();
    }
};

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
    ASSERT_FALSE(
        texture.create(8, 4, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST, GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE)
            .isError());
    source.setTexture(texture);
    source.getMetaData()->add(new MetaDatum("filename", std::string("b.dpx")));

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
    EXPECT_EQ(out->getTexture().id(), texture.id());
    EXPECT_FALSE(out->dirty);
    EXPECT_EQ(out->getMetaData()->count("filename"), 1u);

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
