#include "zrdb/db/tbl_jobqueue.h"

#define ZRDB_CLASS tbl_jobqueue
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_jobqueue)
#undef ZRDB_CLASS
