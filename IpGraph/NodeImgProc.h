#ifndef IPGRAPH_NODEIMGPROC_H
#define IPGRAPH_NODEIMGPROC_H

#include "IpGraph/Node.h"
#include "OstraIP/OstraAlignment.h"
#include "foundation/KivoMem/MemAllocator.h"

// A CPU image node: the memory layout and the allocator of every image it allocates.
class NodeImgProc : public Node
{
public:
    // Throws on an alignment whose scanlinestart or imagestart is below 1.
    NodeImgProc(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                const Kivo::Memory::MemAllocator& allocator);
    NodeImgProc(const NodeImgProc& other);
    ~NodeImgProc() override;

    const Ravell::Alignment& getAlignment() const { return alignment; }
    const Kivo::Memory::MemAllocator& getAllocator() const { return *allocator; }

    // Throws "invalid alignment ..." (scanlinestart checked first).
    static void checkAlignment(const Ravell::Alignment& alignment);

protected:
    Ravell::Alignment alignment;
    // The node's own copy of the allocator it was given.
    Kivo::Memory::MemAllocator* allocator;
};

#endif
