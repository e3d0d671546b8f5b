/*
 * Builds small graphs and checks three things derived from their edges: the order in which nodes
 * run, the spread of dirty flags, and the input ports that must copy before writing. The order is
 * found by walking upstream from a requested out port, dirtiness by walking downstream. Copy flags
 * are refreshed as connections are added, so the tests read them between two connect calls. The
 * nodes are locals or members that the test owns.
 */
#include <gtest/gtest.h>

#include "tests/IpGraph/graph/GraphTestSupport.h"

using namespace graphtest;
using namespace testnodes;

namespace
{
// A feeds B and C, both feed D.
struct Diamond
{
    Diamond() : a("A"), b("B"), c("C"), d("D", DataAccessRead, 2, 1)
    {
        // D was built with two in ports, so they are called "in0" and "in1" instead of plain "in".
        graph.connect(&a, "out", &b, "in");
        graph.connect(&a, "out", &c, "in");
        graph.connect(&b, "out", &d, "in0");
        graph.connect(&c, "out", &d, "in1");
    }
    Graph graph;
    TestSource a;
    TestPassThrough b;
    TestPassThrough c;
    TestPassThrough d;
};
} // namespace

TEST(GraphOrder, DiamondRunsTheSourceFirstAndTheJoinLastOnce)
{
    Diamond g;
    // B and C do not depend on each other, so their relative order is left open. Four entries with
    // A first and D last show that D is listed once although two paths lead to it.
    const std::vector<std::string> order = names(g.graph.getProcessOrder(&g.d, "out"));
    ASSERT_EQ(order.size(), 4u);
    EXPECT_EQ(order.front(), "A");
    EXPECT_EQ(order.back(), "D");
    EXPECT_EQ(names(g.graph.getRootNodes(&g.d, "out")), (std::vector<std::string>{"A"}));
}

TEST(GraphOrder, TheOrderIsCachedUntilTheNextEdit)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    TestPassThrough c("C");
    graph.connect(&b, "out", &c, "in");
    const unsigned long cOut = graph.findVertex(c.getOutPort("out")->id);
    std::list<unsigned long> first;
    std::list<unsigned long> second;
    graph.getProcessOrder(first, cOut);
    graph.getProcessOrder(second, cOut);
    EXPECT_EQ(first, second);
    // The vertex list runs from the requested port upstream, the reverse of the node order in the
    // diamond test, where the source comes first.
    EXPECT_EQ(vertexNames(graph, first), (std::vector<std::string>{"C.out", "C.in", "B.out"}));

    // The new edge must make the cached order of C.out invalid. The list passed in still holds the
    // three old vertices, and the five expected ones show that its content is replaced, not
    // extended.
    graph.connect(&a, "out", &b, "in");
    graph.getProcessOrder(second, cOut);
    EXPECT_EQ(vertexNames(graph, second), (std::vector<std::string>{"C.out", "C.in", "B.out", "B.in", "A.out"}));
}

TEST(GraphOrder, APortInNoConnectionIsItsOwnOrder)
{
    Graph graph;
    TestPassThrough lone("L");
    // No edge mentions this port, so there is nothing to walk. The node is then both its own order
    // and its own root.
    EXPECT_EQ(names(graph.getProcessOrder(&lone, "out")), (std::vector<std::string>{"L"}));
    EXPECT_EQ(names(graph.getRootNodes(&lone, "out")), (std::vector<std::string>{"L"}));
}

TEST(GraphOrder, AnUnknownPortIsRefused)
{
    Graph graph;
    TestValueNode values("V");
    EXPECT_EQ(thrownBy([&] { graph.getProcessOrder(&values, "nope"); }),
              "node ElementID(TestValueNode:V) has no port 'nope'");
    EXPECT_EQ(thrownBy([&] { graph.getRootNodes(&values, "nope"); }),
              "node ElementID(TestValueNode:V) has no port 'nope'");
}

