/*
 * Runs process on small graphs and checks which nodes execute, in what order, and what the
 * statistics and dirty flags say afterwards. A pass looks at the nodes upstream of the requested
 * port: clean ones are counted, stale ones whose result is not needed are skipped, the others run.
 * The test source delivers samples of 100 and each pass-through adds its offset, so one sample
 * tells which nodes contributed. Nodes write their names into a shared call log, which has to be
 * cleared before a pass whose log is compared. The last group covers early release, where a port's
 * data is dropped once its readers have run.
 */
#include <gtest/gtest.h>

#include "tests/IpGraph/graph/GraphTestSupport.h"

using namespace graphtest;
using namespace testnodes;

namespace
{
// Asks for an abort on the first question and counts the questions, so a count of 0 proves that a
// pass did not consult the checker.
class Abort : public AbortChecker
{
public:
    bool isAborted() override
    {
        ++asked;
        return true;
    }
    int asked = 0;
};

unsigned short firstSample(NodePortOut* port)
{
    // The cast is unchecked, so the port must really be an image port, and it must hold an image
    // because the first sample is read directly.
    return static_cast<NodePortOutImg*>(port)->getImg().m_planes[0][0][0];
}

bool holdsImage(NodePortOut* port)
{
    // A released image reports no planes, so a count above zero means the port still has its data.
    return static_cast<NodePortOutImg*>(port)->getImg().m_dc > 0;
}

// R -> A -> B -> T, Read policies.
struct ReadChain
{
    ReadChain() : r("R"), a("A"), b("B"), t("T")
    {
        graph.connect(&r, "out", &a, "in");
        graph.connect(&a, "out", &b, "in");
        graph.connect(&b, "out", &t, "in");
        // The log is shared between tests, so entries from earlier ones must go before a pass is
        // compared.
        callLog().clear();
    }
    Graph graph;
    TestSource r;
    TestPassThrough a;
    TestPassThrough b;
    TestPassThrough t;
    RenderState state{7, 100};
};
} // namespace

TEST(GraphProcess, ANullNodeIsRefusedAfterTheStatisticsAreReset)
{
    Graph graph;
    // The stale values are there to show that the reset comes before the null check; otherwise 5
    // and 3.0 would remain after the throw.
    graph.statistic.processed = 5;
    graph.statistic.outputMs = 3.0;
    RenderState state(0, 1);
    EXPECT_EQ(thrownBy([&] { graph.process(nullptr, "out", &state); }), "Internal error: Node pointer is NULL");
    EXPECT_EQ(graph.statistic.processed, 0);
    EXPECT_EQ(graph.statistic.outputMs, 0.0);
}

TEST(GraphProcess, AnUnknownPortIsRefused)
{
    Graph graph;
    TestValueNode values("V");
    RenderState state(0, 1);
    EXPECT_EQ(thrownBy([&] { graph.process(&values, "nope", &state); }),
              "node ElementID(TestValueNode:V) has no port 'nope'");
}

TEST(GraphProcess, ACleanRequestedPortReturnsAtOnce)
{
    ReadChain g;
    // The ports of R, A and B are still dirty. A clean requested port alone is enough to end the
    // pass, before the timing starts and before the abort question.
    g.t.getOutPort("out")->dirty = false;
    Abort abort;
    g.graph.process(&g.t, "out", &g.state, &abort);
    EXPECT_EQ(g.graph.statistic.clean, 1);
    EXPECT_EQ(g.graph.statistic.processed, 0);
    EXPECT_TRUE(g.graph.statistic.nodeTimes.empty());
    EXPECT_EQ(g.graph.statistic.totalSeconds, 0.0);
    EXPECT_EQ(abort.asked, 0);
}

