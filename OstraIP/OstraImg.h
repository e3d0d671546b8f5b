#ifndef OSTRAIP_OSTRAIMG_H
#define OSTRAIP_OSTRAIMG_H

#include <vector>

#include "OstraIP/OstraAOI.h"
#include "OstraIP/OstraAlignment.h"
#include "OstraIP/OstraDim.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/MemAllocator.h"

namespace Ravell
{
// Multi-plane image: planes (channels) of one size, each a matrix with its own block.
// Copies and map share the planes' memory; only initialize and adjust allocate.
// Exists for T = unsigned short (the engine's image) and unsigned int.
//
// Fields are public: readers and writers walk m_planes[0 .. m_dc-1] directly.
// Use map() or the copy constructor to share an image; assignment copies elements.
template <class T>
class img
{
public:
    img();
    img(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    img(const img& other);
    img(const matrix<T>& r, const matrix<T>& g, const matrix<T>& b);
    virtual ~img();

    // Base state: no planes counted, area 0, alignment (1,1,0,1,0); planes are not touched.
    void baseinit();
    // Appends dc planes of dy x dx; expects an image without planes.
    void initialize(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    // Keeps the planes when plane count, size and alignment are unchanged, else reallocates.
    void adjust(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    ErrorValue adjustEv(SInt dc, SInt dy, SInt dx, Alignment al, const Kivo::Memory::MemAllocator& alloc);
    // Shares all planes of other.
    void map(const img& other);
    // Shares the n matrices m[0 .. n-1].
    void map(const matrix<T>* m[], SInt n);
    // Releases all planes and sets the base state.
    void deinitialize();

    std::vector<matrix<T>> m_planes;
    bool m_forceRealloc;
    SInt m_dc;
    Alignment m_alignment;
    AOI m_area;

private:
    void dropPlanes();
};
} // namespace Ravell

#endif
