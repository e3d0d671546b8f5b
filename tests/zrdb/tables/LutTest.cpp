// Processing filters, LUTs, 3D LUTs and 3D LUT packs: binary data byte for byte, the data type
// enumerations and NULL cells.
#include "../support/ZrdbTest.h"
#include "../support/ZrdbXml.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Bytes with zero bytes among them (the first one too), every byte value present.
std::string lutBytes(size_t size, unsigned seed)
{
    // The string starts as all zero bytes and the loop begins at 1, so byte 0 stays zero and a
    // size of 0 or 1 needs no special case.
    std::string bytes(size, '\0');
    unsigned v = seed;
    for (size_t i = 1; i < size; ++i)
    {
        // Unsigned arithmetic wraps without undefined behaviour, so one seed yields the same bytes
        // on every run. The state moves on even where a zero byte is written.
        v = v * 1103515245u + 12345u;
        // Indexes 7, 14, 21 and so on become zero. The other bytes come from bits 16 to 23 of the
        // state, because the low bits of such a generator repeat after a short period.
        bytes[i] = i % 7 == 0 ? '\0' : static_cast<char>(v >> 16);
    }
    return bytes;
}

// Works for a table class that has a Record type and a pkey column. A failed read is reported here
// but does not end the calling test, so callers assert the size before they index the result, or
// use at(), which throws on an empty one.
template <typename Table>
std::vector<typename Table::Record> byKey(Table& table, int pkey)
{
    std::vector<typename Table::Record> found;
    ErrorValue err = table.getRecords(found, db::Condition(table.pkey).equals(pkey));
    EXPECT_FALSE(err.isError()) << err.getMsg();
    return found;
}

} // namespace

// A plain TEST, not a TEST_P: records and enumeration lookups are exercised here without a
// database.
TEST(LutTables, DefaultRecordsAndDataTypes)
{
    const tbl_processingfilters::Record f;
    EXPECT_EQ(f.filtertype, 1);
    EXPECT_EQ(f.comment, "");
    const tbl_processingluts::Record l;
    EXPECT_EQ(l.pkey, 0);
    // 1 is the first item of the enumeration, so a record nobody has touched already holds a data
    // type that can be written.
    EXPECT_EQ(l.datatype, 1);
    EXPECT_EQ(l.channels, 0);
    EXPECT_EQ(l.datapoints, 0);
    EXPECT_EQ(l.lutdata, "");
    const tbl_processingluts3d::Record l3;
    EXPECT_EQ(l3.pkey, 0);
    EXPECT_EQ(l3.name, "");
    EXPECT_EQ(l3.recording, 0);
    EXPECT_EQ(l3.datatype, 1);
    EXPECT_EQ(l3.vertices, 0);
    EXPECT_EQ(l3.scaling, 0);
    EXPECT_EQ(l3.lutdata, "");
    const tbl_processinglutpacks3d::Record p;
    EXPECT_EQ(p.datatype, 1);
    // Collecting pointers lets one loop check all the text and LUT members without copying them.
    for (const std::string* s : {&p.name, &p.whitepointmapping, &p.gamutmapping, &p.recordingcomment, &p.proofcomment,
                                 &p.previewcomment, &p.gamutcomment, &p.recordinglut, &p.prooflut, &p.previewlut,
                                 &p.gamutlut, &p.wpmapcomment, &p.lutpackcomment})
        EXPECT_EQ(*s, "");
    for (int v : {p.pkey, p.verticesrecording, p.scalingrecording, p.verticesproof, p.scalingproof, p.verticespreview,
                  p.scalingpreview, p.verticesgamut, p.scalinggamut})
        EXPECT_EQ(v, 0);

    // One text with the number each of the four enumeration columns must give for it.
    struct Case
    {
        std::string text;
        int filter, lut, lut3d, pack;
    };
    // A text that is no item gives the number after the last one: 4 for the three filter types, 3
    // for the two data types. The match is exact, so "lowpass" and "INT " with its trailing blank
    // are no items. UINT16 is 1 for processingluts but unknown to the 3D tables, while INT is 1
    // there and unknown to processingluts.
    const std::vector<Case> cases = {
        {"GENERIC", 1, 3, 3, 3}, {"HIGHPASS", 2, 3, 3, 3}, {"LOWPASS", 3, 3, 3, 3}, {"lowpass", 4, 3, 3, 3},
        {"UINT16", 4, 1, 3, 3},  {"uint16", 4, 3, 3, 3},   {"DOUBLE", 4, 2, 2, 2},  {"Double", 4, 3, 3, 3},
        {"INT", 4, 3, 1, 1},     {"int", 4, 3, 3, 3},      {"INT ", 4, 3, 3, 3},    {"", 4, 3, 3, 3},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(tbl_processingfilters::col_filtertype::toEnum(c.text), c.filter) << c.text;
        EXPECT_EQ(tbl_processingluts::col_datatype::toEnum(c.text), c.lut) << c.text;
        EXPECT_EQ(tbl_processingluts3d::col_datatype::toEnum(c.text), c.lut3d) << c.text;
        EXPECT_EQ(tbl_processinglutpacks3d::col_datatype::toEnum(c.text), c.pack) << c.text;
    }
}

