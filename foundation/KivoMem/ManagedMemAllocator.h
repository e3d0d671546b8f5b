#ifndef FOUNDATION_KIVOMEM_MANAGEDMEMALLOCATOR_H
#define FOUNDATION_KIVOMEM_MANAGEDMEMALLOCATOR_H

#include "foundation/KivoMem/MemAllocator.h"

namespace Kivo
{
namespace Memory
{
// Draws blocks from the process-wide MemoryManager pool (node -1) and gives them back to it.
class ManagedMemAllocator : public MemAllocator
{
public:
    ErrorValue allocate(char*& block, unsigned long size) override;
    ErrorValue deallocate(char*& block, unsigned long size) override;
    MemAllocator* newAllocator() const override;
    std::string name() const override;
};
} // namespace Memory
} // namespace Kivo

#endif
