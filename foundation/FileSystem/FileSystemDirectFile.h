#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMDIRECTFILE_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMDIRECTFILE_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/FileSystemFile.h"

// Local files through a system file descriptor; with direct I/O on, transfers
// bypass the system's file cache in whole 512-byte units.
class FileSystemDirectFile : public FileSystemFile, public ErrorObject
{
public:
    FileSystemDirectFile();
    FileSystemDirectFile(const FileSystemDirectFile& other);
    ~FileSystemDirectFile() override;

    ErrorValue closeUrl() override;
    ErrorValue fileOpen(char const* name, AccessMode mode, int permissions) override;
    ErrorValue fileClose() override;
    ErrorValue fileSeek(int offset, int whence) override;
    ErrorValue fileRead(void* buffer, int offset, int size) override;
    ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) override;
    ErrorValue fileWrite(void const* data, int offset, int size) override;
    ErrorValue setDirectIo(bool flag) override;
    FileSystem* clone() override;

    virtual ErrorValue internalFileOpen(std::string path, AccessMode mode, int permissions);

    // True while the open file bypasses the file cache.
    bool isDirectMode() const;

private:
    ErrorValue transferRefusal(const char* caller, const void* memory, int offset, bool writing);
    // One read at the current position; fills at most size bytes of buffer.
    ssize_t readAtPosition(void* buffer, int size, int offset);

    int m_openFlags;
    int m_fd;
};

#endif
