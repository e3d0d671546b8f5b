#include "kivodb/db/ColumnList.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/SqlValue.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <cstring>
#include <locale>
#include <sstream>

namespace db
{

ColumnList::Data::Data() : mData(nullptr), mLength(0) {}

ColumnList::Data::Data(const char* data, bool copy, unsigned long length) : mData(nullptr), mLength(0)
{
    if (data && length == 0 && !copy)
        length = std::strlen(data);
    if (copy)
    {
        assignCopy(data, length);
    }
    else
    {
        mData = data;
        mLength = length;
    }
}

// A value that only points at the caller's bytes becomes an owned copy.
ColumnList::Data::Data(const Data& other) : mOwned(other.mOwned), mData(other.mData), mLength(other.mLength)
{
    if (!mOwned)
        assignCopy(other.mData, other.mLength);
}

ColumnList::Data& ColumnList::Data::operator=(const Data& other)
{
    if (this != &other)
    {
        Data copy(other);
        *this = std::move(copy);
    }
    return *this;
}

ColumnList::Data::Data(Data&& other) noexcept
    : mOwned(std::move(other.mOwned)), mData(other.mData), mLength(other.mLength)
{
    other.mData = nullptr;
    other.mLength = 0;
}

ColumnList::Data& ColumnList::Data::operator=(Data&& other) noexcept
{
    if (this != &other)
    {
        mOwned = std::move(other.mOwned);
        mData = other.mData;
        mLength = other.mLength;
        other.mData = nullptr;
        other.mLength = 0;
    }
    return *this;
}

ColumnList::Data::~Data() = default;

void ColumnList::Data::assignCopy(const char* data, unsigned long length)
{
    if (!data)
        length = 0;
    auto bytes = std::make_shared<const std::string>(data ? data : "", length);
    mData = bytes->c_str();
    mLength = length;
    mOwned = std::move(bytes);
}

ColumnList::ColumnList() = default;
ColumnList::ColumnList(const ColumnList& other) = default;
ColumnList::~ColumnList() = default;

ColumnList& ColumnList::operator=(const ColumnList& other)
{
    if (this != &other)
    {
        mColumns = other.mColumns;
        mValues = other.mValues;
    }
    return *this;
}

#define KIVODB_LIST_CTOR(ColumnType, ValueType)                                                                        \
    ColumnList::ColumnList(const dbintern::ColumnType& column, ValueType value)                                        \
    {                                                                                                                  \
        add(column, value);                                                                                            \
    }
KIVODB_LIST_CTOR(IntColumn, int)
KIVODB_LIST_CTOR(IntColumn, std::string)
KIVODB_LIST_CTOR(LongColumn, long)
KIVODB_LIST_CTOR(FloatColumn, float)
KIVODB_LIST_CTOR(DoubleColumn, double)
KIVODB_LIST_CTOR(EnumColumn, int)
KIVODB_LIST_CTOR(DateColumn, const Date&)
KIVODB_LIST_CTOR(TimeColumn, const Time&)
KIVODB_LIST_CTOR(DateTimeColumn, const DateTime&)
#undef KIVODB_LIST_CTOR

ColumnList::ColumnList(const dbintern::Column& column, const char* data, unsigned long length)
{
    add(column, data, length);
}

ColumnList& ColumnList::add(const dbintern::Column& column, const char* data, unsigned long length)
{
    for (const auto& c : mColumns)
        if (*c == column)
            throw ErrorValue("Attempt to add column %s a second time", column.name(false).c_str());
    if (!data && length != 0)
        throw ErrorValue("No data given for column %s", column.name(false).c_str());
    if (data && length == 0)
        length = std::strlen(data);
    Data value(data, true, length);
    std::shared_ptr<const dbintern::Column> copy(column.clone());
    mColumns.push_back(copy);
    mValues[column.name(false)] = std::move(value);
    return *this;
}

ColumnList& ColumnList::add(const dbintern::IntColumn& column, int value)
{
    std::string text = std::to_string(value);
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::IntColumn& column, std::string value)
{
    return add(static_cast<const dbintern::Column&>(column), value.data(), value.size());
}

ColumnList& ColumnList::add(const dbintern::LongColumn& column, long value)
{
    std::string text = std::to_string(value);
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::FloatColumn& column, float value)
{
    std::string text = streamText(value);
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::DoubleColumn& column, double value)
{
    std::string text = streamText(value);
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::EnumColumn& column, int value)
{
    std::string item = column.itemName(value);
    return add(column, item.data(), item.size());
}

ColumnList& ColumnList::add(const dbintern::DateColumn& column, const Date& value)
{
    std::string text = value.sql(column.table().database());
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::TimeColumn& column, const Time& value)
{
    std::string text = value.sql(column.table().database());
    return add(column, text.data(), text.size());
}

ColumnList& ColumnList::add(const dbintern::DateTimeColumn& column, const DateTime& value)
{
    std::string text = value.sql(column.table().database());
    return add(column, text.data(), text.size());
}

std::string ColumnList::getData(const dbintern::Column& column) const
{
    auto it = mValues.find(column.name(false));
    if (it == mValues.end() || !it->second.data())
        return std::string();
    return std::string(it->second.data(), it->second.length());
}

const ColumnList::Data* ColumnList::value(const std::string& fullName) const
{
    auto it = mValues.find(fullName);
    return it == mValues.end() ? nullptr : &it->second;
}

ColumnList& ColumnList::operator+=(const ColumnList& other)
{
    for (const auto& v : other.mValues)
        mValues.insert(v);
    mColumns.insert(mColumns.end(), other.mColumns.begin(), other.mColumns.end());
    return *this;
}

} // namespace db
