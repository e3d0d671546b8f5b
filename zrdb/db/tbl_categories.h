#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "categories" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_categories(TABLE, COLUMN, INDEX)                                                               \
    TABLE("categories", "Holds all template categories.")                                                              \
    COLUMN(INT, pkey, 11, PRIMARY, false, "0", "")                                                                     \
    COLUMN(STRING, name, 30, UNIQUE, false, "", "The name of the category as shown in the GUI")

// Template categories.
class tbl_categories : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_categories, ZRDB_SCHEMA_tbl_categories)
};
