#ifndef OSTRAIP_OSTRAMATRIX_H
#define OSTRAIP_OSTRAMATRIX_H

#include <cstdio>
#include <utility>

#include <boost/shared_ptr.hpp>

#include "OstraIP/OstraAOI.h"
#include "OstraIP/OstraAlignment.h"
#include "OstraIP/OstraLinBuf.h"
#include "OstraIP/OstraMatrixMemDescriptor.h"
#include "OstraIP/OstraTypes.h"
#include "foundation/KivoMem/MemAllocator.h"

namespace Ravell
{
template <class T>
class vec;

// A typed two-dimensional plane: a view (area of interest) inside a full frame, on a block
// shared by reference count with every copy and view. Copies and views never copy elements;
// assigning one matrix to another copies elements between equally sized views.
//
// The layout fields are public: kernels, readers and writers address planes directly.
// Element (r, c) of the view lies at m_aoi_memstart + r * m_aoi_memlinelen + c * sizeof(T).
template <class T>
class matrix
{
public:
    typedef T value_type;

    // -- construction, copies and views -------------------------------------------------
    matrix();
    matrix(const matrix& other);
    matrix(const matrix& other, AOI area);
    matrix(SInt dy, SInt dx, LinBuf<T> buf);
    matrix(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    virtual ~matrix();

    // Releases the memory reference and zeroes the geometry.
    virtual void deinitialize();
    // Zeroes the thirteen layout fields; the descriptor is not touched.
    void baseinit();

    // Element copy between equally sized views (never shares or resizes).
    matrix& operator=(const matrix& other);
    // Writes v into every element of the view.
    void operator=(T v);

    bool map(SInt dy, SInt dx, LinBuf<T> buf);
    bool map(const matrix& other);
    bool map(const matrix& other, const AOI& area);

    matrix aoi(const AOI& area) const;
    matrix aoi(SInt y, SInt dy, SInt x, SInt dx) const;
    matrix caoi(SInt dy, SInt dx) const;

    bool setAOI(const AOI& area);
    void resetAOI();

    // Exact duplicate: same full frame, view and area; shares the descriptor.
    void shallow_copy(matrix& other);
    void shallow_copy(const matrix& other);

    // -- allocation by the alignment rule ------------------------------------------------
    void initialize(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    ErrorValue adjustEv(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    bool adjust(SInt rows, SInt cols, Alignment al, const Kivo::Memory::MemAllocator& alloc);

    // -- access ---------------------------------------------------------------------------
    SInt DX() const { return m_aoi.dx; }
    SInt DY() const { return m_aoi.dy; }
    SInt getFullDX() const { return m_full_dx; }
    SInt getFullDY() const { return m_full_dy; }
    SInt Offs() const { return m_aoi_offs; }
    SInt Pitch() const { return m_aoi_dx * (SInt)sizeof(T) + m_aoi_offs; }
    const AOI& getAOI() const { return m_aoi; }
    T* operator[](SInt r) const
    {
        return reinterpret_cast<T*>(reinterpret_cast<char*>(m_aoi_memstart) + r * m_aoi_memlinelen);
    }
    bool WithinFrame(SInt y, SInt x) const { return y >= 0 && y < DY() && x >= 0 && x < DX(); }
    // True when the view is narrower than the full frame of a non-empty matrix.
    bool isAOISet() const;

    // New array (owned by the caller, release with delete[]) of DY() row pointers.
    T** getLPA() const;
    void getMemLayout(MatrixMemLayout& layout) const;
    void PrintMatrixVars(const char* label) const;

    void swapBytes();

    // -- transposition ---------------------------------------------------------------------
    matrix transpose() const;
    matrix pseudoTranspose() const;

    // -- operations defined in other translation units ------------------------------------
#include "OstraIP/OstraMatrixOps.inc"
#if __has_include("OstraIP/OstraMatrixLibOps.inc")
#include "OstraIP/OstraMatrixLibOps.inc"
#endif

    // -- layout fields ----------------------------------------------------------------------
    SInt m_full_dx;
    SInt m_full_dy;
    SInt m_full_offs;
    T* m_full_memstart;
    SInt m_aoi_dx;
    SInt m_aoi_dy;
    SInt m_aoi_offs;
    T* m_aoi_memstart;
    SInt m_aoi_memlinelen;
    AOI m_aoi;
    boost::shared_ptr<MatrixMemDescriptor> m_memdesc;

private:
    void shareView(const matrix& other);
};

// Copies the view of src into the equally sized view of dst, converting each element.
template <class D, class S>
void matcopy(matrix<D>& dst, const matrix<S>& src);
} // namespace Ravell

#endif