// Stores each byte string in both LUT tables, reads it back and compares, then checks that
// recordHasChanged notices small edits. A record counts as changed when it differs from the row
// stored under its key.
TEST_P(Tables, LutDataRoundTripsByteForByte)
{
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The cases aim at places where binary data gets damaged: zero bytes that could end a string,
    // the letters NULL that could be taken for a missing value, and quotes and backslashes that
    // could break out of an SQL literal. Strings with a zero byte inside are built with an
    // explicit length, since the constructor from a plain literal would stop at that byte.
    const std::vector<Case> cases = {
        {"1 MB with zero bytes", lutBytes(1 << 20, 7)},
        {"1024 bytes", lutBytes(1024, 3)},
        {"empty", ""},
        {"the bytes NULL", "NULL"},
        {"beginning with NULL", std::string("NULL\0\x01rest", 9)},
        {"one zero byte", std::string(1, '\0')},
        {"quotes and backslashes", "'\\'\"\\\\"},
    };
    // Raised before use, so the first case, the 1 MB one, gets key 1. The end of this test reads
    // that key again, so the large case has to stay first.
    int key = 0;
    for (const Case& c : cases)
    {
        ++key;
        tbl_processingluts::Record lut;
        lut.pkey = key;
        lut.name = c.what;
        lut.channels = 3;
        lut.datapoints = static_cast<int>(c.bytes.size());
        lut.lutdata = c.bytes;
        ASSERT_FALSE(db().processingluts.insertRecord(lut).isError()) << c.what;
        tbl_processingluts3d::Record lut3d;
        lut3d.pkey = key;
        // Not the default of 1, so the check after reading shows that the value came from the
        // database.
        lut3d.datatype = 2;
        lut3d.vertices = 17;
        lut3d.lutdata = c.bytes;
        ASSERT_FALSE(db().processingluts3d.insertRecord(lut3d).isError()) << c.what;

        std::vector<tbl_processingluts::Record> back = byKey(db().processingluts, key);
        ASSERT_EQ(back.size(), 1u) << c.what;
        // Compared inside EXPECT_TRUE so that a failure prints the size and not a megabyte of
        // binary data.
        EXPECT_TRUE(back[0].lutdata == c.bytes) << c.what << ": " << back[0].lutdata.size() << " bytes";
        EXPECT_FALSE(db().processingluts.recordHasChanged(back[0])) << c.what;
        std::vector<tbl_processingluts3d::Record> back3d = byKey(db().processingluts3d, key);
        ASSERT_EQ(back3d.size(), 1u) << c.what;
        EXPECT_TRUE(back3d[0].lutdata == c.bytes) << c.what;
        EXPECT_EQ(back3d[0].datatype, 2);
        EXPECT_FALSE(db().processingluts3d.recordHasChanged(back3d[0])) << c.what;

        // A byte more or less, or one byte changed, is a change.
        tbl_processingluts::Record edited = back[0];
        // An added zero byte is the hardest to notice: a comparison that stops at a zero byte or
        // ignores trailing ones would call the two equal. For the empty case this is the step from
        // no byte to one.
        edited.lutdata += '\0';
        EXPECT_TRUE(db().processingluts.recordHasChanged(edited)) << c.what;
        // The empty case has no byte to flip.
        if (!c.bytes.empty())
        {
            edited = back[0];
            // Flipping one bit is sure to give another value. In the case "NULL" it turns index 2
            // from L into l, so a comparison that ignores letter case would fail here. With a
            // single byte the index is 1 / 2 = 0.
            edited.lutdata[edited.lutdata.size() / 2] ^= 0x20;
            EXPECT_TRUE(db().processingluts.recordHasChanged(edited)) << c.what;
        }
    }
    // Nothing was stored as SQL NULL or as text.
    EXPECT_EQ(rows("processingluts WHERE lutdata IS NULL"), 0);

    // Another connection changes one byte of the 1 MB LUT.
    std::vector<tbl_processingluts::Record> big = byKey(db().processingluts, 1);
    ASSERT_EQ(big.size(), 1u);
    // A second connection to the same data plays the other client; the test owns it through the
    // pointer.
    std::unique_ptr<TableDb> other = backend->second();
    tbl_processingluts::Record changed = big[0];
    changed.lutdata[12345] ^= 1;
    ASSERT_FALSE(other->processingluts.updateRecord(changed).isError());
    // big[0] was read before the other connection wrote, so this holds only if the comparison
    // looks at the stored row and not at something remembered from the earlier read.
    EXPECT_TRUE(db().processingluts.recordHasChanged(big[0]));
    EXPECT_TRUE(byKey(db().processingluts, 1).at(0).lutdata == changed.lutdata);
}

