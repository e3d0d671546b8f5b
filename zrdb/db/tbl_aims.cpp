#include "zrdb/db/tbl_aims.h"

#define ZRDB_CLASS tbl_aims
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_aims)
#undef ZRDB_CLASS
