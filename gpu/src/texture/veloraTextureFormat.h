#ifndef GPU_TEXTURE_VELORATEXTUREFORMAT_H
#define GPU_TEXTURE_VELORATEXTUREFORMAT_H

#include "foundation/ErrorValue.h"

#include <string>

// How the GPU stores the texels of a texture.
class veloraTextureInternalFormat
{
public:
    veloraTextureInternalFormat() : mFormat(0), mPlanes(0) {}
    virtual ~veloraTextureInternalFormat() {}

    ErrorValue chooseFormat(int planes, int bitsPerColor);
    ErrorValue chooseCustomFormat(int format);

    int format() const { return mFormat; }
    int planes() const { return mPlanes; }
    int pixelSizeInBytes() const;
    std::string formatStr() const;

private:
    int mFormat;
    int mPlanes;
};

// Pixel layout and data type of the CPU-side data filling or receiving a texture.
class veloraTextureExternalFormat
{
public:
    veloraTextureExternalFormat() : mFormat(0), mType(0) {}
    virtual ~veloraTextureExternalFormat() {}

    ErrorValue chooseFormat(int planes, int bitsPerColor);
    ErrorValue chooseCustomFormat(unsigned int format, unsigned int type);

    unsigned int format() const { return mFormat; }
    unsigned int type() const { return mType; }
    int pixelSizeInBytes() const;
    std::string formatStr() const;
    std::string typeStr() const;

private:
    unsigned int mFormat;
    unsigned int mType;
};

#endif