// Follows NULL cells through reading, comparing and writing back, and checks that a data type
// outside the enumeration is refused.
TEST_P(Tables, LutNullCellsAndUnknownDataTypes)
{
    // The row is written with plain SQL because a record has no way to express NULL: its members
    // are ordinary strings and numbers.
    sql("INSERT INTO processingluts (pkey, name, datatype, channels, datapoints, lutdata) VALUES (1, NULL, NULL, 3, 2, "
        "NULL)");
    std::vector<tbl_processingluts::Record> luts = byKey(db().processingluts, 1);
    ASSERT_EQ(luts.size(), 1u);
    EXPECT_EQ(luts[0].name, "");
    // A NULL data type reads as 3, the same number as an unknown text, and not as the default 1.
    EXPECT_EQ(luts[0].datatype, 3);
    EXPECT_EQ(luts[0].lutdata, "");
    // The same message arrives in two ways: updateRecord returns it as an ErrorValue, while
    // recordHasChanged, whose result is only yes or no, throws it.
    const std::string range = "Enum value 3 for column processingluts.datatype is out of range (valid range: 1-2)";
    EXPECT_EQ(db().processingluts.updateRecord(luts[0]).getMsg(), range);
    EXPECT_EQ(thrownBy([&] { db().processingluts.recordHasChanged(luts[0]); }).getMsg(), range);
    // Both cells are still NULL, so the refused update did not write the name either.
    EXPECT_EQ(rows("processingluts WHERE datatype IS NULL AND name IS NULL"), 1);
    // With a valid data type the record can be compared and written again.
    luts[0].datatype = 1;
    EXPECT_TRUE(db().processingluts.recordHasChanged(luts[0])); // NULL equals no value
    // The update replaces the NULL cells by the empty strings the record holds. Only after that
    // can the row equal the record.
    ASSERT_FALSE(db().processingluts.updateRecord(luts[0]).isError());
    EXPECT_FALSE(db().processingluts.recordHasChanged(luts[0]));
    EXPECT_EQ(rows("processingluts WHERE name='' AND lutdata IS NOT NULL"), 1);

    sql("INSERT INTO processingluts3d (pkey, name, recording, datatype, vertices, scaling, lutdata) VALUES (2, 'n', "
        "NULL, 'DOUBLE', NULL, NULL, NULL)");
    std::vector<tbl_processingluts3d::Record> l3 = byKey(db().processingluts3d, 2);
    ASSERT_EQ(l3.size(), 1u);
    EXPECT_EQ(l3[0].recording, 0);
    EXPECT_EQ(l3[0].vertices, 0);
    EXPECT_EQ(l3[0].scaling, 0);
    EXPECT_EQ(l3[0].datatype, 2);
    // The record was read from this very row, yet it counts as changed: the numbers read as 0
    // while the cells hold NULL.
    EXPECT_TRUE(db().processingluts3d.recordHasChanged(l3[0]));
    // Writing the record back unedited turns the NULL numbers into real zeros, which ends the
    // difference.
    ASSERT_FALSE(db().processingluts3d.updateRecord(l3[0]).isError());
    EXPECT_EQ(rows("processingluts3d WHERE recording=0 AND vertices=0 AND scaling=0"), 1);
    EXPECT_FALSE(db().processingluts3d.recordHasChanged(l3[0]));

    // A data type that is no item is refused before anything is written.
    tbl_processingluts3d::Record bad;
    // FLOAT is not in the enumeration, so toEnum gives 3 and the insert below has to reject it.
    bad.datatype = tbl_processingluts3d::col_datatype::toEnum("FLOAT");
    EXPECT_EQ(db().processingluts3d.insertRecord(bad).getMsg(),
              "Enum value 3 for column processingluts3d.datatype is out of range (valid range: 1-2)");
    // The one row is the record with key 2 from above.
    EXPECT_EQ(rows("processingluts3d"), 1);
}

