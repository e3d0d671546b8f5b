#ifndef IPGRAPH_NODEPORTIMG_H
#define IPGRAPH_NODEPORTIMG_H

#include <string>

#include "IpGraph/NodePort.h"
#include "OstraIP/OstraImg.h"

// In port of a 16-bit multi-plane image.
class NodePortInImg : public NodePortIn
{
public:
    NodePortInImg(Node* owner, const std::string& name);
    NodePortInImg(const NodePortInImg& other);
    NodePortInImg& operator=(const NodePortInImg& other);
    ~NodePortInImg() override;

    // The parent's image (no copy); clears inputChanged; throws when unconnected.
    Ravell::img<unsigned short>& getImg();
};

// Out port holding a 16-bit multi-plane image.
class NodePortOutImg : public NodePortOut
{
public:
    NodePortOutImg(Node* owner, const std::string& name);
    NodePortOutImg(const NodePortOutImg& other);
    NodePortOutImg& operator=(const NodePortOutImg& other);
    ~NodePortOutImg() override;

    Ravell::img<unsigned short>& getImg() { return img; }
    // Shares the source's planes (nothing is copied) and marks the port clean.
    void setImg(const Ravell::img<unsigned short>& source);
    // Drops the image; always true.
    bool freeMemory() override;

    Ravell::img<unsigned short> img;
};

#endif
