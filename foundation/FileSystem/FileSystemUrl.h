#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMURL_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMURL_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/FileSystem.h"

// Picks the file system that serves a URL (FTP, compressed, local with or
// without direct I/O), owns it and forwards every operation to it.
class FileSystemUrl : public FileSystem, public ErrorObject
{
public:
    enum Kind
    {
        NoKind = 0,
        LocalKind = 1,
        CompressedKind = 2,
        FtpKind = 3
    };

    FileSystemUrl();
    FileSystemUrl(const FileSystemUrl& other);
    ~FileSystemUrl() override;

    ErrorValue openUrl(const std::string& url, bool create, int access) override;
    ErrorValue closeUrl() override;
    ErrorValue fileOpen(char const* name, AccessMode mode, int permissions) override;
    ErrorValue fileClose() override;
    AccessMode getAccessMode() const override;
    ErrorValue fileSeek(int offset, int whence) override;
    ErrorValue fileRead(void* buffer, int offset, int size) override;
    ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) override;
    ErrorValue fileWrite(void const* data, int offset, int size) override;
    ErrorValue fileGetFileSize(const std::string& name, unsigned int* size) override;
    ErrorValue makeDir(const std::string& path, int access) override;
    bool exists(const std::string& path) override;
    ErrorValue removeDir(const std::string& path, bool standardCommand) override;
    ErrorValue changeDir(const std::string& path) override;
    ErrorValue createDirPath(const std::string& path, int access) override;
    std::string getCurrentDir() const override;
    ErrorValue setDirectIo(bool flag) override;
    void setFileSequenceNumber(int number) override;
    FileSystem* clone() override;
    std::string getFilePath() override;
    int optionNum(char const* key) override;

    void setUseDirectFile(bool flag) { m_useDirectFile = flag; }
    void setUseCompression(bool flag) { m_useCompression = flag; }

    int kind() const { return m_kind; }
    FileSystem* heldFileSystem() const { return m_fileSystem; }

private:
    int m_kind;
    FileSystem* m_fileSystem;
    bool m_useDirectFile;
    bool m_useCompression;
};

#endif
