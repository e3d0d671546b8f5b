#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "geometry" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_geometry(TABLE, COLUMN, INDEX)                                                                 \
    TABLE("geometry", "")                                                                                              \
    COLUMN(INT, pkey, 11, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, UNIQUE, false, "", "")                                                                   \
    COLUMN(INT, perfsperframe, 10, NONE, false, "4", "Number of perfs per frame")                                      \
    COLUMN(ENUM_NAMED, perfpitch, 0, NONE, false, "neg", "distance between two perfs ", "neg", "print")                \
    COLUMN(ENUM_NAMED, vcenter, 0, NONE, false, "acadright", "position of image center in mm.", "fullap", "acadleft",  \
           "acadright")                                                                                                \
    COLUMN(DOUBLE, filmimagewidth, 0, NONE, false, "21.936", "width of the recorded image in mm.")                     \
    COLUMN(INT, htrim, 10, NONE, false, "0", "moves the horizontal image position by htrim pixels ")                   \
    COLUMN(INT, vtrim, 10, NONE, false, "0", "moves the vertical image position by vtrim pixels ")                     \
    COLUMN(DOUBLE, pitch, 0, NONE, false, "12", "pitch of the laser spot in microns")                                  \
    COLUMN(INT, readonly, 11, NONE, false, "0", "record neither be changed nor deleted")

// Film geometries of the laser film recorder.
class tbl_geometry : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_geometry, ZRDB_SCHEMA_tbl_geometry)
};
