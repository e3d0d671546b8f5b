#ifndef FOUNDATION_KIVOMEM_MEMALLOCATOR_H
#define FOUNDATION_KIVOMEM_MEMALLOCATOR_H

#include <string>

#include "foundation/ErrorValue.h"

namespace Kivo
{
namespace Memory
{
// Every holder of a large buffer copies the allocator it is handed (newAllocator) and
// frees through that copy, so memory always goes back to the kind that produced it.
class MemAllocator
{
public:
    virtual ~MemAllocator() {}
    virtual ErrorValue allocate(char*& block, unsigned long size) = 0;
    virtual ErrorValue deallocate(char*& block, unsigned long size) = 0;
    // A new allocator of the same kind, owned by the caller.
    virtual MemAllocator* newAllocator() const = 0;
    virtual std::string name() const = 0;
};
} // namespace Memory
} // namespace Kivo

#endif
