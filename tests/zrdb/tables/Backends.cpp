// Every table test of this program runs on a SQLite file and on the MariaDB server.
#include "../support/ZrdbTest.h"

using namespace zrtest;

INSTANTIATE_TEST_SUITE_P(Zrdb, Tables, ::testing::Values(DbSqlite, DbMySql), backendName);
