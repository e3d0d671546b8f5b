#include "plugins/frameintake/FrameIntakePlugin.h"

#include "plugins/frameintake/CpuReaderNode.h"

#include <cstring>

namespace
{
const char* const typeNames[] = {"filein", "SingleFileIn", "RawFileIn", "SequenceInput", "JobInput"};

const char* const readModeDescription =
    "The read mode param specifies wether the file should be read according to the type\n"
    "            indicated by the magic number in the header file or not.\n"
    "            Let \"magic\" for yes, and anything else for a reading mode based on the\n"
    "            name of the file extension.\n"
    "            Magic-based file reading has the following advantage :\n"
    "            - detects the right image type even if it has a false extension.\n"
    "            However, the header needs to be read first, which can slow down\n"
    "            the reading process on a sequence.";

const char* const decodeTypeDescription =
    "The decode type value specifies which DPX decode method to use.\n"
    "                    Can be 0 for standard DPX files or 1 for Stwo Dpx files.";

const char* const rawDescription = "Only used for reading RAW images.";

struct ParamRow
{
    const char* parameter;
    const char* message;
    int type;
    const char* defaultValue;
    const char* description;
    // Only "filein", "RawFileIn" and "JobInput" list the parameter in their mapping.
    bool framedTypesOnly;
};

const ParamRow params[] = {
    {"filename", "setImgFileName", NodePluginInterface::ParamString, nullptr, nullptr, false},
    {"lutfilename", "setLutFileName", NodePluginInterface::ParamString, nullptr, "The path on the disk to load the LUT",
     false},
    {"readmode", "setReadMode", NodePluginInterface::ParamString, "default", readModeDescription, false},
    {"decodetype", "setDecodeType", NodePluginInterface::ParamString, "none", decodeTypeDescription, false},
    {"xsize", "setRawXsize", NodePluginInterface::ParamInt, "0", rawDescription, false},
    {"ysize", "setRawYsize", NodePluginInterface::ParamInt, "0", rawDescription, false},
    {"bitdepth", "setRawBitDepth", NodePluginInterface::ParamInt, "0", rawDescription, false},
    {"headersize", "setRawHeaderSize", NodePluginInterface::ParamInt, "0", rawDescription, false},
    {"channels", "setRawNumChannels", NodePluginInterface::ParamInt, "0", rawDescription, false},
    {"numberInSequence", "setNumberInSequence", NodePluginInterface::ParamInt, "0", nullptr, true},
};

const ParamRow* findParam(const std::string& type, const std::string& param)
{
    if (!FrameIntakePlugin::isKnownType(type))
        return nullptr;
    for (const ParamRow& row : params)
        if (param == row.parameter)
            return &row;
    return nullptr;
}
} // namespace

FrameIntakePlugin::FrameIntakePlugin() {}

FrameIntakePlugin::~FrameIntakePlugin() {}

bool FrameIntakePlugin::isKnownType(const std::string& type)
{
    for (const char* name : typeNames)
        if (type == name)
            return true;
    return false;
}

int FrameIntakePlugin::featureLevel() const
{
    return 7;
}

std::vector<const char*> FrameIntakePlugin::getTypes()
{
    return std::vector<const char*>(std::begin(typeNames), std::end(typeNames));
}

Node* FrameIntakePlugin::create(const std::string& type, ElementIdHashedString id, Ravell::Alignment alignment,
                                const Kivo::Memory::MemAllocator& allocator)
{
    if (!isKnownType(type))
        return nullptr;
    return new CpuReaderNode(id, alignment, allocator);
}

Node* FrameIntakePlugin::create(const std::string&, ElementIdHashedString, velora::Gpu&)
{
    return nullptr;
}

bool FrameIntakePlugin::isGpuImplemented(const std::string&) const
{
    return false;
}

bool FrameIntakePlugin::isCpuImplemented(const std::string&) const
{
    return true;
}

void FrameIntakePlugin::getNodeMessageMapping(const std::string& type, NodeMessageMapping& mapping)
{
    if (!isKnownType(type))
        return;
    const bool framed = type == "filein" || type == "RawFileIn" || type == "JobInput";
    for (const ParamRow& row : params)
        if (!row.framedTypesOnly || framed)
            mapping[row.parameter] = std::make_pair(std::string(row.message), row.type);
}

const char* FrameIntakePlugin::getParamDescription(const std::string& type, const std::string& param) const
{
    const ParamRow* row = findParam(type, param);
    return row ? row->description : nullptr;
}

const char* FrameIntakePlugin::getParamDefaultValue(const std::string& type, const std::string& param) const
{
    const ParamRow* row = findParam(type, param);
    return row ? row->defaultValue : nullptr;
}

std::vector<std::string> FrameIntakePlugin::enumerateValues(const std::string& type, const std::string& param)
{
    if (isKnownType(type) && param == "decodetype")
        return {"none", "Stwo"};
    return std::vector<std::string>();
}

void FrameIntakePlugin::getPorts(const std::string&, std::vector<std::string>&,
                                 std::vector<std::string>& outPorts) const
{
    outPorts.push_back("out");
}

void FrameIntakePlugin::getVersion(const std::string& type, int& a, int& b, int& c, int& d) const
{
    if (isKnownType(type))
    {
        a = 1;
        b = 0;
        c = 0;
        d = 6;
    }
    else
        a = b = c = d = 0;
}

std::vector<std::string> FrameIntakePlugin::getCategories(const std::string&) const
{
    return {"Image Files"};
}

extern "C" NodePluginInterface* plugin_create()
{
    return new FrameIntakePlugin();
}

extern "C" void plugin_destroy(NodePluginInterface* plugin)
{
    delete plugin;
}
