#include <gtest/gtest.h>

#include <algorithm>

#include "tests/IpGraph/graph/GraphTestSupport.h"

using namespace graphtest;
using namespace testnodes;

namespace
{
Node::Message message(const std::string& name, const boost::any& value = boost::any())
{
    return Node::Message(name, value);
}

// The names of the graph's nodes in ascending id-hash order.
std::vector<std::string> byHash(std::vector<Node*> nodes)
{
    std::sort(nodes.begin(), nodes.end(), [](Node* l, Node* r) { return l->getId().getHash() < r->getId().getHash(); });
    return names(nodes);
}

struct Chain
{
    Chain() : s("S"), a("A"), b("B"), c("C")
    {
        graph.connect(&s, "out", &a, "in");
        graph.connect(&a, "out", &b, "in");
        graph.connect(&b, "out", &c, "in");
        msgLog().clear();
    }
    void allClean()
    {
        for (Node* n : std::vector<Node*>{&s, &a, &b, &c})
            n->getOutPort("out")->dirty = false;
    }
    Graph graph;
    TestSource s;
    TestPassThrough a;
    TestPassThrough b;
    TestPassThrough c;
};
} // namespace

TEST(GraphMessages, TwoWildcardsReachEveryNodeOnceInHashOrder)
{
    Chain g;
    bool changed = true;
    g.graph.sendMsg(ElementIdHashedString("*", "*"), message("unknown"), changed);
    EXPECT_FALSE(changed);
    EXPECT_EQ(msgLog(), byHash({&g.s, &g.a, &g.b, &g.c}));
}

TEST(GraphMessages, ATypeAndAWildcardReachThatType)
{
    Chain g;
    bool changed = false;
    g.graph.sendMsg(ElementIdHashedString("TestPassThrough", "*"), message("unknown"), changed);
    EXPECT_EQ(msgLog(), byHash({&g.a, &g.b, &g.c}));
    msgLog().clear();
    g.graph.sendMsg(ElementIdHashedString("Nobody", "*"), message("unknown"), changed);
    EXPECT_TRUE(msgLog().empty());
}

TEST(GraphMessages, APrefixPatternIgnoresWhatFollowsTheWildcard)
{
    Graph graph;
    TestSource s("S");
    TestPassThrough abx("abx");
    TestPassThrough ab("ab");
    TestPassThrough xab("xab");
    graph.connect(&s, "out", &abx, "in");
    graph.connect(&s, "out", &ab, "in");
    graph.connect(&s, "out", &xab, "in");
    msgLog().clear();
    bool changed = false;
    graph.sendMsg(ElementIdHashedString("TestPassThrough", "ab*q"), message("unknown"), changed);
    EXPECT_EQ(msgLog(), byHash({&abx, &ab}));
}

TEST(GraphMessages, TwoWildcardsInOneComponentAreRefusedBeforeAnyNode)
{
    Chain g;
    bool changed = false;
    EXPECT_EQ(thrownBy([&] { g.graph.sendMsg(ElementIdHashedString("*", "a*b*"), message("x"), changed); }),
              "internal error: Multiple placeholders are not supported (a*b*)");
    EXPECT_EQ(thrownBy([&] { g.graph.sendMsg(ElementIdHashedString("**", "*"), message("x"), changed); }),
              "internal error: Multiple placeholders are not supported (**)");
    EXPECT_TRUE(msgLog().empty());
}

TEST(GraphMessages, UnknownMessagesAreAnErrorOnlyInStrictMode)
{
    Chain g;
    bool changed = false;
    g.graph.sendMsg(ElementIdHashedString("TestPassThrough", "*"), message("what"), changed);
    EXPECT_EQ(msgLog().size(), 3u);

    g.graph.unknownNodeMsgIsError = true;
    msgLog().clear();
    const std::string a = g.a.getId().asText();
    EXPECT_EQ(thrownBy([&] { g.graph.sendMsg(g.a.getId(), message("what"), changed); }),
              "Sending message what to " + a + " failed (" + a + ": unknown message type 'what')\n  - " + a +
                  ": unknown message type 'what'");
}

