#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "aims" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_aims(TABLE, COLUMN, INDEX)                                                                     \
    TABLE("aims", "")                                                                                                  \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "")                                                                   \
    COLUMN(DOUBLE, DminRed, 0, NONE, false, "0", "")                                                                   \
    COLUMN(DOUBLE, DminGreen, 0, NONE, false, "0", "")                                                                 \
    COLUMN(DOUBLE, DminBlue, 0, NONE, false, "0", "")                                                                  \
    COLUMN(DOUBLE, DmaxRed, 0, NONE, false, "0", "")                                                                   \
    COLUMN(DOUBLE, DmaxGreen, 0, NONE, false, "0", "")                                                                 \
    COLUMN(DOUBLE, DmaxBlue, 0, NONE, false, "0", "")

// Calibration aims: minimum and maximum densities per colour.
class tbl_aims : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_aims, ZRDB_SCHEMA_tbl_aims)
};
