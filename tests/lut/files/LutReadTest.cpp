/*
 * Reads tables from files in the forms a table can take (indexed text, binary, an XML file with a
 * lut element, a look file with a ToneMapLut element) and checks values, dimensions, returned
 * errors, thrown errors and log lines. Reading into a table of fixed size uses the dimensions it
 * already has, while the adjusting read first finds the dimensions in the file and resizes the
 * table. Most failures come back as a returned error; dimensions that cannot be used, and binary
 * files that are to be adjusted, are thrown instead. The fixture gives each test a temporary
 * directory and clears the shared log capture, on which the message counts depend.
 */
#include <gtest/gtest.h>

#include <string>

#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"

namespace
{

typedef ZRlut<unsigned short> Lut16;
typedef ZRlut<unsigned long> LutUL;

// Put in front of errors raised while parsing the table's content. Errors in opening the file or
// finding the element in it come without it.
const char* const kReadFailed = "ZRlut<T>::readFileFromDisk  failed.\n  - ";

// Line i reads "i 3i", so a value shows which row it came from; the largest used here, 4095 * 3 =
// 12285, fits 16 bits. Without the last line feed at least one line is needed, since pop_back on
// an empty string is undefined.
std::string oneChannelTable(int lines, bool lastLineFeed = true)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + " " + std::to_string(i * 3) + "\n";
    if (!lastLineFeed)
        text.pop_back();
    return text;
}

// Runs the call and returns the message of the ErrorValue it throws.
template <typename F>
std::string thrownMessage(F f)
{
    // An error that the call returns instead of throwing is dropped here unless the lambda stores
    // it. Exceptions of other types pass through and fail the test.
    try
    {
        f();
    }
    catch (const ErrorValue& err)
    {
        return err.getMsg();
    }
    return "<nothing thrown>";
}

class LutReadTest : public ::testing::Test
{
protected:
    // The capture is one object shared by all tests, so lines left by an earlier test would spoil
    // the exact counts.
    void SetUp() override { LutLogCapture::instance().clear(); }
    LutLogCapture& log() { return LutLogCapture::instance(); }
    LutTempDir dir;
};

TEST_F(LutReadTest, BinaryEndingsChooseTheBinaryForm)
{
    // 3 x 2 values of 16 bits; as text this is not a valid table
    const std::string planes("\x01\x00\x02\x00\x03\x00\x04\x00\x05\x00\x06\x00", 12);
    // The ending is compared without regard to case, and nothing needs to stand before the dot.
    for (const char* name : {"a.BinLut", ".rawlut", "x.RAWLUT"})
    {
        const std::string file = dir.file(name);
        writeTextFile(file, planes);
        Lut16 lut(3, 2);
        ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError()) << name;
        EXPECT_EQ(lut.getValue(0, 0), 1);
        EXPECT_EQ(lut.getValue(2, 1), 6);
    }

    // no dot: not a binary name, so the same bytes are taken for text
    const std::string file = dir.file("binlut");
    writeTextFile(file, "0 1 2 3\n1 4 5 6\n");
    Lut16 lut(3, 2);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getValue(2, 1), 6);
}

