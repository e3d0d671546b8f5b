/*
 * Reads and writes local files through a POSIX descriptor and can skip the file cache with
 * O_DIRECT. The flags that took effect at opening are kept beside the descriptor; they, and not
 * the wish in m_directIo, decide how each transfer runs. A transfer passes one common check,
 * seeks, then moves the data. Direct transfers must be whole 512-byte blocks, so an odd end
 * travels through an aligned block on the stack, and a write then cuts off any padding that made
 * the file too long.
 */
#include "foundation/FileSystem/FileSystemDirectFile.h"

#include "foundation/FileSystem/FileSystemText.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace
{
// In direct mode memory address, file offset and length must be multiples of this. The error texts
// spell out 512 themselves.
const int kDirectAlign = 512;

bool isAligned(const void* p)
{
    return reinterpret_cast<uintptr_t>(p) % kDirectAlign == 0;
}

// Adding 511 first carries a partial block up to a full one: 700 gives 1211 / 512 = 2 blocks, so
// 1024, while 512 stays 512.
int roundUp(int n)
{
    return (n + kDirectAlign - 1) / kDirectAlign * kDirectAlign;
}
} // namespace

FileSystemDirectFile::FileSystemDirectFile()
    : ErrorObject(ErrorObject::Plain, "FileSystemDirectFile"), m_openFlags(0), m_fd(-1)
{
}

// The copy starts without an open file. With a shared descriptor, the first object destroyed would
// close it under the other.
FileSystemDirectFile::FileSystemDirectFile(const FileSystemDirectFile& other)
    : FileSystemFile(other), ErrorObject(ErrorObject::Plain, "FileSystemDirectFile"), m_openFlags(0), m_fd(-1)
{
}

FileSystemDirectFile::~FileSystemDirectFile()
{
    closeUrl();
}

// Looks at the flags of the open file, not at m_directIo, so it stays right when the option
// changes after opening or when the open fell back to the cache.
bool FileSystemDirectFile::isDirectMode() const
{
    return m_fd != -1 && (m_openFlags & O_DIRECT) != 0;
}

// Unlike fileClose this also forgets the current directory; openUrl relies on that to start from
// an empty one.
ErrorValue FileSystemDirectFile::closeUrl()
{
    ErrorValue ev;
    if (m_fd != -1)
    {
        if (::close(m_fd) != 0)
        {
            const char* err = FileSystemText::lastSystemError();
            logError("closeUrl: Failed to close url '%s (%s)'.", m_filePath.c_str(), err);
            ev = ErrorValue("Could not close url '%s' (%s).", m_filePath.c_str(), err);
        }
        // The descriptor is given up even when close reports an error: its number may already
        // belong to another file, so closing it again could hit the wrong one.
        m_fd = -1;
        m_openFlags = 0;
    }
    m_currentDir.clear();
    m_filePath.clear();
    return ev;
}

ErrorValue FileSystemDirectFile::fileOpen(char const* name, AccessMode mode, int permissions)
{
    if (!name)
    {
        logError("fileOpen: Empty file name.");
        return ErrorValue("Empty file name.");
    }
    if (m_fd != -1)
    {
        logError("fileOpen: Internal error: file '%s' is still open, file descriptor is %d", m_filePath.c_str(), m_fd);
        return ErrorValue("File '%s' is still open. Did you forget to close it?", m_filePath.c_str());
    }
    ErrorValue ev = completeFileName(name, mode);
    if (ev.isError())
        return ev;
    return internalFileOpen(m_filePath, mode, permissions);
}

