/*
 * Sets up, resets, duplicates and reports the geometry of matrix views, and also fills a view with
 * a constant and swaps bytes in place. The geometry is held twice, once for the full frame and
 * once for the area of interest, and element access goes through the area's start and line length,
 * so both sets must change together. Loops take their bounds from DY() and DX() and fetch each
 * line through operator[], because the lines of a view need not be contiguous. The template bodies
 * live here rather than in the header, so the class is instantiated at the end for the supported
 * element types.
 */
#include "OstraIP/OstraMatrix.h"

#include <cstdio>
#include <cstring>

#include "OstraIP/OstraMatcopy.h"
#include "OstraIP/OstraMatrixInstantiate.h"

namespace Ravell
{
template <class T>
matrix<T>::matrix()
{
    // The plain layout fields would hold indeterminate values without this call, while m_memdesc
    // starts out empty by itself.
    baseinit();
}

template <class T>
matrix<T>::~matrix()
{
    m_memdesc.reset();
    baseinit();
}

template <class T>
void matrix<T>::deinitialize()
{
    // Gives up only this matrix's reference, so other holders keep the block alive. The layout is
    // cleared as well because its raw pointers do not keep the block alive.
    m_memdesc.reset();
    baseinit();
}

template <class T>
void matrix<T>::baseinit()
{
    m_full_dx = 0;
    m_full_dy = 0;
    m_full_offs = 0;
    m_full_memstart = nullptr;
    m_aoi_dx = 0;
    m_aoi_dy = 0;
    m_aoi_offs = 0;
    m_aoi_memstart = nullptr;
    m_aoi_memlinelen = 0;
    m_aoi = AOI();
}

template <class T>
matrix<T>& matrix<T>::operator=(const matrix& other)
{
    matcopy(*this, other);
    return *this;
}

template <class T>
void matrix<T>::operator=(T v)
{
    const SInt rows = DY();
    const SInt cols = DX();
    if (rows <= 0 || cols <= 0)
        return;
    // v == 0 also holds for -0.0, which is stored as all-zero bytes; NaN is written as it is.
    if (v == T(0))
    {
        // Clears line by line and only cols elements wide, since frame elements outside the view
        // may lie between two lines.
        for (SInt r = 0; r < rows; ++r)
            std::memset((*this)[r], 0, static_cast<size_t>(cols) * sizeof(T));
        return;
    }
    for (SInt r = 0; r < rows; ++r)
    {
        T* p = (*this)[r];
        for (SInt c = 0; c < cols; ++c)
            p[c] = v;
    }
}

template <class T>
bool matrix<T>::isAOISet() const
{
    const bool notEmpty = (m_aoi.dx > 0 && m_aoi.dy > 0) || (m_full_dx > 0 && m_full_dy > 0);
    return notEmpty && m_aoi != AOI(0, m_full_dy, 0, m_full_dx);
}

template <class T>
void matrix<T>::resetAOI()
{
    m_aoi_dx = m_full_dx;
    m_aoi_dy = m_full_dy;
    m_aoi_offs = m_full_offs;
    m_aoi_memstart = m_full_memstart;
    // Line lengths and offsets are in bytes: 100 unsigned short columns with an offset of 56 give
    // 100 * 2 + 56 = 256.
    m_aoi_memlinelen = m_full_dx * (SInt)sizeof(T) + m_full_offs;
    m_aoi = AOI(0, m_full_dy, 0, m_full_dx);
}

template <class T>
void matrix<T>::shallow_copy(matrix& other)
{
    shallow_copy(static_cast<const matrix&>(other));
}

template <class T>
void matrix<T>::shallow_copy(const matrix& other)
{
    if (&other == this)
        return;
    // Taking over the descriptor releases the block held before and keeps the raw pointers copied
    // below valid.
    m_memdesc = other.m_memdesc;
    m_full_dx = other.m_full_dx;
    m_full_dy = other.m_full_dy;
    m_full_offs = other.m_full_offs;
    m_full_memstart = other.m_full_memstart;
    m_aoi_dx = other.m_aoi_dx;
    m_aoi_dy = other.m_aoi_dy;
    m_aoi_offs = other.m_aoi_offs;
    m_aoi_memstart = other.m_aoi_memstart;
    m_aoi_memlinelen = other.m_aoi_memlinelen;
    m_aoi = other.m_aoi;
}

template <class T>
T** matrix<T>::getLPA() const
{
    // A negative row count would become a huge array size in the cast.
    const SInt rows = DY() > 0 ? DY() : 0;
    T** lpa = new T*[static_cast<size_t>(rows)];
    for (SInt r = 0; r < rows; ++r)
        lpa[r] = (*this)[r];
    return lpa;
}

template <class T>
void matrix<T>::getMemLayout(MatrixMemLayout& layout) const
{
    layout.memstart = reinterpret_cast<char*>(m_full_memstart);
    layout.memlinelen = m_full_dx * (SInt)sizeof(T) + m_full_offs;
    layout.dy = m_full_dy;
    layout.dx = m_full_dx;
    layout.elemsize = (SInt)sizeof(T);
}

template <class T>
void matrix<T>::PrintMatrixVars(const char* label) const
{
    printf("\n PrintMatrixVars(this=%p: %s)\n", static_cast<const void*>(this), label ? label : "");
    printf("m_full_dx=%ld, m_full_dy=%ld, m_full_offs=%ld, m_full_memstart=%p\n", m_full_dx, m_full_dy, m_full_offs,
           static_cast<void*>(m_full_memstart));
    printf("m_aoi_dx =%ld, m_aoi_dy =%ld, m_aoi_offs =%ld, m_aoi_memstart =%p, m_aoi_memlinelen=%ld\n", m_aoi_dx,
           m_aoi_dy, m_aoi_offs, static_cast<void*>(m_aoi_memstart), m_aoi_memlinelen);
    printf("m_aoi:  y=%ld, dy=%ld, x=%ld, dx=%ld\n", m_aoi.y, m_aoi.dy, m_aoi.x, m_aoi.dx);
    printf("\n");
}

template <class T>
void matrix<T>::swapBytes()
{
    if constexpr (sizeof(T) == 1)
        return;
    else if constexpr (sizeof(T) == 2)
    {
        const SInt rows = DY();
        const SInt cols = DX();
        for (SInt r = 0; r < rows; ++r)
        {
            // The element is promoted to int before the shifts, so the cast has to drop the
            // surplus byte: 0x1234 becomes 0x123412 and then 0x3412.
            uint16_t* p = reinterpret_cast<uint16_t*>((*this)[r]);
            for (SInt c = 0; c < cols; ++c)
                p[c] = static_cast<uint16_t>((p[c] >> 8) | (p[c] << 8));
        }
    }
    else
        throw ErrorValue("matrix<T>::swapBytes() : not implemented for that data type");
}

} // namespace Ravell

OSTRA_FOR_EACH_MATRIX_TYPE(OSTRA_INSTANTIATE_MATRIX_CLASS)
// signed char matrices serve as a copy source and for swapBytes.
template class Ravell::matrix<signed char>;
