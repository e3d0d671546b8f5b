#pragma once

#include "kivodb/db/DateTime.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dbintern
{
class Column;
class IntColumn;
class LongColumn;
class FloatColumn;
class DoubleColumn;
class EnumColumn;
class DateColumn;
class TimeColumn;
class DateTimeColumn;
} // namespace dbintern

namespace db
{

// Ordered columns with the text of one value each, for the statement builders.
class ColumnList
{
public:
    // The bytes of one value; stored values are owned copies with a NUL after the last byte.
    // Owned bytes never change, so copies of a value (of a list, of a statement) share them.
    class Data
    {
    public:
        Data();
        Data(const char* data, bool copy, unsigned long length);
        Data(const Data& other);
        Data& operator=(const Data& other);
        Data(Data&& other) noexcept;
        Data& operator=(Data&& other) noexcept;
        ~Data();

        const char* data() const { return mData; }
        unsigned long length() const { return mLength; }

    private:
        void assignCopy(const char* data, unsigned long length);
        std::shared_ptr<const std::string> mOwned;
        const char* mData;
        unsigned long mLength;
    };

    ColumnList();
    ColumnList(const ColumnList& other);
    ColumnList& operator=(const ColumnList& other);
    ~ColumnList();

    ColumnList(const dbintern::Column& column, const char* data, unsigned long length);
    ColumnList(const dbintern::IntColumn& column, int value);
    ColumnList(const dbintern::IntColumn& column, std::string value);
    ColumnList(const dbintern::LongColumn& column, long value);
    ColumnList(const dbintern::FloatColumn& column, float value);
    ColumnList(const dbintern::DoubleColumn& column, double value);
    ColumnList(const dbintern::EnumColumn& column, int value);
    ColumnList(const dbintern::DateColumn& column, const Date& value);
    ColumnList(const dbintern::TimeColumn& column, const Time& value);
    ColumnList(const dbintern::DateTimeColumn& column, const DateTime& value);

    ColumnList& add(const dbintern::Column& column, const char* data, unsigned long length);
    ColumnList& add(const dbintern::IntColumn& column, int value);
    ColumnList& add(const dbintern::IntColumn& column, std::string value);
    ColumnList& add(const dbintern::LongColumn& column, long value);
    ColumnList& add(const dbintern::FloatColumn& column, float value);
    ColumnList& add(const dbintern::DoubleColumn& column, double value);
    ColumnList& add(const dbintern::EnumColumn& column, int value);
    ColumnList& add(const dbintern::DateColumn& column, const Date& value);
    ColumnList& add(const dbintern::TimeColumn& column, const Time& value);
    ColumnList& add(const dbintern::DateTimeColumn& column, const DateTime& value);

    unsigned int size() const { return static_cast<unsigned int>(mColumns.size()); }
    std::string getData(const dbintern::Column& column) const;
    ColumnList& operator+=(const ColumnList& other);

    // For the statement builders: the columns in order and the value of a full name.
    const std::vector<std::shared_ptr<const dbintern::Column>>& columns() const { return mColumns; }
    const Data* value(const std::string& fullName) const;

private:
    std::vector<std::shared_ptr<const dbintern::Column>> mColumns;
    std::map<std::string, Data> mValues;
};

} // namespace db
