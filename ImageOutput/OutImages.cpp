#include "ImageOutput/OutImages.h"

#include "foundation/ErrorObject.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

OutImages::OutImages() : m_previewBitMode(5551) {}

OutImages::~OutImages() {}

void OutImages::setImg(std::string name, const Ravell::img<unsigned short>& image, const MetaDataMap& metaData)
{
    if (image.m_dc == 0 || image.m_planes.empty())
        return;
    m_images[name].map(image);
    MetaDataMap& stored = m_metaData[name];
    stored.clear();
    stored.merge(metaData);
}

const Ravell::img<unsigned short>& OutImages::getImg(const std::string& name) const
{
    auto it = m_images.find(name);
    return it == m_images.end() ? m_emptyImage : it->second;
}

const MetaDataMap& OutImages::getMetaData(const std::string& name) const
{
    auto it = m_metaData.find(name);
    return it == m_metaData.end() ? m_emptyMetaData : it->second;
}

void OutImages::setThumbnailImg(Ravell::img<unsigned int>& image, int bitMode)
{
    ErrorValue error;
    if (image.m_dc != 1 || image.m_planes.size() != 1)
        error.setError("Preview image must not have %ld color channel but 1.", static_cast<long>(image.m_dc));
    else if (image.m_planes[0].Offs() != 0)
        error.setError("Preview image image must not have an offset.");
    if (!error.isError())
    {
        m_preview.map(image);
        m_previewBitMode = bitMode;
        return;
    }
    m_preview.adjust(0, 0, 0, Ravell::Alignment(), Kivo::Memory::StandardMemAllocator());
    m_previewBitMode = 0;
    error.propagate("Internal error: OutImages::setThumbnail() failed.");
    ErrorObject(0, "OutImages").logError("%s", error.getMsg().c_str());
    throw error;
}

Ravell::img<unsigned int> OutImages::getThumbnailImg() const
{
    return m_preview;
}
