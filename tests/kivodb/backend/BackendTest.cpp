// The same behaviour against SQLite and against a real MariaDB server.
#include "tests/support/TintwerkTestPaths.h"
#include "../support/TestSchema.h"
#include "kivodb/dal/dalmysql/DalMysql.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "kivodb/db/UpdateOrInsert.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

using namespace kivotest;

namespace
{

// Holds where the MariaDB test server listens and who logs in, as read from the file that
// KIVODB_MARIADB_INFO names.
struct ServerInfo
{
    std::string host, user, password;
    int port = 0;
    // Returns false when the file cannot be opened or a field is absent. The fields are separated
    // by whitespace, so no value may contain a blank, and an empty password counts as absent.
    bool read()
    {
        std::ifstream in(KIVODB_MARIADB_INFO);
        return bool(in >> host >> port >> user >> password);
    }
};

// Cuts a message to its head line, because the lines after it carry wording that differs between
// the back ends. Without a newline, find gives npos and the whole text comes back.
std::string firstLine(const std::string& s)
{
    return s.substr(0, s.find('\n'));
}

// Fixture that gives each test a freshly synced job database, once on SQLite and once on MySQL,
// chosen by GetParam(). The log lines of the database collect in logged, so tests can check what
// was reported as well as what was stored. db is declared after dir and so is destroyed before it,
// while the directory object still exists.
class Backend : public ::testing::TestWithParam<DbType>
{
protected:
    // A failed ASSERT here leaves SetUp at once and gtest skips the test body, but TearDown still
    // runs and must cope with a half-built fixture.
    void SetUp() override
    {
        if (GetParam() == DbSqlite)
        {
            db.reset(new JobDb(DbSqlite, "jobs"));
            // The log is hooked up before the first sync, since SyncCreatesMissingTables looks for
            // lines written during SetUp.
            watch();
            ErrorValue err = db->connect(dir.file("jobs.db").c_str(), nullptr, nullptr, 0);
            ASSERT_FALSE(err.isError()) << err.getMsg();
            // The null arguments are enough because the connection is already open; the sync then
            // works on that one.
            db->syncLayout(nullptr, nullptr, nullptr, 0);
        }
        else
        {
            ASSERT_TRUE(server.read()) << "MariaDB test server is not running; run the tests through ctest";
            // The process id keeps test processes that run side by side on one server apart:
            // process 4711 works in kivotest_4711. Tests within one process share the name, so
            // each must drop the database before the next one starts.
            name = "kivotest_" + std::to_string(getpid());
            db.reset(new JobDb(DbMySql, name.c_str()));
            watch();
            // No connect call comes first on this branch, so syncLayout has to open the connection
            // itself from the server's data.
            db->syncLayout(server.host.c_str(), server.user.c_str(), server.password.c_str(), server.port);
        }
        ASSERT_TRUE(db->isConnected());
    }

    void TearDown() override
    {
        // db is still null when the server file could not be read, and it may be unconnected when
        // the sync failed; in both cases there is nothing to drop. SQLite needs no such step, as
        // its database is a file under dir.
        if (GetParam() == DbMySql && db && db->isConnected())
            db->executeSql("DROP DATABASE `" + name + "`");
    }

    // Must be called after db is set and before the statements whose log lines matter. The lambda
    // keeps a pointer to this fixture and appends each line with its kind.
    void watch()
    {
        db->logger().connect([this](int kind, std::string text) { logged.emplace_back(kind, text); });
    }

    // Matches the kind and the whole text exactly; a line that merely contains the text does not
    // count.
    bool wasLogged(int kind, const std::string& text) const
    {
        return std::find(logged.begin(), logged.end(), std::make_pair(kind, text)) != logged.end();
    }

    // Inserts with a key of 0, which makes the database assign the next one, and returns the key
    // it assigned. A name that is already taken makes the insert throw an ErrorValue.
    int addProject(const std::string& projectName)
    {
        db::Insert insert(db->project);
        insert.columns(db::ColumnList(db->project.pkey, 0).add(db->project.name, projectName.c_str(), 0));
        db->execute(insert);
        return db->project.pkey.currentValue();
    }

