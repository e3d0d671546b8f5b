/*
 * Checks how a data type turns into text and compares, and how a graph keeps its records of ports,
 * nodes and edges. The graph tests put nodes on the stack and hand the graph pointers to them, so
 * the nodes outlive what the graph forgets. A port gets its vertex number when it is first asked
 * for, and edges and node lookups then build on that number. Errors come back in two ways:
 * vertexIndex and getOutPort throw, while addEdge and deleteNode return an ErrorValue.
 */
#include <gtest/gtest.h>

#include "IpGraph/DataType.h"
#include "tests/IpGraph/graph/GraphTestSupport.h"

using namespace graphtest;
using namespace testnodes;

struct DataTypeCase
{
    DataType type;
    const char* text;
};

TEST(DataType, NamesEveryTypeAndValueType)
{
    // The last two rows cast 9 and 3 into the enums to reach the fallback text, one for the value
    // type and one for the type itself.
    const DataTypeCase cases[] = {
        {DataType(DataType::Image), "Image"},
        {DataType(DataType::Texture), "Texture"},
        {DataType(DataType::Value), "Invald type"},
        {DataType(DataType::Value, DataType::Boolean), "boolean"},
        {DataType(DataType::Value, DataType::Double), "double"},
        {DataType(DataType::Value, DataType::DoubleVector), "vector of doubles"},
        {DataType(DataType::Value, DataType::DoublePairVector), "vector of pair of doubles"},
        {DataType(DataType::Value, DataType::DataTable), "data table"},
        {DataType(DataType::Value, DataType::LargeVectorU8), "large vector of U8"},
        {DataType(DataType::Value, DataType::LargeVectorU16), "large vector of U16"},
        {DataType(DataType::Value, DataType::Histogram), "histogram"},
        {DataType(DataType::Value, static_cast<DataType::ValueType>(9)), "unknown type"},
        {DataType(static_cast<DataType::Type>(3)), "unknown type"},
    };
    for (const DataTypeCase& c : cases)
        EXPECT_EQ(c.type.asText(), c.text);
}

TEST(DataType, EqualityComparesBothFields)
{
    // Leaving out the value type is the same as passing Invalid, so an image type with Boolean
    // differs although its first field matches.
    EXPECT_EQ(DataType(DataType::Image), DataType(DataType::Image, DataType::Invalid));
    EXPECT_NE(DataType(DataType::Image), DataType(DataType::Image, DataType::Boolean));
    EXPECT_NE(DataType(DataType::Image), DataType(DataType::Texture));
}

TEST(GraphModel, APortAskedTwiceKeepsItsVertexAndItsNodeIsRegisteredOnce)
{
    Graph graph;
    TestPassThrough node("N");
    // Numbers are handed out in the order of first request: "in" gets 0, "out" gets 1, and asking
    // for "in" again returns 0 without using up a number.
    EXPECT_EQ(graph.vertexIndex(node.getInPort("in")), 0);
    EXPECT_EQ(graph.vertexIndex(node.getOutPort("out")), 1);
    EXPECT_EQ(graph.vertexIndex(node.getInPort("in")), 0);
    EXPECT_EQ(graph.getNodeCount(), 1);
    EXPECT_EQ(graph.findNode(node.getId()), &node);
    // Numbered ports do not count as vertices until an edge uses them.
    EXPECT_EQ(graph.vertexCount(), 0);
}

TEST(GraphModel, TwoNodeObjectsUnderOneIdAreRefused)
{
    Graph graph;
    TestPassThrough first("B");
    TestPassThrough second("B");
    graph.vertexIndex(first.getInPort("in"));
    // The second object has the same type and name as the first but another address, so its ID
    // would be ambiguous. The first registration has to survive the refusal.
    EXPECT_EQ(thrownBy([&] { graph.vertexIndex(second.getOutPort("out")); }),
              "Node ID has to be unique (node ElementID(TestPassThrough:B))");
    EXPECT_EQ(graph.findNode(first.getId()), &first);
}

