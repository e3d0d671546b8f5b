#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/any.hpp>
#include <gtest/gtest.h>

#include "GpuNodes/NodePortTexture.h"
#include "IpGraph/LargeVector.h"
#include "IpGraph/Node.h"
#include "IpGraph/NodePortImg.h"
#include "IpGraph/NodePortOutValue.h"
#include "OstraIP/OstraImg.h"
#include "RenderOutput/ImageRenderOutput.h"
#include "RenderOutput/RenderOutputFactory.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "RenderOutput/TextureRenderOutput.h"
#include "RenderOutput/ValueRenderOutputs.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/MetaData/MetaDataMap.h"
#include "gpu/src/Gpu.h"

namespace
{
// A node that only owns out ports, as a render target's producer would.
class PortNode : public Node
{
public:
    explicit PortNode(const ElementIdHashedString& id) : Node(id) {}
    ~PortNode() override
    {
        for (NodePortOut* port : ports)
            delete port;
    }
    std::vector<Edge> getInternalConnections() override { return {}; }
    NodePortOut* getOutPort(const std::string& name) override
    {
        for (NodePortOut* port : ports)
            if (port->name() == name)
                return port;
        return nullptr;
    }
    NodePortIn* getInPort(const std::string&) override { return nullptr; }
    void setDirty() override {}
    MsgReply receiveMsg(const Message& msg) override { return replyUnknownMessage(msg); }
    void reparentPorts(Node* node) override
    {
        for (NodePortOut* port : ports)
            port->owner = node;
    }

    template <class P, class... Args>
    P* add(Args&&... args)
    {
        P* port = new P(this, std::forward<Args>(args)...);
        ports.push_back(port);
        return port;
    }

    std::vector<NodePortOut*> ports;
};

void setText(MetaDataMap& map, const std::string& key, const std::string& value)
{
    map.add(new MetaDatum(key, boost::any(value)));
}

std::string textOf(const MetaDataMap& map, const std::string& key)
{
    const boost::any value = map.get(key).datum();
    const std::string* text = boost::any_cast<std::string>(&value);
    return text ? *text : std::string();
}

VariantValueTableData smallTable()
{
    VariantValueTableData table;
    table.columnNames = {"name", "value"};
    table.rowNames = {"r0", "r1"};
    table.columnHtmlFormats = {{"<b>", "</b>"}, {"", ""}};
    table.error = ErrorValue(7, "cell %d", 3);
    table.columnCount = 2;
    table.rowCount = 2;
    table.description = "levels";
    table.columns = {std::vector<std::string>{"a", "b"}, std::vector<double>{0.5, 1.5}};
    return table;
}
} // namespace

class RenderOutputFactoryTest : public testing::Test
{
protected:
    RenderOutputFactoryTest() : node(ElementIdHashedString("Grade", "g1")) {}

    std::unique_ptr<RenderOutput> create(NodePortOut* port)
    {
        return std::unique_ptr<RenderOutput>(factory.create(port));
    }

    PortNode node;
    RenderOutputFactory factory;
    Kivo::Memory::StandardMemAllocator allocator;
};

TEST_F(RenderOutputFactoryTest, ImageResultSharesThePortPlanesAndMetadata)
{
    NodePortOutImg* port = node.add<NodePortOutImg>("out");
    Ravell::img<unsigned short> image(3, 4, 5, Ravell::Alignment(), allocator);
    image.m_planes[1][2][3] = 4242;
    port->setImg(image);
    setText(*port->getMetaData(), "filename", "a.dpx");

    std::unique_ptr<RenderOutput> result = create(port);
    ImageRenderOutput* out = dynamic_cast<ImageRenderOutput*>(result.get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->nodeId(), ElementIdHashedString("Grade", "g1"));
    EXPECT_EQ(out->nodeId().type(), "Grade");
    EXPECT_EQ(out->outPortName(), "out");
    EXPECT_EQ(out->dataType(), DataType(DataType::Image));
    EXPECT_EQ(&out->metaData(), port->getMetaData());
    ASSERT_EQ(out->getImg().m_dc, 3);
    // No pixel copy: the result sees the port's memory.
    EXPECT_EQ(out->getImg().m_planes[1][2], port->getImg().m_planes[1][2]);
    EXPECT_EQ(out->getImg().m_planes[1][2][3], 4242);
}

TEST_F(RenderOutputFactoryTest, TextureResultSharesTheStorage)
{
    velora::Gpu gpu;
    NodePortOutTexture* port = node.add<NodePortOutTexture>(gpu, "tex");
    std::unique_ptr<RenderOutput> result = create(port);
    TextureRenderOutput* out = dynamic_cast<TextureRenderOutput*>(result.get());
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->dataType(), DataType(DataType::Texture));
    EXPECT_EQ(out->outPortName(), "tex");
    EXPECT_EQ(out->getTexture().tex_storage(), port->getTexture().tex_storage());
}

