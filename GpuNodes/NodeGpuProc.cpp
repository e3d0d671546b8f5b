/*
 * Keeps a node's GPU device as a pointer it does not delete, and unpacks string messages.
 */
#include "GpuNodes/NodeGpuProc.h"

NodeGpuProc::NodeGpuProc(const ElementIdHashedString& id, velora::Gpu& gpu) : Node(id), device(&gpu) {}

NodeGpuProc::~NodeGpuProc() {}

std::string NodeGpuProc::getMessageAsString(const boost::any* value)
{
    // The cast checks no type, so the caller must.
    return *boost::unsafe_any_cast<std::string>(value);
}
