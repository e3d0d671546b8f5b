/*
 * Reads and writes files on an FTP server through the ftp_io calls. openUrl logs in and sets the
 * server's directory, fileOpen only works out and stores the remote path, and each fileRead or
 * fileWrite then runs its own transfer from the start of the file, which is why other offsets are
 * refused. The login belongs to an FtpConnection that copies of the file system share, and with it
 * they share the current directory, which is kept on the server and asked for when needed. Paths
 * are screened for characters that would break the line-based protocol.
 */
#include "foundation/FileSystem/FileSystemFtp.h"

#include "foundation/FileSystem/FileSystemText.h"
#include "foundation/ftp_io/ftplib.h"

#include <mutex>
#include <stdexcept>
#include <vector>

namespace
{
// Guards the setting below, which is shared by the whole process: one thread may set it while
// another opens a connection.
std::mutex anonymousPasswordMutex;
std::string anonymousPasswordSetting = "ftp";

// An FTP command ends at the line break, so a path holding one would be sent as more than one
// command; a NUL would cut it short in c_str().
const char* kBadCharacters = "Path contains CR, LF or NUL.";
// A path the server's reply does not cover (std::out_of_range while taking it apart).
const char* kPathOutOfRange = "An error occured while parsing the directory specification (out of range).";

// Reads take a whole file from its start; positions are a buffered file accessor's job.
ErrorValue readRefusal(bool open, int offset)
{
    if (!open)
        return ErrorValue("No open ftp connection.");
    if (offset != 0)
        return ErrorValue(
            "Internal error: FileSystemFtp does not support offsets directly. Use a memory buffered file accessor.");
    return ErrorValue();
}

std::string withSlashes(const std::string& path)
{
    std::string p = path;
    FileSystemText::replaceBackslashes(p);
    return p;
}
} // namespace

// ---- FtpConnection

FileSystemFtp::FtpConnection::FtpConnection()
    : ErrorObject(ErrorObject::Plain, "FileSystemFtp::FtpConnection"), m_control(nullptr)
{
}

// The control handle has one owner that quits it, so a copied FtpConnection starts closed. File
// systems share a connection through the pointer instead.
FileSystemFtp::FtpConnection::FtpConnection(const FtpConnection&)
    : ErrorObject(ErrorObject::Plain, "FileSystemFtp::FtpConnection"), m_control(nullptr)
{
}

FileSystemFtp::FtpConnection::~FtpConnection()
{
    close();
}

ErrorValue FileSystemFtp::FtpConnection::parseUrl(char const* url, std::string& host, std::string& user,
                                                  std::string& password)
{
    std::string text = url ? url : "";
    if (!FileSystemText::hasFtpScheme(text))
        return ErrorValue("URL '%s' is not an ftp URL!", FileSystemText::maskUrlCredentials(text).c_str());

    // Positions count from behind the six characters of the scheme. If "me:pw@host/dir" follows
    // it, colon is 8, at is 11 and slash is 16, which gives user "me", password "pw" and host
    // "host".
    size_t colon = text.find(':', 6);
    size_t slash = text.find('/', 6);
    size_t at = text.find('@');
    // An '@' behind the first slash belongs to the path, as in "host/a@b", and must not split off
    // a user.
    if (at != std::string::npos && slash != std::string::npos && at > slash)
        at = std::string::npos;
    auto upToSlash = [&](size_t from)
    { return slash == std::string::npos ? text.substr(from) : text.substr(from, slash - from); };

    if (at == std::string::npos)
        host = upToSlash(6);
    else if (colon != std::string::npos && colon < at)
    {
        user = text.substr(6, colon - 6);
        password = text.substr(colon + 1, at - colon - 1);
        host = upToSlash(at + 1);
    }
    else
    {
        // Without a colon before the '@' there is no password. In "me@host:21" the colon comes
        // later and stays with the host.
        user = text.substr(6, at - 6);
        host = upToSlash(at + 1);
    }
    if (user.empty())
    {
        // No user means an anonymous login; this also replaces a password that came without a
        // user.
        user = "ftp";
        password = FileSystemFtp::anonymousPassword();
    }
    return ErrorValue();
}

