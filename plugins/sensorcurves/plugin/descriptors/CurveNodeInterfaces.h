/*
 * Declares the descriptors through which nine curve and look-up node types present themselves:
 * their type name, ports, version, parameter values and creation. Two create overloads per type
 * separate the two kinds of node by arguments alone: an alignment with an allocator for the CPU, a
 * Gpu for the GPU. The shared base answers the questions on which the types agree, so a concrete
 * descriptor adds its name, its creation and, outside the quantisation pair, its own version and
 * value lists. The descriptors declare no data members of their own.
 */
#ifndef PLUGINS_SENSORCURVES_PLUGIN_DESCRIPTORS_CURVENODEINTERFACES_H
#define PLUGINS_SENSORCURVES_PLUGIN_DESCRIPTORS_CURVENODEINTERFACES_H

#include "plugins/sensorcurves/framework/NodeInterfaceConfigured.h"

#include <string>
#include <vector>

// What every curve type answers alike: CPU and GPU, ports "in" and "out", can be disabled.
class CurveNodeInterface : public NodeInterfaceConfigured
{
public:
    // Answering true here and in isGpuImplemented obliges a type derived from this class to supply
    // both create overloads.
    bool isCpuImplemented() const override { return true; }
    bool isGpuImplemented() const override { return true; }
    void getPorts(std::vector<std::string>& inPorts, std::vector<std::string>& outPorts) const override;
    // The CPU and GPU node frames set their own canBeDisabled flag to true in their constructors,
    // so descriptor and node agree; change them together.
    bool canBeDisabled() override { return true; }
};

class VexilNodeInterface : public CurveNodeInterface
{
public:
    VexilNodeInterface();
    ~VexilNodeInterface() override;
    std::string typeName() override { return "Vexil"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    // The caller names one parameter and receives its list by value, so changing the result cannot
    // alter the descriptor.
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

// Derives from the common base and not from VexilNodeInterface, so a change to the values or
// version of Vexil does not carry over to this type.
class Vexilv3NodeInterface : public CurveNodeInterface
{
public:
    Vexilv3NodeInterface();
    ~Vexilv3NodeInterface() override;
    std::string typeName() override { return "Vexilv3"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class ToneMapCurveNodeInterface : public CurveNodeInterface
{
public:
    ToneMapCurveNodeInterface();
    ~ToneMapCurveNodeInterface() override;
    std::string typeName() override { return "ToneMapCurve"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

// Independent of ToneMapCurveNodeInterface in the same way; its CPU node differs too, as it checks
// the look table and sends a display curve.
class ToneMapCurveV3NodeInterface : public CurveNodeInterface
{
public:
    ToneMapCurveV3NodeInterface();
    ~ToneMapCurveV3NodeInterface() override;
    std::string typeName() override { return "ToneMapCurveV3"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class Camera2VideoCurveNodeInterface : public CurveNodeInterface
{
public:
    Camera2VideoCurveNodeInterface();
    ~Camera2VideoCurveNodeInterface() override;
    std::string typeName() override { return "Camera2VideoCurve"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class Camera2VideoCurveV3NodeInterface : public CurveNodeInterface
{
public:
    Camera2VideoCurveV3NodeInterface();
    ~Camera2VideoCurveV3NodeInterface() override;
    std::string typeName() override { return "Camera2VideoCurveV3"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

class GammaCurveV3NodeInterface : public CurveNodeInterface
{
public:
    GammaCurveV3NodeInterface();
    ~GammaCurveV3NodeInterface() override;
    std::string typeName() override { return "GammaCurveV3"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
    std::vector<std::string> enumerateValues(const std::string& param) override;
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

// The common part of the two quantisation types; never registered itself.
class QLutNodeInterfaceBase : public CurveNodeInterface
{
public:
    // Neither derived descriptor declares a constructor, so this one runs for both and whatever it
    // sets up applies to both directions.
    QLutNodeInterfaceBase();
    ~QLutNodeInterfaceBase() override;
    // Declared once here, so the two directions cannot report different versions unless one
    // overrides it.
    void getVersion(int& a, int& b, int& c, int& d) const override;
};

// Declares no enumerateValues, so the inherited version answers; only the name and creation differ
// from the opposite direction.
class QLut16to12NodeInterface : public QLutNodeInterfaceBase
{
public:
    ~QLut16to12NodeInterface() override;
    std::string typeName() override { return "QLut16to12"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
};

// On the CPU side both directions share one node class, which learns the direction from a bool at
// construction.
class QLut12to16NodeInterface : public QLutNodeInterfaceBase
{
public:
    ~QLut12to16NodeInterface() override;
    std::string typeName() override { return "QLut12to16"; }
    Node* create(ElementIdHashedString id, Ravell::Alignment alignment,
                 const Kivo::Memory::MemAllocator& allocator) override;
    Node* create(ElementIdHashedString id, velora::Gpu& gpu) override;
};

#endif
