// The reader facade's type detection: a file of unknown type is probed by its magic number and
// read by the type found, and its header is probed on its own.

#include "FileIo/ZRImgInfo.h"
#include "ImageInput/ImgReader.h"
#include "foundation/ErrorValue.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string path = fuzz::writeScratch("frame.img", data, size);
    Kivo::Memory::StandardMemAllocator allocator;
    {
        ImgReader reader;
        try
        {
            (void)reader.readImage(path, ImgReader::READ_BY_MAGIC, 0, Ravell::Alignment(), allocator);
        }
        catch (const ErrorValue&)
        {
        }
        reader.closeFileHandler();
    }
    {
        ImgReader reader;
        Kivo::Beam::ZRImgInfo info;
        (void)reader.readHeader(path, &info, Ravell::Alignment(), allocator);
        reader.closeFileHandler();
    }
    return 0;
}
