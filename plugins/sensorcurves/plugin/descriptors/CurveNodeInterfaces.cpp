/*
 * Describes the curve node types to the host: which messages a type understands, which choices a
 * text parameter offers, its version and its ports, and how to make a CPU or GPU node of it. A
 * constructor registers the messages once per descriptor; after that the host can ask for choices
 * or call one of the two create overloads, where the argument types decide between CPU and GPU.
 * The descriptors hold no curve state in this code, since settings live in the nodes. The message
 * lists here and the bindings in the node bases have to be kept in step.
 */
#include "plugins/sensorcurves/plugin/descriptors/CurveNodeInterfaces.h"

#include "plugins/sensorcurves/plugin/nodes/CurveCpuNodes.h"
#include "plugins/sensorcurves/plugin/nodes/CurveGpuNodes.h"
#include "plugins/sensorcurves/messages/VexilNodeMessages.h"
#include "plugins/sensorcurves/messages/Vexilv3NodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/ToneMapCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveNodeMessages.h"
#include "plugins/sensorcurves/messages/Camera2VideoCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/GammaCurveV3NodeMessages.h"
#include "plugins/sensorcurves/messages/QLutNodeMessages.h"

namespace
{
void setVersion(int& a, int& b, int& c, int& d, int va, int vb, int vc, int vd)
{
    a = va;
    b = vb;
    c = vc;
    d = vd;
}
} // namespace

// Appends to the caller's vectors without clearing them, so names already in there stay in front.
// No descriptor below defines its own version, which gives the curve types one input and one
// output each.
void CurveNodeInterface::getPorts(std::vector<std::string>& inPorts, std::vector<std::string>& outPorts) const
{
    inPorts.push_back("in");
    outPorts.push_back("out");
}

// The first nine messages are the ones VexilNodeBase::receiveMsg binds to members. A new curve
// parameter needs an entry in both places.
VexilNodeInterface::VexilNodeInterface()
{
    registerMessage(VexilNodeMessages::msgUsePreset);
    registerMessage(VexilNodeMessages::msgNominalSpeed);
    registerMessage(VexilNodeMessages::msgBlackSignal);
    registerMessage(VexilNodeMessages::msgMidGraySignal);
    registerMessage(VexilNodeMessages::msgEncodingGain);
    registerMessage(VexilNodeMessages::msgEncodingOffset);
    registerMessage(VexilNodeMessages::msgBlackOffset);
    registerMessage(VexilNodeMessages::msgAsa);
    registerMessage(VexilNodeMessages::msgMaxValue);
    // The three threading messages are not bound in VexilNodeBase, so that base does not store
    // them. The other descriptors register the same three from their own message sets.
    registerMessage(VexilNodeMessages::msgSetNumCpuThreads);
    registerMessage(VexilNodeMessages::msgSetThreadingModel);
    registerMessage(VexilNodeMessages::msgSetThreadingGroupId);
}

VexilNodeInterface::~VexilNodeInterface() {}

// CPU variant: the node is given the alignment and allocator for its memory. The descriptor does
// not keep the new node, so its lifetime is up to the caller.
Node* VexilNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                 const Kivo::Memory::MemAllocator& allocator)
{
    return new VexilCpuNode(id, alignment, allocator);
}

// GPU variant: the gpu object is passed on by reference and is not owned by the descriptor.
Node* VexilNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new VexilGpuNode(id, gpu);
}

// Lists the choices for a parameter that takes one of a fixed set of words. For any other name,
// such as the exposure index, the result is an empty list and not an error.
std::vector<std::string> VexilNodeInterface::enumerateValues(const std::string& param)
{
    // Compares with the name in the message definition instead of a literal, so renaming the
    // message cannot leave this test behind. The comparison is case-sensitive.
    if (param == VexilNodeMessages::msgUsePreset.name)
        return {"Norva", "R48", "free"};
    return {};
}

void VexilNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 4);
}

// Differs from the Vexil list in the curve shape: encoding black and cut point take the place of
// the black offset. The ten messages before the threading ones match the bindings in
// Vexilv3NodeBase::receiveMsg.
Vexilv3NodeInterface::Vexilv3NodeInterface()
{
    registerMessage(Vexilv3NodeMessages::msgUsePreset);
    registerMessage(Vexilv3NodeMessages::msgNominalSpeed);
    registerMessage(Vexilv3NodeMessages::msgBlackSignal);
    registerMessage(Vexilv3NodeMessages::msgMidGraySignal);
    registerMessage(Vexilv3NodeMessages::msgEncodingGain);
    registerMessage(Vexilv3NodeMessages::msgEncodingOffset);
    registerMessage(Vexilv3NodeMessages::msgEncodingBlack);
    registerMessage(Vexilv3NodeMessages::msgCutPoint);
    registerMessage(Vexilv3NodeMessages::msgAsa);
    registerMessage(Vexilv3NodeMessages::msgMaxValue);
    registerMessage(Vexilv3NodeMessages::msgSetNumCpuThreads);
    registerMessage(Vexilv3NodeMessages::msgSetThreadingModel);
    registerMessage(Vexilv3NodeMessages::msgSetThreadingGroupId);
}

