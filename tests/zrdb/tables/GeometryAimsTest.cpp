// Geometries and calibration aims: doubles at six significant digits, the geometry
// enumerations, and numbers in the C locale whatever the process locale.
#include "../support/ZrdbTest.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Puts one value into all six densities, so a test can set a single field afterwards and recognise
// it among equal neighbours. With the default key of 0, the database assigns the key.
tbl_aims::Record aim(const std::string& name, double value = 0.0, int pkey = 0)
{
    tbl_aims::Record r;
    r.pkey = pkey;
    r.name = name;
    r.DminRed = r.DminGreen = r.DminBlue = r.DmaxRed = r.DmaxGreen = r.DmaxBlue = value;
    return r;
}

// Reads the rows whose name matches exactly, for any table with a name column. A failed query is
// reported but does not stop the test, so callers check the size first or use at(0), which throws
// on an empty result.
template <typename Table>
std::vector<typename Table::Record> named(Table& table, const std::string& name)
{
    std::vector<typename Table::Record> found;
    ErrorValue err = table.getRecords(found, db::Condition(table.name).equals(name));
    EXPECT_FALSE(err.isError()) << err.getMsg();
    return found;
}

} // namespace

// Needs no back end: it looks only at a freshly made record and at the static conversions between
// enumeration texts and numbers.
TEST(GeometryTable, DefaultRecordAndEnumerations)
{
    const tbl_geometry::Record r;
    EXPECT_EQ(r.pkey, 0);
    EXPECT_EQ(r.name, "");
    EXPECT_EQ(r.perfsperframe, 4);
    EXPECT_EQ(r.perfpitch, 1);
    EXPECT_EQ(r.vcenter, 3);
    EXPECT_EQ(r.filmimagewidth, 21.936);
    EXPECT_EQ(r.htrim, 0);
    EXPECT_EQ(r.vtrim, 0);
    EXPECT_EQ(r.pitch, 12.0);
    EXPECT_EQ(r.readonly, 0);

    // Texts must match an item exactly, including case and spaces. Anything else gives the number
    // of items plus one: 3 for perfpitch with its two items, and 4 for vcenter with its three.
    const std::vector<std::pair<std::string, int>> pitch = {{"neg", 1}, {"print", 2}, {"NEG", 3}, {" neg", 3}, {"", 3}};
    for (const auto& c : pitch)
        EXPECT_EQ(tbl_geometry::col_perfpitch::toEnum(c.first), c.second) << c.first;
    const std::vector<std::pair<std::string, int>> centre = {
        {"fullap", 1}, {"acadleft", 2}, {"acadright", 3}, {"center", 4}, {"Fullap", 4}};
    for (const auto& c : centre)
        EXPECT_EQ(tbl_geometry::col_vcenter::toEnum(c.first), c.second) << c.first;
    // Items count from 1, so both 0 and the number for unknown texts turn into an empty text. The
    // original spelling of an unknown text is therefore lost.
    EXPECT_EQ(tbl_geometry::col_vcenter::toString(3), "acadright");
    EXPECT_EQ(tbl_geometry::col_vcenter::toString(0), "");
    EXPECT_EQ(tbl_geometry::col_vcenter::toString(4), "");
    EXPECT_EQ(tbl_geometry::col_perfpitch::toString(2), "print");
    EXPECT_EQ(tbl_geometry::col_perfpitch::toString(3), "");

    const tbl_aims::Record a;
    EXPECT_EQ(a.DminRed, 0.0);
    EXPECT_EQ(a.DmaxBlue, 0.0);
}

TEST_P(Tables, ADefaultGeometryIsStoredWithItsDefaults)
{
    tbl_geometry::Record r;
    r.name = "Academy";
    // Emptying the log first makes at(0) below the insert itself.
    backend->statements.clear();
    ASSERT_FALSE(db().geometry.insertRecord(r).isError());
    // The key column is missing because the key is 0. Enumerations are written as item texts, not
    // numbers, and 12.0 is written as 12.
    EXPECT_EQ(backend->statements.at(0), "INSERT INTO geometry (name,perfsperframe,perfpitch,vcenter,filmimagewidth,"
                                         "htrim,vtrim,pitch,readonly) VALUES('Academy',4,'neg','acadright',21.936,0,0,"
                                         "12,0)");
    std::vector<tbl_geometry::Record> back = named(db().geometry, "Academy");
    ASSERT_EQ(back.size(), 1u);
    // The comparison below covers every field, so the record first takes over the key under which
    // the row was stored.
    r.pkey = back[0].pkey;
    ZRTEST_EXPECT_SAME(ZRDB_SCHEMA_tbl_geometry, back[0], r);
    EXPECT_FALSE(db().geometry.recordHasChanged(back[0]));

    tbl_geometry::Record edited = back[0];
    // At six significant digits 21.9360001 becomes 21.936, the same as the stored value, so this
    // edit does not count as a change.
    edited.filmimagewidth = 21.9360001;
    EXPECT_FALSE(db().geometry.recordHasChanged(edited));
    edited.htrim = 1;
    EXPECT_TRUE(db().geometry.recordHasChanged(edited));
    // Starting again from the row as read drops the htrim edit, so that vcenter alone has to be
    // noticed.
    edited = back[0];
    edited.vcenter = 1;
    EXPECT_TRUE(db().geometry.recordHasChanged(edited));
    ASSERT_FALSE(db().geometry.updateRecord(edited).isError());
    EXPECT_EQ(named(db().geometry, "Academy").at(0).vcenter, 1);
}

