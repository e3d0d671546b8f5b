/*
 * Checks natural name ordering, the splitting of paths into stem and number, and the directory
 * scan that groups image files into sequence records. The scan tests fill a scratch directory
 * through touch, run SequenceListRetriever through scan, and compare the returned records by
 * prefix, frame range and digit count. Records are picked by index, so these tests also pin the
 * order in which the scan reports them. The natural order decides which files become neighbours,
 * and the checks on a run then decide whether it is split, reported or dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ImageInput/SequenceListRetriever.h"
#include "ImageInput/natural_sort.h"
#include "tests/support/TestFiles.h"

using Kivo::SequenceListRetriever;

namespace
{
// The name may contain subdirectories, as in "shots/B/b_0001.kvo", so the parent directories are
// created first. The content is a single "x", which shows that the scan goes by file names and not
// by image data.
void touch(const testsupport::ScratchDir& dir, const std::string& name)
{
    std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
    testsupport::writeFile(dir.file(name), "x");
}

// Pads with zeros on the left up to width: numbered("clip_", 10, 4, ".dpx") gives "clip_0010.dpx".
// The comparison with the digit count comes before the subtraction, because the unsigned
// difference would wrap to a huge length when the number is wider than width.
std::string numbered(const std::string& stem, int n, int width, const std::string& ext)
{
    std::string digits = std::to_string(n);
    return stem + std::string(width > static_cast<int>(digits.size()) ? width - digits.size() : 0, '0') + digits + ext;
}

// An error is reported with EXPECT, so the records collected so far still reach the caller, and
// every test that scans also checks that the scan gave no error.
std::vector<ImageBrowserOutput> scan(const std::string& dir, const std::string& filter = "")
{
    std::vector<ImageBrowserOutput> out;
    ErrorValue e = SequenceListRetriever::addToSequenceList(dir, out, filter);
    EXPECT_FALSE(e.isError()) << e.getMsg();
    return out;
}
} // namespace

TEST(NaturalSort, DigitRunsCompareByValue)
{
    natural_sort<> less;
    EXPECT_TRUE(less("clip_9.dpx", "clip_10.dpx"));
    EXPECT_FALSE(less("clip_10.dpx", "clip_9.dpx"));
    // Leading zeros do not change the value, so neither name is less than the other and the two
    // count as equivalent.
    EXPECT_FALSE(less("clip_01.dpx", "clip_1.dpx"));
    EXPECT_FALSE(less("clip_1.dpx", "clip_01.dpx"));
    EXPECT_TRUE(less("a", "b"));
    // Out of tokens: equivalent.
    EXPECT_FALSE(less("clip_1", "clip_1.dpx"));
    EXPECT_FALSE(less("clip_1.dpx", "clip_1"));
    // Runs longer than ten digits still order by value.
    EXPECT_TRUE(less("f_99999999999.dpx", "f_100000000000.dpx"));
    // Leading zeros must not make a number look bigger, so the padded run still comes first.
    EXPECT_TRUE(less("f_0099999999999.dpx", "f_100000000000.dpx"));
    EXPECT_TRUE(less.compare("9", "10"));
}

TEST(SequenceScan, KnownTypesAndNumbers)
{
    EXPECT_TRUE(SequenceListRetriever::isKnownImageType(".JPG"));
    EXPECT_TRUE(SequenceListRetriever::isKnownImageType(".kvo"));
    // The dot belongs to the extension, while upper and lower case make no difference.
    EXPECT_FALSE(SequenceListRetriever::isKnownImageType("jpg"));
    EXPECT_FALSE(SequenceListRetriever::isKnownImageType(""));
    // Empty text counts as a number, so a caller that needs at least one digit has to test for
    // emptiness itself.
    EXPECT_TRUE(SequenceListRetriever::isNumberOnly(""));
    EXPECT_TRUE(SequenceListRetriever::isNumberOnly("0123"));
    EXPECT_FALSE(SequenceListRetriever::isNumberOnly("12a"));
}

// The number is the run of digits at the end of the name, so "clip_A001" splits into "clip_A" and
// "001", and a letter after the digits leaves it empty. A name without '_' or '.', such as
// "img0001", ends up whole in the number part with an empty stem.
TEST(SequenceScan, PathStemExt)
{
    struct Case
    {
        const char* path;
        const char* stem;
        const char* number;
    } cases[] = {{"/d/clip_0012.dpx", "clip_", "0012"},
                 {"/d/A001C002_100101_R1AB.0000001.kvo", "A001C002_100101_R1AB.", "0000001"},
                 {"/d/clip_A001.dpx", "clip_A", "001"},
                 {"/d/clip_001a.dpx", "clip_001a", ""},
                 {"/d/img0001.tga", "", "img0001"}};
    for (const Case& c : cases)
    {
        std::string parent, stem, number, ext;
        SequenceListRetriever::getPathStemExt(c.path, parent, stem, number, ext);
        EXPECT_EQ(parent, "/d") << c.path;
        EXPECT_EQ(stem, c.stem) << c.path;
        EXPECT_EQ(number, c.number) << c.path;
    }
}

TEST(SequenceScan, GapSplitsIntoTwoRecords)
{
    testsupport::ScratchDir dir("scan-gap");
    for (int i = 1; i <= 10; ++i)
        touch(dir, numbered("clip_", i, 4, ".dpx"));
    // Frame 11 is absent, so frame 12 cannot extend the run 1 to 10 and starts a record of its
    // own.
    touch(dir, "clip_0012.dpx");
    // The text file must not show up, because its extension is not a known image type.
    touch(dir, "notes.txt");
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].getPrefix(), "clip_");
    EXPECT_EQ(out[0].getFirstFrame(), 1);
    EXPECT_EQ(out[0].getLastFrame(), 10);
    EXPECT_EQ(out[0].getDigitsCount(), 4);
    EXPECT_EQ(out[0].getIncrement(), 1);
    EXPECT_EQ(out[0].getPath(), dir.path());
    // The placeholder is repeated once per digit, so four digits give "####".
    EXPECT_EQ(out[0].getFullPath("#"), dir.path() + "/clip_####.dpx");
    EXPECT_EQ(out[1].getFirstFrame(), 12);
    EXPECT_EQ(out[1].getLastFrame(), 12);
    // This form puts the frame range before the placeholders, even when first and last frame are
    // the same.
    EXPECT_EQ(out[1].getSequenceParserFriendlyFullPath("#"), dir.path() + "/clip_12-12####.dpx");
}

// Frame numbers are compared in full: 65535 and 65536 follow each other, 65536 and 131073 do not.
TEST(SequenceScan, FrameNumbersComparedInFull)
{
    testsupport::ScratchDir dir("scan-full");
    touch(dir, "big_065535.dpx");
    touch(dir, "big_065536.dpx");
    // Cut to 16 bits, 65536 and 131073 would become 0 and 1 and look like neighbours, while 65535
    // and 65536 would be torn apart.
    touch(dir, "big_131073.dpx");
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].getFirstFrame(), 65535);
    EXPECT_EQ(out[0].getLastFrame(), 65536);
    EXPECT_EQ(out[1].getFirstFrame(), 131073);
    EXPECT_EQ(out[1].getLastFrame(), 131073);
}

// Nothing here may yield a record, and the scan still reports no error. The img files and "image"
// have no separator in their names, and clip_998 to clip_1000 follow each other by value but mix
// three and four digits.
TEST(SequenceScan, RejectedRuns)
{
    testsupport::ScratchDir dir("scan-reject");
    touch(dir, "img0001.tga");
    touch(dir, "img0002.tga");
    touch(dir, "clip_998.dpx");
    touch(dir, "clip_999.dpx");
    touch(dir, "clip_1000.dpx");
    touch(dir, "image.dpx");
    EXPECT_TRUE(scan(dir.path()).empty());
}

TEST(SequenceScan, SingleFilesAndEquivalentNames)
{
    testsupport::ScratchDir dir("scan-single");
    // Unlike "image.dpx", this name has a '_' and is kept as a single file, with zero digits and
    // frame 0.
    touch(dir, "my_image.dpx");
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getDigitsCount(), 0);
    EXPECT_EQ(out[0].getFirstFrame(), 0);
    EXPECT_EQ(std::string(out[0].getSequenceName().SequenceFullName()), dir.path() + "/my_image.dpx");

    testsupport::ScratchDir dir2("scan-equiv");
    touch(dir2, "clip_1.dpx");
    touch(dir2, "clip_01.dpx");
    out = scan(dir2.path());
    // The two names are equivalent in natural order, so only one of them survives as frame 1.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getFirstFrame(), 1);

    testsupport::ScratchDir dir3("scan-five");
    touch(dir3, "clip_0005.dpx");
    out = scan(dir3.path());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getSequenceParserFriendlyFullPath("#"), dir3.path() + "/clip_5-5####.dpx");
}

TEST(SequenceScan, ExtensionFilterAndCase)
{
    testsupport::ScratchDir dir("scan-case");
    for (int i = 1; i <= 3; ++i)
        touch(dir, numbered("up_", i, 3, ".DPX"));
    for (int i = 1; i <= 2; ++i)
        touch(dir, numbered("t_", i, 3, ".tif"));
    EXPECT_EQ(scan(dir.path()).size(), 2u);
    // The filter ignores case, but the suffix in the record keeps the spelling found on disk.
    std::vector<ImageBrowserOutput> out = scan(dir.path(), ".dpx");
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getSuffix(), ".DPX");
    EXPECT_EQ(out[0].getLastFrame(), 3);

    testsupport::ScratchDir mixed("scan-mixed");
    touch(mixed, "m_001.dpx");
    touch(mixed, "m_002.DPX");
    touch(mixed, "m_003.dpx");
    // Extensions that differ only in case do not join, so each file stands alone although the
    // numbers run from 1 to 3.
    EXPECT_EQ(scan(mixed.path()).size(), 3u);
}

TEST(SequenceScan, SubdirectoriesAndNaturalOrder)
{
    testsupport::ScratchDir dir("scan-tree");
    for (int i = 8; i <= 12; ++i)
        touch(dir, "shots/A/a_" + std::to_string(i) + ".tif");
    touch(dir, "shots/B/b_0001.kvo");
    touch(dir, "shots/B/b_0002.kvo");
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    // a_8 .. a_12: natural order makes them one run, which is rejected because the numbers
    // differ in length (in plain string order a_10-a_12 and a_8-a_9 would be two runs).
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].getPrefix(), "b_");
    out = scan(dir.file("shots/A"));
    EXPECT_TRUE(out.empty());

    std::vector<ImageBrowserOutput> kvo;
    EXPECT_FALSE(SequenceListRetriever::addToSequenceList(dir.file("shots/B"), kvo, ".kvo").isError());
    ASSERT_EQ(kvo.size(), 1u);
    EXPECT_EQ(kvo[0].getLastFrame(), 2);
    // A directory that does not exist gives an empty list and no error, which scan checks as well.
    EXPECT_TRUE(scan(dir.file("missing")).empty());
}

TEST(SequenceScan, LinkCycleEndsTheWalk)
{
    testsupport::ScratchDir dir("scan-cycle");
    touch(dir, "a/s_01.dpx");
    touch(dir, "a/s_02.dpx");
    // The link leads back to the root, so a walk that followed it without end would meet the same
    // two files again under a/loop/a. The single record expected below shows that they are counted
    // once.
    std::filesystem::create_directory_symlink(dir.path(), dir.file("a/loop"));
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    EXPECT_EQ(out.size(), 1u);
}

// A '%' from disk never becomes a format directive of the sequence name.
TEST(SequenceScan, PercentInFileNamesIsHarmless)
{
    testsupport::ScratchDir dir("scan-pct");
    touch(dir, "a%s%n.dpx");
    touch(dir, "b_%s%n.dpx");
    touch(dir, "p%n_0001.dpx");
    touch(dir, "p%n_0002.dpx");
    std::vector<ImageBrowserOutput> out = scan(dir.path());
    // Four files give two records: "a%s%n" has no separator and is dropped, "b_%s%n" is a single
    // file, and the two p%n files form one run.
    ASSERT_EQ(out.size(), 2u);
    for (const ImageBrowserOutput& o : out)
    {
        SequenceName name = o.getSequenceName();
        const int frame = o.getFirstFrame();
        const std::string file = name.getNameOfFrameStr(frame);
        // If any '%' were taken as a directive, the built name would differ from the one on disk
        // and this lookup would fail.
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
    }
    EXPECT_EQ(out[0].getFullPath("#"), dir.path() + "/b_%s%n.dpx");
    EXPECT_EQ(out[1].getFullPath("#"), dir.path() + "/p%n_####.dpx");
}
