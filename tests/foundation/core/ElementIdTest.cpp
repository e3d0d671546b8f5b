/*
 * Pins down the hash that identifies an element by type and name. Each character of the two joined
 * texts is added after multiplying by 33, and comparison uses the resulting number alone. The hash
 * is stored, so changing a field requires a call to hash().
 */
#include "foundation/ElementId.h"

#include <gtest/gtest.h>

#include <map>

TEST(ElementId, HashAndText)
{
    ElementIdHashedString empty("", "");
    ElementIdHashedString def;
    // Two empty strings leave the start value 5381, while a default object keeps 0 and therefore
    // differs.
    EXPECT_EQ(5381u, empty.getHash());
    EXPECT_EQ(0u, def.getHash());
    EXPECT_TRUE(def < empty);
    EXPECT_NE(def, empty);

    ElementIdHashedString ab("A", "b");
    EXPECT_EQ(5381ull * 33 * 33 + 65 * 33 + 98, ab.getHash());
    EXPECT_EQ("ElementID(A:b)", ab.asText());

    // Characters above 127 count as negative (signed) bytes.
    ElementIdHashedString high("", "\xE9");
    EXPECT_EQ(5381ull * 33 + 0xE9 - 256, high.getHash());

    // Wraps modulo 2^64.
    ElementIdHashedString longId(std::string(40, 'z'), "n");
    uint64_t h = 5381;
    for (char c : std::string(40, 'z') + "n")
        h = h * 33 + static_cast<uint64_t>(c);
    EXPECT_EQ(h, longId.getHash());
}

TEST(ElementId, CopyKeepsHashAndRehashFollowsChanges)
{
    ElementIdHashedString id("Blur", "blur1");
    id.m_hash = 77; // a copy does not recompute
    ElementIdHashedString copy(id);
    EXPECT_EQ(77u, copy.getHash());
    copy.hash();
    EXPECT_EQ(ElementIdHashedString("Blur", "blur1").getHash(), copy.getHash());
    // Until hash() runs, the object still compares by its old name.
    copy.m_name = "blur2";
    copy.hash();
    EXPECT_EQ(ElementIdHashedString("Blur", "blur2").getHash(), copy.getHash());
}

TEST(ElementId, SplitsOfOneTextCollideInMaps)
{
    // Both join to "abc", so the map sees one key and the second write replaces the first.
    ElementIdHashedString a("ab", "c"), b("a", "bc");
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    std::map<ElementIdHashedString, int> m;
    m[a] = 1;
    m[b] = 2;
    EXPECT_EQ(1u, m.size());
    EXPECT_EQ(2, m[a]);
}
