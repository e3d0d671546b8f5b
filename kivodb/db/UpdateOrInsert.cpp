/*
 * Builds an UPDATE and an INSERT from the same column list; where() reaches only the UPDATE.
 */
#include "kivodb/db/UpdateOrInsert.h"

namespace db
{

UpdateOrInsert::UpdateOrInsert(const dbintern::Table& table, const ColumnList& list) : Update(list), Insert(table)
{
    Insert::columns(list);
}

UpdateOrInsert::~UpdateOrInsert() = default;

UpdateOrInsert& UpdateOrInsert::where(const Condition& condition)
{
    Update::where(condition);
    return *this;
}

} // namespace db
