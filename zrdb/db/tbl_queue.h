#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "queue" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_queue(TABLE, COLUMN, INDEX)                                                                    \
    TABLE("queue", "Contains the names of all queues")                                                                 \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, false, "", "the queue name")                                                       \
    COLUMN(INT, catalog, 10, NONE, false, "0", "Key into the jobcatalog table. The queue is part of the catalog.")     \
    COLUMN(INT, nrincatalog, 10, NONE, false, "0", "")                                                                 \
    INDEX("new_index", true, name, catalog)

// Named queues of jobs; a queue name is unique within its catalogue.
class tbl_queue : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_queue, ZRDB_SCHEMA_tbl_queue)
};
