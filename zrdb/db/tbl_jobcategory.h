#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "jobcategory" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_jobcategory(TABLE, COLUMN, INDEX)                                                              \
    TABLE("jobcategory", "Join jobs and templates.")                                                                   \
    COLUMN(INT, job, 10, PRIMARY, false, "0", "job pkey (foreign key)")                                                \
    COLUMN(INT, tmplate, 11, NONE, false, "1",                                                                         \
           "category pkey (foreign key). Not a primary key, so one job can only be in one category.")

// The category of a job, at most one per job.
class tbl_jobcategory : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_jobcategory, ZRDB_SCHEMA_tbl_jobcategory)
};
