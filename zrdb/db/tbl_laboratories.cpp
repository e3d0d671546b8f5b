#include "zrdb/db/tbl_laboratories.h"

#define ZRDB_CLASS tbl_laboratories
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_laboratories)
#undef ZRDB_CLASS