    int count(const Table& table) { return db->execute(db::SelectCount(table)); }

    TempDir dir;
    ServerInfo server;
    std::string name;
    std::unique_ptr<JobDb> db;
    std::vector<std::pair<int, std::string>> logged;
};

} // namespace

TEST_P(Backend, SyncCreatesMissingTables)
{
    // These lines stem from the sync in SetUp. Kind 2 is the kind under which the sync reports the
    // changes it makes to the layout.
    for (const char* t : {"job", "project", "reel"})
        EXPECT_TRUE(wasLogged(2, std::string("Table ") + t + " missing in DB, creating it")) << t;
    dal::DalBase::DataBaseLayout layout = db->dataBaseLayout();
    auto job = std::find(layout.tables.begin(), layout.tables.end(), std::string("job"));
    ASSERT_NE(job, layout.tables.end());
    // Looking up a column that is not there yields an empty type, so a missing column fails the
    // comparison below instead of crashing.
    std::map<std::string, std::string> types;
    for (auto& c : job->columns)
        types[c.name] = c.type;
    // The layout uses type names common to both back ends, which is why the expectations need no
    // distinction by GetParam().
    EXPECT_EQ(types["pkey"], "int");
    EXPECT_EQ(types["name"], "string");
    EXPECT_EQ(types["score"], "double");
    EXPECT_EQ(types["created"], "datetime");
    EXPECT_EQ(types["data"], "binary");
    EXPECT_EQ(job->columns.size(), 9u);
    EXPECT_TRUE(job->columns[0].primaryKey);

    // A second sync finds everything in place.
    logged.clear();
    db->syncLayout(nullptr, nullptr, nullptr, 0);
    // Other kinds of line may appear during the second sync; only a kind 2 line would mean that it
    // changed something again.
    for (auto& l : logged)
        EXPECT_NE(l.first, 2) << l.second;
}

TEST_P(Backend, SyncAddsMissingColumns)
{
    // Replaces the synced table with a hand-made one that has two of the schema's nine columns, so
    // the next sync has seven to insert.
    db->executeSql("DROP TABLE job");
    db->executeSql("CREATE TABLE job (pkey int NOT NULL, name CHAR(64))");
    logged.clear();
    db->syncLayout(nullptr, nullptr, nullptr, 0);
    EXPECT_TRUE(wasLogged(2, "Inserting column job.status into table job"));
    EXPECT_TRUE(wasLogged(2, "Inserting column job.password into table job"));
    // The column that already exists must be left alone, even though it was not created by the
    // sync.
    EXPECT_FALSE(wasLogged(2, "Inserting column job.name into table job"));
    dal::DalBase::DataBaseLayout layout = db->dataBaseLayout();
    auto job = std::find(layout.tables.begin(), layout.tables.end(), std::string("job"));
    ASSERT_NE(job, layout.tables.end());
    EXPECT_EQ(job->columns.size(), 9u);
}