// Reports failures by throwing an ErrorValue; openUrl turns it back into a return value.
void FileSystemFtp::FtpConnection::open(char const* url)
{
    if (isOpen())
    {
        logError("open: Already connected to host '%s'.", m_host.c_str());
        throw ErrorValue("Already connected to host '%s'.", m_host.c_str());
    }
    std::string host, user, password;
    ErrorValue ev = parseUrl(url, host, user, password);
    if (ev.isError())
        throw ev;
    m_host = host;
    logDebug("open: Connecting to host '%s' as user '%s'.", host.c_str(), user.c_str());

    ftp_io::NetBuf* control = nullptr;
    if (!ftp_io::FtpConnect(host.c_str(), &control))
    {
        logError("open: Cannot connect to host '%s'", host.c_str());
        m_host.clear();
        throw ErrorValue("Cannot connect to host '%s'", host.c_str());
    }
    logDebug("Connection to '%s' succeeded.", host.c_str());
    if (!ftp_io::FtpLogin(user.c_str(), password.c_str(), control))
    {
        // m_control is not set yet, so close() would not end this session; it has to be done here.
        ftp_io::FtpQuit(control);
        m_host.clear();
        logError("open: Login as user '%s' to host '%s' failed.", user.c_str(), host.c_str());
        throw ErrorValue("Login as user '%s' to host '%s' failed.", user.c_str(), host.c_str());
    }
    m_control = control;
    logDebug("open: User '%s' logged in.", user.c_str());
}

// Forgets the handle even if FtpQuit fails, so that it is not quit twice. A further call only
// clears the host name.
void FileSystemFtp::FtpConnection::close()
{
    if (m_control)
    {
        if (ftp_io::FtpQuit(m_control))
            logDebug("close: Closed connection to host '%s'.", m_host.c_str());
        else
            logError("close: Failed to close connection to host '%s'.", m_host.c_str());
        m_control = nullptr;
    }
    m_host.clear();
}

// ---- FileSystemFtp

void FileSystemFtp::setAnonymousPassword(const std::string& password)
{
    std::lock_guard<std::mutex> lock(anonymousPasswordMutex);
    anonymousPasswordSetting = password;
}

std::string FileSystemFtp::anonymousPassword()
{
    std::lock_guard<std::mutex> lock(anonymousPasswordMutex);
    return anonymousPasswordSetting;
}

FileSystemFtp::FileSystemFtp() : ErrorObject(ErrorObject::Plain, "FileSystemFtp"), m_permissions(0) {}

// The copy uses the same connection object: a changeDir or closeUrl on one is felt by the other.
FileSystemFtp::FileSystemFtp(const FileSystemFtp& other)
    : FileSystem(other), ErrorObject(ErrorObject::Plain, "FileSystemFtp"), m_connection(other.m_connection),
      m_permissions(other.m_permissions)
{
}

FileSystemFtp::~FileSystemFtp() {}

// closeUrl leaves a closed connection object in place, so testing the pointer alone is not enough.
bool FileSystemFtp::isOpen() const
{
    return m_connection && m_connection->isOpen();
}

ErrorValue FileSystemFtp::openUrl(const std::string& url, bool create, int access)
{
    if (FileSystemText::hasLineBreakOrNul(url))
        return ErrorValue("%s", kBadCharacters);
    if (isOpen())
    {
        logError("openUrl: Already connected to host '%s'.", m_connection->host().c_str());
        return ErrorValue("Already connected to host '%s'. Please close this connection first.",
                          m_connection->host().c_str());
    }
    // Makes a new object instead of reopening the old one, so copies that still hold the old
    // connection are not moved to another host.
    m_connection = std::make_shared<FtpConnection>();
    ErrorValue ev;
    try
    {
        m_connection->open(url.c_str());
        if (create)
            ev = createDirPath(url, access);
        else
        {
            // The path starts at the first slash after the host, so "host/pub" enters "/pub";
            // without a slash the session stays in the login directory.
            size_t slash = url.size() > 6 ? url.find('/', 6) : std::string::npos;
            if (slash != std::string::npos)
                ev = changeDir(url.substr(slash));
        }
    }
    catch (const ErrorValue& e)
    {
        ev = e;
    }
    if (ev.isError())
    {
        // Nothing else holds this new connection yet, so the reset destroys it, which also logs
        // out.
        m_connection.reset();
        return ev;
    }
    m_permissions = access;
    return ErrorValue();
}

ErrorValue FileSystemFtp::closeUrl()
{
    if (m_connection)
        m_connection->close();
    m_filePath.clear();
    return ErrorValue();
}

