#include "zrdb/db/tbl_queue.h"

#define ZRDB_CLASS tbl_queue
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_queue)
#undef ZRDB_CLASS
