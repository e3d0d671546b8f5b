#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "lut/ZRlut.h"
#include "lut/ZRlutCache.h"
#include "tests/lut/LutTestSupport.h"

// The caches are process-wide: each test looks only at the files of its own
// directory and switches the flags off again when it ends.
namespace
{

typedef ZRlut<unsigned short> Lut16;

const char* const kDumpPrefix = "DBG: ZRlutCache<T>::dump:   ";

class LutCacheTest : public ::testing::Test
{
protected:
    void SetUp() override { LutLogCapture::instance().clear(); }
    void TearDown() override
    {
        ZRlut<unsigned short>::enableLutCache(false);
        ZRlut<unsigned long>::enableLutCache(false);
        ZRlut<float>::enableLutCache(false);
    }
    LutLogCapture& log() { return LutLogCapture::instance(); }

    // A one-channel table of four entries, all holding the given value, written
    // long before it is read.
    std::string makeFile(const std::string& name, int value)
    {
        const std::string file = dir.file(name);
        writeTextFile(file, tableText(value));
        settle(file);
        return file;
    }

    static std::string tableText(int value)
    {
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += std::to_string(i) + " " + std::to_string(value) + "\n";
        return text;
    }

    // Gives the file a modification time that many seconds from now: an hour ago
    // as a file written then has.
    static void stamp(const std::string& file, long seconds = -3600)
    {
        struct timespec times[2];
        ASSERT_EQ(::clock_gettime(CLOCK_REALTIME, &times[1]), 0);
        times[1].tv_sec += seconds;
        times[0] = times[1];
        ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    }
    static void settle(const std::string& file) { stamp(file); }

    int cachedCount(const std::string& file)
    {
        const std::vector<std::string> names = cachedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), file));
    }

    // How often the file itself was read since the log was cleared.
    int diskReads(const std::string& file)
    {
        return log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk.");
    }

    // The file names in the cache, front to back, as the dump shows them.
    std::vector<std::string> cachedNames()
    {
        log().clear();
        gLutCacheU16.dump();
        std::vector<std::string> names;
        for (const std::string& line : log().lines())
        {
            if (line.compare(0, std::string(kDumpPrefix).size(), kDumpPrefix) != 0)
                continue;
            const std::size_t open = line.find('\'');
            const std::string name = line.substr(open + 1, line.size() - open - 2);
            if (name.compare(0, dir.path().size(), dir.path()) == 0)
                names.push_back(name);
        }
        return names;
    }

    LutTempDir dir;
};

TEST_F(LutCacheTest, OffByDefault)
{
    const std::string file = makeFile("a.lut", 5);
    Lut16 lut(1, 4);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(lut.getValue(0, 3), 5);
    EXPECT_TRUE(cachedNames().empty());
}