ErrorValue FileSystemDirectFile::internalFileOpen(std::string path, AccessMode mode, int permissions)
{
    if (m_fd != -1)
    {
        logError("internalFileOpen: File '%s' is still open!", m_filePath.c_str());
        return ErrorValue("Cannot open file while another file is still open!");
    }
    int flags = 0;
    switch (mode)
    {
        case ReadMode:
            flags = O_RDONLY;
            if (m_directIo)
                flags |= O_DIRECT;
            logDebug("fileOpen: direct read %s", m_directIo ? "enabled" : "disabled");
            break;
        case WriteMode:
            // A file written anew must not keep the tail of a longer old one.
            flags = O_WRONLY | O_CREAT | O_TRUNC;
            if (m_directIo)
            {
                flags |= O_DIRECT;
                logDebug("fileOpen: direct write %s", "enabled");
            }
            break;
        // Here m_directIo has no effect, and without O_CREAT the file must already exist.
        case ReadWriteMode:
            flags = O_RDWR;
            break;
        default:
            logError("fileOpen: Unknown mode '%d'.", static_cast<int>(mode));
            return ErrorValue("Unknown mode for opening file.");
    }

    int fd = ::open(path.c_str(), flags, permissions);
    if (fd < 0 && errno == EINVAL && (flags & O_DIRECT))
    {
        // Some file systems refuse uncached transfers; carry on through the cache.
        logDebug("fileOpen: direct I/O refused for '%s', using the file cache", path.c_str());
        // The flag is removed before the second try so that m_openFlags records a cached file and
        // later transfers drop the 512-byte rules.
        flags &= ~O_DIRECT;
        fd = ::open(path.c_str(), flags, permissions);
    }
    if (fd < 0)
    {
        const char* err = FileSystemText::lastSystemError();
        logError("fileOpen: Failed to open file '%s (%s)'.", path.c_str(), err);
        return ErrorValue("Could not open file '%s' (%s).", path.c_str(), err);
    }
    m_fd = fd;
    m_openFlags = flags;
    return ErrorValue();
}

ErrorValue FileSystemDirectFile::fileClose()
{
    ErrorValue ev;
    if (m_fd != -1)
    {
        if (::close(m_fd) != 0)
        {
            const char* err = FileSystemText::lastSystemError();
            logError("fileClose: Failed to close file '%s (%s)'.", m_filePath.c_str(), err);
            ev = ErrorValue("Could not close file '%s' (%s).", m_filePath.c_str(), err);
        }
        m_fd = -1;
        m_openFlags = 0;
    }
    m_filePath.clear();
    return ev;
}

// The second argument is ignored: offsets count from the start of the file.
ErrorValue FileSystemDirectFile::fileSeek(int offset, int)
{
    if (m_fd == -1)
    {
        logError("fileSeek: File '%s' has not been opened.", m_filePath.c_str());
        return ErrorValue("Failed to read to file '%s'.", m_filePath.c_str());
    }
    if (::lseek(m_fd, offset, SEEK_SET) < 0)
    {
        logError("fileSeek: bad offset %d into file '%s' (%s)", offset, m_filePath.c_str(),
                 FileSystemText::lastSystemError());
        return ErrorValue("Failed to read from file '%s'.", m_filePath.c_str());
    }
    return ErrorValue();
}

// Makes a single read call, so fewer bytes than asked for may come back. Callers run
// transferRefusal first, which checks the descriptor and the alignment of buffer.
ssize_t FileSystemDirectFile::readAtPosition(void* buffer, int size, int)
{
    if (!isDirectMode())
        return ::read(m_fd, buffer, static_cast<size_t>(size));

    // The transfer is rounded up to 512 bytes; the last partial block goes
    // through a bounce block so that nothing lands behind the caller's buffer.
    alignas(kDirectAlign) char bounce[kDirectAlign];
    // With size 1300, whole is 1024 and tail 276, so readv is asked for 1024 bytes in buffer and
    // 512 in the bounce block. If all 1536 arrive, 276 are copied and 1300 is returned; if the
    // file ends after 1100, 76 are copied and 1100 is returned.
    int whole = size / kDirectAlign * kDirectAlign;
    int tail = size - whole;
    iovec iov[2];
    int n = 0;
    if (whole > 0)
        iov[n++] = {buffer, static_cast<size_t>(whole)};
    if (tail > 0)
        iov[n++] = {bounce, static_cast<size_t>(kDirectAlign)};
    ssize_t got = ::readv(m_fd, iov, n);
    if (got > whole && tail > 0)
        memcpy(static_cast<char*>(buffer) + whole, bounce, std::min<size_t>(got - whole, tail));
    return got < 0 ? got : std::min<ssize_t>(got, size);
}