TEST_P(Backend, ValuesRoundTrip)
{
    JobTable& job = db->job;
    // The length is given because the zero byte would otherwise end the text after four bytes. The
    // value also starts like the NULL keyword and holds a quote and a byte outside ASCII, which
    // each literal has to survive.
    const std::string bytes("NULL\0\xff'x", 8);
    // Key 0 asks for an assigned key. The 0 after a text leaves its length to the terminating
    // zero, so all of O'Brien's is stored, while the binary value passes its size. Status 2 is the
    // second entry of the enumeration and reads back as "print" below.
    db::ColumnList values(job.pkey, 0);
    values.add(job.name, "O'Brien's", 0)
        .add(job.status, 2)
        .add(job.score, 21.936)
        .add(job.created, db::DateTime(2009, 3, 5, 7, 3, 9))
        .add(job.data, bytes.data(), bytes.size())
        .add(job.notes, "NULL", 0);
    db::Insert insert(job);
    insert.columns(values);
    EXPECT_EQ(db->execute(insert)->changedRows(), 1);
    // Taken before the next insert, which moves the current value on.
    const int key = job.pkey.currentValue();
    EXPECT_GT(key, 0);

    // An empty binary value has to be stored as a value of length zero and not as NULL.
    db::Insert empty(job);
    empty.columns(db::ColumnList(job.pkey, 0).add(job.name, "empty", 0).add(job.data, "", 0));
    db->execute(empty);

    db::Condition byKey(job.pkey);
    byKey.equals(key);
    db::ResultSet* rs = db->execute(db::Select().all(job).where(byKey));
    ASSERT_EQ(rs->rowCount(), 1u);
    db::Row* row = rs->getRow(0);
    EXPECT_EQ(row->getData(job.pkey), key);
    EXPECT_EQ(row->getData(job.name), "O'Brien's");
    EXPECT_EQ(row->getData(job.status), "print");
    EXPECT_DOUBLE_EQ(row->getData(job.score), 21.936);
    EXPECT_EQ(row->getData(job.created), db::DateTime(2009, 3, 5, 7, 3, 9));
    EXPECT_EQ(row->getData(job.data), bytes);
    EXPECT_EQ(row->getData(job.notes), "NULL");
    // The insert did not name this column, so its cell is NULL, and reading it through the integer
    // column turns that into 0.
    EXPECT_EQ(row->getData(job.reel), 0);
    // SQLite keeps NULL cells empty; the MySQL reader gives integer NULLs as 0.
    EXPECT_EQ(row->getData(static_cast<const Column&>(job.reel)), GetParam() == DbSqlite ? "" : "0");

    // Conditions write their values as literals too, so a quoted name and a binary value must be
    // found by the same bytes that were inserted.
    db::Condition byName(job.name);
    byName.equals("O'Brien's");
    EXPECT_EQ(db->execute(db::SelectCount(job).where(byName)), 1);
    db::Condition byData(job.data);
    byData.equals(bytes);
    EXPECT_EQ(db->execute(db::SelectCount(job).where(byData)), 1);

    db::Condition emptyRow(job.name);
    emptyRow.equals("empty");
    rs = db->execute(db::Select().all(job).where(emptyRow));
    ASSERT_EQ(rs->rowCount(), 1u);
    EXPECT_EQ(rs->getRow(0)->getData(job.data), "");
    // An empty text alone could also come from a NULL cell read as text; a cell that holds
    // something proves that the empty value was stored.
    EXPECT_FALSE(rs->getRow(0)->findColumn(job.data).empty());
}

TEST_P(Backend, SequenceKeyIsThisConnectionsLastInsert)
{
    const int first = addProject("P1");
    const int second = addProject("P2");
    // Keys follow each other without a gap, so if P1 gets 1, P2 gets 2 and the other connection's
    // P3 gets 3.
    EXPECT_EQ(second, first + 1);
    JobDb other(*db);
    ASSERT_TRUE(other.isConnected());
    db::Insert insert(other.project);
    // This insert leaves the key column out altogether, and the database assigns a key just as it
    // does for 0.
    insert.columns(db::ColumnList(other.project.name, "P3", 0));
    other.execute(insert);
    EXPECT_EQ(other.project.pkey.currentValue(), second + 1);
    // Another connection's insert does not change the key this one got.
    EXPECT_EQ(db->project.pkey.currentValue(), second);
    // SQLite derives the next key from the table and so counts P3 as well: with second at 2 it
    // answers 4. The MySQL back end cannot tell a key in advance and answers 0.
    EXPECT_EQ(db->project.pkey.nextValue(), GetParam() == DbSqlite ? second + 2 : 0);
}

