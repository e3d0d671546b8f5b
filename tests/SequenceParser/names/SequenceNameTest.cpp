/*
 * Checks that SequenceName takes a printf-style file pattern apart into directory, prefix, digit
 * count and postfix, and puts it together again for a given frame. Objects come from parsing a
 * pattern or from ready-made parts, and both routes must give the same file names. A failed parse
 * is reported through the returned ErrorValue and through good(), and the object can be set again
 * afterwards. Literal '%' characters are doubled in the pattern but single in the parts and in the
 * finished names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "SequenceParser/SequenceName.h"

namespace
{
// Building a std::string from a null pointer is undefined, so null becomes a visible text that
// also differs from an empty string.
std::string str(const char* s)
{
    return s ? s : "(null)";
}

// getNameOfFrame() hands over an array the caller must free, hence the unique_ptr for char[],
// which uses delete[]. A refused frame gives null and shows up as "(null)".
std::string frameName(const SequenceName& name, int frame)
{
    std::unique_ptr<char[]> text(name.getNameOfFrame(frame));
    return text ? std::string(text.get()) : std::string("(null)");
}
} // namespace

TEST(SequenceName, FreshObjectIsEmptyAndGood)
{
    SequenceName name;
    EXPECT_TRUE(name.isEmpty());
    EXPECT_TRUE(name.good());
    // Before anything is set the names are null, not empty strings, so callers have to check
    // before using them as text.
    EXPECT_EQ(name.SequenceFullName(), nullptr);
    EXPECT_EQ(name.SequenceBaseName(), nullptr);
    EXPECT_EQ(name.FileNumDigits(), 0);
}

TEST(SequenceName, ParsesPatternWithoutDirectory)
{
    SequenceName name("clip_%04d.dpx", 0);
    ASSERT_TRUE(name.good());
    EXPECT_EQ(str(name.Path()), "");
    EXPECT_EQ(str(name.FilePrefix()), "clip_");
    EXPECT_EQ(name.FileNumDigits(), 4);
    EXPECT_EQ(str(name.FilePostfix()), ".dpx");
    EXPECT_EQ(str(name.SequenceBaseName()), "clip_%04d.dpx");
    EXPECT_EQ(frameName(name, 7), "clip_0007.dpx");
    EXPECT_EQ(name.getNameOfFrameStr(7), "clip_0007.dpx");
}

// One row for the parser test. The error field is itself a printf format that takes the pattern as
// its argument; digits counts only if good is true, and error only if it is false.
struct PatternCase
{
    const char* pattern;
    int flags;
    bool good;
    int digits;
    const char* error;
};

class SequenceNamePatterns : public ::testing::TestWithParam<PatternCase>
{
};

TEST_P(SequenceNamePatterns, ParseResult)
{
    const PatternCase& c = GetParam();
    SequenceName name;
    ErrorValue e = name.set(c.pattern, c.flags);
    EXPECT_EQ(name.good(), c.good);
    EXPECT_EQ(e.isError(), !c.good);
    if (c.good)
        EXPECT_EQ(name.FileNumDigits(), c.digits);
    else
    {
        char expected[512];
        // The pattern goes in as an argument, so its own '%' signs are copied and not interpreted.
        snprintf(expected, sizeof(expected), c.error, c.pattern);
        EXPECT_EQ(e.getMsg(), expected);
        // After a failure the parts are empty strings, not null and not pieces of the rejected
        // pattern.
        EXPECT_EQ(str(name.FilePrefix()), "");
        EXPECT_EQ(str(name.Path()), "");
    }
}

// A minus sign carries over into the digit count, so "%-3d" gives -3. The two "%04x" rows differ
// only in the extension: ".dpx" supplies a 'd' after the '%', ".tif" does not, and the message
// changes with it. The literal with \x03 is split in two because 'd' is a hex digit and would
// otherwise join the escape. The same still image is refused with flags 0 and accepted with 1.
INSTANTIATE_TEST_SUITE_P(
    Table, SequenceNamePatterns,
    ::testing::Values(
        PatternCase{"/a/b/img.%d.tif", 0, true, 1, ""}, PatternCase{"/a/b/img.%05d.tif", 0, true, 5, ""},
        PatternCase{"/a/b/img.%4d.tif", 0, true, 4, ""}, PatternCase{"/a/b/img.%-3d.tif", 0, true, -3, ""},
        PatternCase{"/a/img%0d.tif", 0, false, 0, "format specifier in %s does not specify integer numbers"},
        PatternCase{"/a/img%5.3d.tif", 0, false, 0, "format specifier in %s does not specify integer numbers"},
        PatternCase{"img%04x.dpx", 0, false, 0, "format specifier in %s does not specify integer numbers"},
        PatternCase{"img%04x.tif", 0, false, 0, "missing or invalid format specifier in '%s'"},
        PatternCase{"img%04d_%02d.tif", 0, false, 0, "missing or invalid format specifier in '%s'"},
        PatternCase{"img%\x03"
                    "d.tif",
                    0, false, 0, "missing or invalid format specifier in '%s'"},
        PatternCase{"/a/b/still.dpx", 0, false, 0, "missing format specifier in '%s'"},
        PatternCase{"/a/b/still.dpx", 1, true, 0, ""}));

TEST(SequenceName, SingleFileYieldsItselfForEveryFrame)
{
    SequenceName name("/a/b/still.dpx", SequenceName::AllowSingleFile);
    ASSERT_TRUE(name.good());
    // Without a frame number the whole file name is the prefix and the postfix stays empty.
    EXPECT_EQ(str(name.FilePrefix()), "still.dpx");
    EXPECT_EQ(str(name.FilePostfix()), "");
    EXPECT_EQ(str(name.Path()), "/a/b");
    // Negative frames work here because no number is written; a real pattern refuses them.
    for (int frame : {0, 5, -3})
        EXPECT_EQ(frameName(name, frame), "/a/b/still.dpx");
}

TEST(SequenceName, WindowsSeparatorsSplitAtLastBackslash)
{
    SequenceName name("C:\\shots\\clip_%03d.cin", 0);
    ASSERT_TRUE(name.good());
    // The separator at the split belongs to neither part.
    EXPECT_EQ(str(name.Path()), "C:\\shots");
    EXPECT_EQ(str(name.FilePrefix()), "clip_");
    EXPECT_EQ(str(name.SequenceBaseName()), "clip_%03d.cin");
}

TEST(SequenceName, BuildingAlwaysWritesTheSeparator)
{
    // Building from parts puts a '/' after the directory even when that is empty, giving
    // "/x_%03d.tga". A parsed pattern without a directory gets none, so the two are not
    // interchangeable.
    SequenceName name("", "x_", 3, ".tga");
    EXPECT_TRUE(name.good());
    EXPECT_EQ(str(name.SequenceFullName()), "/x_%03d.tga");
    EXPECT_EQ(str(name.SequenceBaseName()), "x_%03d.tga");

    // Zero digits means no frame number, so prefix and postfix are simply joined.
    SequenceName single("/d", "my_image.dpx", 0, "");
    EXPECT_EQ(str(single.SequenceFullName()), "/d/my_image.dpx");
}

TEST(SequenceName, NegativeDigitsWriteNaturalWidth)
{
    // When building, a negative count writes a plain "%d", so frame 7 has no padding.
    SequenceName built("/d", "c_", -1, ".dpx");
    EXPECT_EQ(str(built.SequenceFullName()), "/d/c_%d.dpx");
    EXPECT_EQ(frameName(built, 7), "/d/c_7.dpx");

    // A parsed "%-3d" keeps its meaning, left-justified in three columns, so 7 is followed by two
    // blanks.
    SequenceName parsed("/d/c_%-3d.dpx", 0);
    EXPECT_EQ(frameName(parsed, 7), "/d/c_7  .dpx");
}

TEST(SequenceName, NegativeFrameRefused)
{
    SequenceName name("clip_%04d.dpx", 0);
    // The two variants refuse differently: null from the pointer version, an empty string from the
    // other.
    EXPECT_EQ(name.getNameOfFrame(-1), nullptr);
    EXPECT_EQ(name.getNameOfFrameStr(-1), "");
}

TEST(SequenceName, DiscRecorderNormalisation)
{
    // The "/./" goes only if the path starts with "dr:", in either case. The third path has the
    // same "/./" and the same flag but stays as it is.
    SequenceName a("dr:/disk/./c_%04d.dpx", SequenceName::NormaliseDiscRecorderPath);
    EXPECT_EQ(str(a.SequenceFullName()), "dr:/disk/c_%04d.dpx");
    SequenceName b("DR:/disk/./C_%04d.dpx", SequenceName::NormaliseDiscRecorderPath);
    EXPECT_EQ(str(b.SequenceFullName()), "DR:/disk/C_%04d.dpx");
    SequenceName c("/x/disk/./c_%04d.dpx", SequenceName::NormaliseDiscRecorderPath);
    EXPECT_EQ(str(c.SequenceFullName()), "/x/disk/./c_%04d.dpx");
}

TEST(SequenceName, CopiesAreDeep)
{
    SequenceName a("/a/clip_%04d.dpx", 0);
    SequenceName b(a);
    SequenceName c;
    c = a;
    // Changing the source after copying would show through in b or c if they shared its buffers.
    a.set("/z/other_%02d.tif", 0);
    EXPECT_EQ(str(b.SequenceFullName()), "/a/clip_%04d.dpx");
    EXPECT_EQ(str(c.FilePrefix()), "clip_");
    // Self-assignment must not free the buffers before reading from them.
    c = c;
    EXPECT_EQ(str(c.FilePrefix()), "clip_");
    // Compares the addresses, not the texts: each object owns its own buffer.
    EXPECT_NE(b.SequenceFullName(), a.SequenceFullName());
}

TEST(SequenceName, FailedParseLeavesObjectUsable)
{
    SequenceName name("bad.dpx", 0);
    EXPECT_FALSE(name.good());
    // A failed parse is neither good nor empty, so isEmpty() cannot stand in for good(). Either
    // set() or clear() leaves this state.
    EXPECT_FALSE(name.isEmpty());
    EXPECT_FALSE(name.set("ok_%02d.dpx", 0).isError());
    EXPECT_TRUE(name.good());
    name.clear();
    EXPECT_TRUE(name.isEmpty());
}

// Parts from disk are never used as printf formats: a '%' in them is doubled in the pattern.
TEST(SequenceName, PercentInPartsFromDiskIsLiteral)
{
    SequenceName name("/data/50%s", "a%s%n_", 4, ".%x.dpx");
    ASSERT_TRUE(name.good());
    // Only the '%' of the frame number stays single. Undoubled, the "%s" and "%n" from the parts
    // would make printf read arguments that were never passed.
    EXPECT_EQ(str(name.SequenceFullName()), "/data/50%%s/a%%s%%n_%04d.%%x.dpx");
    EXPECT_EQ(name.getNameOfFrameStr(12), "/data/50%s/a%s%n_0012.%x.dpx");
    EXPECT_EQ(frameName(name, 12), "/data/50%s/a%s%n_0012.%x.dpx");

    SequenceName single("/d", "a%s%n.dpx", 0, "");
    EXPECT_EQ(single.getNameOfFrameStr(3), "/d/a%s%n.dpx");

    // Parsing the built pattern must undo the doubling and return the original parts.
    SequenceName reparsed(name.SequenceFullName(), 0);
    ASSERT_TRUE(reparsed.good());
    EXPECT_EQ(str(reparsed.Path()), "/data/50%s");
    EXPECT_EQ(str(reparsed.FilePrefix()), "a%s%n_");
    EXPECT_EQ(str(reparsed.FilePostfix()), ".%x.dpx");
    EXPECT_EQ(reparsed.FileNumDigits(), 4);
}
