#ifndef GPUNODES_OUTPUTTEXTURE_H
#define GPUNODES_OUTPUTTEXTURE_H

namespace velora
{
class Gpu;
class Texture;
} // namespace velora

// Makes `output` a texture of the input's width, height, plane count and formats on `gpu`,
// keeping it while those three stay: a change of pixel format alone keeps it too. A replaced
// texture lives on while an out port or a later node still holds it. Throws ErrorValue.
void fitOutputTexture(velora::Gpu& gpu, velora::Texture& output, velora::Texture& input);

#endif
