#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "processingluts" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_processingluts(TABLE, COLUMN, INDEX)                                                           \
    TABLE("processingluts", "")                                                                                        \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, true, "", "name of the processing lut")                                            \
    COLUMN(                                                                                                            \
        ENUM, datatype, 0, NONE, true, "UINT16",                                                                       \
        "datatype of the lut values. Now UINT16 and DOUBLE, later also every imaginable datatype, that makes sense",   \
        "UINT16", "DOUBLE")                                                                                            \
    COLUMN(INT, channels, 10, NONE, false, "0", "number of colour channels in lut")                                    \
    COLUMN(INT, datapoints, 10, NONE, false, "0", "number of datatpoints in lut")                                      \
    COLUMN(BINARY, lutdata, 16777215, NONE, true, "", "the data of the lut")

// One-dimensional processing LUTs with their data as bytes.
class tbl_processingluts : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_processingluts, ZRDB_SCHEMA_tbl_processingluts)
};
