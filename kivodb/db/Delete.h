#pragma once

#include <string>
#include <vector>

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
    // Values of the condition's bound parameters, in the order of their markers.
    const std::vector<std::string>& parameters() const { return mParameters; }

private:
    std::string mText;
    std::string mLogText;
    std::vector<std::string> mParameters;
};

} // namespace db
