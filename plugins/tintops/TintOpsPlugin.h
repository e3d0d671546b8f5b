/*
 * Declares what a host calls to list the colour node types, query their parameters and create
 * nodes, with two C functions to make and destroy the plug-in object. Types are passed by name,
 * and the names to use are those getTypes returns.
 */
#ifndef PLUGINS_TINTOPS_TINTOPSPLUGIN_H
#define PLUGINS_TINTOPS_TINTOPSPLUGIN_H

#include "GpuNodes/NodePluginInterface.h"

// The plug-in object of libTintOps: announces the sixteen colour node types and creates their
// CPU and GPU nodes. It holds no state; every answer comes from fixed tables.
class TintOpsPlugin : public NodePluginInterface
{
public:
    TintOpsPlugin();
    ~TintOpsPlugin() override;

    int featureLevel() const override;
    std::vector<const char*> getTypes() override;
    // Returns a new CPU node, or null for an unknown type.
    Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    // Returns null for VideoCurve too, so ask isGpuImplemented first.
    Node* create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu) override;
    bool isGpuImplemented(const std::string& type) const override;
    bool isCpuImplemented(const std::string& type) const override;
    // Adds entries to mapping without clearing it.
    void getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping) override;
    const char* getParamDescription(const std::string& type, const std::string& param) const override;
    // Null also when the parameter exists but has no default.
    const char* getParamDefaultValue(const std::string& type, const std::string& param) const override;
    std::vector<std::string> enumerateValues(const std::string& type, const std::string& param) override;
    // Appends to both lists; nothing is added for an unknown type.
    void getPorts(const std::string& type, std::vector<std::string>& inPorts,
                  std::vector<std::string>& outPorts) const override;
    void getVersion(const std::string& type, int& a, int& b, int& c, int& d) const override;
    std::vector<std::string> getCategories(const std::string& type) const override;
    bool canBeDisabled(const std::string& type) const override;
};

extern "C"
{
    NodePluginInterface* plugin_create();
    void plugin_destroy(NodePluginInterface* plugin);
}

#endif
