/*
 * Checks how maps share reference-counted data: a map that is copied, assigned or merged points at
 * the same MetaDatum objects as its source, and modify splits off a private clone when a datum has
 * other holders. The tests read refCount and compare addresses to tell sharing from copying, then
 * look at the values. A datum is a heap object that passes to a map with add and goes away when
 * its last holder lets go. Two tests repeat this from several threads at once.
 */
#include "foundation/MetaData/MetaDataMap.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace
{
// The result belongs to nobody until a map's add takes it over, so hand it on at once.
MetaDatum* datum(const std::string& id, int v)
{
    return new MetaDatum(id, boost::any(v));
}

// Throws boost::bad_any_cast when the datum holds something other than an int, such as the empty
// datum.
int value(const MetaDatum& d)
{
    return boost::any_cast<int>(d.datum());
}
} // namespace

TEST(MetaDatum, CopyAssignAndOrder)
{
    MetaDatum a("name", boost::any(std::string("x")));
    MetaDatum b(a);
    EXPECT_EQ("name", b.identifier());
    // The count tells how many maps hold the object, so it is not copied along with the identifier
    // and value.
    EXPECT_EQ(0, b.refCount());
    EXPECT_FALSE(b.empty());
    b.clear();
    EXPECT_TRUE(b.empty());
    EXPECT_EQ("", b.identifier());
    b = a;
    EXPECT_EQ("x", boost::any_cast<std::string>(b.datum()));

    MetaDatum upper("Z", boost::any()), lower("a", boost::any()), prefix("ab", boost::any()),
        longer("abc", boost::any());
    // Order is by byte value: 'Z' (0x5a) comes before 'a' (0x61), and a prefix before the longer
    // string.
    EXPECT_TRUE(upper < lower);
    EXPECT_TRUE(prefix < longer);
    EXPECT_FALSE(longer < prefix);
    MetaDatum idOnly("id", boost::any());
    // Emptiness depends on the value alone; having an identifier does not make a datum non-empty.
    EXPECT_TRUE(idOnly.empty());
}

TEST(MetaDataMap, AbsentIdentifierGivesTheEmptyDatum)
{
    MetaDataMap m;
    EXPECT_EQ(0u, m.count("nothing"));
    EXPECT_TRUE(m.get("nothing").empty());
    EXPECT_EQ("", m.get("nothing").identifier());
    // Asking to modify an absent identifier must not insert an entry: the size is still 0 below.
    EXPECT_TRUE(m.modify("nothing").empty());
    m.add(nullptr);
    EXPECT_EQ(0u, m.size());
}

TEST(MetaDataMap, CopiesShareUntilModified)
{
    MetaDataMap source;
    source.add(datum("frame", 1));
    MetaDataMap copy;
    copy = source;
    const MetaDatum* shared = &source.get("frame");
    EXPECT_EQ(shared, &copy.get("frame"));
    EXPECT_EQ(2, shared->refCount());

    // Two maps hold the datum, so modify clones it for copy: the old object drops from 2 holders
    // to 1 and the clone starts with 1.
    MetaDatum& mine = copy.modify("frame");
    EXPECT_NE(shared, &mine);
    EXPECT_EQ(shared, &source.get("frame"));
    EXPECT_EQ(1, shared->refCount());
    EXPECT_EQ(1, mine.refCount());
    EXPECT_EQ("frame", mine.identifier());
    EXPECT_EQ(1, value(mine));
    mine.setDatum(boost::any(2));
    EXPECT_EQ(1, value(source.get("frame")));
    EXPECT_EQ(2, value(copy.get("frame")));

    // Not shared: modify hands out the datum itself.
    EXPECT_EQ(&mine, &copy.modify("frame"));

    MetaDataMap constructed(source);
    EXPECT_EQ(&source.get("frame"), &constructed.get("frame"));
    EXPECT_EQ(2, source.get("frame").refCount());
}

TEST(MetaDataMap, AddReplacesTheFirstDatum)
{
    MetaDataMap m;
    m.add(datum("a", 1));
    MetaDataMap other;
    other = m;
    // The old datum still belongs to other, so replacing it in m may only drop m's reference and
    // must leave value 1 readable there.
    MetaDatum* second = datum("a", 2);
    m.add(second);
    EXPECT_EQ(1u, m.count("a"));
    EXPECT_EQ(second, &m.get("a"));
    EXPECT_EQ(1, value(other.get("a")));
    EXPECT_EQ(1, other.get("a").refCount());

    // Adding the datum that already stands first changes nothing.
    m.add(second);
    EXPECT_EQ(1, second->refCount());
    EXPECT_EQ(2, value(m.get("a")));
}