// The automatic form chooses differently in the two directions: writing produces text even under
// this name, reading goes by the ending. The 3 values therefore take the first 6 characters of the
// text in pairs, low byte first: "0 ", "0 ", and a line feed with "1". The rest of the file is
// ignored.
TEST_F(LutReadTest, TextWrittenUnderBinlutIsReadAsBinary)
{
    Lut16 lut(1, 3);
    lut.setValue(0, 1, 1000);
    const std::string file = dir.file("t.binlut");
    ASSERT_EQ(lut.writeFile(file, Lut16::LUT_AUTO), 0);
    ASSERT_EQ(readTextFile(file), "0 0 \n1 1000 \n2 0 \n");
    Lut16 back(1, 3);
    ASSERT_FALSE(back.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(back.getValue(0, 0), '0' | (' ' << 8));
    EXPECT_EQ(back.getValue(0, 1), '0' | (' ' << 8));
    EXPECT_EQ(back.getValue(0, 2), '\n' | ('1' << 8));
}

// The two XML files have the same ending, so the name cannot tell them apart; the content has to
// decide between a text table, a look file and an XML table.
TEST_F(LutReadTest, AutoPicksTheFormFromTheContent)
{
    ZR3ChanLut<unsigned short> text(4);
    ASSERT_FALSE(text.readFile(testDataFile("table_comments.lut"), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    for (unsigned long i = 0; i < 4; ++i)
    {
        EXPECT_EQ(text.getRed(i), 100 + i);
        EXPECT_EQ(text.getGreen(i), 200 + i);
        EXPECT_EQ(text.getBlue(i), 300 + i);
    }

    Lut16 look(1, 4);
    ASSERT_FALSE(look.readFile(testDataFile("look_tone4.xml"), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(look.getValue(0, 0), 100);
    EXPECT_EQ(look.getValue(0, 3), 4000);

    ZR3ChanLut<unsigned short> xml(4);
    ASSERT_FALSE(xml.readFile(testDataFile("lut_cdata.xml"), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(xml.getDepth(), 4u);
    EXPECT_EQ(xml.getRed(3), 13);
    EXPECT_EQ(xml.getBlue(0), 30);
}

TEST_F(LutReadTest, RootNameDecidesBetweenXmlForms)
{
    // a look file's root is exactly "tolvex"; any other root is an XML LUT
    const std::string file = dir.file("upper.xml");
    writeTextFile(file, "<TOLVEX><ToneMapLut rows=\"1\" cols=\"1\">5</ToneMapLut></TOLVEX>");
    Lut16 lut(1, 1);
    // The message tells which way was taken: a file treated as a look file would be reported as
    // lacking its ToneMapLut element instead.
    ErrorValue err = lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not find lut in file \"" + file + "\".");
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: Could not find lut element in XML file \"" + file + "\"."),
              1);
}

TEST_F(LutReadTest, PlainLutElementTextIsOneLine)
{
    // In plain element text the line feeds are lost, so the parser sees a single line: it takes
    // index 0 with three values, ignores the remaining words and lowers the depth to 1. A CDATA
    // section keeps its lines and gives all four rows.
    ZR3ChanLut<unsigned short> lut(4);
    ASSERT_FALSE(lut.readFile(testDataFile("lut_plain.xml"), Lut16::LUT_XML, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 1u);
    EXPECT_EQ(lut.getRed(0), 10);
    EXPECT_EQ(lut.getBlue(0), 30);

    ZR3ChanLut<unsigned short> cdata(4);
    ASSERT_FALSE(cdata.readFile(testDataFile("lut_cdata.xml"), Lut16::LUT_XML, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(cdata.getDepth(), 4u);
    Lut16 adjusted(1, 1);
    ASSERT_FALSE(
        adjusted.readFileAndAdjust(testDataFile("lut_cdata.xml"), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(adjusted.getNoOfChan(), 3u);
    EXPECT_EQ(adjusted.getDepth(), 4u);
    EXPECT_EQ(adjusted.getValue(1, 2), 22);
}

// Plain element text condenses to one line without a line feed: the analysis
// counts it, takes every number after the index for a channel, and the parse
// refuses that channel count with an error instead of reading garbage.
TEST_F(LutReadTest, PlainLutElementTextCannotBeAdjusted)
{
    Lut16 lut(1, 1);
    int chans = 0, depth = 0;
    ASSERT_FALSE(lut.analyzeLutFile(&chans, &depth, testDataFile("lut_plain.xml")).isError());
    // The single line has 16 words, and one is taken off for the index.
    EXPECT_EQ(chans, 15);
    EXPECT_EQ(depth, 1);
    const ErrorValue err = lut.readFileAndAdjust(testDataFile("lut_plain.xml"), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), std::string(kReadFailed) + "Internal error: no default format for this datatype.");
}

// The line feed right after the opening of the CDATA section makes the first line blank, and that
// line alone decides the channel count: no words less one is -1. The depth of 3 includes the blank
// line. The exception comes before the table is resized, so its depth is still 1.
TEST_F(LutReadTest, CdataStartingWithLineFeedCannotBeAdjusted)
{
    const std::string file = dir.file("lf.xml");
    writeTextFile(file, "<a><b><c><lut><![CDATA[\n0 1 2 3\n1 4 5 6\n]]></lut></c></b></a>");
    Lut16 lut(1, 1);
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
              "invalid lut file (depth=3 numChan=-1)");
    EXPECT_EQ(lut.getDepth(), 1u);
}

// The two ways of reading disagree on an empty table: with fixed dimensions it is a success with
// depth 0, but adjusting finds no channel count and throws.
TEST_F(LutReadTest, EmptyLutElementIsAnEmptyTable)
{
    const std::string file = dir.file("empty.xml");
    writeTextFile(file, "<a><b><c><lut><!-- nothing --></lut></c></b></a>");
    Lut16 lut(1, 8);
    EXPECT_FALSE(lut.readFile(file, Lut16::LUT_XML, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 0u);
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_XML, Lut16::LUT_FROM_DISK); }),
              "invalid lut file (depth=0 numChan=-1)");
}

TEST_F(LutReadTest, CommentsAndRemarks)
{
    // Blank lines and lines whose first visible character is # are skipped. Once a row has its
    // three values, the rest of the line is ignored, be it a remark or a fourth number; too few
    // values would be an error. Rows may come in any order.
    ZR3ChanLut<unsigned short> lut(2);
    ErrorValue err =
        lut.readLutFromString(std::string("  \t\n\n# x\n\t# y\n1 1 2 3 # remark\n0 10 20 30 40\n"), false, true);
    ASSERT_FALSE(err.isError()) << message(err);
    EXPECT_EQ(lut.getDepth(), 2u);
    EXPECT_EQ(lut.getRed(1), 1);
    EXPECT_EQ(lut.getBlue(1), 3);
    EXPECT_EQ(lut.getRed(0), 10);
    EXPECT_EQ(lut.getBlue(0), 30);
}

// A file that cannot be opened is reported by a returned error and a log line, and the table keeps
// its depth and name.
TEST_F(LutReadTest, MissingFile)
{
    const std::string file = dir.file("none.lut");
    Lut16 lut(1, 4);
    lut.setName("kept");
    ErrorValue err = lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not open file \"" + file + "\".");
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: Could not open file \"" + file + "\"."), 1);
    EXPECT_EQ(log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk."), 1);
    EXPECT_EQ(lut.getDepth(), 4u);
    EXPECT_EQ(lut.getName(), "kept");

    // a directory is no file either
    err = lut.readFile(dir.path(), Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not open file \"" + dir.path() + "\".");
    // The XML form fails on the directory too, but says "load" where the automatic form says
    // "open".
    err = lut.readFile(dir.path(), Lut16::LUT_XML, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not load file \"" + dir.path() + "\".");
}

// Asking for the cache while it is disabled falls back to reading from disk, and the log says so.
TEST_F(LutReadTest, CacheModes)
{
    const std::string file = dir.file("t.lut");
    writeTextFile(file, oneChannelTable(4));
    Lut16 lut(1, 4);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(lut.getValue(0, 3), 9);
    EXPECT_EQ(log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk since cache is disabled."), 1);

    // 2 is a cast value that matches no cache mode; it is refused instead of being treated as one
    // of the known modes.
    ErrorValue err = lut.readFile(file, Lut16::LUT_AUTO, Lut16::ZRLutCacheUse_t(2));
    EXPECT_EQ(message(err), "ZRlut<T>::readFile: system error.");
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFile: internal error. Invalid cache mode 2."), 1);

    // With the cache enabled, a table of double is refused and there is no fallback to disk. The
    // file itself is readable and would give 9 at index 3, so the 0 shows that nothing was read.
    ZRlut<double>::enableLutCache(true);
    ZRlut<double> d(1, 4);
    err = d.readFile(file, ZRlut<double>::LUT_AUTO, ZRlut<double>::LUT_FROM_CACHE);
    EXPECT_EQ(message(err), "ZRlut<T>::readFile: unsupported data type for the Lut.");
    EXPECT_EQ(log().count("DBG: ZRlut<T>::readFile: Requesting lut '" + file + "' from cache."), 1);
    EXPECT_EQ(d.getValue(0, 3), 0.0);
}

TEST_F(LutReadTest, BinaryFileLength)
{
    // The three channels use different shifts, so swapped channels would be noticed. 1023 << 40
    // needs 50 bits; the test relies on unsigned long having 8 bytes, as does the size of 3 x 1024
    // x 8 bytes.
    ZR3ChanLut<unsigned long> lut(1024);
    for (unsigned long i = 0; i < 1024; ++i)
        lut.setValues(i, i, i << 20, i << 40);
    const std::string file = dir.file("image.binlut");
    ASSERT_EQ(lut.writeFile(file, LutUL::LUT_BINARY), 0);
    std::string bytes = readTextFile(file);
    ASSERT_EQ(bytes.size(), 3u * 1024 * 8);

    ZR3ChanLut<unsigned long> back(1024);
    ASSERT_FALSE(back.readFile(file, LutUL::LUT_AUTO, LutUL::LUT_FROM_DISK).isError());
    EXPECT_EQ(back.getBlue(1023), 1023ul << 40);

    // bytes after the block are ignored
    writeTextFile(file, bytes + "tail");
    EXPECT_FALSE(back.readFile(file, LutUL::LUT_AUTO, LutUL::LUT_FROM_DISK).isError());

    // Extra bytes do no harm, but a single missing one fails the read. The message already ends in
    // a full stop and the log line adds its own, hence the two in the expected text.
    bytes.pop_back();
    writeTextFile(file, bytes);
    ErrorValue err = back.readFile(file, LutUL::LUT_AUTO, LutUL::LUT_FROM_DISK);
    EXPECT_EQ(message(err), std::string(kReadFailed) + "Unexpected end of file.");
    EXPECT_EQ(log().count("ERR: Error reading \"" + file + "\" : Unexpected end of file.."), 1);
    EXPECT_EQ(back.getDepth(), 1024u);
}

// A binary file carries no dimensions, so there is nothing to adjust to. The refusal comes whether
// binary follows from the ending or is asked for by type, and before any value is stored: a read
// would have left 0x0707 at index 0.
TEST_F(LutReadTest, BinaryCannotBeAdjusted)
{
    const std::string file = dir.file("x.rawlut");
    writeTextFile(file, std::string(64, '\x07'));
    Lut16 lut(1, 4);
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
              "auto-adjusting not supported for binary luts");
    EXPECT_EQ(lut.getValue(0, 0), 0);
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_BINARY, Lut16::LUT_FROM_CACHE); }),
              "auto-adjusting not supported for binary luts");
}