TEST(GraphDirty, PropagationMarksEveryOutPortDownstreamAndNoInPort)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    TestPassThrough c("C");
    graph.connect(&a, "out", &b, "in");
    graph.connect(&b, "out", &c, "in");
    // Flags are cleared first because ports start out dirty, and a mark left over from
    // construction would prove nothing. The in ports are cleared too, so that a wrong mark on them
    // would show.
    for (NodePort* port : std::vector<NodePort*>{a.getOutPort("out"), b.getOutPort("out"), c.getOutPort("out"),
                                                 b.getInPort("in"), c.getInPort("in")})
        port->dirty = false;

    graph.propagateDirtyFlag(graph.findVertex(a.getOutPort("out")->id));
    EXPECT_TRUE(a.getOutPort("out")->dirty);
    EXPECT_TRUE(b.getOutPort("out")->dirty);
    EXPECT_TRUE(c.getOutPort("out")->dirty);
    // The walk passes through the in ports to reach the next node but leaves their flags alone.
    EXPECT_FALSE(b.getInPort("in")->dirty);
    EXPECT_FALSE(c.getInPort("in")->dirty);
}

TEST(GraphDirty, SetGraphDirtyOfAnUnconnectedNodeAsksTheNode)
{
    Graph graph;
    TestPassThrough lone("L");
    lone.getOutPort("out")->dirty = false;
    // Without a connection there is no edge to follow, so the mark has to come from the node
    // itself.
    graph.setGraphDirty(&lone);
    EXPECT_TRUE(lone.getOutPort("out")->dirty);
}

TEST(GraphDirty, SetGraphDirtyPropagatesFromTheNodesOutPorts)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    a.getOutPort("out")->dirty = false;
    b.getOutPort("out")->dirty = false;
    // The starting port is marked as well, not just the ports behind it.
    graph.setGraphDirty(&a);
    EXPECT_TRUE(a.getOutPort("out")->dirty);
    EXPECT_TRUE(b.getOutPort("out")->dirty);
}

TEST(GraphPolicy, AWriterBesideAReaderCopiesFirst)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough writer("B", DataAccessWrite);
    TestPassThrough reader("C", DataAccessRead);
    graph.connect(&a, "out", &writer, "in");
    // As the sole consumer of A's output, the writer may change the data in place.
    EXPECT_FALSE(writer.getInPort("in")->copyOnWrite);
    // Adding a reader changes the flag of the writer, whose own connection was not touched.
    // Connecting therefore has to recheck the other consumers of the same output.
    graph.connect(&a, "out", &reader, "in");
    EXPECT_TRUE(writer.getInPort("in")->copyOnWrite);
    EXPECT_FALSE(reader.getInPort("in")->copyOnWrite);
}

TEST(GraphPolicy, AWriterBehindAPropagatingNodeCopiesToo)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough propagate("P", DataAccessPropagate);
    TestPassThrough writer("B", DataAccessWrite);
    TestPassThrough reader("C", DataAccessRead);
    graph.connect(&a, "out", &propagate, "in");
    graph.connect(&propagate, "out", &writer, "in");
    // P hands its input data on, so the writer behind it really works on A's data. While nobody
    // else reads that data, no copy is needed.
    EXPECT_FALSE(writer.getInPort("in")->copyOnWrite);
    graph.connect(&a, "out", &reader, "in");
    EXPECT_TRUE(writer.getInPort("in")->copyOnWrite);
    // The copy is asked for where the write happens, not at the propagating node in between.
    EXPECT_FALSE(propagate.getInPort("in")->copyOnWrite);
}

TEST(GraphPolicy, ACheckMustStartAtAnInPort)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    // The vertex given is A's out port, while the check is defined for in ports and throws
    // otherwise.
    EXPECT_EQ(thrownBy([&] { graph.policyCheck(graph.findVertex(a.getOutPort("out")->id)); }),
              "internal error: policy check starting at wrong node (not an in port)");
}
