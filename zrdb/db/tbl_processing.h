#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "processing" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_processing(TABLE, COLUMN, INDEX)                                                               \
    TABLE("processing", "image processing settings")                                                                   \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "name of the image processing setting")                               \
    COLUMN(STRING, data, 65535, NONE, false, "", "image processing setup (XML)")                                       \
    COLUMN(INT, persistent, 11, NONE, false, "0", "Cannot be deleted")                                                 \
    COLUMN(INT, istemplate, 11, NONE, false, "0", "setting is a template")

// Image processing setups with their processing XML documents.
class tbl_processing : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_processing, ZRDB_SCHEMA_tbl_processing)
};
