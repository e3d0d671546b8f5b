#include <gtest/gtest.h>

#include <vector>

#include "ParallelNodes/ThreadStripes.h"

using Ravell::ThreadStripe;
using Ravell::ThreadStripes;

namespace
{
ThreadStripes split(int dy, int n, int overlap, int lineMul)
{
    ThreadStripes s;
    s.setParam(ThreadStripes::Param{dy, n, overlap, lineMul});
    return s;
}

std::vector<int> lines(const ThreadStripes& s)
{
    std::vector<int> out;
    for (const ThreadStripe& t : s.getStripes())
        out.push_back(t.numLines);
    return out;
}
} // namespace

TEST(ThreadStripes, EvenSplits)
{
    ThreadStripes a = split(1080, 8, 0, 1);
    EXPECT_EQ(lines(a), std::vector<int>(8, 135));
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(a.getStripes()[i].firstLine, i * 135);
    EXPECT_EQ(lines(split(10, 4, 0, 1)), (std::vector<int>{3, 3, 2, 2}));
    ThreadStripes c = split(3, 8, 0, 1);
    EXPECT_EQ(lines(c), (std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(c.getNonEmptyStripes(), 3);
    for (int i = 3; i < 8; ++i)
        EXPECT_EQ(c.getStripes()[i].firstLine, 0);
    EXPECT_TRUE(ThreadStripes::calcThreadStripes(0, 100).empty());
    EXPECT_EQ(ThreadStripes::calcThreadStripes(3, 0).size(), 3u);
}

TEST(ThreadStripes, SplitsOnMultiples)
{
    EXPECT_EQ(lines(split(1080, 8, 0, 2)), (std::vector<int>{136, 136, 136, 136, 134, 134, 134, 134}));
    EXPECT_EQ(lines(split(10, 4, 0, 4)), (std::vector<int>{4, 6, 0, 0}));
    EXPECT_EQ(lines(split(3, 2, 0, 4)), (std::vector<int>{3, 0}));
}

TEST(ThreadStripes, OverlapRule)
{
    ThreadStripes a = split(100, 4, 8, 1);
    EXPECT_EQ(a.getStripes()[0].overlapBefore, 0);
    EXPECT_EQ(a.getStripes()[0].overlapAfter, 8);
    EXPECT_EQ(a.getStripes()[3].overlapBefore, 8);
    EXPECT_EQ(a.getStripes()[3].overlapAfter, 0);
    ThreadStripes b = split(100, 10, 12, 1);
    EXPECT_EQ(b.getStripes()[1].firstLine, 10);
    EXPECT_EQ(b.getStripes()[1].overlapBefore, 0);
    EXPECT_EQ(b.getStripes()[9].overlapAfter, 0);
    EXPECT_EQ(b.getStripes()[8].overlapAfter, 10);
}

TEST(ThreadStripes, EveryComputedSplitPassesCheck)
{
    for (int dy : {0, 1, 2, 3, 7, 10, 100, 1080, 3112})
        for (int n : {1, 2, 3, 4, 8, 13, 64})
            for (int overlap : {0, 1, 8})
                for (int mul : {1, 2, 3, 4})
                {
                    if (dy == 0)
                        continue;
                    ThreadStripes s = split(dy, n, overlap, mul);
                    ErrorValue e = ThreadStripes::check(s);
                    EXPECT_FALSE(e.isError()) << dy << "/" << n << "/" << overlap << "/" << mul << ": " << e.getMsg();
                }
}

TEST(ThreadStripes, TextsAndCheckMessages)
{
    EXPECT_EQ((ThreadStripes::Param{1080, 8, 0, 1}).asText(), "numStripes=8,DY=1080,overlap=0,lineMul=1");
    EXPECT_EQ(Ravell::asClearText(Ravell::AOI(10, 5, 0, 1)), "Pixels x [0-0] y [10-14]");
    ThreadStripes s = split(4, 2, 0, 1);
    EXPECT_EQ(s.asText("{", "}", "\n"), "{0,2,0,0}\n{2,2,0,0}");

    ThreadStripes gap;
    gap.setRaw(ThreadStripes::Param{4, 2, 0, 1}, {{0, 2, 0, 0}, {3, 1, 0, 0}}, 2);
    EXPECT_EQ(ThreadStripes::check(gap).getMsg(),
              "check of computed thread stripes failed\n  - stripes={ {0,2,0,0}\n{3,1,0,0} }\n  - "
              "param={ numStripes=2,DY=4,overlap=0,lineMul=1 }\n  - total number of lines (3) differs from image "
              "height (4)");
    ThreadStripes overlapBad;
    overlapBad.setRaw(ThreadStripes::Param{4, 2, 0, 1}, {{0, 2, 0, 0}, {2, 2, 0, 1}}, 2);
    EXPECT_NE(
        ThreadStripes::check(overlapBad)
            .getMsg()
            .find("non-emtpy Overlap AOI (Pixels x [0-0] y [2-4]) of stripe 1 is not within image of 4 pixels height"),
        std::string::npos);
    ThreadStripes mul;
    mul.setRaw(ThreadStripes::Param{6, 2, 0, 2}, {{0, 3, 0, 0}, {3, 3, 0, 0}}, 2);
    EXPECT_NE(ThreadStripes::check(mul).getMsg().find("stripe 0 covers 3 lines, violating multiplicity of 2"),
              std::string::npos);
    ThreadStripes count;
    count.setRaw(ThreadStripes::Param{4, 3, 0, 1}, {{0, 4, 0, 0}}, 1);
    EXPECT_NE(ThreadStripes::check(count).getMsg().find("number of stripes differs from number of threads (1 != 3)"),
              std::string::npos);
}