TEST(GraphProcess, APortOutsideTheGraphRunsItsNodeOnceWithoutAbortCheck)
{
    Graph graph;
    TestSource lone("L");
    RenderState state(0, 1);
    Abort abort;
    // The source has no connection, so the graph runs it directly. The checker would abort if
    // asked, yet the node completes.
    graph.process(&lone, "out", &state, &abort);
    EXPECT_EQ(graph.statistic.processed, 1);
    ASSERT_EQ(graph.statistic.nodeTimes.size(), 1u);
    EXPECT_EQ(graph.statistic.nodeTimes[0].nodeName, "ElementID(TestSource:L)");
    // The node gets its own time entry, but the total belongs to a pass over connected nodes and
    // stays 0.
    EXPECT_EQ(graph.statistic.totalSeconds, 0.0);
    EXPECT_EQ(abort.asked, 0);
    EXPECT_FALSE(lone.getOutPort("out")->dirty);
}

TEST(GraphProcess, AFullPassRunsEveryNodeOnceUpstreamFirst)
{
    ReadChain g;
    // Offsets of 1 and 10 land in different digits. The result 100 + 1 + 10 = 111 shows that A and
    // B were each applied exactly once.
    g.a.offset = 1;
    g.b.offset = 10;
    g.graph.process(&g.t, "out", &g.state);
    EXPECT_EQ(callLog(), (std::vector<std::string>{"R", "A", "B", "T"}));
    EXPECT_EQ(g.graph.statistic.processed, 4);
    EXPECT_EQ(g.graph.statistic.clean, 0);
    EXPECT_EQ(g.graph.statistic.skipped, 0);
    ASSERT_EQ(g.graph.statistic.nodeTimes.size(), 4u);
    // Time entries follow the order of execution, so A, the second node to run, sits at index 1.
    EXPECT_EQ(g.graph.statistic.nodeTimes[1].nodeName, "ElementID(TestPassThrough:A)");
    EXPECT_GT(g.graph.statistic.totalSeconds, 0.0);
    EXPECT_EQ(firstSample(g.t.getOutPort("out")), 111);
    for (Node* n : std::vector<Node*>{&g.r, &g.a, &g.b, &g.t})
        EXPECT_FALSE(n->getOutPort("out")->dirty);

    // Nothing changed: the second pass finds the requested port clean.
    callLog().clear();
    // The statistics are reset at the start of each pass, so the clean count of 1 comes from this
    // call alone.
    g.graph.process(&g.t, "out", &g.state);
    EXPECT_TRUE(callLog().empty());
    EXPECT_EQ(g.graph.statistic.clean, 1);
}

TEST(GraphProcess, AStaleSourceWhoseChainReachesCleanDataIsSkipped)
{
    ReadChain g;
    g.graph.process(&g.t, "out", &g.state);
    callLog().clear();
    // R, A and T are stale while B stays clean. T needs just B's data, so running R and A would be
    // wasted work.
    g.r.getOutPort("out")->dirty = true;
    g.a.getOutPort("out")->dirty = true;
    g.t.getOutPort("out")->dirty = true;

    g.graph.process(&g.t, "out", &g.state);
    // The four nodes split up as follows: R and A are skipped, B is counted as clean, and T runs.
    EXPECT_EQ(g.graph.statistic.skipped, 2);
    EXPECT_EQ(g.graph.statistic.clean, 1);
    EXPECT_EQ(g.graph.statistic.processed, 1);
    EXPECT_EQ(callLog(), std::vector<std::string>{"T"});
    // Skipping does not refresh the data, so R has to stay dirty for a later pass that does need
    // it.
    EXPECT_TRUE(g.r.getOutPort("out")->dirty);
}

TEST(GraphProcess, AStaleSourceWithTwoConsumersRuns)
{
    ReadChain g;
    TestPassThrough other("X");
    // X lies outside the requested pass but reads from R, so R's output now has two consumers and
    // R may no longer be skipped.
    g.graph.connect(&g.r, "out", &other, "in");
    g.graph.process(&g.t, "out", &g.state);
    callLog().clear();
    g.r.getOutPort("out")->dirty = true;
    g.a.getOutPort("out")->dirty = true;
    g.t.getOutPort("out")->dirty = true;

    g.graph.process(&g.t, "out", &g.state);
    EXPECT_EQ(g.graph.statistic.skipped, 0);
    EXPECT_EQ(g.graph.statistic.clean, 1);
    // With R running, A runs too, and T runs because it is stale. B is still clean and makes up
    // the remaining count.
    EXPECT_EQ(g.graph.statistic.processed, 3);
    EXPECT_EQ(callLog(), (std::vector<std::string>{"R", "A", "T"}));
    EXPECT_FALSE(g.b.getOutPort("out")->dirty);
}

