// How large a look table a tone map takes, how cheaply a file far too long for one is refused, and
// where a tone-map file's list of values ends.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lut/LookTableSize.h"
#include "lut/ZRlut.h"
#include "tests/lut/LutTestSupport.h"
#include "tests/support/TestFiles.h"

namespace
{
struct Entries
{
    unsigned long entries;
    const char* refusal; // null: taken
};

TEST(LookTableSize, TablesOfTwoTo65536EntriesAreTaken)
{
    const Entries cases[] = {
        {0, "luts with 0 values are not supported"},
        {1, "luts with 1 values are not supported"},
        {2, nullptr},
        {100, nullptr},
        {4096, nullptr},
        {65536, nullptr},
        {65537, "luts with 65537 values are not supported"},
        {16777216, "luts with 16777216 values are not supported"},
    };
    for (const Entries& c : cases)
    {
        SCOPED_TRACE(c.entries);
        const ErrorValue refused = LookTableSize::refusal(c.entries);
        EXPECT_EQ(c.refusal ? c.refusal : "<no error>", message(refused));
    }
}

TEST(LookTableSize, WordsAreRunsOfCharactersThatAreNoWhiteSpace)
{
    const std::pair<const char*, unsigned long long> cases[] = {
        {"", 0}, {" \t\n\v\f\r", 0}, {"1", 1}, {"1 2", 2}, {" 1\n2\r\n3 ", 3}, {"<a b='1'/>", 2}, {"1.5e3,7", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, LookTableSize::wordCount(c.first, std::string(c.first).size())) << '"' << c.first << '"';
}

// Lines "index v v v v" of a four-channel indexed table: the most words per entry.
std::string fourChannelTable(unsigned long entries)
{
    std::string text;
    for (unsigned long i = 0; i < entries; ++i)
        text += std::to_string(i) + " 1 2 3 4\n";
    return text;
}

std::string valueList(unsigned long long values)
{
    std::string text;
    text.reserve(values * 6);
    for (unsigned long long i = 0; i < values; ++i)
        text += std::to_string(i % 4096) + "\n";
    return text;
}

TEST(LookTableSize, AFileIsRefusedWhenItHoldsMoreWordsThanATableATakenSizeHolds)
{
    LutTempDir dir;
    const std::string largest = dir.file("largest.lut");
    writeTextFile(largest, fourChannelTable(LookTableSize::mostEntries));
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal(largest)));

    const std::string atTheLimit = dir.file("limit.txt");
    writeTextFile(atTheLimit, valueList(LookTableSize::mostWords));
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal(atTheLimit)));

    const std::string beyond = dir.file("beyond.txt");
    writeTextFile(beyond, valueList(LookTableSize::mostWords + 1));
    EXPECT_EQ("luts with more than 65536 values are not supported (the file holds more than 331776 words)",
              message(LookTableSize::fileRefusal(beyond)));

    // What cannot be read, or may never end, is left to the readers, which say what it is.
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal(dir.file("missing.lut"))));
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal(dir.path())));
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal("/dev/zero")));
}

TEST(LookTableSize, AFileOfMillionsOfValuesIsRefusedHavingReadOnlyItsStart)
{
    LutTempDir dir;
    const std::string huge = dir.file("huge.txt");
    writeTextFile(huge, valueList(LookTableSize::mostWords + 1));
    // The rest of a file of millions of values, as a hole that costs no disk, as large as a file
    // may be before its size alone refuses it.
    const std::uintmax_t size = LookTableSize::mostBytes;
    std::filesystem::resize_file(huge, size);

    const unsigned long long before = testsupport::bytesReadByThisProcess();
    const ErrorValue refused = LookTableSize::fileRefusal(huge);
    const unsigned long long read = testsupport::bytesReadByThisProcess() - before;
    EXPECT_EQ("luts with more than 65536 values are not supported (the file holds more than 331776 words)",
              message(refused));
    EXPECT_LT(read, size / 4) << "read " << read << " bytes of " << size;
}

// The largest table a tone map takes, written with 64 bytes a word, fits; its file is some ten
// times the largest file of such a table.
static_assert(LookTableSize::mostBytes == 21233664, "the limit the refusal names");

TEST(LookTableSize, AFileOfFewWordsLargerThanAnyTableFileIsRefusedByItsSizeUnread)
{
    LutTempDir dir;
    const std::string largest = dir.file("largest.lut");
    writeTextFile(largest, fourChannelTable(LookTableSize::mostEntries));
    ASSERT_LT(std::filesystem::file_size(largest) * 10, LookTableSize::mostBytes);

    // "1 2 3" and then zero bytes, a hole that costs no disk.
    const std::string limit = dir.file("limit.lut");
    writeTextFile(limit, "1 2 3\n");
    std::filesystem::resize_file(limit, LookTableSize::mostBytes);
    EXPECT_EQ("<no error>", message(LookTableSize::fileRefusal(limit)));
    const std::string beyond = dir.file("beyond.lut");
    writeTextFile(beyond, "1 2 3\n");
    std::filesystem::resize_file(beyond, LookTableSize::mostBytes + 1);
    const std::string huge = dir.file("huge.lut");
    writeTextFile(huge, "1 2 3\n");
    std::filesystem::resize_file(huge, 2ull << 30);

    for (const std::string& file : {beyond, huge})
    {
        SCOPED_TRACE(file);
        const unsigned long long before = testsupport::bytesReadByThisProcess();
        const ErrorValue refused = LookTableSize::fileRefusal(file);
        const unsigned long long read = testsupport::bytesReadByThisProcess() - before;
        EXPECT_EQ("luts with more than 65536 values are not supported (the file holds more than 21233664 bytes)",
                  message(refused));
        // Reading what the process has read takes a hundred bytes; counting words a piece of 64 KiB.
        EXPECT_LT(read, 4096u);
    }
}

