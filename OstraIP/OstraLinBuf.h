#ifndef OSTRAIP_OSTRALINBUF_H
#define OSTRAIP_OSTRALINBUF_H

#include "OstraIP/OstraTypes.h"

namespace Ravell
{
// A caller's buffer: first element, size in bytes, padding bytes after each row.
// Matrices mapped onto it neither copy nor free it.
template <class T>
struct LinBuf
{
    T* addr;
    UInt size;
    SInt offs;

    LinBuf() : addr(nullptr), size(0), offs(0) {}
    LinBuf(T* a, UInt s, SInt o = 0) : addr(a), size(s), offs(o) {}
};

namespace detail
{
// Part k of a buffer that holds `parts` planes of h lines of w elements one after another:
// it starts k plane sizes in and has size/parts bytes. The offset is only formed when a plane
// fits its part; otherwise the plane's own map refuses the part before any later one is used.
template <class T>
LinBuf<T> planePart(const LinBuf<T>& buf, SInt h, SInt w, SInt k, UInt parts)
{
    const UInt partSize = buf.size / parts;
    unsigned __int128 planeBytes = ~(unsigned __int128)0;
    if (h >= 0 && w >= 0 && buf.offs >= 0)
        planeBytes = ((unsigned __int128)w * sizeof(T) + (unsigned __int128)buf.offs) * (unsigned __int128)h;
    char* start = reinterpret_cast<char*>(buf.addr);
    if (planeBytes <= partSize)
        start += (UInt)planeBytes * (UInt)k;
    return LinBuf<T>(reinterpret_cast<T*>(start), partSize, buf.offs);
}
} // namespace detail
} // namespace Ravell

#endif
