#include "zrdb/db/tbl_filmstocks.h"

#define ZRDB_CLASS tbl_filmstocks
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_filmstocks)
#undef ZRDB_CLASS
