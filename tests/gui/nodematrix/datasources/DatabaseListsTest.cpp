/*
 * Checks the lists that data sources read from the name tables of the job database, keyed by
 * primary key and with outer blanks removed. The parameterised tests insert rows through the
 * fixture and read them back through a source built on the same database's credentials, once per
 * back end. A separate test without the fixture uses a path that cannot be opened and expects each
 * database list to come back empty with a single warning.
 */
#include "gui/nodematrix/ZrNodeMatrixLocalDataSource.h"
#include "gui/nodematrix/ZrNodeMatrixProvaDataSource.h"
#include "tests/gui/jobs/support/JobDatabase.h"
#include "tests/gui/jobs/support/MessageCapture.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// The name lists of the fixed tables, on a fresh job database of each back end.
class DatabaseListsTest : public ::testing::TestWithParam<dbintern::DbType>
{
protected:
    // Each test gets a new database for its back end, so the lists start out empty.
    void SetUp() override
    {
        toolkittest::app();
        database.reset(new jobstest::JobDatabase(GetParam()));
    }

    // The member pointer selects the table, so one function serves every table type that has a
    // name and a pkey column. It fills only the name and returns the key of the new row.
    template <class Table>
    int insertName(Table db::zrjob::*table, const std::string& name)
    {
        // The variable shares its name with the namespace db. That works because a name before ::
        // is looked up among namespaces and types only, so db::Insert still means the namespace.
        auto db = database->other();
        Table& t = (*db).*table;
        db::ColumnList columns(t.name, name.c_str(), 0);
        db::Insert insert(t);
        insert.columns(columns);
        db->execute(insert);
        // Read after the insert has run and through the same table object, because the key is not
        // known earlier.
        return t.pkey.currentValue();
    }

    std::unique_ptr<jobstest::JobDatabase> database;
};
} // namespace

TEST_P(DatabaseListsTest, ProcessingsAreOfferedTrimmedInKeyOrder)
{
    // Inserted against the alphabet: "zeta grade" gets the lower key and so comes before "alpha".
    // Its outer blanks are dropped, the inner one stays.
    const int zeta = database->insertProcessing("  zeta grade  ", "<ipgraph/>");
    const int alpha = database->insertProcessing("alpha", "<ipgraph/>");
    ASSERT_LT(zeta, alpha);
    Zr::ZrNodeMatrixProvaDataSource source(*database->credentials);
    const QMap<int, QString> found = source.getKeyAndTextListSource("filein", "processing");
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(found.keys(), (QList<int>{zeta, alpha}));
    EXPECT_EQ(found.value(zeta), "zeta grade");
    EXPECT_EQ(found.value(alpha), "alpha");
    EXPECT_EQ(source.processings(), found);
}

TEST_P(DatabaseListsTest, EveryTableList)
{
    Zr::ZrNodeMatrixLocalDataSource source(*database->credentials);
    struct Case
    {
        const char* what;
        std::function<int(const std::string&)> insert;
        std::function<QMap<int, QString>()> list;
    };
    // The lambdas hold the fixture and the local source by reference, so they may only run within
    // this test.
    const std::vector<Case> cases = {
        {"slatetemplates", [this](const std::string& n) { return insertName(&db::zrjob::slatetemplates, n); },
         [&source] { return source.slateTemplates(); }},
        {"geometry", [this](const std::string& n) { return insertName(&db::zrjob::geometry, n); },
         [&source] { return source.geometries(); }},
        {"filmstocks", [this](const std::string& n) { return insertName(&db::zrjob::filmstocks, n); },
         [&source] { return source.calibrationFilms(); }},
        {"aims", [this](const std::string& n) { return insertName(&db::zrjob::aims, n); },
         [&source] { return source.calibrationAims(); }},
        {"laboratories", [this](const std::string& n) { return insertName(&db::zrjob::laboratories, n); },
         [&source] { return source.calibrationLabs(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Must hold before the inserts. It also shows that earlier cases did not write into this
        // table.
        EXPECT_TRUE(c.list().isEmpty());
        // Named for its place in the alphabet, not for the order of insertion. One name has a
        // blank at the end, the other at the start, so both sides of the trimming are covered.
        const int second = c.insert("zz last ");
        const int first = c.insert(" aa first");
        const QMap<int, QString> found = c.list();
        ASSERT_EQ(found.size(), 2);
        EXPECT_EQ(found.value(second), "zz last");
        EXPECT_EQ(found.value(first), "aa first");
    }
    // None of them is bound.
    EXPECT_TRUE(source.getKeyAndTextListSource("filein", "geometry").isEmpty());
}

// Runs each parameterised test once for SQLite and once for MySQL, with backendName supplying the
// suffix of the test name.
INSTANTIATE_TEST_SUITE_P(Backends, DatabaseListsTest, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql),
                         jobstest::backendName);

TEST(DatabaseFailureTest, UnreachableDatabaseGivesEmptyListsAfterOneWarning)
{
    toolkittest::app();
    testsupport::ScratchDir dir{"nodematrix-nodb"};
    // A SQLite file below a regular file cannot be opened.
    testsupport::writeFile(dir.file("blocker"), "x");
    Zr::ZrCredentials credentials(QString::fromStdString(dir.file("blocker/zrjob.sqlite")), QString(), QString(),
                                  QString(), 0, dbintern::DbSqlite);
    Zr::ZrNodeMatrixProvaDataSource source(credentials);
    struct Case
    {
        std::function<QMap<int, QString>()> list;
        const char* warning;
    };
    // The texts are beginnings of the expected warnings and must match to the character, including
    // the missing full stop after calibrationLabs() and calibrationFilms(). The four column
    // enumerations share one text, so they too read from the database.
    const std::vector<Case> cases = {
        {[&source] { return source.getKeyAndTextListSource("filein", "processing"); },
         " DATABASE ERROR while executing data source processings()."},
        {[&source] { return source.slateTemplates(); },
         " DATABASE ERROR while executing data source slatetemplates()."},
        {[&source] { return source.calibrationLabs(); },
         " DATABASE ERROR while executing data source calibrationLabs()"},
        {[&source] { return source.geometries(); }, " DATABASE ERROR while executing data source geometries()."},
        {[&source] { return source.calibrationAims(); },
         " DATABASE ERROR while executing data source calibrationAims()."},
        {[&source] { return source.calibrationFilms(); },
         " DATABASE ERROR while executing data source calibrationFilms()"},
        {[&source] { return source.perfPitchEnumeration(); }, " DATABASE ERROR while reading enumeration values()."},
        {[&source] { return source.vCenterEnumeration(); }, " DATABASE ERROR while reading enumeration values()."},
        {[&source] { return source.onInputErrorEnumeration(); }, " DATABASE ERROR while reading enumeration values()."},
        {[&source] { return source.onOutputErrorEnumeration(); },
         " DATABASE ERROR while reading enumeration values()."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.warning);
        // A new capture per case, so the count of one belongs to this list alone.
        jobstest::MessageCapture capture;
        EXPECT_TRUE(c.list().isEmpty());
        const QStringList warnings = capture.warnings();
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].startsWith(c.warning)) << warnings[0].toStdString();
        // The warning has to go on after the fixed beginning.
        EXPECT_GT(warnings[0].size(), int(strlen(c.warning)));
    }
    // The camera types need no database.
    EXPECT_EQ(source.getKeyAndTextListSource("Bex", "camera").size(), 2);
}
