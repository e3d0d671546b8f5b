/*
 * Checks how messages queued in a channel travel through a hub to numbered subscribers and on to a
 * storage. A channel is opened for a node, collects messages and passes them to the hub as one
 * batch when it is closed. The hub then calls the connected handler with the share of each
 * interested subscriber and saves the messages queued for saving. The fixture records both ends,
 * handler calls in emissions and saves in the storage, and the tests compare these lists after a
 * send. The last tests build their own objects to cover a null hub, a throwing handler and several
 * handlers.
 */
#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComHub.h"

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{
// One call of the hub's handler in comparable form: the node id as text, the subscriber and the
// message names in the order delivered. The values are dropped.
struct Emission
{
    std::string node;
    int subscriber;
    std::vector<std::string> names;
};

// Records every save; answers with the next result of a script, else no error.
class RecordingStorage : public NodeComStorage
{
public:
    ErrorValue save(const ElementIdHashedString& nodeId, NodeMessage message) override
    {
        // The entry is written before the scripted result is taken, so a save that answers with an
        // error is listed too. A message "lift" of node gain appears as "ElementID(Gain:g1)/lift".
        saved.push_back(nodeId.asText() + "/" + message.first);
        if (!results.empty())
        {
            ErrorValue r = results.front();
            results.erase(results.begin());
            return r;
        }
        return ErrorValue();
    }
    std::vector<std::string> saved;
    // Consumed from the front, one per save. Entries left over would answer the saves of a later
    // send, so a test sets as many as it sends messages.
    std::vector<ErrorValue> results;
};

class NodeComHubTest : public testing::Test
{
protected:
    // Both ids share the first part "Gain" and differ in the second, so a lookup that ignored the
    // second part would mix up the two nodes.
    NodeComHubTest() : hub(&storage), channel(&hub), gain("Gain", "g1"), other("Gain", "g2")
    {
        // The tests read emissions right after send, so they rely on the hub running this handler
        // before close returns.
        hub.onNodeMessage(
            [this](const ElementIdHashedString& id, int subscriber, NodeMessageList messages)
            {
                Emission e{id.asText(), subscriber, {}};
                for (const NodeMessage& m : messages)
                    e.names.push_back(m.first);
                emissions.push_back(e);
            });
    }

    // Sends one complete batch. If open fails, nothing is queued and its error is returned;
    // otherwise the result is that of close, and the results of addMsg are ignored. Every message
    // carries the same value, as these tests look at names alone.
    ErrorValue send(const ElementIdHashedString& id, const std::vector<std::string>& names,
                    NodeComChannel::MessagePolicy policy = NodeComChannel::DeliverAndSave)
    {
        ErrorValue e = channel.open(id);
        if (e.isError())
            return e;
        for (const std::string& n : names)
            channel.addMsg(NodeMessage(n, boost::any(1.5)), policy);
        return channel.close();
    }

    // The order of these three matters: the hub is built with the address of storage and the
    // channel with the address of hub, and destruction runs in reverse.
    RecordingStorage storage;
    NodeComHub hub;
    NodeComChannel channel;
    ElementIdHashedString gain;
    ElementIdHashedString other;
    std::vector<Emission> emissions;
};
} // namespace

TEST_F(NodeComHubTest, SubscriberIdsCountFromZero)
{
    EXPECT_EQ(hub.registerAsSubscriber(), 0);
    EXPECT_EQ(hub.registerAsSubscriber(), 1);
    EXPECT_EQ(hub.registerAsSubscriber(), 2);
}

TEST_F(NodeComHubTest, NodeWithoutSubscriptionsGetsNothingDeliveredOrSaved)
{
    int s = hub.registerAsSubscriber();
    // A subscription to the other node must not make the hub treat gain as known.
    ASSERT_FALSE(hub.subscribe(s, other).isError());
    ErrorValue e = send(gain, {"a", "b", "c"});
    EXPECT_FALSE(e.isError());
    EXPECT_TRUE(emissions.empty());
    // The default policy asks for saving, so the empty list shows that a node without
    // subscriptions is skipped altogether.
    EXPECT_TRUE(storage.saved.empty());
}