TEST_F(LutReadTest, AdjustToTheTable)
{
    const std::string file = dir.file("t.lut");
    writeTextFile(file, oneChannelTable(4096));
    // Neither the 3 channels nor the depth of 10 matter, because both are replaced by what the
    // file holds. The name is cleared by a successful adjustment, whereas a failed open keeps it.
    Lut16 lut(3, 10);
    lut.setName("gone");
    ASSERT_FALSE(lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getNoOfChan(), 1u);
    EXPECT_EQ(lut.getDepth(), 4096u);
    EXPECT_EQ(lut.getValue(0, 4095), 4095 * 3);
    EXPECT_EQ(lut.getName(), "");

    // a comment line counts in the analysis; the parser then sets the real depth
    std::string table = oneChannelTable(4096);
    table.insert(table.find('\n') + 1, "# comment\n");
    writeTextFile(file, table);
    int chans = 0, depth = 0;
    ASSERT_FALSE(lut.analyzeLutFile(&chans, &depth, file).isError());
    EXPECT_EQ(depth, 4097);
    EXPECT_EQ(chans, 1);
    ASSERT_FALSE(lut.readFileAndAdjust(file, Lut16::LUT_TEXT, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 4096u);
}

// The last data line counts even without its line feed.
TEST_F(LutReadTest, LastLineWithoutLineFeedIsRead)
{
    const std::string file = dir.file("t.lut");
    writeTextFile(file, oneChannelTable(4096, false));
    Lut16 lut(1, 1);
    ASSERT_FALSE(lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 4096u);
    EXPECT_EQ(lut.getValue(0, 4095), 4095 * 3);

    // The same file read without adjusting: the parser itself must also accept a last line without
    // a line feed, not just the analysis.
    Lut16 fixed(1, 4096);
    ASSERT_FALSE(fixed.readFile(file, Lut16::LUT_TEXT, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(fixed.getDepth(), 4096u);
    EXPECT_EQ(fixed.getValue(0, 4095), 4095 * 3);
}

// The order of the two reads matters: the adjusting one throws and leaves the depth at 16, then
// the plain one succeeds and lowers it to 0.
TEST_F(LutReadTest, EmptyTextFile)
{
    const std::string file = dir.file("empty.lut");
    writeTextFile(file, "");
    Lut16 lut(1, 16);
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
              "invalid lut file (depth=0 numChan=-1)");
    EXPECT_EQ(lut.getDepth(), 16u);
    EXPECT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 0u);
}

// A plain read takes the table's depth as a maximum, so a shorter file is a success and the depth
// shrinks to the rows read.
TEST_F(LutReadTest, ShortTableLowersTheDepth)
{
    const std::string file = dir.file("short.lut");
    writeTextFile(file, oneChannelTable(100));
    Lut16 lut(1, 4096);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 100u);
}

