/*
 * Stores a row's cells in a map keyed by upper-cased name and reads them back by column. addData()
 * for a column writes under its full name; every getData() goes through findColumn(), which throws
 * if no cell fits. The static type of the column argument picks the overload: a typed column gives
 * a C++ value, a plain Column reference gives text chosen by type().
 */
#include "kivodb/db/Row.h"

#include "kivodb/db/SqlValue.h"
#include "kivodb/dbintern/Column.h"

#include <cctype>
#include <locale>
#include <sstream>

namespace db
{
namespace
{

std::string upper(std::string s)
{
    // toupper() is defined only for unsigned char values and EOF, so a negative char has to be
    // cast first.
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The cast needs the exact stored type: an int in a long column's cell throws bad_any_cast. A NULL
// cell gives empty, so a 0 can also mean NULL; findColumn() lets a caller tell them apart.
template <typename T>
T typed(const boost::any& cell, T empty)
{
    if (cell.empty())
        return empty;
    return boost::any_cast<T>(cell);
}

// Text cells of string and enum columns; other kinds are written as text.
std::string textOf(const boost::any& cell)
{
    if (cell.empty())
        return std::string();
    if (const std::string* s = boost::any_cast<std::string>(&cell))
        return *s;
    if (const int* i = boost::any_cast<int>(&cell))
        return std::to_string(*i);
    if (const double* d = boost::any_cast<double>(&cell))
        return streamText(*d);
    // The cell holds no string at this point, so the cast throws bad_any_cast, for a long as an
    // example.
    return boost::any_cast<std::string>(cell);
}

} // namespace

Row::Row() = default;
Row::Row(const Row& other) = default;
Row& Row::operator=(const Row& other) = default;
Row::~Row() = default;

// A cell already stored under the same name is replaced. Exceptions come back as an ErrorValue, so
// the caller has to check the result.
ErrorValue Row::addData(const std::string& name, boost::any value)
{
    try
    {
        mCells[upper(name)] = std::move(value);
    }
    catch (...)
    {
        return ErrorValue("internal error: Could not add column '%s' to row.", name.c_str());
    }
    return ErrorValue();
}

ErrorValue Row::addData(const dbintern::Column& column, boost::any value)
{
    return addData(column.name(false), std::move(value));
}

const boost::any* Row::findCell(const std::string& name) const
{
    auto it = mCells.find(upper(name));
    return it == mCells.end() ? nullptr : &it->second;
}

const boost::any& Row::findColumn(const dbintern::Column& column) const
{
    if (const boost::any* cell = findCell(column.name(false)))
        return *cell;
    // For persons.id the keys tried are PERSONS.ID and then .ID, the form of a cell stored without
    // a table name.
    if (const boost::any* cell = findCell("." + column.name(true)))
        return *cell;
    throw ErrorValue("Could not find a Column with name '%s'.", column.name(false).c_str());
}

int Row::getData(const dbintern::IntColumn& c) const
{
    return typed<int>(findColumn(c), 0);
}

long Row::getData(const dbintern::LongColumn& c) const
{
    return typed<long>(findColumn(c), 0);
}

double Row::getData(const dbintern::DoubleColumn& c) const
{
    return typed<double>(findColumn(c), 0.0);
}

float Row::getData(const dbintern::FloatColumn& c) const
{
    return typed<float>(findColumn(c), 0.0f);
}

std::string Row::getData(const dbintern::StringColumn& c) const
{
    return textOf(findColumn(c));
}

std::string Row::getData(const dbintern::EnumColumn& c) const
{
    return textOf(findColumn(c));
}

DateTime Row::getData(const dbintern::DateTimeColumn& c) const
{
    return typed<DateTime>(findColumn(c), DateTime());
}

Date Row::getData(const dbintern::DateColumn& c) const
{
    return typed<Date>(findColumn(c), Date());
}

Time Row::getData(const dbintern::TimeColumn& c) const
{
    return typed<Time>(findColumn(c), Time());
}

std::string Row::getData(const dbintern::Column& c) const
{
    const boost::any& cell = findColumn(c);
    const std::string type = c.type();
    static const char* const known[] = {"int", "long", "double", "float", "date", "time", "datetime", "enum", "string"};
    bool isKnown = false;
    for (const char* k : known)
        isKnown = isKnown || type == k;
    // An unknown type throws even when the cell is NULL.
    if (!isKnown)
        throw ErrorValue("Unknown type %s of column %s found", type.c_str(), c.name(false).c_str());
    // NULL and an empty string both come out as an empty text.
    if (cell.empty())
        return std::string();
    if (type == "int")
        return std::to_string(boost::any_cast<int>(cell));
    if (type == "long")
        return std::to_string(boost::any_cast<long>(cell));
    if (type == "double")
        return streamText(boost::any_cast<double>(cell));
    if (type == "float")
        return streamText(boost::any_cast<float>(cell));
    if (type == "date")
        return boost::any_cast<Date>(cell).isoString();
    if (type == "time")
        return boost::any_cast<Time>(cell).isoString();
    if (type == "datetime")
        return boost::any_cast<DateTime>(cell).isoString();
    return textOf(cell);
}

} // namespace db
