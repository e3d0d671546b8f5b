#ifndef PLUGINS_FRAMEINTAKE_NODEGPUPROCROOTMONADIC_H
#define PLUGINS_FRAMEINTAKE_NODEGPUPROCROOTMONADIC_H

#include "GpuNodes/NodeGpuProcRoot.h"

// A GPU source node with exactly one texture out port, "out".
class NodeGpuProcRootMonadic : public NodeGpuProcRoot
{
public:
    NodeGpuProcRootMonadic(const ElementIdHashedString& id, velora::Gpu& gpu);
    ~NodeGpuProcRootMonadic() override;
};

#endif
