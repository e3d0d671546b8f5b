#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "project" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_project(TABLE, COLUMN, INDEX)                                                                  \
    TABLE("project", "")                                                                                               \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, projectname, 255, UNIQUE, false, "", "")                                                            \
    COLUMN(INT, hide, 1, NONE, false, "0", "")

// Projects: the top level of the project, reel, job hierarchy.
class tbl_project : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_project, ZRDB_SCHEMA_tbl_project)
};
