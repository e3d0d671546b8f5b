/*
 * Joins a memory block, allocated by the base class or supplied by the caller, with the geometry
 * of its frame; the geometry stays null and zero until setLayout fills it, and writableSamples
 * uses its fallback until then.
 */
#include "OstraIP/OstraMatrixMemDescriptor.h"

namespace Ravell
{
MatrixMemDescriptor::MatrixMemDescriptor(unsigned long size, const Kivo::Memory::MemAllocator& allocator)
    : Kivo::Memory::MemDescriptor(size, allocator), memstart(nullptr), memlinelen(0), dy(0), dx(0), elemsize(0)
{
}

MatrixMemDescriptor::MatrixMemDescriptor(char* block, unsigned long size)
    : Kivo::Memory::MemDescriptor(), memstart(nullptr), memlinelen(0), dy(0), dx(0), elemsize(0)
{
    m_block = block;
    m_size = size;
}

MatrixMemDescriptor::~MatrixMemDescriptor() {}

void MatrixMemDescriptor::setLayout(char* start, SInt linelen, SInt rows, SInt cols, SInt esize)
{
    memstart = start;
    memlinelen = linelen;
    dy = rows;
    dx = cols;
    elemsize = esize;
}
} // namespace Ravell
