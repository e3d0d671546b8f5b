#ifndef FILEIO_OSTRAIMGREADOP_H
#define FILEIO_OSTRAIMGREADOP_H

#include <string>

#include "FileIo/ImgOp.h"
#include "foundation/ErrorValue.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"

namespace Ravell
{
// Reads one file by path into the target image.
template <class T>
class OstraImgReadOp : public ImgFileSystemOp<T, MemBlockFileAccessor>
{
public:
    explicit OstraImgReadOp(img<T>* image = nullptr) : ImgFileSystemOp<T, MemBlockFileAccessor>(image, nullptr) {}
    ~OstraImgReadOp() override {}

    virtual ErrorValue read(const std::string& path, bool headerOnly) = 0;
};
} // namespace Ravell

#endif
