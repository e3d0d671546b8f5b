#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "queuecatalog" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_queuecatalog(TABLE, COLUMN, INDEX)                                                             \
    TABLE("queuecatalog", "Table for grouping of queues (one level of hierarchy)")                                     \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "name of the queue catalog (group)")                                  \
    COLUMN(INT, hide, 1, NONE, false, "0", "")

// Catalogues that group queues, one level deep.
class tbl_queuecatalog : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_queuecatalog, ZRDB_SCHEMA_tbl_queuecatalog)
};
