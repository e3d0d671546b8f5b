#ifndef PLUGINS_LOOK_FRAME_LOOKTABLEROW_H
#define PLUGINS_LOOK_FRAME_LOOKTABLEROW_H

// The table step of the look nodes: one row of one plane through a 65536-entry table, each sample
// first lowered by offset and held to 0..65535.
namespace LookTableRow
{
// Eight samples at a time (SSE2 saturating offset, table entries read straight into the vector);
// the bits of lookupPlain. dst may be src.
void lookup(const unsigned short* src, unsigned short* dst, long columns, const unsigned short* lut, int offset);
// The per-sample loop.
void lookupPlain(const unsigned short* src, unsigned short* dst, long columns, const unsigned short* lut, int offset);
} // namespace LookTableRow

#endif