// Attributes that are absent leave the record's defaults in place.
TEST_P(Tables, LutsFromXml)
{
    std::vector<tbl_processingluts::Record> l =
        fromXml(db().processingluts, "<x><processingluts name=\"n\" lutdata=\"0 1 2&#10;3\"/></x>", "processingluts");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].pkey, 0);
    EXPECT_EQ(l[0].datatype, 1);
    EXPECT_EQ(l[0].channels, 0);
    EXPECT_EQ(l[0].datapoints, 0);
    // The LUT data is taken as text and not parsed as numbers; the character reference &#10; has
    // become a line break.
    EXPECT_EQ(l[0].lutdata, "0 1 2\n3");
    std::vector<tbl_processingluts3d::Record> l3 =
        fromXml(db().processingluts3d,
                "<x><processingluts3d datatype=\"DOUBLE\" vertices=\"33\"/><processingluts3d datatype=\"double\"/></x>",
                "processingluts3d");
    ASSERT_EQ(l3.size(), 2u);
    EXPECT_EQ(l3[0].datatype, 2);
    EXPECT_EQ(l3[0].vertices, 33);
    // Lower case "double" is imported as 3 without stopping the import. Such a record is refused
    // only when it is written.
    EXPECT_EQ(l3[1].datatype, 3);
}

