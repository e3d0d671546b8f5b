/*
 * Passes textures between GPU nodes: an in port fetches from its connected out port on demand, and
 * setTexture both stores a result and marks the port clean.
 */
#include "GpuNodes/NodePortTexture.h"

#include "IpGraph/DataType.h"

NodePortInTexture::NodePortInTexture(Node* owner, std::string name)
    : NodePortIn(owner, name, DataType(DataType::Texture))
{
}

velora::Texture& NodePortInTexture::getTexture()
{
    // The cast is null for an unconnected port and also for a parent that carries no texture, so
    // both throw here.
    NodePortOutTexture* source = dynamic_cast<NodePortOutTexture*>(getParentPort());
    if (!source)
        throw ErrorValue("Node port %s is not connected", name().c_str());
    inputChanged = false;
    return source->getTexture();
}

NodePortOutTexture::NodePortOutTexture(Node* owner, velora::Gpu& gpu, std::string name)
    : NodePortOut(owner, name, DataType(DataType::Texture)), texture(gpu)
{
}

NodePortOutTexture::~NodePortOutTexture() {}

void NodePortOutTexture::setTexture(velora::Texture& other)
{
    texture = other;
    dirty = false;
}

bool NodePortOutTexture::freeMemory()
{
    return false;
}
