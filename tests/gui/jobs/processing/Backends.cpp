// Every library test of this program runs on a SQLite file and on the MariaDB server.
#include "../support/LibraryFixture.h"

JOBS_TEST_ENVIRONMENT();

using jobstest::Library;

INSTANTIATE_TEST_SUITE_P(Jobs, Library, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql),
                         jobstest::backendName);
