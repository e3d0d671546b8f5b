#include "zrdb/db/tbl_slatetemplates.h"

#define ZRDB_CLASS tbl_slatetemplates
#include "zrdb/db/TableGenImpl.h"

ZRDB_TABLE_DEFINITION(ZRDB_SCHEMA_tbl_slatetemplates)
#undef ZRDB_CLASS