TEST_F(RenderOutputFactoryTest, ValueResultsAreCopies)
{
    NodePortOutValue<bool>* flag = node.add<NodePortOutValue<bool>>("clip");
    NodePortOutValue<double>* level = node.add<NodePortOutValue<double>>("level");
    NodePortOutValue<std::vector<double>>* curve = node.add<NodePortOutValue<std::vector<double>>>("curve");
    NodePortOutValue<std::vector<std::pair<double, double>>>* points =
        node.add<NodePortOutValue<std::vector<std::pair<double, double>>>>("points");
    NodePortOutValue<VariantValueTableData>* table = node.add<NodePortOutValue<VariantValueTableData>>("table");
    flag->data = true;
    level->data = 0.25;
    curve->data = {1.0, 2.0, 3.0};
    points->data = {{0.0, 1.0}, {2.0, 3.0}};
    table->data = smallTable();

    std::unique_ptr<RenderOutput> b = create(flag);
    std::unique_ptr<RenderOutput> d = create(level);
    std::unique_ptr<RenderOutput> v = create(curve);
    std::unique_ptr<RenderOutput> p = create(points);
    std::unique_ptr<RenderOutput> t = create(table);
    ASSERT_TRUE(b && d && v && p && t);
    EXPECT_EQ(b->dataType(), DataType(DataType::Value, DataType::Boolean));
    EXPECT_EQ(d->dataType(), DataType(DataType::Value, DataType::Double));
    EXPECT_EQ(v->dataType(), DataType(DataType::Value, DataType::DoubleVector));
    EXPECT_EQ(p->dataType(), DataType(DataType::Value, DataType::DoublePairVector));
    EXPECT_EQ(t->dataType(), DataType(DataType::Value, DataType::DataTable));

    // The next frame changes the ports; the results keep the values they were made with.
    flag->data = false;
    level->data = 9.0;
    curve->data.push_back(4.0);
    points->data[0].first = 7.0;
    table->data.columnNames[0] = "changed";
    boost::get<std::vector<double>>(table->data.columns[1])[0] = 99.0;

    EXPECT_TRUE(dynamic_cast<BooleanRenderOutput&>(*b).getBoolean());
    EXPECT_EQ(dynamic_cast<DoubleRenderOutput&>(*d).getDouble(), 0.25);
    EXPECT_EQ(dynamic_cast<DoubleVecRenderOutput&>(*v).getDoubleVec(), (std::vector<double>{1.0, 2.0, 3.0}));
    EXPECT_EQ(dynamic_cast<DoublePairVecRenderOutput&>(*p).getDoublePairVec(),
              (std::vector<std::pair<double, double>>{{0.0, 1.0}, {2.0, 3.0}}));
    const VariantValueTableData copy = dynamic_cast<DataTableRenderOutput&>(*t).getDataTable();
    EXPECT_EQ(copy.getColumnName(0), "name");
    EXPECT_EQ(copy.getColumnName(1), "value");
    EXPECT_EQ(copy.getRowName(1), "r1");
    EXPECT_EQ(copy.getColumnName(-1), "");
    EXPECT_EQ(copy.getRowName(2), "");
    EXPECT_EQ(copy.getColumnHtmlFormat(0), std::make_pair(std::string("<b>"), std::string("</b>")));
    EXPECT_EQ(copy.error.getMsg(), "cell 3");
    EXPECT_EQ(copy.error.getCode(), 7);
    EXPECT_EQ(copy.columnCount, 2);
    EXPECT_EQ(copy.rowCount, 2);
    EXPECT_EQ(copy.description, "levels");
    ASSERT_TRUE(copy.columnTypeIs<std::string>(0));
    ASSERT_TRUE(copy.columnTypeIs<double>(1));
    EXPECT_EQ(*copy.getColumnAs<double>(1), (std::vector<double>{0.5, 1.5}));
}

TEST_F(RenderOutputFactoryTest, PortsWithoutResultClassGiveNull)
{
    NodePortOutValue<LargeVector<unsigned char>>* bytes = node.add<NodePortOutValue<LargeVector<unsigned char>>>("u8");
    NodePortOutValue<LargeVector<unsigned short>>* words =
        node.add<NodePortOutValue<LargeVector<unsigned short>>>("u16");
    NodePortOutValue<double>* histogram = node.add<NodePortOutValue<double>>("hist");
    histogram->dataType = DataType(DataType::Value, DataType::Histogram);
    NodePortOutValue<double>* invalid = node.add<NodePortOutValue<double>>("invalid");
    invalid->dataType = DataType(DataType::Value);
    NodePortOutValue<double>* unknownKind = node.add<NodePortOutValue<double>>("kind");
    unknownKind->dataType = DataType(static_cast<DataType::Type>(7), DataType::Double);
    // A port whose class does not match its data type is refused, not misread.
    NodePortOutValue<bool>* mismatched = node.add<NodePortOutValue<bool>>("mismatch");
    mismatched->dataType = DataType(DataType::Value, DataType::DataTable);

    for (NodePortOut* port : std::vector<NodePortOut*>{bytes, words, histogram, invalid, unknownKind, mismatched})
        EXPECT_EQ(create(port), nullptr) << port->name();
    EXPECT_EQ(create(nullptr), nullptr);
}