TEST_F(NodeComHubTest, StarAndNamedSubscribersGetTheirShareInIdOrder)
{
    int star = hub.registerAsSubscriber();
    int named = hub.registerAsSubscriber();
    // The subscriber with the higher id subscribes first, so the order checked below can come from
    // the ids but not from the order of the subscribe calls.
    ASSERT_FALSE(hub.subscribe(named, gain, "gamma").isError());
    // Without a name the subscription covers all messages of the node.
    ASSERT_FALSE(hub.subscribe(star, gain).isError());

    EXPECT_FALSE(send(gain, {"lift", "gamma"}).isError());
    ASSERT_EQ(emissions.size(), 2u);
    EXPECT_EQ(emissions[0].subscriber, star);
    EXPECT_EQ(emissions[0].node, "ElementID(Gain:g1)");
    EXPECT_EQ(emissions[0].names, (std::vector<std::string>{"lift", "gamma"}));
    EXPECT_EQ(emissions[1].subscriber, named);
    EXPECT_EQ(emissions[1].names, (std::vector<std::string>{"gamma"}));
    // Three names were delivered but two messages sent: a message is saved once, however many
    // subscribers receive it.
    EXPECT_EQ(storage.saved, (std::vector<std::string>{"ElementID(Gain:g1)/lift", "ElementID(Gain:g1)/gamma"}));
}

TEST_F(NodeComHubTest, NamedAndStarSubscriptionOfOneSubscriberDeliverTwice)
{
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, gain);
    hub.subscribe(s, gain, "gamma");
    send(gain, {"gamma"});
    ASSERT_EQ(emissions.size(), 1u);
    // There is one call per subscriber, yet the message is in it once for each matching
    // subscription. Matches are not merged.
    EXPECT_EQ(emissions[0].names, (std::vector<std::string>{"gamma", "gamma"}));
}

TEST_F(NodeComHubTest, DeliverOnlyIsNotSaved)
{
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, gain);
    send(gain, {"gamma"}, NodeComChannel::DeliverOnly);
    EXPECT_EQ(emissions.size(), 1u);
    EXPECT_TRUE(storage.saved.empty());
}

TEST_F(NodeComHubTest, ResultIsThatOfTheLastSave)
{
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, gain);
    // The error of the first save is replaced by the success of the second, so close reports no
    // error although "a" was not stored.
    storage.results = {ErrorValue("first failed"), ErrorValue()};
    EXPECT_FALSE(send(gain, {"a", "b"}).isError());

    storage.results = {ErrorValue(), ErrorValue("second failed")};
    ErrorValue e = send(gain, {"a", "b"});
    EXPECT_TRUE(e.isError());
    EXPECT_EQ(e.getMsg(), "second failed");
    // Two sends with one subscriber give two handler calls.
    EXPECT_EQ(emissions.size(), 2u) << "delivery happens despite the failed save";
}

TEST_F(NodeComHubTest, SubscriptionErrorsAndUnsubscribe)
{
    // Nobody has registered yet, so 7 is unknown, and all three calls must refuse it with the same
    // text.
    EXPECT_EQ(hub.subscribe(7, gain).getMsg(), "Invalid subscriber ID 7");
    EXPECT_EQ(hub.unsubscribe(7, gain, "x").getMsg(), "Invalid subscriber ID 7");
    EXPECT_EQ(hub.cancelSubscription(7).getMsg(), "Invalid subscriber ID 7");

    int s = hub.registerAsSubscriber();
    // For a registered id, removing a subscription that does not exist is no error.
    EXPECT_FALSE(hub.unsubscribe(s, gain, "never").isError());
    hub.subscribe(s, gain, "gamma");
    EXPECT_FALSE(hub.unsubscribe(s, gain, "gamma").isError());
    send(gain, {"gamma"});
    EXPECT_TRUE(emissions.empty());
    EXPECT_TRUE(storage.saved.empty()) << "the node's last subscription went, so its entry went too";

    EXPECT_FALSE(hub.subscribe(s, gain, "gamma").isError()) << "still registered";
    EXPECT_FALSE(hub.cancelSubscription(s).isError());
    // The first cancel removed the id itself, so a second one is refused like an id that was never
    // given out.
    EXPECT_EQ(hub.cancelSubscription(s).getMsg(), "Invalid subscriber ID " + std::to_string(s));
    // The subscriptions of a cancelled id went with it, and with them the node's entry.
    send(gain, {"gamma"});
    EXPECT_TRUE(emissions.empty());
    EXPECT_TRUE(storage.saved.empty());
    // A cancelled id is not handed out again at the next registration, so a late user of the old
    // id cannot reach a new subscriber's entries.
    EXPECT_NE(hub.registerAsSubscriber(), s);
}

