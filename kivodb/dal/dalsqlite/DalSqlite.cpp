/*
 * Runs SQL against one SQLite file and builds the column definitions, literals and layout data
 * that go with it. Statements pass through fireSql, which prepares, binds and takes the first
 * step; it leaves the single open statement in mStatement, where the caller reads further rows and
 * finalises it. executeStatement turns those rows into the back end's result set, while the table
 * and sequence methods use fireSql directly. Because there is one mStatement per object, starting
 * a statement closes the one before it. When another connection holds the file's lock, a busy
 * handler sleeps in growing steps and an observer hears when the wait begins and ends.
 */
#include "kivodb/dal/dalsqlite/DalSqlite.h"

#include "foundation/Bench.h"
#include "kivodb/dal/DalStatementText.h"
#include "kivodb/dal/dalsqlite/SqliteLockWait.h"
#include "kivodb/db/Logger.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/Table.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sqlite3.h>
#include <sstream>
#include <strings.h>

namespace dal
{
namespace
{

// Counts the back ends alive in the process. The one that brings it to zero shuts the SQLite
// library down, so every constructor must raise it once and each object must lower it once.
std::atomic<int> liveBackEnds{0};

// Another workstation on the same file locks all of it for the time of its write: a statement
// that meets such a lock waits this long for it before it fails.
const int lockWaitMilliseconds = 10000;

// One observer serves all back ends of the process. It is atomic because it can be exchanged while
// another thread's statement is waiting.
std::atomic<SqliteLockWaitObserver> lockWaitObserver{nullptr};

// Short sleeps first: most writes of the other end soon.
const int lockWaitSteps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

// True only for an integer primary key whose sequence name is exactly "auto_increment". The column
// definition, the table's key list and both sequence methods rely on this test or on the same
// conditions, so they must stay in step.
bool isAutoIncrementKey(const dbintern::Column& column)
{
    if (!column.isPrimaryKey() || !column.usesSequence())
        return false;
    // The sequence name is read from IntColumn, so a key column of another class gives a null
    // pointer here and counts as not auto-incrementing.
    const auto* ic = dynamic_cast<const dbintern::IntColumn*>(&column);
    return ic && ic->sequenceName() && std::strcmp(ic->sequenceName(), "auto_increment") == 0;
}

std::string lower(std::string s)
{
    // std::tolower is undefined for negative values other than EOF, so a char above 127 has to
    // pass through unsigned char first.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Table names read from a file may hold any character.
std::string sqliteQuotedIdentifier(const std::string& name)
{
    // An embedded double quote is doubled, so the name a"b becomes "a""b" and cannot end the
    // identifier early.
    std::string out = "\"";
    for (char c : name)
        out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

} // namespace

SqliteLockWaitObserver setSqliteLockWaitObserver(SqliteLockWaitObserver observer)
{
    // Hands back the observer that was set before, so a caller can restore it later; null turns
    // the notices off.
    return lockWaitObserver.exchange(observer);
}

// Ends the wait of the statement it guards, however the statement ends.
class DalSqlite::LockWaitEnd
{
public:
    explicit LockWaitEnd(DalSqlite& backEnd) : mBackEnd(backEnd) {}
    ~LockWaitEnd() { mBackEnd.endLockWait(); }
    LockWaitEnd(const LockWaitEnd&) = delete;
    LockWaitEnd& operator=(const LockWaitEnd&) = delete;

private:
    DalSqlite& mBackEnd;
};

// SQLite takes a plain C callback, so the object travels as the void pointer given to
// sqlite3_busy_handler in connect.
int DalSqlite::waitForLock(void* backEnd, int tries)
{
    return static_cast<DalSqlite*>(backEnd)->lockBusy(tries);
}

// SQLite calls this again and again while the lock is held, with tries counting up from 0.
// Returning 1 makes it try the lock again, returning 0 makes the blocked call fail with a busy
// error. The waiting time is measured by the steady clock, not summed from the sleeps, so time
// spent between calls counts too.
int DalSqlite::lockBusy(int tries)
{
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0)
    {
        // A count of 0 marks a new series, so the limit starts afresh. One statement can meet
        // several locks, and mWaiting keeps the observer from being told "true" again before it
        // has heard "false".
        mWaitStart = now;
        if (!mWaiting)
        {
            mWaiting = true;
            // Loaded once into a local, so an exchange to null between the test and the call
            // cannot lead to a null call.
            if (SqliteLockWaitObserver observer = lockWaitObserver.load())
                observer(true);
        }
    }
    const long long waited = std::chrono::duration_cast<std::chrono::milliseconds>(now - mWaitStart).count();
    if (waited >= lockWaitMilliseconds)
        return 0;
    const int steps = static_cast<int>(sizeof(lockWaitSteps) / sizeof(lockWaitSteps[0]));
    // Past the end of the table the last step repeats. The twelve steps add up to 328 ms, after
    // which each sleep is 100 ms.
    const int step = lockWaitSteps[std::min(tries, steps - 1)];
    // The last sleep is cut to the time left: with 9950 ms waited it lasts 50 ms instead of 100.
    sqlite3_sleep(static_cast<int>(std::min<long long>(step, lockWaitMilliseconds - waited)));
    return 1;
}

void DalSqlite::endLockWait()
{
    // Most statements meet no lock, and the guards in executeStatement and fireSql are nested, so
    // this is often called with no wait open. The flag makes sure each "true" is answered by a
    // single "false".
    if (!mWaiting)
        return;
    mWaiting = false;
    if (SqliteLockWaitObserver observer = lockWaitObserver.load())
        observer(false);
}

DalSqlite::DalSqlite(db::Logger* logger) : DalBase(logger), mDb(nullptr), mStatement(nullptr)
{
    int v = sqlite3_libversion_number();
    // SQLite packs its version as major * 1000000 + minor * 1000 + release, so 3045001 gives major
    // 3 and minor 45.
    mMajorVersion = static_cast<unsigned int>(v / 1000000);
    mMinorVersion = (v - static_cast<int>(mMajorVersion) * 1000000) / 1000;
    ++liveBackEnds;
}

// Makes a second back end with a connection of its own, opened from the source's stored connection
// data. The source's handle, open statement and result set are not shared. Failure is reported by
// throwing, since a constructor has no return value.
DalSqlite::DalSqlite(DalSqlite* source)
    : DalBase(source->mLogger), mDb(nullptr), mStatement(nullptr), mMajorVersion(source->mMajorVersion),
      mMinorVersion(source->mMinorVersion)
{
    ++liveBackEnds;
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
        // The destructor does not run for an object whose constructor throws, so the handle and
        // the counter must be put right here.
        disconnect();
        --liveBackEnds;
        throw;
    }
}

DalSqlite::~DalSqlite()
{
    if (mConnected)
        disconnect();
    // The connection has to be closed before this point, as sqlite3_shutdown may only run with no
    // connection open. Decrement and test are one atomic step, so only one destructor can see
    // zero.
    if (--liveBackEnds == 0)
        sqlite3_shutdown();
}

ErrorValue DalSqlite::init()
{
    mLogger->log(db::Logger::eSql,
                 "Using SQLite version " + std::to_string(mMajorVersion) + "." + std::to_string(mMinorVersion));
    int rc = sqlite3_initialize();
    if (rc != SQLITE_OK)
        return ErrorValue("Error initializong the SQLite library (%d)", rc);
    return ErrorValue();
}

ErrorValue DalSqlite::connect(const char* host, const char* database, const char* user, const char* password, int port)
{
    // Connecting again closes the old file first; otherwise sqlite3_open_v2 would overwrite mDb
    // and the old handle would be lost.
    if (mConnected)
    {
        ErrorValue err = disconnect();
        if (err.isError())
            return err;
    }
    // The host argument is the path that gets opened, while database serves as the name shown in
    // the log and the layout. The file is created if it does not exist. An empty path makes SQLite
    // open a private temporary database.
    int rc = sqlite3_open_v2(host ? host : "", &mDb, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK)
    {
        // A failed open usually still yields a handle, which holds the message and must be closed.
        // The message is therefore read before the close; a null handle leaves only the text for
        // the result code.
        ErrorValue err("%s", mDb ? sqlite3_errmsg(mDb) : sqlite3_errstr(rc));
        sqlite3_close(mDb);
        mDb = nullptr;
        return err;
    }
    // The handler keeps a raw pointer to this object, so the handle must not outlive it. SQLite
    // has one busy handler per connection, and setting a busy timeout would replace this one.
    sqlite3_busy_handler(mDb, &DalSqlite::waitForLock, this);
    mConnected = true;
    storeConnectionInfo(host, database, user, password, port);
    mLogger->log(db::Logger::eSql, "Connected to SQLite database '" + mConnectionInfo.database + "'");
    return ErrorValue();
}

ErrorValue DalSqlite::disconnect()
{
    if (mDb)
    {
        sqlite3_stmt* s;
        // sqlite3_close refuses to close a connection with unfinalised statements. Each finalised
        // statement leaves the connection's list, so asking for the first one again walks through
        // them all. mStatement is among them and is only set to null afterwards.
        while ((s = sqlite3_next_stmt(mDb, nullptr)) != nullptr)
            sqlite3_finalize(s);
        sqlite3_close(mDb);
    }
    mDb = nullptr;
    mStatement = nullptr;
    mConnected = false;
    return ErrorValue();
}

void DalSqlite::finalizeStatement()
{
    if (mStatement)
        sqlite3_finalize(mStatement);
    // The null makes repeated calls harmless, which the error paths rely on.
    mStatement = nullptr;
}

ErrorValue DalSqlite::sqliteError(int code) const
{
    // The text belongs to the latest call on the connection, so this must be called before another
    // SQLite call replaces it. The code is the one already translated by mapError.
    return ErrorValue(code, "SQLite: %s", sqlite3_errmsg(mDb));
}

int DalSqlite::fireSql(const std::string& sql)
{
    return fireSql(sql, nullptr);
}

// Returns with the statement still open, so that the caller can read the current row and step on.
// An error after preparation also leaves it open until finalizeStatement or the next fireSql
// releases it.
int DalSqlite::fireSql(const std::string& sql, const std::vector<std::string>* parameters)
{
    if (!mConnected || !mDb)
        throw ErrorValue(5, "SQLite: Not connected.");
    // Any row the previous statement stood on is gone from here on. An unfinished read would also
    // keep its lock on the file.
    finalizeStatement();
    const LockWaitEnd waitEnds(*this);
    mLogger->log(db::Logger::eSql, "Executing <" + loggedStatement(sql) + ">");
    Kivo::Bench start(Kivo::Bench::CLEAR);
    // The length includes the terminating zero, which spares SQLite a copy of the text. With no
    // tail pointer requested, only the first statement in the text runs and anything after it is
    // ignored.
    int rc = sqlite3_prepare_v2(mDb, sql.c_str(), static_cast<int>(sql.size() + 1), &mStatement, nullptr);
    if (rc != SQLITE_OK)
    {
        ErrorValue err = sqliteError(mapError(sqlite3_errcode(mDb)));
        finalizeStatement();
        throw err;
    }
    if (!mStatement) // only white space or a comment: nothing to run
        return SQLITE_DONE;
    if (parameters)
    {
        // SQLite treats an unbound parameter as NULL, so a missing value would change the meaning
        // of the statement without an error.
        if (sqlite3_bind_parameter_count(mStatement) != static_cast<int>(parameters->size()))
            throw ErrorValue("SQLite: the statement has %d parameters, %d values given.",
                             sqlite3_bind_parameter_count(mStatement), static_cast<int>(parameters->size()));
        // SQLite numbers its parameters from 1, so parameters[0] goes to index 1.
        for (size_t i = 0; i < parameters->size(); ++i)
        {
            const std::string& value = (*parameters)[i];
            // Not copied: the texts outlive the statement, which is finalised before they go.
            rc = sqlite3_bind_text(mStatement, static_cast<int>(i + 1), value.data(), static_cast<int>(value.size()),
                                   SQLITE_STATIC);
            if (rc != SQLITE_OK)
                throw sqliteError(mapError(sqlite3_errcode(mDb)));
        }
    }
    int step = sqlite3_step(mStatement);
    // A lock still held when the wait limit is reached arrives here as SQLITE_BUSY, which mapError
    // turns into code 1.
    if (step != SQLITE_OK && step != SQLITE_ROW && step != SQLITE_DONE)
        throw sqliteError(mapError(sqlite3_errcode(mDb)));
    mLogger->log(db::Logger::eDuration, "DB access took " + secondsText(start) + " s");
    return step;
}

db::ResultSet* DalSqlite::execute(const std::string& sql)
{
    return executeStatement(sql, nullptr);
}

db::ResultSet* DalSqlite::executeBound(const std::string& sql, const std::vector<std::string>& parameters)
{
    return executeStatement(sql, &parameters);
}

// Reads all rows into mResultSet and returns that pointer. The back end keeps ownership, and the
// next successful statement run through here deletes the object, so callers must take what they
// need before then.
db::ResultSet* DalSqlite::executeStatement(const std::string& sql, const std::vector<std::string>* parameters)
{
    // The guard inside fireSql ends with the first step. This one covers the later steps, which
    // can meet a lock of their own.
    const LockWaitEnd waitEnds(*this);
    try
    {
        int step = fireSql(sql, parameters);
        // Replaced only once the statement has started successfully, so a failure in fireSql
        // leaves the previous result set in place.
        delete mResultSet;
        mResultSet = new db::ResultSet;
        // SQLite counts the rows of the last INSERT, UPDATE or DELETE on the connection; a SELECT
        // does not reset that number.
        mResultSet->setChangedRows(sqlite3_changes(mDb));
        // A COUNT expression has no table or origin column to name it by, so its cell gets the
        // fixed name "count". The search is case-sensitive and looks through the whole text, and a
        // match names all columns of the statement that way.
        const bool isCount = sql.find("SELECT COUNT") != std::string::npos;
        const int count = mStatement ? sqlite3_column_count(mStatement) : 0;
        if (step == SQLITE_ROW && count >= 1)
        {
            while (step == SQLITE_ROW)
            {
                // The row stays owned here until addRow takes it, so an exception while a cell is
                // read does not leak it.
                std::unique_ptr<db::Row> row(new db::Row);
                for (int i = 0; i < count; ++i)
                {
                    boost::any value;
                    // SQLite stores a type with each value, not with each column, so it is asked
                    // for anew in every row. It must be read before the value is fetched, because
                    // a conversion makes the reported type undefined.
                    const int storage = sqlite3_column_type(mStatement, i);
                    switch (storage)
                    {
                        case SQLITE_INTEGER:
                            value = sqlite3_column_int(mStatement, i);
                            break;
                        case SQLITE_FLOAT:
                            value = sqlite3_column_double(mStatement, i);
                            break;
                        case SQLITE_TEXT:
                        {
                            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, i));
                            // The byte count is asked for after sqlite3_column_text, so it is the
                            // length of the UTF-8 text just returned, and embedded zero bytes are
                            // kept.
                            std::string s(text ? text : "",
                                          text ? static_cast<size_t>(sqlite3_column_bytes(mStatement, i)) : 0);
                            // SQLite has no date storage class, so only the declared type tells a
                            // date from other text. "datetime" matches as a prefix, "date" and
                            // "time" must match whole, all without regard to case. Expressions
                            // have no declared type and stay strings.
                            const char* decl = sqlite3_column_decltype(mStatement, i);
                            if (decl && strncasecmp(decl, "datetime", 8) == 0)
                                value = db::DateTime(s);
                            else if (decl && strcasecmp(decl, "date") == 0)
                                value = db::Date(s);
                            else if (decl && strcasecmp(decl, "time") == 0)
                                value = db::Time(s);
                            else
                                value = std::move(s);
                            break;
                        }
                        case SQLITE_BLOB:
                        {
                            const void* blob = sqlite3_column_blob(mStatement, i);
                            const int n = sqlite3_column_bytes(mStatement, i);
                            // SQLite returns a null pointer for a blob of length zero. It becomes
                            // an empty string, which keeps it distinct from NULL.
                            value = blob ? std::string(static_cast<const char*>(blob), static_cast<size_t>(n))
                                         : std::string();
                            break;
                        }
                        case SQLITE_NULL:
                            // The cell is still added, with an empty boost::any standing for NULL.
                            break;
                        default:
                            throw ErrorValue("SQLite: internal Error: Unsupported data type %d for column %d.", storage,
                                             i);
                    }
                    std::string name;
                    if (isCount)
                    {
                        name = "count";
                    }
                    else
                    {
                        // Cells are named by the real table and column, not by an alias: "SELECT
                        // t.name AS n" gives "t.name". An expression has neither and gets an empty
                        // name. Both functions need an SQLite library built with column metadata.
                        const char* table = sqlite3_column_table_name(mStatement, i);
                        const char* origin = sqlite3_column_origin_name(mStatement, i);
                        if (table)
                            name = std::string(table) + ".";
                        if (origin)
                            name += origin;
                    }
                    row->addData(name, std::move(value));
                }
                mResultSet->addRow(row.release());
                step = sqlite3_step(mStatement);
            }
            if (step == SQLITE_ERROR)
                throw ErrorValue("SQLite: %s", sqlite3_errmsg(mDb));
        }
        if (mStatement)
        {
            // Finalising returns the error of the statement's last step. A loop ended by a code
            // other than SQLITE_ERROR, such as SQLITE_BUSY, is therefore reported here. mStatement
            // is cleared before the throw so the handler below does not finalise it twice.
            const int rc = sqlite3_finalize(mStatement);
            mStatement = nullptr;
            if (rc != SQLITE_OK)
                throw ErrorValue("SQLite: %s", sqlite3_errmsg(mDb));
        }
        return mResultSet;
    }
    catch (ErrorValue& e)
    {
        finalizeStatement();
        throw e.propagate("SQLite: Could not execute SQL statement <%s>",
                          shownStatement(loggedStatement(sql), false).c_str());
    }
}

