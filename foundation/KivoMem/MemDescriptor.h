#ifndef FOUNDATION_KIVOMEM_MEMDESCRIPTOR_H
#define FOUNDATION_KIVOMEM_MEMDESCRIPTOR_H

#include <atomic>
#include <cstdint>

#include "foundation/KivoMem/MemAllocator.h"

namespace Kivo
{
namespace Memory
{
// Process-wide counters of the memory held by descriptors.
struct MemStatistics
{
    std::atomic<uint64_t> totalBytes{0};
    std::atomic<uint64_t> numBlocks{0};
};

// Owner of one block and of its own copy of the allocator that produced it.
class MemDescriptor
{
public:
    // Copies the allocator and allocates size bytes through the copy; throws ErrorValue on failure.
    MemDescriptor(unsigned long size, const MemAllocator& allocator);
    // Deallocates through the own allocator (when there is one) and deletes it.
    virtual ~MemDescriptor();

    char* m_block;
    uint64_t m_size;
    MemAllocator* m_allocator;

    static MemStatistics msMemStatistics;

protected:
    // For derived descriptors that obtain or wrap their block themselves. A derived class that
    // sets m_allocator adds its block to msMemStatistics; the destructor takes it off again.
    MemDescriptor();

private:
    MemDescriptor(const MemDescriptor&) = delete;
    MemDescriptor& operator=(const MemDescriptor&) = delete;
};
} // namespace Memory
} // namespace Kivo

#endif
