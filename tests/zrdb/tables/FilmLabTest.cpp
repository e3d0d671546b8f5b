// Film stocks and laboratories: a key and a unique name each.
#include "../support/ZrdbTest.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"

#include <tinyxml.h>

using namespace zrtest;

namespace
{

// Builds a record for either table, since both records have the same two fields. A key of 0 means
// that no key is chosen, so the database assigns one on insert.
template <typename Table>
typename Table::Record entry(const std::string& name, int pkey)
{
    typename Table::Record r;
    r.pkey = pkey;
    r.name = name;
    return r;
}

// Runs the same steps on any table with a key and a unique name. Both arguments must be the same
// table reached through two connections, and it must start empty, because the steps insert the
// fixed keys 1 and 2 and count exactly two rows.
template <typename Table>
void renameAndCompare(Table& table, Table& other)
{
    ASSERT_FALSE(table.insertRecord(entry<Table>("Vision3 500T", 1)).isError());
    ASSERT_FALSE(table.insertRecord(entry<Table>("Eterna", 2)).isError());
    std::vector<typename Table::Record> cached;
    ASSERT_FALSE(table.getRecords(cached, db::ColumnList(table.pkey, "", 0), true).isError());
    ASSERT_EQ(cached.size(), 2u);
    EXPECT_FALSE(table.recordHasChanged(cached[0]));

    typename Table::Record renamed = cached[0];
    renamed.name = "Vision3 250D";
    EXPECT_TRUE(table.recordHasChanged(renamed));
    // The rename goes through the other connection, so the first one can notice it only by
    // comparing its cached record with the stored row.
    ASSERT_FALSE(other.updateRecord(renamed).isError());
    EXPECT_TRUE(table.recordHasChanged(cached[0]));
    std::vector<typename Table::Record> now;
    ASSERT_FALSE(table.getRecords(now, db::ColumnList(table.pkey, "", 0), true).isError());
    ASSERT_EQ(now.size(), 2u);
    EXPECT_EQ(now[0].name, "Vision3 250D");
    EXPECT_EQ(now[1].name, "Eterna");

    // A key that no row has, with a name stored under another key.
    EXPECT_TRUE(table.recordHasChanged(entry<Table>("Eterna", 9)));
    // With key 0 no key can collide, so the error can only come from the name "Eterna", which row
    // 2 already holds.
    ErrorValue err = table.insertRecord(entry<Table>("Eterna", 0));
    EXPECT_EQ(err.getCode(), 2);
}

} // namespace

// The second object has a connection of its own, which makes it act as another client of the same
// database.
TEST_P(Tables, FilmStocksRenamedByAnotherClient)
{
    std::unique_ptr<TableDb> other = backend->second();
    renameAndCompare(db().filmstocks, other->filmstocks);
}

TEST_P(Tables, LaboratoriesRenamedByAnotherClient)
{
    std::unique_ptr<TableDb> other = backend->second();
    renameAndCompare(db().laboratories, other->laboratories);
}

TEST_P(Tables, FilmStocksAndLaboratoriesFromXml)
{
    TiXmlDocument doc;
    // The two laboratories have a film stock between them. The import has to step over it and
    // still find both, taking 0 for the missing key and an empty text for the missing name.
    doc.Parse("<x><laboratories name=\"Lab A\"/><filmstocks pkey=\"3\" name=\"F\"/><laboratories pkey=\"7\"/></x>");
    TiXmlHandle root = TiXmlHandle(&doc).FirstChildElement("x");
    std::vector<tbl_laboratories::Record> labs;
    std::vector<tbl_filmstocks::Record> films;
    ASSERT_FALSE(db().laboratories.importXml(labs, root.FirstChildElement("laboratories")).isError());
    ASSERT_FALSE(db().filmstocks.importXml(films, root.FirstChildElement("filmstocks")).isError());
    ASSERT_EQ(labs.size(), 2u);
    EXPECT_EQ(labs[0].pkey, 0);
    EXPECT_EQ(labs[0].name, "Lab A");
    EXPECT_EQ(labs[1].pkey, 7);
    EXPECT_EQ(labs[1].name, "");
    ASSERT_EQ(films.size(), 1u);
    EXPECT_EQ(films[0].pkey, 3);
    EXPECT_EQ(films[0].name, "F");
}
