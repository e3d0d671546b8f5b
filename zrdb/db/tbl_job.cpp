#include "zrdb/db/tbl_job.h"

#define ZRDB_CLASS tbl_job
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_job)
#undef ZRDB_CLASS