TEST_P(Backend, UpdateDeleteCountAndUpdateOrInsert)
{
    JobTable& job = db->job;
    for (const char* n : {"a", "b"})
    {
        db::Insert insert(job);
        // Only the name is given; status falls back to its default in both rows.
        insert.columns(db::ColumnList(job.name, n, 0));
        db->execute(insert);
    }
    EXPECT_EQ(count(job), 2);
    // The flag counts distinct values: two rows that share the default status give 1.
    EXPECT_EQ(db->execute(db::SelectCount(job.status, true)), 1);

    db::Condition isA(job.name);
    isA.equals("a");
    // The update names no table of its own; it takes the table from the columns in its list.
    EXPECT_EQ(db->execute(db::Update(db::ColumnList(job.status, 2)).where(isA))->changedRows(), 1);
    // An update that matches a row but changes nothing still counts it.
    EXPECT_EQ(db->execute(db::Update(db::ColumnList(job.status, 2)).where(isA))->changedRows(), 1);

    bool updated = false;
    // The condition decides which way this goes: if a row matches it is updated, otherwise the
    // listed values are inserted as a new row. The flag tells the caller which of the two
    // happened.
    db::UpdateOrInsert existing(job, db::ColumnList(job.name, "a", 0).add(job.score, 1.5));
    existing.where(isA);
    db->execute(existing, &updated);
    EXPECT_TRUE(updated);
    db::Condition isC(job.name);
    isC.equals("c");
    db::UpdateOrInsert missing(job, db::ColumnList(job.name, "c", 0));
    missing.where(isC);
    db->execute(missing, &updated);
    EXPECT_FALSE(updated);
    EXPECT_EQ(count(job), 3);
    // The row "c" exists by now, so this is an update that alters nothing, and it must not fall
    // through to a second insert. The flag is optional and may be null.
    db::UpdateOrInsert again(job, db::ColumnList(job.name, "c", 0));
    again.where(isC);
    EXPECT_NO_THROW(db->execute(again, nullptr));

    EXPECT_EQ(db->execute(db::Delete(job).where(isA))->changedRows(), 1);
    EXPECT_EQ(count(job), 2);
    // Without a condition the delete empties the table.
    db->execute(db::Delete(job));
    EXPECT_EQ(count(job), 0);
}

TEST_P(Backend, ErrorsKeepTheirCode)
{
    addProject("P");
    try
    {
        // Project names are unique, so the second insert of the same name is refused.
        addProject("P");
        // FAIL records the failure and returns from the test; it throws nothing, so the handler
        // below does not see it.
        FAIL();
    }
    catch (ErrorValue& e)
    {
        // Both back ends map a duplicate key to 2 and a syntax error to 1, which lets callers
        // react without knowing the database in use.
        EXPECT_EQ(e.getCode(), 2);
        EXPECT_EQ(firstLine(e.getMsg()), "Insert failed");
    }
    try
    {
        db->executeSql("SELEC 1");
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 1);
        EXPECT_EQ(firstLine(e.getMsg()), std::string(GetParam() == DbSqlite ? "SQLite" : "MySQL") +
                                             ": Could not execute SQL statement <SELEC 1>");
    }
    // The connection stays usable.
    EXPECT_EQ(count(db->project), 1);
}

TEST_P(Backend, CopiesOpenTheirOwnConnection)
{
    addProject("P1");
    addProject("P2");
    // This result stays in use across the copy's select below. If the two databases shared one
    // back end, that select could disturb it.
    db::ResultSet* mine = db->execute(db::Select().all(db->project));
    JobDb copy(*db);
    EXPECT_TRUE(copy.isConnected());
    EXPECT_EQ(copy.name(), db->name());
    // The condition and the select are built from the copy's own tables, not from those of the
    // source.
    db::Condition one(copy.project.name);
    one.equals("P1");
    EXPECT_EQ(copy.execute(db::Select().all(copy.project).where(one))->rowCount(), 1u);
    EXPECT_EQ(mine->rowCount(), 2u);
    // The copy's back end writes into the source's logger.
    logged.clear();
    copy.execute(db::Select().all(copy.project));
    EXPECT_FALSE(logged.empty());
}

TEST_P(Backend, SecretValuesStayOutOfTheLog)
{
    JobTable& job = db->job;
    db::Insert insert(job);
    insert.columns(db::ColumnList(job.name, "n", 0).add(job.password, "hunter2", 0));
    db->execute(insert);
    try
    {
        // Repeating the insert provokes an error whose message quotes the failed statement,
        // password column included.
        db->execute(insert);
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getMsg().find("hunter2"), std::string::npos) << e.getMsg();
    }
    // Checking only that the password is absent would also pass if the statement were not logged
    // at all; the asterisks prove that it was logged with the value masked.
    bool masked = false;
    for (auto& l : logged)
    {
        EXPECT_EQ(l.second.find("hunter2"), std::string::npos) << l.second;
        masked = masked || l.second.find("***") != std::string::npos;
    }
    EXPECT_TRUE(masked);
    db::Condition isN(job.name);
    isN.equals("n");
    // The masking concerns the log and the messages; the stored value is the real one.
    EXPECT_EQ(db->execute(db::Select().all(job).where(isN))->getRow(0)->getData(job.password), "hunter2");
}

