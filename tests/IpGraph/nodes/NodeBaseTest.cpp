#include <gtest/gtest.h>

#include <functional>

#include "IpGraph/NodeImgProcKadic.h"
#include "tests/IpGraph/testnodes/TestNodes.h"

using namespace testnodes;

namespace
{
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

TEST_P(PortNaming, NamesFollowTheCountOfTheirKind)
{
    const PortNamingCase& c = GetParam();
    KadicNode node(c.ins, c.outs);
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
    in->setParentPort(source.getOutPort("out"));
    EXPECT_EQ(thrownBy([&] { in->setParentPort(values.getOutPort("mean")); }),
              "Image input port cannot be connected with double output port");
    EXPECT_EQ(in->getParentPort(), source.getOutPort("out"));
    in->setParentPort(nullptr);
    EXPECT_EQ(in->getParentPort(), nullptr);
}
