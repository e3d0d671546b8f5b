/*
 * Creates matrices for the image tests and fills either the whole frame or just the view, so a
 * test can tell changed pixels from untouched ones.
 */
#ifndef TESTS_OSTRAIP_IMGOPS_IMGOPSTESTUTIL_H
#define TESTS_OSTRAIP_IMGOPS_IMGOPSTESTUTIL_H

#include <mutex>
#include <string>

#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

namespace io
{
using ostratest::LogSink;

template <class T>
Ravell::matrix<T> makeMatrix(SInt rows, SInt cols)
{
    return Ravell::matrix<T>(rows, cols, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
}

// Fills the whole full frame (view and outside it) with v.
template <class T>
void fillFrame(Ravell::matrix<T>& m, T v)
{
    for (SInt y = 0; y < m.getFullDY(); ++y)
    {
        // Steps from line to line in bytes, because a line in memory may be longer than its
        // pixels.
        T* row = reinterpret_cast<T*>(reinterpret_cast<char*>(m.m_full_memstart) + y * m.m_aoi_memlinelen);
        for (SInt x = 0; x < m.getFullDX(); ++x)
            row[x] = v;
    }
}

// Calls f with the row first, then the column, and converts the result to T.
template <class T, class F>
void fillView(Ravell::matrix<T>& m, F f)
{
    for (SInt y = 0; y < m.DY(); ++y)
        for (SInt x = 0; x < m.DX(); ++x)
            m[y][x] = static_cast<T>(f(y, x));
}
} // namespace io

#endif
