#pragma once

#include "kivodb/db/ColumnList.h"
#include "kivodb/dbintern/Table.h"

#include <string>
#include <vector>

namespace db
{

// Builds one INSERT; the text is made (and values escaped) when sql() is called.
class Insert
{
public:
    explicit Insert(const dbintern::Table& table);
    Insert(const Insert& other);
    Insert& operator=(const Insert& other);

    Insert& columns(const ColumnList& list);
    std::string sql() const;
    // The text and, in logText, the same with the values of secret columns masked.
    std::string sql(std::string* logText) const;
    // As sql(logText), with large texts as "?" markers whose values are appended to parameters.
    std::string sql(std::string* logText, std::vector<std::string>* parameters) const;
    std::string logSql() const;

    const dbintern::Table& affectedTable() const { return mTable; }
    const ColumnList& insertedColumns() const { return mList; }

private:
    dbintern::Table mTable;
    ColumnList mList;
};

} // namespace db
