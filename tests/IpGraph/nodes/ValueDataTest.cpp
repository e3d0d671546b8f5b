/*
 * Covers the data that value ports carry, then the ports. LargeVector copies share one block until
 * one of them is accessed through a non-constant operator[], which is why many checks read through
 * constant references. The two table types are compared with complete text and HTML strings, so a
 * changed separator, line break or escape shows up. The port tests combine both: they store such
 * values in a NodePortOutValue, free or copy the port, and use useCount or the caller's original
 * to see who still holds the data.
 */
#include <gtest/gtest.h>

#include "IpGraph/LargeVector.h"
#include "IpGraph/NodePortOutValue.h"
#include "IpGraph/StdValueTableData.h"
#include "IpGraph/VariantValueTableData.h"
#include "tests/IpGraph/testnodes/TestNodes.h"

using namespace testnodes;

// ---- large vectors ----

TEST(LargeVector, CopiesShareUntilOneIsWritten)
{
    LargeVector<unsigned short> first(1000);
    for (size_t i = 0; i < 1000; ++i)
        first[i] = static_cast<unsigned short>(i);
    LargeVector<unsigned short> second(first);
    // Reading through constant references keeps the block shared; operator[] on the plain objects
    // would give the accessed one a block of its own and spoil the address checks.
    const LargeVector<unsigned short>& constFirst = first;
    const LargeVector<unsigned short>& constSecond = second;
    EXPECT_EQ(constFirst.data(), constSecond.data());
    EXPECT_EQ(first.useCount(), 2u);

    // The access copies the whole block before 4242 is stored, so element 999 is still 999 in the
    // second vector, and the first is left as the single holder of the old block.
    second[0] = 4242;
    EXPECT_NE(constFirst.data(), constSecond.data());
    EXPECT_EQ(constFirst[0], 0);
    EXPECT_EQ(constSecond[0], 4242);
    EXPECT_EQ(constSecond[999], 999);
    EXPECT_EQ(first.useCount(), 1u);
}

TEST(LargeVector, ANonConstantReadMakesTheBlockPrivateToo)
{
    const unsigned char samples[] = {1, 2, 3};
    LargeVector<unsigned char> first(samples, 3);
    LargeVector<unsigned char> second = first;
    // The address is taken through a constant reference so that asking for it does not itself
    // separate the copies.
    const unsigned char* shared = static_cast<const LargeVector<unsigned char>&>(first).data();
    // A non-constant operator[] returns a reference that could be written through, so it separates
    // the block even though this line merely reads. Code that just reads should use a constant
    // reference to avoid the copy.
    EXPECT_EQ(second[0], 1);
    EXPECT_NE(static_cast<const LargeVector<unsigned char>&>(second).data(), shared);
    EXPECT_EQ(static_cast<const LargeVector<unsigned char>&>(first).data(), shared);
}

TEST(LargeVector, ClearLeavesOtherCopiesAlone)
{
    LargeVector<unsigned short> first(10);
    first[9] = 9;
    first.setMetaData("gain", boost::any(2.0));
    LargeVector<unsigned short> second(first);
    // Clearing gives up this vector's hold on the block but keeps its metadata: the size becomes 0
    // while "gain" is still 2.0.
    first.clear();
    EXPECT_EQ(first.size(), 0u);
    EXPECT_EQ(second.size(), 10u);
    EXPECT_EQ(static_cast<const LargeVector<unsigned short>&>(second)[9], 9);
    EXPECT_EQ(boost::any_cast<double>(first.metaData("gain")), 2.0);
}

TEST(LargeVector, SelfAssignmentChangesNothing)
{
    LargeVector<unsigned short> v(4);
    v[2] = 5;
    v.setMetaData("k", boost::any(1));
    LargeVector<unsigned short>& same = v;
    // The vector is the sole holder of its block here, so an assignment that released the old
    // block before taking the new one would lose the samples.
    v = same;
    EXPECT_EQ(v.size(), 4u);
    EXPECT_EQ(v.useCount(), 1u);
    EXPECT_EQ(static_cast<const LargeVector<unsigned short>&>(v)[2], 5);
    EXPECT_EQ(boost::any_cast<int>(v.metaData("k")), 1);
}

