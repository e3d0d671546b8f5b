#include "zrdb/db/tbl_queuecatalog.h"

#define ZRDB_CLASS tbl_queuecatalog
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_queuecatalog)
#undef ZRDB_CLASS
