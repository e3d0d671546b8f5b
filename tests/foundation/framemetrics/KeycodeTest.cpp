/*
 * Pins down how keycode reads, normalises, calculates, compares and prints film edge positions
 * made of a six-digit prefix, a counter and a perf offset. Most tests take one text or one set of
 * numbers through a constructor, setter or parser and then read it back through the getters or
 * asText. Film identity travels as two letters when a text is parsed and as manufacturer and
 * film-type numbers in the numeric form, and several tests fix how the two forms meet. Tables of
 * cases run under SCOPED_TRACE so that a failure names its row. The film stock test also needs a
 * tab-separated list from the test data directory.
 */
#include "tests/support/TintwerkTestPaths.h"
#include "foundation/FrameMetrics/keycode.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

// Starts from a default object, so whatever the text does not supply keeps its unknown or zero
// value. The interval is the number of perfs per counter step and decides when an offset carries:
// with 64, offset 70 becomes one more counter and offset 6.
keycode parsed(const std::string& text, int interval = 64)
{
    keycode k;
    k.setKeycode(text, interval);
    return k;
}

} // namespace

// A default object has to print in full: the unknown letters show as question marks and the zero
// numbers are padded to their fixed widths. The interval is already 64, so arithmetic works before
// anything is set.
TEST(Keycode, DefaultIsUnknownAndInvalid)
{
    const keycode k;
    EXPECT_EQ("??", k.getFilmId());
    EXPECT_EQ(keycode::ID_UNKNOWN, k.getManufacturerId());
    EXPECT_EQ(255, k.getFilmType());
    EXPECT_EQ(0, k.getPrefix());
    EXPECT_EQ(0, k.getCounter());
    EXPECT_EQ(0, k.getOffset());
    EXPECT_EQ(64, k.getInterval());
    EXPECT_FALSE(k.isValid());
    EXPECT_EQ("?? 00 0000-0000+00", k.asText());
}

