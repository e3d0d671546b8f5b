/*
 * Describes four node types to the host and builds their nodes. Constructing a descriptor
 * registers its messages, after which the host can ask for ports, selectable values and the
 * version, or have a node created. Two create overloads choose the implementation: one given an
 * alignment and an allocator builds the CPU node, one given a Gpu builds the GPU node. The
 * descriptors keep no list of the nodes they create. Message names and defaults come from the
 * definitions in LookNodeMessages.cpp, which must be constructed before a descriptor is.
 */
#include "plugins/look/plugin/LookNodeInterfaces.h"

#include "IpGraph/NodeImgProc.h"
#include "ParallelNodes/GenericParallelProcessor.h"
#include "plugins/look/cdl/ColorDecisionListCpuNode.h"
#include "plugins/look/cdl/ColorDecisionListGpuNode.h"
#include "plugins/look/messages/ColorDecisionListNodeMessages.h"
#include "plugins/look/messages/ColorDecisionListNodeMessagesZRC.h"
#include "plugins/look/messages/NorvaLookToneMapLutNodeMessages.h"
#include "plugins/look/messages/PrinterLightsNodeMessages.h"
#include "plugins/look/printerlights/PrinterLightsCpuNode.h"
#include "plugins/look/printerlights/PrinterLightsGpuNode.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutCpuNode.h"
#include "plugins/look/tonemaplut/NorvaLookToneMapLutGpuNode.h"
#include "plugins/look/zrc/ColorDecisionListCpuNodeZRC.h"
#include "plugins/look/zrc/ColorDecisionListGpuNodeZRC.h"


namespace
{
std::vector<std::string> threadingModels()
{
    // Asked for anew at each call, so no copy of the list is kept here that could differ from the
    // processor's own names.
    return GenericParallelProcessor::getThreadingModelNames();
}

// Fills a four-part version whose first three parts are the same for all callers; only the last is
// chosen per node type. With last = 2 the result reads 1.0.0.2.
void setVersion(int& a, int& b, int& c, int& d, int last)
{
    a = 1;
    b = 0;
    c = 0;
    d = last;
}

// A new CPU node of type T once the alignment passed its checks (scanline start first).
template <class T>
Node* createCpu(const ElementIdHashedString& id, const Ravell::Alignment& alignment,
                const Kivo::Memory::MemAllocator& allocator)
{
    // Runs before the allocation, so an alignment refused by an exception leaves no half-built
    // node behind. No result is looked at here, which means that only an exception can stop the
    // creation.
    NodeImgProc::checkAlignment(alignment);
    // The new node is handed out as a plain pointer and not remembered, so its lifetime is up to
    // the caller.
    return new T(id, alignment, allocator);
}
} // namespace

void LookNodeInterface::getPorts(std::vector<std::string>& inPorts, std::vector<std::string>& outPorts) const
{
    // Appends without clearing: names already in the caller's vectors stay in front of these.
    inPorts.push_back("in");
    outPorts.push_back("out");
}

// ---- "PrinterLights"

PrinterLightsNodeInterface::PrinterLightsNodeInterface()
{
    namespace m = PrinterLightsNodeMessages;
    // The order of this list is the order of registration. The list holds pointers because a
    // braced list of the definitions themselves would copy each one. A new message needs a
    // declaration, a definition and an entry here; without the entry everything still compiles,
    // but the message is not registered.
    for (const NodeMessageDefinition* d :
         {&m::msgSetPrinterPointsRed, &m::msgSetPrinterPointsGreen, &m::msgSetPrinterPointsBlue,
          &m::msgSetPrinterPointsTriplet, &m::msgSetSourceMode, &m::msgSetNumCpuThreads, &m::msgSetThreadingModel,
          &m::msgSetThreadingGroupId, &m::msgSetScaling})
        registerMessage(*d);
}

Node* PrinterLightsNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                         const Kivo::Memory::MemAllocator& allocator)
{
    // The template argument is the only thing that differs between the four CPU versions of
    // create; the alignment check is shared.
    return createCpu<PrinterLightsCpuNode>(id, alignment, allocator);
}

// Takes no alignment or allocator, so the check made for CPU nodes has no counterpart on this
// path.
Node* PrinterLightsNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new PrinterLightsGpuNode(id, gpu);
}

std::vector<std::string> PrinterLightsNodeInterface::enumerateValues(const std::string& param)
{
    namespace m = PrinterLightsNodeMessages;
    // Compares with the text of the definition and not with a C++ name: "sourceMode" matches here,
    // "msgSetSourceMode" does not. A parameter without a fixed choice, such as
    // "setPrinterPointsRed", falls through to the empty list at the end.
    if (param == m::msgSetSourceMode.name)
        return {"Node", "Header"};
    // The values are returned in this order, so the default "PrinterPoints" comes second and its
    // position says nothing about being the default.
    if (param == m::msgSetScaling.name)
        return {"PrinterLights", "PrinterPoints"};
    if (param == m::msgSetThreadingModel.name)
        return threadingModels();
    return {};
}

void PrinterLightsNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 2);
}

// ---- "ColorDecisionList"

