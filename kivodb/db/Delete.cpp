#include "kivodb/db/Delete.h"

#include "kivodb/db/Condition.h"
#include "kivodb/dbintern/Table.h"

namespace db
{

Delete::Delete(const dbintern::Table& table) : mText("DELETE FROM " + table.name()), mLogText(mText) {}

Delete& Delete::where(const Condition& condition)
{
    mText += condition.sql();
    mLogText += condition.logSql();
    mParameters.insert(mParameters.end(), condition.parameters().begin(), condition.parameters().end());
    return *this;
}

} // namespace db
