/*
 * Tests how lookup tables are read through the caches kept for each element type, judging by table
 * values, returned errors and lines in the process log. A test writes small tables into its
 * scratch directory, switches a cache on and reads the files into table objects. The order of the
 * entries is found by dumping the cache and parsing the logged lines; this clears the log first,
 * so messages have to be counted before the names are fetched. The expectations rest on a capacity
 * of sixteen entries, listed from most to least recently used.
 */
#include <gtest/gtest.h>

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

// The three blanks at the end matter: they match the lines that list an entry, while the heading
// and the hit and miss messages have a single blank there.
const char* const kDumpPrefix = "DBG: ZRlutCache<T>::dump:   ";

class LutCacheTest : public ::testing::Test
{
protected:
    // The capture lives as long as the process, so lines from an earlier test would otherwise be
    // counted in this one.
    void SetUp() override { LutLogCapture::instance().clear(); }
    void TearDown() override
    {
        // Each flag belongs to an element type, not to an object, and would carry over into the
        // next test. All three are reset whichever of them the test used.
        ZRlut<unsigned short>::enableLutCache(false);
        ZRlut<unsigned long>::enableLutCache(false);
        ZRlut<float>::enableLutCache(false);
    }
    LutLogCapture& log() { return LutLogCapture::instance(); }

    // A one-channel table of four entries, all holding the given value.
    std::string makeFile(const std::string& name, int value)
    {
        const std::string file = dir.file(name);
        writeTextFile(file, tableText(value));
        return file;
    }

    // A one-channel table of that many entries, all holding the given value.
    static std::string tableText(int value, int entries = 4)
    {
        std::string text;
        // One line per entry with index and value: for value 5 the text is "0 5", "1 5", "2 5", "3
        // 5".
        for (int i = 0; i < entries; ++i)
            text += std::to_string(i) + " " + std::to_string(value) + "\n";
        return text;
    }

    // Clears the log on the way, because it fetches the names from a new dump.
    int cachedCount(const std::string& file)
    {
        const std::vector<std::string> names = cachedNames();
        return static_cast<int>(std::count(names.begin(), names.end(), file));
    }

    // How often the file itself was read since the log was cleared.
    int diskReads(const std::string& file)
    {
        // Compares the whole line, so a read made while the cache is disabled does not count here:
        // its message goes on after "from disk".
        return log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk.");
    }

