// Every job tree test of this program runs on a SQLite file and on the MariaDB server.
#include "JobTreeFixture.h"

JOBS_TEST_ENVIRONMENT();

using jobstest::JobTree;

INSTANTIATE_TEST_SUITE_P(Jobs, JobTree, ::testing::Values(dbintern::DbSqlite, dbintern::DbMySql),
                         jobstest::backendName);
