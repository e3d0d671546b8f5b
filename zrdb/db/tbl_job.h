#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "job" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_job(TABLE, COLUMN, INDEX)                                                                      \
    TABLE("job", "")                                                                                                   \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, false, "", "the job name")                                                         \
    COLUMN(INT, reel, 10, NONE, false, "0", "key into the reel table. The project is part of the reel record.")        \
    COLUMN(INT, nrinreel, 10, NONE, false, "0", "")                                                                    \
    COLUMN(INT, prewind, 11, NONE, false, "0", "")                                                                     \
    COLUMN(INT, windonly, 1, NONE, false, "0", "on/off flag for wind only jobs")                                       \
    COLUMN(INT, perfsperframe, 1, NONE, false, "0", "perfs per frame for wind jobs")                                   \
    COLUMN(STRING, sequence, 255, NONE, true, "", "image sequence name (e.g. /images/aqua/aqua_2k_####.dpx)")          \
    COLUMN(STRING, logpath, 255, NONE, true, "", "")                                                                   \
    COLUMN(STRING, userdata, 255, NONE, true, "", "")                                                                  \
    COLUMN(INT, startframe, 10, NONE, false, "0", "first frame number")                                                \
    COLUMN(INT, endframe, 10, NONE, false, "0", "last frame number")                                                   \
    COLUMN(INT, holdframes, 10, NONE, false, "1", "repeat each frame holdframe times")                                 \
    COLUMN(INT, incframes, 10, NONE, false, "1", "increment of frame number ")                                         \
    COLUMN(INT, processing, 10, NONE, false, "1", "key into the image processing configruation table")                 \
    COLUMN(INT, geometry, 10, NONE, false, "1", "key into the recorder geometry table")                                \
    COLUMN(STRING, scriptonstart, 65535, NONE, true, "", "filename of job start script")                               \
    COLUMN(STRING, scriptonend, 65535, NONE, true, "", "filename of job end script")                                   \
    COLUMN(STRING, scriptonframe, 65535, NONE, true, "", "filename of frame script")                                   \
    COLUMN(STRING, scriptonerror, 65535, NONE, true, "", "filename of on-error script")                                \
    COLUMN(STRING, scriptenvironment, 65535, NONE, true, "", "optional addition environment variables for scripts")    \
    COLUMN(INT, scriptonstartactive, 1, NONE, false, "0", "on/off flag for the job start script")                      \
    COLUMN(INT, scriptonendactive, 1, NONE, false, "0", "on/off flag for the job end script")                          \
    COLUMN(INT, scriptonframeactive, 1, NONE, false, "0", "on/off flag for the frame script")                          \
    COLUMN(INT, scriptonerroractive, 1, NONE, false, "0", "on/off flag for the on-error script")                       \
    COLUMN(INT, slateactive, 1, NONE, false, "0", "slate on/off flag")                                                 \
    COLUMN(INT, slatetemplate, 10, NONE, false, "0", "key into the slate template table")                              \
    COLUMN(STRING, slateversion, 255, NONE, true, "",                                                                  \
           "user info for slate: accounting version number, or arbitrary information")                                 \
    COLUMN(STRING, slateoperator, 255, NONE, true, "", "user info for slate: operators name")                          \
    COLUMN(STRING, slatenotes, 255, NONE, true, "", "user info: additional arbitrary notes")                           \
    COLUMN(INT, slateholdframes, 10, NONE, false, "1", "reapeat the slate holdslateframes times")                      \
    COLUMN(INT, slatepostwind, 11, NONE, false, "0", "number of frames to wind after slate")                           \
    COLUMN(INT, calibrationautoselectactive, 1, NONE, false, "1", "flag for the calibration auto selection scheme")    \
    COLUMN(INT, calibrationaim, 10, NONE, false, "1", "key into the calibration aim table")                            \
    COLUMN(INT, calibrationlab, 10, NONE, false, "1", "key into the film lab table")                                   \
    COLUMN(INT, calibrationfilm, 10, NONE, false, "1", "key into the film stock table")                                \
    COLUMN(STRING, calibrationlut, 65535, NONE, true, "", "name of calibration lut (if auto select is inactive)")      \
    COLUMN(INT, nfailed, 10, NONE, false, "0", "number of times the job failed")                                       \
    COLUMN(INT, nsuccess, 10, NONE, false, "0", "number of times the job succeded")                                    \
    COLUMN(ENUM_NAMED, oninputerror, 0, NONE, false, "quitshoot", "what to do when an input error occurs",             \
           "quitshoot", "skipjob", "skipframe")                                                                        \
    COLUMN(ENUM_NAMED, onoutputerror, 0, NONE, false, "quitshoot", "what to do when an output error occurs",           \
           "quitshoot", "skipjob", "repeatjob")                                                                        \
    COLUMN(INT, windoninputerror, 10, NONE, false, "0", "")                                                            \
    COLUMN(INT, windonoutputerror, 10, NONE, false, "0", "")                                                           \
    COLUMN(INT, intermedpositive, 1, NONE, false, "0", "Recording option: intermediate positive")                      \
    COLUMN(INT, waitforfile, 1, NONE, false, "0", "Wait for file")                                                     \
    INDEX("new_index", false, name, reel)

// Recording jobs of the film recorder, each below a reel.
class tbl_job : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_job, ZRDB_SCHEMA_tbl_job)
};
