/*
 * Reads and writes local files through one binary std::fstream, which holds both the open file and
 * the position shared by reads and writes. fileOpen resolves the name with the base class and
 * picks the stream mode; after that each transfer checks that the stream is open, seeks, moves the
 * data and turns the stream's state into an error value. Because a stream remembers a failure
 * until it is cleared, seeks and writes clear that state before they start.
 */
#include "foundation/FileSystem/FileSystemFileStream.h"

FileSystemFileStream::FileSystemFileStream() : ErrorObject(ErrorObject::Plain, "FileSystemFileStream") {}

// A stream cannot be copied, so the copy starts with a closed one and takes over only the base
// class state.
FileSystemFileStream::FileSystemFileStream(const FileSystemFileStream& other)
    : FileSystemFile(other), ErrorObject(ErrorObject::Plain, "FileSystemFileStream")
{
}

FileSystemFileStream::~FileSystemFileStream()
{
    m_currentDir.clear();
    m_filePath.clear();
}

ErrorValue FileSystemFileStream::closeUrl()
{
    m_currentDir.clear();
    m_filePath.clear();
    return ErrorValue();
}

ErrorValue FileSystemFileStream::fileOpen(char const* name, AccessMode mode, int)
{
    if (m_stream.is_open())
        return ErrorValue("File '%s' is still open. Did you forget to close it?", m_filePath.c_str());
    if (!name)
        return ErrorValue("Empty file name.");
    ErrorValue ev = completeFileName(name, mode);
    if (ev.isError())
        return ev;

    // Binary mode keeps byte counts and offsets exact, with no translation of line ends.
    std::ios_base::openmode om = std::ios_base::binary;
    switch (mode)
    {
        case ReadMode:
            om |= std::ios_base::in;
            break;
        case WriteMode:
            om |= std::ios_base::out | std::ios_base::trunc;
            break;
        // The two flags together neither create nor empty a file, so it must already exist.
        case ReadWriteMode:
            om |= std::ios_base::in | std::ios_base::out;
            break;
        default:
            logError("fileOpen: Unknown mode '%d'.", static_cast<int>(mode));
            return ErrorValue("Unknown mode for opening file.");
    }
    m_stream.open(m_filePath.c_str(), om);
    if (!m_stream.is_open())
    {
        m_stream.clear();
        logError("fileOpen: Failed to open file '%s'.", m_filePath.c_str());
        return ErrorValue("Could not open file '%s'.", m_filePath.c_str());
    }
    m_stream.clear();
    return ErrorValue();
}

ErrorValue FileSystemFileStream::fileClose()
{
    if (m_stream.is_open())
        m_stream.close();
    m_filePath.clear();
    return ErrorValue();
}

ErrorValue FileSystemFileStream::fileSeek(int offset, int whence)
{
    logDebug("fileSeek: ignoring parameter whence = %d.", whence);
    if (!m_stream.is_open())
    {
        logError("fileSeek: File '%s' has not been opened.", m_filePath.c_str());
        return ErrorValue("Failed to seek in file '%s'.", m_filePath.c_str());
    }
    // A failed read before must not make every later seek fail.
    m_stream.clear();
    m_stream.seekg(offset, std::ios_base::beg);
    if (m_stream.fail())
    {
        logError("fileRead: Bad offset %d.", offset);
        return ErrorValue("Failed to read from file '%s'.", m_filePath.c_str());
    }
    return ErrorValue();
}

// A read needs an open file and, unless offset is -1, a seek there. The log line names the caller.
ErrorValue FileSystemFileStream::startRead(const char* caller, int offset)
{
    if (!m_stream.is_open())
    {
        logError("%s: File '%s' has not been opened for reading.", caller, m_filePath.c_str());
        return ErrorValue("Failed to read from file '%s'.", m_filePath.c_str());
    }
    // -1 reads on from the current position and skips the clear in fileSeek. After a read of 2000
    // bytes that got only the last 1200, the stream is still in its failed state, so the next read
    // with -1 gets nothing until a seek.
    if (offset != -1)
    {
        ErrorValue ev = fileSeek(offset, 0);
        if (ev.isError())
        {
            logError("%s: Bad offset %d.", caller, offset);
            return ev;
        }
    }
    return ErrorValue();
}

// Needs the full size: the stream sets failbit itself when the file ends early.
ErrorValue FileSystemFileStream::fileRead(void* buffer, int offset, int size)
{
    ErrorValue ev = startRead("fileRead", offset);
    if (ev.isError())
        return ev;
    // A negative size is turned into a stream failure by hand, so it ends in the same error branch
    // without touching buffer.
    if (size < 0)
        m_stream.setstate(std::ios_base::failbit);
    else
        m_stream.read(static_cast<char*>(buffer), size);
    if (m_stream.fail())
    {
        logError("fileRead: Failed to read block of size %d at offset %d.", size, offset);
        return ErrorValue("Failed to read from file '%s'.", m_filePath.c_str());
    }
    return ErrorValue();
}

// Judges by gcount and not by the stream state, so a short read at the end of the file succeeds
// with its length in count. Getting no bytes is an error, also for a size of 0.
ErrorValue FileSystemFileStream::fileTryRead(void* buffer, int offset, int size, int* count)
{
    ErrorValue ev = startRead("fileTryRead", offset);
    if (ev.isError())
        return ev;
    std::streamsize got = 0;
    if (size > 0)
    {
        m_stream.read(static_cast<char*>(buffer), size);
        got = m_stream.gcount();
    }
    if (count)
        *count = static_cast<int>(got);
    if (got <= 0)
    {
        if (count)
            *count = 0;
        if (m_stream.fail())
        {
            logError("fileTryRead: Failed to read up to %d bytes at offset %d.", size, offset);
            return ErrorValue("Failed to read from file '%s'.", m_filePath.c_str());
        }
        logError("fileTryRead: Failed to read up to %d bytes at offset %d (but stream is good)", size, offset);
        return ErrorValue("Failed to read from file '%s'. (but stream is good)", m_filePath.c_str());
    }
    return ErrorValue();
}

// Seeks even for -1, so offset must be a real position; the seek also lets a write follow a read
// on the same stream. Success means that the stream took the bytes; buffered ones may reach the
// file only when it is closed.
ErrorValue FileSystemFileStream::fileWrite(void const* data, int offset, int size)
{
    if (!m_stream.is_open())
    {
        logError("fileWrite: File '%s' has not been opened for writing.", m_filePath.c_str());
        return ErrorValue("Failed to write to file '%s'.", m_filePath.c_str());
    }
    m_stream.clear();
    m_stream.seekp(offset, std::ios_base::beg);
    if (m_stream.fail())
    {
        logError("fileWrite: bad offset %d", offset);
        return ErrorValue("Failed to write to file '%s'.", m_filePath.c_str());
    }
    if (size < 0)
        m_stream.setstate(std::ios_base::failbit);
    else
        m_stream.write(static_cast<const char*>(data), size);
    if (m_stream.fail())
    {
        logError("fileWrite: write failed");
        return ErrorValue("Failed to write to file '%s'.", m_filePath.c_str());
    }
    return ErrorValue();
}

FileSystem* FileSystemFileStream::clone()
{
    logDebug("clone: called");
    return new FileSystemFileStream(*this);
}
