/*
 * Takes a look, meaning saturation, printer lights, slope, offset, power and an optional tone map
 * table, through NorvaLookFile into XML text and back. Most tests set values, compare the written
 * text byte for byte with text from header(), body() and defaultText(), or load it into a second
 * object. Others feed broken documents from strings or fixture files and compare the exact message
 * in the returned ErrorValue. The strings here therefore fix the format, down to tabs and
 * decimals, and a change to the writer needs the helpers changed too. Tests that switch a locale
 * reset it before they check the look that was read.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/NorvaLookFile.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// Ends in a slash because tests append bare file names. The same string is part of the expected
// messages for unreadable files, which quote the path exactly as it was passed.
const std::string FixtureDir = std::string(TINTWERK_SOURCE_DIR) + "/tests/gui/toolkit/data/look/";

// Leaves the tolvex element open: callers append body(), then a ToneMapLut block if there is a
// table, then the closing tag.
std::string header()
{
    return "<!-- KIVO Digital Camera Look File -->\n"
           "<!-- This XML format is used to import color settings into the camera(\"look file\")-->\n"
           "<tolvex version=\"1.0\" camera=\"norva\">\n";
}

// Takes text instead of numbers so that each test spells out the printed form, for example
// "1.250000" for 1.25. A triple is one string with single spaces between its values.
std::string body(const std::string& saturation, const std::string& lights, const std::string& slope,
                 const std::string& offset, const std::string& power)
{
    return "\t<Saturation>\n\t\t" + saturation + "\n\t</Saturation>\n\t<PrinterLight>\n\t\t" + lights +
           "\n\t</PrinterLight>\n\t<SOPNode>\n\t\t<Slope>" + slope + "</Slope>\n\t\t<Offset>" + offset +
           "</Offset>\n\t\t<Power>" + power + "</Power>\n\t</SOPNode>\n";
}

// The look that changes nothing: factors and exponents are one, lights and offsets zero, and there
// is no ToneMapLut element at all.
std::string defaultText()
{
    return header() +
           body("1.000000", "0.000000 0.000000 0.000000", "1.000000 1.000000 1.000000", "0.000000 0.000000 0.000000",
                "1.000000 1.000000 1.000000") +
           "</tolvex>\n";
}

// EXPECT_DOUBLE_EQ allows a few units in the last place, and fails for NaN even against NaN, so a
// NaN component has to be checked on its own.
void expectTriple(double r, double g, double b, double er, double eg, double eb)
{
    EXPECT_DOUBLE_EQ(r, er);
    EXPECT_DOUBLE_EQ(g, eg);
    EXPECT_DOUBLE_EQ(b, eb);
}
} // namespace

TEST(NorvaLookFileTest, DefaultsWriteTheExactLines)
{
    NorvaLookFile look;
    EXPECT_EQ(look.createXmlStringFromData(), defaultText());
    EXPECT_EQ(look.exportXMLData(), defaultText());
    // Starting at -1 shows that getLookLut() writes both counts even when it returns no table.
    int rows = -1, cols = -1;
    EXPECT_EQ(look.getLookLut(rows, cols), nullptr);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(cols, 0);
}

// Sends one look through exportXMLFile(), a check of the bytes on disk, loadXMLFile() and a second
// write, once without a table, once with one column and once with three.
TEST(NorvaLookFileTest, FilesOnDiskByteExactAndReadBack)
{
    testsupport::ScratchDir dir("lookfile");
    struct Case
    {
        int rows, cols;
    };
    for (const Case c : {Case{0, 0}, Case{4096, 1}, Case{4096, 3}})
    {
        NorvaLookFile look;
        look.setSaturationFactor(1.25);
        look.setPrinterLights(0.5, -0.25, 0.125);
        look.setCDLSlope(1.1, 0.9, 1.0);
        look.setCDLOffset(-0.01, 0.02, 0.0);
        look.setCDLPower(1.0, 0.8, 1.2);
        // Holds the table channel after channel: all rows of channel 0, then all rows of channel
        // 1. For 4096 rows and 3 columns that is 12288 values; for the first case it is empty.
        std::vector<unsigned short> values(static_cast<std::size_t>(c.rows) * c.cols);
        for (std::size_t i = 0; i < values.size(); ++i)
            values[i] = static_cast<unsigned short>((i * 37) % 65536);
        // The case without rows never calls setLookLut(), so it covers a look whose table was
        // never set.
        if (!values.empty())
        {
            ASSERT_FALSE(look.setLookLut(values.data(), c.rows, c.cols).isError());
        }

        std::string expected = header() + body("1.250000", "0.500000 -0.250000 0.125000", "1.100000 0.900000 1.000000",
                                               "-0.010000 0.020000 0.000000", "1.000000 0.800000 1.200000");
        if (c.rows > 0)
        {
            expected +=
                "\t<ToneMapLut rows=\"" + std::to_string(c.rows) + "\" cols=\"" + std::to_string(c.cols) + "\">\n";
            // The file goes row by row while memory goes channel by channel, hence the index ch *
            // rows + r. With 4096 rows and 3 columns the first three lines come from indexes 0,
            // 4096 and 8192, which hold 0, 20480 and 40960.
            for (int r = 0; r < c.rows; ++r)
                for (int ch = 0; ch < c.cols; ++ch)
                    expected += "\t" + std::to_string(values[static_cast<std::size_t>(ch) * c.rows + r]) + "\n";
            expected += "\t</ToneMapLut>\n";
        }
        expected += "</tolvex>\n";

        // The column count is 0, 1 or 3, so each case gets a file of its own in the shared scratch
        // folder.
        const std::string path = dir.file("look" + std::to_string(c.cols) + ".xml");
        ASSERT_FALSE(look.exportXMLFile(path).isError());
        EXPECT_EQ(testsupport::readFile(path), expected) << c.cols;

        NorvaLookFile back;
        const ErrorValue error = back.loadXMLFile(path);
        ASSERT_FALSE(error.isError()) << error.getMsg();
        EXPECT_DOUBLE_EQ(back.getSaturationFactor(), 1.25);
        double r, g, b;
        back.getPrinterLights(r, g, b);
        expectTriple(r, g, b, 0.5, -0.25, 0.125);
        back.getCDLSlope(r, g, b);
        expectTriple(r, g, b, 1.1, 0.9, 1.0);
        back.getCDLOffset(r, g, b);
        expectTriple(r, g, b, -0.01, 0.02, 0.0);
        back.getCDLPower(r, g, b);
        expectTriple(r, g, b, 1.0, 0.8, 1.2);
        int rows = 0, cols = 0;
        const unsigned short* table = back.getLookLut(rows, cols);
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(cols, c.cols);
        if (c.rows > 0)
        {
            ASSERT_NE(table, nullptr);
            // Comparing with the original array shows that reading turns the row order of the file
            // back into channel order.
            EXPECT_TRUE(std::equal(values.begin(), values.end(), table));
            // Depth is the number of rows and the channel count the number of columns.
            EXPECT_EQ(back.getLookZRlut()->getDepth(), static_cast<unsigned long>(c.rows));
            EXPECT_EQ(back.getLookZRlut()->getNoOfChan(), static_cast<unsigned long>(c.cols));
        }
        // Writing what was read gives the same bytes again, so repeated loading and saving does
        // not change a look.
        EXPECT_EQ(back.createXmlStringFromData(), expected);
    }
}

TEST(NorvaLookFileTest, ValuesComeBackRoundedToSixDecimals)
{
    NorvaLookFile look;
    look.setSaturationFactor(1.23456789);
    NorvaLookFile back;
    ASSERT_FALSE(back.setXML(look.createXmlStringFromData()).isError());
    EXPECT_DOUBLE_EQ(back.getSaturationFactor(), 1.234568);
}

TEST(NorvaLookFileTest, NumbersUseTheDecimalPointInAnyLocale)
{
    // A German locale built for this test (the machine need not have one installed).
    testsupport::ScratchDir dir("lookfile-locale");
    // Compiles the locale into the scratch folder. The exit status does not matter, since
    // setlocale() below shows whether the result can be used.
    const std::string build = "localedef -i de_DE -f UTF-8 '" + dir.file("de_DE.UTF-8") + "' >/dev/null 2>&1";
    std::system(build.c_str());
    // LOCPATH tells the C library where to look for locales, so it has to be set before
    // setlocale() is called.
    setenv("LOCPATH", dir.path().c_str(), 1);
    const char* german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    if (!german)
    {
        // GTEST_SKIP leaves the test at once, so the variable must go first. A setlocale() that
        // fails leaves the locale as it was.
        unsetenv("LOCPATH");
        GTEST_SKIP() << "no German locale could be built here";
    }
    // Proves that printf really writes a decimal comma now; without this the test could pass in a
    // locale that changes nothing.
    char probe[32];
    std::snprintf(probe, sizeof(probe), "%f", 1.5);
    EXPECT_STREQ(probe, "1,500000");

    NorvaLookFile look;
    look.setSaturationFactor(1.5);
    const std::string text = look.createXmlStringFromData();
    NorvaLookFile back;
    const ErrorValue error = back.setXML(text);
    // Both writing and reading have run under the German locale by now. It is reset before the
    // checks so that their output and later tests are not affected.
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    EXPECT_NE(text.find("\t\t1.500000\n"), std::string::npos);
    EXPECT_EQ(text.find("1,5"), std::string::npos);
    EXPECT_FALSE(error.isError()) << error.getMsg();
    EXPECT_DOUBLE_EQ(back.getSaturationFactor(), 1.5);
}

namespace
{
// Changes only the decimal point, which is enough to make a plain stream read of "1.25" stop after
// the 1.
struct CommaPoint : std::numpunct<char>
{
    char do_decimal_point() const override { return ','; }
};
} // namespace

TEST(NorvaLookFileTest, ReadingIgnoresAGlobalCommaLocale)
{
    // The locale object takes over the new facet and deletes it, so nothing here has to free it.
    // The global C++ locale is what newly made streams start with, unlike the C locale used in the
    // test before.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaPoint));
    NorvaLookFile back;
    const ErrorValue error = back.setXML("<tolvex><Saturation>1.25</Saturation></tolvex>");
    // Restored before the checks, because the message streams of the test framework would pick up
    // the comma as well.
    std::locale::global(previous);
    EXPECT_FALSE(error.isError()) << error.getMsg();
    EXPECT_DOUBLE_EQ(back.getSaturationFactor(), 1.25);
}

// Pins the exact message for each kind of malformed document. In the printer lights case the text
// holds two values, so reading fails at loop index 2, the third one, and the quoted text begins
// with a space.
TEST(NorvaLookFileTest, ParseErrorsFromFixtures)
{
    struct Case
    {
        const char* file;
        const char* message;
    };
    const Case cases[] = {
        {"slope_short.xml", "unexpected end of stream while trying to read value for slope"},
        {"slope_invalid.xml", "invalid value for slope"},
        {"slope_empty.xml", "invalid value for slope"},
        {"slope_child_element.xml", "NorvaLookFile::setXML: Could not parse look data"},
        {"lut_no_cols.xml", "Could not read attribute cols of ToneMapLut element in Look XML: attribute is missing."},
        {"lut_rows_not_integer.xml",
         "Could not read attribute rows of ToneMapLut element in Look XML: value is not an integer."},
        {"saturation_invalid.xml", "invalid value for saturation"},
        {"printerlight_short.xml",
         "unexpected end of stream while trying to read value for printer lights in loop index 2. Text: ' 0.5 0.25'"},
        {"tolvex_two_levels_down.xml", "Malformed XML: No <tolvex> element found"},
        {"no_tolvex.xml", "Malformed XML: No <tolvex> element found"},
        {"no_root.xml", "Malformed XML: No root element found"},
    };
    for (const Case& c : cases)
    {
        NorvaLookFile look;
        const ErrorValue error = look.loadXMLFile(FixtureDir + c.file);
        EXPECT_TRUE(error.isError()) << c.file;
        // An error can carry code 0, so callers have to ask isError() and cannot tell failure from
        // the code.
        EXPECT_EQ(error.getCode(), 0) << c.file;
        EXPECT_EQ(error.getMsg(), c.message) << c.file;
    }
    // A file the parser cannot read names itself, the parser's message and where it stopped.
    const std::pair<const char*, std::string> unreadable[] = {
        {"truncated.xml", "Error reading XML file '" + FixtureDir +
                              "truncated.xml': Error reading end tag. at line 3, column 1"},
        {"missing_file.xml", "Error reading XML file '" + FixtureDir + "missing_file.xml': Failed to open file"},
    };
    for (const auto& c : unreadable)
    {
        NorvaLookFile look;
        const ErrorValue error = look.loadXMLFile(FixtureDir + c.first);
        EXPECT_TRUE(error.isError()) << c.first;
        EXPECT_EQ(error.getCode(), 0) << c.first;
        EXPECT_EQ(error.getMsg(), c.second) << c.first;
    }
}

// Here only the fact of the error is checked, not its wording. Each look is also written after its
// failed load, so createXmlStringFromData() has to cope with whatever the load left behind.
TEST(NorvaLookFileTest, TableErrorsComeFromTheTableReader)
{
    for (const char* file :
         {"lut_too_few_values.xml", "lut_value_out_of_range.xml", "lut_negative_rows.xml", "lut_huge_counts.xml"})
    {
        NorvaLookFile look;
        const ErrorValue error = look.loadXMLFile(FixtureDir + file);
        EXPECT_TRUE(error.isError()) << file;
        EXPECT_EQ(error.getCode(), 0) << file;
        // Whatever the reader said, no table is written afterwards unless it is complete.
        const std::string text = look.createXmlStringFromData();
        // The check for an absent table applies to the files with negative and with huge counts.
        if (std::string(file) != "lut_too_few_values.xml" && std::string(file) != "lut_value_out_of_range.xml")
        {
            EXPECT_EQ(text.find("ToneMapLut"), std::string::npos) << file;
        }
    }
}

TEST(NorvaLookFileTest, StringDocumentsAndTheirErrors)
{
    NorvaLookFile look;
    // The column is where the wrong end tag starts: eight characters of <tolvex>, five of <Sat>
    // and the 2 come before it, so it is column 15. Messages for strings say "At line", those for
    // files "at line".
    ErrorValue error = look.setXML("<tolvex><Sat>2</Sa></tolvex>");
    ASSERT_TRUE(error.isError());
    EXPECT_EQ(error.getMsg(), "Malformed XML in prepareXmlRoot: Error reading end tag. At line 1, col 15");
    EXPECT_TRUE(look.setXML("<tolvex><Saturation>2</Saturation>").isError());

    // A document holding only a comment parses but has no root element.
    error = look.setXML("<!-- nothing -->");
    EXPECT_TRUE(error.isError());

    // The look element is accepted as the root or one level below it; here it is two levels below,
    // which counts as not found.
    error = look.setXML("<a><b><tolvex/></b></a>");
    EXPECT_EQ(error.getMsg(), "Malformed XML: No <tolvex> element found");

    // Look element as the first child of the first element; only Saturation changes.
    NorvaLookFile partial;
    // Two differs from the default of one, so the check below would notice if loading reset values
    // that the document does not mention.
    partial.setCDLSlope(2, 2, 2);
    ASSERT_FALSE(partial
                     .setXML("<outer><tolvex version=\"9\" camera=\"other\"><Saturation>0.5</Saturation>"
                             "<Unknown a=\"1\"/></tolvex></outer>")
                     .isError());
    // The load succeeds although version and camera differ from what is written and an unknown
    // element follows.
    EXPECT_DOUBLE_EQ(partial.getSaturationFactor(), 0.5);
    double r, g, b;
    partial.getCDLSlope(r, g, b);
    expectTriple(r, g, b, 2, 2, 2);

    // Values after the third are ignored, so 4 has no effect. The comment splits the offset into
    // two pieces of text, and the three numbers are gathered across both.
    NorvaLookFile extra;
    ASSERT_FALSE(extra
                     .setXML("<tolvex><SOPNode><Slope>1 2 3 4</Slope><Offset>0.1 <!-- c --> 0.2 0.3</Offset>"
                             "</SOPNode></tolvex>")
                     .isError());
    extra.getCDLSlope(r, g, b);
    expectTriple(r, g, b, 1, 2, 3);
    extra.getCDLOffset(r, g, b);
    expectTriple(r, g, b, 0.1, 0.2, 0.3);
}

// Zero rows are valid and mean no table, so the look is written like one that never had a table.
TEST(NorvaLookFileTest, TableRowsZeroAndExtraValues)
{
    NorvaLookFile empty;
    ASSERT_FALSE(empty.setXML("<tolvex><ToneMapLut rows=\"0\" cols=\"3\"></ToneMapLut></tolvex>").isError());
    int rows = -1, cols = -1;
    EXPECT_EQ(empty.getLookLut(rows, cols), nullptr);
    EXPECT_EQ(empty.createXmlStringFromData(), defaultText());

    // Two values are declared and four given: 5 and 6 are kept, 7 and 8 are dropped without an
    // error.
    NorvaLookFile more;
    ASSERT_FALSE(more.setXML("<tolvex><ToneMapLut rows=\"2\" cols=\"1\">5 6 7 8</ToneMapLut></tolvex>").isError());
    const unsigned short* table = more.getLookLut(rows, cols);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(table[0], 5);
    EXPECT_EQ(table[1], 6);
}

// Values are read row by row, so after k values the first missing one is color k % cols at index k
// / cols. With one column and three values that is color 0, index 3; with 2147483646 columns and
// two values it is color 2, index 0.
TEST(NorvaLookFileTest, DeclaredSizesBeyondTheValuesHeldTakeNoStorageForThem)
{
    // Counts far beyond the values give the table reader's error at the first missing value,
    // without storage for the declared size; small ones give the error of a full-size read.
    struct Case
    {
        const char* rows;
        const char* cols;
        const char* values;
        // Null means that the expected message is worked out in the loop by a reader of the full
        // declared size.
        const char* message;
    } cases[] = {
        {"1000000000", "1", "1 2 3", "unexpected end of file while trying to read value for color 0 , index 3"},
        {"2147483647", "2147483646", "1 2", "unexpected end of file while trying to read value for color 2 , index 0"},
        {"2", "2147483647", "7", "unexpected end of file while trying to read value for color 1 , index 0"},
        {"4", "3", "1 2 3 4 x", nullptr},
        {"4", "1", "1 2", nullptr},
        {"3", "2", "1 2 3 <!-- remark --> 4", nullptr},
    };
    for (const Case& c : cases)
    {
        const std::string xml = std::string("<tolvex><ToneMapLut rows=\"") + c.rows + "\" cols=\"" + c.cols + "\">" +
                                c.values + "</ToneMapLut></tolvex>";
        std::string expected = c.message ? c.message : "";
        if (!c.message)
        {
            // The constructor takes channels before depth, so cols comes first.
            ZRlut<unsigned short> full(std::stoul(c.cols), std::stoul(c.rows));
            TiXmlDocument doc;
            doc.Parse(xml.c_str());
            std::string text;
            // Joins the text pieces with a space before each and passes over comments, so "1 2 3"
            // and "4" become four separate numbers of the six that are declared.
            for (const TiXmlNode* n = doc.RootElement()->FirstChildElement()->FirstChild(); n; n = n->NextSibling())
                if (n->ToText())
                    text += std::string(" ") + n->Value();
            expected = full.readLutFromString(text, false, false).getMsg();
            // Guards the comparison below: the full-size read must itself fail, or an empty
            // message would be expected.
            ASSERT_FALSE(expected.empty()) << xml;
        }
        NorvaLookFile look;
        const ErrorValue error = look.setXML(xml);
        EXPECT_TRUE(error.isError()) << xml;
        EXPECT_EQ(error.getMsg(), expected) << xml;
        int rows = 0, cols = 0;
        // After a failed read neither the getter nor the writer shows a partly filled table.
        EXPECT_EQ(look.getLookLut(rows, cols), nullptr) << xml;
        EXPECT_EQ(look.createXmlStringFromData().find("ToneMapLut"), std::string::npos) << xml;
    }
}

TEST(NorvaLookFileTest, HugeRowCountWithoutColumnsReadsNothing)
{
    // No channels: nothing to read however many rows are announced, and no time spent on them.
    NorvaLookFile look;
    // Zero columns ask for no values, so the three given ones are surplus and cause no error.
    EXPECT_FALSE(
        look.setXML("<tolvex><ToneMapLut rows=\"2000000000\" cols=\"0\">1 2 3</ToneMapLut></tolvex>").isError());
    int rows = 0, cols = 0;
    EXPECT_EQ(look.getLookLut(rows, cols), nullptr);
    EXPECT_EQ(look.createXmlStringFromData().find("ToneMapLut"), std::string::npos);
}

TEST(NorvaLookFileTest, ClampingAndPowerInversion)
{
    NorvaLookFile look;
    look.setCDLSlope(0.1, 1.0, 5.0);
    look.limitCdlSlope(0.5, 2);
    double r, g, b;
    look.getCDLSlope(r, g, b);
    expectTriple(r, g, b, 0.5, 1.0, 2.0);

    // NaN is neither below the lower nor above the upper limit, and clamping leaves it as NaN.
    look.setCDLOffset(-1, 0.25, std::numeric_limits<double>::quiet_NaN());
    look.limitCdlOffset(-0.5, 0.5);
    look.getCDLOffset(r, g, b);
    EXPECT_DOUBLE_EQ(r, -0.5);
    EXPECT_DOUBLE_EQ(g, 0.25);
    EXPECT_TRUE(std::isnan(b));

    look.setPrinterLights(-3, 0.5, 3);
    look.limitCdlPrinterLights(-1, 1);
    look.getPrinterLights(r, g, b);
    expectTriple(r, g, b, -1, 0.5, 1);

    // Clamping to 0.5 and 2 gives 2, 1 and 0.5, and the inverses are 0.5, 1 and 2.
    look.setCDLPower(4, 1, 0.25);
    look.limitAndInvertCdlPower(0.5, 2);
    look.getCDLPower(r, g, b);
    expectTriple(r, g, b, 0.5, 1, 2);

    // Shows the order: 3 is first clamped to 2 and then inverted to 1/2, where inverting first
    // would give 1/3. Zero has no inverse and becomes the upper limit, 2. The call to
    // limitCdlPower() changes nothing, as all three values lie within 0 and 10.
    look.setCDLPower(0, 3, 1);
    look.limitCdlPower(0, 10);
    look.limitAndInvertCdlPower(0, 2);
    look.getCDLPower(r, g, b);
    expectTriple(r, g, b, 2, 1.0 / 2, 1);
}

TEST(NorvaLookFileTest, PrinterPoints)
{
    NorvaLookFile look;
    look.setPrinterPoints(81.92, 0, -40.96);
    double r, g, b;
    look.getPrinterLights(r, g, b);
    expectTriple(r, g, b, 1, 0, -0.5);
    look.getPrinterPoints(r, g, b);
    expectTriple(r, g, b, 81.92, 0, -40.96);
}

TEST(NorvaLookFileTest, TableFromAZRlut)
{
    // Three channels of four entries, each value being channel * 100 + index, so a number tells
    // where it came from.
    ZRlut<unsigned short> lut(3, 4);
    for (unsigned long c = 0; c < 3; ++c)
        for (unsigned long i = 0; i < 4; ++i)
            lut.setValue(c, i, static_cast<unsigned short>(c * 100 + i));
    NorvaLookFile look;
    ASSERT_FALSE(look.setLookZrLut(lut).isError());
    int rows = 0, cols = 0;
    const unsigned short* table = look.getLookLut(rows, cols);
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(cols, 3);
    // Index 4 is the first entry of channel 1, because each channel takes up four places.
    EXPECT_EQ(table[4], 100);
    const std::string text = look.createXmlStringFromData();
    // The first written row takes entry 0 of every channel, 0, 100 and 200, and the next starts
    // with 1 and 101.
    EXPECT_NE(text.find("\t<ToneMapLut rows=\"4\" cols=\"3\">\n\t0\n\t100\n\t200\n\t1\n\t101\n"), std::string::npos);

    // Setting an empty table keeps the counts but leaves no table to write.
    ASSERT_FALSE(look.setLookLut(nullptr, 0, 3).isError());
    // The row count stays at 4 while the pointer is null, so callers must test the pointer before
    // using the counts.
    EXPECT_EQ(look.getLookLut(rows, cols), nullptr);
    EXPECT_EQ(rows, 4);
    // This text was made before the table was emptied and still contains it; the next check writes
    // the look anew.
    EXPECT_EQ(text.find("ToneMapLut") != std::string::npos, true);
    EXPECT_EQ(look.createXmlStringFromData().find("ToneMapLut"), std::string::npos);
}

TEST(NorvaLookFileTest, FailedWritesKeepTheOldFile)
{
    testsupport::ScratchDir dir("lookfile");
    NorvaLookFile look;
    // The folder does not exist, so the export fails at opening, before anything is written.
    EXPECT_EQ(look.exportXMLFile(dir.file("missing/look.xml")).getMsg(), "Error writing XML: error opening file.");

    const std::string path = dir.file("look.xml");
    testsupport::writeFile(path, "old look");
    const std::string readOnly = dir.file("readonly");
    ::mkdir(readOnly.c_str(), 0555);
    const std::string inReadOnly = readOnly + "/look.xml";
    const ErrorValue error = look.exportXMLFile(inReadOnly);
    if (::geteuid() != 0) // root writes into read-only directories
    {
        EXPECT_EQ(error.getMsg(), "Error writing XML: error opening file.");
    }

    // A target that cannot be replaced (a directory) fails and leaves nothing beside it.
    const std::string blocked = dir.file("blocked.xml");
    ::mkdir(blocked.c_str(), 0755);
    // The message differs from the one for a missing folder: here the failure comes after opening,
    // when the result should take the place of the directory.
    EXPECT_EQ(look.exportXMLFile(blocked).getMsg(), "Error writing XML: error writing to file.");

    EXPECT_EQ(testsupport::readFile(path), "old look");
    // An export onto an existing file replaces its whole content.
    ASSERT_FALSE(look.exportXMLFile(path).isError());
    EXPECT_EQ(testsupport::readFile(path), defaultText());
    int entries = 0;
    // Adds one for each name containing ".tmp.", the mark of a temporary file. The iterator does
    // not descend into subfolders, and both look.xml and blocked.xml lie directly in this one.
    for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        entries += e.path().filename().string().find(".tmp.") != std::string::npos;
    EXPECT_EQ(entries, 0);
}

// The first match in document order wins: the c inside b comes before the one inside d. A null
// start and an unknown name both give null. The result points into the document, so it is valid
// only as long as doc is.
TEST(NorvaLookFileTest, FindNodeSearchesDepthFirst)
{
    NorvaLookFile look;
    EXPECT_EQ(look.findNode(nullptr, "x"), nullptr);
    TiXmlDocument doc;
    doc.Parse("<a><b><c id=\"deep\"/></b><d><c id=\"later\"/></d></a>");
    TiXmlElement* found = look.findNode(&doc, "c");
    ASSERT_NE(found, nullptr);
    EXPECT_STREQ(found->Attribute("id"), "deep");
    EXPECT_EQ(look.findNode(&doc, "a"), doc.FirstChildElement());
    EXPECT_EQ(look.findNode(&doc, "zz"), nullptr);
}

// A look text ends where its text ends, even when it ends inside a multi-byte character and more of a
// look lies in memory after it; a folder given as the look file is a file that cannot be read.
TEST(NorvaLookFileTest, LookEndsWhereItsTextEnds)
{
    // The last byte, 0xEC, opens a UTF-8 character of three bytes, so a parser trusting it would
    // step two bytes past the end.
    const std::string text = "<?xml version=\"1.0\"?><tolvex><Saturation>0.5</Saturation><Note>x\xec";
    // The zero byte and the Z fill those two places. A parser that stepped over them would land on
    // </Note> and find a well-formed look with saturation 2.
    std::string xml = text + '\0' + "Z</Note><Saturation>2</Saturation></tolvex>";
    // Cuts the string back to the length of text, with the rest still lying in the buffer behind
    // its terminator.
    xml.resize(text.size());
    NorvaLookFile look;
    const ErrorValue error = look.setXML(xml);
    EXPECT_TRUE(error.isError());
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix
    // and leaves the parser's own wording open.
    EXPECT_EQ(error.getMsg().rfind("Malformed XML in prepareXmlRoot: ", 0), 0u) << error.getMsg();
    // Only the 2 from behind the end is ruled out; whether the 0.5 was taken before the error is
    // left open.
    EXPECT_NE(look.getSaturationFactor(), 2.0);

    testsupport::ScratchDir dir("tintwerk-lookfolder");
    const ErrorValue folder = look.loadXMLFile(dir.path());
    EXPECT_EQ(folder.getMsg(), "Error reading XML file '" + dir.path() + "': Failed to open file");
}
