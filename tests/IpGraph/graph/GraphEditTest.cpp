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

namespace
{
// The graph's edges as "u->v" in list order.
std::vector<std::pair<int, int>> edgesOf(const Graph& graph)
{
    std::vector<std::pair<int, int>> edges;
    for (int u = 0; u < graph.vertexCount(); ++u)
    {
        for (int v : graph.outEdges(u))
            edges.push_back(std::make_pair(u, v));
    }
    return edges;
}
} // namespace

TEST(GraphEdit, ASecondParentIsRefusedAndTheFirstConnectionSurvives)
{
    Graph graph;
    TestSource a("A");
    TestSource c("C");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    const auto before = edgesOf(graph);

    EXPECT_EQ(thrownBy([&] { graph.connect(&c, "out", &b, "in"); }),
              "Connecting ElementID(TestSource:C)out with ElementID(TestPassThrough:B)in failed\n"
              "  - The in port 'in' of node ElementID(TestPassThrough:B) is already connected with out port "
              "ElementID(TestSource:A:out).");
    EXPECT_EQ(b.getInPort("in")->getParentPort(), a.getOutPort("out"));
    EXPECT_EQ(edgesOf(graph), before);
    EXPECT_TRUE(a.getOutPort("out")->connected);
    EXPECT_FALSE(c.getOutPort("out")->connected);
    EXPECT_FALSE(graph.checkConsistency().isError());
}

TEST(GraphEdit, TheSameConnectionTwiceIsAParallelEdgeAndKeepsTheFirst)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    EXPECT_EQ(thrownBy([&] { graph.connect(&a, "out", &b, "in"); }),
              "Connecting ElementID(TestSource:A)out with ElementID(TestPassThrough:B)in failed\n"
              "  - connection introduces a parallel edge in the graph");
    EXPECT_EQ(graph.edgeCount(), 2);
    EXPECT_EQ(b.getInPort("in")->getParentPort(), a.getOutPort("out"));
    EXPECT_TRUE(a.getOutPort("out")->connected);
}

TEST(GraphEdit, DifferentDataTypesAreRefusedWithoutTraces)
{
    Graph graph;
    TestSource s("S");
    TestValueNode values("V");
    TestPassThrough b("B");
    graph.connect(&s, "out", &values, "in");
    const auto before = edgesOf(graph);
    EXPECT_EQ(thrownBy([&] { graph.connect(&values, "mean", &b, "in"); }),
              "Connecting ElementID(TestValueNode:V)mean with ElementID(TestPassThrough:B)in failed\n"
              "  - Image input port cannot be connected with double output port");
    EXPECT_EQ(b.getInPort("in")->getParentPort(), nullptr);
    EXPECT_FALSE(values.mean.connected);
    const int meanVertex = graph.findVertex(values.mean.id);
    const int bIn = graph.findVertex(b.getInPort("in")->id);
    EXPECT_FALSE(graph.edgeExists(meanVertex, bIn));
    for (const auto& edge : before)
        EXPECT_TRUE(graph.edgeExists(edge.first, edge.second));
}

TEST(GraphEdit, AConnectionThatClosesACycleIsTakenBack)
{
    Graph graph;
    TestSource s("S");
    TestPassThrough p1("P1", DataAccessRead, 2, 1);
    TestPassThrough p2("P2");
    graph.connect(&s, "out", &p1, "in0");
    graph.connect(&p1, "out", &p2, "in");
    const int edges = graph.edgeCount();

    EXPECT_EQ(thrownBy([&] { graph.connect(&p2, "out", &p1, "in1"); }),
              "Connecting ElementID(TestPassThrough:P2)out with ElementID(TestPassThrough:P1)in1 failed\n"
              "  - Graph consistency check failed\n"
              "  - There are cycles in the graph");
    EXPECT_EQ(graph.edgeCount(), edges);
    EXPECT_EQ(p1.getInPort("in1")->getParentPort(), nullptr);
    EXPECT_FALSE(p2.getOutPort("out")->connected);
    EXPECT_FALSE(graph.checkConsistency().isError());
    EXPECT_EQ(names(graph.getProcessOrder(&p2, "out")), (std::vector<std::string>{"S", "P1", "P2"}));
}

TEST(GraphEdit, AnInPortWithoutPolicyIsRefusedOnThePolicyCheck)
{
    Graph graph;
    TestSource s("S");
    TestPassThrough c("C");
    TestPassThrough b("B", DataAccessNotSpecified);
    // A single consumer is never asked; a shared source asks every consumer.
    graph.connect(&s, "out", &c, "in");
    EXPECT_EQ(thrownBy([&] { graph.connect(&s, "out", &b, "in"); }),
              "Connecting ElementID(TestSource:S)out with ElementID(TestPassThrough:B)in failed\n"
              "  - Dear hacker, please specify a DataAccessPolicy for your node ElementID(TestPassThrough:B:in)");
    EXPECT_EQ(b.getInPort("in")->getParentPort(), nullptr);

    EXPECT_EQ(graph.outEdges(graph.findVertex(s.getOutPort("out")->id)).size(), 1u);

    // Copy-only mode marks the port instead of checking policies.
    graph.copyOnlyMode = true;
    graph.connect(&s, "out", &b, "in");
    EXPECT_TRUE(b.getInPort("in")->copyOnWrite);
}

struct ArgumentCase
{
    bool nullFrom;
    const char* portOut;
    const char* portIn;
    bool nullTo;
    const char* message;
};

