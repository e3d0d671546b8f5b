#ifndef OSTRAIP_OSTRAMATRIXMEMDESCRIPTOR_H
#define OSTRAIP_OSTRAMATRIXMEMDESCRIPTOR_H

#include "OstraIP/OstraTypes.h"
#include "foundation/KivoMem/MemDescriptor.h"

namespace Ravell
{
// Geometry of a full frame as it was allocated or mapped.
struct MatrixMemLayout
{
    char* memstart;
    SInt memlinelen;
    SInt dy;
    SInt dx;
    SInt elemsize;

    MatrixMemLayout() : memstart(nullptr), memlinelen(0), dy(0), dx(0), elemsize(0) {}
};

// The block behind a matrix and all its copies and views (held through boost::shared_ptr).
class MatrixMemDescriptor : public Kivo::Memory::MemDescriptor
{
public:
    // Allocates size bytes through a copy of the allocator; throws ErrorValue on failure.
    MatrixMemDescriptor(unsigned long size, const Kivo::Memory::MemAllocator& allocator);
    // Wraps a caller's buffer: no allocator, so the buffer is never freed.
    MatrixMemDescriptor(char* block, unsigned long size);
    ~MatrixMemDescriptor() override;

    void setLayout(char* start, SInt linelen, SInt rows, SInt cols, SInt esize);

    char* memstart;
    SInt memlinelen;
    SInt dy;
    SInt dx;
    SInt elemsize;
};
} // namespace Ravell

#endif