TEST(LargeVector, MetadataBelongsToEachCopy)
{
    LargeVector<unsigned char> source;
    // An unknown key gives an empty boost::any, not an exception.
    EXPECT_TRUE(source.metaData("missing").empty());
    source.setMetaData("name", boost::any(1));
    source.setMetaData("name", boost::any(2));
    EXPECT_EQ(boost::any_cast<int>(source.metaData("name")), 2);
    LargeVector<unsigned char> copy(source);
    EXPECT_EQ(boost::any_cast<int>(copy.metaData("name")), 2);
    // Metadata is copied along with the vector but is separate afterwards, so this change does not
    // reach the source.
    copy.setMetaData("name", boost::any(3));
    EXPECT_EQ(boost::any_cast<int>(source.metaData("name")), 2);

    LargeVector<unsigned char> assigned;
    assigned = copy;
    EXPECT_EQ(boost::any_cast<int>(assigned.metaData("name")), 3);
    // The holders are source, copy and assigned. An empty vector has a countable block too, and
    // setting metadata does not separate it.
    EXPECT_EQ(copy.useCount(), 3u);
}

// ---- value tables ----

TEST(StdValueTableData, TextRendering)
{
    StdValueTableData<double> table;
    // Rows come first, then columns, in adjust as well as in setValue and getValue.
    table.adjust(2, 2);
    table.columnNames = {"a", "b"};
    table.rowNames = {"x", "y"};
    table.setValue(0, 0, 1);
    table.setValue(0, 1, 2);
    table.setValue(1, 0, 3);
    table.setValue(1, 1, 4);
    // The header line starts with a separator because the corner above the row names is empty.
    // Each line, the last one included, ends with a line break.
    EXPECT_EQ(table.asText(";"), ";a;b\nx;1;2\ny;3;4\n");
    EXPECT_EQ(table.getType(), "StdValueTableData");
    table.description = "stats";
    EXPECT_EQ(table.getDescription(), "stats");
}

TEST(StdValueTableData, ShortNameListsGiveEmptyNames)
{
    StdValueTableData<ValueTableVariant> table;
    table.adjust(2, 2);
    table.columnNames = {"only"};
    table.setValue(1, 1, ValueTableVariant(std::string("s")));
    table.setValue(0, 1, ValueTableVariant(0.5));
    // Column 1 and both rows have no name and come out as empty fields, so the number of
    // separators stays the same. The two cells of column 0 that were not set print as 0.
    EXPECT_EQ(table.asText(","), ",only,\n,0,0.5\n,0,s\n");
    EXPECT_EQ(table.getColumnName(1), "");
    EXPECT_EQ(table.getRowName(0), "");
}

TEST(StdValueTableData, AdjustKeepsCellsOnlyAtTheSameSize)
{
    StdValueTableData<double> table;
    table.adjust(1, 2);
    table.set(7.0);
    table.adjust(1, 2);
    EXPECT_EQ(table.getValue(0, 1), 7.0);
    // Both shapes hold two cells, yet going from 1x2 to 2x1 resets them: what counts is the shape,
    // not the number of cells. The repeated adjust(1, 2) above kept the 7.
    table.adjust(2, 1);
    EXPECT_EQ(table.rows, 2);
    EXPECT_EQ(table.columns, 1);
    EXPECT_EQ(table.getValue(1, 0), 0.0);
    table.set(3.0);
    table.zero();
    EXPECT_EQ(table.getValue(0, 0), 0.0);
}

TEST(StdValueTableData, HtmlRendering)
{
    StdValueTableData<double> table;
    table.adjust(1, 1);
    table.columnNames = {"a<b"};
    table.rowNames = {"r"};
    table.setValue(0, 0, 1.5);
    EXPECT_EQ(table.asHtml(), "<html>\n<table border='0'><tr><th></th><th>a&lt;b</th></tr>\n"
                              "<tr><td>r</td><td>1.5</td></tr>\n</table>\n</html>\n");
}

namespace
{
// Builds a table with an int, a double and a string column of two rows each. The counts are plain
// fields set by hand next to the vectors, so whoever adds a column or row has to update them too.
VariantValueTableData rgbTable()
{
    VariantValueTableData table;
    table.columnNames = {"red", "green", "label"};
    table.rowNames = {"min", "max"};
    table.columns.push_back(std::vector<int>{1, 2});
    table.columns.push_back(std::vector<double>{0.25, 0.5});
    table.columns.push_back(std::vector<std::string>{"low", "high"});
    table.columnCount = 3;
    table.rowCount = 2;
    return table;
}
} // namespace

