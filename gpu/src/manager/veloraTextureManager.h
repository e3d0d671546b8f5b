/*
 * Offers the device a place to report textures as they come and go. Neither call takes ownership,
 * so the caller still has to delete the texture.
 */
#ifndef GPU_MANAGER_VELORATEXTUREMANAGER_H
#define GPU_MANAGER_VELORATEXTUREMANAGER_H

#include "foundation/ErrorValue.h"
#include "gpu/src/manager/veloraManager.h"

#include <vector>

namespace velora
{
class Texture;
class TextureStorage;
} // namespace velora

// The device's registry of textures (reporting only).
class veloraTextureManager : public veloraManager
{
public:
    explicit veloraTextureManager(velora::Gpu& gpu) : veloraManager(gpu) {}
    virtual ~veloraTextureManager() {}
    virtual ErrorValue create();

    // Reads the texture's id, so call it once the id is assigned.
    void add(velora::Texture* texture);
    void remove(velora::Texture* texture);
    void printStatistic();

private:
    std::vector<velora::TextureStorage*> textures;
};

#endif
