#ifndef RENDEROUTPUT_TEXTURERENDEROUTPUT_H
#define RENDEROUTPUT_TEXTURERENDEROUTPUT_H

#include "RenderOutput/RenderOutput.h"
#include "gpu/src/texture/Texture.h"

// A texture result: a handle that shares the port's GL texture storage.
class TextureRenderOutput : public RenderOutput
{
public:
    TextureRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName, velora::Texture& texture,
                        const MetaDataMap& metaData);
    ~TextureRenderOutput() override;

    velora::Texture& getTexture() { return m_texture; }

private:
    velora::Texture m_texture;
};

#endif
