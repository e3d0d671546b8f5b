// One image reader through the reader facade, chosen at build time by its file name extension
// (FUZZ_IMAGE_EXT; FUZZ_IMAGE_STWO reads DPX as S.two camera raw): the header alone, then the
// whole image. For headerless raw files the first five bytes give the frame layout the caller
// would set (width and height low bytes, bit depth, header size, channels).

#include "FileIo/ZRImgInfo.h"
#include "ImageInput/ImgReader.h"
#include "foundation/ErrorValue.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstring>

namespace
{
void prepare(ImgReader& reader, const uint8_t* layout, bool raw)
{
#ifdef FUZZ_IMAGE_STWO
    reader.setDecodeMethod(ImgReader::DECODE_STWO_DPX);
#endif
    if (raw)
        reader.setRawImageData(1 + layout[0], 1 + layout[1], layout[2], layout[3], layout[4] % 5);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const bool raw = std::strcmp(FUZZ_IMAGE_EXT, "raw") == 0;
    uint8_t layout[5] = {0, 0, 0, 0, 0};
    if (raw)
    {
        if (size < sizeof(layout))
            return 0;
        std::memcpy(layout, data, sizeof(layout));
        data += sizeof(layout);
        size -= sizeof(layout);
    }
    const std::string path = fuzz::writeScratch(std::string("frame.") + FUZZ_IMAGE_EXT, data, size);
    Kivo::Memory::StandardMemAllocator allocator;
    for (bool headerOnly : {true, false})
    {
        ImgReader reader;
        prepare(reader, layout, raw);
        try
        {
            (void)reader.readBasedOnfileExt(path, FUZZ_IMAGE_EXT, headerOnly, Ravell::Alignment(), allocator);
        }
        catch (const ErrorValue&)
        {
        }
        reader.closeFileHandler();
    }
    return 0;
}
