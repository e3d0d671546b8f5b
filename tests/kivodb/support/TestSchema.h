/*
 * Declares three linked tables, where a job points to a reel and a reel to a project, and bundles
 * them into a database that tests can open on a scratch SQLite file. Each table constructor lists
 * its columns by address in the base class; the database then adds the tables, connects the
 * foreign keys and builds the column lists. The SQLite wrapper goes on to connect and lay out the
 * tables, so a test holding one can insert rows at once.
 */
#pragma once
// A small job database in the shape of the generated table classes.

#include "kivodb/db/Sequence.h"
#include "kivodb/dbintern/Column.h"
#include "kivodb/dbintern/DataBase.h"
#include "kivodb/dbintern/Table.h"
#include "tests/support/TestFiles.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>

namespace kivotest
{

using namespace dbintern;

struct ProjectTable : Table
{
    IntColumn pkey;
    StringColumn name;
    explicit ProjectTable(DataBase& db)
        : Table("project", db, "projects"),
          pkey("project.pkey", *this, true, false, "", false, 10, "", new db::Sequence("auto_increment")),
          name("project.name", *this, false, true, "", false, 64, false, "")
    {
        // These are addresses of this object's own members, so a memberwise copy of a table would
        // still list the columns of its source.
        columns = {&pkey, &name};
    }
};

struct ReelTable : Table
{
    IntColumn pkey;
    StringColumn name;
    IntColumn project;
    explicit ReelTable(DataBase& db)
        : Table("reel", db, "reels"),
          pkey("reel.pkey", *this, true, false, "", false, 10, "", new db::Sequence("auto_increment")),
          name("reel.name", *this, false, false, "", false, 64, false, ""),
          project("reel.project", *this, false, false, "", true, 10, "", nullptr)
    {
        columns = {&pkey, &name, &project};
        indexes["u_reel"].first = true;
        indexes["u_reel"].second = {&name, &project};
    }
};

struct JobTable : Table
{
    IntColumn pkey;
    StringColumn name;
    IntColumn reel;
    EnumColumn status;
    DoubleColumn score;
    DateTimeColumn created;
    StringColumn data;
    StringColumn notes;
    StringColumn password;
    explicit JobTable(DataBase& db)
        : Table("job", db, "jobs"),
          pkey("job.pkey", *this, true, false, "", false, 10, "", new db::Sequence("auto_increment")),
          name("job.name", *this, false, true, "", false, 64, false, ""),
          reel("job.reel", *this, false, false, "", true, 10, "", nullptr),
          status("job.status", *this, false, false, "neg", false, 0, "", 2),
          score("job.score", *this, false, false, "", true, 0, ""),
          created("job.created", *this, false, false, "", true, 0, ""),
          data("job.data", *this, false, false, "", true, 65535, true, ""),
          notes("job.notes", *this, false, false, "", true, 0, false, ""),
          password("job.password", *this, false, false, "", true, 64, false, "")
    {
        // The same text is passed to the status constructor above, and the export test reads "neg"
        // back from a job inserted without a status, so both spellings must stay alike.
        status.addItem("neg");
        status.addItem("print");
        password.setSecret(true);
        columns = {&pkey, &name, &reel, &status, &score, &created, &data, &notes, &password};
    }
};

struct JobDb : DataBase
{
    ProjectTable project;
    ReelTable reel;
    JobTable job;
    JobDb(DbType type, const char* name) : DataBase(type, name), project(*this), reel(*this), job(*this)
    {
        registerTables();
    }
    // Builds new tables bound to this database instead of copying those of the other one, whose
    // column lists point into that object. The new tables then need registering again.
    JobDb(const JobDb& other) : DataBase(other), project(*this), reel(*this), job(*this) { registerTables(); }
    void registerTables()
    {
        addTable(&project);
        addTable(&reel);
        addTable(&job);
        // The two links form the chain job.reel, reel.pkey, reel.project, project.pkey, which lets
        // a key map lead from a job to a project name.
        reel.project.setReferenceColumn(&project.pkey);
        job.reel.setReferenceColumn(&reel.pkey);
        buildColumnLists();
    }
};

using TempDir = testsupport::ScratchDir;

} // namespace kivotest

namespace kivotest
{

// Message of the ErrorValue thrown by f, or "no error".
inline std::string errorOf(const std::function<void()>& f)
{
    try
    {
        // Only an ErrorValue is turned into text; an exception of another type passes through to
        // the caller.
        f();
    }
    catch (ErrorValue& e)
    {
        return e.getMsg();
    }
    return "no error";
}

// A job database on a fresh SQLite file, tables created.
struct SqliteJobDb
{
    // Declared before the database so that the directory exists when the file is opened and is
    // removed only after the database object is destroyed.
    TempDir dir;
    JobDb db{DbSqlite, "jobs"};
    SqliteJobDb()
    {
        ErrorValue err = db.connect(dir.file("jobs.db").c_str(), nullptr, nullptr, 0);
        if (err.isError())
            throw err;
        db.syncLayout(nullptr, nullptr, nullptr, 0);
    }
};

} // namespace kivotest