TEST_P(Tables, ProcessingFilters)
{
    tbl_processingfilters& f = db().processingfilters;
    // The three elements serve the steps below: a filter with defaults, one with an unknown type,
    // and one with its own key that shares the first one's name.
    std::vector<tbl_processingfilters::Record> x = fromXml(
        f,
        "<x><processingfilters name=\"sharpen\" filterdata=\"&lt;filter taps=&quot;3&quot;/&gt;\"/>"
        "<processingfilters name=\"odd\" filtertype=\"BANDPASS\"/><processingfilters name=\"sharpen\" pkey=\"9\" "
        "filtertype=\"HIGHPASS\" comment=\"c\"/></x>",
        "processingfilters");
    ASSERT_EQ(x.size(), 3u);
    EXPECT_EQ(x[0].pkey, 0);
    EXPECT_EQ(x[0].filtertype, 1);
    EXPECT_EQ(x[0].comment, "");
    EXPECT_EQ(x[0].filterdata, "<filter taps=\"3\"/>");
    EXPECT_EQ(x[1].filtertype, 4);

    // Stops at the filter type that is no item; the filter before it stays.
    ErrorValue err = f.insertRecords(x);
    EXPECT_EQ(err.getMsg(), "Enum value 4 for column processingfilters.filtertype is out of range (valid range: 1-3)");
    // The batch is not undone as a whole, and x[2] was not reached, which is why it is inserted
    // separately next.
    EXPECT_EQ(rows("processingfilters"), 1);
    // Two filters may share a name; the key tells them apart.
    ASSERT_FALSE(f.insertRecord(x[2]).isError());
    std::vector<tbl_processingfilters::Record> stored;
    // The steps below depend on the order by key: stored[0] must be the filter with data, since
    // its filterdata is indexed further down.
    ASSERT_FALSE(f.getRecords(stored, db::ColumnList(f.pkey, "", 0), true).isError());
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].name, stored[1].name);
    EXPECT_FALSE(f.recordHasChanged(stored[1]));
    // The key decides which row is compared. With the first filter's key, the second one's
    // contents meet a row of the same name but another filter type.
    tbl_processingfilters::Record swapped = stored[1];
    swapped.pkey = stored[0].pkey;
    EXPECT_TRUE(f.recordHasChanged(swapped));

    // Changes of another client: the comment, one character of the data.
    std::unique_ptr<TableDb> other = backend->second();
    tbl_processingfilters::Record changed = stored[0];
    changed.comment = "other";
    ASSERT_FALSE(other->processingfilters.updateRecord(changed).isError());
    EXPECT_TRUE(f.recordHasChanged(stored[0]));
    // Starting again from stored[0] also puts the old comment back, so after this update the
    // stored row differs from stored[0] in the data alone.
    changed = stored[0];
    // Index 1 is the f of "<filter", so the two texts differ only in letter case.
    changed.filterdata[1] = 'F';
    ASSERT_FALSE(other->processingfilters.updateRecord(changed).isError());
    EXPECT_TRUE(f.recordHasChanged(stored[0]));

    // A NULL comment reads as empty and is written back as empty text.
    sql("UPDATE processingfilters SET comment=NULL WHERE pkey=9");
    std::vector<tbl_processingfilters::Record> nine = byKey(f, 9);
    ASSERT_EQ(nine.size(), 1u);
    EXPECT_EQ(nine[0].comment, "");
    // An empty string in the record does not equal the NULL cell, although reading gave exactly
    // that string.
    EXPECT_TRUE(f.recordHasChanged(nine[0]));
    ASSERT_FALSE(f.updateRecord(nine[0]).isError());
    EXPECT_EQ(rows("processingfilters WHERE pkey=9 AND comment=''"), 1);
}

// Stores four large LUTs in one row and checks that each returns to its own column, with the
// remaining columns intact.
TEST_P(Tables, LutPacksKeepTheirFourLuts)
{
    tbl_processinglutpacks3d& t = db().processinglutpacks3d;
    tbl_processinglutpacks3d::Record pack;
    // Fills the columns named by the schema macro. The assignments below replace some of these
    // values, so they have to come after it.
    ZRTEST_FILL(ZRDB_SCHEMA_tbl_processinglutpacks3d, pack, 1);
    pack.pkey = 1;
    // Each LUT has its own seed, so two columns that were mixed up would not compare equal.
    pack.recordinglut = lutBytes(1 << 20, 1);
    pack.prooflut = lutBytes(1 << 20, 2);
    pack.previewlut = lutBytes(1 << 20, 3);
    pack.gamutlut = lutBytes(1 << 20, 4);
    pack.lutpackcomment = std::string("ab\0cd", 5);
    pack.whitepointmapping = "anything at all";
    ASSERT_FALSE(t.insertRecord(pack).isError());
    std::vector<tbl_processinglutpacks3d::Record> back = byKey(t, 1);
    ASSERT_EQ(back.size(), 1u);
    // The comment is a text column, unlike the LUTs: it ends at its first zero byte, so "ab",
    // zero, "cd" returns as "ab".
    EXPECT_EQ(back[0].lutpackcomment, "ab");
    // Puts the uncut comment back so that the comparison of all columns does not stumble over this
    // expected difference.
    back[0].lutpackcomment = pack.lutpackcomment;
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_processinglutpacks3d, back[0], pack);
    // pack still holds the five-byte comment, so the comparison has to cut text at the zero byte
    // just as storing does.
    EXPECT_FALSE(t.recordHasChanged(pack));
    // One bit in the last of the four LUTs must be enough to count as a change.
    back[0].gamutlut[999] ^= 0x40;
    EXPECT_TRUE(t.recordHasChanged(back[0]));

    // Two packs may share a name.
    tbl_processinglutpacks3d::Record second;
    second.name = pack.name;
    ASSERT_FALSE(t.insertRecord(second).isError());
    std::vector<tbl_processinglutpacks3d::Record> all;
    ASSERT_FALSE(t.getRecords(all, db::Condition(t.name).equals(pack.name)).isError());
    EXPECT_EQ(all.size(), 2u);
}

