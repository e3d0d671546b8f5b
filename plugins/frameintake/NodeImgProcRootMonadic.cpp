#include "plugins/frameintake/NodeImgProcRootMonadic.h"

NodeImgProcRootMonadic::NodeImgProcRootMonadic(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                                               const Kivo::Memory::MemAllocator& allocator)
    : NodeImgProcRoot(1, id, alignment, allocator)
{
}

NodeImgProcRootMonadic::~NodeImgProcRootMonadic() {}
