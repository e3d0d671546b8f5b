#ifndef OSTRAIP_OSTRAAOI_H
#define OSTRAIP_OSTRAAOI_H

#include <string>

#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// Area of interest: first row, number of rows, first column, number of columns.
struct AOI
{
    SInt y;
    SInt dy;
    SInt x;
    SInt dx;

    AOI() : y(0), dy(0), x(0), dx(0) {}
    AOI(SInt y_, SInt dy_, SInt x_, SInt dx_) : y(y_), dy(dy_), x(x_), dx(dx_) {}

    bool operator==(const AOI& o) const { return y == o.y && dy == o.dy && x == o.x && dx == o.dx; }
    bool operator!=(const AOI& o) const { return !(*this == o); }

    // "[y:dy][x:dx]"
    std::string asText() const;

    // The area of dy x dx centred in a view of DY x DX: first row (DY - dy) / 2, first column
    // (DX - dx) / 2, truncated toward zero (an odd remainder lies below and to the right).
    // Formed in 128 bits: half of any difference of two SInt fits an SInt again.
    static AOI centred(SInt DY, SInt DX, SInt dy, SInt dx)
    {
        return AOI((SInt)(((__int128)DY - dy) / 2), dy, (SInt)(((__int128)DX - dx) / 2), dx);
    }
};
} // namespace Ravell

#endif