// Opens nothing on the server; the stored path, mode and permissions serve the transfer that
// follows. A relative path is completed with the server's current directory, which costs a PWD.
ErrorValue FileSystemFtp::fileOpen(char const* path, AccessMode mode, int permissions)
{
    if (!path || !*path)
        return ErrorValue("No file name specified.");
    m_accessMode = mode;
    m_permissions = permissions;
    std::string p = withSlashes(path);
    if (!isOpen())
    {
        logError("fileOpen: no open ftp connection.");
        ErrorValue ev;
        return ev.setError("Failed to open file: No open ftp connection.");
    }
    if (FileSystemText::hasLineBreakOrNul(p))
        return ErrorValue("%s", kBadCharacters);
    if (FileSystemText::hasFtpScheme(p))
    {
        size_t slash = p.size() > 7 ? p.find('/', 7) : std::string::npos;
        if (slash == std::string::npos)
            return ErrorValue("No file name specified.");
        p = p.substr(slash);
    }
    m_filePath = FileSystemText::isAbsolutePath(p) ? p : getCurrentDir() + p;
    if (mode != ReadMode && mode != WriteMode && mode != ReadWriteMode)
    {
        m_connection.reset();
        return ErrorValue("Unknown mode for ftp open");
    }
    return ErrorValue();
}

ErrorValue FileSystemFtp::fileClose()
{
    m_filePath.clear();
    return ErrorValue();
}

ErrorValue FileSystemFtp::fileSeek(int, int)
{
    return ErrorValue();
}

// Gives the bare name if the file lies in the server's current directory, and the full path
// otherwise: for "/pub/a.txt" that is "a.txt" while the server is in "/pub/". Both sides of the
// comparison end in '/', so equal directories match.
std::string FileSystemFtp::remoteName() const
{
    std::string dir = m_filePath;
    std::string name = FileSystemText::splitOffFileName(dir);
    if (dir.empty() || dir.back() != '/')
        dir += '/';
    if (dir == getCurrentDir())
        return name;
    return m_filePath;
}

// Needs an open connection, which callers check with readRefusal. An early end is not an error
// here: count tells how much arrived, and fileRead insists on all of size while fileTryRead is
// content with one byte.
ErrorValue FileSystemFtp::retrieve(void* buffer, int size, int& count, char const* context)
{
    count = 0;
    std::string remote = remoteName();
    ftp_io::NetBuf* data = nullptr;
    if (!ftp_io::FtpAccess(remote.c_str(), ftp_io::FTPLIB_FILE_READ, ftp_io::FTPLIB_IMAGE, m_connection->control(),
                           &data))
    {
        logError("%s: Cannot get access to file '%s' on host '%s'.", context, m_filePath.c_str(),
                 m_connection->host().c_str());
        return ErrorValue("Cannot get read access to file '%s' on host '%s'.", m_filePath.c_str(),
                          m_connection->host().c_str());
    }
    char* p = static_cast<char*>(buffer);
    // FtpRead may return less than asked for, so it is repeated until size is reached or nothing
    // more comes.
    while (count < size)
    {
        int got = ftp_io::FtpRead(p + count, size - count, data);
        if (got <= 0)
            break;
        count += got;
    }
    // The data connection has to be closed before the control connection can serve the next
    // command.
    ftp_io::FtpClose(data);
    return ErrorValue();
}

ErrorValue FileSystemFtp::fileRead(void* buffer, int offset, int size)
{
    ErrorValue ev;
    try
    {
        ev = readRefusal(isOpen(), offset);
        if (!ev.isError())
        {
            int count = 0;
            ev = retrieve(buffer, size, count, "fileRead");
            if (!ev.isError() && count < size)
            {
                logError("fileRead: Failed to read '%s' (could only read %d bytes of %d).", m_filePath.c_str(), count,
                         size);
                ev = ErrorValue("Failed to read '%s' (could only read %d bytes of %d).", m_filePath.c_str(), count,
                                size);
            }
        }
    }
    catch (const std::out_of_range&)
    {
        ev = ErrorValue(kPathOutOfRange);
    }
    if (ev.isError())
        logError("fileRead '%s' failed: %s", m_filePath.c_str(), ev.getMsg().c_str());
    return ev;
}

