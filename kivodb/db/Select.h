#pragma once

#include <set>
#include <string>
#include <vector>

namespace dbintern
{
class Column;
class Table;
} // namespace dbintern

namespace db
{

class ColumnList;
class Condition;

// Builds the text of one SELECT.
class Select
{
public:
    explicit Select(bool distinct = false);
    explicit Select(const dbintern::Column& column, bool distinct = false);
    Select(const Select& other);
    Select& operator=(const Select& other);
    virtual ~Select();

    Select& all(const dbintern::Table& table);
    Select& columns(const ColumnList& list);
    Select& where(const Condition& condition);
    Select& orderBy(const ColumnList& list, bool ascending);
    Select& orderBy(const dbintern::Column& column, bool ascending);

    std::string sql() const { return mText; }
    // As sql(), with the values of secret columns masked.
    std::string logSql() const { return mLogText; }
    // Values of the condition's bound parameters, in the order of their markers.
    const std::vector<std::string>& parameters() const { return mParameters; }

protected:
    std::string distinctWord() const;
    void setText(const std::string& text);
    void append(const std::string& text);

    std::string mText;
    std::set<std::string> mTables;
    bool mDistinct;
    std::string mLogText;
    std::vector<std::string> mParameters;
};

// SELECT COUNT over a table or one column.
class SelectCount : public Select
{
public:
    explicit SelectCount(const dbintern::Table& table);
    SelectCount(const dbintern::Column& column, bool distinct);
    ~SelectCount() override;

    SelectCount& where(const Condition& condition);
    const dbintern::Table& table() const { return *mTable; }

private:
    const dbintern::Table* mTable;
};

} // namespace db
