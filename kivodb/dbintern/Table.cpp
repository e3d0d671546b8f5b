/*
 * Links the columns of a table, searches foreign key paths, adds missing columns to the database
 * and sets up a revision table. buildColumnList() must run once the columns are in place, since
 * findPath() depends on the foreign key list it fills. enableRevisionControl() builds a second
 * Table from clones of the columns, links it with the same buildColumnList() and stores it through
 * the same syncLayout().
 */
#include "kivodb/dbintern/Table.h"

#include "kivodb/db/Logger.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"

#include <algorithm>

namespace dbintern
{

// Keeps the revision table and its three extra columns alive together. The table comes first, so
// it is destroyed last, after the columns that point to it.
struct Table::Revision
{
    std::unique_ptr<Table> table;
    std::unique_ptr<IntColumn> revision;
    std::unique_ptr<DateTimeColumn> timestamp;
    std::unique_ptr<StringColumn> comment;
};

Table::Table(const char* name, DataBase& database, std::string comment)
    : revisionTable(nullptr), revisionColumn(nullptr), revisionTimestampColumn(nullptr), revisionCommentColumn(nullptr),
      mDatabase(&database), mName(name ? name : ""), mComment(std::move(comment))
{
}

// The copy holds the same Column pointers as the original, and their table() still gives the table
// they were built for.
Table::Table(const Table& o) = default;

Table& Table::operator=(const Table& o) = default;

Table::~Table() = default;

// Links each column to its neighbours and collects the keys. For columns a, b, c it sets a-b and
// b-c in both directions and leaves a's previous and c's next alone. The key lists are appended
// to, so they must be empty at the start.
void Table::buildColumnList()
{
    for (size_t i = 0; i < columns.size(); ++i)
    {
        Column* c = columns[i];
        if (i > 0)
            c->setPreviousColumn(columns[i - 1]);
        if (i + 1 < columns.size())
            c->setNextColumn(columns[i + 1]);
        if (c->references())
            foreignKeys.push_back(c);
        if (c->isPrimaryKey())
            primaryKeys.push_back(c);
    }
}

// Searches depth first from the table of start and takes the first foreign key that leads to
// target, even if another way is shorter. The path is filled on the way back, so it begins at the
// target: for a.b_id -> b.id and b.c_id -> c.id, a search from a to "c" gives c.id, b.c_id, b.id,
// a.b_id. If start is already in the target table, it returns true and adds nothing.
bool Table::findPath(std::string target, const Column* start, std::vector<const Column*>& path) const
{
    const Table& table = start->table();
    if (table.name() == target)
        return true;
    for (Column* fk : table.foreignKeys)
    {
        if (findPath(target, fk->references(), path))
        {
            path.push_back(fk->references());
            path.push_back(fk);
            return true;
        }
    }
    return false;
}

void Table::syncLayout(const dal::DalBase::DataBaseLayout& layout)
{
    try
    {
        auto t = std::find(layout.tables.begin(), layout.tables.end(), mName);
        if (t == layout.tables.end())
            throw ErrorValue("Table does not exist");
        std::vector<dal::DalBase::ColumnLayout> stored = t->columns;
        for (Column* c : columns)
        {
            // Compared by bare name alone: a stored column of another type or length is accepted,
            // and stored columns unknown to the schema are left in place.
            if (std::find(stored.begin(), stored.end(), c->name(true)) != stored.end())
                continue;
            ErrorValue err = mDatabase->insertColumn(*c);
            if (err.isError())
                throw err.propagate("Inserting column '%s' failed", c->name(false).c_str());
            mDatabase->logger().log(db::Logger::eSchema, "Inserting column " + c->name(false) + " into table " + mName);
        }
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("Syncing table '%s' failed", mName.c_str());
    }
}

ErrorValue Table::enableRevisionControl()
{
    // A second call changes nothing and reports success.
    if (revisionTable)
        return ErrorValue();

    auto rev = std::make_shared<Revision>();
    // For example, "orders" gets the revision table "_kivodb_rev_orders".
    const std::string revName = "_kivodb_rev_" + mName;
    rev->table.reset(new Table(revName.c_str(), *mDatabase, mComment));
    Table& rt = *rev->table;
    // Owns the clones, while rt.columns holds plain pointers to them.
    rt.mOwnedColumns = std::make_shared<std::vector<std::unique_ptr<Column>>>();
    for (Column* c : columns)
    {
        std::unique_ptr<Column> copy = c->clone();
        copy->rebind(revName + "." + c->name(true), rt);
        // The clone still points to the source table's columns. buildColumnList() would not
        // replace the outer two links, and a kept reference would make the clone a foreign key.
        copy->setPreviousColumn(nullptr);
        copy->setNextColumn(nullptr);
        copy->setReferenceColumn(nullptr);
        // A revision row repeats the key of its source row; it must not draw a new one.
        if (auto ic = dynamic_cast<IntColumn*>(copy.get()))
            ic->dropSequence();
        rt.columns.push_back(copy.get());
        rt.mOwnedColumns->push_back(std::move(copy));
    }
    for (auto& entry : indexes)
    {
        std::vector<Column*> cols;
        for (Column* c : entry.second.second)
        {
            // Clones stand at the same positions as their sources, so the position found here
            // picks the matching clone: the third source column maps to rt.columns[2]. A column
            // that is not in the list is left out of the index.
            auto pos = std::find(columns.begin(), columns.end(), c);
            if (pos != columns.end())
                cols.push_back(rt.columns[pos - columns.begin()]);
        }
        rt.indexes[entry.first] = std::make_pair(entry.second.first, cols);
    }
    // Primary like the cloned key columns, so a source key of id becomes id plus revision number,
    // and one source row can have many revisions.
    rev->revision.reset(
        new IntColumn((revName + ".kivodb_rev_revision").c_str(), rt, true, false, "", false, 10, "", nullptr));
    rev->timestamp.reset(
        new DateTimeColumn((revName + ".kivodb_rev_timestamp").c_str(), rt, false, false, "", true, 0, ""));
    rev->comment.reset(
        new StringColumn((revName + ".kivodb_rev_comment").c_str(), rt, false, false, "", true, 0, false, ""));
    rt.columns.push_back(rev->revision.get());
    rt.columns.push_back(rev->timestamp.get());
    rt.columns.push_back(rev->comment.get());
    rt.foreignKeys.clear();
    rt.primaryKeys.clear();
    // Runs after the three extra columns are added, so that they are linked and the revision
    // number joins the primary key.
    rt.buildColumnList();

    try
    {
        dal::DalBase::DataBaseLayout layout = mDatabase->dataBaseLayout();
        if (std::find(layout.tables.begin(), layout.tables.end(), revName) == layout.tables.end())
        {
            ErrorValue err = mDatabase->insertTable(rt);
            if (err.isError())
                throw err;
            // The layout must be read again, because syncLayout() throws if the new table is not
            // in it.
            layout = mDatabase->dataBaseLayout();
        }
        rt.syncLayout(layout);
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Error creating revision control table '%s'", revName.c_str());
    }

    // Reached on success alone. After an error revisionTable stays null, so a later call starts
    // afresh; the plain pointers below are valid as long as mRevision holds the objects.
    mRevision = rev;
    revisionTable = rev->table.get();
    revisionColumn = rev->revision.get();
    revisionTimestampColumn = rev->timestamp.get();
    revisionCommentColumn = rev->comment.get();
    return ErrorValue();
}

} // namespace dbintern
