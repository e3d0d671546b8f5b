#pragma once

#include "kivodb/db/DateTime.h"

#include <string>
#include <vector>

namespace dbintern
{
class Column;
}

namespace db
{

class Select;

// The text of a WHERE clause started on one schema column (which must outlive it).
class Condition
{
public:
    explicit Condition(const dbintern::Column& column);
    Condition(const Condition& other) = default;
    Condition& operator=(const Condition& other);
    virtual ~Condition();

    const std::vector<std::string>& tables() const { return mTables; }
    std::string sql() const;
    // As sql(), with the values of secret columns masked.
    std::string logSql() const;

#define KIVODB_COMPARISON(name)                                                                                        \
    Condition& name(std::string value);                                                                                \
    Condition& name(int value);                                                                                        \
    Condition& name(double value);                                                                                     \
    Condition& name(const Date& value);                                                                                \
    Condition& name(const Time& value);                                                                                \
    Condition& name(const DateTime& value);
    KIVODB_COMPARISON(equals)
    KIVODB_COMPARISON(unequal)
    KIVODB_COMPARISON(less)
    KIVODB_COMPARISON(lessOrEqual)
    KIVODB_COMPARISON(greater)
    KIVODB_COMPARISON(greaterOrEqual)
#undef KIVODB_COMPARISON

    Condition& equals(unsigned int value);
    Condition& less(unsigned int value);
    Condition& lessOrEqual(unsigned int value);
    Condition& greater(unsigned int value);
    Condition& greaterOrEqual(unsigned int value);

    Condition& equals(const dbintern::Column& other);
    Condition& equals(const Select& select);

    // Equality with a value the back end binds as a statement parameter instead of splicing
    // it into the text; only selects carry such conditions.
    Condition& equalsParameter(std::string value);
    const std::vector<std::string>& parameters() const
    {
        return mParameters;
    }

    Condition& operator&&(const Condition& other);
    Condition& operator||(const Condition& other);

    bool tooManyColumns();
    void addCondition(std::string& value);
    void addTableName(const dbintern::Column& column);

private:
    Condition& compare(const char* op, std::string value);
    std::string intText(int value) const;
    std::string doubleText(double value) const;
    void join(const Condition& other, const char* word);

    std::vector<std::string> mTables;
    const dbintern::Column* mColumn;
    std::string mText;
    bool mCompared;
    std::string mLogText;
    std::vector<std::string> mParameters;
};

} // namespace db