// What every transfer refuses: a file not open, and in direct mode memory or an offset off the
// 512-byte grid. The log line names the caller.
ErrorValue FileSystemDirectFile::transferRefusal(const char* caller, const void* memory, int offset, bool writing)
{
    const char* verb = writing ? "write" : "read";
    if (m_fd == -1)
    {
        logError("%s: File '%s' has not been opened for %s.", caller, m_filePath.c_str(),
                 writing ? "writing" : "reading");
        return ErrorValue("Failed to %s to file '%s'.", verb, m_filePath.c_str());
    }
    if (!isDirectMode())
        return ErrorValue();
    if (!isAligned(memory))
    {
        logError("%s: Memory %p is not 512 byte aligned for unbuffered file %s.", caller, memory, verb);
        return ErrorValue("Memory is not 512 byte aligned for unbuffered file %s.", verb);
    }
    // The sign is tested separately because -512 % 512 is 0. This also refuses -1, so a direct
    // read needs an explicit offset, while a cached one may pass -1 to go on from the current
    // position.
    if (offset < 0 || offset % kDirectAlign != 0)
    {
        logError("%s: File offset %d is not 512 byte aligned for unbuffered file %s.", caller, offset, verb);
        return ErrorValue("File offset is not a multiple of 512 for unbuffered file %s.", verb);
    }
    return ErrorValue();
}

// The single read must deliver size bytes; a shorter one is an error even though part of buffer
// may have been filled.
ErrorValue FileSystemDirectFile::fileRead(void* buffer, int offset, int size)
{
    if (size == 0)
        return ErrorValue();
    ErrorValue refused = transferRefusal("fileRead", buffer, offset, false);
    if (refused.isError())
        return refused;
    if (offset != -1)
    {
        ErrorValue ev = fileSeek(offset, 0);
        if (ev.isError())
            return ev.propagate("fileRead failed.");
    }
    ssize_t got = size > 0 ? readAtPosition(buffer, size, offset) : 0;
    if (got < size)
    {
        int n = got < 0 ? 0 : static_cast<int>(got);
        logError("fileRead: read only %d of %d bytes", n, size);
        return ErrorValue("read only %d of %d bytes", n, size);
    }
    return ErrorValue();
}

// Accepts a short read and reports its length through count, which may be null. Zero bytes, as at
// the end of the file, count as a failure.
ErrorValue FileSystemDirectFile::fileTryRead(void* buffer, int offset, int size, int* count)
{
    if (size == 0)
        return ErrorValue();
    ErrorValue refused = transferRefusal("fileTryRead", buffer, offset, false);
    if (refused.isError())
        return refused;
    if (offset != -1)
    {
        ErrorValue ev = fileSeek(offset, 0);
        if (ev.isError())
            return ev.propagate("fileTryRead failed.");
    }
    ssize_t got = size > 0 ? readAtPosition(buffer, size, offset) : 0;
    if (got <= 0)
    {
        logError("fileTryRead: read failed");
        return ErrorValue("read failed");
    }
    if (count)
        *count = static_cast<int>(got);
    return ErrorValue();
}

