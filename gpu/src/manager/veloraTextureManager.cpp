/*
 * Logs texture events to standard output and changes nothing in the textures passed in.
 */
#include "gpu/src/manager/veloraTextureManager.h"

#include "gpu/src/texture/Texture.h"

#include <cstdio>

ErrorValue veloraTextureManager::create()
{
    return ErrorValue();
}

void veloraTextureManager::add(velora::Texture* texture)
{
    // A null texture is accepted and logged as id 0.
    printf("velora::TextureManager::add - Added texture (id %u)\n", texture ? texture->id() : 0u);
    // Flushed at once, so the line appears in order even when output goes to a buffered pipe or
    // file.
    fflush(stdout);
}

void veloraTextureManager::remove(velora::Texture* texture)
{
    // Textures are never registered, so every texture is unknown here.
    printf("velora::TextureManager::remove - Unknown texture (id %d)\n", texture ? static_cast<int>(texture->id()) : 0);
    fflush(stdout);
}

void veloraTextureManager::printStatistic()
{
    // The cast matches %d, as size_t may be wider than int.
    printf("The texture manager still has %d textures:\n", static_cast<int>(textures.size()));
    fflush(stdout);
}