// Value i of a list falling from n - 1 to 0, as 16 bits hold it.
unsigned short fallingValue(unsigned long values, unsigned long i)
{
    return static_cast<unsigned short>((values - 1 - i) % 65536);
}

// The list, one value a line as a tone-map file holds them, its word at the index replaced.
std::string brokenList(unsigned long values, unsigned long at, const std::string& word)
{
    std::string text;
    for (unsigned long i = 0; i < values; ++i)
        text += (i == at ? word : std::to_string(fallingValue(values, i))) + "\n";
    return text;
}

std::string fallingList(unsigned long values)
{
    return brokenList(values, values, std::string());
}

struct ListCase
{
    const char* name;
    std::string text;
    // Taken: the entries of a table falling from entries - 1; refused (0): why.
    unsigned long entries;
    const char* refusal;
    // Of a longer list, whose first entries are taken: how many values it holds.
    unsigned long listed = 0;
};

TEST(LookTableSize, AListOfValuesEndsAtItsLastValueAndIsRefusedWhenItBreaksOffBefore)
{
    const ListCase cases[] = {
        {"4096 values", fallingList(4096), 4096, nullptr},
        {"4096 values and a remark line", fallingList(4096) + "# end of table\n", 4096, nullptr},
        {"4096 values and a word", fallingList(4096) + "end", 4096, nullptr},
        // As many as the curve has: whatever follows is ignored, as it always was.
        {"4096 values and more after a word", fallingList(4096) + "end 12abc\n7 8\n", 4096, nullptr},
        {"4096 values, the last glued to a word", fallingList(4096).substr(0, fallingList(4096).size() - 1) + ";\n",
         4096, nullptr},
        {"100 values and a remark line", fallingList(100) + "# end of table\n", 100, nullptr},
        {"100 values and a remark with numbers", fallingList(100) + "# 100 values, 2026\n", 100, nullptr},
        {"100 values and words", fallingList(100) + "end of table\n", 100, nullptr},
        {"2 values and a word", "1 0 end", 2, nullptr},
        // Of a longer list, the 4096 values the curve has; the rest is ignored, as it always was.
        {"65536 values and a remark line", fallingList(65536) + "# end\n", 4096, nullptr, 65536},
        {"65537 values", fallingList(65537), 4096, nullptr, 65537},
        {"5000 values broken after 4096 of them", brokenList(5000, 4500, "end"), 4096, nullptr, 5000},
        {"4096 values broken by a word", brokenList(4096, 2000, "x"), 0, "invalid value for color 0 , index 2000"},
        {"100 values broken by a remark line", brokenList(100, 50, "# the rest"), 0,
         "invalid value for color 0 , index 50"},
        {"100 values, one a fraction", brokenList(100, 50, "4.5"), 0, "invalid value for color 0 , index 51"},
        {"100 values, the last a fraction", brokenList(100, 99, "0.5"), 0, "invalid value for color 0 , index 100"},
        {"100 values, the last out of range", brokenList(100, 99, "70000"), 0,
         "invalid value for color 0 , index 99"},
        {"100 values, the last signed out of range", brokenList(100, 99, "-70000"), 0,
         "invalid value for color 0 , index 99"},
        {"5000 values broken before 4096 of them", brokenList(5000, 3000, "end"), 0,
         "invalid value for color 0 , index 3000"},
        {"a word and values", "x 1 2 3", 0, "invalid value for color 0 , index 0"},
        {"no values", "", 0, "invalid value for color 0 , index 0"},
        {"words only", "tone map\n", 0, "invalid value for color 0 , index 0"},
        {"a remark only", "# tone map\n", 0, "invalid value for color 0 , index 0"},
        {"one value", "10", 0, "luts with 1 values are not supported"},
        {"one value and a remark", "10\n# end\n", 0, "luts with 1 values are not supported"},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ZRlut<unsigned short> table(1, 3);
        for (unsigned long i = 0; i < 3; ++i)
            table.setValue(0, i, static_cast<unsigned short>(7 + i));
        const ErrorValue read = LookTableSize::readValueList(c.text, table);
        if (c.refusal)
        {
            EXPECT_EQ(c.refusal, message(read));
            ASSERT_EQ(3ul, table.getDepth());
            EXPECT_EQ(9, table.getValue(0, 2));
            continue;
        }
        ASSERT_EQ("<no error>", message(read));
        ASSERT_EQ(1ul, table.getNoOfChan());
        ASSERT_EQ(c.entries, table.getDepth());
        const unsigned long listed = c.listed ? c.listed : c.entries;
        for (unsigned long i = 0; i < c.entries; ++i)
            ASSERT_EQ(fallingValue(listed, i), table.getValue(0, i)) << i;
    }
}
} // namespace
