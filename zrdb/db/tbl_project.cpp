#include "zrdb/db/tbl_project.h"

#define ZRDB_CLASS tbl_project
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_project)
#undef ZRDB_CLASS
