#include "zrdb/db/tbl_processingluts.h"

#define ZRDB_CLASS tbl_processingluts
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_processingluts)
#undef ZRDB_CLASS