TEST(MetaDataMap, MergeAppendsAndKeepsOwnFirst)
{
    MetaDataMap a, b;
    a.add(datum("id", 1));
    b.add(datum("id", 2));
    b.add(datum("only_b", 3));
    // The list for "id" in a becomes 1, 2, and "only_b" is shared with b rather than cloned, hence
    // its count of 2.
    a.merge(b);
    EXPECT_EQ(2u, a.count("id"));
    EXPECT_EQ(1, value(a.get("id")));
    EXPECT_EQ(3, value(a.get("only_b")));
    EXPECT_EQ(2, b.get("only_b").refCount());

    // add replaces only the first datum of a longer list.
    a.add(datum("id", 5));
    EXPECT_EQ(2u, a.count("id"));
    EXPECT_EQ(5, value(a.get("id")));

    // Merging a map into itself neither loops nor corrupts it.
    a.merge(a);
    // The list was 5, 2 before the self-merge and is 5, 2, 5, 2 after it.
    EXPECT_EQ(4u, a.count("id"));
    a.clear();
    EXPECT_EQ(0u, a.size());
    EXPECT_EQ(1, b.get("only_b").refCount());
}

TEST(MetaDataMap, AssignmentKeepsIdentifiersOnlyTheTargetHolds)
{
    MetaDataMap source, target;
    source.add(datum("shared", 1));
    target.add(datum("shared", 9));
    target.add(datum("own", 5));
    target = source;
    EXPECT_EQ(2u, target.size());
    EXPECT_EQ(&source.get("shared"), &target.get("shared"));
    EXPECT_EQ(5, value(target.get("own")));

    // Assigning lists that already share data must not free them on the way.
    MetaDataMap again;
    again = target;
    // The second assignment swaps a reference for the same one, so the holders stay source, target
    // and again: 3, not 4.
    again = target;
    EXPECT_EQ(3, source.get("shared").refCount());
}

TEST(MetaDataMap, AllIdentifierInByteOrder)
{
    MetaDataMap m;
    for (const char* id : {"b", "a", "B", "ab", "A"})
        m.add(datum(id, 0));
    std::vector<std::string> expected = {"A", "B", "a", "ab", "b"};
    EXPECT_EQ(expected, m.allIdentifier());
}

TEST(MetaDataMap, CopiesInOtherThreadsKeepCountsRight)
{
    MetaDataMap source;
    source.add(datum("frame", 7));
    const MetaDatum* shared = &source.get("frame");
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&source]()
            {
                for (int i = 0; i < 2000; ++i)
                {
                    MetaDataMap local;
                    local = source;
                    MetaDataMap second(local);
                    // Every third round clones the datum through modify, so the write lands in
                    // second and the shared value stays 7.
                    if (i % 3 == 0)
                        second.modify("frame").setDatum(boost::any(i));
                }
            });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(shared, &source.get("frame"));
    EXPECT_EQ(1, shared->refCount());
    EXPECT_EQ(7, value(*shared));
}

namespace
{
// Atomic because values are destroyed in three threads at once.
std::atomic<int> liveTracked(0);

// A value that counts its living copies, so a datum deleted twice or never shows.
struct Tracked
{
    Tracked() { ++liveTracked; }
    Tracked(const Tracked&) { ++liveTracked; }
    ~Tracked() { --liveTracked; }
};
} // namespace

// A map assigned from a map of another lineage takes that map's mutex, while its old data are
// still shared with maps of the old lineage in other threads: the counts must stay right anyway.
TEST(MetaDataMap, DataSharedAcrossLineagesAreFreedExactlyOnce)
{
    const int kSets = 20000;
    {
        std::vector<MetaDataMap> sources(kSets), firsts, seconds, others(kSets);
        for (int i = 0; i < kSets; ++i)
        {
            sources[i].add(new MetaDatum("x", boost::any(Tracked())));
            others[i].add(new MetaDatum("x", boost::any(Tracked())));
        }
        // Each sources[i] datum now has three holders, one in each vector. The three threads below
        // drop one each, and whichever comes last must delete it.
        firsts = sources;
        seconds = sources;
        std::thread assign(
            [&]()
            {
                // The threads work on different map objects, so only the data and their counts are
                // contended, not the maps themselves.
                for (int i = 0; i < kSets; ++i)
                    firsts[i] = others[i];
            });
        std::thread clearSeconds(
            [&]()
            {
                for (int i = 0; i < kSets; ++i)
                    seconds[i].clear();
            });
        for (int i = 0; i < kSets; ++i)
            sources[i].clear();
        assign.join();
        clearSeconds.join();
        for (int i = 0; i < kSets; ++i)
        {
            ASSERT_EQ(1u, firsts[i].count("x"));
            EXPECT_EQ(&firsts[i].get("x"), &others[i].get("x"));
            EXPECT_EQ(2, others[i].get("x").refCount());
        }
    }
    // The vectors are gone with the block above. A leaked datum leaves this above 0, a double
    // delete pushes it below.
    EXPECT_EQ(0, liveTracked.load());
}