TEST(VariantValueTableData, ColumnsKnowTheirType)
{
    VariantValueTableData table = rgbTable();
    // Asking for a column as another type gives null instead of converting, so callers have to
    // test the pointer before using it.
    EXPECT_EQ(table.getColumnAs<double>(0), nullptr);
    EXPECT_TRUE(table.columnTypeIs<int>(0));
    EXPECT_FALSE(table.columnTypeIs<std::string>(0));
    ASSERT_NE(table.getColumnAs<double>(1), nullptr);
    EXPECT_EQ((*table.getColumnAs<double>(1))[1], 0.5);
    EXPECT_EQ(table.getValue(1, 0), VariantValueTableData::Value(2));
    EXPECT_EQ(table.getValue(0, 1), VariantValueTableData::Value(0.25));
    EXPECT_EQ(table.getValue(1, 2), VariantValueTableData::Value(std::string("high")));
    // which() is the zero-based index of the type held by the variant; a string is the third
    // alternative, hence 2.
    EXPECT_EQ(table.getValue(1, 2).which(), 2);
    // A row index past the end gives an empty name, and a column without a format gives a pair of
    // empty strings.
    EXPECT_EQ(table.getRowName(5), "");
    EXPECT_EQ(table.getColumnHtmlFormat(0), (std::pair<std::string, std::string>()));
    EXPECT_EQ(table.getType(), "ValueDataBase");
    table.description = "d";
    EXPECT_EQ(table.getDescription(), "");
}

TEST(VariantValueTableData, TextRendering)
{
    VariantValueTableData table = rgbTable();
    EXPECT_EQ(table.asText("\t"), "\tred\tgreen\tlabel\nmin\t1\t0.25\tlow\nmax\t2\t0.5\thigh\n");
}

TEST(VariantValueTableData, AnErrorAndNoCells)
{
    VariantValueTableData table;
    table.error = ErrorValue("bad frame");
    table.description = "Stats";
    // Without columns the text output still has a header line, which is just the corner's
    // separator. The HTML output leaves the table out altogether and shows the error and the
    // description.
    EXPECT_EQ(table.asText(";"), "Error: bad frame\n;\n");
    EXPECT_EQ(table.asHtml(), "<h4><font color=\"#FFFF00\">Error: bad frame</font></h4>\n<h3>Stats</h3>");
}

TEST(VariantValueTableData, ColourizedHtml)
{
    VariantValueTableData table = rgbTable();
    // Two formats for three columns: column 0 has an empty pair, and column 2 has none at all.
    // Both print their cells bare, while 0.25 in column 1 becomes <b>0.25</b> inside its td.
    table.columnHtmlFormats = {{"", ""}, {"<b>", "</b>"}};
    // The headings "red" and "green" get a font colour, and "label" stays plain.
    EXPECT_EQ(table.asColorizedHtml(), "<html>\n<table border='0' width='100%'><tr><th></th>"
                                       "<th><font color=\"#C80014\">red</font></th>"
                                       "<th><font color=\"#1EAA1E\">green</font></th>"
                                       "<th>label</th></tr>\n"
                                       "<tr><td>min</td><td>1</td><td><b>0.25</b></td><td>low</td></tr>\n"
                                       "<tr><td>max</td><td>2</td><td><b>0.5</b></td><td>high</td></tr>\n"
                                       "</table>\n</html>\n");
}

TEST(VariantValueTableData, TextsFromTheProducerAreEscapedInHtml)
{
    VariantValueTableData table;
    table.columnNames = {"<i>"};
    table.rowNames = {"a&b"};
    table.columns.push_back(std::vector<std::string>{"<script>x</script>"});
    table.columnCount = 1;
    table.rowCount = 1;
    table.description = "\"quoted\"";
    table.error = ErrorValue("<lost>");
    // The format pair is written out as markup, unlike names, cells, description and error text,
    // which are escaped. A format must therefore not be built from text that needs escaping.
    table.columnHtmlFormats = {{"<tt>", "</tt>"}};
    EXPECT_EQ(table.asColorizedHtml(), "<h4><font color=\"#FFFF00\">Error: &lt;lost&gt;</font></h4>\n"
                                       "<h3>&quot;quoted&quot;</h3><html>\n<table border='0' width='100%'>"
                                       "<tr><th></th><th>&lt;i&gt;</th></tr>\n"
                                       "<tr><td>a&amp;b</td><td><tt>&lt;script&gt;x&lt;/script&gt;</tt></td></tr>\n"
                                       "</table>\n</html>\n");
}

// ---- value out ports ----