// SQLite has no statement for locking a single table; it locks the file itself when a write needs
// it. Success is reported so that callers written for other back ends go on.
ErrorValue DalSqlite::lockTable(const std::string&)
{
    return ErrorValue();
}

ErrorValue DalSqlite::unLockTable(const std::string&)
{
    return ErrorValue();
}

ErrorValue DalSqlite::truncateTable(const dbintern::Table& table)
{
    try
    {
        // SQLite has no TRUNCATE statement, so the rows are deleted and the key counter is reset
        // separately.
        fireSql("DELETE FROM " + table.name());
        // Only a file with an AUTOINCREMENT column has a sequence table to reset.
        const int step = fireSql("SELECT 1 FROM sqlite_master WHERE type='table' AND name='sqlite_sequence'");
        finalizeStatement();
        if (step == SQLITE_ROW)
        {
            const std::string name = table.name();
            // With the table empty and its counter row gone, automatic keys start at 1 again.
            fireSql("DELETE FROM sqlite_sequence WHERE name=" + escapeString(name.data(), name.size(), false));
        }
        finalizeStatement();
    }
    catch (ErrorValue& e)
    {
        finalizeStatement();
        return e.propagate("SQLite: Truncating of table %s failed", table.name().c_str());
    }
    return ErrorValue();
}

