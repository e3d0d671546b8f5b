#include "kivodb/db/Condition.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/SqlValue.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

#include <algorithm>
#include <locale>
#include <sstream>

namespace db
{

Condition::Condition(const dbintern::Column& column)
    : mTables{column.table().name()}, mColumn(&column), mText(column.name(false)), mCompared(false),
      mLogText(column.name(false))
{
}

Condition& Condition::operator=(const Condition& other)
{
    if (this != &other)
    {
        mTables = other.mTables;
        mColumn = other.mColumn;
        mText = other.mText;
        mCompared = other.mCompared;
        mLogText = other.mLogText;
        mParameters = other.mParameters;
    }
    return *this;
}

Condition::~Condition() = default;

std::string Condition::sql() const
{
    return mCompared ? " WHERE " + mText : std::string();
}

std::string Condition::logSql() const
{
    return mCompared ? " WHERE " + mLogText : std::string();
}

bool Condition::tooManyColumns()
{
    if (mCompared)
        return true;
    mCompared = true;
    return false;
}

void Condition::addTableName(const dbintern::Column& column)
{
    const std::string name = column.table().name();
    if (std::find(mTables.begin(), mTables.end(), name) == mTables.end())
        mTables.push_back(name);
}

void Condition::addCondition(std::string& value)
{
    value = sqlValue(*mColumn, value.data(), value.size());
    mText += value;
    mLogText += mColumn->isSecret() ? std::string("***") : value;
}

Condition& Condition::compare(const char* op, std::string value)
{
    if (tooManyColumns())
        return *this;
    std::string opText = op;
    const bool eq = opText == "=";
    if ((eq || opText == "!=") && value == "NULL")
    {
        ErrorValue err = mColumn->table().database().nullCompareOperator(eq, opText);
        if (err.isError())
            throw err;
    }
    mText += opText;
    mLogText += opText;
    addCondition(value);
    return *this;
}

std::string Condition::intText(int value) const
{
    const std::string type = mColumn->type();
    if (type == "enum")
        return static_cast<const dbintern::EnumColumn*>(mColumn)->itemName(value);
    if (type != "int")
        throw ErrorValue("Colum '%s' is of type '%s', but condition contains a integer", mColumn->name(false).c_str(),
                         type.c_str());
    return std::to_string(value);
}

std::string Condition::doubleText(double value) const
{
    const std::string type = mColumn->type();
    if (type != "double")
        throw ErrorValue("Colum '%s' is of type '%s', but condition contains a double", mColumn->name(false).c_str(),
                         type.c_str());
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << value;
    return os.str();
}

#define KIVODB_COMPARISON(name, op)                                                                                    \
    Condition& Condition::name(std::string value)                                                                      \
    {                                                                                                                  \
        return compare(op, std::move(value));                                                                          \
    }                                                                                                                  \
    Condition& Condition::name(int value)                                                                              \
    {                                                                                                                  \
        return compare(op, intText(value));                                                                            \
    }                                                                                                                  \
    Condition& Condition::name(double value)                                                                           \
    {                                                                                                                  \
        return compare(op, doubleText(value));                                                                         \
    }                                                                                                                  \
    Condition& Condition::name(const Date& value)                                                                      \
    {                                                                                                                  \
        return compare(op, value.sql(mColumn->table().database()));                                                    \
    }                                                                                                                  \
    Condition& Condition::name(const Time& value)                                                                      \
    {                                                                                                                  \
        return compare(op, value.sql(mColumn->table().database()));                                                    \
    }                                                                                                                  \
    Condition& Condition::name(const DateTime& value)                                                                  \
    {                                                                                                                  \
        return compare(op, value.sql(mColumn->table().database()));                                                    \
    }
KIVODB_COMPARISON(equals, "=")
KIVODB_COMPARISON(unequal, "!=")
KIVODB_COMPARISON(less, "<")
KIVODB_COMPARISON(lessOrEqual, "<=")
KIVODB_COMPARISON(greater, ">")
KIVODB_COMPARISON(greaterOrEqual, ">=")
#undef KIVODB_COMPARISON

Condition& Condition::equals(unsigned int value)
{
    return equals(static_cast<int>(value));
}
Condition& Condition::less(unsigned int value)
{
    return less(static_cast<int>(value));
}
Condition& Condition::lessOrEqual(unsigned int value)
{
    return lessOrEqual(static_cast<int>(value));
}
Condition& Condition::greater(unsigned int value)
{
    return greater(static_cast<int>(value));
}
Condition& Condition::greaterOrEqual(unsigned int value)
{
    return greaterOrEqual(static_cast<int>(value));
}

Condition& Condition::equals(const dbintern::Column& other)
{
    if (tooManyColumns())
        return *this;
    mText += "=" + other.name(false);
    mLogText += "=" + other.name(false);
    addTableName(other);
    return *this;
}

Condition& Condition::equals(const Select& select)
{
    if (tooManyColumns())
        return *this;
    mText += "=(" + select.sql() + ")";
    mLogText += "=(" + select.logSql() + ")";
    mParameters.insert(mParameters.end(), select.parameters().begin(), select.parameters().end());
    return *this;
}

Condition& Condition::equalsParameter(std::string value)
{
    if (tooManyColumns())
        return *this;
    mText += "=?";
    mLogText += "=?";
    mParameters.push_back(std::move(value));
    return *this;
}

void Condition::join(const Condition& other, const char* word)
{
    mText = "(" + mText + word + other.mText + ")";
    mLogText = "(" + mLogText + word + other.mLogText + ")";
    mParameters.insert(mParameters.end(), other.mParameters.begin(), other.mParameters.end());
    addTableName(*other.mColumn);
}

Condition& Condition::operator&&(const Condition& other)
{
    join(other, " AND ");
    return *this;
}

Condition& Condition::operator||(const Condition& other)
{
    join(other, " OR ");
    return *this;
}

} // namespace db
