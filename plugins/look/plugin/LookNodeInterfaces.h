/*
 * Declares one descriptor class per node type on top of a base that holds the answers they have in
 * common. The base settles ports, CPU and GPU support and the ability to be disabled; each derived
 * class supplies its type name, messages, node creation, selectable values and version. LookPlugin
 * creates one object of each and hands it over as a NodeInterface, so calls reach these classes
 * through virtual functions.
 */
#ifndef PLUGINS_LOOK_PLUGIN_LOOKNODEINTERFACES_H
#define PLUGINS_LOOK_PLUGIN_LOOKNODEINTERFACES_H

#include "plugins/sensorcurves/framework/NodeInterfaceConfigured.h"

#include <string>
#include <vector>

// What the four look node-type descriptors share: CPU and GPU, can be disabled, ports "in" and
// "out", version 1.0.0.N.
class LookNodeInterface : public NodeInterfaceConfigured
{
public:
    // A fixed answer for all derived types, so each of them has to provide both create overloads
    // with a working node.
    bool isCpuImplemented() const override { return true; }
    bool isGpuImplemented() const override { return true; }
    void getPorts(std::vector<std::string>& inPorts, std::vector<std::string>& outPorts) const override;
    bool canBeDisabled() override { return true; }
};

// Its nodes work on printer points, given per channel or as a triplet, with a selectable scaling.
class PrinterLightsNodeInterface : public LookNodeInterface
{
public:
    PrinterLightsNodeInterface();
    std::string typeName() override { return "PrinterLights"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    // Told apart from the overload above by its arguments alone: a Gpu selects the GPU node.
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class ColorDecisionListNodeInterface : public LookNodeInterface
{
public:
    // Registers the messages, so a constructed descriptor is complete without a further setup
    // call.
    ColorDecisionListNodeInterface();
    std::string typeName() override { return "ColorDecisionList"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class ColorDecisionListNodeInterfaceZRC : public LookNodeInterface
{
public:
    ColorDecisionListNodeInterfaceZRC();
    // Differs from "ColorDecisionList" only by the suffix, so a comparison by prefix would confuse
    // the two types.
    std::string typeName() override { return "ColorDecisionListZRC"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class NorvaLookToneMapLutNodeInterface : public LookNodeInterface
{
public:
    NorvaLookToneMapLutNodeInterface();
    std::string typeName() override { return "NorvaLookToneMapLut"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

#endif