// A statement that carries a long value runs with all of it; when it fails, its message quotes the
// value's beginning only, as each back end escapes it.
TEST_P(Backend, AFailedStatementQuotesItsLongValuesCut)
{
    JobTable& job = db->job;
    std::string notes;
    // Thirteen characters repeated 200 times make 2600, far more than a message may quote. The
    // quote and the backslash are the characters that the two back ends escape differently.
    for (int i = 0; i < 200; ++i)
        notes += "it's \\ grade ";
    db::Insert insert(job);
    insert.columns(db::ColumnList(job.name, "n", 0).add(job.notes, notes.c_str(), 0));
    db->execute(insert);
    db::Condition isN(job.name);
    isN.equals("n");
    // The cut applies to messages only, so the stored text must be complete.
    EXPECT_EQ(notes, std::string(db->execute(db::Select().all(job).where(isN))->getRow(0)->getData(job.notes)));
    // The same row a second time is refused, which yields a message that quotes the statement.
    const std::string message = errorOf([&] { db->execute(insert); });
    // Both texts show 40 characters of the escaped value. SQLite only doubles the quote, so a
    // repetition takes 14 characters and the cut falls after "grad"; MySQL escapes the backslash
    // too, which makes 15, and the cut falls after "g".
    const std::string shown = GetParam() == DbSqlite ? "'it''s \\ grade it''s \\ grade it''s \\ grad...'"
                                                     : "'it\\'s \\\\ grade it\\'s \\\\ grade it\\'s \\\\ g...'";
    EXPECT_NE(std::string::npos, message.find(shown)) << message;
    EXPECT_LT(message.size(), 400u) << message;
}

TEST_P(Backend, TruncateRestartsTheSequence)
{
    addProject("P1");
    addProject("P2");
    ErrorValue err = db->truncateTable(db->project);
    EXPECT_FALSE(err.isError()) << err.getMsg();
    EXPECT_EQ(count(db->project), 0);
    // Key 1 shows that the truncation reset the numbering as well as removing the rows.
    EXPECT_EQ(addProject("P3"), 1);
    EXPECT_FALSE(db->lockTable(db->project).isError());
    // Unlocked before truncateAll touches the other tables: a MySQL session that holds table locks
    // can reach only the tables it has locked.
    EXPECT_FALSE(db->unLockTable(db->project).isError());
    EXPECT_FALSE(db->truncateAll().isError());
}

