#include "zrdb/db/tbl_processingfilters.h"

#define ZRDB_CLASS tbl_processingfilters
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_processingfilters)
#undef ZRDB_CLASS
