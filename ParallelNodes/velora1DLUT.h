#ifndef PARALLELNODES_VELORA1DLUT_H
#define PARALLELNODES_VELORA1DLUT_H

#include <string>

#include "gpu/src/texture/Texture.h"

// A 16-bit look-up table of 65536 entries kept in a 256 x 256 rectangle texture of one 16-bit
// channel: entry i sits in column i % 256 of row i / 256.
class velora1DLUT : public velora::Texture
{
public:
    explicit velora1DLUT(velora::Gpu& gpu);
    ~velora1DLUT() override;

    using velora::Texture::create;
    virtual ErrorValue create();

    // Uploads 65536 entries in table order.
    ErrorValue setData(const unsigned short* data);
    // Reads one decimal value per line; lines that are missing keep the identity.
    ErrorValue load(const std::string& path);
    // The GLSL statement that looks up `coordinate` (a 16-bit value divided by 256) into `result`.
    std::string fragmentCode(const std::string& coordinate, const std::string& result);
};

#endif
