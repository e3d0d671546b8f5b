/*
 * Feeds short texts and byte strings straight to the parser of a look-up table, without any file,
 * and checks both the stored values and the exact error messages. Text comes in two forms: indexed
 * lines, each an index followed by one value per channel, and plain lists of values in reading
 * order. The second argument of the string form selects binary, the third selects indexed text. A
 * separate analysis estimates channels and depth from the text without touching the table. Each
 * test builds its own tables, so no order between tests is needed.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"

namespace
{

typedef ZRlut<unsigned short> Lut16;

std::string successorTable(int lines)
{
    std::string text;
    for (int i = 0; i < lines; ++i)
        text += std::to_string(i) + " " + std::to_string(i + 1) + "\n";
    return text;
}

// With depth 8 the highest index is 7, so 8 is the first one refused. A first word that is no
// number gives the same message as a line without values. The empty text with 5 channels shows
// that an unsupported channel count is refused even when there is no line to parse.
TEST(LutParseTest, IndexedTextFaults)
{
    struct Case
    {
        unsigned long chans;
        const char* text;
        const char* error;
    } cases[] = {
        {1, "5 1\n5 2\n", "Index 5 specified twice."},
        {1, "8 1\n", "Index 8 out of range."},
        {1, "3\n", "Incorrect number of channels 1."},
        {1, "x 3\n", "Incorrect number of channels 1."},
        {3, "0 1 2\n", "Incorrect number of channels."},
        {4, "0 1 2 3\n", "Incorrect number of channels."},
        {2, "0 1 2\n", "Internal error: no default format for this datatype."},
        {5, "", "Internal error: no default format for this datatype."},
    };
    for (const Case& c : cases)
    {
        Lut16 lut(c.chans, 8);
        EXPECT_EQ(message(lut.readLutFromString(std::string(c.text), false, true)), c.error) << c.text;
    }
}

// Rows are stored as they are parsed and are not rolled back. The third line repeats index 4 and
// fails, yet rows 2 and 4 hold the first two lines, and row 6 keeps the value set beforehand. The
// depth is lowered only by a parse that succeeds.
TEST(LutParseTest, FailureKeepsDepthAndEarlierValues)
{
    ZR3ChanLut<unsigned short> lut(8);
    lut.setValues(6, 7, 7, 7);
    ErrorValue err = lut.readLutFromString(std::string("2 1 2 3\n4 5 6 7\n4 0 0 0\n"), false, true);
    EXPECT_EQ(message(err), "Index 4 specified twice.");
    EXPECT_EQ(lut.getDepth(), 8u);
    EXPECT_EQ(lut.getGreen(2), 2);
    EXPECT_EQ(lut.getBlue(4), 7);
    EXPECT_EQ(lut.getRed(6), 7);
}

TEST(LutParseTest, ReaderStopsAtTheDepth)
{
    Lut16 lut(1, 3);
    // lines after the third data line are never looked at
    ErrorValue err = lut.readLutFromString(std::string("0 1\n1 2\n2 3\nrubbish\n7 7 7\n"), false, true);
    EXPECT_FALSE(err.isError()) << message(err);
    EXPECT_EQ(lut.getValue(0, 2), 3);
}

// The depth passed to the constructor is an upper bound for indexed text: 100 lines lower 4096 to
// 100, and an empty text is a success that leaves depth 0.
TEST(LutParseTest, ShortTableAndEmptyText)
{
    Lut16 lut(1, 4096);
    ASSERT_FALSE(lut.readLutFromString(successorTable(100), false, true).isError());
    EXPECT_EQ(lut.getDepth(), 100u);

    Lut16 empty(1, 4096);
    EXPECT_FALSE(empty.readLutFromString(std::string(), false, true).isError());
    EXPECT_EQ(empty.getDepth(), 0u);
}

TEST(LutParseTest, LongLinesEndTheParse)
{
    Lut16 lut(1, 4);
    // Three characters and 2044 blanks make 2047, the longest line accepted; the line feed is the
    // 2048th character and does not count towards the limit.
    std::string fits = "0 5" + std::string(2044, ' ') + "\n";
    ASSERT_EQ(fits.size(), 2048u);
    EXPECT_FALSE(lut.readLutFromString(fits, false, true).isError());
    EXPECT_EQ(lut.getValue(0, 0), 5);

    Lut16 other(1, 4);
    std::string tooLong = "0 5" + std::string(5000, ' ') + "\n1 6\n";
    ErrorValue err = other.readLutFromString(tooLong, false, true);
    EXPECT_EQ(message(err), "Line of more than 2047 characters.");
    // The analysis keeps the same line limit as the parser, so neither accepts a text that the
    // other refuses for its length.
    int chans = 0, depth = 0;
    err = other.analyzeLut(&chans, &depth, tooLong);
    EXPECT_EQ(message(err), "Line of more than 2047 characters.");
}

// A list that is too short gives one of two messages: "unexpected end of file" when the text stops
// right at the last digit, "invalid value" when white space follows it. 70000 is refused because
// 16 bits end at 65535.
TEST(LutParseTest, ValueListFaults)
{
    struct Case
    {
        const char* text;
        const char* error;
    } cases[] = {
        {"1 2 3", "unexpected end of file while trying to read value for color 0 , index 3"},
        {"1 2 3 ", "invalid value for color 0 , index 3"},
        {"1 2 3\n", "invalid value for color 0 , index 3"},
        {"", "invalid value for color 0 , index 0"},
        {"abc", "invalid value for color 0 , index 0"},
        {"1 2 x 4", "invalid value for color 0 , index 2"},
        {"1 2 70000 4", "invalid value for color 0 , index 2"},
    };
    for (const Case& c : cases)
    {
        Lut16 lut(1, 4);
        EXPECT_EQ(message(lut.readLutFromString(std::string(c.text), false, false)), c.error) << c.text;
    }

    // Any white space separates values, and reading stops once the table is full, so the 5 and 6
    // are ignored.
    Lut16 lut(1, 4);
    EXPECT_FALSE(lut.readLutFromString(std::string("1\n2\t3 4 5 6"), false, false).isError());
    EXPECT_EQ(lut.getValue(0, 3), 4);
}

// Channels vary fastest: the value at position k, counted from 0, goes to color k % 3 at index k /
// 3. In the second text x is at position 4, hence color 1, index 1.
TEST(LutParseTest, ValueListOrder)
{
    ZR3ChanLut<unsigned short> lut(2);
    ASSERT_FALSE(lut.readLutFromString(std::string("1 2 3\n4 5 6"), false, false).isError());
    EXPECT_EQ(lut.getRed(0), 1);
    EXPECT_EQ(lut.getGreen(0), 2);
    EXPECT_EQ(lut.getBlue(0), 3);
    EXPECT_EQ(lut.getRed(1), 4);
    EXPECT_EQ(lut.getBlue(1), 6);

    ZR3ChanLut<unsigned short> second(2);
    EXPECT_EQ(message(second.readLutFromString(std::string("1 2 3 4 x 6"), false, false)),
              "invalid value for color 1 , index 1");
}

// Without channels there is nothing to read, whatever the depth: the reader returns at once.
TEST(LutParseTest, ValueListWithoutChannelsReadsNothing)
{
    ZRlut<unsigned short> lut(0, 4000000000UL);
    EXPECT_TRUE(lut.empty());
    EXPECT_FALSE(lut.readLutFromString(std::string("1 2 3"), false, false).isError());
    EXPECT_EQ(lut.getDepth(), 4000000000UL);
}

// Bytes must be read as numbers, not characters: "7" has to give 7, not the character code 55. 256
// is the first value that 8 bits cannot hold.
TEST(LutParseTest, ValueListElementTypes)
{
    ZRlut<unsigned char> bytes(1, 3);
    ASSERT_FALSE(bytes.readLutFromString(std::string("7 255 0"), false, false).isError());
    EXPECT_EQ(bytes.getValue(0, 0), 7);
    EXPECT_EQ(bytes.getValue(0, 1), 255);
    ZRlut<unsigned char> wide(1, 1);
    EXPECT_EQ(message(wide.readLutFromString(std::string("256 "), false, false)),
              "invalid value for color 0 , index 0");

    ZRlut<double> d(1, 2);
    ASSERT_FALSE(d.readLutFromString(std::string("0.25 -1e3"), false, false).isError());
    EXPECT_EQ(d.getValue(0, 0), 0.25);
    EXPECT_EQ(d.getValue(0, 1), -1000.0);
}

// The pointer form has no flag for indexed text; its last argument selects binary, and text is
// taken as indexed. Read as a plain list, the first value would be 1 instead of 8.
TEST(LutParseTest, PointerFormIsIndexedAndStringFormCanBeBinary)
{
    const char text[] = "1 9\n0 8\n";
    Lut16 lut(1, 2);
    ASSERT_FALSE(lut.readLutFromString(text, uint32_t(sizeof(text) - 1), false).isError());
    EXPECT_EQ(lut.getValue(0, 0), 8);
    EXPECT_EQ(lut.getValue(0, 1), 9);

    // Binary data holds one channel after the other, low byte first: 3 channels x 2 entries x 2
    // bytes are 12 bytes, and the last pair, 0b 0c, becomes 0x0c0b.
    Lut16 planes(3, 2);
    const std::string bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c", 12);
    ASSERT_FALSE(planes.readLutFromString(bytes, true, false).isError());
    EXPECT_EQ(planes.getValue(0, 0), 0x0201);
    EXPECT_EQ(planes.getValue(0, 1), 0x0403);
    EXPECT_EQ(planes.getValue(2, 1), 0x0c0b);

    // One byte short of the 12 is an error in both forms, and asking for indexed text makes no
    // difference to binary data.
    Lut16 shortPlanes(3, 2);
    EXPECT_EQ(message(shortPlanes.readLutFromString(bytes.substr(0, 11), true, true)), "Unexpected end of file.");
    Lut16 fromPointer(3, 2);
    EXPECT_EQ(message(fromPointer.readLutFromString(bytes.data(), 11, true)), "Unexpected end of file.");
}

TEST(LutParseTest, StreamIsReadFromItsPosition)
{
    std::istringstream in("header\n0 4\n1 5\n");
    std::string skipped;
    std::getline(in, skipped);
    Lut16 lut(1, 2);
    ASSERT_FALSE(lut.readLutData(in, false, true).isError());
    EXPECT_EQ(lut.getValue(0, 1), 5);
}

// The channel count is the number of words in the first line less one for the index, even if that
// line is a comment; a blank first line therefore gives -1. The depth counts every line, comments
// and blank ones included, so it is an upper bound rather than the number of entries.
TEST(LutParseTest, DimensionAnalysis)
{
    struct Case
    {
        const char* text;
        int chans;
        int depth;
    } cases[] = {
        {"0 1 2 3\n1 4 5 6\n", 3, 2},
        // the last line counts without its line feed as well
        {"0 1 2 3\n1 4 5 6", 3, 2},
        {"0 1 2 3", 3, 1},
        {"# a b\n", 2, 1},
        {"", -1, 0},
        {"\n0 1 2 3\n", -1, 2},
        {" \t \n", -1, 1},
        {"0\v1\f2\r3\n", 3, 1},
        {"0 1\n# comment\n1 2\n\n", 1, 4},
    };
    Lut16 lut(1, 1);
    for (const Case& c : cases)
    {
        // Starting from 99 makes a result that was never written show up as a mismatch.
        int chans = 99, depth = 99;
        ASSERT_FALSE(lut.analyzeLut(&chans, &depth, std::string(c.text)).isError());
        EXPECT_EQ(chans, c.chans) << c.text;
        EXPECT_EQ(depth, c.depth) << c.text;
    }

    int chans = 0, depth = 0;
    const std::string text = "0 1 2 3 4\n";
    ASSERT_FALSE(lut.analyzeLut(&chans, &depth, &text).isError());
    EXPECT_EQ(chans, 4);
    // Only the first 4 characters, "0 1 ", are looked at: two words, so one channel, on one line
    // without a line feed.
    ASSERT_FALSE(lut.analyzeLut(&chans, &depth, text.c_str(), 4).isError());
    EXPECT_EQ(chans, 1);
    EXPECT_EQ(depth, 1);
    EXPECT_EQ(lut.getDepth(), 1u);

    std::string table = successorTable(4096);
    table.insert(table.find('\n') + 1, "# comment\n");
    ASSERT_FALSE(lut.analyzeLut(&chans, &depth, table).isError());
    EXPECT_EQ(depth, 4097);

    std::istringstream in("0 1\n");
    ASSERT_FALSE(lut.analyzeLutData(&chans, &depth, in).isError());
    EXPECT_TRUE(in.eof());
}

} // namespace
