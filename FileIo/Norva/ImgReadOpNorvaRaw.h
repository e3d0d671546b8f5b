#ifndef FILEIO_NORVA_IMGREADOPNORVARAW_H
#define FILEIO_NORVA_IMGREADOPNORVARAW_H

#include <cstdint>
#include <memory>
#include <string>

#include "FileIo/Norva/NorvaRawHeader.h"
#include "FileIo/Norva/NorvaRawImg.h"
#include "FileIo/ZrImgReadOp.h"
#include "foundation/ErrorObject.h"

namespace Kivo
{
// Read operation of Norva raw-buffer files; a file without the magic is read as headerless
// 16-bit data of the default size.
class ImgReadOpNorvaRaw : public Kivo::Beam::ZrImgReadOp<Kivo::Beam::NorvaRawImg>, public ErrorObject
{
public:
    explicit ImgReadOpNorvaRaw(const std::string& path);
    ImgReadOpNorvaRaw(const std::string& path, Kivo::Beam::ZRImage* image);
    ~ImgReadOpNorvaRaw() override;

    ErrorValue read(bool headerOnly) override;
    ErrorValue readHeader() override;
    ErrorValue readImageToImage(Ravell::img<unsigned short>* image) override;
    // Type, width and height as stored in the header; the depth field carries the channel byte.
    Kivo::Beam::ZRImgInfo imgInfo(bool withExtended) override;

    // Reads the whole file once; later calls keep what was read.
    ErrorValue readFileContent();

    const NorvaRawHeader& header() const { return mHeader; }

private:
    // The frame the image object and header describe must lie inside the file.
    ErrorValue checkDimensions() const;

    NorvaRawHeader mDefaultHeader;
    NorvaRawHeader mHeader;
    std::unique_ptr<unsigned char[]> mFileContent;
    int64_t mFileSize;
};
} // namespace Kivo

#endif
