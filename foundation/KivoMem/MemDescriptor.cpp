/*
 * Ties one memory block to the lifetime of an object: the constructor allocates through its own
 * copy of the allocator, the destructor frees through that copy, and both keep the shared counters
 * in step.
 */
#include "foundation/KivoMem/MemDescriptor.h"

namespace Kivo
{
namespace Memory
{
MemStatistics MemDescriptor::msMemStatistics;

MemDescriptor::MemDescriptor() : m_block(nullptr), m_size(0), m_allocator(nullptr) {}

MemDescriptor::MemDescriptor(unsigned long size, const MemAllocator& allocator)
    : m_block(nullptr), m_size(0), m_allocator(allocator.newAllocator())
{
    if (!m_allocator)
        throw ErrorValue("failed to create allocator");
    ErrorValue ev = m_allocator->allocate(m_block, size);
    if (ev.isError() || !m_block)
    {
        // A constructor that throws gets no destructor call, so the allocator copy has to be
        // deleted here.
        m_block = nullptr;
        m_size = 0;
        delete m_allocator;
        m_allocator = nullptr;
        throw ErrorValue("failed to allocate memory: %s", ev.getMsg().c_str());
    }
    m_size = size;
    msMemStatistics.totalBytes += m_size;
    msMemStatistics.numBlocks += 1;
}

MemDescriptor::~MemDescriptor()
{
    if (m_allocator)
    {
        // m_size must still be the allocated size: the pool behind ManagedMemAllocator looks the
        // block up by it.
        m_allocator->deallocate(m_block, m_size);
        delete m_allocator;
        m_allocator = nullptr;
        msMemStatistics.totalBytes -= m_size;
        msMemStatistics.numBlocks -= 1;
    }
}
} // namespace Memory
} // namespace Kivo