Vexilv3NodeInterface::~Vexilv3NodeInterface() {}

Node* Vexilv3NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                   const Kivo::Memory::MemAllocator& allocator)
{
    return new Vexilv3CpuNode(id, alignment, allocator);
}

Node* Vexilv3NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new Vexilv3GpuNode(id, gpu);
}

std::vector<std::string> Vexilv3NodeInterface::enumerateValues(const std::string& param)
{
    // "R48" is left out on purpose of the curve: Vexilv3NodeBase::generateLut knows only the Norva
    // set and the free parameters.
    if (param == Vexilv3NodeMessages::msgUsePreset.name)
        return {"Norva", "free"};
    return {};
}

void Vexilv3NodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 3);
}

// This curve is shaped by gamma, knee and roll alone. It registers no exposure index and no
// encoding parameters, unlike the Vexil types.
ToneMapCurveNodeInterface::ToneMapCurveNodeInterface()
{
    registerMessage(ToneMapCurveNodeMessages::msgUsePreset);
    registerMessage(ToneMapCurveNodeMessages::msgGamma);
    registerMessage(ToneMapCurveNodeMessages::msgKnee);
    registerMessage(ToneMapCurveNodeMessages::msgRoll);
    registerMessage(ToneMapCurveNodeMessages::msgMaxValue);
    registerMessage(ToneMapCurveNodeMessages::msgSetNumCpuThreads);
    registerMessage(ToneMapCurveNodeMessages::msgSetThreadingModel);
    registerMessage(ToneMapCurveNodeMessages::msgSetThreadingGroupId);
}

ToneMapCurveNodeInterface::~ToneMapCurveNodeInterface() {}

Node* ToneMapCurveNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                        const Kivo::Memory::MemAllocator& allocator)
{
    return new ToneMapCurveCpuNode(id, alignment, allocator);
}

Node* ToneMapCurveNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new ToneMapCurveGpuNode(id, gpu);
}

std::vector<std::string> ToneMapCurveNodeInterface::enumerateValues(const std::string& param)
{
    // Offers the same three words as the Vexil type, so one preset name can be sent to both
    // curves.
    if (param == ToneMapCurveNodeMessages::msgUsePreset.name)
        return {"Norva", "R48", "free"};
    return {};
}

void ToneMapCurveNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 3);
}

// Combines the ten curve messages of Vexilv3 with knee and shoulder, the tone-map choice and the
// two look LUT inputs. The encoding parameters are needed because the node base keeps a Vexil
// parameter set of its own.
ToneMapCurveV3NodeInterface::ToneMapCurveV3NodeInterface()
{
    registerMessage(ToneMapCurveV3NodeMessages::msgUsePreset);
    registerMessage(ToneMapCurveV3NodeMessages::msgKnee);
    registerMessage(ToneMapCurveV3NodeMessages::msgShoulder);
    registerMessage(ToneMapCurveV3NodeMessages::msgNominalSpeed);
    registerMessage(ToneMapCurveV3NodeMessages::msgBlackSignal);
    registerMessage(ToneMapCurveV3NodeMessages::msgMidGraySignal);
    registerMessage(ToneMapCurveV3NodeMessages::msgEncodingGain);
    registerMessage(ToneMapCurveV3NodeMessages::msgEncodingOffset);
    registerMessage(ToneMapCurveV3NodeMessages::msgEncodingBlack);
    registerMessage(ToneMapCurveV3NodeMessages::msgCutPoint);
    registerMessage(ToneMapCurveV3NodeMessages::msgAsa);
    registerMessage(ToneMapCurveV3NodeMessages::msgToneMapping);
    // A look can arrive as a file name or as table data. In "Look" mode the base reports an error
    // when it has neither, so a host that selects this mode has to send at least one of them.
    registerMessage(ToneMapCurveV3NodeMessages::msgLookLut);
    registerMessage(ToneMapCurveV3NodeMessages::msgLookLutData);
    registerMessage(ToneMapCurveV3NodeMessages::msgMaxValue);
    registerMessage(ToneMapCurveV3NodeMessages::msgSetNumCpuThreads);
    registerMessage(ToneMapCurveV3NodeMessages::msgSetThreadingModel);
    registerMessage(ToneMapCurveV3NodeMessages::msgSetThreadingGroupId);
}

