// The job database credentials: keyed entries and the one connection made from them.

#include "../support/JobDatabase.h"
#include "../support/JobsTest.h"
#include "../support/MessageCapture.h"

#include "kivodb/db/ResultSet.h"

#include <QCoreApplication>
#include <QFont>

#include <filesystem>

JOBS_TEST_ENVIRONMENT();

using jobstest::MessageCapture;
using Zr::ZrCredentials;

namespace
{
// Tries to connect and hands back the error as a value, so a test can look at it without its own
// try block. When nothing is thrown, the result is a default ErrorValue, for which isError() is
// false.
ErrorValue thrownBy(ZrCredentials& credentials)
{
    try
    {
        credentials.getDBConnection();
    }
    catch (ErrorValue& e)
    {
        return e;
    }
    return ErrorValue();
}

// Every table of the job database exists and is empty.
void expectEmptyTables(db::zrjob& database)
{
    // The count has to be checked on its own, because the loop below would pass without a single
    // check if no tables were registered.
    EXPECT_EQ(22u, database.tables().size());
    for (const auto& table : database.tables())
    {
        db::ResultSet* rows = database.executeSql("SELECT * FROM " + table.first);
        // Stops before the null pointer is used in the next line. ASSERT leaves only this helper;
        // the calling test carries on.
        ASSERT_NE(nullptr, rows) << table.first;
        EXPECT_EQ(0u, rows->rowCount()) << table.first;
    }
}
} // namespace

TEST(Credentials, EntriesAreStoredByKey)
{
    ZrCredentials none;
    // Walks the keys by number on an object built without arguments, so no key may have an entry,
    // not even a default one.
    for (unsigned key = 0; key <= 8; ++key)
    {
        const auto k = static_cast<ZrCredentials::CredentialType>(key);
        EXPECT_FALSE(none.hasEntry(k));
        EXPECT_FALSE(none.getEntry(k).isValid());
        EXPECT_TRUE(none.getPlainEntry(k).isEmpty());
    }

    // The arguments are host, database name, user, password, port and type. Type 0 is the MySQL
    // type, as the server test further down uses it.
    ZrCredentials c("db.host", "zrjob", "me", "secret", 3306, 0);
    EXPECT_EQ("db.host", c.getEntry(ZrCredentials::Host).toString());
    EXPECT_EQ("zrjob", c.getEntry(ZrCredentials::DatabaseName).toString());
    EXPECT_EQ("me", c.getEntry(ZrCredentials::User).toString());
    EXPECT_EQ("secret", c.getEntry(ZrCredentials::Password).toString());
    EXPECT_EQ(3306, c.getEntry(ZrCredentials::Port).toInt());
    EXPECT_EQ(0, c.getEntry(ZrCredentials::DatabaseType).toInt());
    EXPECT_FALSE(c.hasEntry(ZrCredentials::PixelFont));

    c.storeEntry(ZrCredentials::PixelFont, QFont("Liberation Mono"));
    // Storing under a key that already has a value replaces it: false is followed by true, and
    // true is what is read back.
    c.storeEntry(ZrCredentials::AutoCommitGuiXml, false);
    c.storeEntry(ZrCredentials::AutoCommitGuiXml, true);
    EXPECT_TRUE(c.getEntry(ZrCredentials::AutoCommitGuiXml).toBool());

    // Settings 6 to 8 survive a change of database.
    c.changeDatabase("other", "n2", "u2", "p2", 1, 1);
    EXPECT_EQ("other", c.getEntry(ZrCredentials::Host).toString());
    EXPECT_EQ(1, c.getEntry(ZrCredentials::DatabaseType).toInt());
    EXPECT_EQ("Liberation Mono", c.getEntry(ZrCredentials::PixelFont).value<QFont>().family());
    EXPECT_TRUE(c.getEntry(ZrCredentials::AutoCommitGuiXml).toBool());
}

TEST(Credentials, TypeNinetyNineIsTheFileInsideTheApplication)
{
    // Type 99 is not kept as a type. It is turned into 1, the SQLite type, and the given host is
    // replaced by a path relative to the application directory.
    ZrCredentials c("ignored", "", "", "", 0, 99);
    EXPECT_EQ(1, c.getEntry(ZrCredentials::DatabaseType).toInt());
    EXPECT_EQ(QCoreApplication::applicationDirPath() + "/../Resources/zrjob.sqlite",
              c.getEntry(ZrCredentials::Host).toString());
    // Moves to another host and type first, so that the check after the next call cannot pass
    // merely on the value left by the constructor.
    c.changeDatabase("/tmp/x", "", "", "", 0, 0);
    c.changeDatabase("again ignored", "", "", "", 0, 99);
    EXPECT_EQ(QCoreApplication::applicationDirPath() + "/../Resources/zrjob.sqlite",
              c.getEntry(ZrCredentials::Host).toString());
}

