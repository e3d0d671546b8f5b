/*
 * Assembles a SELECT step by step in two parallel texts, mText to run and mLogText to log. all()
 * and columns() replace the text, while where() and orderBy() append to it, so the select list
 * comes first, then the condition, then the order. mTables holds the tables the select list needs,
 * so that where() can add to FROM those that only the condition uses. Values the condition binds
 * are collected in mParameters.
 */
#include "kivodb/db/Select.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <vector>

namespace db
{
namespace
{

std::string joined(const std::vector<std::string>& names)
{
    std::string out;
    for (size_t i = 0; i < names.size(); ++i)
        out += (i ? "," : "") + names[i];
    return out;
}

std::string orderNames(const ColumnList& list)
{
    std::vector<std::string> names;
    for (const auto& c : list.columns())
        names.push_back(c->name(false));
    return joined(names);
}

} // namespace

Select::Select(bool distinct) : mDistinct(distinct) {}

Select::Select(const dbintern::Column& column, bool distinct) : mDistinct(distinct)
{
    const std::string table = column.table().name();
    // Column t.a with distinct gives "SELECT DISTINCT t.a FROM t ".
    setText("SELECT" + distinctWord() + column.name(false) + " FROM " + table + " ");
    mTables.insert(table);
}

Select::Select(const Select& other) = default;
Select& Select::operator=(const Select& other) = default;
Select::~Select() = default;

// The blanks on both sides let callers put it straight between two words.
std::string Select::distinctWord() const
{
    return mDistinct ? " DISTINCT " : " ";
}

void Select::setText(const std::string& text)
{
    mText = text;
    mLogText = text;
}

void Select::append(const std::string& text)
{
    mText += text;
    mLogText += text;
}

Select& Select::all(const dbintern::Table& table)
{
    setText(std::string("SELECT ") + (mDistinct ? "DISTINCT " : " ") + "* FROM " + table.name());
    mTables.insert(table.name());
    return *this;
}

Select& Select::columns(const ColumnList& list)
{
    if (list.size() == 0)
        throw ErrorValue("Select columns failed: No columns specified.");
    std::vector<std::string> names;
    for (const auto& c : list.columns())
    {
        names.push_back(c->name(false));
        mTables.insert(c->table().name());
    }
    if (mTables.empty())
        throw ErrorValue("internal error: Columns did not contain any tables");
    // The set names each table once, in name order, while the columns keep the order of the list.
    // Tables from earlier calls stay in it.
    std::vector<std::string> tables(mTables.begin(), mTables.end());
    setText("SELECT" + distinctWord() + joined(names) + " FROM " + joined(tables));
    return *this;
}

Select& Select::where(const Condition& condition)
{
    // With no select list yet, all columns are read: a condition on t starts the text as "SELECT *
    // FROM t".
    if (mText.empty())
        setText("SELECT" + distinctWord() + "* FROM ");
    else if (mTables.empty())
        append(" FROM ");
    if (condition.tables().empty())
        throw ErrorValue("internal error: Condition did not contain any tables");
    // A table already in FROM is not repeated: text for t and a condition on t and u gives "FROM
    // t,u".
    std::set<std::string> missing;
    for (const std::string& t : condition.tables())
        if (!mTables.count(t))
            missing.insert(t);
    if (!missing.empty())
    {
        if (!mTables.empty())
            append(",");
        append(joined(std::vector<std::string>(missing.begin(), missing.end())));
    }
    // The two texts differ from here on, so append(), which adds the same to both, does not fit.
    mText += condition.sql();
    mLogText += condition.logSql();
    mParameters.insert(mParameters.end(), condition.parameters().begin(), condition.parameters().end());
    return *this;
}

Select& Select::orderBy(const ColumnList& list, bool ascending)
{
    if (mText.empty())
        throw ErrorValue("internal error: Select::orderBy called as first operation. Call all() oder "
                         "columns() first.");
    append(" ORDER BY " + orderNames(list) + (ascending ? " ASC" : " DESC"));
    return *this;
}

Select& Select::orderBy(const dbintern::Column& column, bool ascending)
{
    if (mText.empty())
        throw ErrorValue("internal error: Select::orderBy called as first operation. Call all() oder "
                         "columns() first.");
    append(" ORDER BY " + column.name(false) + (ascending ? " ASC" : " DESC"));
    return *this;
}

// Keeps the table's address, so the table has to outlive this object.
SelectCount::SelectCount(const dbintern::Table& table) : Select(false), mTable(&table)
{
    setText("SELECT COUNT( *) FROM " + table.name());
    mTables.insert(table.name());
}

// COUNT over a column leaves out NULL cells, unlike COUNT(*). Column t.a with distinct gives
// "SELECT COUNT( DISTINCT t.a) FROM t ".
SelectCount::SelectCount(const dbintern::Column& column, bool distinct) : Select(distinct), mTable(&column.table())
{
    setText("SELECT COUNT(" + distinctWord() + column.name(false) + ") FROM " + column.table().name() + " ");
    mTables.insert(column.table().name());
}

SelectCount::~SelectCount() = default;

// Hides the base method to return SelectCount, so table() stays reachable in a chain of calls.
SelectCount& SelectCount::where(const Condition& condition)
{
    Select::where(condition);
    return *this;
}

} // namespace db
