/*
 * Reads and writes compressed files through zlib or libbz2 behind the FileSystem interface.
 * fileOpen() picks the library by file name and leaves one of two handles set; the later calls
 * branch on whichever is not null. libbz2 has no seek, so m_bzPosition counts the bytes passed and
 * fileSeek() moves forward by reading. m_bzFailed remembers a failed bz2 read, after which the
 * library is not asked to read again until the handles are closed.
 */
#include "foundation/FileSystem/Bgz/FileSystemBgzFile.h"

#include <bzlib.h>
#include <zlib.h>

#include <strings.h>
#include <vector>

FileSystemBgzFile::FileSystemBgzFile()
    : ErrorObject(ErrorObject::Plain, "FileSystemBgzFile"), m_gzFile(nullptr), m_bzFile(nullptr), m_bzPosition(0)
{
}

// The copy starts with no open file; sharing the handles would make both objects close the same
// stream.
FileSystemBgzFile::FileSystemBgzFile(const FileSystemBgzFile& other)
    : FileSystemFile(other), ErrorObject(ErrorObject::Plain, "FileSystemBgzFile"), m_gzFile(nullptr), m_bzFile(nullptr),
      m_bzPosition(0)
{
    logDebug("FileSystemBgzFile() copy ctor");
}

FileSystemBgzFile::~FileSystemBgzFile()
{
    logDebug("FileSystemBgzFile() dtor");
    closeUrl();
}

bool FileSystemBgzFile::closeHandles()
{
    int gzResult = Z_OK;
    // Closing a written gz file flushes the remaining data, so a write error may show up only
    // here. BZ2_bzclose returns nothing, so a bz2 close cannot report failure.
    if (m_gzFile)
        gzResult = gzclose(m_gzFile);
    if (m_bzFile)
        BZ2_bzclose(m_bzFile);
    // Both are cleared even after a failed close, because gzclose must not be called twice on one
    // handle.
    m_gzFile = nullptr;
    m_bzFile = nullptr;
    m_bzPosition = 0;
    m_bzFailed = false;
    m_openMode.clear();
    return gzResult == Z_OK;
}

// Also forgets directory and path, which fileClose() keeps.
ErrorValue FileSystemBgzFile::closeUrl()
{
    bool ok = closeHandles();
    m_currentDir.clear();
    m_filePath.clear();
    return ok ? ErrorValue() : ErrorValue("Failed to close URL.");
}

ErrorValue FileSystemBgzFile::fileClose()
{
    logDebug("FileSystemBgzFile::fileClose()");
    return closeHandles() ? ErrorValue() : ErrorValue("Failed to close URL.");
}

ErrorValue FileSystemBgzFile::fileOpen(char const* name, AccessMode mode, int)
{
    if (!name)
    {
        logError("fileOpen: Empty file name.");
        return ErrorValue("Empty file name.");
    }
    // One object holds one open file; opening over it would lose the old handle without closing
    // it.
    if (m_gzFile || m_bzFile)
    {
        logError("fileOpen: Internal error: file '%s' is still open, file pointer is %p", m_filePath.c_str(),
                 m_gzFile ? static_cast<void*>(m_gzFile) : m_bzFile);
        return ErrorValue("File '%s' is still open. Did you forget to close it?", m_filePath.c_str());
    }
    // Must come before the choice of library, which reads the path from m_filePath.
    ErrorValue ev = completeFileName(name, mode);
    if (ev.isError())
        return ev;

    std::string modeText;
    switch (mode)
    {
        case ReadMode:
            modeText = "r";
            break;
        case WriteMode:
            modeText = "w";
            break;
        case ReadWriteMode:
            modeText = "a+";
            break;
        default:
            logError("fileOpen: Unknown mode '%d'.", static_cast<int>(mode));
            return ErrorValue("Unknown mode for opening file.");
    }

    const std::string& path = m_filePath;
    // Only the last three characters count, in either case: "a.bz2" and "a.BZ2" go to libbz2,
    // everything else to zlib, whose gzopen also reads files that are not compressed.
    if (path.size() >= 3 && strcasecmp(path.c_str() + path.size() - 3, "bz2") == 0)
    {
        // libbz2 would silently read an "a+" file; neither library can update one.
        BZFILE* bz = modeText == "a+" ? nullptr : BZ2_bzopen(path.c_str(), modeText.c_str());
        if (!bz)
            return ErrorValue("BZ2_bzopen(%s,%s) failed.", path.c_str(), modeText.c_str());
        m_bzFile = bz;
        m_bzPosition = 0;
    }
    else
    {
        // zlib refuses a "+" in the mode, so ReadWriteMode ends in the error below.
        gzFile gz = gzopen(path.c_str(), modeText.c_str());
        if (!gz)
        {
            logError("GZFile could not be created.");
            return ErrorValue("Could not open gzfile '%s'.", path.c_str());
        }
        m_gzFile = gz;
        m_bzPosition = 0;
    }
    m_openMode = modeText;
    return ErrorValue();
}

