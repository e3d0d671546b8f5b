#include "foundation/FileSystem/DirectIoMemDescriptor.h"

namespace Ravell
{
DirectIoMemDescriptor::DirectIoMemDescriptor(unsigned long size, const Kivo::Memory::MemAllocator& allocator)
    : Kivo::Memory::MemDescriptor(size, allocator), m_alignment(512), m_alignedStart(nullptr)
{
    if (m_block)
    {
        uintptr_t p = reinterpret_cast<uintptr_t>(m_block);
        uintptr_t a = static_cast<uintptr_t>(m_alignment);
        m_alignedStart = reinterpret_cast<char*>((p + a - 1) / a * a);
    }
}
} // namespace Ravell
