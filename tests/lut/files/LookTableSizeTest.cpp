// How large a look table a tone map takes, and how cheaply a file far too long for one is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "lut/LookTableSize.h"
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
    // The rest of a file of tens of millions of values, as a hole that costs no disk.
    const std::uintmax_t size = 256ull << 20;
    std::filesystem::resize_file(huge, size);

    const unsigned long long before = testsupport::bytesReadByThisProcess();
    const ErrorValue refused = LookTableSize::fileRefusal(huge);
    const unsigned long long read = testsupport::bytesReadByThisProcess() - before;
    EXPECT_TRUE(refused.isError());
    EXPECT_LT(read, size / 16) << "read " << read << " bytes of " << size;
}
} // namespace
