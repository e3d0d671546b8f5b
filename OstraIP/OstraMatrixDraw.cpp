// Painting a constant relative to a rectangle: outline and everything outside it.

#include <algorithm>

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixInstantiate.h"
#include "foundation/KivoLog.h"

namespace Ravell
{
template <class T>
void matrix<T>::drawRect(const AOI& aoi, T value, SInt mask, SInt thickness)
{
    if (aoi.dx < 1 || aoi.dy < 1 || DX() < 1 || DY() < 1)
        return;
    // Each bound is clamped by itself, so a rectangle beyond the view lands on its nearest edge.
    // Ends in 128 bits: a rectangle reaching to the largest coordinate must not overflow.
    auto clamp = [](__int128 v, SInt hi) { return v < 0 ? SInt(0) : (v > hi ? hi : static_cast<SInt>(v)); };
    const SInt left = clamp(aoi.x, DX() - 1);
    const SInt right = clamp(static_cast<__int128>(aoi.x) + aoi.dx - 1, DX() - 1);
    const SInt top = clamp(aoi.y, DY() - 1);
    const SInt bottom = clamp(static_cast<__int128>(aoi.y) + aoi.dy - 1, DY() - 1);

    const SInt m = std::max<SInt>(1, std::min((bottom - top) / 2, (right - left) / 2));
    if (thickness > m)
    {
        Kivo::logDbg("new thickness = %ld", m);
        thickness = m;
    }
    for (SInt i = 0; i < thickness; ++i)
    {
        T* row = (*this)[top + i];
        for (SInt c = left; c <= right; ++c)
            if (mask & c)
                row[c] = value;
        for (SInt r = top; r <= bottom; ++r)
            if (mask & r)
                (*this)[r][left + i] = value;
        for (SInt r = top; r <= bottom; ++r)
            if (mask & r)
                (*this)[r][right - i] = value;
        row = (*this)[bottom - i];
        for (SInt c = left; c <= right; ++c)
            if (mask & c)
                row[c] = value;
    }
}

template <class T>
void matrix<T>::setOutsideOfAOI(const AOI& aoi, T value)
{
    const SInt rows = DY();
    const SInt cols = DX();
    const __int128 top = aoi.y;
    const __int128 bottom = static_cast<__int128>(aoi.y) + aoi.dy - 1;
    const __int128 left = aoi.x;
    const __int128 end = static_cast<__int128>(aoi.x) + aoi.dx;
    // Columns of the rectangle inside the view; an empty span fills whole lines.
    const SInt l = static_cast<SInt>(std::max<__int128>(0, std::min<__int128>(left, cols)));
    const SInt r = static_cast<SInt>(std::max<__int128>(l, std::min<__int128>(end, cols)));
    for (SInt y = 0; y < rows; ++y)
    {
        T* row = (*this)[y];
        if (aoi.dx < 1 || aoi.dy < 1 || y < top || y > bottom || l >= r)
        {
            std::fill(row, row + cols, value);
            continue;
        }
        std::fill(row, row + l, value);
        std::fill(row + r, row + cols, value);
    }
}
} // namespace Ravell

#define OSTRA_DRAW_INSTANTIATE(T)                                                                                      \
    template void Ravell::matrix<T>::drawRect(const Ravell::AOI&, T, SInt, SInt);                                      \
    template void Ravell::matrix<T>::setOutsideOfAOI(const Ravell::AOI&, T);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_DRAW_INSTANTIATE)