// The second line lacks a value. The row before it has already been stored and stays, and the
// depth remains 4 because only a successful parse changes it.
TEST_F(LutReadTest, ParserFailureIsPropagated)
{
    const std::string file = dir.file("bad.lut");
    writeTextFile(file, "0 1 2 3\n1 4 5\n");
    ZR3ChanLut<unsigned short> lut(4);
    ErrorValue err = lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), std::string(kReadFailed) + "Incorrect number of channels.");
    EXPECT_EQ(log().count("ERR: Error reading \"" + file + "\" : Incorrect number of channels.."), 1);
    EXPECT_EQ(lut.getDepth(), 4u);
    EXPECT_EQ(lut.getRed(0), 1);
}

TEST_F(LutReadTest, LookFileWithAdjust)
{
    std::string values;
    // The largest value is 4095 * 16 = 65520, still within 16 bits.
    for (int i = 0; i < 4096; ++i)
        values += std::to_string(i * 16) + "\n";
    const std::string file = dir.file("camera.look");
    writeTextFile(file, "<?xml version=\"1.0\"?>\n<tolvex>\n<Look/>\n<ToneMapLut rows=\"4096\" cols=\"1\">\n" + values +
                            "</ToneMapLut>\n</tolvex>\n");
    // Starting from no channels and no entries shows that both dimensions come from the file: rows
    // gives the depth and cols the channels.
    Lut16 lut(0, 0);
    ASSERT_FALSE(lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getNoOfChan(), 1u);
    EXPECT_EQ(lut.getDepth(), 4096u);
    EXPECT_EQ(lut.getValue(0, 4095), 4095 * 16);
}