// Blanks, the dash and the plus are optional because the digits are split by position:
// 229012345612 gives prefix 229012, counter 3456 and offset 12. A text without letters leaves the
// film id as two question marks.
TEST(Keycode, EveryAcceptedTextFormGivesTheSamePosition)
{
    struct Case
    {
        const char* text;
        const char* filmId;
    };
    const Case cases[] = {
        {"KU 22 9012-3456+12", "KU"}, {"KU 229012-3456+12", "KU"}, {"22 9012-3456 12", "??"},
        {"KU 22 9012-345612", "KU"},  {"229012 3456+12", "??"},    {"22 9012 3456+12", "??"},
        {"2290123456+12", "??"},      {"229012345612", "??"},      {"22 9012345612", "??"},
        {"22 9012 345612", "??"},     {"22 9012 3456 12", "??"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const keycode k = parsed(c.text);
        EXPECT_EQ(c.filmId, k.getFilmId());
        EXPECT_EQ(229012, k.getPrefix());
        EXPECT_EQ(3456, k.getCounter());
        EXPECT_EQ(12, k.getOffset());
        // Parsing fills in the letters but does not look up the numeric ids, so even a text
        // starting with KU reports both ids as unknown. Equality and comparability have to cope
        // with that.
        EXPECT_EQ(keycode::ID_UNKNOWN, k.getManufacturerId());
        EXPECT_EQ(keycode::ID_UNKNOWN, k.getFilmType());
    }
}

TEST(Keycode, ParserEdgeCases)
{
    struct Case
    {
        const char* text;
        const char* filmId;
        int prefix, counter, offset;
    };
    // Offset 70 exceeds the interval of 64, so 3456+70 becomes 3457+06. The text 12345 is read
    // from the right: 45 is the offset, 123 the counter, and nothing is left for the prefix. In
    // the last row offset 64 carries 9999 to 10000, which leaves counter 0 and turns the prefix
    // ending 99 into one ending 01.
    const Case cases[] = {
        // a second letter that is a digit leaves the second film-id letter unknown
        {"K229012345612", "K?", 229012, 3456, 12},
        {"EK 22 9012-3456+70", "EK", 229012, 3457, 6},
        {"", "??", 0, 0, 0},
        // five blank-separated fields read nothing
        {"1 2 3 4 5", "??", 0, 0, 0},
        // short fields are right-aligned with zeros in front
        {"12345", "??", 0, 123, 45},
        // a counter carried past 9999 while parsing replaces the last two prefix digits
        {"KU 22 9099-9999+64", "KU", 229001, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const keycode k = parsed(c.text);
        EXPECT_EQ(c.filmId, k.getFilmId());
        EXPECT_EQ(c.prefix, k.getPrefix());
        EXPECT_EQ(c.counter, k.getCounter());
        EXPECT_EQ(c.offset, k.getOffset());
    }
}

// The texts sit at the edges of the printed form: all zeros, all nines with offset 63, unknown
// letters, and numbers that need leading zeros, where prefix 10203 must print as 01 0203.
TEST(Keycode, TextRoundTrips)
{
    const char* texts[] = {"KU 22 9012-3456+12", "EK 00 0000-0000+00", "FN 99 9999-9999+63", "?? 01 0203-0405+06"};
    for (const char* text : texts)
    {
        SCOPED_TRACE(text);
        const keycode k = parsed(text);
        EXPECT_EQ(text, k.asText());
        // Printed text must itself be accepted input, so a second pass through parser and printer
        // may not change it.
        EXPECT_EQ(text, parsed(k.asText()).asText());
    }
    std::ostringstream os;
    os << parsed("KU 22 9012-3456+12");
    EXPECT_EQ("KU 22 9012-3456+12", os.str());
    // The prefix text is split after two digits, so the number 229012 reads as 22 9012 and lines
    // up with the start of asText.
    EXPECT_EQ("22 9012", parsed("KU 22 9012-3456+12").getPrefixString());
}

TEST(Keycode, NormalisationOfNumbers)
{
    struct Case
    {
        int prefix, counter, offset, interval;
        int wantPrefix, wantCounter, wantOffset;
    };
    // Offset 70 at interval 64 carries one counter and leaves 6; offset -1 borrows one counter and
    // becomes 63. With interval 16, offset 20 carries one and leaves 4. Prefixes are reduced to
    // six digits, so 1229012 becomes 229012 and -1 wraps to 999999.
    const Case cases[] = {
        {229012, 3456, 70, 64, 229012, 3457, 6},
        {229012, 3456, -1, 64, 229012, 3455, 63},
        {229012, 0, -1, 64, 229012, 9999, 63}, // no borrow from the prefix
        // a counter above 9999 replaces the last two prefix digits
        {229012, 10000, 0, 64, 229001, 0, 0},
        {229012, 3456, 20, 16, 229012, 3457, 4},
        {1229012, 3456, 12, 64, 229012, 3456, 12},
        {-1, 3456, 12, 64, 999999, 3456, 12},
        // interval 0 switches normalisation off
        {229012, 3456, 100, 0, 229012, 3456, 100},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.prefix << " " << c.counter << " " << c.offset << " /" << c.interval);
        const keycode k(2, 79, c.prefix, c.counter, c.offset, c.interval);
        EXPECT_EQ(c.wantPrefix, k.getPrefix());
        EXPECT_EQ(c.wantCounter, k.getCounter());
        EXPECT_EQ(c.wantOffset, k.getOffset());
        EXPECT_EQ(c.interval, k.getInterval());
    }

    // the film-id form stores its numbers as they are
    const keycode raw("KU", 229012, 3456, 70);
    // An offset of 70 survives construction here, which makes the object invalid because 70 is not
    // below the interval of 64.
    EXPECT_EQ(70, raw.getOffset());
    EXPECT_FALSE(raw.isValid());

    keycode k("KU", 229012, 3456, 12);
    // Unlike the film-id constructor, setOffset normalises: 130 is two intervals of 64 plus 2, so
    // the counter rises from 3456 to 3458.
    k.setOffset(130);
    EXPECT_EQ(3458, k.getCounter());
    EXPECT_EQ(2, k.getOffset());
    // setPrefix stores the number untouched, even with seven digits, whereas the numeric
    // constructor cuts it down to six.
    k.setPrefix(1234567);
    EXPECT_EQ(1234567, k.getPrefix());
}

// Adding perfs carries through the counter into the prefix, unlike the carry made while parsing,
// which overwrites two prefix digits.
TEST(Keycode, ArithmeticAcrossCounterAndPrefixBoundaries)
{
    struct Case
    {
        const char* text;
        int perfs;
        const char* want;
    };
    // Adding 100 to offset 12 gives 112, which is one counter of 64 and offset 48. Going forward,
    // 9099-9999+63 moves on to 9100. Going back one perf from a prefix ending in 00 wraps the
    // counter to 9999 and leaves the prefix alone, so that step cannot be undone by adding one.
    // Past 999999 the prefix starts again at zero.
    const Case cases[] = {
        {"KU 22 9012-9999+63", 1, "KU 22 9013-0000+00"},  {"KU 22 9012-3456+12", 100, "KU 22 9012-3457+48"},
        {"KU 22 9000-0000+00", -1, "KU 22 9000-9999+63"}, {"KU 22 9099-9999+63", 1, "KU 22 9100-0000+00"},
        {"KU 22 9100-0000+00", -1, "KU 22 9100-9999+63"}, {"KU 99 9999-9999+63", 1, "KU 00 0000-0000+00"},
        {"KU 22 9012-3456+12", 0, "KU 22 9012-3456+12"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.text << " + " << c.perfs);
        EXPECT_EQ(c.want, (parsed(c.text) + c.perfs).asText());
        // Subtracting the negated count must land on the same position, which ties operator- to
        // the same carry rules as operator+.
        EXPECT_EQ(c.want, (parsed(c.text) - (-c.perfs)).asText());
    }

    // the copy keeps the interval it was made with
    const keycode k = parsed("KU 22 9012-3456+12", 16) + 5;
    // With 16 perfs per counter, offset 12 plus 5 is 17, so the counter rises by one and offset 1
    // remains.
    EXPECT_EQ(16, k.getInterval());
    EXPECT_EQ("KU 22 9012-3457+01", k.asText());
    // 16 * 10000 perfs is one full run of the counter, so the prefix moves from 9012 to 9013 while
    // counter and offset end up as in the line before.
    EXPECT_EQ("KU 22 9013-3457+01", (parsed("KU 22 9012-3456+12", 16) + (5 + 16 * 10000)).asText());
}

// The perf value is a linear position built from the last two prefix digits, the counter and the
// offset. The leading four prefix digits are left out, so values are meaningful only between
// keycodes that share them.
TEST(Keycode, PerfValueAndFrameCount)
{
    keycode k = parsed("KU 22 9012-3456+12");
    // Here 12 * 10000 + 3456 is 123456 counters, times 64 plus 12 gives 7901196 perfs. Divided by
    // four perfs per frame that is 1975299 frames.
    EXPECT_EQ((12 * 10000 + 3456) * 64 + 12, k.getPerfValue());
    EXPECT_EQ(1975299, k.getFrameCount(4));
    EXPECT_EQ(k.getPerfValue(), k.getFrameCount(1));

    const int perfs = k.getPerfValue();
    // One interval of 64 perfs is exactly one counter step, so the offset stays at 12.
    k.setPerfValue(perfs + 64);
    EXPECT_EQ("KU 22 9012-3457+12", k.asText());
    // Setting the value to zero clears the last two prefix digits, the counter and the offset, but
    // the leading 2290 and the letters stay.
    k.setPerfValue(0);
    EXPECT_EQ("KU 22 9000-0000+00", k.asText());
}

TEST(Keycode, Checksum)
{
    // The result agrees with a sum modulo 103 that starts at 105 and weights the digit pairs by
    // position: 105 + 1*2 + 2*47 + 3*22 + 4*90 + 5*12 + 6*34 + 7*56 + 8*12 = 1379, and 1379 % 103
    // = 40.
    EXPECT_EQ(40, keycode(2, 47, 229012, 3456, 12).calculateChecksum());
    // the manufacturer id enters as it is, not normalised
    EXPECT_EQ((40 + 10) % 103, keycode(12, 47, 229012, 3456, 12).calculateChecksum());
    // With zeros everywhere only the starting value 105 is left, which reduces to 2.
    EXPECT_EQ(105 % 103, keycode(0, 0, 0, 0, 0).calculateChecksum());
}

// The lookup uses the last decimal digit of the manufacturer id: 12 finds the same stock as 2, and
// 255 is reported as code 5. A negative id keeps its sign in the message. An unlisted film type
// still names a known manufacturer, but its film id falls back to question marks.
TEST(Keycode, FilmStockLookups)
{
    struct Case
    {
        int manufacturer, filmType;
        const char* filmId;
        const char* description;
    };
    const Case cases[] = {
        {2, 79, "KU", "Kodak 5279, 7279 (VSN 500T)"},
        {12, 79, "KU", "Kodak 5279, 7279 (VSN 500T)"},
        {255, 79, "??", "Unknown (manu code 5, film code 79)"},
        {0, 0, "--", "Unknown Filmtype"},
        {2, 97, "KC", "Kodak 5297, 7297 (ECN 250D ()"},
        {3, 92, "FN", "Fuji 8592, 8692 (REALA 500D)"},
        {1, 13, "??", "Agfa (film code 13)"},
        {2, 13, "??", "Kodak (film code 13)"},
        {3, 13, "??", "Fuji (film code 13)"},
        {4, 13, "??", "Ilford (film code 13)"},
        {7, 5, "??", "Unknown (manu code 7, film code 5)"},
        {0, 5, "??", "Unknown (manu code 0, film code 5)"},
        {-3, 5, "??", "Unknown (manu code -3, film code 5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.manufacturer << "/" << c.filmType);
        const keycode k(c.manufacturer, c.filmType, 229012, 3456, 12);
        EXPECT_EQ(c.filmId, k.getFilmId());
        EXPECT_EQ(c.description, k.getDescription());
    }
}

// Compares the built-in table row by row with the data file, so order matters as well as content.
// A stock added to one must be added to the other at the same place.
TEST(Keycode, FilmStockTableMatchesTheShippedList)
{
    std::ifstream in(std::string(TINTWERK_TEST_DATA).append("/foundation/film_stocks.tsv"));
    ASSERT_TRUE(in.good());
    std::vector<keycode::FilmInfo> expected;
    std::string line;
    while (std::getline(in, line))
    {
        std::istringstream fields(line);
        keycode::FilmInfo info;
        std::string m, t;
        std::getline(fields, m, '\t');
        std::getline(fields, t, '\t');
        std::getline(fields, info.filmId, '\t');
        // No delimiter is given here, so the description takes the rest of the line, including any
        // further tabs.
        std::getline(fields, info.description);
        // std::stoi throws on an empty field, so a blank or incomplete line in the data file fails
        // the test instead of being skipped.
        info.manufacturer = std::stoi(m);
        info.filmType = std::stoi(t);
        expected.push_back(info);
    }
    // The fixed count catches a row lost from both the file and the table, which the row
    // comparison could not see.
    ASSERT_EQ(79u, expected.size());

    const std::list<keycode::FilmInfo> table = keycode::getFilmInfoList();
    // This has to be an ASSERT: the loop below indexes expected by table row and would run past
    // its end if the table were longer.
    ASSERT_EQ(expected.size(), table.size());
    std::size_t i = 0;
    for (const keycode::FilmInfo& row : table)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(expected[i].manufacturer, row.manufacturer);
        EXPECT_EQ(expected[i].filmType, row.filmType);
        EXPECT_EQ(expected[i].filmId, row.filmId);
        EXPECT_EQ(expected[i].description, row.description);
        ++i;
    }
}

// A parsed keycode has letters but no numeric ids, so it is matched with a numeric one by letters:
// 2/79 looks up to KU and equals the parsed KU. When both sides have numeric ids, the numbers
// decide.
TEST(Keycode, EqualityComparesLettersOnlyWhenAnIdIsUnknown)
{
    const keycode parsedKu = parsed("KU 22 9012-3456+12");
    const keycode numeric(2, 79, 229012, 3456, 12);
    EXPECT_TRUE(parsedKu == numeric);
    EXPECT_FALSE(parsedKu != numeric);

    const keycode numeric12(12, 79, 229012, 3456, 12);
    EXPECT_EQ(numeric.asText(), numeric12.asText());
    // Ids 2 and 12 print the same text but differ as numbers, so equal text does not imply equal
    // keycodes.
    EXPECT_FALSE(numeric == numeric12);
    EXPECT_TRUE(numeric != numeric12);

    EXPECT_FALSE(parsedKu == parsed("KU 22 9012-3456+13"));
    EXPECT_FALSE(parsedKu == parsed("KV 22 9012-3456+12"));
    // interval is not compared
    EXPECT_TRUE(parsed("KU 22 9012-3456+12", 64) == parsed("KU 22 9012-3456+12", 16));
}

// Known letters take precedence over the numbers: EK sorts before KU although its prefix 999999 is
// far above 1.
TEST(Keycode, Ordering)
{
    const keycode ek = parsed("EK 99 9999-0000+00");
    const keycode ku = parsed("KU 00 0001-0000+00");
    EXPECT_TRUE(ek < ku);
    EXPECT_TRUE(ek <= ku);
    EXPECT_FALSE(ek > ku);
    EXPECT_FALSE(ek >= ku);
    EXPECT_TRUE(ku > ek);
    EXPECT_TRUE(ku >= ek);

    // With equal first letters the second one decides, here A before U.
    EXPECT_TRUE(parsed("KA 22 9012-3456+12") < parsed("KU 22 9012-3456+12"));

    // an unknown first letter orders by prefix, then perf value
    const keycode u1 = parsed("22 9012-3456+12");
    const keycode u2 = parsed("22 9012-3456+13");
    const keycode u3 = parsed("22 9013-0000+00");
    EXPECT_TRUE(u1 < u2);
    EXPECT_TRUE(u2 < u3);
    // One unknown side is enough to drop the letters from the order, so KU with prefix 229012
    // sorts before the unlettered 229013. The reverse call checks that the rule holds from either
    // side.
    EXPECT_TRUE(parsed("KU 22 9012-3456+12") < u3);
    EXPECT_FALSE(u3 < parsed("KU 22 9012-3456+12"));

    const keycode same = parsed("22 9012-3456+12");
    EXPECT_FALSE(u1 < same);
    EXPECT_TRUE(u1 <= same);
    EXPECT_TRUE(u1 >= same);
    EXPECT_FALSE(u1 > same);
}

// The frame is the offset divided by the perfs per frame, rounded up, and the digit after the dot
// is one plus the perfs still missing to that frame.
TEST(Keycode, FrameOffsetTexts)
{
    const keycode k = parsed("KU 22 9012-3456+12");
    EXPECT_EQ("KU 22 9012-3456+03.1", k.asFrameOffsetText(4));
    // This form writes the frame as perfs: frame 3 times 4 perfs gives 12 in place of 03.
    EXPECT_EQ("KU 22 9012-3456+12.1", k.asFrameAsPerfsOffsetText(4));
    EXPECT_EQ("Perfs per frame must not be zero!", k.asFrameOffsetText(0));
    EXPECT_EQ("Perfs per frame must not be zero!", k.asFrameAsPerfsOffsetText(0));

    struct Case
    {
        int offset;
        const char* want;
    };
    // With 4 perfs per frame, offset 5 rounds up to frame 2, which starts at perf 8; three perfs
    // are missing, so it prints 02.4. Offset 63 rounds up to perf 64, which is frame 0 of the next
    // counter with one perf missing, hence 3457+00.2.
    const Case cases[] = {
        {0, "KU 22 9012-3456+00.1"}, {1, "KU 22 9012-3456+01.4"},  {4, "KU 22 9012-3456+01.1"},
        {5, "KU 22 9012-3456+02.4"}, {12, "KU 22 9012-3456+03.1"}, {63, "KU 22 9012-3457+00.2"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(c.want, keycode("KU", 229012, 3456, c.offset).asFrameOffsetText(4));
    }

    // The -1 values can be told apart from real results, so they show that a refused call leaves
    // its output arguments alone.
    int counter = -1, frame = -1, perf = -1;
    ErrorValue ev = k.getFeetFrameInfo(0, counter, frame, perf);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ("Perfs per frame must not be zero!", ev.getMsg());
    EXPECT_EQ(-1, counter);
    EXPECT_EQ(-1, frame);
    EXPECT_EQ(-1, perf);

    ev = k.getFeetFrameInfo(4, counter, frame, perf);
    EXPECT_FALSE(ev.isError());
    EXPECT_EQ(3456, counter);
    EXPECT_EQ(3, frame);
    EXPECT_EQ(1, perf);
}

// Any non-zero perfs-per-frame value is accepted; the extreme ones must not overflow on the way.
TEST(Keycode, FrameOffsetsWithExtremePerfsPerFrame)
{
    const keycode k = parsed("KU 22 9012-3456+12");
    int counter = -1, frame = -1, perf = -1;
    // The smallest int is written as a subtraction because 2147483648 does not fit an int literal.
    // One frame of that size is -33554432 counters of 64 perfs, and 3456 - 33554432 wrapped to
    // four digits is 9024.
    ASSERT_FALSE(k.getFeetFrameInfo(-2147483647 - 1, counter, frame, perf).isError());
    EXPECT_EQ(9024, counter);
    EXPECT_EQ(0, frame);
    // rfind with position 0 tests only whether the text starts this way; the digits after the dot
    // are left open.
    EXPECT_EQ(0u, k.asFrameOffsetText(-2147483647 - 1).rfind("KU 22 9012-9024+00.", 0));

    ASSERT_FALSE(k.getFeetFrameInfo(2147483647, counter, frame, perf).isError());
    EXPECT_EQ(0, frame);
    EXPECT_EQ(0u, k.asFrameAsPerfsOffsetText(2147483647).rfind("KU 22 9012-", 0));
}

// The plain text is delivered even though an error comes back, so callers may use the text and
// treat the error as a note that the frame offset form was not available.
TEST(Keycode, KeycodeStringNeedsPerfsPerFrame)
{
    const keycode def;
    std::string text, description;
    ErrorValue ev = def.getKeycodeString(text);
    EXPECT_EQ("?? 00 0000-0000+00", text);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ("Cannot display keycode in frame offset format: perfs per frame were not set.", ev.getMsg());

    ev = keycode(2, 79, 229012, 3456, 12).getKeycodeString(text, description);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ("KU 22 9012-3456+12", text);
    EXPECT_EQ("Kodak 5279, 7279 (VSN 500T)", description);

    // without perfs per frame the mode cannot be switched on
    keycode k = parsed("KU 22 9012-3456+12");
    k.setFrameOffsetMode(true);
    EXPECT_EQ("KU 22 9012-3456+12", k.asText());
}

// Validity needs a known first letter or a known manufacturer, a prefix from 0 to 999999, a
// counter from 0 to 9999 and an offset below the interval. The second letter may be missing.
TEST(Keycode, Validity)
{
    struct Case
    {
        keycode k;
        bool valid;
    };
    // The out-of-range rows use the film-id constructor because it stores numbers unchanged. The
    // numeric constructor would normalise them before isValid saw them.
    const Case cases[] = {
        {keycode("K", 229012, 3456, 12), true},    {keycode("?U", 229012, 3456, 12), false},
        {keycode(2, 255, 229012, 3456, 12), true}, // film type is not checked
        {keycode(2, 13, 229012, 3456, 12), true},  // film id "??" with a known manufacturer
        {keycode("KU", 229012, 10000, 12), false}, {keycode("KU", 229012, -1, 12), false},
        {keycode("KU", 229012, 3456, 64), false},  {keycode("KU", 229012, 3456, 63), true},
        {keycode("KU", 229012, 3456, -1), false},  {keycode("KU", 1000000, 3456, 12), false},
        {keycode("KU", -1, 3456, 12), false},      {keycode("KU", 999999, 9999, 0), true},
    };
    int i = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(i++);
        EXPECT_EQ(c.valid, c.k.isValid()) << c.k.asText();
    }
}

// Two keycodes are comparable when their identities agree and their prefixes match without the
// last two digits: 229012 and 229099 share 2290, while 229112 gives 2291. An unknown second letter
// matches any other, so K? goes with KV.
TEST(Keycode, Comparability)
{
    EXPECT_TRUE(parsed("22 9012-3456+12").isComparable(parsed("22 9099-0000+00")));
    EXPECT_FALSE(parsed("22 9012-3456+12").isComparable(parsed("22 9112-3456+12")));
    EXPECT_FALSE(parsed("KU 22 9012-3456+12").isComparable(parsed("EU 22 9012-3456+12")));
    EXPECT_FALSE(parsed("KU 22 9012-3456+12").isComparable(parsed("KV 22 9012-3456+12")));
    EXPECT_TRUE(keycode("K", 229012, 0, 0).isComparable(parsed("KV 22 9012-3456+12")));
    EXPECT_FALSE(keycode(2, 79, 229012, 0, 0).isComparable(keycode(3, 79, 229012, 0, 0)));
    EXPECT_FALSE(keycode(2, 79, 229012, 0, 0).isComparable(keycode(2, 47, 229012, 0, 0)));
    // Numeric ids on one side and letters on the other are compared through the looked-up letters,
    // here KU.
    EXPECT_TRUE(keycode(2, 79, 229012, 0, 0).isComparable(parsed("KU 22 9012-3456+12")));
}

TEST(Keycode, FixedPositionForms)
{
    keycode k;
    // A one-letter id is filled up with a question mark, and a longer one is cut to two letters.
    k.setKeycode("K", 229012, 3456, 12);
    EXPECT_EQ("K?", k.getFilmId());
    k.setKeycode("KUX", 229012, 3456, 12);
    EXPECT_EQ("KU", k.getFilmId());

    // Here the text is read at fixed columns, so it must carry its separators and no film letters;
    // those come from the ids 2 and 79.
    k.setKeycode(2, 79, std::string("22 9012-3456+12"));
    EXPECT_EQ("KU 22 9012-3456+12", k.asText());
    EXPECT_EQ(2, k.getManufacturerId());

    // The character between the two prefix groups is skipped without being checked, so an x does
    // as well as a blank.
    k.setKeycode(2, 79, std::string("22x9012"), 3456, 12);
    EXPECT_EQ(229012, k.getPrefix());

    // a short text is refused before anything changes
    const keycode before = k;
    // The text ends after the counter, so the offset column does not exist and the call throws
    // with the old ids and numbers intact.
    EXPECT_THROW(k.setKeycode(3, 92, std::string("22 9012-3456")), std::out_of_range);
    EXPECT_EQ(before.asText(), k.asText());
    EXPECT_EQ(2, k.getManufacturerId());

    // a short prefix text throws after the ids are stored
    EXPECT_THROW(k.setKeycode(3, 92, std::string("22"), 1, 2), std::out_of_range);
    // This overload gives no such guarantee: ids 3 and 92 are already in place when the exception
    // leaves, so a caller that catches it holds a changed object.
    EXPECT_EQ(3, k.getManufacturerId());
    EXPECT_EQ("FN", k.getFilmId());
}

TEST(Keycode, CopyAndClear)
{
    // Interval 16 differs from the default of 64, so a copy that forgot the interval would show
    // up.
    keycode a(2, 79, 229012, 3456, 12, 16);
    keycode b;
    b = a;
    EXPECT_EQ(16, b.getInterval());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.asText(), b.asText());
    b = b;
    EXPECT_EQ("KU 22 9012-3456+12", b.asText());

    const keycode c(a);
    EXPECT_EQ(2, c.getManufacturerId());
    EXPECT_EQ(79, c.getFilmType());

    b.clear();
    EXPECT_EQ("?? 00 0000-0000+00", b.asText());
    // clear resets ids and numbers but keeps the interval, so a cleared object is not the same as
    // a default one.
    EXPECT_EQ(16, b.getInterval());
    EXPECT_EQ(255, b.getManufacturerId());
}