// Builds what follows the column's name in CREATE TABLE and ALTER TABLE. A nullable "int" of
// length 11 without a default gives "int(11) DEFAULT NULL ", and an automatic key that is not
// nullable and has no default gives "INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT".
std::string DalSqlite::createColumnDefinition(const dbintern::Column& column)
{
    const std::string type = column.type();
    const unsigned int length = column.length();
    std::string def;
    bool lengthAllowed = type != "double";
    if (type == "string" || type == "enum")
    {
        def = stringColumnType(column, lengthAllowed);
    }
    else if (column.isPrimaryKey() && column.usesSequence())
    {
        if (isAutoIncrementKey(column))
        {
            // SQLite accepts AUTOINCREMENT only on a column declared exactly INTEGER PRIMARY KEY,
            // so neither another integer type nor a length may appear.
            def = "INTEGER";
            lengthAllowed = false;
        }
    }
    else
    {
        def = type;
    }
    if (length != 0 && lengthAllowed)
        def += "(" + std::to_string(length) + ")";
    def += column.canBeNull() ? " " : " NOT NULL ";
    const std::string dflt = defaultClause(column);
    if (!dflt.empty())
        def += dflt;
    else if (column.canBeNull())
        def += "DEFAULT NULL ";
    // A primary key is unique already, so a second constraint would add nothing.
    if (column.isUniqueKey() && !column.isPrimaryKey())
        def += "UNIQUE";
    if (isAutoIncrementKey(column))
        def += "PRIMARY KEY AUTOINCREMENT";
    return def;
}

