#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"

#include "foundation/FileSystem/DirectIoMemDescriptor.h"
#include "foundation/KivoMem/MemAllocator.h"

#include <cstring>

BufferedMemBlockFileAccessor::BufferedMemBlockFileAccessor(FileSystem* fileSystem,
                                                           const Kivo::Memory::MemAllocator& allocator)
    : MemBlockFileAccessor(fileSystem), ErrorObject(ErrorObject::Plain, "BufferedMemBlockFileAccessor"),
      m_allocator(allocator.newAllocator()), m_buffer(nullptr), m_autoGrow(false), m_usedLength(0), m_capacity(0),
      m_accessMode(FileSystem::ReadMode), m_permissions(0), m_open(false)
{
}

BufferedMemBlockFileAccessor::~BufferedMemBlockFileAccessor()
{
    close();
    delete m_buffer;
    m_buffer = nullptr;
    delete m_allocator;
    m_allocator = nullptr;
}

Ravell::DirectIoMemDescriptor* BufferedMemBlockFileAccessor::createBuffer(int n)
{
    if (!m_allocator)
        throw ErrorValue("failed to create allocator");
    return new Ravell::DirectIoMemDescriptor(static_cast<unsigned long>(n) + 1024, *m_allocator);
}

ErrorValue BufferedMemBlockFileAccessor::open(char const* path, int size, bool autoGrow, FileSystem::AccessMode mode,
                                              int permissions)
{
    const char* newPath = path ? path : "";
    if (m_open)
    {
        logError("open: Cannot open file '%s' because file '%s' is still open.", newPath, m_path.c_str());
        return ErrorValue("Current file must be closed before opening a new one.");
    }
    m_autoGrow = autoGrow;
    m_accessMode = mode;
    m_path = newPath;
    m_permissions = permissions;
    m_usedLength = 0;
    m_capacity = 0;
    m_currentBlock.reset();

    ErrorValue ev = reserveBuffer(size);
    if (ev.isError())
        return ev;

    if (mode == FileSystem::ReadMode || mode == FileSystem::ReadWriteMode)
    {
        if (!m_fileSystem)
            return ErrorValue("No FileSystem.");
        ev = m_fileSystem->fileOpen(path, mode, permissions);
        if (ev.isError())
            return ev;
        ev = m_fileSystem->fileRead(m_buffer->m_alignedStart, 0, size);
        if (ev.isError())
        {
            // Leave the file system free for the next file.
            m_fileSystem->fileClose();
            return ev.propagate("Failed to read the file into the file buffer.");
        }
        m_usedLength = size;
    }
    m_open = true;
    return ErrorValue();
}

ErrorValue BufferedMemBlockFileAccessor::reserveBuffer(int size)
{
    try
    {
        if (!m_buffer)
            m_buffer = createBuffer(size);
        if (m_buffer->usableSize() >= static_cast<int64_t>(static_cast<unsigned int>(size)))
            m_capacity = size;
        else
        {
            delete m_buffer;
            m_buffer = nullptr;
            m_capacity = 0;
            m_buffer = createBuffer(size);
            m_capacity = size;
        }
        if (!m_buffer->m_alignedStart)
            throw ErrorValue("Could not allocate memory for file buffer (internal mem desc is NULL).");
    }
    catch (ErrorValue& e)
    {
        logError("reserveBuffer: %s.", e.getMsg().c_str());
        return e.propagate("Could not allocate memory for file buffer.");
    }
    return ErrorValue();
}

ErrorValue BufferedMemBlockFileAccessor::fileGetBlock(void*& block, int offset, int size)
{
    if (!m_open)
    {
        block = nullptr;
        m_currentBlock.reset();
        logError("fileGetBlock: %s", "No open file.");
        return ErrorValue("No open file.");
    }
    if (m_currentBlock.m_size != 0)
    {
        logError("fileGetBlock: %s", "Failed to get a file mem block: there is an unreleased block");
        return ErrorValue("Failed to get a file mem block: there is an unreleased block");
    }
    if (!m_buffer)
    {
        block = nullptr;
        m_currentBlock.reset();
        logError("fileGetBlock: %s", "No file buffer available.");
        return ErrorValue("No file buffer available.");
    }
    // A block before the buffer's start would hand out foreign memory.
    if (offset < 0 || size < 0)
    {
        block = nullptr;
        m_currentBlock.reset();
        logError("fileGetBlock: Invalid block offset %d or size %d.", offset, size);
        return ErrorValue("Invalid block offset %d or size %d.", offset, size);
    }

    const int64_t end = static_cast<int64_t>(offset) + size;
    if (end > m_buffer->usableSize())
    {
        if (!m_autoGrow)
        {
            block = nullptr;
            m_currentBlock.reset();
            logError("fileGetBlock: %s", "Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
            return ErrorValue("Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
        }
        Ravell::DirectIoMemDescriptor* grown = createBuffer(static_cast<int>(2 * end));
        if (!grown->m_alignedStart)
        {
            delete grown;
            block = nullptr;
            m_currentBlock.reset();
            m_capacity = 0;
            logError("fileGetBlock: %s", "Could not allocate memory for file buffer");
            return ErrorValue("Could not allocate memory for file buffer");
        }
        if (m_usedLength > 0)
            memcpy(grown->m_alignedStart, m_buffer->m_alignedStart, m_usedLength);
        delete m_buffer;
        m_buffer = grown;
        m_capacity = static_cast<int>(2 * end);
    }
    else if (!m_autoGrow && end > m_capacity)
    {
        logError("fileGetBlock: %s", "Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
        return ErrorValue("Attempt to overwrite reserved memory bounds (auto-grow not enabled).");
    }
    block = m_buffer->m_alignedStart + offset;
    m_currentBlock.m_size = size;
    m_currentBlock.m_offset = offset;
    return ErrorValue();
}

ErrorValue BufferedMemBlockFileAccessor::fileReleaseBlock()
{
    int end = m_currentBlock.m_offset + m_currentBlock.m_size;
    if (end > m_usedLength)
        m_usedLength = end;
    m_currentBlock.reset();
    return ErrorValue();
}

ErrorValue BufferedMemBlockFileAccessor::close()
{
    if (!m_open)
        return ErrorValue();
    ErrorValue ev;
    if (!m_fileSystem)
        ev = ErrorValue("No FileSystem.");
    else
    {
        if (m_buffer && (m_accessMode == FileSystem::WriteMode || m_accessMode == FileSystem::ReadWriteMode))
        {
            if (m_accessMode == FileSystem::WriteMode)
                ev = m_fileSystem->fileOpen(m_path.c_str(), FileSystem::WriteMode, m_permissions);
            if (!ev.isError() && m_usedLength > 0)
            {
                ev = m_fileSystem->fileWrite(m_buffer->m_alignedStart, 0, m_usedLength);
                // Leave the file system free for the next file.
                if (ev.isError())
                    m_fileSystem->fileClose();
            }
            ev.propagate("Writing buffer back to file failed.");
        }
        if (!ev.isError())
            ev = m_fileSystem->fileClose();
    }
    if (ev.isError())
        logError("close: %s.", ev.getMsg().c_str());
    m_open = false;
    m_currentBlock.reset();
    return ev;
}
