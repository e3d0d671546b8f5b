#ifndef FILEIO_IMGREADOP_H
#define FILEIO_IMGREADOP_H

#include <string>

#include "FileIo/ImageMetaData.h"
#include "FileIo/ZRImgInfo.h"
#include "foundation/ErrorValue.h"

class FileSystemUrl;
class SingleReadFileAccessor;

namespace Ravell
{
template <class T>
class img;
}

namespace Kivo
{
namespace Beam
{
// Base of every read operation: one file, read whole into memory on open, and the metadata record.
// Life of an operation: construct, open, read (header only or whole), imgInfo, getImageMetaData,
// close, destroy.
class ImgReadOp
{
public:
    explicit ImgReadOp(const std::string& path);
    virtual ~ImgReadOp();

    // Opens the directory of the path as file system and reads the file into memory.
    virtual ErrorValue open();
    virtual ErrorValue read(bool headerOnly) = 0;
    virtual ErrorValue readHeader() = 0;
    virtual ErrorValue close();
    virtual ErrorValue readImageToImage(Ravell::img<unsigned short>* image) = 0;
    virtual ZRImgInfo imgInfo(bool withExtended) = 0;
    virtual ImageMetaData* getImageMetaData();
    virtual ErrorValue setLoaderOptions(const char* options) = 0;

    // Bytes of the opened file; 0 before open. Sizes and offsets of a header are checked against it.
    long long fileSize() const;
    const std::string& fileName() const { return mFileName; }

protected:
    std::string mFileName;                 // the path; after open the name without its directory
    FileSystemUrl* mFileSystem;            // owned
    SingleReadFileAccessor* mFileAccessor; // owned, on mFileSystem
    int mReadPos;                          // file offset of the next read
    ImageMetaData mMetaData;

private:
    ImgReadOp(const ImgReadOp&) = delete;
    ImgReadOp& operator=(const ImgReadOp&) = delete;
};
} // namespace Beam
} // namespace Kivo

#endif
