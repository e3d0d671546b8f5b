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
    auto clamp = [](SInt v, SInt hi) { return v < 0 ? 0 : (v > hi ? hi : v); };
    const SInt left = clamp(aoi.x, DX() - 1);
    const SInt right = clamp(aoi.x + aoi.dx - 1, DX() - 1);
    const SInt top = clamp(aoi.y, DY() - 1);
    const SInt bottom = clamp(aoi.y + aoi.dy - 1, DY() - 1);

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
    const SInt top = aoi.y;
    const SInt bottom = aoi.y + aoi.dy - 1;
    const SInt left = aoi.x;
    const SInt right = aoi.x + aoi.dx - 1;
    // Columns of the rectangle inside the view; an empty span fills whole lines.
    const SInt l = std::max<SInt>(0, std::min(left, cols));
    const SInt r = std::max<SInt>(l, std::min(right + 1, cols));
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

#define OSTRA_DRAW_INSTANTIATE(T)                                                                              \
    template void Ravell::matrix<T>::drawRect(const Ravell::AOI&, T, SInt, SInt);                              \
    template void Ravell::matrix<T>::setOutsideOfAOI(const Ravell::AOI&, T);
OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_DRAW_INSTANTIATE)
