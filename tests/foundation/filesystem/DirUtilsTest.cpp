/*
 * Checks the directory helpers against real files and folders, with each test working in its own
 * TempDir. Creating, removing and listing report trouble through a returned ErrorValue,
 * getFileSize throws one, and the exists and find_file calls answer with a plain bool. Several
 * checks pin down input that counts as success although nothing is done, such as null, empty or
 * missing paths.
 */
#include "foundation/FileSystem/DirUtils.h"

#include "FsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace bfs = boost::filesystem;
using fstest::TempDir;

TEST(DirUtils, MakeDirCreatesParentsAndAcceptsWhatExists)
{
    TempDir dir;
    bfs::create_directory(dir / "a");
    // Only "a" exists here, so one call has to create both "b" and "c" below it.
    EXPECT_FALSE(Kivo::makeDir(dir / "a/b/c", 0).isError());
    EXPECT_TRUE(bfs::is_directory(dir / "a/b/c"));
    fstest::writeFile(dir / "plain", "x");
    // An existing regular file is accepted too, so success from makeDir does not prove that the
    // path is a directory.
    EXPECT_FALSE(Kivo::makeDir(dir / "plain", 0).isError());
    EXPECT_FALSE(Kivo::makeDir(std::string(), 0).isError());
    EXPECT_FALSE(Kivo::makeDir(static_cast<char const*>(nullptr), 0).isError());

    ErrorValue ev = Kivo::makeDir(dir / "plain/sub", 0);
    ASSERT_TRUE(ev.isError());
    // rfind with start position 0 can match only at the very front, which makes this a starts-with
    // test. The reason after the dash is left open.
    EXPECT_EQ(ev.getMsg().rfind("makeDir(): Failed to create directory '" + (dir / "plain/sub") + "'.\n  - ", 0), 0u)
        << ev.getMsg();
}

TEST(DirUtils, RemoveDir)
{
    TempDir dir;
    fstest::LogCapture log;
    const std::string missing = dir / "missing";
    EXPECT_FALSE(Kivo::removeDir(missing).isError());
    // Removing what is not there succeeds, and the log tells it apart by its count of 0.
    EXPECT_TRUE(log.contains("remove_directories(" + missing + ") removed 0 dirs and files."));
    EXPECT_TRUE(log.contains("removeDir(" + missing + ") succeeded."));

    bfs::create_directories(dir / "t/u/v");
    fstest::writeFile(dir / "t/u/f", "x");
    fstest::writeFile(dir / "t/g", "x");
    EXPECT_FALSE(Kivo::removeDir(bfs::path(dir / "t")).isError());
    EXPECT_FALSE(bfs::exists(dir / "t"));
    EXPECT_FALSE(Kivo::removeDir(static_cast<char const*>(nullptr)).isError());
}

TEST(DirUtils, SizeAndExistence)
{
    TempDir dir;
    fstest::writeFile(dir / "empty", "");
    fstest::writeFile(dir / "five", "12345");
    EXPECT_EQ(Kivo::getFileSize(dir / "empty"), 0u);
    EXPECT_EQ(Kivo::getFileSize(bfs::path(dir / "five")), 5u);
    try
    {
        // Size 0 is a valid answer for an empty file, so a missing file has to be reported by an
        // exception.
        Kivo::getFileSize(dir / "missing");
        FAIL() << "no exception";
    }
    catch (const ErrorValue& ev)
    {
        EXPECT_EQ(ev.getMsg(), "File not found.");
    }
    EXPECT_TRUE(Kivo::exists(dir.path(), true));
    EXPECT_TRUE(Kivo::exists(dir / "five", true));
    EXPECT_FALSE(Kivo::exists(dir / "missing", true));
    EXPECT_FALSE(Kivo::exists(bfs::path(dir / "missing")));

    // A null name is no file: an answer, not a crash.
    EXPECT_FALSE(Kivo::exists(static_cast<char const*>(nullptr), true));
    EXPECT_THROW(Kivo::getFileSize(static_cast<char const*>(nullptr)), ErrorValue);
}

TEST(DirUtils, GetFileList)
{
    TempDir dir;
    bfs::create_directories(dir / "sub/deeper");
    for (const char* f : {"x.tif", "y.TIF", "z.tiff", "sub/s.tif", "sub/deeper/d.tif"})
        fstest::writeFile(dir / f, "x");

    std::vector<std::string> list;
    // The filter ignores case but compares the whole extension: "TIF" takes x.tif and y.TIF and
    // leaves out z.tiff.
    EXPECT_FALSE(Kivo::getFileList(dir.path(), list, false, "TIF").isError());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list, (std::vector<std::string>{dir / "x.tif", dir / "y.TIF"}));

    list.clear();
    EXPECT_FALSE(Kivo::getFileList(dir.path(), list, true, ".tif").isError());
    std::sort(list.begin(), list.end());
    EXPECT_EQ(list,
              (std::vector<std::string>{dir / "sub/deeper/d.tif", dir / "sub/s.tif", dir / "x.tif", dir / "y.TIF"}));

    // Results are appended, so "kept" stays. A start path that is itself a file is checked against
    // the filter: "tif" rejects z.tiff, and a null filter takes it.
    list = {"kept"};
    EXPECT_FALSE(Kivo::getFileList(dir / "z.tiff", list, false, "tif").isError());
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(Kivo::getFileList(dir / "z.tiff", list, false, nullptr).isError());
    EXPECT_EQ(list.back(), dir / "z.tiff");
    EXPECT_FALSE(Kivo::getFileList(dir / "missing", list, true, nullptr).isError());
    EXPECT_EQ(list.size(), 2u);
}

TEST(DirUtils, FindFile)
{
    TempDir dir;
    bfs::create_directories(dir / "one/two");
    fstest::writeFile(dir / "one/near.txt", "x");
    fstest::writeFile(dir / "one/two/far.txt", "x");
    fstest::writeFile(dir / "top.txt", "x");

    bfs::path found;
    EXPECT_TRUE(Kivo::find_file(dir.path(), "near.txt", found, false));
    EXPECT_EQ(found, bfs::path(dir / "one/near.txt"));
    EXPECT_TRUE(Kivo::find_file(dir.path(), "top.txt", found, false));
    // The search covers the start directory and one level below it, and far.txt lies two levels
    // down.
    EXPECT_FALSE(Kivo::find_file(dir.path(), "far.txt", found, false));
    // With flag false the first level's directory names are not matched.
    EXPECT_FALSE(Kivo::find_file(dir.path(), "one", found, false));
    EXPECT_TRUE(Kivo::find_file(dir.path(), "one", found, true));
    EXPECT_FALSE(Kivo::find_file(dir / "missing", "x", found, false));
    found = "unchanged";
    // An empty name returns true without setting the result, so true alone does not mean that a
    // path was stored.
    EXPECT_TRUE(Kivo::find_file(dir.path(), "", found, false));
    EXPECT_EQ(found, bfs::path("unchanged"));
}