TEST(GraphProcess, AnUnsetPolicyFailsWhenItsInputChanged)
{
    ReadChain g;
    // The policy is erased after the chain is wired, so it is process that meets the unset value.
    g.b.getInPort("in")->dataAccessPolicy = DataAccessNotSpecified;
    EXPECT_EQ(thrownBy([&] { g.graph.process(&g.t, "out", &g.state); }),
              "Dear hacker, please specify a DataAccessPolicy for your node ElementID(TestPassThrough:B:in)");
    // The policy is looked at when B's turn comes, after the nodes before it have already run.
    EXPECT_EQ(callLog(), (std::vector<std::string>{"R", "A"}));
    // The total time is stored at the end of a complete pass, so one that throws leaves it at 0.
    EXPECT_EQ(g.graph.statistic.totalSeconds, 0.0);
}

TEST(GraphProcess, AWriterInvalidatesItsInputUnlessItCopies)
{
    for (bool copyOnWrite : {false, true})
    {
        Graph graph;
        TestSource r("R");
        TestPassThrough writer("W", DataAccessWrite);
        writer.offset = 3;
        graph.connect(&r, "out", &writer, "in");
        // Set by hand after connecting, because connect works out this flag itself and would leave
        // it false for a single writer.
        writer.getInPort("in")->copyOnWrite = copyOnWrite;
        RenderState state(0, 1);
        graph.process(&writer, "out", &state);
        // Without a copy the writer adds 3 inside R's own buffer. R then holds 103 instead of 100
        // and must be marked dirty so that it is computed again. With a copy R keeps its 100 and
        // stays clean.
        EXPECT_EQ(r.getOutPort("out")->dirty, !copyOnWrite);
        EXPECT_EQ(firstSample(r.getOutPort("out")), copyOnWrite ? 100 : 103);
        EXPECT_EQ(firstSample(writer.getOutPort("out")), 103);
    }
}

TEST(GraphProcess, APropagatingNodeBeforeAWriterInvalidatesItsSource)
{
    Graph graph;
    TestSource r("R");
    TestPassThrough propagate("P", DataAccessPropagate);
    TestPassThrough writer("W", DataAccessWrite);
    writer.offset = 1;
    graph.connect(&r, "out", &propagate, "in");
    graph.connect(&propagate, "out", &writer, "in");
    RenderState state(0, 1);
    // The request ends at P, so the writer does not run here. R is marked dirty all the same,
    // because P hands R's data on to a node that will change it.
    graph.process(&propagate, "out", &state);
    EXPECT_TRUE(r.getOutPort("out")->dirty);
    EXPECT_FALSE(propagate.getOutPort("out")->dirty);
}

TEST(GraphProcess, AnAbortStopsBeforeTheFirstNodeRuns)
{
    ReadChain g;
    g.graph.process(&g.t, "out", &g.state);
    // After a full pass just B and T are made stale, so the pass meets two clean nodes before it
    // reaches one that has to run.
    g.b.getOutPort("out")->dirty = true;
    g.t.getOutPort("out")->dirty = true;
    callLog().clear();
    Abort abort;
    bool aborted = false;
    try
    {
        g.graph.process(&g.t, "out", &g.state, &abort);
    }
    catch (const AbortChecker::UserAbortException&)
    {
        aborted = true;
    }
    EXPECT_TRUE(aborted);
    // The question is put right before a node would run. R and A are clean and pass without it,
    // which gives a clean count of 2 and a single question, asked for B.
    EXPECT_EQ(abort.asked, 1);
    EXPECT_TRUE(callLog().empty());
    EXPECT_EQ(g.graph.statistic.clean, 2);
    EXPECT_EQ(g.graph.statistic.processed, 0);
}

