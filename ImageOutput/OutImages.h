#ifndef IMAGEOUTPUT_OUTIMAGES_H
#define IMAGEOUTPUT_OUTIMAGES_H

#include <map>
#include <string>

#include "OstraIP/OstraImg.h"
#include "foundation/MetaData/MetaDataMap.h"

// One frame's images under their names ("node.port"); the entries share the planes of the images
// that were set.
class OutImages
{
public:
    OutImages();
    virtual ~OutImages();

    // An image without planes is ignored.
    void setImg(std::string name, const Ravell::img<unsigned short>& image, const MetaDataMap& metaData);
    // The stored entry, or an empty image and empty metadata for a name that is not stored.
    const Ravell::img<unsigned short>& getImg(const std::string& name) const;
    const MetaDataMap& getMetaData(const std::string& name) const;

    // The preview must have one plane without row offset; otherwise it is emptied, its bit mode
    // becomes 0 and the error is logged and thrown.
    void setThumbnailImg(Ravell::img<unsigned int>& image, int bitMode);
    Ravell::img<unsigned int> getThumbnailImg() const;
    int getThumbnailBitmode() const { return m_previewBitMode; }
    // 1 for bit mode 5551, else 0.
    int getThumbnailImgFormat() const { return m_previewBitMode == 5551 ? 1 : 0; }

private:
    std::map<std::string, Ravell::img<unsigned short>> m_images;
    std::map<std::string, MetaDataMap> m_metaData;
    Ravell::img<unsigned short> m_emptyImage;
    MetaDataMap m_emptyMetaData;
    Ravell::img<unsigned int> m_preview;
    int m_previewBitMode;
};

#endif