ErrorValue FileSystemFtp::fileTryRead(void* buffer, int offset, int size, int* count)
{
    if (!count)
        return ErrorValue("Internal error: FileSystemFtp::fileTryRead bytesRead paramete is NULL.");
    ErrorValue ev;
    try
    {
        ev = readRefusal(isOpen(), offset);
        if (!ev.isError())
        {
            int got = 0;
            ev = retrieve(buffer, size, got, "fileTryRead");
            *count = got;
            if (!ev.isError() && got <= 0)
            {
                logError("fileTryRead: Failed to read '%s'.", m_filePath.c_str());
                ev = ErrorValue("Failed to read '%s'.", m_filePath.c_str());
            }
        }
    }
    catch (const std::out_of_range&)
    {
        ev = ErrorValue(kPathOutOfRange);
    }
    if (ev.isError())
    {
        *count = 0;
        logError("fileTryRead '%s' failed: %s", m_filePath.c_str(), ev.getMsg().c_str());
    }
    return ev;
}

ErrorValue FileSystemFtp::fileWrite(void const* data, int offset, int size)
{
    ErrorValue ev;
    try
    {
        if (!isOpen())
            ev = ErrorValue("No open ftp connection.");
        else if (offset != 0)
            ev = ErrorValue("FileSystemFtp does not support offsets directly. Use FileSystemUrl instead.");
        else
        {
            std::string remote = remoteName();
            ftp_io::NetBuf* conn = nullptr;
            if (!ftp_io::FtpAccess(remote.c_str(), ftp_io::FTPLIB_FILE_WRITE, ftp_io::FTPLIB_IMAGE,
                                   m_connection->control(), &conn))
                ev = ErrorValue("Cannot get write access to file '%s' on host '%s'.", m_filePath.c_str(),
                                m_connection->host().c_str());
            else
            {
                const char* p = static_cast<const char*>(data);
                int written = 0;
                while (written < size)
                {
                    int w = ftp_io::FtpWrite(const_cast<char*>(p + written), size - written, conn);
                    if (w <= 0)
                        break;
                    written += w;
                }
                // Closing completes the upload, so it must come before CHMOD, which needs the
                // finished file and a free control connection.
                if (!ftp_io::FtpClose(conn))
                    ev = ErrorValue("Could not close file.");
                else
                {
                    // The buffer holds only the command and the mode; the path is appended as a
                    // std::string and may have any length. %o prints octal, so 0644 gives "CHMOD
                    // 644 a.txt".
                    char chmod[64];
                    snprintf(chmod, sizeof(chmod), "CHMOD %o ", static_cast<unsigned>(m_permissions));
                    if (!ftp_io::FtpSite((chmod + remote).c_str(), m_connection->control()))
                        ev = ErrorValue("Could not CHMOD file.");
                    else if (written < size)
                        ev = ErrorValue("Failed to write '%s' (could only write %d bytes of %d).", m_filePath.c_str(),
                                        written, size);
                }
            }
        }
    }
    catch (const std::out_of_range&)
    {
        ev = ErrorValue(kPathOutOfRange);
    }
    if (ev.isError())
        logError("fileWrite '%s' failed: %s", m_filePath.c_str(), ev.getMsg().c_str());
    return ev;
}

ErrorValue FileSystemFtp::fileGetFileSize(const std::string&, unsigned int* size)
{
    if (size)
        *size = 0;
    return ErrorValue("FileSystemFtp::fileGetFileSize() not implemented.");
}

ErrorValue FileSystemFtp::makeDir(const std::string& path, int access)
{
    if (path.empty())
        return ErrorValue();
    if (!isOpen())
        return ErrorValue("There is no ftp connection open.");
    std::string p = withSlashes(path);
    if (FileSystemText::hasLineBreakOrNul(p))
        return ErrorValue("%s", kBadCharacters);
    ftp_io::NetBuf* control = m_connection->control();
    // Being able to enter the directory proves that it exists, so there is nothing to create.
    if (ftp_io::FtpChdir(p.c_str(), control))
    {
        ftp_io::FtpCDUp(control);
        return ErrorValue();
    }
    if (!ftp_io::FtpMkdir(p.c_str(), control))
    {
        logError("makeDir: Cannot create the directory '%s' on host '%s'.", p.c_str(), m_connection->host().c_str());
        return ErrorValue("Cannot create the directory '%s' on host '%s'.", p.c_str(), m_connection->host().c_str());
    }
    char chmod[64];
    snprintf(chmod, sizeof(chmod), "CHMOD %o ", static_cast<unsigned>(access));
    // The result is not checked, because the directory has been created by then; fileWrite does
    // report a failed CHMOD.
    ftp_io::FtpSite((chmod + p).c_str(), control);
    return ErrorValue();
}