TEST(GraphMessages, AFailedMessageEndsTheDelivery)
{
    Chain g;
    bool changed = false;
    const std::string first = byHash({&g.a, &g.b, &g.c}).front();
    Node* firstNode = g.graph.findNode(ElementIdHashedString("TestPassThrough", first));
    const std::string text = firstNode->getId().asText();
    EXPECT_EQ(
        thrownBy([&] { g.graph.sendMsg(ElementIdHashedString("TestPassThrough", "*"), message("fail"), changed); }),
        "Sending message fail to " + text + " failed\n  - " + text + ": cannot use 'fail'");
    EXPECT_EQ(msgLog(), std::vector<std::string>{first});
}

TEST(GraphMessages, ChangedDataMarksEverythingDownstreamDirty)
{
    Chain g;
    g.allClean();
    bool changed = false;
    g.graph.sendMsg(g.a.getId(), message("offset", 5), changed);
    EXPECT_FALSE(g.s.getOutPort("out")->dirty);
    EXPECT_TRUE(g.a.getOutPort("out")->dirty);
    EXPECT_TRUE(g.b.getOutPort("out")->dirty);
    EXPECT_TRUE(g.c.getOutPort("out")->dirty);
}

TEST(GraphMessages, ChangedDataOfACleanPortPassesNothingOn)
{
    Chain g;
    g.allClean();
    bool changed = false;
    g.graph.sendMsg(g.a.getId(), message("touch"), changed);
    EXPECT_FALSE(g.a.getOutPort("out")->dirty);
    EXPECT_FALSE(g.b.getOutPort("out")->dirty);
}

TEST(GraphMessages, ChangedInternalConnectionsAreRebuilt)
{
    Chain g;
    const unsigned long cOut = g.graph.findVertex(g.c.getOutPort("out")->id);
    std::list<unsigned long> order;
    g.graph.getProcessOrder(order, cOut);
    EXPECT_EQ(order.size(), 7u);

    bool changed = false;
    g.graph.sendMsg(g.b.getId(), message("links", false), changed);
    EXPECT_TRUE(changed);
    const int bIn = g.graph.findVertex(g.b.getInPort("in")->id);
    const int bOut = g.graph.findVertex(g.b.getOutPort("out")->id);
    EXPECT_FALSE(g.graph.edgeExists(bIn, bOut));
    g.graph.getProcessOrder(order, cOut);
    EXPECT_EQ(vertexNames(g.graph, order), (std::vector<std::string>{"C.out", "C.in", "B.out"}));
    EXPECT_EQ(names(g.graph.getRootNodes(&g.c, "out")), (std::vector<std::string>{"B"}));

    g.graph.sendMsg(g.b.getId(), message("links", true), changed);
    EXPECT_TRUE(changed);
    EXPECT_TRUE(g.graph.edgeExists(bIn, bOut));
    EXPECT_EQ(names(g.graph.getProcessOrder(&g.c, "out")), (std::vector<std::string>{"S", "A", "B", "C"}));
}

TEST(GraphMessages, AChangedPolicyIsCheckedAgain)
{
    Graph graph;
    TestSource s("S");
    TestPassThrough a("A", DataAccessRead);
    TestPassThrough b("B", DataAccessRead);
    graph.connect(&s, "out", &a, "in");
    graph.connect(&s, "out", &b, "in");
    bool changed = false;
    graph.sendMsg(a.getId(), message("policy", static_cast<int>(DataAccessWrite)), changed);
    EXPECT_TRUE(a.getInPort("in")->copyOnWrite);
    EXPECT_FALSE(b.getInPort("in")->copyOnWrite);
}

TEST(GraphMessages, AValueOfTheWrongTypeIsAFailedReply)
{
    Chain g;
    bool changed = false;
    const std::string text = g.a.getId().asText();
    const std::string got =
        thrownBy([&] { g.graph.sendMsg(g.a.getId(), message("offset", std::string("x")), changed); });
    EXPECT_EQ(got.rfind("Sending message offset to " + text + " failed\n  - " + text + ": invalid data type ", 0), 0u)
        << got;
}

TEST(GraphMessages, MessageListsAreNotImplemented)
{
    Graph graph;
    EXPECT_EQ(thrownBy([&] { graph.sendMsg(ElementIdHashedString("*", "*"), std::list<Node::Message>()); }),
              "Sending message lists not yet implemented.");
}