TEST(GraphProcess, ANodeErrorReachesTheCallerUnchanged)
{
    ReadChain g;
    g.b.failWith = true;
    g.b.failText = "B broke";
    EXPECT_EQ(thrownBy([&] { g.graph.process(&g.t, "out", &g.state); }), "B broke");
    // A node is counted before it runs but timed after it finishes. The failing B therefore raises
    // the count to 3 while only R and A have time entries.
    EXPECT_EQ(g.graph.statistic.processed, 3);
    EXPECT_EQ(g.graph.statistic.nodeTimes.size(), 2u);
    EXPECT_EQ(g.graph.statistic.totalSeconds, 0.0);
    // A finished and keeps its valid result. B stays dirty, so the next pass tries it again.
    EXPECT_FALSE(g.a.getOutPort("out")->dirty);
    EXPECT_TRUE(g.b.getOutPort("out")->dirty);
}

TEST(GraphProcess, ARenderStateReachesEveryNode)
{
    // Remembers the state pointer it was given and then lets the base class do the normal work, so
    // the pass completes as usual.
    class StateProbe : public TestPassThrough
    {
    public:
        StateProbe() : TestPassThrough("probe") {}
        void process(NodePortOut* port, RenderState* state) override
        {
            seen = state;
            TestPassThrough::process(port, state);
        }
        RenderState* seen = nullptr;
    };
    Graph graph;
    TestSource r("R");
    StateProbe probe;
    graph.connect(&r, "out", &probe, "in");
    RenderState state(42, 100);
    graph.process(&probe, "out", &state);
    // Comparing addresses shows that the node gets the caller's own object and not a copy.
    ASSERT_EQ(probe.seen, &state);
    EXPECT_EQ(probe.seen->frameNumber(), 42);
}

// ---- release of port data in memory-usage mode 1 ----

TEST(GraphRelease, AChainKeepsOnlyTheRequestedData)
{
    Graph graph;
    graph.memoryUsage = Graph::MemoryReleaseEarly;
    TestSource r("R");
    TestPassThrough a("A");
    TestPassThrough t("T");
    graph.connect(&r, "out", &a, "in");
    graph.connect(&a, "out", &t, "in");
    RenderState state(0, 1);
    graph.process(&t, "out", &state);
    // A released port must also be marked dirty; if it stayed clean, a later pass would take the
    // missing image for a valid result.
    EXPECT_TRUE(r.getOutPort("out")->dirty);
    EXPECT_FALSE(holdsImage(r.getOutPort("out")));
    EXPECT_TRUE(a.getOutPort("out")->dirty);
    EXPECT_FALSE(holdsImage(a.getOutPort("out")));
    // The requested port is exempt, since the caller still has to read it.
    EXPECT_FALSE(t.getOutPort("out")->dirty);
    EXPECT_TRUE(holdsImage(t.getOutPort("out")));

    // The next pass computes everything again.
    callLog().clear();
    // Marking T is enough. R and A became dirty when their data was released, so the whole chain
    // runs again.
    t.getOutPort("out")->dirty = true;
    graph.process(&t, "out", &state);
    EXPECT_EQ(callLog(), (std::vector<std::string>{"R", "A", "T"}));
}

TEST(GraphRelease, SharedDataWaitsForEveryReader)
{
    Graph graph;
    graph.memoryUsage = Graph::MemoryReleaseEarly;
    TestSource r("R");
    TestPassThrough a("A");
    TestPassThrough b("B");
    TestPassThrough join("J", DataAccessRead, 2, 1);
    // A and B both read R's output. Releasing it after the first of them would leave the second
    // without input, so the release has to wait for the last reader.
    graph.connect(&r, "out", &a, "in");
    graph.connect(&r, "out", &b, "in");
    graph.connect(&a, "out", &join, "in0");
    graph.connect(&b, "out", &join, "in1");
    RenderState state(0, 1);
    // A reader that found its input released would fail with "empty input".
    graph.process(&join, "out", &state);
    EXPECT_EQ(graph.statistic.processed, 4);
    EXPECT_FALSE(holdsImage(r.getOutPort("out")));
    EXPECT_FALSE(holdsImage(a.getOutPort("out")));
    EXPECT_FALSE(holdsImage(b.getOutPort("out")));
    EXPECT_TRUE(holdsImage(join.getOutPort("out")));
}

