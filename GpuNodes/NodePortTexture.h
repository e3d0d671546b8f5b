#ifndef GPUNODES_NODEPORTTEXTURE_H
#define GPUNODES_NODEPORTTEXTURE_H

#include "IpGraph/NodePort.h"
#include "gpu/src/texture/Texture.h"

#include <string>

namespace velora
{
class Gpu;
}

// In port of a GPU node: reads the texture of the out port it is connected to.
class NodePortInTexture : public NodePortIn
{
public:
    NodePortInTexture(Node* owner, std::string name);

    // The parent's texture; clears inputChanged; throws when unconnected.
    velora::Texture& getTexture();
};

// Out port of a GPU node: holds a handle of the texture the node produced.
class NodePortOutTexture : public NodePortOut
{
public:
    NodePortOutTexture(Node* owner, velora::Gpu& gpu, std::string name);
    ~NodePortOutTexture() override;

    velora::Texture& getTexture() { return texture; }
    // The port becomes another handle of the texture (shared storage) and clean.
    void setTexture(velora::Texture& other);
    // Textures are released with their last handle, not by the graph: always false.
    bool freeMemory() override;

    velora::Texture texture;
};

#endif
