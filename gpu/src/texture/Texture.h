#ifndef GPU_TEXTURE_TEXTURE_H
#define GPU_TEXTURE_TEXTURE_H

#include "foundation/ErrorValue.h"
#include "gpu/src/Tuple.h"
#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"
#include "gpu/src/shapes/PointGrid.h"
#include "gpu/src/texture/veloraTextureFormat.h"

#include <string>

namespace velora
{
class FrameBuffer;
class PixelBuffer;

// The GL texture shared by all copies of a texture handle, with its lazily made buffers.
class TextureStorage : public veloraManagedStorage
{
public:
    explicit TextureStorage(Gpu& gpu);
    virtual ~TextureStorage();

    bool created;
    Tuple2<int> size;
    int planes;
    unsigned int id;
    unsigned int target;
    veloraTextureInternalFormat internalFormat;
    veloraTextureExternalFormat externalFormat;
    FrameBuffer* frameBuffer;
    PixelBuffer* writePixelBuffer;
    PixelBuffer* readPixelBuffer;
    PointGrid pointGrid;
};

// Handle of one OpenGL texture; copies share the storage and the bind state.
class Texture : public GpuProperty, public BindableProperty, public veloraStorageProperty<TextureStorage>
{
public:
    enum eMirror
    {
        MirrorNone = 0,
        MirrorHorizontal = 1,
        MirrorVertical = 2,
        MirrorBoth = 3
    };

    // Unit index to GL texture unit; units 0 to 14 are usable, entry 15 is 0.
    static const unsigned int bindSlots[16];

    explicit Texture(Gpu& gpu);
    Texture(const Texture& other) = default;
    Texture& operator=(const Texture& other) = default;
    virtual ~Texture();

    virtual ErrorValue create(int width, int height, int planes, unsigned int target, unsigned int minFilter,
                              unsigned int magFilter, unsigned int wrapS, unsigned int wrapT);
    virtual ErrorValue create(int width, int height, veloraTextureInternalFormat& internal,
                              veloraTextureExternalFormat& external, unsigned int target, unsigned int minFilter,
                              unsigned int magFilter, unsigned int wrapS, unsigned int wrapT);
    virtual ErrorValue create(int width, int height, Texture& other);

    bool isValid() const;
    unsigned int id() const { return c_tex_storage()->id; }
    unsigned int textureType() const { return c_tex_storage()->target; }
    int planes() const { return c_tex_storage()->planes; }
    int width() const { return c_tex_storage()->size.x; }
    int height() const { return c_tex_storage()->size.y; }
    veloraTextureInternalFormat& internalFormat() { return tex_storage()->internalFormat; }
    veloraTextureExternalFormat& externalFormat() { return tex_storage()->externalFormat; }
    const veloraTextureInternalFormat& internalFormat() const { return c_tex_storage()->internalFormat; }
    const veloraTextureExternalFormat& externalFormat() const { return c_tex_storage()->externalFormat; }
    TextureStorage* tex_storage() { return veloraStorageProperty<TextureStorage>::storage(); }
    const TextureStorage* c_tex_storage() const { return veloraStorageProperty<TextureStorage>::c_storage(); }

    int uuid() const;
    std::string uniformName() const;
    size_t sizeInBytes() const;
    std::string debug_str() const;
    std::string textureTypeStr() const;

    ErrorValue render(int unit, eMirror mirror);
    ErrorValue renderStretched(int unit, float width, float height, eMirror mirror);
    ErrorValue renderPointGrid(int unit, int step);

    // Made on first request and kept with the storage; throw ErrorValue when creation fails.
    FrameBuffer* frameBuffer();
    PixelBuffer* readPixelBuffer();
    PixelBuffer* writePixelBuffer();

    // A new texture of the given size holding this image, drawn on the GPU; throws ErrorValue.
    Texture rescaleLinear(int width, int height);
    Texture copy();
    // One texel as RGBA; never throws, errors are printed and the partial result returned.
    Tuple4<int> getPixel(int x, int y);

    // Fills the whole texture from packed CPU rows in its external format.
    ErrorValue downloadData(const void* data);

    virtual ErrorValue doBind(int unit);
    virtual ErrorValue doUnbind(int unit);
};
} // namespace velora

#endif
