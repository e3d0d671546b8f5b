#include "FileIo/OstraImgWriteOp.h"

#include <boost/any.hpp>
#include <boost/shared_ptr.hpp>

#include "foundation/MetaData/MetaDataMap.h"

namespace Ravell
{
template <class T>
OstraImgWriteOp<T>::OstraImgWriteOp(img<T>& image, MemBlockFileAccessor* accessor)
    : ImgFileSystemOp<T, MemBlockFileAccessor>(&image, accessor), appendExtension(true), forcedChannels(0)
{
}

template <class T>
OstraImgWriteOp<T>::~OstraImgWriteOp()
{
}

template <class T>
void OstraImgWriteOp<T>::forceColorChannels(unsigned int channels)
{
    forcedChannels = channels;
}

template <class T>
void OstraImgWriteOp<T>::setConversion(long, unsigned short*, unsigned short*, unsigned short*, unsigned short*)
{
}

template <class T>
void OstraImgWriteOp<T>::setBitDepth(long)
{
}

template <class T>
void OstraImgWriteOp<T>::extractFromMetaData(const MetaDataMap&)
{
}

template <class T>
std::string OstraImgWriteOp<T>::checkFileName(const std::string& fileName) const
{
    const std::string suffix = std::string(".") + getFileExtension();
    const bool hasSuffix = fileName.size() >= suffix.size() &&
                           fileName.compare(fileName.size() - suffix.size(), suffix.size(), suffix) == 0;
    if (hasSuffix || !appendExtension)
        return fileName;
    return fileName + suffix;
}

template <class T>
void OstraImgWriteOp<T>::setMetaData(const MetaDataMap& map)
{
    if (map.count("ImageMetaData") > 0)
    {
        // An entry holding no record, or a value of another type, leaves the metadata as it was.
        const boost::any value = map.get("ImageMetaData").datum();
        const boost::shared_ptr<ImageMetaData>* record = boost::any_cast<boost::shared_ptr<ImageMetaData>>(&value);
        if (record && *record)
            metaData = **record;
    }
    extractFromMetaData(map);
}

template class OstraImgWriteOp<unsigned short>;
} // namespace Ravell
