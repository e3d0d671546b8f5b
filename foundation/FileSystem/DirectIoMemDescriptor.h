#ifndef FOUNDATION_FILESYSTEM_DIRECTIOMEMDESCRIPTOR_H
#define FOUNDATION_FILESYSTEM_DIRECTIOMEMDESCRIPTOR_H

#include "foundation/KivoMem/MemDescriptor.h"

#include <cstdint>

namespace Ravell
{
// A block whose usable part starts on a 512-byte boundary, as uncached
// transfers need. Holders ask for n + 1024 bytes when they need n.
class DirectIoMemDescriptor : public Kivo::Memory::MemDescriptor
{
public:
    DirectIoMemDescriptor(unsigned long size, const Kivo::Memory::MemAllocator& allocator);

    // Bytes from the aligned start that may be used: size minus alignment.
    int64_t usableSize() const { return static_cast<int64_t>(m_size) - m_alignment; }

    int32_t m_alignment;
    char* m_alignedStart;
};
} // namespace Ravell

#endif
