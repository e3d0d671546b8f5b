#include "zrdb/db/tbl_recorderstatus.h"

#define ZRDB_CLASS tbl_recorderstatus
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_recorderstatus)
#undef ZRDB_CLASS
