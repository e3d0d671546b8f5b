#include "zrdb/db/tbl_geometry.h"

#define ZRDB_CLASS tbl_geometry
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_geometry)
#undef ZRDB_CLASS