TEST(Credentials, PlainEntriesAreTrimmedLatinOne)
{
    ZrCredentials c;
    // The plain form loses the blanks at the start and the tab at the end. The o with umlaut
    // becomes the single byte F6, and the euro sign, which Latin-1 lacks, becomes a question mark,
    // with the blank before it kept. The stored entry itself stays unchanged.
    c.storeEntry(ZrCredentials::User, QString::fromUtf8("  J\u00f6rg \u20ac\t"));
    EXPECT_EQ(QString::fromUtf8("  J\u00f6rg \u20ac\t"), c.getEntry(ZrCredentials::User).toString());
    EXPECT_EQ(QByteArray("J\xf6rg ?"), c.getPlainEntry(ZrCredentials::User));
    // Numbers go through the same conversion and come out as their decimal text.
    c.storeEntry(ZrCredentials::Port, 3306);
    EXPECT_EQ(QByteArray("3306"), c.getPlainEntry(ZrCredentials::Port));
}

TEST(Credentials, FirstConnectionCreatesTheSqliteFileWithEmptyTables)
{
    // Declared before the credentials and therefore destroyed after them, so the directory object
    // outlives the connection to the file inside it.
    testsupport::ScratchDir dir("jobs-credentials");
    const std::string file = dir.file("zrjob.sqlite");
    // Blanks around the path reach the connect trimmed.
    ZrCredentials c(QString::fromStdString("  " + file + " "), "", "", "", 0, 1);
    // Has to be in place before the first getDBConnection(), since the success message is written
    // during that call.
    MessageCapture messages;
    db::zrjob* database = c.getDBConnection();
    ASSERT_NE(nullptr, database);
    EXPECT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(database->isConnected());
    // A second call returns the same object instead of connecting again.
    EXPECT_EQ(database, c.getDBConnection());
    expectEmptyTables(*database);
    EXPECT_TRUE(messages.debug().contains(
        QString::fromStdString("Successfully connected to db of type SQLite on '" + file + "':0")))
        << messages.debug().join("\n").toStdString();
}

TEST(Credentials, CopiesConnectOnTheirOwn)
{
    testsupport::ScratchDir dir("jobs-credentials");
    ZrCredentials original(QString::fromStdString(dir.file("a.sqlite")), "", "", "", 0, 1);
    // Copied before either object has connected, so both start with the same entries and no
    // connection.
    ZrCredentials copy(original);
    db::zrjob* copied = copy.getDBConnection();
    EXPECT_TRUE(copied->isConnected());
    // The original stays unconnected until it is asked.
    EXPECT_EQ(3, copy.getEntry(ZrCredentials::Host).toString().count('/'));
    db::zrjob* own = original.getDBConnection();
    // Both objects name the same file, a.sqlite, so different pointers mean two separate
    // connections to one database.
    EXPECT_NE(copied, own);

    // Assignment takes the entries only; the connection stays as it is.
    ZrCredentials other(QString::fromStdString(dir.file("b.sqlite")), "", "", "", 0, 1);
    original = other;
    EXPECT_EQ(QString::fromStdString(dir.file("b.sqlite")), original.getEntry(ZrCredentials::Host).toString());
    // The Host entry now says b.sqlite while the open connection still belongs to a.sqlite.
    // Entries and connection can therefore differ until changeDatabase() is called, and b.sqlite
    // is never created.
    EXPECT_EQ(own, original.getDBConnection());
    EXPECT_FALSE(std::filesystem::exists(dir.file("b.sqlite")));
}

TEST(Credentials, NewHostCountsOnlyAfterChangeDatabase)
{
    testsupport::ScratchDir dir("jobs-credentials");
    ZrCredentials c(QString::fromStdString(dir.file("first.sqlite")), "", "", "", 0, 1);
    db::zrjob* database = c.getDBConnection();
    // storeEntry() changes only the entry; the open connection is neither closed nor replaced.
    c.storeEntry(ZrCredentials::Host, QString::fromStdString(dir.file("stored.sqlite")));
    EXPECT_EQ(database, c.getDBConnection());
    EXPECT_FALSE(std::filesystem::exists(dir.file("stored.sqlite")));

    c.changeDatabase(QString::fromStdString(dir.file("second.sqlite")), "", "", "", 0, 1);
    // changeDatabase() closes the old connection at once, while the new one is opened by the next
    // getDBConnection(). This check also relies on the old object still existing after the change,
    // because it is read through the earlier pointer.
    EXPECT_FALSE(database->isConnected());
    db::zrjob* second = c.getDBConnection();
    EXPECT_TRUE(second->isConnected());
    EXPECT_TRUE(std::filesystem::exists(dir.file("second.sqlite")));
    expectEmptyTables(*second);
}

