/*
 * Opens and closes the file behind a read operation: the constructor builds the file system and
 * the accessor on it, open uses both, and the destructor closes and frees them. The stored path is
 * cut down to the bare name by open, so an object is meant to be opened once. A failed open is
 * logged and also returned to the caller.
 */
#include "FileIo/ImgReadOp.h"

#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/SingleReadFileAccessor.h"
#include "foundation/KivoLog.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "foundation/kivoutil.h"

namespace Kivo
{
namespace Beam
{
ImgReadOp::ImgReadOp(const std::string& path)
    : mFileName(path), mFileSystem(nullptr), mFileAccessor(nullptr), mReadPos(0)
{
    mFileSystem = new FileSystemUrl();
    mFileSystem->setUseDirectFile(true);
    mFileAccessor = new SingleReadFileAccessor(mFileSystem, Kivo::Memory::StandardMemAllocator());
}

ImgReadOp::~ImgReadOp()
{
    if (mFileAccessor)
    {
        mFileAccessor->close();
        mFileAccessor->close();
    }
    if (mFileSystem)
        mFileSystem->closeUrl();
    // The accessor goes first because it was built on the file system.
    delete mFileAccessor;
    mFileAccessor = nullptr;
    delete mFileSystem;
    mFileSystem = nullptr;
}

ErrorValue ImgReadOp::open()
{
    std::string directory = mFileName;
    std::string name = splitOffFileName(directory);
    if (name.empty())
    {
        // fewer than two characters: the whole path is the name
        name = directory;
        // Must follow the line that takes the name: for the path "a" the name is "a" and the
        // directory the current one.
        directory = ".";
    }
    mFileName = name;
    ErrorValue ev = mFileSystem->openUrl(directory, false, 0777);
    // Skipped when the directory failed to open, so ev keeps that first error.
    if (!ev.isError())
        ev = mFileAccessor->open(mFileName.c_str(), FileSystem::ReadMode, 0777);
    if (ev.isError())
        Kivo::logReplacement.logError("%s", ev.getMsg().c_str());
    return ev;
}

ErrorValue ImgReadOp::close()
{
    return mFileAccessor->close();
}

ImageMetaData* ImgReadOp::getImageMetaData()
{
    return &mMetaData;
}

long long ImgReadOp::fileSize() const
{
    return mFileAccessor ? static_cast<long long>(mFileAccessor->getFileSize()) : 0;
}
} // namespace Beam
} // namespace Kivo
