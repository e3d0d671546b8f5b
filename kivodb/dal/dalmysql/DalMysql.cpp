/*
 * Talks to a MySQL server through the client library: it opens and closes the connection, runs
 * statements, and builds the SQL text whose form depends on the server. The client handle and the
 * pending client result live in mPrivate and the last rows in mResultSet, where they stay until a
 * later statement replaces them. Plain statements go through fireSql, and execute turns their
 * result into rows; executeBound has its own prepared path but ends in the same cell conversion.
 * These three throw ErrorValue on failure, while the connection, locking and table-changing
 * methods return it. A statement can run only after connect has succeeded.
 */
#include "kivodb/dal/dalmysql/DalMysql.h"

#include "kivodb/dal/dalmysql/DalMysql5.h"
#include "kivodb/dal/dalmysql/DalMysqlPrivate.h"
#include "kivodb/dal/DalStatementText.h"
#include "foundation/Bench.h"
#include "kivodb/db/Logger.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <sstream>

namespace dal
{
namespace
{

// The client library's escaping rules, for a back end without a client handle.
std::string plainEscape(const char* data, unsigned long length)
{
    // Replaces each special byte by a backslash and a second character, so a'b (3 bytes) becomes
    // a\'b (4 bytes). The loop counts by length and not by a terminator, so a zero byte inside the
    // data is kept as \0. With length 0 the data is never read, which lets escapeString pass a
    // null pointer. The caller adds the surrounding quotes.
    std::string out;
    out.reserve(length + 8);
    for (unsigned long i = 0; i < length; ++i)
    {
        switch (data[i])
        {
            case '\0':
                out += "\\0";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\'':
                out += "\\'";
                break;
            case '"':
                out += "\\\"";
                break;
            // Octal 32 is byte 26, Ctrl-Z, which MySQL writes as \Z.
            case '\032':
                out += "\\Z";
                break;
            default:
                out += data[i];
        }
    }
    return out;
}

} // namespace

// Counts the living DalMysql objects. The object whose destructor finds no others left also shuts
// down the client library.
std::atomic<int> DalMysql::mRefCounter{0};

// Leaves the client library alone: init makes the handle, and connect calls init when there is
// none. Both version numbers stay 0 until a connect succeeds.
DalMysql::DalMysql(db::Logger* logger)
    : DalBase(logger), mPrivate(new DalMysqlPrivate), mMajorVersion(0), mMinorVersion(0)
{
    ++mRefCounter;
}

// Opens a second, separate connection with the stored login data of the source; handle, pending
// result and result set are not shared. If the source is not connected, the new object only gets
// its handle.
DalMysql::DalMysql(DalMysql* source)
    : DalBase(source->mLogger), mPrivate(new DalMysqlPrivate), mMajorVersion(source->mMajorVersion),
      mMinorVersion(source->mMinorVersion)
{
    ++mRefCounter;
    try
    {
        ErrorValue err = init();
        if (err.isError())
            throw err;
        if (source->mConnected)
        {
            const ConnectionInfo& ci = source->mConnectionInfo;
            err = connect(ci.host.c_str(), ci.database.c_str(), ci.user.c_str(), ci.password.c_str(), ci.port);
            if (err.isError())
                throw err;
        }
    }
    catch (...)
    {
        // A constructor that throws never runs its destructor, so the handle, mPrivate and the
        // count must be given back here. The handle is closed first because disconnect still needs
        // mPrivate.
        disconnect();
        delete mPrivate;
        --mRefCounter;
        throw;
    }
}

DalMysql::~DalMysql()
{
    // The count drops first so that the test further down sees only the other objects.
    --mRefCounter;
    if (mConnected)
        disconnect();
    else if (mPrivate->mysql)
    {
        // A handle can exist without a connection, after init alone or after a failed connect, and
        // must be closed too.
        mysql_close(mPrivate->mysql);
        mPrivate->mysql = nullptr;
    }
    mysql_thread_end();
    // The library may end only after this object's handle is closed and no other object is left to
    // use it. mPrivate is a plain structure by then, so deleting it last is fine.
    if (mRefCounter < 1)
        mysql_server_end();
    delete mPrivate;
}

ErrorValue DalMysql::init()
{
    if (mysql_server_init(0, nullptr, nullptr) != 0)
        return ErrorValue("Could not initialize MySQL library");
    // An existing handle is kept, so init may be called again without losing a connection.
    if (!mPrivate->mysql)
    {
        mPrivate->mysql = mysql_init(nullptr);
        if (!mPrivate->mysql)
            return ErrorValue("Could not create a MySQL client handle");
    }
    return ErrorValue();
}

ErrorValue DalMysql::connect(const char* host, const char* database, const char* user, const char* password, int port)
{
    // A second connect replaces the connection. disconnect closes the handle as well, which is why
    // the test for a missing handle comes after it and makes a fresh one.
    if (mConnected)
    {
        ErrorValue err = disconnect();
        if (err.isError())
            return err;
    }
    if (!mPrivate->mysql)
    {
        ErrorValue err = init();
        if (err.isError())
            return err;
    }
    // A null name connects without choosing a default database; an empty string from the caller is
    // treated the same way.
    const char* dbName = database && *database ? database : nullptr;
    // CLIENT_FOUND_ROWS makes the affected-row count of an UPDATE the number of rows matched, even
    // where the new values equal the old ones. On failure mConnected stays false and the handle is
    // kept, so its error text can be read and a later connect can use it again.
    if (!mysql_real_connect(mPrivate->mysql, host, user, password, dbName, static_cast<unsigned int>(port), nullptr,
                            CLIENT_FOUND_ROWS))
        return ErrorValue("%s", mysql_error(mPrivate->mysql));
    mConnected = true;
    // The server packs its version into one number: 50744 gives major 5 (50744 / 10000) and minor
    // 7 (744 / 100). dataBaseLayout chooses its reader by these two.
    unsigned long v = mysql_get_server_version(mPrivate->mysql);
    mMajorVersion = static_cast<uint32_t>(v / 10000);
    mMinorVersion = static_cast<uint32_t>((v % 10000) / 100);
    storeConnectionInfo(host, database, user, password, port);
    mLogger->log(db::Logger::eSql, "Connected to MySQL database '" + mConnectionInfo.database + "' on '" +
                                       mConnectionInfo.host + "', server version " + std::to_string(mMajorVersion) +
                                       "." + std::to_string(mMinorVersion));
    return ErrorValue();
}

bool DalMysql::isConnected()
{
    // Asks the server with a ping, so it can report a lost connection while mConnected, which
    // records only what connect and disconnect did, is still true.
    return mPrivate->mysql && mysql_ping(mPrivate->mysql) == 0;
}

ErrorValue DalMysql::disconnect()
{
    if (mConnected)
    {
        // The pending result is released before its handle is closed.
        mPrivate->freeResult();
        mConnected = false;
    }
    if (mPrivate->mysql)
        mysql_close(mPrivate->mysql);
    // The null pointer tells connect to call init again and escapeString to use plainEscape. It
    // also makes a second disconnect harmless, as nothing is left to close.
    mPrivate->mysql = nullptr;
    return ErrorValue();
}

// Sends one statement and leaves its rows in mPrivate->result, or null there if the statement
// yields none. Any earlier pending result is gone afterwards, but mResultSet is untouched. Code 5
// for a missing connection is set directly; server errors get theirs from mapError.
int DalMysql::fireSql(const std::string& sql)
{
    if (!mConnected)
        throw ErrorValue(5, "Not connected.");
    mPrivate->freeResult();
    mLogger->log(db::Logger::eSql, "Executing <" + loggedStatement(sql) + ">");
    Kivo::Bench start(Kivo::Bench::CLEAR);
    MYSQL* m = mPrivate->mysql;
    // Data and size are passed, so the statement may hold zero bytes.
    if (mysql_real_query(m, sql.data(), sql.size()) != 0)
        throw ErrorValue(mapError(static_cast<int>(mysql_errno(m))), "%s", mysql_error(m));
    mPrivate->result = mysql_store_result(m);
    // A null result is normal for statements such as UPDATE. Only the field count tells the cases
    // apart: if it is not 0, the server did send columns and fetching them failed.
    if (!mPrivate->result && mysql_field_count(m) != 0)
        throw ErrorValue(mapError(static_cast<int>(mysql_errno(m))), "Database returned no result: %s", mysql_error(m));
    mLogger->log(db::Logger::eDuration, "DB access took " + secondsText(start) + " s");
    return 0;
}

// Runs the statement through fireSql and converts its rows with DalMysql5::getResult. This object
// keeps ownership of the returned set, which is valid only until the next successful statement
// through execute or executeBound, or until dataBaseLayout.
db::ResultSet* DalMysql::execute(const std::string& sql)
{
    try
    {
        fireSql(sql);
        // Deleted only after fireSql has succeeded, so a statement that fails on the server leaves
        // the previous result set in place.
        delete mResultSet;
        mResultSet = new db::ResultSet;
        if (mPrivate->result)
        {
            ErrorValue err = DalMysql5::getResult(mResultSet, *mPrivate, mLogger);
            if (err.isError())
                throw err;
        }
        else
        {
            // Without a client result there are no rows to read, so the set carries only the
            // number of affected rows.
            mResultSet->setChangedRows(static_cast<int>(mysql_affected_rows(mPrivate->mysql)));
        }
        return mResultSet;
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("MySQL: Could not execute SQL statement <%s>",
                          shownStatement(loggedStatement(sql), true).c_str());
    }
}

namespace
{
// A prepared statement that is closed on every way out.
struct StatementHandle
{
    explicit StatementHandle(MYSQL* mysql) : statement(mysql_stmt_init(mysql)) {}
    ~StatementHandle()
    {
        if (metadata)
            mysql_free_result(metadata);
        if (statement)
            mysql_stmt_close(statement);
    }
    // A copy would free the same metadata and close the same statement twice.
    StatementHandle(const StatementHandle&) = delete;
    StatementHandle& operator=(const StatementHandle&) = delete;