// Each graph rebuild subscribes the panels of the new graph and cancels those of the old one, while
// a watcher registered first lives on. Every rebuild leaves only the live ids in the table.
TEST_F(NodeComHubTest, CancelledSubscribersLeaveTheTableAcrossRebuilds)
{
    struct Subscription
    {
        // Points at a fixture member, gain or other, which outlives the table below.
        const ElementIdHashedString* node;
        std::string name;
    };
    struct Rebuild
    {
        std::vector<Subscription> panel;
        // What the panel receives of the batches below, per node.
        std::vector<std::string> fromGain;
        std::vector<std::string> fromOther;
    };
    // Each row is traced against the batches {"gamma", "lift"} from gain and {"lift"} from other.
    // In the third row the panel holds "gamma" twice and "*" once, so gamma arrives three times
    // and lift once; the order is that of the messages, with the copies of one message side by
    // side. The last row subscribes to nothing, which leaves the table empty once the watcher goes
    // too.
    const std::vector<Rebuild> rebuilds = {
        {{{&gain, "gamma"}}, {"gamma"}, {}},
        {{{&gain, "*"}, {&other, "lift"}}, {"gamma", "lift"}, {"lift"}},
        {{{&gain, "gamma"}, {&gain, "*"}, {&gain, "gamma"}}, {"gamma", "gamma", "gamma", "lift"}, {}},
        {{{&other, "*"}, {&gain, "lift"}}, {"lift"}, {"lift"}},
        {{}, {}, {}},
    };

    const int watcher = hub.registerAsSubscriber();
    ASSERT_FALSE(hub.subscribe(watcher, gain, "gamma").isError());
    std::vector<int> cancelled;
    int previous = -1;
    for (size_t r = 0; r < rebuilds.size(); ++r)
    {
        SCOPED_TRACE("rebuild " + std::to_string(r));
        const Rebuild& rebuild = rebuilds[r];
        // The new panel registers and subscribes before the old one is cancelled, so for a moment
        // the table holds both.
        const int panel = hub.registerAsSubscriber();
        for (const Subscription& s : rebuild.panel)
            ASSERT_FALSE(hub.subscribe(panel, *s.node, s.name).isError());
        // In the first round previous is -1 and there is nothing to cancel.
        if (previous >= 0)
        {
            ASSERT_FALSE(hub.cancelSubscription(previous).isError());
            cancelled.push_back(previous);
        }
        previous = panel;

        emissions.clear();
        storage.saved.clear();
        ASSERT_FALSE(send(gain, {"gamma", "lift"}).isError());
        ASSERT_FALSE(send(other, {"lift"}).isError());
        // Stops the test here if nothing arrived, because the next lines read element 0. The
        // watcher registered first and has the lowest id, so its emission leads.
        ASSERT_FALSE(emissions.empty());
        EXPECT_EQ(emissions[0].subscriber, watcher);
        EXPECT_EQ(emissions[0].node, gain.asText());
        EXPECT_EQ(emissions[0].names, (std::vector<std::string>{"gamma"}));
        std::vector<std::string> fromGain;
        std::vector<std::string> fromOther;
        // Element 0 was the watcher's. The rest must belong to the current panel, with at most one
        // emission per node, so a plain assignment loses nothing.
        for (size_t i = 1; i < emissions.size(); ++i)
        {
            const Emission& e = emissions[i];
            EXPECT_EQ(e.subscriber, panel) << "emitted to " << e.subscriber << " from " << e.node;
            if (e.node == gain.asText())
                fromGain = e.names;
            else
                fromOther = e.names;
        }
        EXPECT_EQ(fromGain, rebuild.fromGain);
        EXPECT_EQ(fromOther, rebuild.fromOther);
        // A node whose every subscriber went is no longer in the table, so its messages are not saved.
        const std::string otherLift = other.asText() + "/lift";
        // The watcher subscribes to gain alone and keeps that node in the table, so node other is
        // the one that can show whether an entry went away.
        EXPECT_EQ(std::count(storage.saved.begin(), storage.saved.end(), otherLift), rebuild.fromOther.empty() ? 0 : 1);

        EXPECT_TRUE(hub.holdsSubscriptionsOf(watcher));
        // Being registered is not enough: a panel without subscriptions does not count as held.
        EXPECT_EQ(hub.holdsSubscriptionsOf(panel), !rebuild.panel.empty());
        // Ids cancelled in earlier rounds are checked again each time, so a later registration
        // that revived one would be noticed.
        for (int id : cancelled)
        {
            EXPECT_FALSE(hub.holdsSubscriptionsOf(id)) << "cancelled id " << id;
            EXPECT_EQ(hub.cancelSubscription(id).getMsg(), "Invalid subscriber ID " + std::to_string(id));
        }
    }

    ASSERT_FALSE(hub.cancelSubscription(watcher).isError());
    emissions.clear();
    storage.saved.clear();
    send(gain, {"gamma", "lift"});
    send(other, {"lift"});
    EXPECT_TRUE(emissions.empty());
    EXPECT_TRUE(storage.saved.empty()) << "the last panel subscribed to nothing, so the table is empty";
    EXPECT_FALSE(hub.holdsSubscriptionsOf(watcher));
}

