/*
 * Checks the string helpers and the StringAsList class against small tables of inputs and expected
 * results, mostly edge cases such as empty text, missing matches and repeated separators. The
 * C-style helpers hand out malloc memory that the tests free, while the others return or change
 * std::string objects. StringAsList splits by its own rules, which differ from those of
 * as_strsplit.
 */
#include "foundation/StringAsList.h"
#include "foundation/StringUtil.h"

#include <gtest/gtest.h>

#include <cstdlib>

using Kivo::StringAsList;

TEST(StringUtil, AsprintfBothFormsResolve)
{
    EXPECT_EQ("a 1 b", asprintf("a %d %s", 1, "b"));
    // Long enough to show that the result is not cut to a small fixed buffer.
    std::string big(5000, 'k');
    EXPECT_EQ(big, asprintf("%s", big.c_str()));
    // The cast selects the overload that takes a format; a null format yields an empty string.
    EXPECT_EQ("", asprintf(static_cast<const char*>(nullptr)));

    char* raw = nullptr;
    // This form allocates the buffer, which the caller must free, and returns the length without
    // the terminator: 3 for "4-2".
    int n = asprintf(&raw, "%d-%d", 4, 2);
    ASSERT_EQ(3, n);
    EXPECT_STREQ("4-2", raw);
    std::free(raw);
}

TEST(StringUtil, Strndup)
{
    char* a = as_strndup("abc", 10);
    char* b = as_strndup("abc", 2);
    char* c = as_strndup("abc", 0);
    EXPECT_STREQ("abc", a);
    EXPECT_STREQ("ab", b);
    EXPECT_STREQ("", c);
    std::free(a);
    std::free(b);
    std::free(c);
}

TEST(StringUtil, Replace)
{
    struct Case
    {
        const char *text, *from, *to, *result;
        int count;
    };
    // Matches are taken from left to right without rescanning the inserted text: "aaa" with "aa"
    // to "b" leaves one "a" over, and "a" to "aa" ends after 3 matches. An empty search text
    // matches nothing.
    const Case cases[] = {
        {"aaa", "aa", "b", "ba", 1}, {"aaa", "a", "aa", "aaaaaa", 3}, {"a\\b\\c", "\\", "/", "a/b/c", 2},
        {"abc", "", "x", "abc", 0},  {"", "a", "b", "", 0},
    };
    for (const Case& c : cases)
    {
        std::string t = c.text;
        EXPECT_EQ(c.count, as_strreplace(t, c.from, c.to)) << c.text;
        EXPECT_EQ(c.result, t);
    }
}

TEST(StringUtil, Str2Long)
{
    // The hex prefix counts only at the very start: "  0x10" is read as decimal, stops at the x
    // and gives 0.
    const std::pair<const char*, long> cases[] = {
        {"0xff", 255}, {"0XFF", 255}, {"-12", -12}, {"12abc", 12}, {"", 0}, {"  0x10", 0}, {"  42", 42},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.second, as_str2long(c.first)) << c.first;
}

TEST(StringUtil, Trim)
{
    std::string blanks = " \t\n ";
    as_strtrim(blanks);
    EXPECT_EQ("", blanks);
    std::string s = "  a b  ";
    std::string l = s, r = s;
    as_strtrim(s);
    as_strtrimleft(l);
    as_strtrimright(r);
    EXPECT_EQ("a b", s);
    EXPECT_EQ("a b  ", l);
    EXPECT_EQ("  a b", r);
}

TEST(StringUtil, Split)
{
    typedef std::vector<std::string> V;
    // The separator comes first. N separators give N + 1 items, so empty text gives one empty
    // item, and an empty separator leaves the text whole.
    EXPECT_EQ((V{"1", "2", "3"}), as_strsplit(".", "1.2.3"));
    EXPECT_EQ((V{"a", ""}), as_strsplit(",", "a,"));
    EXPECT_EQ((V{""}), as_strsplit(",", ""));
    EXPECT_EQ((V{"", "a", "", "b"}), as_strsplit(",", ",a,,b"));
    EXPECT_EQ((V{"a", "b"}), as_strsplit("::", "a::b"));
    EXPECT_EQ((V{"abc"}), as_strsplit("", "abc"));
}

TEST(StringAsList, SetStringAndText)
{
    typedef std::vector<std::string> V;
    struct Case
    {
        const char* text;
        V items;
        const char* back;
    };
    // Here a separator ends an item, so a trailing one adds nothing: "a;b;" has two items, ";" one
    // empty item and "" none.
    const Case cases[] = {
        {"a;b", {"a", "b"}, "a;b"},
        {"a;b;", {"a", "b"}, "a;b"},
        {"a;;b", {"a", "", "b"}, "a;;b"},
        {";", {""}, ""},
        {"", {}, ""},
    };
    for (const Case& c : cases)
    {
        StringAsList list(c.text, ';');
        V items;
        for (int i = 0; i < list.size(); ++i)
            items.push_back(list.getItem(i));
        EXPECT_EQ(c.items, items) << c.text;
        EXPECT_EQ(c.back, list.text());
        EXPECT_EQ(c.items.empty(), list.empty());
    }
    StringAsList empty("", ',');
    EXPECT_EQ("", empty.getItem(-1));
    EXPECT_EQ("", empty.getItem(0));
}

TEST(StringAsList, EditingAndCompare)
{
    StringAsList list("a,b,a", ',');
    StringAsList other("b,c", ',');
    StringAsList common(';'), own(';');
    common.addItem("old");
    // Both outputs are cleared first, so "old" vanishes. Items of list also found in other go to
    // common, the rest to own with duplicates kept.
    list.compare(other, common, own);
    EXPECT_EQ("b", common.text());
    EXPECT_EQ("a;a", own.text());

    EXPECT_TRUE(list.isContained("b"));
    // Only the first match goes: "a,b,a" becomes "b,a".
    list.removeItem("a");
    EXPECT_EQ("b,a", list.text());
    list.removeItem("zz");
    list.addItem("b");
    EXPECT_EQ("b,a,b", list.text());

    StringAsList sum = other + list;
    EXPECT_EQ("b,c,b,a,b", sum.text());
    // Appending a list to itself must stop at the original two items.
    other += other;
    EXPECT_EQ("b,c,b,c", other.text());
    other.clear();
    EXPECT_EQ(0, other.size());
    // The separator survives clear, as the joined text shows.
    other.addItem("x");
    other.addItem("y");
    EXPECT_EQ("x,y", other.text());
}

TEST(StringUtil, HtmlEscape)
{
    EXPECT_EQ("a &amp; b &lt;c&gt; &quot;d&quot; &#39;e&#39;", as_strhtmlescape("a & b <c> \"d\" 'e'"));
    EXPECT_EQ("", as_strhtmlescape(""));
    // Existing entities are not recognised, so escaping twice changes the text again.
    EXPECT_EQ("&amp;amp;", as_strhtmlescape("&amp;"));
}