ErrorValue DalSqlite::insertTable(const dbintern::Table& table)
{
    std::string sql = "CREATE TABLE " + table.name() + "(\n";
    std::string keys;
    for (size_t i = 0; i < table.columns.size(); ++i)
    {
        const dbintern::Column& c = *table.columns[i];
        sql += (i ? "," : "") + c.name(true) + " " + createColumnDefinition(c);
        // An automatic key is declared in its own column definition. Listing it here too would
        // give the table two primary keys, which SQLite rejects.
        if (c.isPrimaryKey() && !c.usesSequence())
            keys += (keys.empty() ? "" : ",") + c.name(true);
    }
    // A key may span several columns, so it is written as one table constraint, for example
    // PRIMARY KEY(a,b). ON CONFLICT FAIL stops at the offending row but keeps the changes the
    // statement made before it, unlike SQLite's default, which undoes them.
    if (!keys.empty())
        sql += ", PRIMARY KEY(" + keys + ") ON CONFLICT FAIL";
    bool firstUnique = true;
    for (const auto& index : table.indexes)
    {
        // The flag marks a unique index; an index without it adds no constraint to the table.
        if (index.second.first)
        {
            if (firstUnique)
                sql += ",";
            firstUnique = false;
            std::string cols;
            for (const dbintern::Column* c : index.second.second)
                cols += (cols.empty() ? "" : ",") + c->name(true);
            sql += "CONSTRAINT " + index.first + " UNIQUE (" + cols + ")" + " ON CONFLICT FAIL";
        }
        sql += "\n";
    }
    sql += ")";
    try
    {
        fireSql(sql);
        finalizeStatement();
    }
    catch (ErrorValue& e)
    {
        finalizeStatement();
        return e.propagate("%s", sql.c_str());
    }
    return ErrorValue();
}