// Tests by moving: it enters the directory part of path, asks there for the last name, and goes
// back to where it started. The old directory must be known first, or there would be no way back.
// A path with no last name, such as "/pub/", exists if it can be entered.
bool FileSystemFtp::exists(const std::string& path)
{
    if (!isOpen() || FileSystemText::hasLineBreakOrNul(path))
        return false;
    std::string cwd = getCurrentDir();
    if (cwd.empty())
    {
        logError("exists: Internal error : could not retrieve the current directory.");
        return false;
    }
    std::string dir = path;
    std::string name = FileSystemText::splitOffFileName(dir);
    bool answer = false;
    if (changeDir(dir).isError())
        logMessage("exists: directory '%s' does not exist.", dir.c_str());
    else
    {
        logMessage("exists: directory '%s' exists.", dir.c_str());
        if (name.empty())
            answer = true;
        else
        {
            // Ask without changing anything on the server: SIZE answers for
            // files, CWD for directories.
            ftp_io::NetBuf* control = m_connection->control();
            int size = 0;
            // FtpChdir is tried only if FtpSize fails, and its success moves the server into that
            // directory; the change back below undoes it.
            answer = ftp_io::FtpSize(name.c_str(), &size, ftp_io::FTPLIB_IMAGE, control) ||
                     ftp_io::FtpChdir(name.c_str(), control);
        }
    }
    if (changeDir(cwd).isError())
        logError("exists: failed to change back to '%s'.", cwd.c_str());
    return answer;
}

// A trailing slash decides what is removed: "old/" is sent as the directory "old", while "old"
// without it is deleted as a file.
ErrorValue FileSystemFtp::removeDir(const std::string& path, bool standardCommand)
{
    if (!isOpen())
        return ErrorValue("There is no ftp connection open.");
    std::string p = withSlashes(path);
    if (FileSystemText::hasLineBreakOrNul(p))
        return ErrorValue("%s", kBadCharacters);
    ftp_io::NetBuf* control = m_connection->control();
    if (!p.empty() && p.back() == '/')
    {
        p.pop_back();
        if (!ftp_io::FtpRmdir(p, control, standardCommand))
            return ErrorValue("Failed to remove directory '%s' (FtpRmdir).", p.c_str());
        return ErrorValue();
    }
    if (!ftp_io::FtpDelete(p.c_str(), control))
        return ErrorValue("Failed to remove file '%s' (FtpDelete).", p.c_str());
    return ErrorValue();
}

// Unlike the local file systems this asks the server, so a missing directory fails at once.
ErrorValue FileSystemFtp::changeDir(const std::string& path)
{
    if (path.empty())
        return ErrorValue();
    if (!isOpen())
        return ErrorValue("There is no ftp connection open.");
    std::string p = withSlashes(path);
    if (FileSystemText::hasLineBreakOrNul(p))
        return ErrorValue("%s", kBadCharacters);
    if (p.back() != '/')
        p += '/';
    if (!FileSystemText::isAbsolutePath(p))
        p = getCurrentDir() + p;
    if (!ftp_io::FtpChdir(p.c_str(), m_connection->control()))
    {
        logError("changeDir: Cannot change into directory '%s'", path.c_str());
        return ErrorValue("Cannot change into directory '%s'", path.c_str());
    }
    return ErrorValue();
}

// Asks the server each time, since a copy sharing the connection may have moved it. An empty
// result can mean no connection or a failed PWD. The '/' at the end lets callers append a name
// directly.
std::string FileSystemFtp::getCurrentDir() const
{
    if (!isOpen())
        return std::string();
    std::vector<char> buf(8192, '\0');
    if (!ftp_io::FtpPwd(buf.data(), static_cast<int>(buf.size()), m_connection->control()))
    {
        logError("Cannot PWD on ftp host.");
        return std::string();
    }
    std::string dir = buf.data();
    if (!dir.empty() && dir.back() != '/')
        dir += '/';
    return dir;
}

FileSystem* FileSystemFtp::clone()
{
    return new FileSystemFtp(*this);
}