ToneMapCurveV3NodeInterface::~ToneMapCurveV3NodeInterface() {}

// Both create overloads return nodes whose shared behaviour comes from ToneMapCurveV3NodeBase, so
// a change to parameter handling there reaches the CPU and the GPU path.
Node* ToneMapCurveV3NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                          const Kivo::Memory::MemAllocator& allocator)
{
    return new ToneMapCurveV3CpuNode(id, alignment, allocator);
}

Node* ToneMapCurveV3NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new ToneMapCurveV3GpuNode(id, gpu);
}

std::vector<std::string> ToneMapCurveV3NodeInterface::enumerateValues(const std::string& param)
{
    if (param == ToneMapCurveV3NodeMessages::msgUsePreset.name)
        return {"Norva", "free"};
    // This type has two parameters with fixed choices, so the names are tested in turn. "Look" is
    // the choice that makes the look LUT inputs count.
    if (param == ToneMapCurveV3NodeMessages::msgToneMapping.name)
        return {"Camera", "VQC", "Look"};
    return {};
}

void ToneMapCurveV3NodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 10);
}

// Joins the messages of the Vexil and ToneMapCurve types in one list: encoding parameters and
// exposure index from the first, gamma, knee and roll from the second. Preset and maximum value
// occur in both and are registered once here.
Camera2VideoCurveNodeInterface::Camera2VideoCurveNodeInterface()
{
    registerMessage(Camera2VideoCurveNodeMessages::msgUsePreset);
    registerMessage(Camera2VideoCurveNodeMessages::msgNominalSpeed);
    registerMessage(Camera2VideoCurveNodeMessages::msgBlackOffset);
    registerMessage(Camera2VideoCurveNodeMessages::msgBlackSignal);
    registerMessage(Camera2VideoCurveNodeMessages::msgMidGraySignal);
    registerMessage(Camera2VideoCurveNodeMessages::msgEncodingGain);
    registerMessage(Camera2VideoCurveNodeMessages::msgEncodingOffset);
    registerMessage(Camera2VideoCurveNodeMessages::msgAsa);
    registerMessage(Camera2VideoCurveNodeMessages::msgGamma);
    registerMessage(Camera2VideoCurveNodeMessages::msgKnee);
    registerMessage(Camera2VideoCurveNodeMessages::msgRoll);
    registerMessage(Camera2VideoCurveNodeMessages::msgMaxValue);
    // The LUT bit depth is an extra setting of the two Camera2VideoCurve types; none of the other
    // descriptors registers it.
    registerMessage(Camera2VideoCurveNodeMessages::msgLutBitDepth);
    registerMessage(Camera2VideoCurveNodeMessages::msgSetNumCpuThreads);
    registerMessage(Camera2VideoCurveNodeMessages::msgSetThreadingModel);
    registerMessage(Camera2VideoCurveNodeMessages::msgSetThreadingGroupId);
}

Camera2VideoCurveNodeInterface::~Camera2VideoCurveNodeInterface() {}

Node* Camera2VideoCurveNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                             const Kivo::Memory::MemAllocator& allocator)
{
    return new Camera2VideoCurveCpuNode(id, alignment, allocator);
}

Node* Camera2VideoCurveNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new Camera2VideoCurveGpuNode(id, gpu);
}

std::vector<std::string> Camera2VideoCurveNodeInterface::enumerateValues(const std::string& param)
{
    // One preset word covers the whole combined curve; there is no separate choice for the
    // encoding and the tone-map part.
    if (param == Camera2VideoCurveNodeMessages::msgUsePreset.name)
        return {"Norva", "R48", "free"};
    return {};
}

void Camera2VideoCurveNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 3);
}

// The V3 counterpart joins the Vexilv3 messages with knee and shoulder. It has no tone-map choice
// and no look LUT inputs, so those remain particular to ToneMapCurveV3.
Camera2VideoCurveV3NodeInterface::Camera2VideoCurveV3NodeInterface()
{
    registerMessage(Camera2VideoCurveV3NodeMessages::msgUsePreset);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgNominalSpeed);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgBlackSignal);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgMidGraySignal);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgEncodingGain);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgEncodingOffset);
    // Encoding black and cut point replace the black offset of the older type, and shoulder
    // further down replaces gamma and roll. A host cannot send one message list to both
    // generations.
    registerMessage(Camera2VideoCurveV3NodeMessages::msgEncodingBlack);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgCutPoint);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgAsa);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgKnee);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgShoulder);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgMaxValue);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgLutBitDepth);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgSetNumCpuThreads);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgSetThreadingModel);
    registerMessage(Camera2VideoCurveV3NodeMessages::msgSetThreadingGroupId);
}

