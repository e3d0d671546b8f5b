#pragma once

#include <locale>
#include <sstream>
#include <string>

namespace dbintern
{
class Column;
}

namespace db
{

// Turns the stored value text of a column into SQL: string and binary values are
// quoted by the back end; every other value is parsed as the column's type and
// written by the library, so no caller text reaches SQL unchecked.
std::string sqlValue(const dbintern::Column& column, const char* data, unsigned long length);

// True for a text value that a statement takes as a bound parameter instead of in its text: one
// of megabytes (a processing with a long comment) would otherwise be escaped, copied into the
// statement, logged and parsed again. Smaller values and bytes stay in the text as they were.
bool boundAsParameter(const dbintern::Column& column, const char* data, unsigned long length);

// True for a sequence key whose value asks the sequence for a new key (0 or less).
bool isUnassignedKey(const dbintern::Column& column, const char* data, unsigned long length);

// A number as the stored rows and SQL write it, whatever the program's locale.
template <typename T>
std::string streamText(T v)
{
    std::ostringstream os;
    os.imbue(std::locale::classic());
    os << v;
    return os.str();
}

} // namespace db