    MYSQL_STMT* statement;
    MYSQL_RES* metadata = nullptr;
};
} // namespace

// Runs the statement with its values sent apart from the SQL text, so they need no escaping.
// Ownership and lifetime of the returned set are as for execute. Nothing is left in
// mPrivate->result, since the rows are read through the statement handle.
db::ResultSet* DalMysql::executeBound(const std::string& sql, const std::vector<std::string>& parameters)
{
    try
    {
        if (!mConnected)
            throw ErrorValue(5, "Not connected.");
        mPrivate->freeResult();
        mLogger->log(db::Logger::eSql, "Executing <" + loggedStatement(sql) + ">");
        Kivo::Bench start(Kivo::Bench::CLEAR);
        StatementHandle handle(mPrivate->mysql);
        MYSQL_STMT* st = handle.statement;
        if (!st)
            throw ErrorValue("Could not create a MySQL statement handle");
        // Reads the statement's own error, so it must be called before handle goes out of scope.
        auto fail = [&]()
        { return ErrorValue(mapError(static_cast<int>(mysql_stmt_errno(st))), "%s", mysql_stmt_error(st)); };
        if (mysql_stmt_prepare(st, sql.data(), sql.size()) != 0)
            throw fail();
        // The client reads as many bind entries as the statement has placeholders, whatever the
        // size of the array. Two placeholders with one value would make it read past the end of
        // in.
        if (mysql_stmt_param_count(st) != parameters.size())
            throw ErrorValue("MySQL: the statement has %lu parameters, %lu values given.",
                             static_cast<unsigned long>(mysql_stmt_param_count(st)),
                             static_cast<unsigned long>(parameters.size()));
        std::vector<MYSQL_BIND> in(parameters.size());
        // The bind entries keep pointers into this vector and into the parameters. Both have their
        // final size before the loop and must not change until the statement has been executed.
        std::vector<unsigned long> inLengths(parameters.size());
        for (size_t i = 0; i < parameters.size(); ++i)
        {
            std::memset(&in[i], 0, sizeof(MYSQL_BIND));
            inLengths[i] = parameters[i].size();
            in[i].buffer_type = MYSQL_TYPE_STRING;
            in[i].buffer = const_cast<char*>(parameters[i].data());
            in[i].buffer_length = inLengths[i];
            in[i].length = &inLengths[i];
        }
        if (!in.empty() && mysql_stmt_bind_param(st, in.data()) != 0)
            throw fail();
        if (mysql_stmt_execute(st) != 0)
            throw fail();

        delete mResultSet;
        mResultSet = new db::ResultSet;
        // No metadata means that the statement yields no columns, so only the affected-row count
        // is stored.
        handle.metadata = mysql_stmt_result_metadata(st);
        if (!handle.metadata)
        {
            mResultSet->setChangedRows(static_cast<int>(mysql_stmt_affected_rows(st)));
            return mResultSet;
        }
        // Every cell comes as text, as in the plain statement path, and is converted the same way.
        my_bool updateMaxLength = 1;
        // Must be set before the result is stored: only then does storing fill in max_length, from
        // which the buffers below get their size.
        mysql_stmt_attr_set(st, STMT_ATTR_UPDATE_MAX_LENGTH, &updateMaxLength);
        if (mysql_stmt_store_result(st) != 0)
            throw fail();
        const unsigned int fieldCount = mysql_num_fields(handle.metadata);
        MYSQL_FIELD* fields = mysql_fetch_fields(handle.metadata);
        std::vector<MYSQL_BIND> out(fieldCount);
        std::vector<std::string> buffers(fieldCount);
        std::vector<unsigned long> lengths(fieldCount);
        std::vector<my_bool> nulls(fieldCount);
        for (unsigned int i = 0; i < fieldCount; ++i)
        {
            std::memset(&out[i], 0, sizeof(MYSQL_BIND));
            // One byte more than the longest value, for the terminator: a longest value of 5 bytes
            // gives a buffer of 6. The extra byte also keeps the buffer from being empty when
            // max_length is 0.
            buffers[i].assign(static_cast<size_t>(fields[i].max_length) + 1, '\0');
            out[i].buffer_type = MYSQL_TYPE_STRING;
            out[i].buffer = &buffers[i][0];
            out[i].buffer_length = static_cast<unsigned long>(buffers[i].size());
            out[i].length = &lengths[i];
            out[i].is_null = &nulls[i];
        }
        if (fieldCount && mysql_stmt_bind_result(st, out.data()) != 0)
            throw fail();
        for (;;)
        {
            const int rc = mysql_stmt_fetch(st);
            if (rc == MYSQL_NO_DATA)
                break;
            if (rc == 1)
                throw fail();
            // Holds the row until addRow takes it, so a conversion error thrown in between frees
            // it.
            std::unique_ptr<db::Row> row(new db::Row);
            for (unsigned int i = 0; i < fieldCount; ++i)
            {
                // The reported length is limited to the buffer less its terminator: with a buffer
                // of 6 bytes, a length of 9 becomes 5. The zero written next ends the text, since
                // the buffer may still hold the tail of a longer value from the row before.
                const size_t length = std::min<size_t>(lengths[i], buffers[i].size() - 1);
                buffers[i][length] = '\0';
                boost::any value;
                ErrorValue err =
                    DalMysql5::cellValue(fields[i], nulls[i] ? nullptr : buffers[i].data(), length, true, value);
                if (err.isError())
                    throw err;
                row->addData(DalMysql5::cellName(fields[i]), value);
            }
            mResultSet->addRow(row.release());
        }
        mLogger->log(db::Logger::eDuration, "DB access took " + secondsText(start) + " s");
        return mResultSet;
    }
    catch (ErrorValue& e)
    {
        throw e.propagate("MySQL: Could not execute SQL statement <%s>",
                          shownStatement(loggedStatement(sql), true).c_str());
    }
}

// Like the other methods that change tables, it catches what fireSql throws and returns it, so
// callers must test the returned value.
ErrorValue DalMysql::lockTable(const std::string& table)
{
    try
    {
        fireSql("LOCK TABLES " + table + " WRITE");
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Locking table %s failed", table.c_str());
    }
    return ErrorValue();
}

ErrorValue DalMysql::unLockTable(const std::string& table)
{
    try
    {
        // MySQL releases all table locks of the session at once; the table name serves only the
        // error message.
        fireSql("UNLOCK TABLES");
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Unlocking table %s failed", table.c_str());
    }
    return ErrorValue();
}

ErrorValue DalMysql::truncateTable(const dbintern::Table& table)
{
    try
    {
        fireSql("TRUNCATE " + table.name());
    }
    catch (ErrorValue& e)
    {
        return e.propagate("Truncating of table %s failed", table.name().c_str());
    }
    return ErrorValue();
}

// Puts the parts together in this order: type, length, nullability, default, unique key,
// auto_increment, comment. An int column of length 11 that may not be null starts as "int(11) NOT
// NULL ". insertTable and insertColumn put the column name in front.
std::string DalMysql::createColumnDefinition(const dbintern::Column& column)
{
    const std::string type = column.type();
    const unsigned int length = column.length();
    std::string def;
    bool lengthAllowed = true;
    if (type == "string")
    {
        def = stringColumnType(column, lengthAllowed);
    }
    else if (type == "enum")
    {
        def = "ENUM(";
        if (const auto* e = dynamic_cast<const dbintern::EnumColumn*>(&column))
            for (size_t i = 0; i < e->items.size(); ++i)
                def += (i ? ",'" : "'") + e->items[i] + "'";
        def += ")";
    }
    else
    {
        def = type;
        // MySQL takes no single length for double, as it wants either none or a pair of digits and
        // decimals.
        lengthAllowed = type != "double";
    }
    if (length != 0 && lengthAllowed)
        def += "(" + std::to_string(length) + ")";
    def += column.canBeNull() ? " NULL " : " NOT NULL ";
    def += defaultClause(column);
    // A primary key is unique by itself, and insertTable names it in its own clause.
    if (column.isUniqueKey() && !column.isPrimaryKey())
        def += "UNIQUE KEY";
    if (column.usesSequence())
        def += " auto_increment";
    const std::string comment = column.comment();
    if (!comment.empty())
        def += " COMMENT " + escapeString(comment.data(), comment.size(), false);
    return def;
}

ErrorValue DalMysql::insertTable(const dbintern::Table& table)
{
    std::string sql = "CREATE TABLE " + table.name() + "(\n";
    // Gathers the primary key columns during the loop, because a key over several columns needs
    // one common clause after them: columns a and b end up as PRIMARY KEY(a,b).
    std::string keys;
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        const dbintern::Column& c = *table.columns[i];
        sql += (i ? "," : "") + c.name(false) + " " + createColumnDefinition(c);
        if (c.isPrimaryKey())
            keys += (keys.empty() ? "" : ",") + c.name(true);
    }
    if (!keys.empty())
        sql += ", PRIMARY KEY(" + keys + ")";
    // Each entry maps an index name to a unique flag and its columns. A unique index ix over a and
    // b gives ", UNIQUE KEY ix (a,b)".
    for (const auto& index : table.indexes)
    {
        std::string cols;
        for (const dbintern::Column* c : index.second.second)
            cols += (cols.empty() ? "" : ",") + c->name(true);
        sql += std::string(",") + (index.second.first ? " UNIQUE " : "") + "KEY " + index.first + " (" + cols + ")\n";
    }
    const std::string comment = table.comment();
    // Exact text comparison, as on SQLite: the server's default collation ignores letter case, so
    // a change of case alone would compare equal to the stored row.
    sql +=
        ") DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_bin COMMENT " + escapeString(comment.data(), comment.size(), false);
    try
    {
        fireSql(sql);
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

ErrorValue DalMysql::insertColumn(const dbintern::Column& column)
{
    // The new column goes right after its predecessor, or first if it has none, so that the
    // server's column order follows the table description.
    const dbintern::Column* previous = column.previousColumn();
    try
    {
        fireSql("ALTER TABLE " + column.table().name() + " ADD COLUMN " + column.name(false) + " " +
                createColumnDefinition(column) + (previous ? " AFTER " + previous->name(true) : std::string(" FIRST")));
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

int DalMysql::currentSequenceValue(const dbintern::Column&)
{
    if (!mConnected)
        throw ErrorValue(5, "Not connected.");
    // Gives the auto_increment value of this connection's last insert, whatever column is passed,
    // so it must be read before another statement runs.
    return static_cast<int>(mysql_insert_id(mPrivate->mysql));
}

// Returns a complete literal with its quotes, so callers must not add their own. Null data counts
// as empty and yields X'' or ''.
std::string DalMysql::escapeString(const char* data, unsigned long length, bool binary) const
{
    if (!data)
        length = 0;
    if (binary)
    {
        // Bytes travel as a hexadecimal literal, untouched by the connection's character set.
        static const char digits[] = "0123456789abcdef";
        std::string out = "X'";
        out.reserve(2 * length + 3);
        for (unsigned long i = 0; i < length; ++i)
        {
            const unsigned char b = static_cast<unsigned char>(data[i]);
            // High half first, then the low half: byte 0x4a becomes "4a".
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        return out + "'";
    }
    // Without a client handle (never initialised, or disconnected) the escaping cannot follow a
    // connection's character set; the plain form still quotes every special byte.
    if (!mPrivate->mysql)
        return "'" + plainEscape(data, length) + "'";
    // Every byte may double and the client adds a terminator, hence 2 * length + 1. The returned
    // count cuts off the unused rest.
    std::string buf(2 * length + 1, '\0');
    unsigned long n = mysql_real_escape_string(mPrivate->mysql, &buf[0], data ? data : "", length);
    return "'" + buf.substr(0, n) + "'";
}

// The quotes are part of the result and the numbers are not padded: 2024, 1, 5 gives '2024-1-5',
// which MySQL accepts. The buffer holds even three numbers of ten digits.
std::string DalMysql::date2Sql(unsigned year, unsigned month, unsigned day) const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "'%u-%u-%u'", year, month, day);
    return buf;
}

std::string DalMysql::time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "'%u:%u:%u'", hour, minutes, seconds);
    return buf;
}

std::string DalMysql::dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                                   unsigned seconds) const
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "'%u-%u-%u %u:%u:%u'", year, month, day, hour, minutes, seconds);
    return buf;
}

