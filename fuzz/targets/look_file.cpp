// Camera look files: the input is the XML text, read from memory and from a file.

#include "fuzz/FuzzSupport.h"
#include "gui/toolkit/NorvaLookFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const std::string text(reinterpret_cast<const char*>(data), size);
    {
        NorvaLookFile look;
        if (!look.setXML(text).isError())
            (void)look.createXmlStringFromData();
    }
    {
        const std::string path = fuzz::writeScratch("look.xml", data, size);
        NorvaLookFile look;
        if (!look.loadXMLFile(path).isError())
        {
            int rows = 0;
            int cols = 0;
            (void)look.getLookLut(rows, cols);
        }
    }
    return 0;
}
