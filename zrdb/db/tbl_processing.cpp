#include "zrdb/db/tbl_processing.h"

#define ZRDB_CLASS tbl_processing
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_processing)
#undef ZRDB_CLASS
