#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "processingluts3d" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_processingluts3d(TABLE, COLUMN, INDEX)                                                         \
    TABLE("processingluts3d", "Table for 3D processing LUTs")                                                          \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, true, "", "name of the 3d-LUT")                                                    \
    COLUMN(INT, recording, 3, NONE, true, "", "flag, if the LUT is a recording LUT or not")                            \
    COLUMN(ENUM, datatype, 0, NONE, false, "INT", "datatype of the LUT's values", "INT", "DOUBLE")                     \
    COLUMN(INT, vertices, 10, NONE, true, "", "number of vertices in 3D-LUT")                                          \
    COLUMN(INT, scaling, 10, NONE, true, "", "scaling of 3d-LUT")                                                      \
    COLUMN(BINARY, lutdata, 16777215, NONE, true, "", "The data of the 3d-LUT, either in ASCII or binary")

// 3D processing LUTs with their data as bytes.
class tbl_processingluts3d : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_processingluts3d, ZRDB_SCHEMA_tbl_processingluts3d)
};
