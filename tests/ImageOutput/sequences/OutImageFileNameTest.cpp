#include <string>

#include <gtest/gtest.h>

#include "ImageOutput/OutImageFileName.h"

TEST(OutImageFileName, SetupSplitsTheTemplate)
{
    const struct
    {
        const char* path;
        const char* dir;
        const char* name;
    } rows[] = {{"out/shot_####.dpx", "out/", "shot_####.dpx"},
                {"a\\b\\c.tif", "a/b/", "c.tif"},
                {"c.tif", ".", "c.tif"},
                {"/abs/$reel/", "/abs/$reel/", ""}};
    for (const auto& row : rows)
    {
        OutImageFileName name;
        name.setup(row.path, "/global");
        EXPECT_EQ(name.getOriginalDir(), row.dir) << row.path;
        EXPECT_EQ(name.getOriginalFileName(), row.name) << row.path;
        EXPECT_EQ(name.getGlobalDirectory(), "/global");
    }
}

TEST(OutImageFileName, DecodeExpandsVariablesAndKeepsPlaceholders)
{
    OutImageFileName name;
    name.setup("$globaldir/$reel/$scene-$take/$resolution/$format/$inputfile$timecode_####.dpx", "/renders");
    name.decode(2048, 1556, "R1", "S2", "T3", "/scans/A001_C002_0042.dpx", "16909060", "dpx_10bit");
    EXPECT_EQ(name.getDirectory(), "/renders/R1/S2-T3/2048x1556/dpx_10bit/");
    EXPECT_EQ(name.getFileName(), "A001_C002_16909060_####.dpx");
    EXPECT_FALSE(name.checkExpansion().isError());

    // The directory always ends in "/"; a template without a directory is the current directory.
    OutImageFileName bare;
    bare.setup("frame.####.tif", "");
    bare.decode(10, 10, "", "", "", "", "", "tiff_16bit");
    EXPECT_EQ(bare.getDirectory(), "./");
    EXPECT_EQ(bare.getFileName(), "frame.####.tif");
}

TEST(OutImageFileName, SameValuesKeepTheLastExpansion)
{
    OutImageFileName name;
    name.setup("a/$reel/x_#.dpx", "");
    name.decode(4, 4, "R1", "", "", "in.dpx", "0", "dpx_16bit");
    EXPECT_EQ(name.getDirectory(), "a/R1/");
    // A new template alone does not expand again while the eight values stay the same.
    name.setup("b/$reel/y_#.dpx", "");
    name.decode(4, 4, "R1", "", "", "in.dpx", "0", "dpx_16bit");
    EXPECT_EQ(name.getDirectory(), "a/R1/");
    EXPECT_EQ(name.getFileName(), "x_#.dpx");
    name.decode(4, 4, "R2", "", "", "in.dpx", "0", "dpx_16bit");
    EXPECT_EQ(name.getDirectory(), "b/R2/");
    EXPECT_EQ(name.getFileName(), "y_#.dpx");
}

TEST(OutImageFileName, MetadataCannotMoveFramesOutOfTheOutputRoot)
{
    const struct
    {
        const char* path;
        const char* global;
        const char* reel;
        const char* input;
        const char* root;
        const char* directory; // empty: the expansion is refused
    } rows[] = {
        // Separators, ".." and control characters of values are replaced.
        {"/renders/$reel/f_#.dpx", "", "../../etc", "a.dpx", "/renders/", "/renders/______etc/"},
        {"/renders/$reel/f_#.dpx", "", "a/b\n", "a.dpx", "/renders/", "/renders/a_b_/"},
        {"$globaldir/$reel/f_#.dpx", "/g", "R1", "a.dpx", "/g/", "/g/R1/"},
        // The input file's directory is not a value that gets replaced: it must stay below the root.
        {"$globaldir/$seqdir/f_#.dpx", "/g", "R1", "/scans/r1/a.dpx", "/g/", "/g/scans/r1/"},
        {"$globaldir/$seqdir/f_#.dpx", "/g", "R1", "../../../etc/a.dpx", "/g/", ""},
        {"out/$seqdir/f_#.dpx", "", "R1", "../../x/a.dpx", "out/", ""},
        // A template that begins with a variable may name any place that does not climb.
        {"$seqdir/f_#.dpx", "", "R1", "/scans/r1/a.dpx", "", "/scans/r1/"},
        {"$seqdir/f_#.dpx", "", "R1", "../up/a.dpx", "", ""},
        // Climbing that the template itself writes is the configuration, not metadata.
        {"../renders/$reel/f_#.dpx", "", "R1", "a.dpx", "../renders/", "../renders/R1/"},
    };
    for (const auto& row : rows)
    {
        OutImageFileName name;
        name.setup(row.path, row.global);
        name.decode(8, 8, row.reel, "", "", row.input, "0", "dpx_16bit");
        EXPECT_EQ(name.getRootDirectory(), row.root) << row.path << " " << row.input;
        ErrorValue check = name.checkExpansion();
        if (*row.directory)
        {
            EXPECT_FALSE(check.isError()) << row.path << " " << row.input << ": " << check.getMsg();
            EXPECT_EQ(name.getDirectory(), row.directory) << row.path << " " << row.input;
        }
        else
        {
            EXPECT_TRUE(check.isError()) << row.path << " " << row.input << " -> " << name.getDirectory();
            EXPECT_NE(check.getMsg().find("lies outside the output root"), std::string::npos) << check.getMsg();
        }
    }
}
