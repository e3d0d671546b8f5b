#ifndef FOUNDATION_FILESYSTEM_FILEACCESSHANDLER_H
#define FOUNDATION_FILESYSTEM_FILEACCESSHANDLER_H

#include "foundation/FileSystem/FileSystemUrl.h"
#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"

// Owns one file system and one accessor that works on it.
template <typename FileSystemT, typename AccessorT>
class FileAccessHandler
{
public:
    FileAccessHandler() : m_accessor(nullptr), m_fileSystem(new FileSystemT())
    {
        m_accessor = new AccessorT(m_fileSystem);
    }

    ~FileAccessHandler()
    {
        m_accessor->close();
        m_fileSystem->closeUrl();
        delete m_accessor;
        delete m_fileSystem;
    }

    AccessorT* m_accessor;
    FileSystemT* m_fileSystem;

private:
    FileAccessHandler(const FileAccessHandler&) = delete;
    FileAccessHandler& operator=(const FileAccessHandler&) = delete;
};

typedef FileAccessHandler<FileSystemUrl, ManagedBufferedMemBlockFileAccessor> UrlFileAccessHandler;

#endif
