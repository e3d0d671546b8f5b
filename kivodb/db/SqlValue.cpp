/*
 * Turns a column's raw value bytes into SQL text. sqlValue() branches on the column: string and
 * binary data go to the database's escapeString(), while integers, floating-point numbers and
 * dates are checked against a small grammar, parsed and written anew, so "+007" in an int column
 * becomes "7". Input that does not match throws an ErrorValue. The two predicates at the end let
 * callers ask beforehand whether a value is to be bound as a parameter or stands for a key not yet
 * assigned.
 */
#include "kivodb/db/SqlValue.h"

#include "foundation/ErrorValue.h"
#include "kivodb/db/DateTime.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <locale>
#include <sstream>
#include <system_error>

namespace db
{
namespace
{

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Reads one or more digits at pos.
bool digits(const std::string& s, size_t& pos)
{
    size_t start = pos;
    while (pos < s.size() && isDigit(s[pos]))
        ++pos;
    return pos > start;
}

// The whole text has to match: "12a" and an empty text fail.
bool isInteger(const std::string& s)
{
    size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        ++pos;
    return digits(s, pos) && pos == s.size();
}

// Optional sign, digits, optional fraction, optional exponent.
bool isDecimalNumber(const std::string& s)
{
    size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
        ++pos;
    bool whole = digits(s, pos);
    bool fraction = false;
    if (pos < s.size() && s[pos] == '.')
    {
        ++pos;
        fraction = digits(s, pos);
    }
    // "5." and ".5" pass, a lone "." does not.
    if (!whole && !fraction)
        return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E'))
    {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-'))
            ++pos;
        if (!digits(s, pos))
            return false;
    }
    return pos == s.size();
}

// The first quote after the opening one has to be the last character, so 'a'b' fails, as does a
// lone quote.
bool isQuotedWithoutInnerQuote(const std::string& s)
{
    return s.size() >= 2 && s.front() == '\'' && s.back() == '\'' && s.find('\'', 1) == s.size() - 1;
}

// digits SEP digits SEP digits, optionally signed first field.
bool isTriple(const std::string& s, char sep, bool sign)
{
    size_t pos = 0;
    if (sign && pos < s.size() && s[pos] == '-')
        ++pos;
    // Only the shape is checked, not the number of digits or their range: 24-3-1 passes.
    for (int i = 0; i < 3; ++i)
    {
        if (i > 0)
        {
            if (pos >= s.size() || s[pos] != sep)
                return false;
            ++pos;
        }
        if (!digits(s, pos))
            return false;
    }
    return pos == s.size();
}

ErrorValue badValue(const dbintern::Column& column)
{
    return ErrorValue("Value of column %s is not a valid %s value", column.name(false).c_str(), column.type().c_str());
}

// A quoted date, time or date-time literal, parsed and written again by the back end.
std::string dateValue(const dbintern::Column& column, const std::string& text)
{
    if (!isQuotedWithoutInnerQuote(text))
        throw badValue(column);
    const std::string inner = text.substr(1, text.size() - 2);
    const dbintern::DataBase& db = column.table().database();
    std::string::size_type blank = inner.find(' ');
    // '2024-03-01 10:20:30' splits at the blank into a date and a time. If either part does not
    // match, control falls to the throw at the end.
    if (blank != std::string::npos)
    {
        if (isTriple(inner.substr(0, blank), '-', false) && isTriple(inner.substr(blank + 1), ':', false))
            return DateTime(inner).sql(db);
    }
    else if (isTriple(inner, '-', false))
    {
        return Date(inner).sql(db);
    }
    else if (isTriple(inner, ':', true))
    {
        // Only a time on its own may be negative, as in '-01:30:00'.
        return Time(inner).sql(db);
    }
    throw badValue(column);
}

} // namespace

std::string sqlValue(const dbintern::Column& column, const char* data, unsigned long length)
{
    // The full length is passed on, zero bytes included; a null pointer counts as empty.
    if (column.isString() || column.isBinary())
        return column.table().database().escapeString(data ? data : "", data ? length : 0, column.isBinary());
    // For the other types the text ends at the first zero byte or at length, so data needs no
    // terminator.
    const std::string text = data ? std::string(data, strnlen(data, length)) : std::string();
    if (text == "NULL")
        return text;
    const std::string type = column.type();
    if (type == "int" || type == "long")
    {
        if (!isInteger(text))
            throw badValue(column);
        // strtoll() clamps on overflow and reports it through errno, which it does not reset on
        // success.
        errno = 0;
        long long v = std::strtoll(text.c_str(), nullptr, 10);
        if (errno == ERANGE)
            throw badValue(column);
        return std::to_string(v);
    }
    if (type == "double" || type == "float")
    {
        if (!isDecimalNumber(text))
            throw badValue(column);
        // Read and written in the C locale whatever the process locale (a decimal comma would
        // cut 21.936 to 21).
        const char* begin = text.c_str() + (text[0] == '+' ? 1 : 0);
        // from_chars() accepts no leading plus, hence the start after it.
        double v = 0.0;
        const auto read = std::from_chars(begin, text.c_str() + text.size(), v);
        if (read.ec != std::errc() || !std::isfinite(v))
            throw badValue(column);
        // The six significant digits that column lists write stay as they are (1.23457e+06);
        // a text with more digits keeps its full value.
        std::ostringstream six;
        six.imbue(std::locale::classic());
        six << v;
        const std::string sixText = six.str();
        double back = 0.0;
        std::from_chars(sixText.data(), sixText.data() + sixText.size(), back);
        // 21.936 survives the six digits and is returned as it is. 1234567 would read back as
        // 1234570, so to_chars() writes the shortest text that gives the same double, "1234567".
        if (back == v)
            return sixText;
        char buf[64];
        auto res = std::to_chars(buf, buf + sizeof buf, v);
        return std::string(buf, res.ptr);
    }
    if (type == "date" || type == "time" || type == "datetime")
        return dateValue(column, text);
    if (isDecimalNumber(text) || isQuotedWithoutInnerQuote(text))
        return text;
    throw badValue(column);
}

bool boundAsParameter(const dbintern::Column& column, const char* data, unsigned long length)
{
    // 65536 bytes are bound, 65535 stay in the text.
    const unsigned long boundFrom = 64ul * 1024ul;
    return data && length >= boundFrom && column.isString() && !column.isBinary();
}

bool isUnassignedKey(const dbintern::Column& column, const char* data, unsigned long length)
{
    if (!column.usesSequence() || !data)
        return false;
    const std::string text(data, strnlen(data, length));
    // 0 and -3 ask for a key, 7 does not; an empty text or "NULL" is no integer and gives false.
    return isInteger(text) && std::strtoll(text.c_str(), nullptr, 10) <= 0;
}

} // namespace db
