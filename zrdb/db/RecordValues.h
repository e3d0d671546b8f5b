#pragma once
// Conversions between the cells, texts and record fields of the job database tables.

#include "kivodb/db/DateTime.h"

#include <string>

namespace db
{
class Row;
}

namespace dbintern
{
class DateTimeColumn;
class DoubleColumn;
class EnumColumn;
class IntColumn;
class StringColumn;
} // namespace dbintern

namespace zrdb
{

// Numbers from text as atoi and atof read them, but always in the C locale: the application
// sets the locale from the environment, where a decimal comma would cut "21.936" to 21.
int textToInt(const char* text);
double textToDouble(const char* text);

// A text field as it is written: up to its first zero byte.
std::string textUpToNul(const std::string& text);

// Cells of a result row; NULL gives 0, the empty text or the all-zero date-time. A cell of
// another kind than the column's (put into the file by other means) is an ErrorValue.
int readInt(const db::Row& row, const dbintern::IntColumn& column);
std::string readText(const db::Row& row, const dbintern::StringColumn& column);
std::string readEnumText(const db::Row& row, const dbintern::EnumColumn& column);
double readDouble(const db::Row& row, const dbintern::DoubleColumn& column);
db::DateTime readDateTime(const db::Row& row, const dbintern::DateTimeColumn& column);

} // namespace zrdb
