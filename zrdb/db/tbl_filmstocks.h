#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "filmstocks" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_filmstocks(TABLE, COLUMN, INDEX)                                                               \
    TABLE("filmstocks", "")                                                                                            \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "name of the film stock")

// Film stocks that a job can record on.
class tbl_filmstocks : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_filmstocks, ZRDB_SCHEMA_tbl_filmstocks)
};
