#include "RenderOutput/TextureRenderOutput.h"

TextureRenderOutput::TextureRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                         velora::Texture& texture, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Texture), metaData), m_texture(texture)
{
}

TextureRenderOutput::~TextureRenderOutput() {}
