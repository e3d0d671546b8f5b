#include "GpuNodes/MetaNode.h"
#include "ImagePump/NodeFactory.h"
#include "ImagePump/NodeParameterStore.h"
#include "ImagePump/NodeStorageDispatcher.h"
#include "NodeCommunication/NodeComChannel.h"
#include "NodeCommunication/NodeComHub.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "gpu/src/Gpu.h"
#include "tests/ImagePump/support/NodesPluginFixture.h"

#include <memory>

namespace
{
std::string text(const boost::any& v)
{
    return v.empty() ? "<empty>" : boost::any_cast<std::string>(v);
}

class NodeParameterStoreTest : public NodesPluginTest
{
protected:
    void SetUp() override
    {
        NodesPluginTest::SetUp();
        // The tables of Source and Invert exist once a node of the type was made.
        for (const char* type : {"Source", "Invert"})
        {
            MetaNode* node = nullptr;
            ASSERT_FALSE(factory.createMetaNode(type, "x", gpu, Ravell::Alignment(), &allocator, node).isError());
            delete node;
        }
    }

    Kivo::Memory::StandardMemAllocator allocator;
    velora::Gpu gpu;
    NodeFactory factory{plugins};
    NodeParameterStore store{&factory};
    ElementIdHashedString source{"Source", "s1"};
    ElementIdHashedString invert{"Invert", "i1"};
};
} // namespace

TEST_F(NodeParameterStoreTest, ParameterNamesAreTranslatedToMessages)
{
    store.add(source, {"lut", std::string("a.lut")});
    EXPECT_EQ(text(store.get(source, "lut")), "a.lut");
    EXPECT_EQ(text(store.get(source, "setLutFileName")), "a.lut");
    NodeParameterStore::Entries entries = store.getParametersForNode(source);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].first, "setLutFileName");
    EXPECT_EQ(text(store.get(source, "missing")), "<empty>");
    EXPECT_EQ(text(store.get(ElementIdHashedString("Source", "other"), "lut")), "<empty>");
}

TEST_F(NodeParameterStoreTest, SecondAddReplacesInPlace)
{
    store.add(source, {"lut", std::string("a.lut")});
    store.add(source, {"mode", std::string("None")});
    store.add(source, {"setLutFileName", std::string("b.lut")});
    NodeParameterStore::Entries entries = store.getParametersForNode(source);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].first, "setLutFileName");
    EXPECT_EQ(text(entries[0].second), "b.lut");
    EXPECT_EQ(entries[1].first, "mode");
}

TEST_F(NodeParameterStoreTest, XmlParametersUseParameterNames)
{
    store.add(invert, {"offset", 5});
    store.add(invert, {"rendermode", std::string("gpu")});
    store.add(invert, {"private", 1});
    NodeParameterStore::Entries xml = store.getXmlParametersForNode(invert);
    ASSERT_EQ(xml.size(), 2u);
    // offset and shift both map to setOffset: the smaller name stands for it.
    EXPECT_EQ(xml[0].first, "offset");
    EXPECT_EQ(boost::any_cast<int>(xml[0].second), 5);
    EXPECT_EQ(xml[1].first, "rendermode");

    ElementIdHashedString unknownType("Mix", "m");
    store.add(unknownType, {"a", 1});
    EXPECT_TRUE(store.getXmlParametersForNode(unknownType).empty()) << "no table for a type never created";
}

TEST_F(NodeParameterStoreTest, RemoveLeavesAnEmptyListAndClearForgets)
{
    store.add(source, {"width", 9});
    store.remove(source, "width");
    EXPECT_TRUE(store.getParametersForNode(source).empty());
    store.add(source, {"width", 11});
    EXPECT_EQ(store.getParametersForNode(source).size(), 1u);
    store.clear();
    EXPECT_TRUE(store.getParametersForNode(source).empty());
    EXPECT_FALSE(store.save(source, NodeMessage("width", boost::any(3))).isError());
    EXPECT_TRUE(store.getParametersForNode(source).empty());
}

TEST_F(NodeParameterStoreTest, HubSavesNodeMessagesThroughTheDispatcher)
{
    NodeStorageDispatcher dispatcher(&store);
    NodeComHub hub(&dispatcher);
    NodeComChannel channel(&hub);
    store.add(invert, {"offset", 1});

    int ui = hub.registerAsSubscriber();
    hub.subscribe(ui, invert);
    channel.open(invert);
    channel.addMsg(NodeMessage("setOffset", boost::any(7)), NodeComChannel::DeliverAndSave);
    channel.addMsg(NodeMessage("setLabel", boost::any(std::string("b"))), NodeComChannel::DeliverAndSave);
    EXPECT_FALSE(channel.close().isError());

    NodeParameterStore::Entries entries = store.getParametersForNode(invert);
    ASSERT_EQ(entries.size(), 1u) << "node messages only update values the store holds";
    EXPECT_EQ(boost::any_cast<int>(entries[0].second), 7);
    EXPECT_TRUE(log.has("DBG: NodeStorageDispatcher::save: Saving 'setOffset' to node parameter store"));

    EXPECT_FALSE(dispatcher.save(source, NodeMessage("width", boost::any(3))).isError());
    EXPECT_TRUE(store.getParametersForNode(source).empty());
}

