/*
 * Checks helpers for time stamps, environment lookups, timing, running averages, file sizes, and
 * path and name handling. Where many inputs share one rule, a table pairs each input with its
 * expected result and a loop names the failing entry. The first and third tests change environment
 * variables and leave them changed, so code that runs later in the same process sees the new TZ,
 * HOME, USER and OSTRA_VERSION.
 */
#include "foundation/kivoutil.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <pwd.h>
#include <unistd.h>

TEST(TimeAndEnvironment, TimeStampPadsFields)
{
    // With the zone set to UTC, local time equals the fields given to timegm(), so the expected
    // text holds on a machine in any zone. tzset() makes the C library take up the new value.
    setenv("TZ", "UTC", 1);
    tzset();
    struct tm t = {};
    // tm_year counts from 1900 and tm_mon from 0, so month 2 prints as 03.
    t.tm_year = 2009 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 8;
    t.tm_min = 5;
    t.tm_sec = 9;
    long when = static_cast<long>(timegm(&t));
    EXPECT_EQ("2009.03.07 08:05:09", getKivoTimeStamp(when));
}

TEST(TimeAndEnvironment, TimeStr)
{
    EXPECT_EQ("", getTimeStr(nullptr));
    EXPECT_EQ("abc", getTimeStr("abc"));
    EXPECT_EQ(4u, getTimeStr("%Y").size());
    // A text of 10001 characters comes back empty, not cut short.
    std::string huge(10001, 'x');
    EXPECT_EQ("", getTimeStr(huge.c_str()));
}

TEST(TimeAndEnvironment, HomeUserAndBranch)
{
    setenv("HOME", "/some/home", 1);
    EXPECT_EQ("/some/home", as_get_home_directory());
    // Without HOME the directory comes from the password entry of the effective user. An account
    // may have no entry, for instance in a container, and then there is nothing to compare.
    unsetenv("HOME");
    struct passwd* pw = getpwuid(geteuid());
    if (pw && pw->pw_dir)
    {
        EXPECT_EQ(pw->pw_dir, as_get_home_directory());
    }

    setenv("USER", "grader", 1);
    EXPECT_EQ("grader", asGetUserName());
    unsetenv("USER");
    // getlogin() returns null when the process has no login terminal, so the expected name is
    // worked out at run time with the same fallback.
    const char* login = getlogin();
    EXPECT_EQ(login ? std::string(login) : std::string("UnknownUser"), asGetUserName());

    unsetenv("OSTRA_VERSION");
    EXPECT_EQ("UnknownBranch", asGetNightlyBuildBranch());
    setenv("OSTRA_VERSION", "release-3", 1);
    EXPECT_EQ("release-3", asGetNightlyBuildBranch());
}

TEST(Bench, NotStartedGivesMinusOneAndRestartStarts)
{
    Kivo::Bench b(Kivo::Bench::NOCLEAR);
    EXPECT_EQ(-1, b.diff_sec());
    EXPECT_EQ(-1, b.diff_msec());
    EXPECT_EQ(-1, b.diff_usec());
    // The restart variant still answers -1 because there was no start, but it starts the clock, so
    // the next call gives a real difference.
    EXPECT_EQ(-1, b.diff_msec_restart());
    EXPECT_GE(b.diff_msec_restart(), 0);
    b.setInvalid();
    EXPECT_EQ(-1, b.diff_usec());
    // The text variant behaves alike: it reports the missing start once and leaves the clock
    // running.
    EXPECT_EQ("Bench not initialized", b.time_string_restart());
    EXPECT_GE(b.diff_usec(), 0);

    Kivo::Bench started(Kivo::Bench::CLEAR);
    EXPECT_GE(started.diff_sec(), 0);
    Kivo::sleepMs(3);
    // A sleep may last longer than asked but not shorter, so only the lower bound of 3 ms, or 3000
    // microseconds, is checked.
    EXPECT_GE(started.diff_usec(), 3000);
    std::string t = started.time_string_restart();
    // Twelve characters with a colon at index 2 and a dot at index 8 leave three digits' room
    // after the dot, as in 00:00:00.003. The ASSERT guards the index accesses below.
    ASSERT_EQ(12u, t.size());
    EXPECT_EQ(':', t[2]);
    EXPECT_EQ('.', t[8]);
}

