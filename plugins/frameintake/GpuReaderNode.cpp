#include "plugins/frameintake/GpuReaderNode.h"

#include "FileIo/Kivo/KivoHeaderChecks.h"
#include "ImageInput/InputManager.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"
#include "plugins/frameintake/FileReadManager.h"

#include <GL/glew.h>

#include <cstring>
#include <string>

namespace
{
uint32_t wordAt(const unsigned char* data, size_t offset)
{
    uint32_t w;
    std::memcpy(&w, data + offset, sizeof(w));
    return w;
}

uint32_t littleEndianAt(const unsigned char* data, size_t offset)
{
    return static_cast<uint32_t>(data[offset]) | (static_cast<uint32_t>(data[offset + 1]) << 8) |
           (static_cast<uint32_t>(data[offset + 2]) << 16) | (static_cast<uint32_t>(data[offset + 3]) << 24);
}

uint32_t bigEndianAt(const unsigned char* data, size_t offset)
{
    return (static_cast<uint32_t>(data[offset]) << 24) | (static_cast<uint32_t>(data[offset + 1]) << 16) |
           (static_cast<uint32_t>(data[offset + 2]) << 8) | static_cast<uint32_t>(data[offset + 3]);
}

// Decodes one group of eight words (given as bytes, any alignment) into 18 samples.
inline void decodeGroup(const unsigned char* source, uint16_t* target)
{
    uint32_t fields[24];
    for (int w = 0; w < 8; ++w)
    {
        const uint32_t word = wordAt(source, static_cast<size_t>(w) * 4);
        fields[w * 3] = word & 0x3FF;
        fields[w * 3 + 1] = (word >> 10) & 0x3FF;
        fields[w * 3 + 2] = (word >> 20) & 0x3FF;
    }
    for (int r = 0; r < 6; ++r)
    {
        const uint32_t a = fields[r * 4], b = fields[r * 4 + 1], c = fields[r * 4 + 2], d = fields[r * 4 + 3];
        target[r * 3] = static_cast<uint16_t>(((b & 0x1FF) << 3) | ((a >> 6) & 7));
        target[r * 3 + 1] = static_cast<uint16_t>(((a & 0x3F) << 6) | ((d & 0x1FF) >> 3));
        target[r * 3 + 2] = static_cast<uint16_t>(((d & 7) << 9) | (c & 0x1FF));
    }
}

// The samples the 12-bit unpacking writes, and the bytes it reads.
uint64_t bayerGroups(uint64_t width, uint64_t height, uint64_t bits)
{
    return ((width * height * bits / 8) * 16 / bits / 2) / 8;
}

// Gives the block back to the memory manager on every way out of process.
class FileBlock
{
public:
    FileBlock() : data(nullptr), size(0) {}
    ~FileBlock()
    {
        if (data)
        {
            char* block = static_cast<char*>(data);
            Kivo::Memory::MemoryManager::instance().releaseMemory(block, static_cast<unsigned long>(size), -1);
        }
    }
    ErrorValue release()
    {
        char* block = static_cast<char*>(data);
        data = nullptr;
        return Kivo::Memory::MemoryManager::instance().releaseMemory(block, static_cast<unsigned long>(size), -1);
    }
    void* data;
    long size;
};

void throwIfError(const ErrorValue& e)
{
    if (e.isError())
        throw e;
}
} // namespace

GpuReaderNode::GpuReaderNode(const ElementIdHashedString& id, velora::Gpu& gpu)
    : NodeGpuProcRootMonadic(id, gpu), ReaderNodeBase()
{
}

GpuReaderNode::~GpuReaderNode()
{
    if (ReaderNodeBase::inputManager)
        ReaderNodeBase::inputManager->removeRootSequence(getId(), sequenceName);
}

ErrorValueTyped<Node::MsgReturnType> GpuReaderNode::receiveMsg(const std::pair<std::string, boost::any>& msg)
{
    ErrorValueTyped<MsgReturnType> reply = ReaderNodeBase::receiveMsg(getId(), msg);
    if (reply.dirty)
    {
        setDirty();
        return reply;
    }
    if (reply.type == MsgUnknown)
        return NodeGpuProcRoot::receiveMsg(msg);
    return reply;
}

