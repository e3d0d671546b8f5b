#ifndef GPU_BUFFER_FRAMEBUFFER_H
#define GPU_BUFFER_FRAMEBUFFER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/property/BindableProperty.h"
#include "gpu/src/property/GpuProperty.h"
#include "gpu/src/property/veloraStorageProperty.h"

#include <vector>

namespace velora
{
class Texture;

// The GL frame buffer object; its name is made with the storage (needs a current context).
class FrameBufferStorage : public veloraManagedStorage
{
public:
    FrameBufferStorage();
    virtual ~FrameBufferStorage();

    unsigned int id;
    bool created;
    unsigned int attachmentLimit;
    int textureCount;
    int width;
    int height;
};

// Makes textures a render target: one unit is one pixel, y = 0 is the top row.
class FrameBuffer : public GpuProperty, public BindableProperty, public veloraStorageProperty<FrameBufferStorage>
{
public:
    static const unsigned int colorAttachmentUnits[16];

    explicit FrameBuffer(Gpu& gpu);
    virtual ~FrameBuffer() {}

    virtual ErrorValue create(Texture* texture);
    virtual ErrorValue create(std::vector<Texture*> textures);

    bool isValid() const;
    unsigned int id() const { return c_fb_storage()->id; }
    FrameBufferStorage* fb_storage() { return veloraStorageProperty<FrameBufferStorage>::storage(); }
    const FrameBufferStorage* c_fb_storage() const { return veloraStorageProperty<FrameBufferStorage>::c_storage(); }

    virtual ErrorValue doBind(int unit);
    virtual ErrorValue doUnbind(int unit);
};
} // namespace velora

#endif
