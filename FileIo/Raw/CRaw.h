#ifndef FILEIO_RAW_CRAW_H
#define FILEIO_RAW_CRAW_H

#include <string>

#include "foundation/ByteOrder.h"
#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

class FileSystem;
class MemBlockFileAccessor;

namespace Ravell
{
template <class T>
class img;
}

namespace Kivo
{
// Headerless raw image file: a skipped block of mHeaderSize bytes, then the lines, each a packed
// little-endian bit sequence of width x channels samples of mBits bits. The caller sets the
// geometry before open.
class CRaw : public ErrorObject
{
public:
    static const Kivo::ByteOrder msMachineByteOrder;

    CRaw();
    ~CRaw() override;

    ErrorValue open(MemBlockFileAccessor* accessor, std::string path, std::string mode);
    ErrorValue open(std::string path, std::string mode);
    ErrorValue close();

    // Throws ErrorValue.
    void* getFileMemBlock(int size);
    void releaseFileMemBlock();

    ErrorValue read(unsigned short** plane0, unsigned short** plane1, unsigned short** plane2, unsigned short** plane3,
                    Kivo::ByteOrder order);
    ErrorValue read(Ravell::img<unsigned short>& image, bool flag);
    ErrorValue write(const Ravell::img<unsigned short>& image, bool flag, Kivo::ByteOrder order);

    std::string mFileName;
    MemBlockFileAccessor* mFileAccessor;
    FileSystem* mFileSystem;
    bool mOwnsFileAccessor;
    int mFilePos;
    int mMemBlockSize;
    unsigned long mHeight;
    unsigned long mWidth;
    unsigned long mBits;
    unsigned long mChannels;
    long mHeaderSize;

private:
    CRaw(const CRaw&) = delete;
    CRaw& operator=(const CRaw&) = delete;

    // A write failed since open: an accessor of our own must not store the incomplete file.
    bool mWriteFailed = false;

    // Bytes of one file line, or throws when the geometry has no whole-byte lines or does not fit.
    int lineBytes() const;
};
} // namespace Kivo

#endif