namespace
{
// Counts how many results were destroyed.
class CountedOutput : public RenderOutput
{
public:
    CountedOutput(int& destroyed, const MetaDataMap& map)
        : RenderOutput(ElementIdHashedString("T", "n"), "p", DataType(DataType::Image), map), destroyed(destroyed)
    {
    }
    ~CountedOutput() override { ++destroyed; }
    int& destroyed;
};
} // namespace

TEST(RenderOutputSet, KeepsOrderAndNullEntriesAndDeletesItsResults)
{
    MetaDataMap map;
    int destroyed = 0;
    Graph::ProcessStatistic statistic;
    statistic.processed = 3;
    statistic.totalSeconds = 0.5;
    {
        RenderOutputSet set(12, ErrorValue("pass failed"), statistic);
        RenderOutput* first = new CountedOutput(destroyed, map);
        RenderOutput* third = new CountedOutput(destroyed, map);
        set.add(first);
        set.add(nullptr);
        set.add(third);
        EXPECT_EQ(set.frameNumber(), 12);
        EXPECT_TRUE(set.processingError().isError());
        EXPECT_EQ(set.processingError().getMsg(), "pass failed");
        EXPECT_EQ(set.processingStatistic().processed, 3);
        EXPECT_EQ(set.processingStatistic().totalSeconds, 0.5);
        EXPECT_EQ(set.renderOutput(), (std::vector<RenderOutput*>{first, nullptr, third}));
        EXPECT_EQ(set.renderOutput(), set.renderOutput());
    }
    EXPECT_EQ(destroyed, 2);
}

TEST(RenderOutputSignal, SubscribersGetTheSetInConnectionOrder)
{
    RenderOutputSignal signal;
    std::vector<std::string> calls;
    const RenderOutputSet* seen = nullptr;
    signal.connect(
        [&](const RenderOutputSet& set)
        {
            calls.push_back("first " + std::to_string(set.frameNumber()) + " " +
                            std::to_string(set.renderOutput().size()));
            seen = &set;
        });
    signal.connect([&](const RenderOutputSet& set) { calls.push_back("second " + std::to_string(set.frameNumber())); });

    // Empty sets and sets of null entries are delivered like any other.
    RenderOutputSet empty(0, ErrorValue(), Graph::ProcessStatistic());
    EXPECT_FALSE(signal.addRenderOutput(empty).isError());
    EXPECT_EQ(seen, &empty);
    RenderOutputSet nulls(1, ErrorValue(), Graph::ProcessStatistic());
    nulls.add(nullptr);
    nulls.add(nullptr);
    EXPECT_FALSE(signal.addRenderOutput(nulls).isError());
    EXPECT_EQ(calls, (std::vector<std::string>{"first 0 0", "second 0", "first 1 2", "second 1"}));
}

TEST(RenderOutputSignal, SubscriberErrorPassesOut)
{
    RenderOutputSignal signal;
    bool later = false;
    signal.connect([](const RenderOutputSet&) { throw ErrorValue("viewer queue full"); });
    signal.connect([&](const RenderOutputSet&) { later = true; });
    RenderOutputSet set(0, ErrorValue(), Graph::ProcessStatistic());
    try
    {
        signal.addRenderOutput(set);
        FAIL() << "no error";
    }
    catch (const ErrorValue& error)
    {
        EXPECT_EQ(error.getMsg(), "viewer queue full");
    }
    EXPECT_FALSE(later);
}

TEST_F(RenderOutputFactoryTest, MetadataDuringTheCallIsThePortsCurrentMap)
{
    NodePortOutImg* port = node.add<NodePortOutImg>("out");
    port->setImg(Ravell::img<unsigned short>(3, 2, 2, Ravell::Alignment(), allocator));
    RenderOutputSignal signal;
    std::vector<std::string> names;
    signal.connect(
        [&](const RenderOutputSet& set)
        {
            for (RenderOutput* out : set.renderOutput())
                if (out)
                    names.push_back(textOf(out->metaData(), "filename"));
        });
    for (const char* name : {"f1.dpx", "f2.dpx"})
    {
        port->getMetaData()->clear();
        setText(*port->getMetaData(), "filename", name);
        RenderOutputSet set(0, ErrorValue(), Graph::ProcessStatistic());
        set.add(factory.create(port));
        signal.addRenderOutput(set);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"f1.dpx", "f2.dpx"}));
}
