#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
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

    // A one-channel table of four entries, all holding the given value.
    std::string makeFile(const std::string& name, int value)
    {
        const std::string file = dir.file(name);
        std::string text;
        for (int i = 0; i < 4; ++i)
            text += std::to_string(i) + " " + std::to_string(value) + "\n";
        writeTextFile(file, text);
        return file;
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

    ASSERT_EQ(std::remove(file.c_str()), 0);
    log().clear();
    Lut16 second(1, 4);
    ASSERT_FALSE(second.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 1);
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
    ASSERT_EQ(std::remove(file.c_str()), 0);

    EXPECT_FALSE(ul.readFile(file, ZRlut<unsigned long>::LUT_AUTO, ZRlut<unsigned long>::LUT_FROM_CACHE).isError());
    EXPECT_EQ(ul.getValue(0, 1), 5u);
    EXPECT_FALSE(fl.readFile(file, ZRlut<float>::LUT_AUTO, ZRlut<float>::LUT_FROM_CACHE).isError());
    EXPECT_EQ(fl.getValue(0, 1), 5.0f);
    EXPECT_TRUE(cachedNames().empty());

    // the 16-bit cache is still off
    Lut16 lut(1, 4);
    EXPECT_TRUE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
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

TEST_F(LutCacheTest, DumpOfAnEmptyCache)
{
    ZRlutCache<float> cache;
    cache.dump();
    EXPECT_EQ(log().lines(), std::vector<std::string>{"DBG: ZRlutCache<T>::dump: Contents of lut cache:"});
}

} // namespace