ColorDecisionListNodeInterface::ColorDecisionListNodeInterface()
{
    namespace m = ColorDecisionListNodeMessages;
    // Grouped by quantity and, within each, by red, green and blue; moving an entry changes the
    // registration order.
    for (const NodeMessageDefinition* d : {&m::msgSetRedSlope,
                                           &m::msgSetGreenSlope,
                                           &m::msgSetBlueSlope,
                                           &m::msgSetRedOffset,
                                           &m::msgSetGreenOffset,
                                           &m::msgSetBlueOffset,
                                           &m::msgSetRedPower,
                                           &m::msgSetGreenPower,
                                           &m::msgSetBluePower,
                                           &m::msgSetRedSaturation,
                                           &m::msgSetGreenSaturation,
                                           &m::msgSetBlueSaturation,
                                           &m::msgSetSaturationParameter,
                                           &m::msgApplySaturation,
                                           &m::msgSetSourceMode,
                                           &m::msgSetGlobalOffset,
                                           &m::msgLoadCdlFile,
                                           &m::msgSetNumCpuThreads,
                                           &m::msgSetThreadingModel,
                                           &m::msgSetThreadingGroupId})
        registerMessage(*d);
}

Node* ColorDecisionListNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                             const Kivo::Memory::MemAllocator& allocator)
{
    // ColorDecisionListCpuNode and the node with the ZRC suffix are separate classes, so the
    // template argument must match the descriptor.
    return createCpu<ColorDecisionListCpuNode>(id, alignment, allocator);
}

Node* ColorDecisionListNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new ColorDecisionListGpuNode(id, gpu);
}

std::vector<std::string> ColorDecisionListNodeInterface::enumerateValues(const std::string& param)
{
    namespace m = ColorDecisionListNodeMessages;
    if (param == m::msgSetSourceMode.name)
        return {"Node", "Header"};
    // Unlike "sourceMode", this name gets a list fetched at run time, so its length is not known
    // here.
    if (param == m::msgSetThreadingModel.name)
        return threadingModels();
    return {};
}

void ColorDecisionListNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 1);
}

// ---- "ColorDecisionListZRC"

ColorDecisionListNodeInterfaceZRC::ColorDecisionListNodeInterfaceZRC()
{
    namespace m = ColorDecisionListNodeMessagesZRC;
    // Shorter than the ColorDecisionList list because three RGB texts replace nine single numbers:
    // 20 - 9 + 3 = 14 entries.
    for (const NodeMessageDefinition* d :
         {&m::msgSetRgbSlope, &m::msgSetRgbOffset, &m::msgSetRgbPower, &m::msgSetRedSaturation,
          &m::msgSetGreenSaturation, &m::msgSetBlueSaturation, &m::msgSetSaturationParameter, &m::msgApplySaturation,
          &m::msgSetSourceMode, &m::msgSetGlobalOffset, &m::msgLoadCdlFile, &m::msgSetNumCpuThreads,
          &m::msgSetThreadingModel, &m::msgSetThreadingGroupId})
        registerMessage(*d);
}

Node* ColorDecisionListNodeInterfaceZRC::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                                const Kivo::Memory::MemAllocator& allocator)
{
    return createCpu<ColorDecisionListCpuNodeZRC>(id, alignment, allocator);
}

Node* ColorDecisionListNodeInterfaceZRC::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new ColorDecisionListGpuNodeZRC(id, gpu);
}

std::vector<std::string> ColorDecisionListNodeInterfaceZRC::enumerateValues(const std::string& param)
{
    namespace m = ColorDecisionListNodeMessagesZRC;
    // The name is taken from this type's own group, although the text equals that of
    // ColorDecisionList. Changing the text in one group therefore changes the match for that type
    // only.
    if (param == m::msgSetSourceMode.name)
        return {"Node", "Header"};
    if (param == m::msgSetThreadingModel.name)
        return threadingModels();
    return {};
}

void ColorDecisionListNodeInterfaceZRC::getVersion(int& a, int& b, int& c, int& d) const
{
    setVersion(a, b, c, d, 2);
}

// ---- "NorvaLookToneMapLut"

NorvaLookToneMapLutNodeInterface::NorvaLookToneMapLutNodeInterface()
{
    namespace m = NorvaLookToneMapLutNodeMessages;
    // Registers no "sourceMode", unlike the other three types, so enumerateValues below has no
    // case for it.
    for (const NodeMessageDefinition* d : {&m::msgMode, &m::msgAsa, &m::msgLutFile, &m::msgSetNumCpuThreads,
                                           &m::msgSetThreadingModel, &m::msgSetThreadingGroupId})
        registerMessage(*d);
}

Node* NorvaLookToneMapLutNodeInterface::create(ElementIdHashedString id, Ravell::Alignment alignment,
                                               const Kivo::Memory::MemAllocator& allocator)
{
    return createCpu<NorvaLookToneMapLutCpuNode>(id, alignment, allocator);
}

Node* NorvaLookToneMapLutNodeInterface::create(ElementIdHashedString id, velora::Gpu& gpu)
{
    return new NorvaLookToneMapLutGpuNode(id, gpu);
}

std::vector<std::string> NorvaLookToneMapLutNodeInterface::enumerateValues(const std::string& param)
{
    // The only name with a list in this descriptor. Every other parameter, "setThreadingModel"
    // included, returns an empty vector.
    if (param == NorvaLookToneMapLutNodeMessages::msgMode.name)
        return {"CameraDefault", "File"};
    return {};
}

void NorvaLookToneMapLutNodeInterface::getVersion(int& a, int& b, int& c, int& d) const
{
    // The last part counts separately per type: 1 here and for ColorDecisionList, 2 for
    // PrinterLights and ColorDecisionListZRC.
    setVersion(a, b, c, d, 1);
}