// A case fills either the returned or the thrown message, never both. A count of 0 is thrown
// because no table can be sized from it; an attribute that is absent or no integer, an absent
// element, a nested element and a bad value are returned. Messages are compared whole, so blanks
// matter too.
TEST_F(LutReadTest, LookFileFaults)
{
    struct Case
    {
        const char* xml;
        std::string returned; // %s stands for the file name
        std::string thrown;
    } cases[] = {
        {"<tolvex><ToneMapLut rows=\"0\" cols=\"1\">1</ToneMapLut></tolvex>", "",
         "invalid lut file (depth=0 numChan=1)"},
        {"<tolvex><ToneMapLut rows=\"many\" cols=\"1\">1</ToneMapLut></tolvex>",
         "Could not read attribute rows of ToneMapLut element in Look XML file \"%s\" : value is not an integer.", ""},
        {"<tolvex><ToneMapLut rows=\"1\">1</ToneMapLut></tolvex>",
         "Could not read attribute cols of ToneMapLut element in Look XML file \"%s\" : attribute is missing.", ""},
        {"<tolvex><ToneMap rows=\"1\" cols=\"1\">1</ToneMap></tolvex>",
         " Could not find ToneMapLut element in Look XML fil \"%s\".", ""},
        {"<tolvex><ToneMapLut rows=\"1\" cols=\"1\">1<v/></ToneMapLut></tolvex>",
         "ZRlut<T>::readFileFromDisk: Could not parse look data", ""},
        {"<tolvex><ToneMapLut rows=\"2\" cols=\"1\">1 x</ToneMapLut></tolvex>",
         std::string(kReadFailed) + "invalid value for color 0 , index 1", ""},
    };
    const std::string file = dir.file("look.xml");
    for (const Case& c : cases)
    {
        writeTextFile(file, c.xml);
        Lut16 lut(1, 1);
        std::string expected = c.returned;
        if (expected.find("%s") != std::string::npos)
            expected.replace(expected.find("%s"), 2, file);
        if (!c.thrown.empty())
        {
            EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
                      c.thrown);
            continue;
        }
        // The error lives outside the lambda, since the helper passes on only what is thrown. This
        // checks both that nothing was thrown and what was returned.
        ErrorValue err;
        EXPECT_EQ(thrownMessage([&] { err = lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
                  "<nothing thrown>");
        EXPECT_EQ(message(err), expected) << c.xml;
    }
    // The log is not cleared between the cases, so a count of 1 means that exactly one of them
    // wrote this line. The second line names the path tolvex.ToneMapLut, while the returned error
    // names only the element.
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: Could not read attribute rows of ToneMapLut element in "
                          "Look XML file \"" +
                          file + "\" : value is not an integer."),
              1);
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: Could not find tolvex.ToneMapLut element in Look XML "
                          "file \"" +
                          file + "\"."),
              1);
}