void GpuReaderNode::createInputSequence()
{
    internalCreateInputBuffer(getId(), outTexturePorts.at(0)->name(),
                              dynamic_cast<InputManager*>(RootNode::getInputManager()));
}

bool GpuReaderNode::inputChanged()
{
    return true;
}

void GpuReaderNode::unpack_line_data(const uint32_t* source, uint16_t* target, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const uint32_t w = source[i];
        *target++ = static_cast<uint16_t>(w & 0x3FF);
        *target++ = static_cast<uint16_t>((w >> 10) & 0x3FF);
        *target++ = static_cast<uint16_t>((w >> 20) & 0x3FF);
    }
}

void GpuReaderNode::decode_ycbcr(const uint32_t* source, uint16_t* target, size_t groups)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    for (size_t g = 0; g < groups; ++g)
        decodeGroup(bytes + g * 32, target + g * 18);
}

void GpuReaderNode::unpack12BitTo16BitBayerPattern(const uint16_t* source, uint16_t* target, int width, int height,
                                                   int bitsPerSample)
{
    if (width <= 0 || height <= 0 || bitsPerSample <= 0)
        return;
    const uint64_t groups =
        bayerGroups(static_cast<uint64_t>(width), static_cast<uint64_t>(height), static_cast<uint64_t>(bitsPerSample));
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    for (uint64_t g = 0; g < groups; ++g)
    {
        const uint32_t w0 = wordAt(bytes, g * 12);
        const uint32_t w1 = wordAt(bytes, g * 12 + 4);
        const uint32_t w2 = wordAt(bytes, g * 12 + 8);
        uint16_t* s = target + g * 8;
        s[0] = static_cast<uint16_t>((w0 >> 8) & 0xFFF);
        s[1] = static_cast<uint16_t>((w0 >> 20) & 0xFFF);
        s[2] = static_cast<uint16_t>((w1 >> 16) & 0xFFF);
        s[3] = static_cast<uint16_t>(((w0 & 0xFF) << 4) | ((w1 >> 28) & 0xF));
        s[4] = static_cast<uint16_t>(((w1 & 0xF) << 8) | ((w2 >> 24) & 0xFF));
        s[5] = static_cast<uint16_t>((w1 >> 4) & 0xFFF);
        s[6] = static_cast<uint16_t>(w2 & 0xFFF);
        s[7] = static_cast<uint16_t>((w2 >> 12) & 0xFFF);
    }
}

void GpuReaderNode::unpackDPXData(const uint16_t* source, uint16_t* target, int width, int height)
{
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source);
    const size_t halfRowBytes = 2560;
    const size_t rightStart = static_cast<size_t>(height) * halfRowBytes;
    const size_t rowLength = static_cast<size_t>(width);
    for (int k = 0; k < height / 2; ++k)
    {
        const size_t pair = static_cast<size_t>(k) * 2 * halfRowBytes;
        for (int r = 0; r < 2; ++r)
        {
            uint16_t* row = target + (static_cast<size_t>(2 * k + r)) * rowLength;
            const unsigned char* left = bytes + pair + r * halfRowBytes;
            const unsigned char* right = bytes + rightStart + pair + r * halfRowBytes;
            for (int g = 0; g < 80; ++g)
            {
                decodeGroup(left + g * 32, row + g * 18);
                decodeGroup(right + g * 32, row + rowLength / 2 + g * 18);
            }
        }
    }
}