TEST_F(NodeComHubTest, ChannelProtocol)
{
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, gain);

    EXPECT_EQ(channel.addMsg(NodeMessage("x", boost::any(1)), NodeComChannel::DeliverAndSave).getMsg(),
              "Channel is not open");
    ASSERT_FALSE(channel.open(gain).isError());
    channel.addMsg(NodeMessage("held", boost::any(1)), NodeComChannel::DeliverAndSave);
    // Opening an open channel is refused and disturbs nothing: the node and the queued "held"
    // stay, as the following close shows.
    ErrorValue e = channel.open(other);
    EXPECT_EQ(e.getMsg(), "Channel is still opened by node 'ElementID(Gain:g1)'");
    EXPECT_FALSE(channel.close().isError());
    ASSERT_EQ(emissions.size(), 1u);
    EXPECT_EQ(emissions[0].names, (std::vector<std::string>{"held"}));

    EXPECT_FALSE(channel.close().isError()) << "closing a closed channel sends an empty batch";
    // The empty batch reaches no subscriber, so the count stays at one.
    EXPECT_EQ(emissions.size(), 1u);
    EXPECT_EQ(channel.addMsg(NodeMessage("x", boost::any(1)), NodeComChannel::DeliverAndSave).getMsg(),
              "Channel is not open");
}

TEST(NodeComChannel, WithoutHubEveryOperationFails)
{
    NodeComChannel c(nullptr);
    EXPECT_EQ(c.open(ElementIdHashedString("a", "b")).getMsg(), "internal error: no message hub");
    // The channel is not open either, but the missing hub is reported first.
    EXPECT_EQ(c.addMsg(NodeMessage("x", boost::any()), NodeComChannel::DeliverOnly).getMsg(),
              "internal error: no message hub");
    EXPECT_EQ(c.close().getMsg(), "internal error: no message hub");
}

TEST(NodeComHub, ThrowingSubscriberLeavesHubUsableAndChannelClosed)
{
    NodeComHub hub(nullptr);
    NodeComChannel channel(&hub);
    ElementIdHashedString id("Gain", "g1");
    bool throwNow = true;
    int calls = 0;
    hub.onNodeMessage(
        [&](const ElementIdHashedString&, int, NodeMessageList)
        {
            ++calls;
            if (throwNow)
                throw std::runtime_error("subscriber failed");
        });
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, id);
    channel.open(id);
    channel.addMsg(NodeMessage("x", boost::any(1)), NodeComChannel::DeliverAndSave);
    // The handler's exception passes through close to the caller. The channel must still end up
    // closed with an empty queue, or the next open would be refused and "x" sent again.
    EXPECT_THROW(channel.close(), std::runtime_error);
    EXPECT_FALSE(channel.opened());
    EXPECT_EQ(channel.queued(), 0u);

    throwNow = false;
    // The mutex was released on the way out: the hub answers again.
    EXPECT_EQ(hub.registerAsSubscriber(), s + 1);
    EXPECT_FALSE(channel.open(id).isError());
    channel.addMsg(NodeMessage("y", boost::any(2)), NodeComChannel::DeliverOnly);
    EXPECT_FALSE(channel.close().isError());
    // One call for "x", which threw, and one for "y": the failed batch was not repeated.
    EXPECT_EQ(calls, 2);
}

TEST(NodeComHub, FunctionsAreCalledInConnectionOrderAndValuesCloned)
{
    NodeComHub hub(nullptr);
    NodeComChannel channel(&hub);
    ElementIdHashedString id("Gain", "g1");
    std::vector<std::string> order;
    double seen = 0;
    hub.onNodeMessage(
        [&](const ElementIdHashedString&, int, NodeMessageList m)
        {
            order.push_back("first");
            seen = boost::any_cast<double>(m.at(0).second);
        });
    hub.onNodeMessage([&](const ElementIdHashedString&, int, NodeMessageList) { order.push_back("second"); });
    int s = hub.registerAsSubscriber();
    hub.subscribe(s, id, "gain");
    channel.open(id);
    NodeMessage m("gain", boost::any(2.25));
    channel.addMsg(m, NodeComChannel::DeliverOnly);
    // Changes the caller's message between addMsg and close. The handler must still see 2.25, so
    // the queue may not share the value with the caller.
    m.second = boost::any(9.0);
    channel.close();
    // A single message for one subscriber runs both handlers, in the order they were connected.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(seen, 2.25);
}
