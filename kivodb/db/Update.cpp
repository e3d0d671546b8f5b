/*
 * Builds an UPDATE in the constructor, once to run and once for the log, and where() appends the
 * condition to both. One pass over the columns collects the table names, the SET assignments and
 * the bound parameters. Until where() is called the statement has no condition and applies to
 * every row.
 */
#include "kivodb/db/Update.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/SqlValue.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

namespace db
{

Update::Update(const ColumnList& list)
{
    if (list.size() == 0)
        throw ErrorValue("Update columns failed: No columns specified.");
    std::string tables = "UPDATE ";
    std::string set = " SET ";
    std::string logSet = " SET ";
    bool fullNames = false;
    const auto& columns = list.columns();
    for (size_t i = 0; i < columns.size(); ++i)
    {
        const dbintern::Column& column = *columns[i];
        const std::string table = column.table().name();
        if (!mTables.count(table))
        {
            if (!mTables.empty())
            {
                // A second table makes this a multi-table update, which the back end has to
                // support.
                const dbintern::DataBase& db = column.table().database();
                if (!db.supportsMultipleTablesInUpdate())
                    throw ErrorValue("%s does not support multiple tables in one UPDATE.",
                                     db.typeName() ? db.typeName() : "unknown");
                fullNames = true;
            }
            tables += (mTables.empty() ? "" : ",") + table;
            mTables.insert(table);
        }
        // Values are looked up by full name; a column without one makes the constructor throw.
        const ColumnList::Data* data = list.value(column.name(false));
        if (!data)
            throw ErrorValue("Column %s contains no data", column.name(false).c_str());
        // name() takes true for the bare name, so the flag is negated.
        const std::string name = column.name(!fullNames) + "=";
        const char* sep = i + 1 < columns.size() ? "," : "";
        if (boundAsParameter(column, data->data(), data->length()))
        {
            // Its marker comes before those of the condition, and so does its value.
            mParameters.emplace_back(data->data(), data->length());
            set += name + "?" + sep;
            // A bound secret needs no mask, since the log shows only its marker.
            logSet += name + "?" + sep;
            continue;
        }
        const std::string value = sqlValue(column, data->data(), data->length());
        set += name;
        set += value;
        set += sep;
        logSet += name;
        logSet += column.isSecret() ? std::string("***") : value;
        logSet += sep;
    }
    mText = tables + set;
    mLogText = tables + logSet;
}

Update::~Update() = default;

Update& Update::where(const Condition& condition)
{
    mText += condition.sql();
    mLogText += condition.logSql();
    // Appended after the SET values, since markers are matched to values by position.
    mParameters.insert(mParameters.end(), condition.parameters().begin(), condition.parameters().end());
    return *this;
}

} // namespace db
