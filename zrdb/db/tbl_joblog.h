#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "joblog" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_joblog(TABLE, COLUMN, INDEX)                                                                   \
    TABLE("joblog", "")                                                                                                \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(DATETIME, time, 0, NONE, true, "", "timestamp of this entry")                                               \
    COLUMN(STRING, machine, 255, NONE, false, "", "")                                                                  \
    COLUMN(STRING, jobname, 255, NONE, false, "", "")                                                                  \
    COLUMN(STRING, reelname, 255, NONE, false, "", "")                                                                 \
    COLUMN(STRING, projectname, 255, NONE, false, "", "")                                                              \
    COLUMN(STRING, queuename, 255, NONE, true, "", "name of the queue or null if job was dragged from job pane")       \
    COLUMN(STRING, queuecatalogname, 255, NONE, true, "",                                                              \
           "name of the queuecatalog or null if job was dragged from job pane")                                        \
    COLUMN(INT, job, 10, NONE, false, "0", "pkey of the job entry")                                                    \
    COLUMN(INT, currentframe, 10, NONE, false, "0", "first frame number")                                              \
    COLUMN(INT, totalframes, 10, NONE, false, "0", "total frame numbers")                                              \
    COLUMN(INT, queueitem, 10, NONE, true, "", "pkey of the queue entry")                                              \
    COLUMN(STRING, status, 255, NONE, false, "", "ok or error or stopped by user")                                     \
    COLUMN(STRING, error, 65535, NONE, true, "", "error information")                                                  \
    COLUMN(STRING, settings, 1, NONE, false, "", "compressed XML containing all job setting")

// Log of job runs.
class tbl_joblog : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_joblog, ZRDB_SCHEMA_tbl_joblog)
};