ErrorValue DalSqlite::insertColumn(const dbintern::Column& column)
{
    try
    {
        // SQLite cannot add a PRIMARY KEY or UNIQUE column to an existing table, nor a NOT NULL
        // column without a non-null default. Such a definition comes back as an error.
        fireSql("ALTER TABLE " + column.table().name() + " ADD COLUMN " + column.name(true) + " " +
                createColumnDefinition(column));
        finalizeStatement();
    }
    catch (ErrorValue& e)
    {
        finalizeStatement();
        return e;
    }
    return ErrorValue();
}

int DalSqlite::currentSequenceValue(const dbintern::Column& column)
{
    if (!mConnected || !mDb)
        throw ErrorValue(5, "SQLite: Not connected.");
    if (column.isPrimaryKey() && column.type() == "int")
    {
        // The key of this connection's last INSERT, not the largest key the table has
        // given: another connection may have inserted since.
        if (isAutoIncrementKey(column))
            return static_cast<int>(sqlite3_last_insert_rowid(mDb));
        // An integer key without automatic numbering has no sequence, and 0 says so.
        return 0;
    }
    if (column.name(true) == "rowid")
        return static_cast<int>(sqlite3_last_insert_rowid(mDb));
    return 0;
}

// Reads the table's counter and adds one without reserving the number, so an insert by another
// connection can take it first. With a stored counter of 41 the result is 42; before the first
// insert there is no row and the result is 1.
int DalSqlite::nextSequenceValue(const dbintern::Column& column)
{
    if (!mConnected || !mDb)
        throw ErrorValue(5, "SQLite: Not connected.");
    if (column.type() == "int" && isAutoIncrementKey(column))
    {
        const std::string name = column.table().name();
        const int step =
            fireSql("SELECT seq FROM sqlite_sequence WHERE name=" + escapeString(name.data(), name.size(), false));
        // The value has to be read before the statement is finalised, since its row goes with it.
        const int value = step == SQLITE_ROW ? sqlite3_column_int(mStatement, 0) : 0;
        finalizeStatement();
        return value + 1;
    }
    return currentSequenceValue(column) + 1;
}

