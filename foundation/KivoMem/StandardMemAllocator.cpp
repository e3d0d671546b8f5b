/*
 * Implements the allocator interface directly on the C++ heap, reporting exhaustion as an
 * ErrorValue instead of an exception; the size matters only when allocating.
 */
#include "foundation/KivoMem/StandardMemAllocator.h"

#include <new>

namespace Kivo
{
namespace Memory
{
ErrorValue StandardMemAllocator::allocate(char*& block, unsigned long size)
{
    block = new (std::nothrow) char[size];
    if (!block)
        return ErrorValue("Failed to allocate memory of %zu bytes", static_cast<size_t>(size));
    return ErrorValue();
}

ErrorValue StandardMemAllocator::deallocate(char*& block, unsigned long)
{
    // Null is accepted, and clearing the caller's pointer makes a second call with it do nothing.
    if (block)
    {
        delete[] block;
        block = nullptr;
    }
    return ErrorValue();
}

MemAllocator* StandardMemAllocator::newAllocator() const
{
    return new StandardMemAllocator();
}

std::string StandardMemAllocator::name() const
{
    return "KivoMem::StandardMemAllocator";
}
} // namespace Memory
} // namespace Kivo