// Takes an absolute offset only: the seek is not skipped for -1 as it is in the reads, and it
// fails there.
ErrorValue FileSystemDirectFile::fileWrite(void const* data, int offset, int size)
{
    ErrorValue refused = transferRefusal("fileWrite", data, offset, true);
    if (refused.isError())
        return refused;
    const bool direct = isDirectMode();
    if (size < 0 || fileSeek(offset, 0).isError())
        return ErrorValue("Failed to write to file '%s'.", m_filePath.c_str());

    // In direct mode the last partial block is sent from a bounce block: the
    // caller's bytes, then what the file already holds there (or zeros).
    const int transfer = direct ? roundUp(size) : size;
    // Take a direct write of 700 bytes at offset 1024: transfer is 1024, whole is 512, and the
    // bounce block gets the last 188 bytes. In cached mode both equal size and the bounce block
    // stays unused.
    const int whole = direct ? size / kDirectAlign * kDirectAlign : size;
    alignas(kDirectAlign) char bounce[kDirectAlign];
    // Only such a block needs the file's old length; whole blocks go out with nothing but the write.
    long long oldSize = 0;
    if (transfer > whole)
    {
        struct stat st;
        if (::fstat(m_fd, &st) != 0)
        {
            const char* err = FileSystemText::lastSystemError();
            logError("fileWrite: Could not stat file '%s'", m_filePath.c_str());
            return ErrorValue("Could not stat file '%s' (%s).", m_filePath.c_str(), err);
        }
        oldSize = st.st_size;
        memset(bounce, 0, sizeof(bounce));
        memcpy(bounce, static_cast<const char*>(data) + whole, size - whole);
        // The padding would overwrite old bytes behind the new data, so they are read back first.
        // If the file held 1800 bytes in that example, the data ends at 1724 and 76 old bytes are
        // fetched to follow the 188 new ones.
        if (oldSize > static_cast<long long>(offset) + size)
        {
            // A second, cached descriptor is needed: the open one is write-only in direct mode,
            // and O_DIRECT may not accept this unaligned offset and length.
            int fd = ::open(m_filePath.c_str(), O_RDONLY);
            long long keepEnd = std::min<long long>(oldSize, static_cast<long long>(offset) + transfer);
            int keep = static_cast<int>(keepEnd - offset - size);
            if (fd < 0 || ::pread(fd, bounce + (size - whole), keep, offset + size) != keep)
            {
                const char* err = FileSystemText::lastSystemError();
                if (fd >= 0)
                    ::close(fd);
                logError("fileWrite: Could not write file '%s'", m_filePath.c_str());
                return ErrorValue("Failed to write to file '%s' (%s).", m_filePath.c_str(), err);
            }
            ::close(fd);
        }
    }

    int written = 0;
    // writev may take less than offered, so the loop goes on from written. A result of 0 is
    // treated as an error, as it could otherwise loop forever.
    while (written < transfer)
    {
        // The whole rest in one call: pieces of the file system's block size cost a system call
        // (and with direct I/O a device round trip) each.
        const int pieceEnd = transfer;
        iovec iov[2];
        int n = 0;
        if (written < whole)
            iov[n++] = {const_cast<char*>(static_cast<const char*>(data)) + written,
                        static_cast<size_t>(std::min(pieceEnd, whole) - written)};
        if (pieceEnd > whole)
        {
            int from = std::max(written, whole);
            iov[n++] = {bounce + (from - whole), static_cast<size_t>(pieceEnd - from)};
        }
        ssize_t w = ::writev(m_fd, iov, n);
        if (w <= 0)
        {
            const char* err = FileSystemText::lastSystemError();
            logError("fileWrite: Could not write file '%s'", m_filePath.c_str());
            return ErrorValue("Failed to write to file '%s' (%s).", m_filePath.c_str(), err);
        }
        written += static_cast<int>(w);
    }
    logDebug("fileWrite: Wrote %d of %d bytes (padded file size: %d, offset: %d)", written, size, written, offset);

    if (written > size)
    {
        long long end = std::max(oldSize, static_cast<long long>(offset) + size);
        // In the example the write reaches 2048 while the content ends at 1800, so the file is cut
        // to 1800. Had it held 5000 bytes before, nothing would be cut.
        if (static_cast<long long>(offset) + written > end)
        {
            logDebug("fileWrite: truncating file size from %d to %d", offset + written, static_cast<int>(end));
            if (::ftruncate(m_fd, end) != 0)
                return ErrorValue("truncating file size from %d to %d failed", offset + written, static_cast<int>(end));
        }
    }
    return ErrorValue();
}

// Takes effect at the next open; a file already open keeps its mode.
ErrorValue FileSystemDirectFile::setDirectIo(bool flag)
{
    m_directIo = flag;
    setOptionNum("directIo", flag ? 1 : 0);
    return ErrorValue();
}

FileSystem* FileSystemDirectFile::clone()
{
    return new FileSystemDirectFile(*this);
}
