#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "slatetemplates" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_slatetemplates(TABLE, COLUMN, INDEX)                                                           \
    TABLE("slatetemplates", "")                                                                                        \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "primary key of the slate template table")                           \
    COLUMN(STRING, name, 255, NONE, false, "", "name of the slate template")                                           \
    COLUMN(STRING, data, 16777215, NONE, true, "", "SVG template for the slate")

// Slate templates: a name and an SVG document each.
class tbl_slatetemplates : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_slatetemplates, ZRDB_SCHEMA_tbl_slatetemplates)
};