TEST(GraphModel, EdgesGrowTheVertexSetAndParallelEdgesAreRefused)
{
    Graph graph;
    TestPassThrough a("A");
    TestPassThrough b("B");
    const int u = graph.vertexIndex(a.getOutPort("out"));
    const int v = graph.vertexIndex(b.getInPort("in"));
    EXPECT_FALSE(graph.edgeExists(u, v));
    EXPECT_FALSE(graph.addEdge(u, v).isError());
    // Two ports were numbered before, but it is the edge between them that raises the count from 0
    // to 2.
    EXPECT_EQ(graph.vertexCount(), 2);
    EXPECT_TRUE(graph.edgeExists(u, v));
    EXPECT_FALSE(graph.edgeExists(v, u));

    // The refusal is returned rather than thrown, and the edge count stays at 1. Direction
    // matters, as the check of (v, u) above shows.
    ErrorValue again = graph.addEdge(u, v);
    EXPECT_TRUE(again.isError());
    EXPECT_EQ(again.getMsg(), "connection introduces a parallel edge in the graph");
    EXPECT_EQ(graph.edgeCount(), 1);
}

TEST(GraphModel, AVertexOfADeletedNodeHasNoPort)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    // The index is taken while the node is still registered, so the test can use it after the node
    // has gone.
    const int bOut = graph.findVertex(b.getOutPort("out")->id);
    graph.disconnect(&a, "out", &b, "in");
    EXPECT_FALSE(graph.deleteNode(&b).isError());
    // A hash of 0 stands for an empty ID, which is why the error text below prints the port as
    // (,).
    EXPECT_EQ(graph.vertexId(bOut).getHash(), 0u);
    EXPECT_EQ(thrownBy([&] { graph.getOutPort(bOut); }), "internal error in getOutPort (on port id (,) )");
    EXPECT_EQ(graph.findNode(b.getId()), nullptr);
}

TEST(GraphModel, ClearForgetsEverythingButTheNodes)
{
    Graph graph;
    TestSource a("A");
    TestPassThrough b("B");
    graph.connect(&a, "out", &b, "in");
    // The memory mode is a setting rather than graph content, so clear has to leave it alone.
    graph.memoryUsage = Graph::MemoryReleaseEarly;
    graph.clear();
    EXPECT_EQ(graph.getNodeCount(), 0);
    EXPECT_EQ(graph.findNode(a.getId()), nullptr);
    EXPECT_EQ(graph.edgeCount(), 0);
    // Numbering starts again at 0 after clear, so indices taken earlier must not be reused.
    EXPECT_EQ(graph.vertexIndex(b.getOutPort("out")), 0);
    EXPECT_EQ(graph.memoryUsage, Graph::MemoryReleaseEarly);
    EXPECT_EQ(b.getOutPort("out")->name(), "out");
}

TEST(GraphModel, StatisticsStartAtZero)
{
    Graph::ProcessStatistic statistic;
    EXPECT_EQ(statistic.processed, 0);
    EXPECT_EQ(statistic.skipped, 0);
    EXPECT_EQ(statistic.clean, 0);
    EXPECT_EQ(statistic.setupSeconds, 0.0);
    EXPECT_EQ(statistic.totalSeconds, 0.0);
    EXPECT_EQ(statistic.outputMs, 0.0);
    EXPECT_TRUE(statistic.nodeTimes.empty());
    Graph::ProcessStatisticAccumulator accumulator;
    EXPECT_TRUE(accumulator.perNode.empty());
    // Looking up a missing key creates the entry, so its counters must start at zero for later
    // sums to be right.
    Graph::NodeStatisticAccumulator sums = accumulator.perNode["x"];
    EXPECT_EQ(sums.count, 0);
    EXPECT_EQ(sums.sum, 0.0);
}