TEST_P(Tables, LutPackNullCells)
{
    // Names only some of the columns; the test checks just those given here, among them three
    // explicit NULLs.
    sql("INSERT INTO processinglutpacks3d (pkey, name, whitepointmapping, gamutmapping, prooflut, lutpackcomment, "
        "datatype, verticesgamut) VALUES (4, 'p', 'absolute', 'constLmap', NULL, NULL, 'DOUBLE', NULL)");
    tbl_processinglutpacks3d& t = db().processinglutpacks3d;
    std::vector<tbl_processinglutpacks3d::Record> rowsRead = byKey(t, 4);
    ASSERT_EQ(rowsRead.size(), 1u);
    EXPECT_EQ(rowsRead[0].verticesgamut, 0);
    EXPECT_EQ(rowsRead[0].prooflut, "");
    EXPECT_EQ(rowsRead[0].lutpackcomment, "");
    EXPECT_EQ(rowsRead[0].datatype, 2);
    // The NULL cells equal neither 0 nor the empty string, so the record counts as changed until
    // it has been written back once.
    EXPECT_TRUE(t.recordHasChanged(rowsRead[0]));
    ASSERT_FALSE(t.updateRecord(rowsRead[0]).isError());
    EXPECT_EQ(rows("processinglutpacks3d WHERE verticesgamut=0 AND prooflut IS NOT NULL"), 1);
    EXPECT_FALSE(t.recordHasChanged(rowsRead[0]));

    sql("UPDATE processinglutpacks3d SET datatype=NULL WHERE pkey=4");
    std::vector<tbl_processinglutpacks3d::Record> noType = byKey(t, 4);
    ASSERT_EQ(noType.size(), 1u);
    EXPECT_EQ(noType[0].datatype, 3);
    const std::string range =
        "Enum value 3 for column processinglutpacks3d.datatype is out of range (valid range: 1-2)";
    // A valid edit next to the invalid data type: if the update wrote part of the record, the name
    // read at the end would show it.
    noType[0].name = "renamed";
    EXPECT_EQ(t.updateRecord(noType[0]).getMsg(), range);
    EXPECT_EQ(thrownBy([&] { t.recordHasChanged(noType[0]); }).getMsg(), range);
    EXPECT_EQ(byKey(t, 4).at(0).name, "p");
}

// Shows which defaults apply, that LUT data is taken over as it stands, and how values that cannot
// be read are treated.
TEST_P(Tables, LutPacksFromXml)
{
    std::vector<tbl_processinglutpacks3d::Record> p =
        fromXml(db().processinglutpacks3d,
                "<x><processinglutpacks3d name=\"a\" verticesrecording=\"17\" recordinglut=\"raw text\"/>"
                "<processinglutpacks3d datatype=\"DOUBLE\" verticesrecording=\"abc\"/>"
                "<processinglutpacks3d datatype=\"double\"/></x>",
                "processinglutpacks3d");
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].datatype, 1);
    EXPECT_EQ(p[0].verticesrecording, 17);
    EXPECT_EQ(p[0].recordinglut, "raw text");
    EXPECT_EQ(p[0].scalinggamut, 0);
    EXPECT_EQ(p[1].datatype, 2);
    // A number that cannot be read becomes 0 and does not fail the import.
    EXPECT_EQ(p[1].verticesrecording, 0);
    EXPECT_EQ(p[2].datatype, 3);
}