TEST_P(Backend, BoundEqualitySelectTakesHostileNamesAsPlainValues)
{
    // Each of these would change the statement if it were pasted in unescaped. The last one, for
    // example, would turn the condition into one that is true for all rows.
    const std::vector<std::string> names = {"O'Brien", "say \"hi\"",  "a; DROP TABLE project; --",
                                            "--",      "back\\slash", "' OR '1'='1"};
    std::vector<int> keys;
    for (const std::string& n : names)
        keys.push_back(addProject(n));
    // A seventh row that no lookup below may return.
    addProject("plain");

    for (size_t i = 0; i < names.size(); ++i)
    {
        db::Condition named(db->project.name);
        named.equalsParameter(names[i]);
        db::Select select(db->project.pkey);
        select.where(named);
        EXPECT_EQ(1u, select.parameters().size());
        // The value must travel as a parameter beside the statement, so the statement's text may
        // not contain it.
        EXPECT_EQ(std::string::npos, select.sql().find(names[i])) << select.sql();
        db::ResultSet* rows = db->execute(select);
        ASSERT_EQ(1u, rows->rowCount()) << names[i];
        // The key proves that the right row was found, not merely one row.
        EXPECT_EQ(keys[i], rows->getRow(0)->getData(db->project.pkey)) << names[i];
    }

    // A value that matches nothing returns no row and leaves the table alone.
    db::Condition none(db->project.name);
    none.equalsParameter("x' OR 1=1; DELETE FROM project; --");
    db::Select nothing(db->project.pkey);
    nothing.where(none);
    EXPECT_EQ(0u, db->execute(nothing)->rowCount());
    EXPECT_EQ(static_cast<int>(names.size()) + 1, count(db->project));

    // Two markers keep their order, also through a count.
    db::Condition both(db->project.name);
    both.equalsParameter(names[0]);
    db::Condition key(db->project.pkey);
    // The key is bound as text although the column is an integer; both databases still have to
    // find the row.
    key.equalsParameter(std::to_string(keys[0]));
    // The operator appends key to both in place, so its result is not needed. With the two values
    // swapped, the name would be compared with the key and the count below would be 0.
    both&& key;
    db::SelectCount counted(db->project);
    counted.where(both);
    EXPECT_EQ(2u, counted.parameters().size());
    EXPECT_EQ(1, db->execute(counted));
    db::Condition wrongKey(db->project.name);
    wrongKey.equalsParameter(names[0]);
    db::Condition otherKey(db->project.pkey);
    // The name belongs to the first row and the key to the second. A count of 1 would mean that
    // the second marker was ignored.
    otherKey.equalsParameter(std::to_string(keys[1]));
    wrongKey&& otherKey;
    db::SelectCount notCounted(db->project);
    notCounted.where(wrongKey);
    EXPECT_EQ(0, db->execute(notCounted));

    // Updates, update-or-inserts and deletes bind their conditions' values too.
    db::Condition hostile(db->project.name);
    hostile.equalsParameter(names[2]);
    db::Update update(db::ColumnList(db->project.name, "renamed", 0));
    update.where(hostile);
    EXPECT_EQ(1, db->execute(update)->changedRows());
    // Six names and "plain" make seven rows, and the update must not change that number.
    EXPECT_EQ(static_cast<int>(names.size()) + 1, count(db->project));
    db::Condition renamed(db->project.name);
    renamed.equalsParameter("renamed");
    // The condition's value is bound while the new name comes from the column list, so both ways
    // of passing a value meet in one statement.
    db::UpdateOrInsert write(db->project, db::ColumnList(db->project.name, "renamed ' again", 0));
    write.where(renamed);
    bool updated = false;
    db->execute(write, &updated);
    EXPECT_TRUE(updated);
    db::Condition absent(db->project.name);
    absent.equalsParameter("it's new");
    db::UpdateOrInsert insert(db->project, db::ColumnList(db->project.name, "it's new", 0));
    insert.where(absent);
    db->execute(insert, &updated);
    EXPECT_FALSE(updated);
    // The insert raises the count from seven to eight; the delete below brings it back to seven.
    EXPECT_EQ(static_cast<int>(names.size()) + 2, count(db->project));
    db::Condition doomed(db->project.name);
    doomed.equalsParameter(names[0]);
    db::Delete del(db->project);
    del.where(doomed);
    db->execute(del);
    EXPECT_EQ(static_cast<int>(names.size()) + 1, count(db->project));
    db::Condition gone(db->project.name);
    gone.equalsParameter(names[0]);
    db::SelectCount none0(db->project);
    none0.where(gone);
    EXPECT_EQ(0, db->execute(none0));
}