TEST(Credentials, FailedConnectionThrowsAndTheNextCallTriesAgain)
{
    testsupport::ScratchDir dir("jobs-credentials");
    struct Case
    {
        int type;
        std::string host;
        const char* message;
    };
    // Four ways to fail: two types without compiled-in support, a number that is no known type,
    // and a SQLite file in a directory that does not exist.
    for (const Case& k :
         {Case{2, dir.path(), "No Oracle support compiled in."},
          Case{3, dir.path(), "No POSTGRESQL support compiled in."}, Case{17, dir.path(), "Unkown type 17"},
          Case{1, dir.file("missing/dir/zrjob.sqlite"), "Cannot connect to SQLite DB on host"}})
    {
        ZrCredentials c(QString::fromStdString(k.host), "", "", "", 0, k.type);
        const ErrorValue first = thrownBy(c);
        EXPECT_TRUE(first.isError()) << k.type;
        EXPECT_NE(std::string::npos, first.getMsg().find(k.message)) << first.getMsg();
        // A failed attempt must not be remembered as a connection: the second call throws again
        // instead of returning a pointer.
        EXPECT_TRUE(thrownBy(c).isError()) << k.type;
        EXPECT_EQ(QString::fromStdString(k.host), c.getEntry(ZrCredentials::Host).toString());

        // The same object recovers once it has usable entries. The cases share good.sqlite, so the
        // first one creates the file and the later ones open an existing one.
        c.changeDatabase(QString::fromStdString(dir.file("good.sqlite")), "", "", "", 0, 1);
        EXPECT_FALSE(thrownBy(c).isError()) << k.type;
        EXPECT_TRUE(c.getDBConnection()->isConnected());
    }
}

TEST(Credentials, DestructorSaysGoodbye)
{
    MessageCapture messages;
    {
        // The inner scope ends the object's life before the messages are examined.
        ZrCredentials c;
    }
    EXPECT_TRUE(messages.debug().contains("~ ZrCredentials"));
}

// Supplies the address and login of the running MariaDB server. A FAIL in SetUp() also keeps the
// test body from running, so the body can rely on filled server data.
class ServerCredentials : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!server.read())
            FAIL() << "MariaDB test server is not running; run the tests through ctest";
    }
    jobstest::ServerInfo server;
};

TEST_F(ServerCredentials, ConnectsToTheServerWithoutShowingThePassword)
{
    // Declared outside the try block so that it lives through the whole test; an ErrorValue thrown
    // during setup is reported with its text.
    std::unique_ptr<jobstest::JobDatabase> database;
    try
    {
        database.reset(new jobstest::JobDatabase(dbintern::DbMySql));
    }
    catch (ErrorValue& e)
    {
        FAIL() << e.getMsg();
    }
    Zr::ZrCredentials& c = *database->credentials;
    // Capturing starts before this test's first getDBConnection(), whose success message is
    // checked below.
    MessageCapture messages;
    db::zrjob* connected = c.getDBConnection();
    EXPECT_TRUE(connected->isConnected());
    EXPECT_EQ(0u, connected->executeSql("SELECT * FROM processing")->rowCount());
    EXPECT_TRUE(messages.debug().contains(QString::fromStdString("Successfully connected to db of type MYSQL on '" +
                                                                 server.host + "':" + std::to_string(server.port))))
        << messages.debug().join("\n").toStdString();

    // A copy of the credentials reaches the same database on its own connection.
    ZrCredentials copy(c);
    EXPECT_NE(connected, copy.getDBConnection());

    // Wrong password: refused, and the password appears nowhere.
    ZrCredentials wrong(QString::fromStdString(server.host), c.getEntry(ZrCredentials::DatabaseName).toString(),
                        QString::fromStdString(server.user), "Wr0ngSecretXyz", server.port, 0);
    const ErrorValue refused = thrownBy(wrong);
    EXPECT_TRUE(refused.isError());
    EXPECT_NE(std::string::npos, refused.getMsg().find("Cannot connect to MYSQL DB on host")) << refused.getMsg();
    EXPECT_EQ(std::string::npos, refused.getMsg().find("Wr0ngSecretXyz"));
    // The captured lines cover the successful connects as well as the refused one, so the wrong
    // password and the real one are both searched for at each of the three message levels.
    for (const QString& line : messages.debug() + messages.warnings() + messages.critical())
    {
        EXPECT_FALSE(line.contains("Wr0ngSecretXyz")) << line.toStdString();
        EXPECT_FALSE(line.contains(QString::fromStdString(server.password))) << line.toStdString();
    }
    // The right password after a change of database.
    wrong.changeDatabase(QString::fromStdString(server.host), c.getEntry(ZrCredentials::DatabaseName).toString(),
                         QString::fromStdString(server.user), QString::fromStdString(server.password), server.port, 0);
    // A refused login leaves the object usable: changeDatabase() with the right password is
    // enough, no new object is needed.
    EXPECT_FALSE(thrownBy(wrong).isError());
}
