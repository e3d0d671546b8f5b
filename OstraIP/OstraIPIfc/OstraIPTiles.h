#ifndef OSTRAIP_OSTRAIPIFC_OSTRAIPTILES_H
#define OSTRAIP_OSTRAIPIFC_OSTRAIPTILES_H

// The walk every filter pass makes over its source. Internal header.

#include "OstraIP/OstraIPIfc/OstraIPIfc.h"

namespace OstraIPIfc
{
// Visits source lines 0..lines-1 and blocks of 8 samples 0..blocks-1 in tiles of `tile` lines by
// `tile` samples (line tiles outer, block tiles inner); inside a tile `step` lines at a time, each
// group's blocks left to right. fn(y, b) returns false to end the walk.
template <class Fn>
void forEachBlock(UInt lines, UInt blocks, UInt tile, UInt step, Fn fn)
{
    const UInt tileBlocks = tile / 8;
    for (UInt ty = 0; ty < lines; ty += tile)
    {
        const UInt yEnd = ty + tile < lines ? ty + tile : lines;
        for (UInt tb = 0; tb < blocks; tb += tileBlocks)
        {
            const UInt bEnd = tb + tileBlocks < blocks ? tb + tileBlocks : blocks;
            for (UInt y = ty; y < yEnd; y += step)
                for (UInt b = tb; b < bEnd; ++b)
                    if (!fn(y, b))
                        return;
        }
    }
}
} // namespace OstraIPIfc

#endif
