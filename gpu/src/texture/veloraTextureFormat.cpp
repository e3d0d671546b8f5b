/*
 * Maps a colour plane count and bit depth to OpenGL constants, for the format a texture is stored
 * in and for the layout of its pixels in CPU memory. Both chooseFormat methods round the depth to
 * whole bytes first, so equal arguments give a matching pair. The size and text methods then
 * derive their answers from the stored constants alone. Failures are returned as ErrorValue, not
 * thrown.
 */
#include "gpu/src/texture/veloraTextureFormat.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace
{
int bytesPerColor(int bitsPerColor)
{
    // Rounds up to whole bytes and keeps the result within 1 to 4: 10 bits need 2 bytes, 0 bits
    // still count as 1 and 64 bits are cut to 4.
    int bytes = static_cast<int>(std::ceil(static_cast<float>(bitsPerColor) / 8.0f));
    return std::max(std::min(bytes, 4), 1);
}

const char* const kPlaneCountText = "Unhandled color plane count (color planes: %d, bytes per color: %d)";
const char* const kBytesText = "Unhandled bytes per color (color planes: %d, bytes per color: %d)";
} // namespace

ErrorValue veloraTextureInternalFormat::chooseFormat(int planes, int bitsPerColor)
{
    ErrorValue result;
    mPlanes = planes;
    int bytes = bytesPerColor(bitsPerColor);
    // Rows stand for 1, 3 and 4 planes, columns for 1 to 4 bytes per colour. The zeros in the
    // third column are never used, because 3 bytes are rejected before the lookup.
    static const int table[3][4] = {
        {GL_RED, GL_R16, 0, GL_LUMINANCE32F_ARB},
        {GL_RGB8, GL_RGB16, 0, GL_RGB32F_ARB},
        {GL_RGBA8, GL_RGBA16, 0, GL_RGBA32F_ARB},
    };
    // An unsupported plane count becomes -1 and must be caught before the table is indexed. On
    // failure mFormat keeps its old value, though mPlanes has already changed.
    int row = planes == 1 ? 0 : planes == 3 ? 1 : planes == 4 ? 2 : -1;
    if (row < 0)
        result = ErrorValue(kPlaneCountText, planes, bytes);
    else if (bytes == 3)
        result = ErrorValue(kBytesText, planes, bytes);
    else
        mFormat = table[row][bytes - 1];
    return result.propagate("Error choosing internal pixel format.");
}

ErrorValue veloraTextureInternalFormat::chooseCustomFormat(int format)
{
    // The constant is taken without a check, and mPlanes keeps its earlier value.
    mFormat = format;
    return ErrorValue();
}

int veloraTextureInternalFormat::pixelSizeInBytes() const
{
    // The size is channels times bytes per channel, so GL_RGB16 takes 3 x 2 = 6. GL_RED has no
    // case of its own and gets its single byte from the default.
    switch (mFormat)
    {
        case GL_INTENSITY16:
        case GL_R16:
            return 2;
        case GL_RGB8:
            return 3;
        case GL_RGB16:
        case GL_RGB16F_ARB:
            return 6;
        case GL_RGBA8:
        case GL_INTENSITY32F_ARB:
            return 4;
        case GL_RGBA16:
        case GL_RGBA16F_ARB:
            return 8;
        case GL_RGB32F_ARB:
            return 12;
        case GL_RGBA32F_ARB:
            return 16;
        default:
            return 1;
    }
}