// Without adjusting, the counts in the file do not size the table. Of the four values a table of
// depth 2 takes the first two, and one of depth 5 fails at index 4, the first value the file does
// not have.
TEST_F(LutReadTest, LookFormWithoutAdjustUsesTheLutsDimensions)
{
    Lut16 lut(1, 2);
    ASSERT_FALSE(lut.readFile(testDataFile("look_tone4.xml"), Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getDepth(), 2u);
    EXPECT_EQ(lut.getValue(0, 1), 200);

    Lut16 big(1, 5);
    ErrorValue err = big.readFile(testDataFile("look_tone4.xml"), Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), std::string(kReadFailed) + "invalid value for color 0 , index 4");
}

// Asking for an XML form explicitly leaves no way back to text, although the same file is a valid
// text table.
TEST_F(LutReadTest, XmlFormOnAFileThatIsNoXml)
{
    const std::string file = dir.file("t.lut");
    writeTextFile(file, oneChannelTable(3));
    Lut16 lut(1, 3);
    ErrorValue err = lut.readFile(file, Lut16::LUT_XML, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not load file \"" + file + "\".");
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: Could not open file \"" + file + "\"."), 1);
    err = lut.readFile(file, Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), "Could not load file \"" + file + "\".");
}

// 9 matches no file type. The .xml file is then parsed as plain text: its first word is no index,
// which gives the same error as any such line, although the CDATA content would be a valid row in
// the XML form. The .binlut ending still selects binary, and the bytes 34 12 become 0x1234.
TEST_F(LutReadTest, FileTypeOutsideTheTableGoesByTheName)
{
    const std::string xml = dir.file("t.xml");
    writeTextFile(xml, "<a><b><c><lut><![CDATA[0 1\n]]></lut></c></b></a>");
    Lut16 lut(1, 1);
    ErrorValue err = lut.readFile(xml, Lut16::ZRLutFiletype_t(9), Lut16::LUT_FROM_DISK);
    EXPECT_EQ(message(err), std::string(kReadFailed) + "Incorrect number of channels 1.");

    const std::string bin = dir.file("t.binlut");
    writeTextFile(bin, std::string("\x34\x12", 2));
    ASSERT_FALSE(lut.readFile(bin, Lut16::ZRLutFiletype_t(9), Lut16::LUT_FROM_DISK).isError());
    EXPECT_EQ(lut.getValue(0, 0), 0x1234);
}

