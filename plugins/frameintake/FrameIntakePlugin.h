#ifndef PLUGINS_FRAMEINTAKE_FRAMEINTAKEPLUGIN_H
#define PLUGINS_FRAMEINTAKE_FRAMEINTAKEPLUGIN_H

#include "GpuNodes/NodePluginInterface.h"

#include <string>
#include <vector>

// The image-reader plug-in: five file-input node types, all served by CpuReaderNode. Stateless:
// every answer comes from constant tables, so any thread may ask at any time.
class FrameIntakePlugin : public NodePluginInterface
{
public:
    FrameIntakePlugin();
    ~FrameIntakePlugin() override;

    int featureLevel() const override;
    std::vector<const char*> getTypes() override;
    Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    // No GPU node is offered.
    Node* create(const std::string& type, ElementIdHashedString id, velora::Gpu& gpu) override;
    bool isGpuImplemented(const std::string& type) const override;
    bool isCpuImplemented(const std::string& type) const override;
    void getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping) override;
    const char* getParamDescription(const std::string& type, const std::string& param) const override;
    const char* getParamDefaultValue(const std::string& type, const std::string& param) const override;
    std::vector<std::string> enumerateValues(const std::string& type, const std::string& param) override;
    void getPorts(const std::string& type, std::vector<std::string>& inPorts,
                  std::vector<std::string>& outPorts) const override;
    void getVersion(const std::string& type, int& a, int& b, int& c, int& d) const override;
    std::vector<std::string> getCategories(const std::string& type) const override;

    // One of the five type names (exact, case-sensitive).
    static bool isKnownType(const std::string& type);
};

extern "C"
{
    NodePluginInterface* plugin_create();
    void plugin_destroy(NodePluginInterface* plugin);
}

#endif
