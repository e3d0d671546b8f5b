#include "zrdb/db/tbl_joblog.h"

#define ZRDB_CLASS tbl_joblog
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_joblog)
#undef ZRDB_CLASS
