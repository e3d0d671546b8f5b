/*
 * Forwards the allocator interface to the process-wide pool and holds no state of its own, so a
 * block may be released through a different copy of the allocator, provided the size is the one
 * requested.
 */
#include "foundation/KivoMem/ManagedMemAllocator.h"

#include "foundation/KivoMem/MemoryManager.h"

namespace Kivo
{
namespace Memory
{
ErrorValue ManagedMemAllocator::allocate(char*& block, unsigned long size)
{
    return MemoryManager::instance().requestMemory(block, size, -1);
}

ErrorValue ManagedMemAllocator::deallocate(char*& block, unsigned long size)
{
    return MemoryManager::instance().releaseMemory(block, size, -1);
}

MemAllocator* ManagedMemAllocator::newAllocator() const
{
    return new ManagedMemAllocator();
}

std::string ManagedMemAllocator::name() const
{
    return "OstraIP::ManagedMemAllocator";
}
} // namespace Memory
} // namespace Kivo
