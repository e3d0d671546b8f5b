#ifndef FILEIO_JPEG_OSTRAIMGWRITEFILEOPJPEG_H
#define FILEIO_JPEG_OSTRAIMGWRITEFILEOPJPEG_H

#include <string>

#include "FileIo/ImageMetaData.h"
#include "FileIo/ImgOp.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

namespace Ravell
{
// A write op that writes by plain path, without a file accessor.
template <class T>
class OstraImgWriteFileOp : public ImgOp<T>
{
public:
    explicit OstraImgWriteFileOp(img<T>& image) : ImgOp<T>(&image) {}
    ~OstraImgWriteFileOp() override {}

    virtual const char* getFileExtension() const = 0;
    virtual ErrorValue write(const std::string& fileName) = 0;
    virtual void setConversion(long, unsigned short*, unsigned short*, unsigned short*, unsigned short*) {}
    virtual void setBitDepth(long) {}

    ImageMetaData metaData;
};

// Writes thumbnails and port images as JPEG files by path; the name always gets ".jpg".
template <class T>
class OstraImgWriteFileOpJpeg : public OstraImgWriteFileOp<T>, public ErrorObject
{
public:
    explicit OstraImgWriteFileOpJpeg(img<T>& image);
    ~OstraImgWriteFileOpJpeg() override;

    const char* getFileExtension() const override { return "jpg"; }
    ErrorValue write(const std::string& fileName) override;

    int quality;
    bool huffmanOptimization;
};

extern template class OstraImgWriteFileOpJpeg<unsigned short>;
} // namespace Ravell

#endif