TEST_F(LutCacheTest, HitIsServedFromMemory)
{
    Lut16::enableLutCache(true);
    const std::string file = makeFile("a.lut", 5);
    Lut16 first(1, 4);
    ASSERT_FALSE(first.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache miss."), 1);
    EXPECT_EQ(first.getValue(0, 2), 5);

    log().clear();
    Lut16 second(1, 4);
    ASSERT_FALSE(second.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 1);
    EXPECT_EQ(diskReads(file), 0);
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump:   1 4 '" + file + "'"), 1);
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_EQ(second.getValue(0, i), first.getValue(0, i));

    // the target never shares storage with the cache
    second.setValue(0, 0, 99);
    Lut16 third(1, 4);
    ASSERT_FALSE(third.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(third.getValue(0, 0), 5);
}

TEST_F(LutCacheTest, LeastRecentlyUsedIsEvicted)
{
    Lut16::enableLutCache(true);
    std::vector<std::string> files;
    for (int i = 1; i <= 18; ++i)
        files.push_back(makeFile("f" + std::to_string(i) + ".lut", i));

    Lut16 lut(1, 4);
    for (int i = 0; i < 16; ++i)
        ASSERT_FALSE(lut.readFile(files[i], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    ASSERT_FALSE(lut.readFile(files[1], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    ASSERT_FALSE(lut.readFile(files[16], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());

    std::vector<std::string> names = cachedNames();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[0], files[16]);
    EXPECT_EQ(names[1], files[1]);
    EXPECT_EQ(std::count(names.begin(), names.end(), files[0]), 0);

    ASSERT_FALSE(lut.readFile(files[17], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    names = cachedNames();
    ASSERT_EQ(names.size(), 16u);
    EXPECT_EQ(names[0], files[17]);
    EXPECT_EQ(std::count(names.begin(), names.end(), files[2]), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), files[1]), 1);
    EXPECT_EQ(names.back(), files[3]);
}

TEST_F(LutCacheTest, DimensionsMustMatchWithoutAdjust)
{
    Lut16::enableLutCache(true);
    const std::string file = makeFile("a.lut", 5);
    Lut16 lut(1, 4);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());

    Lut16 deeper(1, 8);
    deeper.setValue(0, 0, 3);
    deeper.setName("target");
    log().clear();
    ErrorValue err = deeper.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE);
    ASSERT_TRUE(err.isError());
    EXPECT_EQ(err.getMsg(), "ZRlut<T>::readFile: Cannot read lut '" + file + "'.");
    EXPECT_EQ(log().count("ERR: ZRlutCache<T>::copyLutData: Error reading lut '" + file +
                          "': Expected 8 entries, but has 4.."),
              1);
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFile: Cannot read lut '" + file + "'."), 1);
    EXPECT_EQ(deeper.getDepth(), 8u);
    EXPECT_EQ(deeper.getValue(0, 0), 0);
    EXPECT_EQ(deeper.getName(), "");

    ZR3ChanLut<unsigned short> wider(4);
    log().clear();
    EXPECT_TRUE(wider.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("ERR: ZRlutCache<T>::copyLutData: Error reading lut '" + file +
                          "': Incorrect number of channels.."),
              1);

    // with adjusting the target takes the cached dimensions
    Lut16 adjusted(3, 100);
    ASSERT_FALSE(adjusted.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(adjusted.getNoOfChan(), 1u);
    EXPECT_EQ(adjusted.getDepth(), 4u);
    EXPECT_EQ(adjusted.getValue(0, 3), 5);
}

TEST_F(LutCacheTest, UnreadableFileStillEvicts)
{
    Lut16::enableLutCache(true);
    Lut16 lut(1, 4);
    std::vector<std::string> files;
    for (int i = 0; i < 16; ++i)
    {
        files.push_back(makeFile("f" + std::to_string(i) + ".lut", i));
        ASSERT_FALSE(lut.readFile(files.back(), Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    }
    const std::string missing = dir.file("missing.lut");
    log().clear();
    EXPECT_TRUE(lut.readFile(missing, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("ERR: ZRlutCache<T>::copyLutData: Error reading lut '" + missing + "': Error reading lut " +
                          missing + ".."),
              1);
    const std::vector<std::string> names = cachedNames();
    EXPECT_EQ(names.size(), 15u);
    EXPECT_EQ(std::count(names.begin(), names.end(), files[0]), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), missing), 0);
}

TEST_F(LutCacheTest, NamesAreComparedLiterally)
{
    Lut16::enableLutCache(true);
    const std::string file = makeFile("Case.lut", 5);
    const std::string upper = makeFile("CASE.lut", 6);
    const std::string viaDot = dir.path() + "/./Case.lut";
    Lut16 lut(1, 4);
    for (const std::string& name : {file, upper, viaDot})
        ASSERT_FALSE(lut.readFile(name, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(cachedNames(), (std::vector<std::string>{viaDot, upper, file}));
}

TEST_F(LutCacheTest, EachElementTypeHasItsOwnCache)
{
    ZRlut<unsigned long>::enableLutCache(true);
    ZRlut<float>::enableLutCache(true);
    const std::string file = makeFile("a.lut", 5);
    ZRlut<unsigned long> ul(1, 4);
    ASSERT_FALSE(ul.readFile(file, ZRlut<unsigned long>::LUT_AUTO, ZRlut<unsigned long>::LUT_FROM_CACHE).isError());
    ZRlut<float> fl(1, 4);
    ASSERT_FALSE(fl.readFile(file, ZRlut<float>::LUT_AUTO, ZRlut<float>::LUT_FROM_CACHE).isError());

    log().clear();
    EXPECT_FALSE(ul.readFile(file, ZRlut<unsigned long>::LUT_AUTO, ZRlut<unsigned long>::LUT_FROM_CACHE).isError());
    EXPECT_EQ(ul.getValue(0, 1), 5u);
    EXPECT_FALSE(fl.readFile(file, ZRlut<float>::LUT_AUTO, ZRlut<float>::LUT_FROM_CACHE).isError());
    EXPECT_EQ(fl.getValue(0, 1), 5.0f);
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 2);
    EXPECT_EQ(diskReads(file), 0);
    EXPECT_TRUE(cachedNames().empty());

    // the 16-bit cache is still off
    log().clear();
    Lut16 lut(1, 4);
    EXPECT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk since cache is disabled."), 1);
    EXPECT_TRUE(cachedNames().empty());
}

TEST_F(LutCacheTest, ConcurrentRequestsGetWholeCopies)
{
    Lut16::enableLutCache(true);
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i)
        files.push_back(makeFile("t" + std::to_string(i) + ".lut", 100 + i));
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                Lut16 lut(1, 4);
                for (int round = 0; round < 50; ++round)
                {
                    const int f = (t + round) % 4;
                    if (lut.readFile(files[f], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError())
                        ++failures[t];
                    for (unsigned long i = 0; i < 4; ++i)
                        if (lut.getValue(0, i) != 100 + f)
                            ++failures[t];
                }
            });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(failures, std::vector<int>(8, 0));
    EXPECT_EQ(cachedNames().size(), 4u);
}

// A file that is not the one its entry was read from is read again, however
// it changed, and from then on served from memory; one that is gone fails.
TEST_F(LutCacheTest, AFileThatChangedIsReadAgain)
{
    struct Case
    {
        const char* what;
        // Changes the file, which holds 5s; the value it holds afterwards.
        std::function<int(const std::string&)> change;
    };
    const Case cases[] = {
        {"rewritten in place with as many bytes",
         [](const std::string& file)
         {
             writeTextFile(file, tableText(7));
             settle(file);
             return 7;
         }},
        {"replaced under its name",
         [](const std::string& file)
         {
             writeTextFile(file + ".new", tableText(8));
             settle(file + ".new");
             EXPECT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
             return 8;
         }},
        {"rewritten in place and given its old time back",
         [](const std::string& file)
         {
             struct stat before;
             EXPECT_EQ(::stat(file.c_str(), &before), 0);
             writeTextFile(file, tableText(9));
             const struct timespec times[2] = {before.st_atim, before.st_mtim};
             EXPECT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
             return 9;
         }},
        {"removed",
         [](const std::string& file)
         {
             EXPECT_EQ(std::remove(file.c_str()), 0);
             return -1;
         }},
    };
    Lut16::enableLutCache(true);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string file = makeFile(std::string("changed ") + c.what + ".lut", 5);
        Lut16 lut(1, 4);
        ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
        ASSERT_EQ(lut.getValue(0, 3), 5);

        const int now = c.change(file);
        log().clear();
        const ErrorValue read = lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE);
        EXPECT_EQ(diskReads(file), 1);
        if (now < 0)
        {
            EXPECT_TRUE(read.isError());
            EXPECT_EQ(cachedCount(file), 0);
            continue;
        }
        ASSERT_FALSE(read.isError()) << read.getMsg();
        for (unsigned long i = 0; i < 4; ++i)
            EXPECT_EQ(lut.getValue(0, i), now) << i;

        log().clear();
        Lut16 again(1, 4);
        ASSERT_FALSE(again.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
        EXPECT_EQ(diskReads(file), 0);
        EXPECT_EQ(again.getValue(0, 3), now);
    }
}

// A file read in the moments after it was written could be written again with
// the same time stamps: it is read again at the next request, until it was
// read long enough after its last write.
TEST_F(LutCacheTest, AFileJustWrittenIsReadAgain)
{
    Lut16::enableLutCache(true);
    const std::string file = dir.file("fresh.lut");
    writeTextFile(file, tableText(5));
    // Just written as the file times tell, however slowly this test runs on.
    stamp(file, 3600);
    Lut16 lut(1, 4);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());

    log().clear();
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(diskReads(file), 1);
    EXPECT_EQ(lut.getValue(0, 3), 5);

    settle(file);
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    log().clear();
    ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(diskReads(file), 0);
    EXPECT_EQ(cachedCount(file), 1);
}

TEST_F(LutCacheTest, DumpOfAnEmptyCache)
{
    ZRlutCache<float> cache;
    cache.dump();
    EXPECT_EQ(log().lines(), std::vector<std::string>{"DBG: ZRlutCache<T>::dump: Contents of lut cache:"});
}

} // namespace