std::string veloraTextureInternalFormat::formatStr() const
{
    // These texts are for messages: Texture::create prints them in its log line and names the
    // rejected format with them.
    switch (mFormat)
    {
        case GL_RED:
            return "1-Channel 8-Bit int";
        case GL_R16:
            return "1-Channel 16-Bit int";
        case GL_INTENSITY8:
            return "Intensity 8-Bit int";
        case GL_INTENSITY16:
            return "Intensity 16-Bit int";
        case GL_INTENSITY32F_ARB:
            return "Intensity 32-Bit float";
        case GL_LUMINANCE16F_ARB:
            return "Luminance 16-Bit float";
        case GL_RGB8:
            return "RGB 8-Bit int";
        case GL_RGB16:
            return "RGB 16-Bit int";
        case GL_RGB16F_ARB:
            return "RGB 16-Bit float";
        case GL_RGB32F_ARB:
            return "RGB 32-Bit float";
        case GL_RGBA8:
            return "RGBA 8-Bit int";
        case GL_RGBA16:
            return "RGBA 16-Bit int";
        case GL_RGBA16F_ARB:
            return "RGBA 16-Bit float";
        case GL_RGBA32F_ARB:
            return "RGBA 32-Bit float";
        default:
            return "Unknown";
    }
}

ErrorValue veloraTextureExternalFormat::chooseFormat(int planes, int bitsPerColor)
{
    ErrorValue result;
    int bytes = bytesPerColor(bitsPerColor);
    // Layout and component type are chosen independently, so 3 planes at 16 bits give GL_RGB with
    // GL_UNSIGNED_SHORT. One of the two may already have been set when the other fails.
    switch (planes)
    {
        case 1:
            mFormat = GL_RED;
            break;
        case 3:
            mFormat = GL_RGB;
            break;
        case 4:
            mFormat = GL_RGBA;
            break;
        default:
            result = ErrorValue(kPlaneCountText, planes, bytes);
            break;
    }
    switch (bytes)
    {
        case 1:
            mType = GL_UNSIGNED_BYTE;
            break;
        case 2:
            mType = GL_UNSIGNED_SHORT;
            break;
        case 4:
            mType = GL_FLOAT;
            break;
        default:
            // If the plane count was bad as well, this error replaces the earlier one. Only a
            // depth of 3 bytes gets here, as bytesPerColor returns 1 to 4.
            result = ErrorValue(kBytesText, planes, bytes);
            break;
    }
    return result.propagate("Error choosing external pixel format.");
}

ErrorValue veloraTextureExternalFormat::chooseCustomFormat(unsigned int format, unsigned int type)
{
    // Both values are stored unchecked, so the caller must pass a format and type that GL accepts
    // together.
    mFormat = format;
    mType = type;
    return ErrorValue();
}

int veloraTextureExternalFormat::pixelSizeInBytes() const
{
    // Components times bytes per component: GL_BGRA with GL_UNSIGNED_SHORT is 4 x 2 = 8, GL_RGB
    // with GL_FLOAT is 3 x 4 = 12. Formats not listed count as one component and types not listed
    // as one byte. Texture::sizeInBytes multiplies this by the texel count.
    int components = 1;
    if (mFormat == GL_RGB)
        components = 3;
    else if (mFormat == GL_RGBA || mFormat == GL_BGRA)
        components = 4;
    int size = 1;
    if (mType == GL_UNSIGNED_SHORT || mType == GL_HALF_FLOAT_ARB)
        size = 2;
    else if (mType == GL_UNSIGNED_INT || mType == GL_FLOAT)
        size = 4;
    return components * size;
}

std::string veloraTextureExternalFormat::formatStr() const
{
    switch (mFormat)
    {
        case GL_RED:
            return "R";
        case GL_GREEN:
            return "G";
        case GL_BLUE:
            return "B";
        case GL_RGB:
            return "RGB";
        case GL_RGBA:
            return "RGBA";
        case GL_LUMINANCE:
            return "Luminance";
        case GL_BGRA:
            return "BGRA";
        default:
            return "Unknown";
    }
}

std::string veloraTextureExternalFormat::typeStr() const
{
    // Covers the component type only; Texture prints it next to formatStr, as in "RGBA unsigned
    // short".
    switch (mType)
    {
        case GL_UNSIGNED_BYTE:
            return "unsigned byte";
        case GL_UNSIGNED_SHORT:
            return "unsigned short";
        case GL_UNSIGNED_INT:
            return "unsigned int";
        case GL_FLOAT:
            return "float";
        case GL_HALF_FLOAT_ARB:
            return "half float";
        default:
            return "Unknown";
    }
}