TEST_P(Tables, GeometriesFromXml)
{
    TiXmlDocument doc;
    // The first element has a number followed by a unit, the second a number that cannot be read,
    // and the third an item in the wrong case. Attributes left out keep the record's defaults, but
    // an unreadable number becomes 0: the second pitch is 0, not 12.
    doc.Parse("<g><geometry name=\"a\" perfpitch=\"print\" vcenter=\"fullap\" filmimagewidth=\"24.89mm\"/>"
              "<geometry name=\"b\" pitch=\"abc\" htrim=\"-3\"/><geometry name=\"c\" perfpitch=\"Print\"/></g>");
    std::vector<tbl_geometry::Record> g;
    ASSERT_FALSE(
        db().geometry.importXml(g, TiXmlHandle(&doc).FirstChildElement("g").FirstChildElement("geometry")).isError());
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[0].perfpitch, 2);
    EXPECT_EQ(g[0].vcenter, 1);
    EXPECT_EQ(g[0].filmimagewidth, 24.89);
    EXPECT_EQ(g[0].pitch, 12.0);
    EXPECT_EQ(g[1].perfpitch, 1);
    EXPECT_EQ(g[1].vcenter, 3);
    EXPECT_EQ(g[1].pitch, 0.0);
    EXPECT_EQ(g[1].htrim, -3);
    EXPECT_EQ(g[2].perfpitch, 3);
    // The import accepts an unknown item as 3 without an error. The range is checked only when the
    // record is written, and the refused insert leaves the table empty.
    ErrorValue err = db().geometry.insertRecord(g[2]);
    EXPECT_EQ(err.getMsg(), "Enum value 3 for column geometry.perfpitch is out of range (valid range: 1-2)");
    EXPECT_EQ(rows("geometry"), 0);
}

TEST_P(Tables, DensitiesAreKeptToSixSignificantDigits)
{
    tbl_aims& aims = db().aims;
    backend->statements.clear();
    // The key here is 1 and not 0, so the statement names the pkey column as well.
    ASSERT_FALSE(aims.insertRecord(aim("zero", 0.0, 1)).isError());
    EXPECT_EQ(backend->statements.at(0), "INSERT INTO aims (pkey,name,DminRed,DminGreen,DminBlue,DmaxRed,DmaxGreen,"
                                         "DmaxBlue) VALUES(1,'zero',0,0,0,0,0,0)");

    struct Case
    {
        double written;
        const char* text;
        double read;
    };
    // Each case gives the value written, its text in the statement and the value read back. For
    // example, 1234567 is cut to six digits as 1.23457e+06 and comes back as 1234570, while 2.0
    // loses its decimals and is written as 2.
    const std::vector<Case> cases = {
        {0.1234567, "0.123457", 0.123457},
        {1234567.0, "1.23457e+06", 1234570.0},
        {0.0000001, "1e-07", 1e-07},
        {2.0, "2", 2.0},
        {0.5, "0.5", 0.5},
        {-21.936, "-21.936", -21.936},
    };
    for (size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        tbl_aims::Record r = aim("aim" + std::to_string(i));
        r.DminRed = c.written;
        backend->statements.clear();
        ASSERT_FALSE(aims.insertRecord(r).isError()) << c.text;
        // The leading comma and the five zeros after it pin the text to the whole DminRed value. A
        // longer number that merely contains these digits would not match.
        EXPECT_NE(backend->statements.at(0).find(std::string(",") + c.text + ",0,0,0,0,0)"), std::string::npos)
            << backend->statements.at(0);
        std::vector<tbl_aims::Record> back = named(aims, r.name);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_DOUBLE_EQ(back[0].DminRed, c.read) << c.text;
        // The record as written compares equal to its row; so does the value read back.
        EXPECT_FALSE(aims.recordHasChanged(back[0])) << c.text;
        // The record still holds the unrounded value and needs the row's key to be compared with
        // it. Both sides round to the same six digits, so 0.1234567 equals a stored 0.123457.
        r.pkey = back[0].pkey;
        EXPECT_FALSE(aims.recordHasChanged(r)) << c.text;
    }

    tbl_aims::Record r = named(aims, "aim0").at(0);
    r.DminRed = 0.1234567;
    EXPECT_FALSE(aims.recordHasChanged(r));
    // At six digits 0.12346 stays 0.12346, which differs from the stored 0.123457, so this edit
    // does count.
    r.DminRed = 0.12346;
    EXPECT_TRUE(aims.recordHasChanged(r));
    // Reading the row again discards the DminRed edit, leaving DmaxBlue as the only difference.
    r = named(aims, "aim0").at(0);
    r.DmaxBlue = 0.5;
    EXPECT_TRUE(aims.recordHasChanged(r));
    ASSERT_FALSE(aims.updateRecord(r).isError());
    EXPECT_EQ(named(aims, "aim0").at(0).DmaxBlue, 0.5);
}

