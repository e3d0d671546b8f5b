/*
 * Checks the static helpers of SequenceParser, which translate between placeholder names such as
 * "clip_1-10####.dpx", printf patterns and real file names, and expand '$' variables in output
 * paths. A zero-based counter is mapped through the ranges in a name to an image number and then
 * padded to the placeholder width. Most failures are thrown as ErrorValue, though splitting into
 * reel, scene and take returns one. decodeFileName() depends on state left by the last
 * decodePath(), so the order of those two calls matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SequenceParser/SequenceParser.h"

namespace
{
// Runs the call and returns the message of the ErrorValue it throws. If nothing is thrown, the
// fixed text makes the comparison fail readably; other exception types pass through and fail the
// test.
std::string thrownText(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const ErrorValue& e)
    {
        return e.getMsg();
    }
    return "(nothing thrown)";
}
} // namespace

TEST(SequenceParser, IsSimpleNameFindsRun)
{
    std::string placeholders;
    size_t start = 0, end = 0;
    // False means that placeholders were found. start is the index of the last character before
    // the run and end that of the first one after it: in "clip_####.dpx" the '_' at 4 and the '.'
    // at 9.
    EXPECT_FALSE(SequenceParser::isSimpleName("clip_####.dpx", placeholders, start, end));
    EXPECT_EQ(placeholders, "####");
    EXPECT_EQ(start, 4u);
    EXPECT_EQ(end, 9u);

    // The string is filled by reference, so the earlier result is removed before it is used again.
    placeholders.clear();
    EXPECT_TRUE(SequenceParser::isSimpleName("/a/clip_0001.dpx", placeholders, start, end));
    EXPECT_TRUE(SequenceParser::isSimpleName("", placeholders, start, end));
    EXPECT_FALSE(SequenceParser::isSimpleName("####.dpx", placeholders, start, end));
    // With the run at index 0 there is no character before it, and 0 - 1 wraps to npos. Callers
    // must test for that before using start as an index.
    EXPECT_EQ(start, std::string::npos);
    // An extension alone is too short and throws, while the empty name above is accepted as
    // simple.
    EXPECT_EQ(thrownText(
                  []
                  {
                      std::string p;
                      size_t s, e;
                      SequenceParser::isSimpleName(".dpx", p, s, e);
                  }),
              "Filename is too short : '.dpx'.");
}

TEST(SequenceParser, ParseMapsCounterOverRanges)
{
    EXPECT_EQ(SequenceParser::parse("clip_####.dpx", 12), "clip_0012.dpx");
    // Counters start at 0 and run through the ranges in order. 1-10 takes counters 0 to 9, so 12
    // is the third image of 20-30, which is 22.
    EXPECT_EQ(SequenceParser::parse("clip_1-10,20-30####.dpx", 12), "clip_0022.dpx");
    EXPECT_EQ(SequenceParser::parse("clip_1-10####.dpx", 9), "clip_0010.dpx");
    // A name without placeholders comes back unchanged, whatever the counter.
    EXPECT_EQ(SequenceParser::parse("/d/clip_0001.dpx", 5), "/d/clip_0001.dpx");
    // '#' and '@' may be mixed; the run of four gives the width.
    EXPECT_EQ(SequenceParser::parse("img_#@#@.tif", 7), "img_0007.tif");
    // A number without a dash is no range: the 12 is dropped and the counter is used directly.
    EXPECT_EQ(SequenceParser::parse("clip_12####.dpx", 3), "clip_0003.dpx");
    // Digits that touch the placeholders are read as a range even if they look like part of the
    // name. 512-34 starts at 512, so counter 0 gives 512 after "shot".
    EXPECT_EQ(SequenceParser::parse("shot512-34##.dpx", 0), "shot512.dpx");
    EXPECT_EQ(SequenceParser::getImageNumber("clip_1-10,20-30####.dpx", 12), 22);
    EXPECT_EQ(SequenceParser::getImageNumber("clip_####.dpx", 12), 12);
}

TEST(SequenceParser, ParseErrors)
{
    // The range holds ten images, so 9 is the last valid counter. The message counts from 1 and
    // therefore says 11 for counter 10.
    EXPECT_EQ(thrownText([] { SequenceParser::parse("clip_1-10####.dpx", 10); }),
              "Image counter 11 exceeds range as specified in sequence 'clip_1-10####.dpx'");
    EXPECT_EQ(thrownText([] { SequenceParser::parse("clip_##.dpx", 123); }),
              "There are not enough placeholders in the sequence name 'clip_##.dpx'.\n");
    // Passing true lets a number wider than the placeholders through instead of throwing.
    EXPECT_EQ(SequenceParser::parse("clip_##.dpx", 123, true), "clip_123.dpx");
}

TEST(SequenceParser, TokenizeReadsRangesRightToLeft)
{
    std::string name = "clip_1-10,20-30####.dpx";
    // 14 is the '0' of "30", the last character before the placeholders, which is the position
    // isSimpleName() reports as start.
    size_t start = 14;
    std::vector<std::string> t = SequenceParser::tokenize(name, start);
    ASSERT_EQ(t.size(), 4u);
    // Reading backwards puts the end of each range before its beginning and the last range first,
    // so users of the list must walk it from the back to get file order.
    EXPECT_EQ(t[0], "30");
    EXPECT_EQ(t[1], "20");
    EXPECT_EQ(t[2], "10");
    EXPECT_EQ(t[3], "1");
    // start has moved left past the ranges to the '_', so the text up to and including it is the
    // bare prefix.
    EXPECT_EQ(start, 4u);
}

TEST(SequenceParser, NumberOfImages)
{
    // Both ends of a range count: 10 images in 1-10 plus 11 in 20-30.
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("clip_1-10,20-30####.dpx"), 21);
    // Placeholders without a range leave the number open, reported as 0, whereas a plain file name
    // is one image.
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("clip_####.dpx"), 0);
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("clip_0001.dpx"), 1);
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("c_20-11####.dpx"), 10);
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("c_10-1####.dpx"), 2);
    // Neither the drive colon nor the backslashes disturb the search for the range.
    EXPECT_EQ(SequenceParser::getNumberImagesInSequence("D:\\x\\c_1-5###.dpx"), 5);
}

TEST(SequenceParser, PrintfNotation)
{
    EXPECT_EQ(SequenceParser::getPrintfNotation("clip_####.dpx"), "clip_%04d.dpx");
    EXPECT_EQ(SequenceParser::getPrintfNotation("clip_#.dpx"), "clip_%01d.dpx");
    // Only '#' is converted here, and only its last run, so the result differs from parse(), which
    // takes the mixed run as four digits wide.
    EXPECT_EQ(SequenceParser::getPrintfNotation("img_#@#@.tif"), "img_#@%01d@.tif");
    EXPECT_EQ(SequenceParser::getPrintfNotation("img_@@@@.tif"), "");
    EXPECT_EQ(SequenceParser::getPrintfNotation(""), "");
    // A literal '%' must be doubled, since the result is meant to be used as a printf format.
    EXPECT_EQ(SequenceParser::getPrintfNotation("100%_####.dpx"), "100%%_%04d.dpx");
}

TEST(SequenceParser, ReplaceWithPlaceHolders)
{
    EXPECT_EQ(SequenceParser::replaceWithPlaceHolders("clip_%04d.dpx", false), "clip_####.dpx");
    // The flag adds the full range that the width allows, here 0000-9999 for four digits.
    EXPECT_EQ(SequenceParser::replaceWithPlaceHolders("clip_%04d.dpx", true), "clip_0000-9999####.dpx");
    EXPECT_EQ(SequenceParser::replaceWithPlaceHolders("100%%_%02d.dpx", false), "100%_##.dpx");
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("ab", false); }),
              "Invalid sequence name, too short.");
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("clip.dpx", false); }),
              "Cannot find '%' in 'clip.dpx'");
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("clip_%04x.tif", false); }),
              "Cannot find 'd' in 'clip_%04x.tif'");
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("clip_%d.tif", false); }), "Empty range '%d'");
    // The text between '%' and the next 'd' is taken as the width. In ".dpx" that 'd' belongs to
    // the extension, so "4x." is what fails to convert; with ".tif" above there is no 'd' to find.
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("clip_%4x.dpx", false); }),
              "bad_lexical_cast : could not convert '4x.' to int.");
    EXPECT_EQ(thrownText([] { SequenceParser::replaceWithPlaceHolders("clip_%00d.tif", false); }),
              "Bad number of number specifier (0)");
}

TEST(SequenceParser, DecodePathExamples)
{
    // ":1" drops the first directory of the sequence path, so /data/shots/A becomes shots/A. Width
    // and height are joined as 2048x1556.
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$resolution/$seqdir:1/$reel", 2048, 1556, "/out", "R1", "", "",
                                         "/data/shots/A/clip_0001.dpx", ""),
              "/out/2048x1556/shots/A/R1");
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$seqdir", 0, 0, "/out", "", "", "", "/out/seq/a.dpx", ""),
              "/out/out/seq");
    // A sequence file without a directory gives "." and not an empty path element.
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$seqdir", 0, 0, "/out", "", "", "", "a.dpx", ""), "/out/.");
    // The sequence directory loses the part it shares with the parent of the global directory:
    // /out goes and b/c stays.
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$seqdir", 0, 0, "/out/a", "", "", "", "/out/b/c/x.dpx", ""),
              "/out/a/b/c");
    // The drive letter is dropped and backslashes separate directories as well.
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$seqdir/x", 0, 0, "/out", "", "", "", "C:\\shots\\x.dpx", ""),
              "/out/shots/x");
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$scene_$take/$format", 0, 0, "/o", "", "S1", "T2", "", "HD"),
              "/o/S1_T2/HD");
}

// Header texts cannot move the output out of the chosen directory.
TEST(SequenceParser, TemplateValuesAreSanitised)
{
    // Each dot, slash, backslash and line break in these values becomes one underscore, so
    // "../../etc" turns into six underscores and "etc". The slashes written in the template itself
    // remain.
    EXPECT_EQ(SequenceParser::decodePath("$globaldir/$reel/$scene/$take/$format", 0, 0, "/out", "../../etc", "a/b",
                                         "c\\d", "", "x\ny"),
              "/out/______etc/a_b/c_d/x_y");
    // Called for its side effect only: it replaces the path remembered from an earlier test.
    SequenceParser::decodePath("/o", 0, 0, "", "", "", "", "", "");
    // The frame number is removed before cleaning, and the colons of the time code are kept.
    EXPECT_EQ(SequenceParser::decodeFileName("$inputfile$timecode", "/in/..%2f_0001.dpx", "01:00/../x"),
              "__%2f_01:00____x");
}

TEST(SequenceParser, DecodeFileName)
{
    // Sets the path that "$0" and "$1" refer to. They count from the end, so $0 is S2 and $1 is
    // R1.
    SequenceParser::decodePath("/out/R1/S2", 0, 0, "", "", "", "", "", "");
    EXPECT_EQ(SequenceParser::decodeFileName("$1_$0_", "", ""), "R1_S2_");
    EXPECT_EQ(SequenceParser::decodeFileName("$inputfile", "/in/A001_0001.dpx", ""), "A001_");
    // Nothing stands before the frame number, so the variable expands to an empty string.
    EXPECT_EQ(SequenceParser::decodeFileName("$inputfile", "/in/0001.dpx", ""), "");
    EXPECT_EQ(SequenceParser::decodeFileName("$inputfile", "/in/clip_1-10####.dpx", ""), "clip_");
    EXPECT_EQ(SequenceParser::decodeFileName("$inputfile", "/in/####.dpx", ""), "");
    EXPECT_EQ(SequenceParser::decodeFileName("x_$timecode", "", "01:00:00:00"), "x_01:00:00:00");
    // An unexpandable reference stops the ones after it.
    EXPECT_EQ(SequenceParser::decodeFileName("$9_$0", "", ""), "$9_$0");
}

TEST(SequenceParser, Variables)
{
    // The comparison fixes the order of the names as well as their set.
    EXPECT_EQ(SequenceParser::getPathVariables(), (std::vector<std::string>{"$globaldir", "$resolution", "$seqdir",
                                                                            "$reel", "$scene", "$take", "$format"}));
    EXPECT_EQ(SequenceParser::getFileNameVariables(), (std::vector<std::string>{"$inputfile", "$timecode"}));
}

TEST(SequenceParser, ReelSceneTake)
{
    std::string reel, scene, take;
    EXPECT_FALSE(SequenceParser::parseFileNameToReelSceneTake("A001C002_100101_R1AB.dpx", reel, scene, take).isError());
    // With this name form the first two fields together make the reel, and scene and take stay
    // empty.
    EXPECT_EQ(reel, "A001C002_100101");
    EXPECT_EQ(scene, "");
    EXPECT_EQ(take, "");
    // Here the first three fields fill reel, scene and take in turn, and the trailing frame number
    // is ignored.
    EXPECT_FALSE(
        SequenceParser::parseFileNameToReelSceneTake("Reel001_Scene12_Take3_0001.dpx", reel, scene, take).isError());
    EXPECT_EQ(reel, "Reel001");
    EXPECT_EQ(scene, "Scene12");
    EXPECT_EQ(take, "Take3");
    ErrorValue e = SequenceParser::parseFileNameToReelSceneTake("short", reel, scene, take);
    EXPECT_EQ(e.getMsg(), "parseFileNameToReelSceneTake: expected at least 9 characters, got 5");
    // Three fields are already assigned when the fourth, w4-q4, turns up, so the name is refused
    // instead of overwriting one.
    e = SequenceParser::parseFileNameToReelSceneTake("r1-x1_s2-y2_t3-z3_w4-q4_x.dpx", reel, scene, take);
    EXPECT_EQ(e.getMsg(), "Already set reel scene and take but there are some unprocessed underscores.");
    // This name has exactly nine characters, the shortest length accepted.
    EXPECT_FALSE(SequenceParser::parseFileNameToReelSceneTake("ReelA1-x_", reel, scene, take).isError());
}

TEST(SequenceParser, SplitUp)
{
    // Parts come back last first, which is why $0 means the innermost directory. A leading
    // separator adds no empty part, but a doubled one in the middle does.
    EXPECT_EQ(splitUp("/out/R1/S2", "/"), (std::vector<std::string>{"S2", "R1", "out"}));
    EXPECT_EQ(splitUp("a//b", "/"), (std::vector<std::string>{"b", "", "a"}));
    EXPECT_TRUE(splitUp("", "/").empty());
}