// A node reports during a run what it was sent when the run began: once the store has changed
// since, the report is outdated and neither saved nor shown; without a change, or outside a run,
// it is saved through the store's rule.
TEST_F(NodeParameterStoreTest, ReportsOfARunCountOnlyWhileTheStoreHoldsWhatTheRunWasSent)
{
    NodeStorageDispatcher dispatcher(&store);
    store.add(invert, {"offset", 1});
    const NodeMessage report("setOffset", boost::any(7));
    const auto offset = [&] { return boost::any_cast<int>(store.get(invert, "offset")); };
    bool shown = false;
    const auto show = [&] { shown = true; };

    {
        NodeParameterStore::RunScope run(&store);
        store.add(invert, {"offset", 2});
        EXPECT_FALSE(dispatcher.save(invert, report).isError());
        EXPECT_EQ(2, offset()) << "a report of values edited since is dropped";
        EXPECT_FALSE(store.whileReportCurrent(show));
        EXPECT_FALSE(shown);
    }
    {
        NodeParameterStore::RunScope run(&store);
        // A run's own input, as its frame's file name, is no edit.
        store.addRunInput(source, {"lut", std::string("frame.lut")});
        EXPECT_EQ("frame.lut", text(store.get(source, "setLutFileName")));
        EXPECT_FALSE(dispatcher.save(invert, report).isError());
        EXPECT_EQ(7, offset());
        EXPECT_TRUE(store.whileReportCurrent(show));
        EXPECT_TRUE(shown);
        store.clear();
        store.add(invert, {"offset", 1});
        EXPECT_FALSE(dispatcher.save(invert, report).isError());
        EXPECT_EQ(1, offset()) << "a report of the graph before a reload is dropped";
    }
    EXPECT_FALSE(dispatcher.save(invert, NodeMessage("setOffset", boost::any(9))).isError());
    EXPECT_EQ(9, offset()) << "outside a run a report is saved";

    // The rule says what the store takes; it never adds a value the store does not hold.
    store.add(invert, {"rendermode", std::string("gpu")});
    store.setReportRule(
        [](const ElementIdHashedString&, const NodeParameterStore::Entry& reported,
           const std::function<boost::any(const std::string&)>& stored)
        {
            if (boost::any_cast<int>(reported.second) == boost::any_cast<int>(stored("offset")))
                return NodeParameterStore::Entries();
            return NodeParameterStore::Entries{reported, {"rendermode", std::string("cpu")}, {"label", 1}};
        });
    EXPECT_FALSE(dispatcher.save(invert, NodeMessage("setOffset", boost::any(4))).isError());
    EXPECT_EQ(4, offset());
    EXPECT_EQ("cpu", text(store.get(invert, "rendermode")));
    EXPECT_TRUE(store.get(invert, "label").empty());
}

// A node names its messages: a report updates the value stored under that message name and no
// other, so a parameter of the reported name (offset for setOffset) is another value. The twins a
// rule takes along may be named by parameter or by message.
TEST_F(NodeParameterStoreTest, AReportUpdatesTheValueOfItsOwnMessageNameOnly)
{
    NodeStorageDispatcher dispatcher(&store);
    const auto label = [&] { return text(store.get(invert, "setLabel")); };
    const auto offset = [&] { return boost::any_cast<int>(store.get(invert, "setOffset")); };
    const NodeParameterStore::ReportRule twinByParameter = [](const ElementIdHashedString&,
                                                              const NodeParameterStore::Entry& reported,
                                                              const std::function<boost::any(const std::string&)>&) {
        return NodeParameterStore::Entries{reported, {"label", std::string("twin")}};
    };
    const struct
    {
        const char* reported;
        bool twinRule;
        int offset;
        const char* label;
    } cases[] = {
        {"setOffset", false, 7, "a"},
        {"offset", false, 1, "a"},
        {"shift", false, 1, "a"},
        // The rule's twin is named by its parameter.
        {"setOffset", true, 7, "twin"},
        // A report the store holds no value of takes no twin along either.
        {"offset", true, 1, "a"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.reported) + (c.twinRule ? " with twin rule" : ""));
        store.clear();
        store.add(invert, {"offset", 1});
        store.add(invert, {"label", std::string("a")});
        store.setReportRule(c.twinRule ? twinByParameter : NodeParameterStore::ReportRule());
        EXPECT_FALSE(dispatcher.save(invert, NodeMessage(c.reported, boost::any(7))).isError());
        EXPECT_EQ(c.offset, offset());
        EXPECT_EQ(c.label, label());
        ASSERT_EQ(2u, store.getParametersForNode(invert).size()) << "a report adds no value";
    }
}