namespace
{
template <class T>
void expectStoredAndClean(T value)
{
    TestPassThrough owner("owner");
    NodePortOutValue<T> port(&owner, "value");
    // A new port starts out dirty, so the check after setData shows a real change of the flag.
    EXPECT_TRUE(port.dirty);
    port.setData(value);
    EXPECT_FALSE(port.dirty);
    EXPECT_EQ(port.getData(), value);
    EXPECT_EQ(port.getDataType(), DataType(DataType::Value, NodePortOutValue<T>::valueType()));
}
} // namespace

TEST(NodePortOutValue, EveryInstanceStoresItsValue)
{
    // T is deduced from the argument, so each call exercises a different instance of the port
    // template.
    expectStoredAndClean(true);
    expectStoredAndClean(2.5);
    expectStoredAndClean(std::vector<double>{1, 2});
    expectStoredAndClean(std::vector<std::pair<double, double>>{{1, 2}});
    EXPECT_EQ(NodePortOutValue<bool>::valueType(), DataType::Boolean);
    EXPECT_EQ(NodePortOutValue<VariantValueTableData>::valueType(), DataType::DataTable);
    EXPECT_EQ(NodePortOutValue<LargeVector<unsigned char>>::valueType(), DataType::LargeVectorU8);
    EXPECT_EQ(NodePortOutValue<LargeVector<unsigned short>>::valueType(), DataType::LargeVectorU16);
}

TEST(NodePortOutValue, FreeMemoryEmptiesContainersAndKeepsScalars)
{
    TestPassThrough owner("owner");
    NodePortOutValue<bool> flag(&owner, "flag");
    bool on = true;
    flag.setData(on);
    // False means there was nothing to release: a scalar keeps its value, whereas the containers
    // below report true and end up empty.
    EXPECT_FALSE(flag.freeMemory());
    EXPECT_TRUE(flag.getData());

    NodePortOutValue<double> number(&owner, "number");
    double value = 4.0;
    number.setData(value);
    EXPECT_FALSE(number.freeMemory());
    EXPECT_EQ(number.getData(), 4.0);

    NodePortOutValue<std::vector<double>> curve(&owner, "curve");
    std::vector<double> points(100, 1.0);
    curve.setData(points);
    EXPECT_TRUE(curve.freeMemory());
    EXPECT_TRUE(curve.getData().empty());
    // The port gives up its own data; the caller's vector keeps its 100 points.
    EXPECT_EQ(points.size(), 100u);

    NodePortOutValue<VariantValueTableData> table(&owner, "table");
    VariantValueTableData data = rgbTable();
    // Error and description are filled in as well, to show that freeing resets the whole table and
    // not just its cells.
    data.error = ErrorValue("x");
    data.description = "d";
    table.setData(data);
    EXPECT_TRUE(table.freeMemory());
    EXPECT_EQ(table.getData().rowCount, 0);
    EXPECT_EQ(table.getData().columnCount, 0);
    EXPECT_TRUE(table.getData().columns.empty());
    EXPECT_TRUE(table.getData().columnNames.empty());
    EXPECT_TRUE(table.getData().description.empty());
    EXPECT_FALSE(table.getData().error.isError());

    NodePortOutValue<LargeVector<unsigned short>> samples(&owner, "samples");
    LargeVector<unsigned short> big(50);
    samples.setData(big);
    // The caller and the port hold the same block, which makes two. After freeMemory the caller is
    // the one holder left.
    EXPECT_EQ(big.useCount(), 2u);
    EXPECT_TRUE(samples.freeMemory());
    EXPECT_EQ(samples.getData().size(), 0u);
    EXPECT_EQ(big.useCount(), 1u);
}

TEST(NodePortOutValue, ADoublePortCannotFeedAnImagePort)
{
    TestPassThrough owner("owner");
    NodePortOutValue<double> number(&owner, "number");
    try
    {
        // The connection has to throw. FAIL is reached if it does not, and the catch block then
        // checks the message text.
        owner.getInPort("in")->setParentPort(&number);
        FAIL() << "connected";
    }
    catch (const ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg(), "Image input port cannot be connected with double output port");
    }
}

TEST(NodePortOutValue, CopiesShareLargeVectorBlocks)
{
    TestPassThrough owner("owner");
    NodePortOutValue<LargeVector<unsigned char>> port(&owner, "v");
    LargeVector<unsigned char> data(8);
    port.setData(data);
    NodePortOutValue<LargeVector<unsigned char>> copy(port);
    // The holders are data, port and copy. Assigning the copy to itself must neither drop nor add
    // one.
    EXPECT_EQ(data.useCount(), 3u);
    copy = copy;
    EXPECT_EQ(data.useCount(), 3u);
}
