#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "recorderstatus" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_recorderstatus(TABLE, COLUMN, INDEX)                                                           \
    TABLE("recorderstatus", "Status information for each recorder")                                                    \
    COLUMN(INT, currentjob, 10, NONE, true, "", "pkey (or NULL) of the currently jobqueue entry")                      \
    COLUMN(INT, currentqueueitem, 11, NONE, true, "", "pkey (or NULL) of the current jobqueue entry")                  \
    COLUMN(DATETIME, currentjobstarted, 0, NONE, true, "",                                                             \
           "timestamp which is updated whenever current job status in this updated (most simple heartbeat)")           \
    COLUMN(DATETIME, daemonstarted, 0, NONE, true, "", "Timestamp which is updated on quill startup")                  \
    COLUMN(STRING, name, 255, PRIMARY, false, "", "")                                                                  \
    COLUMN(INT, framecount, 10, NONE, true, "0", "number of frames already processed")                                 \
    COLUMN(INT, totalcount, 10, NONE, true, "", "total number of frames in job to be processed")                       \
    COLUMN(STRING, jobname, 255, NONE, true, "", "name of the job beeing processed")                                   \
    COLUMN(STRING, reelname, 255, NONE, true, "", "name of the reel with  job beeing processed")                       \
    COLUMN(STRING, projectname, 255, NONE, true, "",                                                                   \
           "name of the project with the reel with the  job beeing processed")                                         \
    COLUMN(INT, etc, 10, NONE, true, "", "estimated time to completion of job")                                        \
    COLUMN(DATETIME, heartbeat, 0, NONE, true, "", "")                                                                 \
    COLUMN(STRING, thumbnail, 255, NONE, true, "", "URL to the currently provided thumbnail")                          \
    COLUMN(INT, imagex, 10, NONE, true, "", "X-Offset of the image on the film in microns")                            \
    COLUMN(INT, imagey, 10, NONE, true, "", "Y-Offset of the image on the film in microns")                            \
    COLUMN(INT, imagewidth, 10, NONE, true, "", "width of the image on the film in microns")                           \
    COLUMN(INT, intermedx, 10, NONE, true, "", "X-Offset of the intermedpositive frame in microns")                    \
    COLUMN(INT, intermedy, 10, NONE, true, "", "Y-Offset of the intermedpositive frame in microns")                    \
    COLUMN(INT, intermedwidth, 10, NONE, true, "", "width of the intermedpositive frame on the film in microns")       \
    COLUMN(INT, intermedheight, 10, NONE, true, "", "height of the intermedpositive frame on the film in microns")     \
    COLUMN(BINARY, thumbnaildata, 65535, NONE, true, "", "image data of thumbnail")                                    \
    COLUMN(STRING, errorstate, 255, NONE, true, "ok",                                                                  \
           "Current error state of the job(queue). Possible values at the moment: 'ok', 'stopped' and 'error'")

// Live status of each film recorder.
class tbl_recorderstatus : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_recorderstatus, ZRDB_SCHEMA_tbl_recorderstatus)
};
