/*
 * Creates one job database for a test and offers short ways to read and change its processing
 * table. The constructor either names an SQLite file in a scratch directory or creates a server
 * database with a name of its own, and in both cases ends with credentials for it. Each row helper
 * takes a new db::zrjob from other(), so a model under test is not told of the change. The
 * destructor drops the server database again.
 */
#ifndef TESTS_GUI_JOBS_SUPPORT_JOBDATABASE_H
#define TESTS_GUI_JOBS_SUPPORT_JOBDATABASE_H

// A job database for the tests: a fresh SQLite file, or a fresh database on the MariaDB server
// that the database library's tests start, with the credentials that reach it.

#include "tests/support/TintwerkTestPaths.h"
#include "gui/toolkit/ZrCredentials.h"
#include "kivodb/db/ColumnList.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/Delete.h"
#include "kivodb/db/Insert.h"
#include "kivodb/db/Update.h"
#include "tests/support/TestFiles.h"
#include "zrdb/db/zrjob.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace jobstest
{
struct ServerInfo
{
    std::string host, user, password;
    int port = 0;
    bool read()
    {
        // Extraction splits at white space in the order host, port, user, password. A missing
        // file, a port that is no number or an empty password makes it return false.
        std::ifstream in(KIVODB_MARIADB_INFO);
        return bool(in >> host >> port >> user >> password);
    }
};

inline std::string backendName(const ::testing::TestParamInfo<dbintern::DbType>& info)
{
    return info.param == dbintern::DbSqlite ? "SQLite" : "MySQL";
}

class JobDatabase
{
public:
    explicit JobDatabase(dbintern::DbType type) : mType(type)
    {
        static std::atomic<int> counter{0};
        if (type == dbintern::DbSqlite)
        {
            // For SQLite the file path takes the first argument, where the server branch passes
            // the host, and no server information is read.
            credentials.reset(new Zr::ZrCredentials(QString::fromStdString(mDir.file("zrjob.sqlite")), QString(),
                                                    QString(), QString(), 0, dbintern::DbSqlite));
            return;
        }
        if (!mServer.read())
            throw ErrorValue("MariaDB test server is not running; run the tests through ctest");
        // The process id keeps test programs that run at once apart, and the counter keeps the
        // databases of one program apart, as in zrjobs_4711_0 and zrjobs_4711_1.
        mName = "zrjobs_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
        // The server database and its tables come first; the credentials connect to them.
        db::zrjob setup;
        setup.setType(dbintern::DbMySql);
        setup.setName(mName);
        setup.syncLayout(mServer.host.c_str(), mServer.user.c_str(), mServer.password.c_str(), mServer.port);
        credentials.reset(new Zr::ZrCredentials(
            QString::fromStdString(mServer.host), QString::fromStdString(mName), QString::fromStdString(mServer.user),
            QString::fromStdString(mServer.password), mServer.port, dbintern::DbMySql));
    }
    ~JobDatabase()
    {
        if (mType == dbintern::DbMySql && credentials)
        {
            // A destructor must not let the exception out, since that would end the whole test
            // program, so a failed drop is ignored.
            try
            {
                credentials->getDBConnection()->executeSql("DROP DATABASE `" + mName + "`");
            }
            catch (ErrorValue&)
            {
            }
        }
    }

    // A second database object on a connection of its own: "others" changing rows.
    std::unique_ptr<db::zrjob> other()
    {
        return std::unique_ptr<db::zrjob>(new db::zrjob(*credentials->getDBConnection()));
    }

    int insertProcessing(const std::string& name, const std::string& data, int persistent = 0, int istemplate = 0)
    {
        auto db = other();
        db::ColumnList columns(db->processing.name, name.c_str(), 0);
        columns.add(db->processing.data, data.c_str(), 0);
        columns.add(db->processing.persistent, persistent);
        columns.add(db->processing.istemplate, istemplate);
        db::Insert insert(db->processing);
        insert.columns(columns);
        db->execute(insert);
        return db->processing.pkey.currentValue();
    }

    // Key 0 stands for every row, so it cannot be used to look up one entry. Another key gives its
    // one record, or an empty list when the row is gone.
    std::vector<tbl_processing::Record> rows(int pkey = 0)
    {
        auto db = other();
        std::vector<tbl_processing::Record> records;
        if (pkey == 0)
            db->processing.getRecords(records);
        else
        {
            db::Condition where(db->processing.pkey);
            where.equals(pkey);
            db->processing.getRecords(records, where);
        }
        return records;
    }

    tbl_processing::Record row(int pkey)
    {
        std::vector<tbl_processing::Record> r = rows(pkey);
        return r.empty() ? tbl_processing::Record() : r.front();
    }

    void setData(int pkey, const std::string& data)
    {
        auto db = other();
        db::ColumnList columns(db->processing.data, data.c_str(), 0);
        db::Condition where(db->processing.pkey);
        where.equals(pkey);
        db::Update update(columns);
        update.where(where);
        db->execute(update);
    }

    void remove(int pkey)
    {
        auto db = other();
        db::Condition where(db->processing.pkey);
        where.equals(pkey);
        db::Delete del(db->processing);
        del.where(where);
        db->execute(del);
    }

    dbintern::DbType type() const { return mType; }
    // Builds the same path as the constructor, so it names the database only when type() is
    // DbSqlite.
    std::string file() const { return mDir.file("zrjob.sqlite"); }

    std::unique_ptr<Zr::ZrCredentials> credentials;

private:
    dbintern::DbType mType;
    testsupport::ScratchDir mDir{"jobs-db"};
    ServerInfo mServer;
    std::string mName;
};
} // namespace jobstest

#endif