// The binary ending also applies to the value text of a look file.
TEST_F(LutReadTest, LookFileUnderABinaryName)
{
    const std::string file = dir.file("look.binlut");
    writeTextFile(file, "<tolvex><ToneMapLut rows=\"1\" cols=\"1\">AB</ToneMapLut></tolvex>");
    Lut16 lut(1, 1);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK).isError());
    // The value text reaches the binary reader with a blank in front of it, so the two bytes taken
    // are the blank and A; B is left unread. Asking for the look form by type does not override
    // the ending.
    EXPECT_EQ(lut.getValue(0, 0), ' ' | ('A' << 8));
    EXPECT_EQ(thrownMessage([&] { lut.readFileAndAdjust(file, Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK); }),
              "auto-adjusting not supported for binary luts");
}

// Sized from a look file, counts beyond the values held take no storage for the missing values;
// the reader fails at the first missing value as it would for the full table.
TEST_F(LutReadTest, LookFileCountsBeyondItsValues)
{
    // The values fill the channels first. With two values and a huge channel count the first gap
    // is therefore color 2 at index 0; in the last case x is the fifth value, so with 3 channels
    // it is color 1 at index 1.
    struct Case
    {
        const char* rows;
        const char* cols;
        const char* values;
        const char* failure;
    } cases[] = {
        {"1000000000", "1", "1 2 3", "unexpected end of file while trying to read value for color 0 , index 3"},
        {"2147483647", "2147483646", "1 2", "unexpected end of file while trying to read value for color 2 , index 0"},
        {"4", "3", "1 2 3 4 x", "invalid value for color 1 , index 1"},
    };
    for (const Case& c : cases)
    {
        const std::string file = dir.file("counts.xml");
        writeTextFile(file, std::string("<tolvex><ToneMapLut rows=\"") + c.rows + "\" cols=\"" + c.cols + "\">" +
                                c.values + "</ToneMapLut></tolvex>");
        Lut16 lut(1, 1);
        EXPECT_EQ(message(lut.readFileAndAdjust(file, Lut16::LUT_LOOKXML, Lut16::LUT_FROM_DISK)),
                  std::string(kReadFailed) + c.failure)
            << c.rows << " x " << c.cols;
        // 12 is the full 4 x 3 table of the last case; the other two must stay below it in spite
        // of the counts they announce.
        EXPECT_LE(lut.getDepth() * lut.getNoOfChan(), 12u);
    }
}