TEST(MovingAverage, AddValueAndRestart)
{
    // The first value becomes the average as it is; the second is blended in: 0.5 * 10 + 0.5 * 20
    // = 15.
    Kivo::MovingAverage m(0.5);
    m.addValue(10);
    m.addValue(20);
    EXPECT_EQ(15, m.getMovingAverage());
    EXPECT_EQ(10, m.getMinValue());
    EXPECT_EQ(20, m.getMaxValue());
    EXPECT_EQ(20, m.getLastValue());
    EXPECT_EQ(15, m.getTotalAverage());
    EXPECT_EQ(2u, m.getValueCnt());

    // restart() sets the count to 0, so the total average is NaN. The old minimum stays readable
    // until the next value, which then replaces both minimum and maximum.
    m.restart();
    EXPECT_EQ(0u, m.getValueCnt());
    EXPECT_TRUE(std::isnan(m.getTotalAverage()));
    EXPECT_EQ(10, m.getMinValue());
    m.addValue(7);
    EXPECT_EQ(7, m.getMinValue());
    EXPECT_EQ(7, m.getMaxValue());
}

TEST(MovingAverage, SerializeAndDeserialize)
{
    EXPECT_EQ("0:0:0:0:0.1:0:0", Kivo::MovingAverage(0.1).serialize());

    Kivo::MovingAverage m(0.5);
    m.addValue(0.5);
    m.addValue(25);
    // The fields are moving average, last, maximum, minimum, factor, sum and count. The average is
    // 0.5 * 0.5 + 0.5 * 25 = 12.75 and the sum 25.5. Stored texts depend on this order.
    EXPECT_EQ("12.75:25:25:0.5:0.5:25.5:2", m.serialize());

    Kivo::MovingAverage big(0.1);
    big.addValue(1e6);
    big.addValue(3.14159);
    // Numbers are written with six significant digits: 0.9 * 1e6 + 0.1 * 3.14159 is 900000.314159
    // but is stored as 900000, and the sum becomes 1e+06. The factor is thus the weight of the new
    // value, and a round trip loses digits.
    EXPECT_EQ("900000:3.14159:1e+06:3.14159:0.1:1e+06:2", big.serialize());

    Kivo::MovingAverage back(big.serialize());
    EXPECT_EQ(900000, back.getMovingAverage());
    EXPECT_EQ(3.14159, back.getLastValue());
    EXPECT_EQ(1e6, back.getMaxValue());
    EXPECT_EQ(3.14159, back.getMinValue());
    EXPECT_EQ(2u, back.getValueCnt());
    EXPECT_EQ(big.serialize(), back.serialize());

    Kivo::MovingAverage other(0.3);
    // The factor is part of the text, so the 0.3 given to the constructor is overwritten with 0.5.
    other.deserialize(m.serialize());
    EXPECT_EQ(m.serialize(), other.serialize());
    EXPECT_EQ(0.5, other.getMinValue());

    // Short or garbled texts must not fail.
    Kivo::MovingAverage odd(0.2);
    // Reading stops at the first field that is no number, which keeps the 5 before it; the empty
    // text then changes nothing.
    odd.deserialize("5:x");
    odd.deserialize("");
    EXPECT_EQ(5, odd.getMovingAverage());
}

TEST(SystemUtilities, FloorLog2)
{
    // Zero and negative input give 0, and values between powers of two round down, so 1025 gives
    // 10 like 1024.
    const std::pair<int, int> cases[] = {
        {1, 0}, {0, 0}, {-5, 0}, {2, 1}, {3, 1}, {1024, 10}, {1025, 10}, {(1 << 24) - 1, 23}, {(1 << 25) - 1, 25}};
    for (const auto& c : cases)
        EXPECT_EQ(c.second, floor_log2(c.first)) << c.first;
}

