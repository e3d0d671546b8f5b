/*
 * Passes images between nodes without copying pixels. An out port maps the image it is given, and
 * a connected in port hands out a reference to its parent's image.
 */
#include "IpGraph/NodePortImg.h"

#include "foundation/KivoMem/StandardMemAllocator.h"

NodePortInImg::NodePortInImg(Node* owner, const std::string& name) : NodePortIn(owner, name, DataType(DataType::Image))
{
}

NodePortInImg::NodePortInImg(const NodePortInImg& other) : NodePortIn(other) {}

NodePortInImg& NodePortInImg::operator=(const NodePortInImg& other)
{
    NodePortIn::operator=(other);
    return *this;
}

NodePortInImg::~NodePortInImg() {}

// The reference is to the parent's own image, so writing through it changes what other readers of
// that out port see.
Ravell::img<unsigned short>& NodePortInImg::getImg()
{
    if (!parent)
        throw ErrorValue("Node port %s is not connected", name().c_str());
    // Reading counts as taking note of the change, so a caller interested in inputChanged must
    // test it before this call.
    inputChanged = false;
    // The type check of setParentPort lets only image out ports in here.
    return static_cast<NodePortOutImg*>(parent)->getImg();
}

NodePortOutImg::NodePortOutImg(Node* owner, const std::string& name)
    : NodePortOut(owner, name, DataType(DataType::Image))
{
}

NodePortOutImg::NodePortOutImg(const NodePortOutImg& other) : NodePortOut(other), img(other.img) {}

NodePortOutImg& NodePortOutImg::operator=(const NodePortOutImg& other)
{
    if (this != &other)
    {
        NodePortOut::operator=(other);
        img.map(other.img);
    }
    return *this;
}

NodePortOutImg::~NodePortOutImg() {}

void NodePortOutImg::setImg(const Ravell::img<unsigned short>& source)
{
    img.map(source);
    dirty = false;
}

bool NodePortOutImg::freeMemory()
{
    Kivo::Memory::StandardMemAllocator allocator;
    img.adjust(0, 0, 0, Ravell::Alignment(64, 16, 0, 8, 1), allocator);
    // The dirty flag is left as it is; the result tells the caller that the image is gone.
    return true;
}
