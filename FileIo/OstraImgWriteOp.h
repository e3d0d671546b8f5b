#ifndef FILEIO_OSTRAIMGWRITEOP_H
#define FILEIO_OSTRAIMGWRITEOP_H

#include <string>

#include "FileIo/ImageMetaData.h"
#include "FileIo/ImgOp.h"
#include "foundation/ErrorValue.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"

class MetaDataMap;

namespace Ravell
{
// Writes one multi-plane image to one file per write call, in the format of the member class.
template <class T>
class OstraImgWriteOp : public ImgFileSystemOp<T, MemBlockFileAccessor>
{
public:
    OstraImgWriteOp(img<T>& image, MemBlockFileAccessor* accessor);
    ~OstraImgWriteOp() override;

    virtual const char* getFileExtension() const = 0;
    virtual std::string getFormatString() const = 0;
    // Writes the current image under checkFileName(fileName); never throws.
    virtual ErrorValue write(const std::string& fileName) = 0;
    // 0 writes all planes; n > 0 at most n.
    virtual void forceColorChannels(unsigned int channels);
    // Bit shift (0 or 6) of the 10-bit code inside the samples and the conversion LUTs of 65536 entries.
    virtual void setConversion(long bitShift, unsigned short* lutR, unsigned short* lutG, unsigned short* lutB,
                               unsigned short* lutA);
    virtual void setBitDepth(long bits);
    virtual void extractFromMetaData(const MetaDataMap& map);

    // The name with "." + extension appended when it does not end so and appendExtension is set.
    std::string checkFileName(const std::string& fileName) const;
    // Copies the "ImageMetaData" record of the map, then calls extractFromMetaData.
    void setMetaData(const MetaDataMap& map);

    ImageMetaData metaData;
    bool appendExtension;
    unsigned int forcedChannels;
};

extern template class OstraImgWriteOp<unsigned short>;
} // namespace Ravell

#endif
