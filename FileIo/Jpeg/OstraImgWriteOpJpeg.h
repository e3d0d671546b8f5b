#ifndef FILEIO_JPEG_OSTRAIMGWRITEOPJPEG_H
#define FILEIO_JPEG_OSTRAIMGWRITEOPJPEG_H

#include "FileIo/OstraImgWriteOp.h"
#include "foundation/ErrorObject.h"

namespace Ravell
{
// The JPEG member of the write ops: 8-bit RGB files in the accessor's current directory.
template <class T>
class OstraImgWriteOpJpeg : public OstraImgWriteOp<T>, public ErrorObject
{
public:
    OstraImgWriteOpJpeg(img<T>& image, MemBlockFileAccessor* accessor);
    ~OstraImgWriteOpJpeg() override;

    const char* getFileExtension() const override { return "jpg"; }
    std::string getFormatString() const override { return "jpeg"; }
    ErrorValue write(const std::string& fileName) override;

    ErrorValue setQuality(int q);
    void setHuffmanOptimization(bool on) { huffmanOptimization = on; }

    int quality;
    bool huffmanOptimization;
};

extern template class OstraImgWriteOpJpeg<unsigned short>;
} // namespace Ravell

#endif
