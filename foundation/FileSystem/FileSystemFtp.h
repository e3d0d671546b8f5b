#ifndef FOUNDATION_FILESYSTEM_FILESYSTEMFTP_H
#define FOUNDATION_FILESYSTEM_FILESYSTEMFTP_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/FileSystem.h"

#include <memory>
#include <string>

namespace ftp_io
{
struct NetBuf;
}

// "ftp://" URLs over one control connection; whole-file transfers only (image
// type, passive data connections). Clones share the connection.
class FileSystemFtp : public FileSystem, public ErrorObject
{
public:
    class FtpConnection : public ErrorObject
    {
    public:
        FtpConnection();
        FtpConnection(const FtpConnection& other);
        ~FtpConnection() override;

        static ErrorValue parseUrl(char const* url, std::string& host, std::string& user, std::string& password);

        // Connects and logs in; throws ErrorValue on failure.
        void open(char const* url);
        void close();
        bool isOpen() const { return m_control != nullptr; }

        ftp_io::NetBuf* control() const { return m_control; }
        const std::string& host() const { return m_host; }

    private:
        ftp_io::NetBuf* m_control;
        std::string m_host;
    };

    FileSystemFtp();
    FileSystemFtp(const FileSystemFtp& other);
    ~FileSystemFtp() override;

    ErrorValue openUrl(const std::string& url, bool create, int access) override;
    ErrorValue closeUrl() override;
    ErrorValue fileOpen(char const* path, AccessMode mode, int permissions) override;
    ErrorValue fileClose() override;
    ErrorValue fileSeek(int offset, int whence) override;
    ErrorValue fileRead(void* buffer, int offset, int size) override;
    ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) override;
    ErrorValue fileWrite(void const* data, int offset, int size) override;
    ErrorValue fileGetFileSize(const std::string& name, unsigned int* size) override;
    ErrorValue makeDir(const std::string& path, int access) override;
    bool exists(const std::string& path) override;
    ErrorValue removeDir(const std::string& path, bool standardCommand) override;
    ErrorValue changeDir(const std::string& path) override;
    std::string getCurrentDir() const override;
    FileSystem* clone() override;

    bool isOpen() const;

    // Password sent for URLs that name no user (login as "ftp").
    static void setAnonymousPassword(const std::string& password);
    static std::string anonymousPassword();

private:
    // Bare file name when the file lies in the current directory, else the full path.
    std::string remoteName() const;
    // Whole-file retrieval into buffer; count receives the bytes that came in.
    ErrorValue retrieve(void* buffer, int size, int& count, char const* context);

    std::shared_ptr<FtpConnection> m_connection;
    int m_permissions;
};

#endif
