#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "laboratories" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_laboratories(TABLE, COLUMN, INDEX)                                                             \
    TABLE("laboratories", "")                                                                                          \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "name of the film lab")

// Film laboratories that develop the film.
class tbl_laboratories : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_laboratories, ZRDB_SCHEMA_tbl_laboratories)
};
