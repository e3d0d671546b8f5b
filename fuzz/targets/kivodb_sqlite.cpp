// SQLite layout read: the input is a database file; its layout is read (tables, their columns and
// declared types) and the job schema is brought in line with it.

#include "fuzz/FuzzSupport.h"
#include "tests/kivodb/support/TestSchema.h"

#include <cstdint>
#include <unistd.h>

using namespace kivotest;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string path = fuzz::writeScratch("layout.db", data, size);
    ::unlink((path + "-journal").c_str());
    JobDb db(DbSqlite, "jobs");
    try
    {
        if (db.connect(path.c_str(), nullptr, nullptr, 0).isError())
            return 0;
        (void)db.dataBaseLayout();
        db.syncLayout(nullptr, nullptr, nullptr, 0);
        (void)db.dataBaseLayout();
    }
    catch (const ErrorValue&)
    {
    }
    return 0;
}
