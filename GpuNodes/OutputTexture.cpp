#include "GpuNodes/OutputTexture.h"

#include "gpu/src/texture/Texture.h"

void fitOutputTexture(velora::Gpu& gpu, velora::Texture& output, velora::Texture& input)
{
    if (output.isValid() && output.width() == input.width() && output.height() == input.height() &&
        output.planes() == input.planes())
        return;
    // A new handle rather than re-creating the old storage, which others may still hold.
    output = velora::Texture(gpu);
    ErrorValue e = output.create(input.width(), input.height(), input);
    if (e.isError())
        throw e;
}
