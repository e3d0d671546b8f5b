// LUT files in every form, and a tone map's table file as a list of values: the first byte picks
// (low three bits) the form the caller names (text, binary, automatic, XML, look XML), whether the
// table is sized from the file, the element type and, for the automatic form, a binary file name;
// the rest is the file.

#include "fuzz/FuzzSupport.h"
#include "lut/LookTableSize.h"
#include "lut/ZRlut.h"

#include <cstdint>

namespace
{
template <typename T>
void readAs(const std::string& path, int form, bool autoAdjust)
{
    ZRlut<T> lut(3, 256);
    lut.alloc(true);
    try
    {
        (void)lut.readFileFromDisk(path, static_cast<typename ZRlut<T>::ZRLutFiletype_t>(form), autoAdjust);
    }
    catch (const ErrorValue&)
    {
        // sizing from the file reports its failures by throwing
    }
    std::string text;
    if (!lut.empty() && lut.getDepth() * lut.getNoOfChan() <= 65536)
        (void)lut.writeToString(text, false);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    if (size < 1)
        return 0;
    const uint8_t mode = data[0];
    const int form = (mode & 0x07) % 5;
    const bool autoAdjust = (mode & 0x08) != 0;
    const bool binaryName = (mode & 0x10) != 0;
    const std::string path = fuzz::writeScratch(binaryName ? "table.binlut" : "table.lut", data + 1, size - 1);
    // The size rule of a tone map's table reads no further than its limits; a file within them is
    // then read whole as a list of values.
    if (!LookTableSize::fileRefusal(path).isError())
    {
        ZRlut<unsigned short> list(0, 0);
        (void)LookTableSize::readValueList(std::string(reinterpret_cast<const char*>(data + 1), size - 1), list);
    }
    if (mode & 0x20)
        readAs<float>(path, form, autoAdjust);
    else
        readAs<unsigned short>(path, form, autoAdjust);
    return 0;
}
