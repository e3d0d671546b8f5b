#ifndef FILEIO_TIFF_OSTRAIMGWRITEOPTIFF_H
#define FILEIO_TIFF_OSTRAIMGWRITEOPTIFF_H

#include <cstdint>
#include <string>

#include "FileIo/OstraImgWriteOp.h"
#include "FileIo/Tiff/CTiffTags.h"
#include "foundation/ErrorObject.h"

namespace Ravell
{
// Connects libtiff to a memory-block file accessor: libtiff writes into the accessor's buffer
// through the client procedures, and Write stores the file by closing the accessor.
class TiffFileSystemHandler
{
public:
    TiffFileSystemHandler();

    // The libtiff handle, or null after logging the reason.
    TIFF* Open(MemBlockFileAccessor* accessor, const std::string& name, const char* mode, unsigned long sizeHint);
    bool Write();
    // The accessor was opened and has not been closed yet.
    bool accessorOpen() const { return opened; }

    static int64_t tiffDummyRead(void* handle, void* buffer, int64_t n);
    static int64_t tiffWrite(void* handle, void* buffer, int64_t n);
    static uint64_t tiffDummySeek(void* handle, uint64_t offset, int whence);
    static int tiffDummyClose(void* handle);
    static uint64_t tiffDummySize(void* handle);

    std::string fileName;
    MemBlockFileAccessor* accessor;
    int position;
    int size;

private:
    bool opened;
};

// Writes 1-, 3- and 4-plane images as 8- or 16-bit TIFF files, through the accessor or by path.
template <class T>
class OstraImgWriteOpTiff : public OstraImgWriteOp<T>, public ErrorObject
{
public:
    OstraImgWriteOpTiff(img<T>& image, MemBlockFileAccessor* accessor);
    ~OstraImgWriteOpTiff() override;

    const char* getFileExtension() const override { return "tif"; }
    std::string getFormatString() const override;
    ErrorValue write(const std::string& fileName) override;
    void setBitDepth(long bits) override { bitDepth = bits; }

    // Each throws ErrorValue; the handle has the common tags set.
    void write1ChannelTiff(TIFF* tif);
    void write3ChannelsTiff(TIFF* tif);
    void write4ChannelsTiff(TIFF* tif);

    long bitDepth;
    int compression;
    int separatePlanes;
    uint16_t planarConfig;

private:
    void writeChannels(TIFF* tif, long channels, const char* rowMessage16, const char* rowMessage8,
                       const char* planarMessage);
    long mWidth;
    long mHeight;
};

extern template class OstraImgWriteOpTiff<unsigned short>;
} // namespace Ravell

#endif
