#ifndef FOUNDATION_KIVOMEM_STANDARDMEMALLOCATOR_H
#define FOUNDATION_KIVOMEM_STANDARDMEMALLOCATOR_H

#include "foundation/KivoMem/MemAllocator.h"

namespace Kivo
{
namespace Memory
{
// Plain new[]/delete[]; stateless, cheap to create on the stack.
class StandardMemAllocator : public MemAllocator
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
