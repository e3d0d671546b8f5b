#include <gtest/gtest.h>

#include "tests/IpGraph/graph/GraphTestSupport.h"

using namespace graphtest;
using namespace testnodes;

TEST(GraphEdit, ConnectBringsPortsAndInternalEdgesIn)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");

    EXPECT_EQ(graph.getNodeCount(), 2);
    EXPECT_EQ(graph.findNode(a.getId()), &a);
    EXPECT_EQ(graph.findNode(b.getId()), &b);
    EXPECT_EQ(graph.vertexIdCount(), 3);
    EXPECT_EQ(graph.edgeCount(), 2);
    const int aOut = graph.findVertex(a.getOutPort("out")->id);
    const int bIn = graph.findVertex(b.getInPort("in")->id);
    const int bOut = graph.findVertex(b.getOutPort("out")->id);
    EXPECT_TRUE(graph.edgeExists(aOut, bIn));
    EXPECT_TRUE(graph.edgeExists(bIn, bOut));
    EXPECT_TRUE(graph.isOutPort(aOut));
    EXPECT_FALSE(graph.isOutPort(bIn));
    EXPECT_TRUE(graph.isOutPort(bOut));
    EXPECT_TRUE(a.getOutPort("out")->connected);
    EXPECT_EQ(b.getInPort("in")->getParentPort(), a.getOutPort("out"));
    EXPECT_EQ(graph.outPortsOf(&b).size(), 1u);
    EXPECT_EQ(graph.inPortsOf(&b).size(), 1u);
    EXPECT_TRUE(graph.inPortsOf(&a).empty());
}

TEST(GraphOrder, ChainOrdersUpstreamFirst)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in");
    graph.connect(&b, "out", &c, "in");

    EXPECT_EQ(names(graph.getProcessOrder(&c, "out")), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(names(graph.getRootNodes(&c, "out")), (std::vector<std::string>{"A"}));
    std::list<unsigned long> order;
    graph.getProcessOrder(order, graph.findVertex(c.getOutPort("out")->id));
    EXPECT_EQ(vertexNames(graph, order), (std::vector<std::string>{"C.out", "C.in", "B.out", "B.in", "A.out"}));
}
