#include "kivodb/db/Insert.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/SqlValue.h"
#include "kivodb/dbintern/Column.h"

namespace db
{

Insert::Insert(const dbintern::Table& table) : mTable(table) {}

Insert::Insert(const Insert& other) : mTable(other.mTable), mList(other.mList) {}

Insert& Insert::operator=(const Insert& other)
{
    if (this != &other)
    {
        mTable = other.mTable;
        mList = other.mList;
    }
    return *this;
}

Insert& Insert::columns(const ColumnList& list)
{
    mList += list;
    return *this;
}

std::string Insert::sql() const
{
    return sql(nullptr);
}

std::string Insert::logSql() const
{
    std::string log;
    sql(&log);
    return log;
}

std::string Insert::sql(std::string* logText) const
{
    return sql(logText, nullptr);
}

std::string Insert::sql(std::string* logText, std::vector<std::string>* parameters) const
{
    std::string names;
    std::string values;
    std::string logValues;
    for (const auto& column : mList.columns())
    {
        const ColumnList::Data* data = mList.value(column->name(false));
        if (!data)
            throw ErrorValue("Column %s contains no data", column->name(false).c_str());
        // A key of 0 or less is left to the sequence.
        if (isUnassignedKey(*column, data->data(), data->length()))
            continue;
        const char* sep = names.empty() ? "" : ",";
        names += sep + column->name(true);
        if (parameters && boundAsParameter(*column, data->data(), data->length()))
        {
            parameters->emplace_back(data->data(), data->length());
            values += sep + std::string("?");
            logValues += sep + std::string("?");
            continue;
        }
        const std::string value = sqlValue(*column, data->data(), data->length());
        values += sep + value;
        logValues += sep + (column->isSecret() ? std::string("***") : value);
    }
    const std::string head = "INSERT INTO " + mTable.name() + " (" + names + ") VALUES(";
    if (logText)
        *logText = head + logValues + ")";
    return head + values + ")";
}

} // namespace db
