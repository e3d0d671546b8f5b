#include "zrdb/db/tbl_reel.h"

#define ZRDB_CLASS tbl_reel
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_reel)
#undef ZRDB_CLASS
