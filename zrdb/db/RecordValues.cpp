#include "zrdb/db/RecordValues.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/Row.h"
#include "kivodb/dbintern/Column.h"

#include <boost/any.hpp>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace zrdb
{
namespace
{

locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return c;
}

template <typename Read>
auto guarded(const dbintern::Column& column, Read read) -> decltype(read())
{
    try
    {
        return read();
    }
    catch (const boost::bad_any_cast&)
    {
        throw ErrorValue("Column %s holds a value that is no %s value", column.name(false).c_str(),
                         column.type().c_str());
    }
}

} // namespace

int textToInt(const char* text)
{
    return text ? static_cast<int>(strtol_l(text, nullptr, 10, cLocale())) : 0;
}

double textToDouble(const char* text)
{
    return text ? strtod_l(text, nullptr, cLocale()) : 0.0;
}

std::string textUpToNul(const std::string& text)
{
    return std::string(text.c_str());
}

int readInt(const db::Row& row, const dbintern::IntColumn& column)
{
    return guarded(column, [&] { return row.getData(column); });
}

std::string readText(const db::Row& row, const dbintern::StringColumn& column)
{
    return guarded(column, [&] { return row.getData(column); });
}

std::string readEnumText(const db::Row& row, const dbintern::EnumColumn& column)
{
    return guarded(column, [&] { return row.getData(column); });
}

double readDouble(const db::Row& row, const dbintern::DoubleColumn& column)
{
    return guarded(column, [&] { return row.getData(column); });
}

db::DateTime readDateTime(const db::Row& row, const dbintern::DateTimeColumn& column)
{
    return guarded(column, [&] { return row.getData(column); });
}

} // namespace zrdb
