#ifndef GPUNODES_NODEGPUPROC_H
#define GPUNODES_NODEGPUPROC_H

#include "IpGraph/Node.h"

#include <boost/any.hpp>

#include <string>

namespace velora
{
class Gpu;
}

// A node that works on textures of one GPU device.
class NodeGpuProc : public Node
{
public:
    NodeGpuProc(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~NodeGpuProc() override;

    velora::Gpu& gpu() { return *device; }
    // The string a message value holds; the value must hold a std::string.
    static std::string getMessageAsString(const boost::any* value);

protected:
    velora::Gpu* device;
};

#endif
