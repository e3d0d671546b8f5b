#include "ImagePump/ImagePumpVersion.h"

#include <gtest/gtest.h>

#include <regex>

TEST(ImagePumpVersion, EngineNumbersAndTexts)
{
    ImagePumpVersion v;
    EXPECT_EQ(v.name, "ImagePump");
    EXPECT_EQ(v.GetStdVersionId(), "1.8.1b16");
    EXPECT_EQ(v.GetBuildTypeAsText(), "beta");
    EXPECT_TRUE(v.valid);
    EXPECT_EQ(v.codeName, "");
    EXPECT_NE(v.compiler, "");
    // "Jul 18 2011 20:08:18": month, day, year, then the time.
    EXPECT_TRUE(
        std::regex_match(v.buildDate, std::regex("[A-Z][a-z]{2} [ 0-9][0-9] [0-9]{4} [0-9]{2}:[0-9]{2}:[0-9]{2}")))
        << v.buildDate;
    // account@host:path of the source tree.
    EXPECT_TRUE(std::regex_match(v.sourceTree, std::regex("[^@]+@[^:]+:/.+"))) << v.sourceTree;
    EXPECT_EQ(v.GetVersionString(false), "This is ImagePump, version 1.8.1b16 beta. Build date: " + v.buildDate);
    EXPECT_EQ(v.GetVersionString(true), "This is ImagePump, version 1.8.1 build 16 beta. Source tree: " + v.sourceTree +
                                            ", compiler: " + v.compiler + ". Build date: " + v.buildDate);
}

TEST(OstraVersionInfo, BuildTypeTextsAndEmptyFields)
{
    const std::pair<int, const char*> table[] = {{0, "debug"},   {1, "hotfix"},       {2, "beta"},
                                                 {3, "release"}, {7, "build type 7"}, {-1, "build type -1"}};
    for (const auto& row : table)
    {
        OstraVersionInfo v;
        v.buildType = row.first;
        EXPECT_EQ(v.GetBuildTypeAsText(), row.second);
    }
    OstraVersionInfo empty;
    EXPECT_EQ(empty.GetVersionString(true),
              "This is , version 0.0.0 build 0 debug. Source tree: , compiler: . Build date: ");
    EXPECT_EQ(empty.GetVersionString(false), "This is , version 0.0.0b0 debug. Build date: ");
}
