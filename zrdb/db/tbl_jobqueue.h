#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "jobqueue" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_jobqueue(TABLE, COLUMN, INDEX)                                                                 \
    TABLE("jobqueue", "Contains the relation between jobs and queues")                                                 \
    COLUMN(INT, pkey, 11, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, true, "", "")                                                                      \
    COLUMN(INT, queue, 10, NONE, false, "0", "queue pkey (foreing key)")                                               \
    COLUMN(INT, job, 10, NONE, false, "0", "job pkey (foreign key)")                                                   \
    COLUMN(INT, nrinqueue, 10, NONE, false, "0", "")

// Places of jobs in queues.
class tbl_jobqueue : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_jobqueue, ZRDB_SCHEMA_tbl_jobqueue)
};