ErrorValue FileSystemBgzFile::fileSeek(int offset, int whence)
{
    logDebug("fileSeek(%d, %d)", offset, whence);
    if (m_gzFile)
    {
        if (gzseek(m_gzFile, offset, whence) < 0)
            return ErrorValue("Bad offset %d.", offset);
        return ErrorValue();
    }
    if (m_bzFile)
    {
        long long distance;
        // Turns the target into a distance from the current position: at 100, whence 0 with offset
        // 150 gives 50 bytes to read, while offset 80 gives -20 and is refused.
        if (whence == 0)
            distance = offset - m_bzPosition;
        else if (whence == 1)
            distance = offset;
        else if (whence == 2)
            return ErrorValue("Cannot SEEK_END on current opened file.");
        else
            return ErrorValue("No seek mode specified.");
        if (distance < 0)
            return ErrorValue("Backward seeking not supported.");
        if (distance == 0)
            return ErrorValue();
        if (m_bzFailed)
            return ErrorValue("Error while reading. %d bytes read.", 0);
        // The skipped bytes are decompressed into a buffer as long as the whole distance and then
        // dropped.
        std::vector<char> scratch(static_cast<size_t>(distance));
        int got = BZ2_bzread(m_bzFile, scratch.data(), static_cast<int>(distance));
        m_bzFailed = got < 0;
        // Counts a short read too, so the position stays right when the seek then fails.
        if (got > 0)
            m_bzPosition += got;
        if (got < distance)
            return ErrorValue("Error while reading. %d bytes read.", got < 0 ? 0 : got);
        return ErrorValue();
    }
    return ErrorValue("No opened file descriptor.");
}

// Fewer bytes than asked for are an error, though the stream has then moved on by what was read.
ErrorValue FileSystemBgzFile::fileRead(void* buffer, int, int size)
{
    if (size == 0)
        return ErrorValue();
    if (m_gzFile)
    {
        if (size < 0 || gzread(m_gzFile, buffer, static_cast<unsigned>(size)) != size)
            return ErrorValue("gzread could not read %d bytes.", size);
        return ErrorValue();
    }
    if (m_bzFile)
    {
        int got = size < 0 || m_bzFailed ? -1 : BZ2_bzread(m_bzFile, buffer, size);
        m_bzFailed = m_bzFailed || (size >= 0 && got < 0);
        if (got > 0)
            m_bzPosition += got;
        if (got < size)
            return ErrorValue("bzread could not read %d bytes.", size);
        return ErrorValue();
    }
    return ErrorValue("No opened file descriptor.");
}

// Accepts a short read and reports its length in count. End of data is an error with count 0, so a
// read loop can stop on the returned value.
ErrorValue FileSystemBgzFile::fileTryRead(void* buffer, int, int size, int* count)
{
    if (!count)
        return ErrorValue("FileSystemBgzFile::fileTryRead parameter bytesRead is NULL");
    if (size == 0)
        return ErrorValue();
    if (m_gzFile)
    {
        int got = size < 0 ? -1 : gzread(m_gzFile, buffer, static_cast<unsigned>(size));
        *count = got;
        if (got <= 0)
        {
            *count = 0;
            return ErrorValue("gzread could not read any bytes.");
        }
        return ErrorValue();
    }
    if (m_bzFile)
    {
        int got = size < 0 || m_bzFailed ? -1 : BZ2_bzread(m_bzFile, buffer, size);
        m_bzFailed = m_bzFailed || (size >= 0 && got < 0);
        *count = got;
        if (got > 0)
        {
            m_bzPosition += got;
            return ErrorValue();
        }
        *count = 0;
        return ErrorValue("bzread could not read any bytes.");
    }
    return ErrorValue("No opened file descriptor.");
}

// Success means the library took the data; compressed output may stay buffered until the file is
// closed, so the result of closing matters as well.
ErrorValue FileSystemBgzFile::fileWrite(void const* data, int, int size)
{
    if (size == 0)
        return ErrorValue();
    if (m_gzFile)
    {
        if (size < 0 || gzwrite(m_gzFile, data, static_cast<unsigned>(size)) != size)
            return ErrorValue("gzread could not write %d bytes.", size);
        return ErrorValue();
    }
    if (m_bzFile)
    {
        int put = size < 0 ? -1 : BZ2_bzwrite(m_bzFile, const_cast<void*>(data), size);
        if (put > 0)
            m_bzPosition += put;
        if (put < size)
            return ErrorValue("bzwrite could not write %d bytes.", size);
        return ErrorValue();
    }
    return ErrorValue("No opened file descriptor.");
}

// The caller owns the returned object, which has no file open.
FileSystem* FileSystemBgzFile::clone()
{
    logDebug("clone: called");
    return new FileSystemBgzFile(*this);
}
