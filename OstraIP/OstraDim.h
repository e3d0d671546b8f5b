#ifndef OSTRAIP_OSTRADIM_H
#define OSTRAIP_OSTRADIM_H

#include <string>

#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// Three extents of an image, printed as "[a][b][c]".
struct Dim
{
    SInt d0;
    SInt d1;
    SInt d2;

    Dim() : d0(0), d1(0), d2(0) {}
    Dim(SInt a, SInt b, SInt c) : d0(a), d1(b), d2(c) {}

    std::string asText() const;
};
} // namespace Ravell

#endif
