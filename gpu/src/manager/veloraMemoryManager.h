#ifndef GPU_MANAGER_VELORAMEMORYMANAGER_H
#define GPU_MANAGER_VELORAMEMORYMANAGER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/manager/veloraManager.h"

namespace velora
{
class Texture;
}
class veloraTextureInternalFormat;
class veloraTextureExternalFormat;

// Moves image data between CPU memory and textures through pixel buffers.
class veloraMemoryManager : public veloraManager
{
public:
    enum eMapping
    {
        READ = 0,
        WRITE = 1
    };

    explicit veloraMemoryManager(velora::Gpu& gpu) : veloraManager(gpu) {}
    virtual ~veloraMemoryManager() {}
    virtual ErrorValue create();

    // Replaces the texture's whole image with packed rows in its external format.
    ErrorValue copyDataToTexture(velora::Texture& texture, const void* data);

    // Map/unmap protocol: callers mapping from several threads hold velora::Gpu::mutex() across both.
    ErrorValue map(velora::Texture& texture, void*& pointer, eMapping mapping);
    ErrorValue map(velora::Texture& texture, void*& pointer, eMapping mapping,
                   const veloraTextureExternalFormat& external);
    ErrorValue unmap(velora::Texture& texture, eMapping mapping);
    ErrorValue unmap(velora::Texture& texture, eMapping mapping, const veloraTextureInternalFormat& internal,
                     const veloraTextureExternalFormat& external);
};

#endif