// No text table starts with "<": an XML document that breaks off (a look file cut short) or is
// malformed is refused as such, naming the file, instead of being parsed as a text table.
TEST_F(LutReadTest, AutoRefusesAnXmlDocumentThatBreaksOff)
{
    // The document opens with a comment, and the second case below with white space, so
    // recognizing XML must not depend on the root element coming first.
    std::string look = "<!-- look -->\n<tolvex>\n\t<ToneMapLut rows=\"4096\" cols=\"1\">\n";
    for (int i = 0; i < 4096; ++i)
        look += "\t" + std::to_string(i) + "\n";
    struct Case
    {
        const char* name;
        std::string content;
        bool adjust;
        const char* reason;
    } cases[] = {
        {"look cut short", look.substr(0, 500), true, "Error reading Element value."},
        {"lut cut short", "\n  <a><b><c><lut><![CDATA[0 1\n1 2\n", false, "Error reading Element value."},
        {"end tag of another element", "<tolvex><ToneMapLut rows=\"1\" cols=\"1\">\n1\n</ToneMap></tolvex>", true,
         "line 3: Error reading end tag."},
    };
    const std::string file = dir.file("table.xml");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // All cases use the same file name and the first two give the same message, so without
        // clearing, the second would count 2.
        log().clear();
        writeTextFile(file, c.content);
        Lut16 lut(1, 4);
        ErrorValue err;
        if (c.adjust)
        {
            EXPECT_EQ(thrownMessage([&] { err = lut.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK); }),
                      "<nothing thrown>");
        }
        else
        {
            err = lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK);
        }
        const std::string expected =
            "Could not load file \"" + file + "\": the XML in it breaks off or is malformed (" + c.reason + ").";
        EXPECT_EQ(message(err), expected);
        EXPECT_EQ(log().count("ERR: ZRlut<T>::readFileFromDisk: " + expected), 1);
        // The table keeps its dimensions even for an adjusting read, since the document is refused
        // before anything is resized.
        EXPECT_EQ(lut.getNoOfChan(), 1u);
        EXPECT_EQ(lut.getDepth(), 4u);
    }
    // A table without entries reads no line, whatever the file holds.
    Lut16 none(1, 0);
    // The file still holds the malformed document of the last case.
    EXPECT_FALSE(none.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_DISK).isError());
}

TEST_F(LutReadTest, AnalyzeLutFile)
{
    Lut16 lut(1, 1);
    int chans = 0, depth = 0;
    ASSERT_FALSE(lut.analyzeLutFile(&chans, &depth, testDataFile("lut_cdata.xml")).isError());
    EXPECT_EQ(chans, 3);
    EXPECT_EQ(depth, 4);
    ASSERT_FALSE(lut.analyzeLutFile(&chans, &depth, testDataFile("table_comments.lut")).isError());
    EXPECT_EQ(chans, 3); // "# red green blue"
    // Comment lines are counted too, so this depth can exceed the number of entries.
    EXPECT_EQ(depth, 8);

    const std::string missing = dir.file("none.lut");
    ErrorValue err = lut.analyzeLutFile(&chans, &depth, missing);
    EXPECT_EQ(message(err),
              "failed to analyze lut file '" + missing + "'\n  - failed to open lut file '" + missing + "'");
    // The analysis does not handle look files: it looks for a lut element in any XML file and
    // returns an error when there is none.
    err = lut.analyzeLutFile(&chans, &depth, testDataFile("look_tone4.xml"));
    EXPECT_EQ(message(err), "Could not find lut in file \"" + testDataFile("look_tone4.xml") + "\".");
}

TEST_F(LutReadTest, UnsignedLongTablesOfImageReaders)
{
    // the image readers read 3-channel tables of 2^bits entries, automatic form, cache use
    const std::string file = dir.file("10bit.lut");
    // 10 bits give 1024 entries. The shift by 6 stretches them to 16 bits: 1023 << 6 = 65472.
    ZR3ChanLut<unsigned long> lut(1024);
    for (unsigned long i = 0; i < 1024; ++i)
        lut.setValues(i, i << 6, i << 6, i << 6);
    ASSERT_EQ(lut.writeFile(file, LutUL::LUT_AUTO), 0);
    ZR3ChanLut<unsigned long> back(1024);
    ASSERT_FALSE(back.readFile(file, LutUL::LUT_AUTO, LutUL::LUT_FROM_CACHE).isError());
    EXPECT_EQ(back.getGreen(1023), 1023ul << 6);
}

} // namespace
