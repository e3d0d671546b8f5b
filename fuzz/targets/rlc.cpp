// Run-length-coded masks: the file is read, its size taken from the header and, for a size a
// test machine can hold, decoded into an image of that size and coded again.

#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraRLC.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string path = fuzz::writeScratch("mask.rlc", data, size);
    Ravell::RunLenghtCode code;
    if (code.Read(path).isError())
        return 0;
    SInt rows = 0;
    SInt cols = 0;
    if (code.Info(rows, cols).isError())
        return 0;
    // A few records may describe a large mask legitimately; the harness only decodes what fits.
    if (rows <= 0 || cols <= 0 || rows * cols > (1L << 24))
        return 0;
    Kivo::Memory::StandardMemAllocator alloc;
    Ravell::matrix<unsigned char> image(rows, cols, Ravell::Alignment(), alloc);
    if (code.Decode(image).isError())
        return 0;
    Ravell::RunLenghtCode again;
    (void)again.Encode(image);
    return 0;
}