    // The file names in the cache, front to back, as the dump shows them.
    std::vector<std::string> cachedNames()
    {
        // Leaves only the lines of this dump to parse. Whatever was logged before is lost to later
        // counts.
        log().clear();
        gLutCacheU16.dump();
        std::vector<std::string> names;
        for (const std::string& line : log().lines())
        {
            if (line.compare(0, std::string(kDumpPrefix).size(), kDumpPrefix) != 0)
                continue;
            const std::size_t open = line.find('\'');
            // Takes the text between the quotes: the length leaves out all up to the opening
            // quote, that quote and the closing one. For a line ending in 'ab', the size is open +
            // 4 and the length 2.
            const std::string name = line.substr(open + 1, line.size() - open - 2);
            // Entries of other directories can stem from other tests, as the cache is shared by
            // the process.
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
    // Asking for the cache is not enough while the flag is off: the read succeeds from disk and
    // adds no entry.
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
    // Counted before anything fetches the cached names, since that would clear the log.
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache miss."), 1);
    EXPECT_EQ(first.getValue(0, 2), 5);

    log().clear();
    Lut16 second(1, 4);
    ASSERT_FALSE(second.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 1);
    EXPECT_EQ(diskReads(file), 0);
    // The hit logs a dump of its own, as no dump was asked for here. An entry line shows the
    // channels, the depth and the quoted name.
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump:   1 4 '" + file + "'"), 1);
    for (unsigned long i = 0; i < 4; ++i)
        EXPECT_EQ(second.getValue(0, i), first.getValue(0, i));

    // the target never shares storage with the cache
    second.setValue(0, 0, 99);
    // Reads the file again after the second table was changed; a value of 99 here would mean that
    // the change had reached the cached data.
    Lut16 third(1, 4);
    ASSERT_FALSE(third.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(third.getValue(0, 0), 5);
}

// Eighteen files against sixteen places: a hit must protect an old entry, and each further miss
// must push out the one at the back.
TEST_F(LutCacheTest, LeastRecentlyUsedIsEvicted)
{
    Lut16::enableLutCache(true);
    std::vector<std::string> files;
    for (int i = 1; i <= 18; ++i)
        files.push_back(makeFile("f" + std::to_string(i) + ".lut", i));

    Lut16 lut(1, 4);
    for (int i = 0; i < 16; ++i)
        ASSERT_FALSE(lut.readFile(files[i], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    // After sixteen reads files[0] is the oldest and files[1] the next. This hit moves files[1] to
    // the front, so the miss on files[16] removes files[0] and leaves files[1] second.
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
    // With files[0] gone and files[1] moved up, files[2] was at the back and had to go, which
    // leaves files[3] as the oldest.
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
    // Gives the target a value and a name, so that the checks below can tell a cleared table from
    // an untouched one.
    deeper.setValue(0, 0, 3);
    deeper.setName("target");
    log().clear();
    ErrorValue err = deeper.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE);
    ASSERT_TRUE(err.isError());
    // The caller gets only the general message; the reason, 4 entries where 8 were expected, goes
    // to the log.
    EXPECT_EQ(err.getMsg(), "ZRlut<T>::readFile: Cannot read lut '" + file + "'.");
    EXPECT_EQ(log().count("ERR: ZRlutCache<T>::copyLutData: Error reading lut '" + file +
                          "': Expected 8 entries, but has 4.."),
              1);
    EXPECT_EQ(log().count("ERR: ZRlut<T>::readFile: Cannot read lut '" + file + "'."), 1);
    // The failed read keeps the size of the target but clears its values and its name.
    EXPECT_EQ(deeper.getDepth(), 8u);
    EXPECT_EQ(deeper.getValue(0, 0), 0);
    EXPECT_EQ(deeper.getName(), "");

    // The depth of 4 matches the cached table, so the number of channels is the only thing that
    // can be refused.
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
    // Fills all sixteen places, with files[0] as the oldest entry.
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
    // The failed miss took the oldest entry out but put nothing in, so sixteen becomes fifteen.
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
    // Three spellings give three entries, although the one with the dot leads to the same file as
    // the first. The last one read stands in front.
    EXPECT_EQ(cachedNames(), (std::vector<std::string>{viaDot, upper, file}));
}

TEST_F(LutCacheTest, EachElementTypeHasItsOwnCache)
{
    // Only these two types are switched on; the unsigned short cache stays off for the checks at
    // the end.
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
    // Both types log a hit with the same text, so two lines mean one hit in each cache.
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 2);
    EXPECT_EQ(diskReads(file), 0);
    // The dump behind this call covers only the unsigned short cache, which none of the reads
    // above touched.
    EXPECT_TRUE(cachedNames().empty());

    // the 16-bit cache is still off
    log().clear();
    Lut16 lut(1, 4);
    EXPECT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    // The message names the disabled cache as the reason for the disk read, although the file is
    // held by the caches of the other two types.
    EXPECT_EQ(log().count("DBG: ZRlut<T>::readFile: Reading lut '" + file + "' from disk since cache is disabled."), 1);
    EXPECT_TRUE(cachedNames().empty());
}

// Eight threads read four files in turn while the cache is filling. Each file holds one value
// throughout, so a copy mixed from two tables would show as a wrong entry.
TEST_F(LutCacheTest, ConcurrentRequestsGetWholeCopies)
{
    Lut16::enableLutCache(true);
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i)
        files.push_back(makeFile("t" + std::to_string(i) + ".lut", 100 + i));
    // One counter per thread: no two threads write the same element, and the main thread reads
    // them only after joining, so no lock is needed.
    std::vector<int> failures(8, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&, t]
            {
                Lut16 lut(1, 4);
                for (int round = 0; round < 50; ++round)
                {
                    // The offset t makes threads start on different files. Thread 3 in round 2
                    // takes file 5 % 4 = 1 and expects 101 in all entries.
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
    // Threads may ask for the same file at the same time, yet each file ends up with one entry.
    EXPECT_EQ(cachedNames().size(), 4u);
}

// Once cached, a file is served as it was read, whatever happened to it on disk
// since: a hit that moves its entry to the front and reads nothing. A request
// without adjusting must still match the dimensions of the first read.
TEST_F(LutCacheTest, AFileChangedAfterItWasCachedIsServedAsItWasRead)
{
    struct Case
    {
        const char* what;
        // Changes the file, which holds four 5s.
        std::function<void(const std::string&)> change;
    };
    // Covers a change that keeps the length, a new file under the old name, a new number of
    // entries and no file at all. The lambdas capture nothing; they can call tableText because it
    // is static.
    const Case cases[] = {
        {"rewritten in place with as many bytes", [](const std::string& file) { writeTextFile(file, tableText(7)); }},
        {"replaced under its name",
         [](const std::string& file)
         {
             writeTextFile(file + ".new", tableText(8));
             EXPECT_EQ(std::rename((file + ".new").c_str(), file.c_str()), 0);
         }},
        {"rewritten with eight entries", [](const std::string& file) { writeTextFile(file, tableText(9, 8)); }},
        {"removed", [](const std::string& file) { EXPECT_EQ(std::remove(file.c_str()), 0); }},
    };
    Lut16::enableLutCache(true);
    const std::string other = makeFile("other.lut", 3);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The description is part of the name, so each case starts with a file that is not cached
        // yet.
        const std::string file = makeFile(std::string("changed ") + c.what + ".lut", 5);
        Lut16 lut(1, 4);
        ASSERT_FALSE(lut.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
        // Puts another entry in front, so that the later hit has to move the file to show up
        // first.
        ASSERT_FALSE(lut.readFile(other, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());

        c.change(file);
        log().clear();
        Lut16 again(1, 4);
        const ErrorValue read = again.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE);
        ASSERT_FALSE(read.isError()) << read.getMsg();
        EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache hit."), 1);
        EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + file + "' cache miss."), 0);
        EXPECT_EQ(diskReads(file), 0);
        for (unsigned long i = 0; i < 4; ++i)
            EXPECT_EQ(again.getValue(0, i), 5) << i;
        const std::vector<std::string> names = cachedNames();
        // Only a lower bound, because the entries of the cases before this one are still in the
        // cache.
        ASSERT_GE(names.size(), 2u);
        EXPECT_EQ(names[0], file);
        EXPECT_EQ(names[1], other);

        // Other dimensions than the cached ones are refused, not read from the file as it is now.
        log().clear();
        // The case with eight entries is the telling one: the file would now fit this table, but
        // the cached four entries decide.
        Lut16 deeper(1, 8);
        EXPECT_TRUE(deeper.readFile(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
        EXPECT_EQ(log().count("ERR: ZRlutCache<T>::copyLutData: Error reading lut '" + file +
                              "': Expected 8 entries, but has 4.."),
                  1);
        EXPECT_EQ(diskReads(file), 0);
        Lut16 adjusted(1, 8);
        ASSERT_FALSE(adjusted.readFileAndAdjust(file, Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
        EXPECT_EQ(adjusted.getDepth(), 4u);
        EXPECT_EQ(adjusted.getValue(0, 3), 5);
        // Neither the refused read nor the adjusting one added a second entry for the file.
        EXPECT_EQ(cachedCount(file), 1);
    }
}

// Hits on files that changed on disk order the list as any hit does, and the
// least recently used entry is the one a miss on a full cache evicts.
TEST_F(LutCacheTest, ChangedFilesKeepTheOrderOfUse)
{
    Lut16::enableLutCache(true);
    std::vector<std::string> files;
    for (int i = 0; i < 18; ++i)
        files.push_back(makeFile("o" + std::to_string(i) + ".lut", i));
    Lut16 lut(1, 4);
    for (int i = 0; i < 16; ++i)
        ASSERT_FALSE(lut.readFile(files[i], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());

    // The file numbered i holds the value i, so 50 or 51 in a later read would come from the disk
    // and not from the cache.
    writeTextFile(files[0], tableText(50));
    writeTextFile(files[1], tableText(51, 8));
    log().clear();
    // Reads the two oldest entries in the order 1, 0, so files[0] ends up in front and files[1]
    // behind it.
    ASSERT_FALSE(lut.readFile(files[1], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(lut.getValue(0, 0), 1);
    ASSERT_FALSE(lut.readFile(files[0], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    EXPECT_EQ(lut.getValue(0, 0), 0);
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + files[0] + "' cache hit."), 1);
    EXPECT_EQ(log().count("DBG: ZRlutCache<T>::dump: Lut '" + files[1] + "' cache hit."), 1);

    // After the two hits come the untouched entries from newest to oldest, 15 down to 2.
    std::vector<std::string> expected{files[0], files[1]};
    for (int i = 15; i >= 2; --i)
        expected.push_back(files[i]);
    EXPECT_EQ(cachedNames(), expected);

    // Two misses on the full cache evict the two entries used least recently.
    ASSERT_FALSE(lut.readFile(files[16], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    ASSERT_FALSE(lut.readFile(files[17], Lut16::LUT_AUTO, Lut16::LUT_FROM_CACHE).isError());
    // Drops files[2] and then files[3], the two at the back. The new files go in front with
    // files[17], read last, as the first.
    expected.pop_back();
    expected.pop_back();
    expected.insert(expected.begin(), {files[17], files[16]});
    EXPECT_EQ(cachedNames(), expected);
}

TEST_F(LutCacheTest, DumpOfAnEmptyCache)
{
    // A cache object of its own, so entries in the process-wide ones cannot appear in its dump.
    // The exact comparison also relies on the log having been cleared before the test.
    ZRlutCache<float> cache;
    cache.dump();
    EXPECT_EQ(log().lines(), std::vector<std::string>{"DBG: ZRlutCache<T>::dump: Contents of lut cache:"});
}

} // namespace
