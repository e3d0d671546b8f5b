#pragma once

#include "zrdb/db/TableGen.h"

// Schema of table "processinglutpacks3d" (see TableGen.h for the form).
#define ZRDB_SCHEMA_tbl_processinglutpacks3d(TABLE, COLUMN, INDEX)                                                     \
    TABLE("processinglutpacks3d", "Contains data from lutpacks, i.e. lutdata and comments")                            \
    COLUMN(INT, pkey, 10, PRIMARY_SEQ, false, "", "")                                                                  \
    COLUMN(STRING, name, 255, NONE, false, "", "Name of the lutpack")                                                  \
    COLUMN(STRING, whitepointmapping, 255, NONE, false, "",                                                            \
           "String containing the name of the white point mapping. legal values: 'absolute', 'relative' and 'adapt'")  \
    COLUMN(STRING, gamutmapping, 255, NONE, false, "",                                                                 \
           "String containing the name of the gamut mapping. legal values: 'constLmap' and 'constLclip'")              \
    COLUMN(STRING, recordingcomment, 255, NONE, true, "", "Comment describing the recording lut")                      \
    COLUMN(STRING, proofcomment, 255, NONE, true, "", "Comment describing the proof lut")                              \
    COLUMN(STRING, previewcomment, 255, NONE, true, "", "Comment describing the preview lut")                          \
    COLUMN(STRING, gamutcomment, 255, NONE, true, "", "Comment describing gamut lut")                                  \
    COLUMN(BINARY, recordinglut, 16777215, NONE, true, "", "Data of the recording lut")                                \
    COLUMN(BINARY, prooflut, 16777215, NONE, true, "", "Data of the proof lut")                                        \
    COLUMN(BINARY, previewlut, 16777215, NONE, true, "", "Data of the preview lut")                                    \
    COLUMN(BINARY, gamutlut, 16777215, NONE, true, "", "Data of the gamut lut")                                        \
    COLUMN(STRING, wpmapcomment, 255, NONE, true, "", "Comment to whitepointmapping")                                  \
    COLUMN(STRING, lutpackcomment, 255, NONE, true, "", "General comment for the lutpack")                             \
    COLUMN(ENUM, datatype, 0, NONE, true, "INT", "Datatype of the LUTs", "INT", "DOUBLE")                              \
    COLUMN(INT, verticesrecording, 10, NONE, true, "", "Number of vertices in the recording LUT")                      \
    COLUMN(INT, scalingrecording, 10, NONE, true, "", "Scaling value of the recording LUT")                            \
    COLUMN(INT, verticesproof, 10, NONE, true, "", "Number of vertices in the proof")                                  \
    COLUMN(INT, scalingproof, 10, NONE, true, "", "Scaling value of the proof LUT")                                    \
    COLUMN(INT, verticespreview, 10, NONE, true, "", "Number of vertices in the preview LUT")                          \
    COLUMN(INT, scalingpreview, 10, NONE, true, "", "Scaling value of the preview LUT")                                \
    COLUMN(INT, verticesgamut, 10, NONE, true, "", "Number of vertices in the gamut LUT")                              \
    COLUMN(INT, scalinggamut, 10, NONE, true, "", "Scaling value of the gamut LUT")

// LUT packs: four 3D LUTs with their vertices, scalings and comments.
class tbl_processinglutpacks3d : public dbintern::Table
{
    ZRDB_TABLE_CLASS_BODY(tbl_processinglutpacks3d, ZRDB_SCHEMA_tbl_processinglutpacks3d)
};
