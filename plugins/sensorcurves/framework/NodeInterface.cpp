/*
 * Gives the neutral answer to each question about a node type, so a descriptor overrides only what
 * it supports. Flags are false, lists are empty, texts and nodes are null, and version numbers are
 * zero.
 */
#include "plugins/sensorcurves/framework/NodeInterface.h"

std::string NodeInterface::typeName()
{
    return std::string();
}

bool NodeInterface::isCpuImplemented() const
{
    return false;
}

bool NodeInterface::isGpuImplemented() const
{
    return false;
}

// Both lists stay as the caller passed them; nothing is cleared.
void NodeInterface::getPorts(std::vector<std::string>&, std::vector<std::string>&) const {}

void NodeInterface::getNodeMessageMapping(NodeMessageMapping&) {}

// Null tells the caller that there is no CPU node, which matches isCpuImplemented answering false.
Node* NodeInterface::create(ElementIdHashedString, Ravell::Alignment, const Kivo::Memory::MemAllocator&)
{
    return nullptr;
}

Node* NodeInterface::create(ElementIdHashedString, velora::Gpu&)
{
    return nullptr;
}

const char* NodeInterface::getParamDefaultValue(const std::string&) const
{
    return nullptr;
}

std::vector<std::string> NodeInterface::enumerateValues(const std::string&)
{
    return std::vector<std::string>();
}

const char* NodeInterface::getParamDescription(const std::string&) const
{
    return nullptr;
}

void NodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    a = 0;
    b = 0;
    c = 0;
    d = 0;
}

std::vector<std::string> NodeInterface::getCategories() const
{
    return std::vector<std::string>();
}

bool NodeInterface::canBeDisabled()
{
    return false;
}

NodeInterface::~NodeInterface() {}
