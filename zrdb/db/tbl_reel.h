#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "reel" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_reel(TABLE, COLUMN, INDEX)                                                                     \
    TABLE("reel", "")                                                                                                  \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, reelname, 255, NONE, false, "", "")                                                                 \
    COLUMN(INT, project, 10, NONE, false, "0", "")                                                                     \
    COLUMN(INT, nrinproject, 10, NONE, false, "0", "")                                                                 \
    INDEX("new_index", true, reelname, project)

// Reels of a project; a reel name is unique within its project.
class tbl_reel : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_reel, ZRDB_SCHEMA_tbl_reel)
};