void GpuReaderNode::process(NodePortOut* port, RenderState* state)
{
    Node::process(port, state);

    InputManager* manager = dynamic_cast<InputManager*>(RootNode::getInputManager());
    FileReadManager* files =
        manager ? dynamic_cast<FileReadManager*>(manager->getReadManager(getId(), sequenceName)) : nullptr;
    if (!files)
        throw ErrorValue("Invalid read manager");

    FileBlock file;
    throwIfError(files->getFile(imgFileName, file.data, file.size));
    const unsigned char* data = static_cast<const unsigned char*>(file.data);
    const uint64_t fileSize = static_cast<uint64_t>(file.size);
    const ErrorValue truncated("Image data of '%s' is truncated.", imgFileName.c_str());

    enum
    {
        DpxPath,
        KivoPath
    } path;
    uint64_t offset = 0;
    int width = 0;
    int height = 0;
    int dataType = 0;
    uint64_t needed = 0;
    if (imgFileName.find(".dpx") != std::string::npos)
    {
        path = DpxPath;
        if (fileSize < 768)
            throw truncated;
        if (std::memcmp(data, "XPDS", 4) == 0)
            offset = littleEndianAt(data, 4);
        else if (std::memcmp(data, "SDPX", 4) == 0)
            offset = bigEndianAt(data, 4);
        else
            throw ErrorValue("Unknown magic code for Stwo-DPX.");
        width = stwoWidth;
        height = stwoHeight;
        needed = static_cast<uint64_t>(stwoHeight) * 5120;
    }
    else if (imgFileName.find(".kvo") != std::string::npos)
    {
        path = KivoPath;
        if (fileSize < sizeof(Kivo::RootInformation))
            throw truncated;
        Kivo::RootInformation root;
        std::memcpy(&root, data, sizeof(root));
        throwIfError(Kivo::checkKivoFile(root));
        const uint32_t version = littleEndianAt(data, 12);
        uint64_t headerSize;
        if (version == 1 || version == 2)
        {
            headerSize = 512;
            if (fileSize < headerSize)
                throw truncated;
            offset = littleEndianAt(data, 8);
            width = static_cast<int>(littleEndianAt(data, 16));
            height = static_cast<int>(littleEndianAt(data, 20));
            dataType = static_cast<int>(version);
        }
        else if (version >= 3)
        {
            headerSize = 4096;
            if (fileSize < headerSize)
                throw truncated;
            offset = littleEndianAt(data, 8);
            width = static_cast<int>(littleEndianAt(data, 20));
            height = static_cast<int>(littleEndianAt(data, 24));
            dataType = static_cast<int>(littleEndianAt(data, 28));
        }
        else
            throw ErrorValue("Unsupported version %d of KIVO file.", static_cast<int>(version));
        if (std::memcmp(data, "KIVO", 4) != 0)
            throw ErrorValue("Unknown magic code for KIVO file.");
        if (width <= 0 || height <= 0)
            throw truncated;
        const uint64_t samples = static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
        if (dataType == 1)
            needed = bayerGroups(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 12) * 12;
        else if (dataType == 2)
            needed = samples * 2;
        else
            throw ErrorValue("Unknown data type %d for KIVORAW image.", dataType);
    }
    else
        throw ErrorValue("Unsupported file type for GPU. Only Stwo-DPX and KIVO is supported for now.");
    if (offset > fileSize || needed > fileSize - offset)
        throw truncated;

    NodePortOutTexture* out = outTexturePorts.at(0);
    velora::Texture texture = out->getTexture();
    // A texture of another size would be written past its mapped buffer.
    if (!texture.isValid() || texture.width() != width || texture.height() != height || texture.planes() != 1)
    {
        texture = velora::Texture(gpu());
        throwIfError(texture.create(width, height, 1, GL_TEXTURE_RECTANGLE_ARB, GL_LINEAR, GL_NEAREST, GL_CLAMP_TO_EDGE,
                                    GL_CLAMP_TO_EDGE));
    }

    veloraMemoryManager* memory = gpu().memoryManager();
    void* mapped = nullptr;
    throwIfError(memory->map(texture, mapped, veloraMemoryManager::WRITE));
    uint16_t* target = static_cast<uint16_t*>(mapped);
    const uint16_t* source = reinterpret_cast<const uint16_t*>(data + offset);
    if (path == DpxPath)
        unpackDPXData(source, target, width, height);
    else if (dataType == 1)
        unpack12BitTo16BitBayerPattern(source, target, width, height, 12);
    else
        std::memcpy(target, source, static_cast<size_t>(width) * static_cast<size_t>(height) * 2);
    throwIfError(memory->unmap(texture, veloraMemoryManager::WRITE));
    throwIfError(file.release());
    out->setTexture(texture);
}