// Writes two lower-case digits per byte, high half first, so byte 0x4f becomes "4f". The buffer
// needs 2 * count + 1 bytes for the closing zero, which the returned length leaves out.
int DalSqlite::bin2hex(const unsigned char* bytes, int count, char* out) const
{
    static const char digits[] = "0123456789abcdef";
    for (int i = 0; i < count; ++i)
    {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    out[2 * count] = '\0';
    return 2 * count;
}

std::string DalSqlite::escapeString(const char* data, unsigned long length, bool binary) const
{
    // Null data is treated as empty whatever length was passed, giving '' or X''.
    if (!data)
        length = 0;
    if (binary)
    {
        // Bytes always travel as a blob literal, whatever they begin with.
        std::string hex(2 * length + 1, '\0');
        bin2hex(reinterpret_cast<const unsigned char*>(data), static_cast<int>(length), &hex[0]);
        // The extra byte was room for the zero that bin2hex writes; it must not end up inside the
        // literal. Two bytes "ab" give X'6162'.
        hex.resize(2 * length);
        return "X'" + hex + "'";
    }
    std::string out = "'";
    out.reserve(length + 2);
    for (unsigned long i = 0; i < length; ++i)
    {
        // A quote inside a literal is written twice, so O'Brien becomes 'O''Brien'. SQLite gives
        // the backslash no special meaning, so it passes unchanged.
        if (data[i] == '\'')
            out += '\'';
        out += data[i];
    }
    out += '\'';
    return out;
}

std::string DalSqlite::date2Sql(unsigned year, unsigned month, unsigned day) const
{
    char buf[64];
    // The quotes are part of the result. Month and day are padded so that dates with four-digit
    // years sort correctly as text: 2024, 3, 7 gives '2024-03-07'.
    std::snprintf(buf, sizeof buf, "'%u-%02u-%02u'", year, month, day);
    return buf;
}

std::string DalSqlite::time2Sql(unsigned hour, unsigned minutes, unsigned seconds) const
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "'%02u:%02u:%02u'", hour, minutes, seconds);
    return buf;
}

