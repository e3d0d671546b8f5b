#ifndef PLUGINS_SENSORCURVES_FRAMEWORK_NODEPLUGININTERFACECONFIGURED_H
#define PLUGINS_SENSORCURVES_FRAMEWORK_NODEPLUGININTERFACECONFIGURED_H

#include "GpuNodes/NodePluginInterface.h"
#include "plugins/sensorcurves/framework/NodeInterface.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A node plug-in object built from a registry of node-type descriptors: every per-type question is
// answered by the descriptor registered under the type name, or neutrally for an unknown type.
// The subclass fills the registry and the category text in its constructor.
class NodePluginInterfaceConfigured : public NodePluginInterface
{
public:
    NodePluginInterfaceConfigured() {}
    ~NodePluginInterfaceConfigured() override;

    int featureLevel() const override;
    // In ascending byte order of the names; the texts live as long as the plug-in object.
    std::vector<const char*> getTypes() override;
    Node* create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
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
    // The descriptor's categories, or the plug-in's category text when it lists none.
    std::vector<std::string> getCategories(const std::string& type) const override;
    bool canBeDisabled(const std::string& type) const override;

protected:
    // Takes the descriptor and registers it under its type name (a name registered twice keeps
    // the later descriptor).
    void addNodeType(std::unique_ptr<NodeInterface> descriptor);
    void setCategory(const std::string& category) { m_category = category; }

    std::map<std::string, std::unique_ptr<NodeInterface>> m_registry;
    std::string m_category;

private:
    NodeInterface* find(const std::string& type) const;
};

#endif
