#include "zrdb/db/tbl_jobcategory.h"

#define ZRDB_CLASS tbl_jobcategory
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_jobcategory)
#undef ZRDB_CLASS
