#ifndef OSTRAIP_OSTRAALIGNMENT_H
#define OSTRAIP_OSTRAALIGNMENT_H

#include <string>

#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// How a matrix lays out its block: aligned first element, rounded pitch, spare lines behind.
class Alignment
{
public:
    Alignment();
    Alignment(SInt imagestart, SInt scanlinestart, SInt linepadding, SInt linegranularity, SInt extralines);
    Alignment(const Alignment& other);
    Alignment& operator=(const Alignment& other);

    bool operator==(const Alignment& o) const;
    bool operator!=(const Alignment& o) const { return !(*this == o); }

    // "(imagestart,scanlinestart,linepadding,linegranularity,extralines)"
    std::string asText() const;

    SInt imagestart;
    SInt scanlinestart;
    SInt linepadding;
    SInt linegranularity;
    SInt extralines;

private:
    static void checkSource(const Alignment& src);
};
} // namespace Ravell

#endif
