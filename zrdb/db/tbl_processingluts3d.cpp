#include "zrdb/db/tbl_processingluts3d.h"

#define ZRDB_CLASS tbl_processingluts3d
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_processingluts3d)
#undef ZRDB_CLASS