TEST_P(Tables, AimsFromXml)
{
    TiXmlDocument doc;
    // Numbers are read from the front: leading blanks are skipped, exponents are understood, and
    // reading stops at the first character that does not fit, so "2.5xyz" gives 2.5. Without any
    // digits the result is 0.
    doc.Parse("<a><aims name=\"x\" DminRed=\"abc\" DminGreen=\"1.5e-2\" DminBlue=\"2.5xyz\" DmaxRed=\" 0.75\"/></a>");
    std::vector<tbl_aims::Record> a;
    ASSERT_FALSE(db().aims.importXml(a, TiXmlHandle(&doc).FirstChildElement("a").FirstChildElement("aims")).isError());
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].DminRed, 0.0);
    EXPECT_EQ(a[0].DminGreen, 0.015);
    EXPECT_EQ(a[0].DminBlue, 2.5);
    EXPECT_EQ(a[0].DmaxRed, 0.75);
    EXPECT_EQ(a[0].DmaxGreen, 0.0);
}

TEST_P(Tables, NumbersIgnoreADecimalCommaLocale)
{
    // Must stay in scope for the whole test, so that writing, reading and importing all run under
    // the comma locale. The assertion keeps the test from passing without that locale in effect.
    CommaLocale comma;
    ASSERT_TRUE(comma.active()) << "could not make a decimal-comma locale with localedef";

    tbl_geometry::Record r;
    EXPECT_EQ(r.filmimagewidth, 21.936);
    r.name = "comma";
    r.pitch = 12.5;
    backend->statements.clear();
    ASSERT_FALSE(db().geometry.insertRecord(r).isError());
    // A comma taken from the locale would turn 12.5 into 12,5, which SQL reads as two values in
    // the list.
    EXPECT_NE(backend->statements.at(0).find(",21.936,0,0,12.5,0)"), std::string::npos) << backend->statements.at(0);
    std::vector<tbl_geometry::Record> back = named(db().geometry, "comma");
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].filmimagewidth, 21.936);
    EXPECT_EQ(back[0].pitch, 12.5);
    EXPECT_FALSE(db().geometry.recordHasChanged(back[0]));

    TiXmlDocument doc;
    // Under the locale's rules "21.936" would stop at the point and "1,5" would be one and a half.
    // Read in the C locale, the first is whole and the second stops at the comma, giving 1.
    doc.Parse("<g><geometry filmimagewidth=\"21.936\" pitch=\"1,5\"/></g>");
    std::vector<tbl_geometry::Record> g;
    ASSERT_FALSE(
        db().geometry.importXml(g, TiXmlHandle(&doc).FirstChildElement("g").FirstChildElement("geometry")).isError());
    ASSERT_EQ(g.size(), 1u);
    EXPECT_EQ(g[0].filmimagewidth, 21.936);
    EXPECT_EQ(g[0].pitch, 1.0);

    // Rounding to six digits must also work under the comma locale. DmaxBlue is the last of the
    // six densities, so it also shows that the values kept their columns.
    tbl_aims::Record a = aim("dense", 0.1234567);
    ASSERT_FALSE(db().aims.insertRecord(a).isError());
    EXPECT_DOUBLE_EQ(named(db().aims, "dense").at(0).DmaxBlue, 0.123457);
}
