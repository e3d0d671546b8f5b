#include "plugins/frameintake/NodeGpuProcRootMonadic.h"

NodeGpuProcRootMonadic::NodeGpuProcRootMonadic(const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProcRoot(1, id, gpu)
{
}

NodeGpuProcRootMonadic::~NodeGpuProcRootMonadic() {}
