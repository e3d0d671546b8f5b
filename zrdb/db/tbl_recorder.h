#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "recorder" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_recorder(TABLE, COLUMN, INDEX)                                                                 \
    TABLE("recorder", "")                                                                                              \
    COLUMN(STRING, name, 255, PRIMARY, false, "", "Name of the recorder.")                                             \
    COLUMN(STRING, paramDbHost, 255, NONE, false, "localhost", "")                                                     \
    COLUMN(STRING, paramDbName, 255, NONE, false, "zrparam", "Name of the hardware database. Default is zrparam.")     \
    COLUMN(INT, paramDbPort, 10, NONE, false, "0", "")                                                                 \
    COLUMN(SECRET, paramDbPwd, 255, NONE, true, "", "")                                                                \
    COLUMN(STRING, paramDbUser, 255, NONE, false, "kivobeam", "")                                                      \
    COLUMN(STRING, host, 255, NONE, false, "", "Host name the daemon is running on.")                                  \
    COLUMN(INT, port, 10, NONE, false, "9999", "TCP port the damon is listening.")                                     \
    COLUMN(STRING, version, 255, NONE, true, "",                                                                       \
           "Version of the daemon. The daemon updates this field. If it is null, the daemon has never been started.")

// Laser film recorders: their daemon and the settings of their hardware database. The
// hardware database password is stored here because the recorder daemon reads it here; the
// statement log never shows it.
class tbl_recorder : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_recorder, ZRDB_SCHEMA_tbl_recorder)
};
