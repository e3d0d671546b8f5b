// SQL texts of column lists, conditions and statements (SQLite quoting).
#include "../support/TestSchema.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/Select.h"
#include "kivodb/db/Update.h"
#include "kivodb/db/UpdateOrInsert.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kivotest;

namespace
{

// Compares the exact SQL text that the db classes build; no statement here is run. A ColumnList
// turns values into text by the type of their column, a Condition turns comparisons into a WHERE
// part, and the statement classes join the two with table names. The fixture still needs a
// connected database, because a condition on an unconnected one fails with "Not connected to
// database". Since gtest builds the fixture anew for each test, no state passes between them.
class Statements : public ::testing::Test
{
protected:
    SqliteJobDb s;
    // Both references point into s, so s has to stay declared before them: members are initialised
    // in the order of their declaration.
    JobTable& job = s.db.job;
    ReelTable& reel = s.db.reel;
};

} // namespace

TEST_F(Statements, ColumnListValues)
{
    db::ColumnList list;
    list.add(job.pkey, -5).add(job.score, 2.0);
    EXPECT_EQ(list.getData(job.pkey), "-5");
    EXPECT_EQ(list.getData(job.score), "2");
    // Doubles are printed with six significant digits, so 1234567.0 becomes 1.23457e+06 and
    // 0.1234567 becomes 0.123457. Digits beyond the sixth are lost in the text.
    struct
    {
        double value;
        const char* text;
    } doubles[] = {{1234567.0, "1.23457e+06"}, {21.936, "21.936"}, {0.1234567, "0.123457"}, {1e-07, "1e-07"}};
    for (auto& d : doubles)
        EXPECT_EQ(db::ColumnList(job.score, d.value).getData(job.score), d.text);
    EXPECT_EQ(db::ColumnList(job.status, 2).getData(job.status), "print");
    // Enum items are numbered from 1, so 0 lies outside just as 3 does. The refusal comes while
    // the list is being built, before any statement sees the value.
    EXPECT_EQ(errorOf([&] { db::ColumnList(job.status, 0); }),
              "Enum value 0 for column job.status is out of range (valid range: 1-2)");
    EXPECT_EQ(errorOf([&] { db::ColumnList(job.status, 3); }),
              "Enum value 3 for column job.status is out of range (valid range: 1-2)");
    EXPECT_EQ(db::ColumnList(job.created, db::DateTime(2009, 3, 5, 7, 3, 9)).getData(job.created),
              "'2009-03-05 07:03:09'");

    // A refused duplicate must leave the list as it was: the size stays 1. Asking for a column
    // that was not added gives an empty text instead of an error.
    db::ColumnList twice(job.name, "a", 0);
    EXPECT_EQ(errorOf([&] { twice.add(job.name, "b", 0); }), "Attempt to add column job.name a second time");
    EXPECT_EQ(twice.size(), 1u);
    EXPECT_EQ(twice.getData(job.notes), "");
    EXPECT_EQ(list.size(), 2u);
}

TEST_F(Statements, ColumnListCopiesAndAppends)
{
    // The value string goes out of scope and the source list is deleted before the copy is read. A
    // list that kept the caller's pointer, or a copy that shared the source's storage, would read
    // freed memory here.
    db::ColumnList* source = new db::ColumnList;
    {
        std::string value("first");
        source->add(job.name, value.c_str(), 0);
    }
    db::ColumnList copy(*source);
    delete source;
    EXPECT_EQ(copy.getData(job.name), "first");

    db::ColumnList a(job.name, "a", 0);
    db::ColumnList b(job.name, "b", 0);
    b.add(job.notes, "n", 0);
    // Unlike add(), += accepts a column that is already present. The sizes add up to 1 + 2 = 3,
    // and getData() finds the first entry for job.name, which is "a".
    a += b;
    EXPECT_EQ(a.getData(job.name), "a");
    EXPECT_EQ(a.getData(job.notes), "n");
    EXPECT_EQ(a.size(), 3u);

    // The length argument decides how much is stored, so the zero byte does not end the data, and
    // the leading "NULL" stays plain bytes. The C strings above pass 0 as length and are taken as
    // a whole.
    const char bytes[] = {'N', 'U', 'L', 'L', 0, 'x'};
    db::ColumnList bin(job.data, bytes, sizeof bytes);
    EXPECT_EQ(bin.getData(job.data), std::string(bytes, sizeof bytes));
}

