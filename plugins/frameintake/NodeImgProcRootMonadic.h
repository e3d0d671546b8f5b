#ifndef PLUGINS_FRAMEINTAKE_NODEIMGPROCROOTMONADIC_H
#define PLUGINS_FRAMEINTAKE_NODEIMGPROCROOTMONADIC_H

#include "IpGraph/NodeImgProcRoot.h"

// A CPU source node with exactly one image out port, "out".
class NodeImgProcRootMonadic : public NodeImgProcRoot
{
public:
    NodeImgProcRootMonadic(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                           const Kivo::Memory::MemAllocator& allocator);
    ~NodeImgProcRootMonadic() override;
};

#endif
