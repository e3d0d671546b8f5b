#ifndef OSTRAIP_OSTRAMATRIXLIBMANAGER_VIEW_H
#define OSTRAIP_OSTRAMATRIXLIBMANAGER_VIEW_H

// How far a kernel may write along the lines of a matrix without touching foreign pixels.

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
// Samples from the view's first column to the end of its frame line, the frame's own row padding
// included. A view inside a larger frame gets less than DX() + Offs()/sizeof(T), since its
// Offs() spans pixels of the frame that do not belong to it.
template <class T>
SInt writableSamples(const matrix<T>& m)
{
    const MatrixMemDescriptor* d = m.m_memdesc.get();
    const SInt fallback = m.DX() + m.Offs() / SInt(sizeof(T));
    if (!d || !d->memstart || d->memlinelen <= 0 || !m.m_aoi_memstart)
        return fallback;
    const SInt off = reinterpret_cast<const char*>(m.m_aoi_memstart) - d->memstart;
    if (off < 0)
        return m.DX();
    const SInt fromLineStart = off % d->memlinelen;
    const SInt n = (d->memlinelen - fromLineStart) / SInt(sizeof(T));
    return n < m.DX() ? m.DX() : n;
}
} // namespace Ravell

#endif