TEST(SystemUtilities, FileBytesLeftAndSize)
{
    FILE* f = std::tmpfile();
    ASSERT_NE(nullptr, f);
    std::fputs("hello", f);
    // The read position is put in the middle, since the check must leave it where it was; a caller
    // in the middle of a file would otherwise lose its place.
    std::fseek(f, 2, SEEK_SET);
    EXPECT_TRUE(Kivo::fbytesleft(f));
    EXPECT_EQ(2, std::ftell(f));
    std::fseek(f, 0, SEEK_END);
    EXPECT_FALSE(Kivo::fbytesleft(f));
    EXPECT_EQ(5, std::ftell(f));

    long long size = -1;
    EXPECT_FALSE(Kivo::getFileSize(f, &size).isError());
    EXPECT_EQ(5, size);
    // A null file counts as size 0 and is no error; the 5 left from the previous call shows that
    // the result is written. A null result pointer is accepted too.
    EXPECT_FALSE(Kivo::getFileSize(nullptr, &size).isError());
    EXPECT_EQ(0, size);
    EXPECT_FALSE(Kivo::getFileSize(f, nullptr).isError());
    std::fclose(f);

    try
    {
        // In contrast to getFileSize(), a null file throws here. FAIL() is reached only if no
        // exception comes.
        Kivo::fbytesleft(nullptr);
        FAIL();
    }
    catch (ErrorValue& ev)
    {
        EXPECT_EQ("fbytesfleft() file = NULL.", ev.getMsg());
    }
}

TEST(SystemUtilities, ClockSleepAndMisc)
{
    long t0 = Kivo::GetSysTimeInMS();
    EXPECT_GE(t0, 0);
    Kivo::sleepMs(0);
    // A negative time has to return; taken as an unsigned number it would block the test for a
    // very long time.
    Kivo::sleep(-1);
    Kivo::sleepMs(2);
    EXPECT_GE(Kivo::GetSysTimeInMS(), t0);
    EXPECT_EQ("C:\\x", Kivo::cyg2dos("C:\\x"));
    errno = ENOENT;
    EXPECT_STREQ(std::strerror(ENOENT), getLastSystemError());
}

TEST(Paths, FileNameExtensionAndDirectory)
{
    EXPECT_EQ("file.txt", getFileName("dir\\sub\\file.txt"));
    EXPECT_EQ("", getFileName("dir/"));
    EXPECT_EQ("file.txt", getFileName("file.txt"));
    EXPECT_EQ("", getFileName(static_cast<const char*>(nullptr)));

    // A dot counts only after the last separator, so a.b/c has no extension, while the leading dot
    // of .profile does start one. Results are in lower case.
    const std::pair<const char*, const char*> ext[] = {
        {"a.b/c", ""}, {"IMG.DPX", "dpx"},  {"dir/.x", "x"}, {".profile", "profile"},
        {"name.", ""}, {"a\\b.TIF", "tif"}, {"noext", ""}};
    for (const auto& c : ext)
        EXPECT_EQ(c.second, getFileExtension(c.first)) << c.first;

    // A bare name gives "." but an empty path stays empty. Only one slash is taken off, so ab//cd
    // leaves ab/, and the root keeps its slash.
    const std::pair<const char*, const char*> dirs[] = {{"/a/b/c.txt", "/a/b"}, {"c.txt", "."}, {"/c.txt", "/"},
                                                        {"a/c.txt", "a"},       {"./x", "."},   {"ab/", "ab"},
                                                        {"ab//cd", "ab/"},      {"", ""},       {"a\\b", "a"}};
    for (const auto& c : dirs)
        EXPECT_EQ(c.second, stripPath(c.first)) << c.first;

    std::string p = "a\\b\\c";
    // The string is changed in place and the return value is the number of replacements.
    EXPECT_EQ(2, replaceBackslashes(p));
    EXPECT_EQ("a/b/c", p);
    EXPECT_TRUE(Kivo::isAbsolutePath("/x"));
    EXPECT_FALSE(Kivo::isAbsolutePath("\\x"));
    EXPECT_FALSE(Kivo::isAbsolutePath(""));
    EXPECT_TRUE(Kivo::isRelativePath(""));
    EXPECT_TRUE(Kivo::isRelativePath("x/y"));
}

