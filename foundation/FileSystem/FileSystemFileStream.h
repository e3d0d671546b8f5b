/*
 * Declares the stream-backed variant of the local file system; resolving names and changing
 * directories come from the base class, while opening, seeking and transfers are its own.
 */
#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMFILESTREAM_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMFILESTREAM_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/FileSystemFile.h"

#include <fstream>

// Local files over a binary std::fstream; no direct I/O.
class FileSystemFileStream : public FileSystemFile, public ErrorObject
{
public:
    FileSystemFileStream();
    FileSystemFileStream(const FileSystemFileStream& other);
    ~FileSystemFileStream() override;

    ErrorValue closeUrl() override;
    ErrorValue fileOpen(char const* name, AccessMode mode, int permissions) override;
    ErrorValue fileClose() override;
    ErrorValue fileSeek(int offset, int whence) override;
    ErrorValue fileRead(void* buffer, int offset, int size) override;
    ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) override;
    ErrorValue fileWrite(void const* data, int offset, int size) override;
    FileSystem* clone() override;

private:
    ErrorValue startRead(const char* caller, int offset);

    // Carries the open state, the position and any error of the current file; a copy of the object
    // gets a closed stream of its own.
    std::fstream m_stream;
};

#endif
