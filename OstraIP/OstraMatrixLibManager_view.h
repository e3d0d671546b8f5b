#ifndef OSTRAIP_OSTRAMATRIXLIBMANAGER_VIEW_H
#define OSTRAIP_OSTRAMATRIXLIBMANAGER_VIEW_H

// How far a kernel may write along the lines of a matrix without touching foreign pixels.

#include "OstraIP/OstraMatrix.h"

namespace Ravell
{
// Samples per line a kernel may write from the view's first column: the view's own, plus the
// frame's row padding when the view reaches the frame's right edge. A view inside a larger frame
// gets only DX(), since its Offs() spans pixels of the frame that do not belong to it.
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
    if (fromLineStart / SInt(sizeof(T)) + m.DX() < d->dx)
        return m.DX();
    const SInt n = (d->memlinelen - fromLineStart) / SInt(sizeof(T));
    return n < m.DX() ? m.DX() : n;
}
} // namespace Ravell

#endif
