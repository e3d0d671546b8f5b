#pragma once

#include <set>
#include <string>
#include <vector>

namespace db
{

class ColumnList;
class Condition;

// Builds one UPDATE from a column-value list.
class Update
{
public:
    explicit Update(const ColumnList& list);
    virtual ~Update();

    Update& where(const Condition& condition);
    std::string sql() const { return mText; }
    // As sql(), with the values of secret columns masked.
    std::string logSql() const { return mLogText; }
    const std::set<std::string>& affectedTables() const { return mTables; }
    // Values of the bound parameters (large texts set, then the condition's), in the order of
    // their markers.
    const std::vector<std::string>& parameters() const { return mParameters; }

private:
    std::string mText;
    std::set<std::string> mTables;
    std::string mLogText;
    std::vector<std::string> mParameters;
};

} // namespace db
