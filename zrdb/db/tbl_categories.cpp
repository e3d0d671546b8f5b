#include "zrdb/db/tbl_categories.h"

#define ZRDB_CLASS tbl_categories
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_categories)
#undef ZRDB_CLASS