// A text of hundreds of kilobytes (a processing with a long comment) is stored byte for byte by
// every statement that writes one, and stays out of the statement text: no log line carries it.
TEST_P(Backend, LargeTextsAreStoredAsTheyAreAndStayOutOfTheLog)
{
    JobTable& job = db->job;
    // Mixes quotes, backslashes, printf directives, a parameter marker, comment signs, UTF-8 and
    // control characters, so that any step that interprets the text instead of passing it through
    // alters it.
    const std::string piece = "O'Brien's ''grade'' \\' \\\\ %s %d ? \"q\" -- ; /* x */ caf\xc3\xa9 NULL\n\t";
    std::string first;
    while (first.size() < 300 * 1024)
        first += piece;
    // Starts like the NULL keyword and ends in a quote, the two places where a check of the
    // value's edges could go wrong.
    const std::string second = "NULL" + first + "'";

    // Returns "no row" unless exactly one row has the name, so a lost or doubled row shows up as a
    // failed comparison.
    auto notesOf = [&](const char* name)
    {
        db::Condition named(job.name);
        named.equals(name);
        db::ResultSet* rows = db->execute(db::Select(job.notes).where(named));
        return rows->rowCount() == 1 ? std::string(rows->getRow(0)->getData(job.notes)) : std::string("no row");
    };
    logged.clear();
    db::Insert insert(job);
    insert.columns(db::ColumnList(job.name, "inserted", 0).add(job.notes, first.data(), first.size()));
    db->execute(insert);
    // Compared with == inside EXPECT_TRUE, since EXPECT_EQ would print both texts of 300 KB on
    // failure.
    EXPECT_TRUE(notesOf("inserted") == first);

    db::Condition isInserted(job.name);
    isInserted.equals("inserted");
    db->execute(db::Update(db::ColumnList(job.notes, second.data(), second.size())).where(isInserted));
    EXPECT_TRUE(notesOf("inserted") == second);

    // The first round finds the row and updates it from second back to first; the second round
    // finds none and inserts.
    for (const char* name : {"inserted", "new"})
    {
        SCOPED_TRACE(name);
        db::Condition named(job.name);
        named.equalsParameter(name);
        db::UpdateOrInsert write(job, db::ColumnList(job.name, name, 0).add(job.notes, first.data(), first.size()));
        write.where(named);
        bool updated = false;
        db->execute(write, &updated);
        EXPECT_EQ(std::string(name) == "inserted", updated);
        EXPECT_TRUE(notesOf(name) == first);
    }
    // With an empty log the loop below would check nothing and pass.
    ASSERT_FALSE(logged.empty());
    // The texts exceed 300 KB, so a line that carried one would go far beyond this limit.
    for (const auto& line : logged)
        EXPECT_LT(line.second.size(), 4096u) << line.second.substr(0, 200);
}

// Runs the suite once per back end and appends its name, as in
// Kivodb/Backend.ValuesRoundTrip/SQLite. gtest expands the parameters when it initialises, so the
// test defined below this line is included too.
INSTANTIATE_TEST_SUITE_P(Kivodb, Backend, ::testing::Values(DbSqlite, DbMySql),
                         [](const ::testing::TestParamInfo<DbType>& info)
                         { return std::string(info.param == DbSqlite ? "SQLite" : "MySQL"); });

TEST_P(Backend, LayoutReadsTablesWithAnyName)
{
    // A stored table that this library did not make, with a name that needs quoting.
    const std::string oddName = "odd \"x`y";
    // Each database needs only its own quote character doubled inside a quoted name: the double
    // quote in SQLite, the backtick in MySQL. Both statements create the same name.
    if (GetParam() == DbSqlite)
    {
        db->executeSql("CREATE TABLE \"odd \"\"x`y\" (a INTEGER, b CHAR(5))");
    }
    else
    {
        db->executeSql("CREATE TABLE `odd \"x``y` (a int(11), b CHAR(5), KEY i_b (b))");
    }
    dal::DalBase::DataBaseLayout layout = db->dataBaseLayout();
    auto t = std::find(layout.tables.begin(), layout.tables.end(), oddName);
    ASSERT_NE(t, layout.tables.end());
    ASSERT_EQ(t->columns.size(), 2u);
    EXPECT_EQ(t->columns[0].name, "a");
    // INTEGER and int(11) are both reported as the common type name, without the display width.
    EXPECT_EQ(t->columns[0].type, "int");
    EXPECT_EQ(t->columns[1].type, "string");
    // Only the MySQL statement above declares an index.
    if (GetParam() == DbMySql)
    {
        ASSERT_EQ(t->indexes.count("i_b"), 1u);
        EXPECT_FALSE(t->indexes.at("i_b").first);
        EXPECT_EQ(t->indexes.at("i_b").second, std::vector<std::string>{"b"});
    }
    // The schema's own tables are still found and in sync.
    db->syncLayout(nullptr, nullptr, nullptr, 0);
    EXPECT_NE(std::find(layout.tables.begin(), layout.tables.end(), "job"), layout.tables.end());
}
