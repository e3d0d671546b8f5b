#ifndef FOUNDATION_FILESYSTEM_FILESYSTEM_H
#define FOUNDATION_FILESYSTEM_FILESYSTEM_H

#include "foundation/ErrorValue.h"

#include <map>
#include <string>

// One place (a local directory, a directory on an FTP server, a directory of
// compressed files) holding at most one open file at a time.
class FileSystem
{
public:
    enum AccessMode
    {
        ReadMode = 0,
        WriteMode = 1,
        ReadWriteMode = 2
    };

    FileSystem();
    FileSystem(const FileSystem& other);
    virtual ~FileSystem();

    virtual ErrorValue openUrl(const std::string& url, bool create, int access) = 0;
    virtual ErrorValue closeUrl() = 0;
    virtual ErrorValue fileOpen(char const* name, AccessMode mode, int permissions) = 0;
    virtual ErrorValue fileClose() = 0;
    virtual AccessMode getAccessMode() const;
    virtual ErrorValue fileSeek(int offset, int whence) = 0;
    virtual ErrorValue fileRead(void* buffer, int offset, int size) = 0;
    virtual ErrorValue fileTryRead(void* buffer, int offset, int size, int* count) = 0;
    virtual ErrorValue fileWrite(void const* data, int offset, int size) = 0;
    virtual ErrorValue fileGetFileSize(const std::string& name, unsigned int* size);
    virtual ErrorValue makeDir(const std::string& path, int access) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual ErrorValue removeDir(const std::string& path, bool standardCommand) = 0;
    virtual ErrorValue changeDir(const std::string& path) = 0;
    virtual ErrorValue createDirPath(const std::string& path, int access);
    virtual std::string getCurrentDir() const = 0;
    virtual ErrorValue setDirectIo(bool flag);
    virtual void setFileSequenceNumber(int number);
    virtual FileSystem* clone() = 0;
    virtual std::string getFilePath();
    virtual int optionNum(char const* key);

    int getCurrOffset() const { return m_currOffset; }
    void setOptionNum(char const* key, int value);

    // Not part of the operations: lets owners and tests look at the settings.
    bool getDirectIo() const { return m_directIo; }
    int getFileSequenceNumber() const { return m_fileSequenceNumber; }

protected:
    std::string m_filePath;
    AccessMode m_accessMode;
    bool m_directIo;
    int m_currOffset;
    int m_fileSequenceNumber;
    std::map<std::string, int> m_options;
};

#endif
