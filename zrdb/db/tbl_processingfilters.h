#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "processingfilters" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_processingfilters(TABLE, COLUMN, INDEX)                                                        \
    TABLE("processingfilters", "")                                                                                     \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "primary key for the processing filter table.")                      \
    COLUMN(STRING, name, 255, NONE, false, "", "name of the filter")                                                   \
    COLUMN(ENUM, filtertype, 0, NONE, false, "GENERIC", "Describes the filter characteristics.", "GENERIC",            \
           "HIGHPASS", "LOWPASS")                                                                                      \
    COLUMN(STRING, comment, 255, NONE, true, "", "Optional comment to explain the filter.")                            \
    COLUMN(STRING, filterdata, 65535, NONE, false, "", "filter coefficients and metadata (XML)")

// Image filters that processing setups can use.
class tbl_processingfilters : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_processingfilters, ZRDB_SCHEMA_tbl_processingfilters)
};
