#include "zrdb/db/tbl_recorder.h"

#define ZRDB_CLASS tbl_recorder
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_recorder)
#undef ZRDB_CLASS
