#include "kivodb/db/Delete.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/Condition.h"
#include "kivodb/dbintern/Table.h"

namespace db
{

Delete::Delete(const dbintern::Table& table) : mText("DELETE FROM " + table.name()), mLogText(mText) {}

Delete& Delete::where(const Condition& condition)
{
    if (!condition.parameters().empty())
        throw ErrorValue("Bound parameters are only supported in selects.");
    mText += condition.sql();
    mLogText += condition.logSql();
    return *this;
}

} // namespace db
