#include "RenderOutput/ImageRenderOutput.h"

ImageRenderOutput::ImageRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                                     Ravell::img<unsigned short> image, const MetaDataMap& metaData)
    : RenderOutput(nodeId, outPortName, DataType(DataType::Image), metaData), m_image(image)
{
}

ImageRenderOutput::~ImageRenderOutput() {}