TEST_F(Statements, ConditionTexts)
{
    struct Case
    {
        // A function instead of a finished Condition, so that a chain of calls fits into one row
        // and runs inside the loop below.
        std::function<db::Condition()> make;
        const char* sql;
    };
    // The column type decides how an operand is written. Text on an int or double column is parsed
    // and printed again, so "07" gives 7 and "1e3" gives 1000, while on a string column it is
    // quoted with inner quotes doubled. "NULL" is an ordinary text for job.name but the bare
    // keyword for job.pkey. Text for a datetime column has to bring its own quotes. A second
    // comparison on the same condition changes nothing.
    const Case cases[] = {
        {[&] { return db::Condition(job.name).equals("abc"); }, " WHERE job.name='abc'"},
        {[&] { return db::Condition(job.pkey).lessOrEqual(7); }, " WHERE job.pkey<=7"},
        {[&] { return db::Condition(job.pkey).greaterOrEqual(7u); }, " WHERE job.pkey>=7"},
        {[&] { return db::Condition(job.pkey); }, ""},
        {[&] { return db::Condition(job.pkey).equals(1).equals(2); }, " WHERE job.pkey=1"},
        {[&] { return db::Condition(job.name).unequal("O'Brien's"); }, " WHERE job.name!='O''Brien''s'"},
        {[&] { return db::Condition(job.name).equals("NULL"); }, " WHERE job.name='NULL'"},
        {[&] { return db::Condition(job.pkey).equals("NULL"); }, " WHERE job.pkey=NULL"},
        {[&] { return db::Condition(job.pkey).unequal("NULL"); }, " WHERE job.pkey!=NULL"},
        {[&] { return db::Condition(job.status).equals(2); }, " WHERE job.status='print'"},
        {[&] { return db::Condition(job.score).equals(2.5); }, " WHERE job.score=2.5"},
        {[&] { return db::Condition(job.score).less("1e3"); }, " WHERE job.score<1000"},
        {[&] { return db::Condition(job.pkey).equals("07"); }, " WHERE job.pkey=7"},
        {[&] { return db::Condition(job.created).greater(db::DateTime(2009, 5, 3, 7, 5, 9)); },
         " WHERE job.created>'2009-05-03 07:05:09'"},
        {[&] { return db::Condition(job.created).equals("'2009-5-3 7:5:9'"); },
         " WHERE job.created='2009-05-03 07:05:09'"},
        {[&] { return db::Condition(job.reel).equals(reel.pkey); }, " WHERE job.reel=reel.pkey"},
        {[&] { return db::Condition(job.data).equals(std::string("\0A", 2)); }, " WHERE job.data=X'0041'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.make().sql(), c.sql);

    // The result of the combined expression is not used: && and || write into their left operand,
    // so a holds the whole nested text afterwards. Its table list names job once, although a and c
    // both refer to it.
    db::Condition a(job.pkey), b(reel.name), c(job.name);
    a.equals(1);
    b.equals("r");
    c.equals("x");
    (a && b) || c;
    EXPECT_EQ(a.sql(), " WHERE ((job.pkey=1 AND reel.name='r') OR job.name='x')");
    EXPECT_EQ(a.tables(), (std::vector<std::string>{"job", "reel"}));

    db::Select inner(job.reel);
    EXPECT_EQ(db::Condition(reel.pkey).equals(inner).sql(), " WHERE reel.pkey=(SELECT job.reel FROM job )");
}

TEST_F(Statements, ConditionRefusals)
{
    EXPECT_EQ(errorOf([&] { db::Condition(job.status).equals(0); }),
              "Enum value 0 for column job.status is out of range (valid range: 1-2)");
    // Numbers are not converted between int and double: the integer 3 is refused on a double
    // column and 3.0 on an int column, though both would convert without loss.
    EXPECT_EQ(errorOf([&] { db::Condition(job.score).equals(3); }),
              "Colum 'job.score' is of type 'double', but condition contains a integer");
    EXPECT_EQ(errorOf([&] { db::Condition(job.pkey).equals(3.0); }),
              "Colum 'job.pkey' is of type 'int', but condition contains a double");
    // Text that is not a value of the column's type never reaches SQL.
    for (const char* bad : {"5 OR 1=1", "", "1; DROP TABLE job", "0x10"})
        EXPECT_EQ(errorOf([&] { db::Condition(job.pkey).equals(bad); }),
                  "Value of column job.pkey is not a valid int value")
            << bad;
    // The first text is a proper date and fails just for lack of the surrounding quotes. The
    // others have quotes, but what they hold is not one complete datetime.
    for (const char* bad : {"2009-05-03 07:05:09", "'2009-05-03' OR '1'='1'", "'now'"})
        EXPECT_EQ(errorOf([&] { db::Condition(job.created).equals(bad); }),
                  "Value of column job.created is not a valid datetime value")
            << bad;
    // Number parsers such as strtod accept "nan", so a successful parse alone is not enough for a
    // double column.
    EXPECT_EQ(errorOf([&] { db::Condition(job.score).equals("nan"); }),
              "Value of column job.score is not a valid double value");

    // This database has a type but was never connected. The try block is used because the error
    // code is checked besides the message, and FAIL() catches the case that nothing is thrown.
    JobDb unconnected(DbSqlite, "jobs");
    try
    {
        db::Condition(unconnected.job.name).equals("x");
        FAIL();
    }
    catch (ErrorValue& e)
    {
        EXPECT_EQ(e.getCode(), 5);
        EXPECT_EQ(e.getMsg(), "Not connected to database");
    }
}

TEST_F(Statements, SelectTexts)
{
    // Texts are compared character by character, so the double space after SELECT is part of the
    // expectation.
    EXPECT_EQ(db::Select(false).all(job).sql(), "SELECT  * FROM job");
    EXPECT_EQ(db::Select(true).all(job).sql(), "SELECT DISTINCT * FROM job");
    db::Condition key(job.pkey);
    key.equals(5);
    // Without all() or columns(), where() supplies "* FROM job" itself, taking the table from the
    // condition's column.
    EXPECT_EQ(db::Select().where(key).orderBy(db::ColumnList(job.name, "", 0), true).sql(),
              "SELECT * FROM job WHERE job.pkey=5 ORDER BY job.name ASC");
    // For sorting, the column names count and the values do not, hence the empty text and the 0.
    db::ColumnList order(job.name, "", 0);
    order.add(job.pkey, 0);
    EXPECT_EQ(db::Select().all(job).orderBy(order, false).sql(), "SELECT  * FROM job ORDER BY job.name,job.pkey DESC");
    EXPECT_EQ(db::Select().all(job).orderBy(job.name, false).sql(), "SELECT  * FROM job ORDER BY job.name DESC");
    EXPECT_EQ(errorOf([&] { db::Select().orderBy(job.name, true); }),
              "internal error: Select::orderBy called as first operation. Call all() oder columns() first.");
    db::ColumnList cols(reel.name, "", 0);
    // The FROM part names job before reel although reel.name was added first, so it does not
    // follow the order of the columns.
    cols.add(job.name, "", 0);
    EXPECT_EQ(db::Select().columns(cols).sql(), "SELECT reel.name,job.name FROM job,reel");
    EXPECT_EQ(errorOf([&] { db::Select().columns(db::ColumnList()); }), "Select columns failed: No columns specified.");
    // The condition brings in reel, which the selected column does not mention, so where() appends
    // it to the FROM part.
    db::Condition join(job.reel);
    join.equals(reel.pkey);
    EXPECT_EQ(db::Select(job.name).where(join).sql(), "SELECT job.name FROM job ,reel WHERE job.reel=reel.pkey");
    // The order of calls matters: all() after where() yields a text without the condition.
    EXPECT_EQ(db::Select().where(key).all(job).sql(), "SELECT  * FROM job");
    EXPECT_EQ(db::SelectCount(job).sql(), "SELECT COUNT( *) FROM job");
    EXPECT_EQ(db::SelectCount(job.name, true).sql(), "SELECT COUNT( DISTINCT job.name) FROM job ");
    EXPECT_EQ(db::SelectCount(job).where(key).sql(), "SELECT COUNT( *) FROM job WHERE job.pkey=5");
}

TEST_F(Statements, InsertUpdateDeleteTexts)
{
    db::Insert insert(job);
    // Column names lose their table prefix in the INSERT list, and the same holds for the SET part
    // of an UPDATE. A WHERE part keeps it.
    insert.columns(db::ColumnList(job.pkey, 3).add(job.name, "first", 0));
    EXPECT_EQ(insert.sql(), "INSERT INTO job (pkey,name) VALUES(3,'first')");
    EXPECT_EQ(db::Insert(job).sql(), "INSERT INTO job () VALUES()");
    // A key of 0 or less is left to the sequence.
    db::Insert fresh(job);
    fresh.columns(db::ColumnList(job.pkey, 0).add(job.name, "x", 0));
    EXPECT_EQ(fresh.sql(), "INSERT INTO job (name) VALUES('x')");
    db::Insert twice(job);
    twice.columns(db::ColumnList(job.name, "a", 0)).columns(db::ColumnList(job.name, "b", 0));
    EXPECT_EQ(twice.sql(), "INSERT INTO job (name,name) VALUES('a','a')");
    db::Insert nulls(job);
    nulls.columns(db::ColumnList(job.reel, std::string("NULL")).add(job.name, "NULL", 0));
    EXPECT_EQ(nulls.sql(), "INSERT INTO job (reel,name) VALUES(NULL,'NULL')");
    // The list accepts these texts without complaint. They are checked when sql() builds the
    // statement, which is why that call alone stands inside errorOf.
    for (const char* bad : {"", "5 abc"})
    {
        db::Insert refused(job);
        refused.columns(db::ColumnList(job.reel, std::string(bad)));
        EXPECT_EQ(errorOf([&] { refused.sql(); }), "Value of column job.reel is not a valid int value");
    }
    // The last byte is a quote, 0x27. In a hex literal it needs no doubling, and the leading
    // "NULL" is not mistaken for the keyword.
    const char bytes[] = {'N', 'U', 'L', 'L', 0, '\''};
    db::Insert binary(job);
    binary.columns(db::ColumnList(job.data, bytes, sizeof bytes));
    EXPECT_EQ(binary.sql(), "INSERT INTO job (data) VALUES(X'4e554c4c0027')");

    db::ColumnList values(job.name, "first", 0);
    values.add(job.status, 2);
    db::Condition key(job.pkey);
    key.equals(4);
    EXPECT_EQ(db::Update(values).sql(), "UPDATE job SET name='first',status='print'");
    EXPECT_EQ(db::Update(values).where(key).sql(), "UPDATE job SET name='first',status='print' WHERE job.pkey=4");
    EXPECT_EQ(errorOf([&] { db::Update(db::ColumnList(job.name, "a", 0).add(reel.name, "b", 0)); }),
              "SQLite does not support multiple tables in one UPDATE.");
    EXPECT_EQ(errorOf([&] { db::Update(db::ColumnList()); }), "Update columns failed: No columns specified.");
    EXPECT_EQ(errorOf([&] { db::UpdateOrInsert(job, db::ColumnList()); }),
              "Update columns failed: No columns specified.");
    // One set of values serves both statements. The condition goes into the UPDATE only, so the
    // key 4 does not turn up among the inserted columns.
    db::UpdateOrInsert uoi(job, values);
    uoi.where(key);
    EXPECT_EQ(uoi.sqlUpdate(), "UPDATE job SET name='first',status='print' WHERE job.pkey=4");
    EXPECT_EQ(uoi.sqlInsert(), "INSERT INTO job (name,status) VALUES('first','print')");

    EXPECT_EQ(db::Delete(job).sql(), "DELETE FROM job");
    // A condition without a comparison adds no WHERE, so this statement covers every row of the
    // table.
    EXPECT_EQ(db::Delete(job).where(db::Condition(job.pkey)).sql(), "DELETE FROM job");
    EXPECT_EQ(db::Delete(job).where(key).sql(), "DELETE FROM job WHERE job.pkey=4");
}

TEST_F(Statements, SecretValuesAreMaskedInLogText)
{
    db::Insert insert(job);
    insert.columns(db::ColumnList(job.name, "n", 0).add(job.password, "hunter2", 0));
    // sql() returns the text to execute and writes a second one for the log into its argument.
    // Masking goes by column: the value of job.name stays readable in the same statement.
    std::string log;
    EXPECT_EQ(insert.sql(&log), "INSERT INTO job (name,password) VALUES('n','hunter2')");
    EXPECT_EQ(log, "INSERT INTO job (name,password) VALUES('n',***)");
    db::Condition c(job.password);
    c.equals("hunter2");
    // The mask applies in the SET part and in the WHERE part alike, and *** takes the place of the
    // whole literal, quotes included.
    EXPECT_EQ(db::Update(db::ColumnList(job.password, "s3", 0)).where(c).logSql(),
              "UPDATE job SET password=*** WHERE job.password=***");
}
