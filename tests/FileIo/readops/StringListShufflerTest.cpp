/*
 * Checks two helpers: AStringList, which splits text into parts and joins them again, and
 * CMemShuffler, which writes image lines into a buffer in one of eight orientations. The two share
 * no state.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FileIo/AStringList.h"
#include "FileIo/CMemShuffler.h"

using Kivo::Beam::AStringList;
using Kivo::Beam::CMemShuffler;

namespace
{
std::vector<std::string> items(const AStringList& l)
{
    return std::vector<std::string>(l.begin(), l.end());
}

TEST(AStringList, SplitAndJoin)
{
    // The last argument decides whether empty parts are kept. With it, an empty text gives one
    // empty part; without it, an empty list.
    EXPECT_EQ(items(AStringList::split(",", "a,,b", false)), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(items(AStringList::split(",", "a,,b", true)), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(items(AStringList::split(",", "a,", false)), (std::vector<std::string>{"a"}));
    EXPECT_EQ(items(AStringList::split(",", "a,", true)), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(AStringList::split(",", "", false).empty());
    EXPECT_EQ(items(AStringList::split(",", "", true)), (std::vector<std::string>{""}));
    EXPECT_EQ(items(AStringList::split("::", "x::y::z", false)), (std::vector<std::string>{"x", "y", "z"}));
    EXPECT_EQ(items(AStringList::split(';', "p;q", false)), (std::vector<std::string>{"p", "q"}));
    EXPECT_EQ(AStringList::split(",", "a,,b", false).join(","), "a,b");
    EXPECT_EQ(AStringList().join(","), "");
    // an empty separator moves on one character at a time and ends
    EXPECT_LE(AStringList::split("", "abc", false).size(), 3u);
}

TEST(CMemShuffler, Orientations)
{
    const int b = 3, c = 3;
    const int line[3] = {1, 2, 3};
    struct Case
    {
        unsigned orientation;
        std::vector<int> indices;
    };
    // line d = 1 of a 3 x 3 buffer
    const Case cases[] = {{0, {3, 4, 5}}, {1, {3, 4, 5}}, {2, {5, 4, 3}}, {3, {5, 4, 3}},
                          {4, {1, 4, 7}}, {5, {1, 4, 7}}, {6, {7, 4, 1}}, {7, {7, 4, 1}}};
    for (const Case& k : cases)
    {
        std::vector<int> buffer(b * c, 0);
        CMemShuffler s(buffer.data(), k.orientation, b, c);
        s.Write(line, 1);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buffer[static_cast<size_t>(k.indices[static_cast<size_t>(i)])], line[i]) << k.orientation;
    }
    std::vector<int> buffer(b * c, 0);
    CMemShuffler top(buffer.data(), 1, b, c);
    top.Write(line, 0);
    EXPECT_EQ(buffer[6], 1);
    // An unknown orientation turns Write into a no-op, as does passing false for the last argument
    // below.
    CMemShuffler bad(buffer.data(), 9, b, c);
    std::vector<int> before = buffer;
    bad.Write(line, 0);
    EXPECT_EQ(buffer, before);
    CMemShuffler off(buffer.data(), 0, b, c, false);
    off.Write(line, 2);
    EXPECT_EQ(buffer, before);
}
} // namespace
