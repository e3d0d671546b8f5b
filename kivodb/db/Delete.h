#pragma once

#include <string>

namespace dbintern
{
class Table;
}

namespace db
{

class Condition;

// Builds one DELETE; without a condition it removes every row.
class Delete
{
public:
    explicit Delete(const dbintern::Table& table);

    Delete& where(const Condition& condition);
    std::string sql() const { return mText; }
    std::string logSql() const { return mLogText; }

private:
    std::string mText;
    std::string mLogText;
};

} // namespace db
