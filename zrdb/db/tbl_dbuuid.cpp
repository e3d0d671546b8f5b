#include "zrdb/db/tbl_dbuuid.h"

#define ZRDB_CLASS tbl_dbuuid
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_dbuuid)
#undef ZRDB_CLASS
