#include "zrdb/db/tbl_processinglutpacks3d.h"

#define ZRDB_CLASS tbl_processinglutpacks3d
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_processinglutpacks3d)
#undef ZRDB_CLASS
