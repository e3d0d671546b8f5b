#include "foundation/FileSystem/FileSystemUrl.h"

#include "foundation/FileSystem/Bgz/FileSystemBgzFile.h"
#include "foundation/FileSystem/FileSystemDirectFile.h"
#include "foundation/FileSystem/FileSystemFileStream.h"
#include "foundation/FileSystem/FileSystemFtp.h"
#include "foundation/FileSystem/FileSystemText.h"

FileSystemUrl::FileSystemUrl()
    : ErrorObject(ErrorObject::Plain, "FileSystemUrl"), m_kind(NoKind), m_fileSystem(nullptr), m_useDirectFile(true),
      m_useCompression(false)
{
}

FileSystemUrl::FileSystemUrl(const FileSystemUrl& other)
    : FileSystem(other), ErrorObject(ErrorObject::Plain, "FileSystemUrl"), m_kind(other.m_kind), m_fileSystem(nullptr),
      m_useDirectFile(other.m_useDirectFile), m_useCompression(other.m_useCompression)
{
    if (!other.m_fileSystem)
        return;
    if (auto* ftp = dynamic_cast<FileSystemFtp*>(other.m_fileSystem))
        m_fileSystem = new FileSystemFtp(*ftp);
    else if (auto* bgz = dynamic_cast<FileSystemBgzFile*>(other.m_fileSystem))
    {
        m_fileSystem = new FileSystemBgzFile(*bgz);
        m_useCompression = true;
    }
    else if (auto* direct = dynamic_cast<FileSystemDirectFile*>(other.m_fileSystem))
    {
        auto* copy = new FileSystemDirectFile(*direct);
        copy->setDirectIo(m_directIo);
        m_fileSystem = copy;
    }
    else if (auto* stream = dynamic_cast<FileSystemFileStream*>(other.m_fileSystem))
        m_fileSystem = new FileSystemFileStream(*stream);
    else
        m_fileSystem = other.m_fileSystem->clone();
}

FileSystemUrl::~FileSystemUrl()
{
    delete m_fileSystem;
    m_fileSystem = nullptr;
}

ErrorValue FileSystemUrl::openUrl(const std::string& url, bool create, int access)
{
    if (m_fileSystem)
    {
        logError("openUrl: File system is already open.");
        return ErrorValue("The file system is already open. Please close it before opening another one.");
    }
    if (FileSystemText::hasFtpScheme(url))
    {
        m_fileSystem = new FileSystemFtp();
        m_kind = FtpKind;
    }
    else if (m_useCompression)
    {
        m_fileSystem = new FileSystemBgzFile();
        m_kind = CompressedKind;
    }
    else if (m_useDirectFile)
    {
        auto* direct = new FileSystemDirectFile();
        direct->setDirectIo(m_directIo);
        m_fileSystem = direct;
        m_kind = LocalKind;
    }
    else
    {
        m_fileSystem = new FileSystemFileStream();
        m_kind = LocalKind;
    }
    return m_fileSystem->openUrl(url, create, access);
}

ErrorValue FileSystemUrl::closeUrl()
{
    if (!m_fileSystem)
        return ErrorValue();
    ErrorValue ev = m_fileSystem->closeUrl();
    delete m_fileSystem;
    m_fileSystem = nullptr;
    m_kind = NoKind;
    return ev;
}

ErrorValue FileSystemUrl::fileOpen(char const* name, AccessMode mode, int permissions)
{
    if (!m_fileSystem)
    {
        logError("fileOpen: No file system.");
        return ErrorValue("Cannot open file because no file system has been opened.");
    }
    return m_fileSystem->fileOpen(name, mode, permissions);
}

ErrorValue FileSystemUrl::fileClose()
{
    if (!m_fileSystem)
        return ErrorValue();
    return m_fileSystem->fileClose();
}

FileSystem::AccessMode FileSystemUrl::getAccessMode() const
{
    if (!m_fileSystem)
    {
        logError("getAccessMode: Failed to open file since no file system is open.");
        return ReadMode;
    }
    return m_fileSystem->getAccessMode();
}

