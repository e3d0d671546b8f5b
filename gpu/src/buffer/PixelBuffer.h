#ifndef GPU_BUFFER_PIXELBUFFER_H
#define GPU_BUFFER_PIXELBUFFER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"

namespace velora
{
class Texture;
class TextureStorage;

// A pack (read) or unpack (write) buffer sized for one texture. It refers to the texture's shared
// storage, which owns it and so outlives it, never to a handle that may go first.
class PixelBufferStorage : public veloraManagedStorage
{
public:
    PixelBufferStorage();
    virtual ~PixelBufferStorage();

    unsigned int id;
    bool created;
    int kind;
    unsigned int target;
    TextureStorage* texture;
};

class PixelBuffer : public GpuProperty, public BindableProperty, public veloraStorageProperty<PixelBufferStorage>
{
public:
    enum eType
    {
        READ = 0,
        WRITE = 1
    };

    explicit PixelBuffer(Gpu& gpu);
    virtual ~PixelBuffer() {}

    virtual ErrorValue create(Texture* texture, eType kind);

    bool isValid() const;
    unsigned int id() const { return c_pb_storage()->id; }
    TextureStorage* texture() { return pb_storage()->texture; }
    PixelBufferStorage* pb_storage() { return veloraStorageProperty<PixelBufferStorage>::storage(); }
    const PixelBufferStorage* c_pb_storage() const { return veloraStorageProperty<PixelBufferStorage>::c_storage(); }

    virtual ErrorValue doBind(int unit);
    virtual ErrorValue doUnbind(int unit);
};
} // namespace velora

#endif
