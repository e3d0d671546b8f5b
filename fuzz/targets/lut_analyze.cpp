// LUT dimension analysis: channel count and depth of a table text held in memory, and of a file
// in any of its forms (text, XML, look XML).

#include "fuzz/FuzzSupport.h"
#include "lut/ZRlut.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    ZRlut<unsigned short> lut;
    int channels = 0;
    int depth = 0;
    (void)lut.analyzeLut(&channels, &depth, text);
    (void)lut.analyzeLut(&channels, &depth, reinterpret_cast<const char*>(data), static_cast<int>(size));
    const std::string path = fuzz::writeScratch("table.lut", data, size);
    (void)lut.analyzeLutFile(&channels, &depth, path);
    return 0;
}
