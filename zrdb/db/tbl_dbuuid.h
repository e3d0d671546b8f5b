#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "dbuuid" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_dbuuid(TABLE, COLUMN, INDEX)                                                                   \
    TABLE("dbuuid", "Unique ID of the job database")                                                                   \
    COLUMN(STRING, dbuuid, 255, NONE, false, "", "")

// The identity of the job database: one text, no key.
class tbl_dbuuid : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_dbuuid, ZRDB_SCHEMA_tbl_dbuuid)
};