ErrorValue FileSystemUrl::fileSeek(int offset, int whence)
{
    if (!m_fileSystem)
    {
        logError("fileSeek: Failed to seek in file since no file system is open.");
        return ErrorValue("fileSeek: Failed to seek in file since no file system is open.");
    }
    return m_fileSystem->fileSeek(offset, whence);
}

ErrorValue FileSystemUrl::fileRead(void* buffer, int offset, int size)
{
    if (!m_fileSystem)
    {
        logError("fileRead: Failed to open file since no file system is open.");
        return ErrorValue("Failed to open file since no file system is open.");
    }
    return m_fileSystem->fileRead(buffer, offset, size);
}

ErrorValue FileSystemUrl::fileTryRead(void* buffer, int offset, int size, int* count)
{
    if (!m_fileSystem)
    {
        logError("fileTryRead: Failed to open file since no file system is open.");
        return ErrorValue("Failed to open file since no file system is open.");
    }
    return m_fileSystem->fileTryRead(buffer, offset, size, count);
}

ErrorValue FileSystemUrl::fileWrite(void const* data, int offset, int size)
{
    if (!m_fileSystem)
    {
        logError("fileWrite: Failed to open file since no file system is open.");
        return ErrorValue("Failed to open file since no file system is open.");
    }
    return m_fileSystem->fileWrite(data, offset, size);
}

ErrorValue FileSystemUrl::fileGetFileSize(const std::string& name, unsigned int* size)
{
    if (!m_fileSystem)
    {
        logError("fileGetFileSize: Failed get file size since no file system is open.");
        return ErrorValue("Failed to get file size since no file system is open.");
    }
    return m_fileSystem->fileGetFileSize(name, size);
}

ErrorValue FileSystemUrl::makeDir(const std::string& path, int access)
{
    if (!m_fileSystem)
    {
        logError("makeDir: No file system.");
        return ErrorValue("Failed to create directory because no file system has been opened.");
    }
    return m_fileSystem->makeDir(path, access);
}

bool FileSystemUrl::exists(const std::string& path)
{
    if (!m_fileSystem)
    {
        logError("exists: No file system.");
        return false;
    }
    return m_fileSystem->exists(path);
}

ErrorValue FileSystemUrl::removeDir(const std::string& path, bool standardCommand)
{
    if (!m_fileSystem)
    {
        logError("removeDir: No file system.");
        return ErrorValue("Failed to remove directory because no file system has been opened.");
    }
    return m_fileSystem->removeDir(path, standardCommand);
}

ErrorValue FileSystemUrl::changeDir(const std::string& path)
{
    if (!m_fileSystem)
    {
        logError("changeDir: No file system.");
        return ErrorValue("Cannot cange directory because no file system has been opened.");
    }
    return m_fileSystem->changeDir(path);
}

ErrorValue FileSystemUrl::createDirPath(const std::string& path, int access)
{
    if (!m_fileSystem)
    {
        logError("createDirPath: No file system.");
        return ErrorValue("Cannot create subdirectories because no file system has been opened.");
    }
    return m_fileSystem->createDirPath(path, access);
}

std::string FileSystemUrl::getCurrentDir() const
{
    if (!m_fileSystem)
    {
        logError("getCurrentDir: Failed to get current directory since no file system is open.");
        return std::string();
    }
    return m_fileSystem->getCurrentDir();
}

ErrorValue FileSystemUrl::setDirectIo(bool flag)
{
    if (!m_fileSystem)
    {
        logError("setDirectIo: No file system.");
        return ErrorValue("Cannot set direct IO because no file system has been opened.");
    }
    m_directIo = flag;
    return m_fileSystem->setDirectIo(flag);
}

void FileSystemUrl::setFileSequenceNumber(int number)
{
    if (m_fileSystem)
        m_fileSystem->setFileSequenceNumber(number);
}

FileSystem* FileSystemUrl::clone()
{
    return new FileSystemUrl(*this);
}

std::string FileSystemUrl::getFilePath()
{
    if (!m_fileSystem)
        return std::string();
    return m_fileSystem->getFilePath();
}

int FileSystemUrl::optionNum(char const* key)
{
    if (!m_fileSystem)
        return 0;
    return m_fileSystem->optionNum(key);
}
