#pragma once

#include "kivodb/db/Insert.h"
#include "kivodb/db/Update.h"

namespace db
{

// An UPDATE and, for when it changes no row, the INSERT of the same values.
class UpdateOrInsert : private Update, private Insert
{
public:
    UpdateOrInsert(const dbintern::Table& table, const ColumnList& list);
    ~UpdateOrInsert() override;

    UpdateOrInsert& where(const Condition& condition);
    std::string sqlUpdate() const { return Update::sql(); }
    std::string sqlInsert() const { return Insert::sql(); }
    std::string logUpdate() const { return Update::logSql(); }
    const std::vector<std::string>& updateParameters() const { return Update::parameters(); }
    std::string sqlInsert(std::string* logText) const { return Insert::sql(logText); }
    std::string sqlInsert(std::string* logText, std::vector<std::string>* parameters) const
    {
        return Insert::sql(logText, parameters);
    }
};

} // namespace db
