#ifndef FOUNDATION_FILESYSTEM_BGZ_FILESYSTEMBGZFILE_H
#define FOUNDATION_FILESYSTEM_BGZ_FILESYSTEMBGZFILE_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/FileSystemFile.h"

#include <cstdint>

struct gzFile_s;

// Compressed files on the local disk: names ending in "bz2" are bzip2 streams,
// all others gzip streams. Sequential: offsets are not used.
class FileSystemBgzFile : public FileSystemFile, public ErrorObject
{
public:
    FileSystemBgzFile();
    FileSystemBgzFile(const FileSystemBgzFile& other);
    ~FileSystemBgzFile() override;

    ErrorValue closeUrl() override;
    ErrorValue fileOpen(char const* name, AccessMode mode, int permissions) override;
    ErrorValue fileClose() override;
    ErrorValue fileSeek(int offset, int whence) override;
    ErrorValue fileRead(void* buffer, int offset, int size) override;
    ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) override;
    ErrorValue fileWrite(void const* data, int offset, int size) override;
    FileSystem* clone() override;

    // True while a bzip2 file is open (false for gzip or none).
    bool isBzip2Open() const { return m_bzFile != nullptr; }

private:
    // Closes both handles; true when the gzip close reported no failure.
    bool closeHandles();

    gzFile_s* m_gzFile;
    std::string m_openMode;
    void* m_bzFile;
    int64_t m_bzPosition;
    // libbz2 must not be called again after a read failed: its decoder state is undefined then.
    bool m_bzFailed = false;
};

#endif
