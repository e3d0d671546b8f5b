#pragma once

#include "foundation/ErrorValue.h"
#include "kivodb/db/DateTime.h"

#include <boost/any.hpp>
#include <map>
#include <string>

namespace dbintern
{
class Column;
class IntColumn;
class LongColumn;
class DoubleColumn;
class FloatColumn;
class StringColumn;
class EnumColumn;
class DateTimeColumn;
class DateColumn;
class TimeColumn;
} // namespace dbintern

namespace db
{

// One result row: cells by upper-cased name; an empty cell is the database's NULL.
class Row
{
public:
    Row();
    Row(const Row& other);
    Row& operator=(const Row& other);
    ~Row();

    ErrorValue addData(const std::string& name, boost::any value);
    ErrorValue addData(const dbintern::Column& column, boost::any value);

    const boost::any& findColumn(const dbintern::Column& column) const;
    // The cell stored under exactly this name (any case), or null.
    const boost::any* findCell(const std::string& name) const;

    int getData(const dbintern::IntColumn& column) const;
    long getData(const dbintern::LongColumn& column) const;
    double getData(const dbintern::DoubleColumn& column) const;
    float getData(const dbintern::FloatColumn& column) const;
    std::string getData(const dbintern::StringColumn& column) const;
    std::string getData(const dbintern::EnumColumn& column) const;
    DateTime getData(const dbintern::DateTimeColumn& column) const;
    Date getData(const dbintern::DateColumn& column) const;
    Time getData(const dbintern::TimeColumn& column) const;
    std::string getData(const dbintern::Column& column) const;

private:
    std::map<std::string, boost::any> mCells;
};

} // namespace db
