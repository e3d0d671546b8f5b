/*
 * Holds what the database back ends share: connection details, the text that logs show in place of
 * a statement, and the parts of column definitions that don't differ between products. Derived
 * classes supply the actual connection and statements. A replacement text set with
 * setStatementLogText() is returned by loggedStatement() until clearStatementLogText() is called.
 */
#include "kivodb/dal/DalBase.h"

#include "foundation/Bench.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/dbintern/Column.h"

#include <cctype>
#include <sstream>

namespace dal
{
namespace
{

// The cast matters: toupper is undefined for negative char values, which bytes above 127 can be.
bool sameNameNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

} // namespace

std::string secondsText(const Kivo::Bench& watch)
{
    std::ostringstream os;
    // Dividing by 1000.0 keeps the fraction: 1500 ms gives "1.5".
    os << watch.diff_msec() / 1000.0;
    return os.str();
}

bool startsWith(const std::string& s, const char* prefix)
{
    // Searching backwards from position 0 tests the start only, where find() would scan the whole
    // string.
    return s.rfind(prefix, 0) == 0;
}

db::ResultSet* DalBase::executeBound(const std::string& sql, const std::vector<std::string>&)
{
    // Default for back ends without bound parameters. The message uses the logged text, so masked
    // values stay masked.
    throw ErrorValue("%s: bound parameters are not supported <%s>", type(), loggedStatement(sql).c_str());
}

bool DalBase::ColumnLayout::operator==(const std::string& n) const
{
    return sameNameNoCase(name, n);
}

bool DalBase::TableLayout::operator==(const std::string& n) const
{
    return sameNameNoCase(name, n);
}

DalBase::DalBase(db::Logger* logger) : mConnected(false), mResultSet(nullptr), mLogger(logger), mHasLogText(false) {}

DalBase::~DalBase()
{
    // The base owns the result set; deleting null does nothing.
    delete mResultSet;
}

void DalBase::setStatementLogText(const std::string& text)
{
    // A separate flag, so that even an empty replacement text hides the SQL.
    mHasLogText = true;
    mLogText = text;
}

std::string DalBase::loggedStatement(const std::string& sql) const
{
    return mHasLogText ? mLogText : sql;
}

void DalBase::clearStatementLogText()
{
    mHasLogText = false;
    mLogText.clear();
}

void DalBase::storeConnectionInfo(const char* host, const char* database, const char* user, const char* password,
                                  int port)
{
    // A std::string must not be built from a null pointer, so null becomes empty.
    mConnectionInfo.host = host ? host : "";
    mConnectionInfo.database = database ? database : "";
    mConnectionInfo.user = user ? user : "";
    mConnectionInfo.password = password ? password : "";
    mConnectionInfo.port = port;
}

// lengthAllowed is only ever set to false, so the caller must start it at true. Length 100 gives
// CHAR and leaves it alone; 65535 gives TEXT and clears it. Lengths that match no case, such as 0
// or 300, end up as LONGTEXT, or LONGBLOB for binary columns.
std::string DalBase::stringColumnType(const dbintern::Column& column, bool& lengthAllowed)
{
    const unsigned int length = column.length();
    if (column.isBinary())
    {
        lengthAllowed = false;
        return length == 65535 ? "BLOB" : length == 16777215 ? "MEDIUMBLOB" : "LONGBLOB";
    }
    if (length >= 1 && length <= 255)
        return "CHAR";
    lengthAllowed = false;
    return length == 65535 ? "TEXT" : length == 16777215 ? "MEDIUMTEXT" : "LONGTEXT";
}

std::string DalBase::defaultClause(const dbintern::Column& column)
{
    const std::string dflt = column.defaultValue();
    if (dflt.empty())
        return std::string();
    const std::string type = column.type();
    // Other types go in bare: 5 in a number column gives "DEFAULT 5 ", abc in a string column
    // "DEFAULT 'abc' ". The trailing space separates the next clause.
    const bool quoted = column.isString() || type == "date" || type == "datetime" || type == "time";
    return "DEFAULT " + (quoted ? "'" + dflt + "'" : dflt) + " ";
}

} // namespace dal