TEST(GraphEdit, ArgumentsAreCheckedInOrder)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    const ArgumentCase cases[] = {
        {true, "", "", true, "Internal error: fromNode pointer is NULL"},
        {false, "", "", true, "Internal error: portOut string is empty"},
        {false, "out", "", true, "Internal error: portIn string is empty"},
        {false, "out", "in", true, "Internal error: toNode pointer is NULL"},
    };
    for (const ArgumentCase& c : cases)
    {
        Node* from = c.nullFrom ? nullptr : &a;
        Node* to = c.nullTo ? nullptr : &b;
        EXPECT_EQ(thrownBy([&] { graph.connect(from, c.portOut, to, c.portIn); }), c.message);
        EXPECT_EQ(thrownBy([&] { graph.disconnect(from, c.portOut, to, c.portIn); }), c.message);
    }
    EXPECT_EQ(graph.getNodeCount(), 0);
}

TEST(GraphEdit, DisconnectRemovesEdgeAndLinkAndMarksDependentsDirty)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    b.getOutPort("out")->dirty = false;

    graph.disconnect(&a, "out", &b, "in");
    const int aOut = graph.findVertex(a.getOutPort("out")->id);
    const int bIn = graph.findVertex(b.getInPort("in")->id);
    EXPECT_FALSE(graph.edgeExists(aOut, bIn));
    EXPECT_EQ(b.getInPort("in")->getParentPort(), nullptr);
    EXPECT_FALSE(a.getOutPort("out")->connected);
    EXPECT_TRUE(b.getOutPort("out")->dirty);
    EXPECT_EQ(graph.getNodeCount(), 2);

    // A second time: nothing left to remove, no error.
    EXPECT_EQ(thrownBy([&] { graph.disconnect(&a, "out", &b, "in"); }), "(nothing thrown)");
}

TEST(GraphEdit, DisconnectingPortsOutsideTheGraphFails)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    EXPECT_EQ(thrownBy([&] { graph.disconnect(&a, "out", &b, "in"); }),
              "Disconnecting port 'out' of node 'TestSource' from port 'in' of node 'TestPassThrough' failed\n"
              "  - node port ElementID(TestSource:A:out) not found in the graph");
}

TEST(GraphEdit, DeletingAnUnknownNodeIsAnError)
{
    Graph graph;
    TestPassThrough x("X");
    ErrorValue result = graph.deleteNode(&x);
    EXPECT_TRUE(result.isError());
    EXPECT_EQ(result.getMsg(), "internal error: ElementID(TestPassThrough:X) not found in ID map");
}

TEST(GraphEdit, DeletingAConnectedNodeDisconnectsItFirst)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in");
    graph.connect(&b, "out", &c, "in");
    const int aOut = graph.findVertex(a.getOutPort("out")->id);
    const int cIn = graph.findVertex(c.getInPort("in")->id);
    const int cOut = graph.findVertex(c.getOutPort("out")->id);

    ErrorValue result = graph.deleteNode(&b);
    EXPECT_FALSE(result.isError()) << result.getMsg();
    EXPECT_EQ(graph.findNode(b.getId()), nullptr);
    EXPECT_EQ(graph.getNodeCount(), 2);
    EXPECT_EQ(c.getInPort("in")->getParentPort(), nullptr);
    EXPECT_FALSE(a.getOutPort("out")->connected);
    EXPECT_EQ(graph.edgeCount(), 1);
    EXPECT_TRUE(graph.edgeExists(cIn, cOut));
    EXPECT_TRUE(graph.outEdges(aOut).empty());
    // Other vertices keep their numbers.
    EXPECT_EQ(graph.findVertex(c.getInPort("in")->id), cIn);
    EXPECT_FALSE(graph.checkConsistency().isError());

    // The remaining nodes connect again as usual.
    graph.connect(&a, "out", &c, "in");
    EXPECT_EQ(names(graph.getProcessOrder(&c, "out")), (std::vector<std::string>{"A", "C"}));
}

TEST(GraphEdit, DeletingATwoInputNodeWithOneWiredInputLeavesNoPortOfIt)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B", DataAccessRead, 2, 1);
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in0");
    graph.connect(&b, "out", &c, "in");
    // in1 became a vertex through B's internal edge only.
    const int bIn1 = graph.findVertex(b.getInPort("in1")->id);
    ASSERT_GE(bIn1, 0);
    const int cIn = graph.findVertex(c.getInPort("in")->id);

    graph.disconnect(&a, "out", &b, "in0");
    graph.disconnect(&b, "out", &c, "in");
    EXPECT_FALSE(graph.deleteNode(&b).isError());

    for (const char* port : {"in0", "in1"})
        EXPECT_EQ(graph.findVertex(b.getInPort(port)->id), -1) << port;
    EXPECT_EQ(graph.findVertex(b.getOutPort("out")->id), -1);
    EXPECT_EQ(graph.vertexId(bIn1).getHash(), 0u);
    for (int v = 0; v < graph.vertexIdCount(); ++v)
        EXPECT_EQ(graph.vertexId(v).type().find("TestPassThrough:B"), std::string::npos) << v;
    EXPECT_EQ(graph.findVertex(c.getInPort("in")->id), cIn);

    graph.connect(&a, "out", &c, "in");
    EXPECT_EQ(names(graph.getProcessOrder(&c, "out")), (std::vector<std::string>{"A", "C"}));
}

TEST(GraphEdit, ConsistencyOfEmptyGraphsAndChains)
{
    Graph graph;
    EXPECT_FALSE(graph.checkConsistency().isError());
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    EXPECT_FALSE(graph.checkConsistency().isError());
}
