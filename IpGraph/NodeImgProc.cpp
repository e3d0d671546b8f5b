/*
 * Checks the image layout handed to a CPU node and gives each node, copies included, its own
 * allocator, which the destructor deletes.
 */
#include "IpGraph/NodeImgProc.h"

NodeImgProc::NodeImgProc(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                         const Kivo::Memory::MemAllocator& allocator)
    : Node(id), alignment(alignment), allocator(nullptr)
{
    checkAlignment(alignment);
    // Created only after the check: a throwing constructor never reaches this class's destructor,
    // so an allocator made earlier would leak.
    this->allocator = allocator.newAllocator();
}

NodeImgProc::NodeImgProc(const NodeImgProc& other)
    : Node(other), alignment(other.alignment), allocator(other.allocator ? other.allocator->newAllocator() : nullptr)
{
}

NodeImgProc::~NodeImgProc()
{
    delete allocator;
}

void NodeImgProc::checkAlignment(const Ravell::Alignment& alignment)
{
    if (alignment.scanlinestart < 1)
        throw ErrorValue("invalid alignment (%s): scanlinestart shall _not_ be < 1!", alignment.asText().c_str());
    if (alignment.imagestart < 1)
        throw ErrorValue("invalid alignment (%s): imagestart shall _not_ be < 1!", alignment.asText().c_str());
}