Camera2VideoCurveV3NodeInterface::~Camera2VideoCurveV3NodeInterface() {}

Node* Camera2VideoCurveV3NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                               const Kivo::Memory::MemAllocator& allocator)
{
    return new Camera2VideoCurveV3CpuNode(id, alignment, allocator);
}

Node* Camera2VideoCurveV3NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new Camera2VideoCurveV3GpuNode(id, gpu);
}

std::vector<std::string> Camera2VideoCurveV3NodeInterface::enumerateValues(const std::string& param)
{
    // As with the other V3 camera curves, "R48" is not offered, so a host moving from the older
    // type has to map that preset to something else.
    if (param == Camera2VideoCurveV3NodeMessages::msgUsePreset.name)
        return {"Norva", "free"};
    return {};
}

void Camera2VideoCurveV3NodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 3);
}

// This type has no preset message; the color space takes that role. Power and offset are
// registered beside it as numeric settings.
GammaCurveV3NodeInterface::GammaCurveV3NodeInterface()
{
    registerMessage(GammaCurveV3NodeMessages::msgColorSpace);
    registerMessage(GammaCurveV3NodeMessages::msgMaxValue);
    registerMessage(GammaCurveV3NodeMessages::msgPower);
    registerMessage(GammaCurveV3NodeMessages::msgOffset);
    registerMessage(GammaCurveV3NodeMessages::msgSetNumCpuThreads);
    registerMessage(GammaCurveV3NodeMessages::msgSetThreadingModel);
    registerMessage(GammaCurveV3NodeMessages::msgSetThreadingGroupId);
}

GammaCurveV3NodeInterface::~GammaCurveV3NodeInterface() {}

Node* GammaCurveV3NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                        const Kivo::Memory::MemAllocator& allocator)
{
    return new GammaCurveV3CpuNode(id, alignment, allocator);
}

Node* GammaCurveV3NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new GammaCurveV3GpuNode(id, gpu);
}

std::vector<std::string> GammaCurveV3NodeInterface::enumerateValues(const std::string& param)
{
    // The test is on the color space message, so asking this type for the choices of a preset
    // parameter gives an empty list.
    if (param == GammaCurveV3NodeMessages::msgColorSpace.name)
        return {"ITU709", "P3", "free"};
    return {};
}

void GammaCurveV3NodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 2);
}

// Registers the messages for both conversion directions in one place. Points and levels of the
// quantization are plain settings here, and this code defines no list of choices for them.
QLutNodeInterfaceBase::QLutNodeInterfaceBase()
{
    registerMessage(QLutNodeMessages::msgSetQuantizationPoints);
    registerMessage(QLutNodeMessages::msgSetQuantizationLevels);
    registerMessage(QLutNodeMessages::msgSetNumCpuThreads);
    registerMessage(QLutNodeMessages::msgSetThreadingModel);
    registerMessage(QLutNodeMessages::msgSetThreadingGroupId);
}

QLutNodeInterfaceBase::~QLutNodeInterfaceBase() {}

// One version serves both directions, so raising it for a change in one also raises it for the
// other.
void QLutNodeInterfaceBase::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1, 0, 0, 5);
}

QLut16to12NodeInterface::~QLut16to12NodeInterface() {}

// The direction is fixed by the final argument: true for 16 to 12 bits, false in the 12 to 16
// descriptor. Both directions share the node class QLutCpuNode, so swapping the flag would
// silently turn the conversion round.
Node* QLut16to12NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                      const Kivo::Memory::MemAllocator& allocator)
{
    return new QLutCpuNode(id, alignment, allocator, true);
}

// The flag must agree with the CPU overload above, otherwise the same node type would convert in
// opposite directions on CPU and GPU.
Node* QLut16to12NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new QLutGpuNode(id, gpu, true);
}

QLut12to16NodeInterface::~QLut12to16NodeInterface() {}

// Passes false for the widening direction; apart from this flag the arguments equal those of the
// 16 to 12 descriptor.
Node* QLut12to16NodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                      const Kivo::Memory::MemAllocator& allocator)
{
    return new QLutCpuNode(id, alignment, allocator, false);
}

// Uses the same false as the CPU overload, so a graph keeps its 12 to 16 conversion when it moves
// to the GPU.
Node* QLut12to16NodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new QLutGpuNode(id, gpu, false);
}
