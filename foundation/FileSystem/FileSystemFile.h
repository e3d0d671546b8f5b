#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMFILE_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMFILE_H

#include "foundation/FileSystem/FileSystem.h"

// Common base of the local file systems: keeps its own current directory as
// text (the process's working directory is never changed).
class FileSystemFile : public FileSystem
{
public:
    FileSystemFile();
    FileSystemFile(const FileSystemFile& other);
    ~FileSystemFile() override;

    ErrorValue openUrl(const std::string& url, bool create, int access) override;
    ErrorValue fileGetFileSize(const std::string& name, unsigned int* size) override;
    ErrorValue makeDir(const std::string& path, int access) override;
    bool exists(const std::string& path) override;
    ErrorValue removeDir(const std::string& path, bool standardCommand) override;
    ErrorValue changeDir(const std::string& path) override;
    std::string getCurrentDir() const override;

protected:
    // Steps shared by every fileOpen: stores mode and file path; fails on an empty name.
    ErrorValue completeFileName(char const* name, AccessMode mode);

    std::string m_currentDir;
};

#endif