std::string DalSqlite::dateTime2Sql(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minutes,
                                    unsigned seconds) const
{
    char buf[96];
    std::snprintf(buf, sizeof buf, "'%u-%02u-%02u %02u:%02u:%02u'", year, month, day, hour, minutes, seconds);
    return buf;
}

std::vector<std::string> DalSqlite::dataBaseList()
{
    if (!mConnected)
        throw ErrorValue(5, "Not connected.");
    // A connection has a single file, so the list holds only the name it was connected with.
    return {mConnectionInfo.database};
}

// Works in two passes, because there is only one open statement: first all table names are
// collected, then each table's columns are read with a statement of its own.
DalBase::DataBaseLayout DalSqlite::dataBaseLayout()
{
    if (!mConnected || !mDb)
        throw ErrorValue(5, "SQLite: Not connected.");
    DataBaseLayout layout;
    layout.name = mConnectionInfo.database;
    layout.type = "SQLite";
    db::ResultSet* rs = execute("SELECT name FROM sqlite_master WHERE type='table'");
    for (unsigned int i = 0; i < rs->rowCount(); ++i)
    {
        const boost::any* cell = rs->getRow(i)->findCell("sqlite_master.name");
        if (!cell) // later SQLite releases name the schema table sqlite_schema
            cell = rs->getRow(i)->findCell("sqlite_schema.name");
        const std::string* name = cell ? boost::any_cast<std::string>(cell) : nullptr;
        // SQLite reserves this prefix for its internal tables, such as sqlite_sequence, which are
        // no part of the user's layout.
        if (!name || startsWith(*name, "sqlite_"))
            continue;
        TableLayout t;
        t.name = *name;
        layout.tables.push_back(t);
    }
    for (TableLayout& t : layout.tables)
    {
        int step = fireSql("PRAGMA table_info(" + sqliteQuotedIdentifier(t.name) + ")");
        if (step != SQLITE_ROW || sqlite3_column_count(mStatement) < 1)
            continue;
        while (step == SQLITE_ROW)
        {
            ColumnLayout c;
            const char* name = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, 1));
            c.name = name ? name : "";
            const char* declared = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, 2));
            const std::string decl = lower(declared ? declared : "");
            const std::string::size_type open = decl.rfind('(');
            if (open != std::string::npos)
            {
                const std::string::size_type close = decl.rfind(')');
                // In "varchar(40)" the brackets are at 7 and 10, so two characters from 8 on are
                // taken and give 40. Without a closing bracket the rest of the text is used.
                c.length = static_cast<uint32_t>(std::atoi(
                    decl.substr(open + 1, close == std::string::npos ? std::string::npos : close - open - 1).c_str()));
            }
            // The first test accepts any type beginning with "int", so the INTEGER of an automatic
            // key reads back as "int". "bigint" matches none of these and ends in the error below.
            if (decl.substr(0, 3).find("int") != std::string::npos ||
                decl.substr(0, 9).find("smallint") != std::string::npos ||
                decl.substr(0, 9).find("tinyint") != std::string::npos ||
                decl.substr(0, 9).find("mediumint") != std::string::npos)
            {
                c.type = "int";
            }
            else if (startsWith(decl, "double") || startsWith(decl, "float"))
            {
                c.type = "double";
            }
            else if (startsWith(decl, "varchar") || startsWith(decl, "char") || decl.find("text") != std::string::npos)
            {
                c.type = "string";
                // These types are declared without a length, so one is filled in: 2^16-1, 2^24-1
                // or 2^32-1.
                if (decl == "text")
                    c.length = 65535;
                else if (decl == "mediumtext")
                    c.length = 16777215;
                else if (decl == "longtext")
                    c.length = 4294967295u;
            }
            else if (decl == "date" || decl == "datetime" || decl == "time")
            {
                c.type = decl;
            }
            else if (decl == "blob" || decl == "mediumblob" || decl == "longblob")
            {
                c.type = "binary";
                c.binary = true;
                c.length = decl == "blob" ? 65535u : decl == "mediumblob" ? 16777215u : 4294967295u;
            }
            else if (decl == "long" || startsWith(decl, "long("))
            {
                // Long columns are created as "long(n)"; without this their own table could never be
                // read back, and every later sync of the file would fail.
                c.type = "long";
            }
            else
            {
                ErrorValue err("SQLITE: Unkown type '%s' of column '%s' in table '%s' found.", decl.c_str(),
                               c.name.c_str(), t.name.c_str());
                // One unknown type ends the reading of the whole layout. The statement is
                // finalised first so that its unfinished read does not hold the file.
                finalizeStatement();
                throw err;
            }
            c.nullable = sqlite3_column_int(mStatement, 3) == 0;
            if (sqlite3_column_type(mStatement, 4) == SQLITE_NULL)
            {
                // Having no default and being declared DEFAULT NULL both read as "NULL". Other
                // defaults arrive as the SQL text of the declaration, so a string keeps its
                // quotes.
                c.defaultValue = "NULL";
            }
            else
            {
                const char* d = reinterpret_cast<const char*>(sqlite3_column_text(mStatement, 4));
                c.defaultValue = d ? d : "";
            }
            // SQLite gives the column's place in the key counted from 1, and 0 outside it, so the
            // second column of a two-column key reports 2.
            c.primaryKey = sqlite3_column_int(mStatement, 5) != 0;
            t.columns.push_back(c);
            step = sqlite3_step(mStatement);
        }
    }
    return layout;
}

// Reduces SQLite's codes to the back end's own: 3 for a failed or full disk, 2 for a violated
// constraint, 1 for everything else. The cases match primary result codes, which sqlite3_errcode
// returns as long as extended codes are not switched on.
int DalSqlite::mapError(int n) const
{
    switch (n)
    {
        case SQLITE_IOERR:
        case SQLITE_FULL:
            return 3;
        case SQLITE_CONSTRAINT:
            return 2;
        default:
            return 1;
    }
}

} // namespace dal