std::vector<std::string> DalMysql::dataBaseList()
{
    if (!mConnected)
        throw ErrorValue(5, "Not connected.");
    // This result is held locally and freed here, apart from the one in mPrivate.
    MYSQL_RES* res = mysql_list_dbs(mPrivate->mysql, nullptr);
    if (!res)
        throw ErrorValue("%s", mysql_error(mPrivate->mysql));
    std::vector<std::string> names;
    while (MYSQL_ROW row = mysql_fetch_row(res))
        names.push_back(row[0] ? row[0] : "");
    mysql_free_result(res);
    return names;
}

DalBase::DataBaseLayout DalMysql::dataBaseLayout()
{
    if (!mConnected)
        throw ErrorValue(5, "Not connected.");
    mPrivate->freeResult();
    // The readers below run their own queries through execute, so a result set handed out earlier
    // is invalid from here on.
    delete mResultSet;
    mResultSet = nullptr;
    DataBaseLayout layout;
    // Must be set before the readers run, as DalMysql5::dataBaseLayout selects by this name. It is
    // empty if the connection has no default database.
    layout.name = mPrivate->mysql->db ? mPrivate->mysql->db : "";
    layout.type = "MYSQL";
    ErrorValue err = (mMajorVersion == 4 && mMinorVersion == 1)
                         ? DalMysql41::dataBaseLayout(this, &layout, mResultSet, *mPrivate, mLogger)
                         : DalMysql5::dataBaseLayout(this, &layout, mResultSet, *mPrivate, mLogger);
    if (err.isError())
        throw err;
    return layout;
}

// Folds the many client and server error numbers into the few codes that ErrorValue carries: 1062
// gives 2 and 2013 gives 4. Any number not listed becomes 1.
int DalMysql::mapError(int n) const
{
    switch (n)
    {
        case 1021:
            return 3;
        case 1062:
            return 2;
        case 2006:
        case 2013:
        case 2055:
            return 4;
        default:
            return 1;
    }
}

} // namespace dal