TEST(Paths, SplitOff)
{
    struct Case
    {
        const char *path, *result, *left;
    };
    // The function returns the name and leaves the directory in its argument. Relative directories
    // gain a leading "./", except "..", and absolute ones stay as they are.
    const Case names[] = {
        {"x", "", "x"},
        {"ab", "ab", "."},
        {"a/b.dpx", "b.dpx", "./a"},
        {"/x/b.dpx", "b.dpx", "/x"},
        {"../b.dpx", "b.dpx", ".."},
        {"a\\b.dpx", "b.dpx", "./a"},
        {"dir/", "", "./dir"},
        {"/b.dpx", "b.dpx", "/"},
    };
    for (const Case& c : names)
    {
        std::string p = c.path;
        EXPECT_EQ(c.result, splitOffFileName(p)) << c.path;
        EXPECT_EQ(c.left, p) << c.path;
    }
    // The dot and the extension are removed from the argument, whose backslashes become slashes:
    // a\b.Tif leaves a/b. Without an extension the path is unchanged.
    const Case exts[] = {
        {"dir.old/IMG.DPX", "dpx", "dir.old/IMG"},
        {"x", "", "x"},
        {"a.b/c", "", "a.b/c"},
        {"a\\b.Tif", "tif", "a/b"},
    };
    for (const Case& c : exts)
    {
        std::string p = c.path;
        EXPECT_EQ(c.result, splitOffFileExtension(p)) << c.path;
        EXPECT_EQ(c.left, p) << c.path;
    }
}

TEST(Paths, ReplaceFileExtension)
{
    struct Case
    {
        const char *path, *list, *ext, *result;
    };
    // The list names the extensions that may be replaced, ignoring case; an empty list allows any.
    // A path without an extension gets the new one, shot.cin is not listed and stays, and an empty
    // new extension removes the old one together with its dot.
    const Case cases[] = {
        {"shot.DPX", "dpx,tif", "jpg", "shot.jpg"},
        {"shot.cin", "dpx,tif", "jpg", "shot.cin"},
        {"shot", "dpx,tif", "jpg", "shot.jpg"},
        {"a.tif", "", "dpx", "a.dpx"},
        {"a.tif", "", ".dpx", "a.dpx"},
        {"a", "", "dpx", "a.dpx"},
        {"a.b/c", "", "dpx", "a.b/c.dpx"},
        {"x.TIF", ".Tif", "", "x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, replaceFileExtension(c.path, c.list, c.ext)) << c.path << " " << c.list;
}

TEST(Paths, CatDirectory)
{
    struct Case
    {
        const char *dir, *part, *result;
    };
    // One separator is put at the join, and at most one slash is dropped from each side: a/ and /b
    // give a/b, but a// and b keep the double slash. An empty part adds no slash.
    const Case cases[] = {
        {"", "x", "x"},       {"/", "x", "/x"},    {"a/", "/b", "a/b"},   {"a", "", "a"},
        {"", "", ""},         {"/", "", "/"},      {"", "/", "/"},        {"/", "/", "/"},
        {"a//", "b", "a//b"}, {"a\\", "b", "a/b"}, {"a", "b/c", "a/b/c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.result, as_cat_directory(c.dir, c.part)) << c.dir << " + " << c.part;
}

TEST(Paths, NaturalOrder)
{
    // Only the sign of a comparison has a meaning, so results are reduced to -1, 0 or 1 before
    // they are compared.
    auto sign = [](int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); };
    struct Case
    {
        const char *a, *b;
        int cmp, casecmp;
    };
    // Digit runs compare as numbers, so img2 precedes img10, but after a point they compare digit
    // by digit: 1.5 follows 1.10 because 5 is greater than 1. Runs of spaces equal one space, and
    // spaces at the ends are ignored.
    const Case cases[] = {
        {"img2", "img10", -1, -1}, {"img010", "img10", 1, 1},
        {"a b", "a   b", 0, 0},    {" abc", "abc ", 0, 0},
        {"ABC", "abc", -1, 0},     {"file1.10", "file1.9", -1, -1},
        {"1.5", "1.10", 1, 1},     {"a", "ab", -1, -1},
        {"ab", "a", 1, 1},         {"", "", 0, 0},
        {"x1.25", "x1.2", 1, 1},   {"a b", "ab", -1, -1},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.cmp, sign(Kivo::as_strnatcmp(c.a, c.b))) << c.a << " vs " << c.b;
        EXPECT_EQ(c.casecmp, sign(Kivo::as_strnatcasecmp(c.a, c.b))) << c.a << " vs " << c.b;
        // Swapping the arguments must flip the sign, as a sort using this order needs.
        EXPECT_EQ(-c.cmp, sign(Kivo::as_strnatcmp(c.b, c.a))) << c.b << " vs " << c.a;
    }
}