TEST(GraphRelease, DataWhoseReadersLieOutsideThePassIsKept)
{
    Graph graph;
    graph.memoryUsage = Graph::MemoryReleaseEarly;
    TestSource r("R");
    TestPassThrough t("T");
    TestPassThrough later("Y");
    graph.connect(&r, "out", &t, "in");
    // Y is connected behind the requested port and does not run in this pass, so T's data must
    // stay available for it.
    graph.connect(&t, "out", &later, "in");
    RenderState state(0, 1);
    graph.process(&t, "out", &state);
    EXPECT_TRUE(holdsImage(t.getOutPort("out")));
    EXPECT_FALSE(t.getOutPort("out")->dirty);
    // R's only reader is T, which has run, so this image can go.
    EXPECT_FALSE(holdsImage(r.getOutPort("out")));
}

TEST(GraphRelease, ModeZeroKeepsEverything)
{
    ReadChain g;
    // The memory mode is left at its default, so intermediate images stay and their ports remain
    // clean.
    g.graph.process(&g.t, "out", &g.state);
    for (Node* n : std::vector<Node*>{&g.r, &g.a, &g.b, &g.t})
    {
        EXPECT_TRUE(holdsImage(n->getOutPort("out")));
        EXPECT_FALSE(n->getOutPort("out")->dirty);
    }
}

namespace
{
// Reads a double and hands it on: a consumer of a scalar value port.
class DoubleRelay : public Node
{
public:
    DoubleRelay()
        : Node(ElementIdHashedString("DoubleRelay", "d")), in(this, "in", DataType(DataType::Value, DataType::Double)),
          out(this, "out")
    {
        // An unset policy would make process fail as soon as the input changed.
        in.dataAccessPolicy = DataAccessRead;
    }
    // The edge from in port to out port lets the graph walk through the node, both for the run
    // order and for the dirty flags.
    std::vector<Edge> getInternalConnections() override { return std::vector<Edge>(1, Edge(in.id, out.id)); }
    void process(NodePortOut* port, RenderState* state) override
    {
        // The base call comes first because it takes care of the one-time initialisation.
        Node::process(port, state);
        // The cast is unchecked and relies on two things: a parent port must be connected, and it
        // must carry a double. The factor of 2 separates this node's result from its input.
        double value = static_cast<NodePortOutValue<double>*>(in.getParentPort())->getData() * 2.0;
        out.setData(value);
    }
    // An unknown name gives a null pointer here, not an exception as with the Kadic nodes.
    NodePortOut* getOutPort(const std::string& name) override { return name == "out" ? &out : nullptr; }
    NodePortIn* getInPort(const std::string& name) override { return name == "in" ? &in : nullptr; }
    void setDirty() override { out.dirty = true; }
    ErrorValueTyped<MsgReturnType> receiveMsg(const std::pair<std::string, boost::any>& msg) override
    {
        return replyUnknownMessage(msg);
    }
    void reparentPorts(Node* node) override
    {
        // Ports keep a pointer to their owner, so both must be redirected when they come to belong
        // to another node object.
        in.owner = node;
        out.owner = node;
    }
    NodePortIn in;
    NodePortOutValue<double> out;
};
} // namespace

TEST(GraphRelease, AScalarPortThatCannotReleaseStaysClean)
{
    Graph graph;
    graph.memoryUsage = Graph::MemoryReleaseEarly;
    TestSource r("R");
    TestValueNode mean("V");
    DoubleRelay relay;
    graph.connect(&r, "out", &mean, "in");
    graph.connect(&mean, "mean", &relay, "in");
    RenderState state(0, 1);
    graph.process(&relay, "out", &state);
    // The source image is 100 throughout, so its mean is 100 and the relay returns 200.
    EXPECT_EQ(relay.out.getData(), 200.0);
    // A plain double has nothing to release. The port therefore must not be marked dirty, and its
    // value stays readable, while R's image port in front of it is released and marked.
    EXPECT_FALSE(mean.mean.dirty);
    EXPECT_EQ(mean.mean.getData(), 100.0);
    EXPECT_TRUE(r.getOutPort("out")->dirty);
}
