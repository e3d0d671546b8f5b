#ifndef RENDEROUTPUT_IMAGERENDEROUTPUT_H
#define RENDEROUTPUT_IMAGERENDEROUTPUT_H

#include "OstraIP/OstraImg.h"
#include "RenderOutput/RenderOutput.h"

// An image result; its planes share the out port's pixel memory.
class ImageRenderOutput : public RenderOutput
{
public:
    ImageRenderOutput(const ElementIdHashedString& nodeId, const std::string& outPortName,
                      Ravell::img<unsigned short> image, const MetaDataMap& metaData);
    ~ImageRenderOutput() override;

    Ravell::img<unsigned short>& getImg() { return m_image; }

private:
    Ravell::img<unsigned short> m_image;
};

#endif
