#include "ParallelNodes/velora1DLUT.h"

#include <GL/glew.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

#include "gpu/src/Gpu.h"
#include "gpu/src/manager/veloraMemoryManager.h"

velora1DLUT::velora1DLUT(velora::Gpu& gpu) : velora::Texture(gpu) {}

velora1DLUT::~velora1DLUT() {}

ErrorValue velora1DLUT::create()
{
    ErrorValue e = velora::Texture::create(256, 256, 1, GL_TEXTURE_RECTANGLE_ARB, GL_NEAREST, GL_NEAREST,
                                           GL_CLAMP_TO_EDGE, GL_CLAMP_TO_EDGE);
    return e.propagate("Error creating 1d lut.");
}

ErrorValue velora1DLUT::setData(const unsigned short* data)
{
    return gpu().memoryManager()->copyDataToTexture(*this, data);
}

ErrorValue velora1DLUT::load(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        ErrorValue e("LUT file not found '%s'.", path.c_str());
        return e.propagate("Failed to load 1D LUT file %s.", path.c_str());
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    file.close();

    std::vector<unsigned short> table(65536);
    for (size_t i = 0; i < table.size(); ++i)
        table[i] = static_cast<unsigned short>(i);

    size_t start = 0;
    for (size_t k = 0; k < table.size(); ++k)
    {
        const size_t lf = text.find('\n', start);
        size_t end = lf == std::string::npos ? text.size() : lf;
        // Only a carriage return before the line feed is dropped; LF-only lines keep their last digit.
        if (lf != std::string::npos && end > start && text[end - 1] == '\r')
            --end;
        const std::string line = text.substr(start, end - start);
        table[k] = static_cast<unsigned short>(strtol(line.c_str(), nullptr, 10));
        if (lf == std::string::npos)
            break;
        start = lf + 1;
    }

    ErrorValue e = setData(table.data());
    return e.propagate("Failed to load 1D LUT file %s.", path.c_str());
}

// Samples the texel centre of entry i = floor(v * 256 + 0.5): column i mod 256, row i / 256, each
// plus one half, so that every one of the 65536 codes finds its own entry.
std::string velora1DLUT::fragmentCode(const std::string& coordinate, const std::string& result)
{
    const std::string index = "floor((" + coordinate + ") * 256.0 + 0.5)";
    return result + " = texture2DRect(" + uniformName() + ", vec2(mod(" + index + ", 256.0) + 0.5, floor(" + index +
           " / 256.0) + 0.5)).r;";
}
