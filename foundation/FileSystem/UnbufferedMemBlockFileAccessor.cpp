/*
 * Hands out one memory block at a time for a range of the open file and moves the bytes directly
 * between that block and the FileSystem. fileGetBlock sizes the block, notes its offset and length
 * and, in ReadMode, fills it; fileReleaseBlock writes the same range back in the two writing
 * modes. The memory stays after a release so that the next get can reuse it; open, close and the
 * destructor free it. A pointer from fileGetBlock therefore holds only until the block is regrown
 * or freed.
 */
#include "foundation/FileSystem/UnbufferedMemBlockFileAccessor.h"

#include <cstdlib>
#include <cstring>

UnbufferedMemBlockFileAccessor::FileBlock::FileBlock() : m_memory(nullptr), m_capacity(0), m_offset(0), m_length(0) {}

UnbufferedMemBlockFileAccessor::FileBlock::FileBlock(const FileBlock& other)
    : m_memory(nullptr), m_capacity(0), m_offset(0), m_length(0)
{
    copyFrom(other);
}

UnbufferedMemBlockFileAccessor::FileBlock& UnbufferedMemBlockFileAccessor::FileBlock::operator=(const FileBlock& other)
{
    // Without this test a self-assignment would free the source before copying it.
    if (this != &other)
    {
        // The old memory has to go first, because copyFrom overwrites m_memory without freeing it.
        freeBlock();
        copyFrom(other);
    }
    return *this;
}

UnbufferedMemBlockFileAccessor::FileBlock::~FileBlock()
{
    freeBlock();
}

void UnbufferedMemBlockFileAccessor::FileBlock::copyFrom(const FileBlock& other)
{
    m_offset = other.m_offset;
    m_length = other.m_length;
    if (other.m_memory && other.m_capacity != 0)
    {
        m_memory = malloc(other.m_capacity);
        // If malloc fails the copy ends up empty with capacity 0, although offset and length are
        // already taken over.
        m_capacity = m_memory ? other.m_capacity : 0;
        if (m_memory)
            memcpy(m_memory, other.m_memory, other.m_capacity);
    }
    else
    {
        m_memory = nullptr;
        m_capacity = 0;
    }
}

void UnbufferedMemBlockFileAccessor::FileBlock::allocBlock(int n)
{
    if (m_memory && n == m_capacity)
        return;
    // Old contents are not carried over, and a count of zero or less leaves the block empty.
    freeBlock();
    if (n <= 0)
        return;
    m_memory = malloc(n);
    m_capacity = m_memory ? n : 0;
}

void UnbufferedMemBlockFileAccessor::FileBlock::freeBlock()
{
    free(m_memory);
    m_memory = nullptr;
    m_capacity = 0;
    m_offset = 0;
    m_length = 0;
}

UnbufferedMemBlockFileAccessor::UnbufferedMemBlockFileAccessor(FileSystem* fileSystem)
    : MemBlockFileAccessor(fileSystem), ErrorObject(ErrorObject::Plain, "UnbufferedMemBlockFileAccessor")
{
}

UnbufferedMemBlockFileAccessor::~UnbufferedMemBlockFileAccessor()
{
    if (m_fileSystem)
        m_fileSystem->fileClose();
    m_block.freeBlock();
}

ErrorValue UnbufferedMemBlockFileAccessor::open(char const* path, int, bool, FileSystem::AccessMode mode,
                                                int permissions)
{
    // Pointers handed out earlier end here, even if the open then fails.
    m_block.freeBlock();
    if (!m_fileSystem)
        return ErrorValue("No FileSystem.");
    return m_fileSystem->fileOpen(path, mode, permissions);
}

// Succeeds without reserving, since fileGetBlock allocates to the size it is asked for.
ErrorValue UnbufferedMemBlockFileAccessor::reserveBuffer(int)
{
    return ErrorValue();
}

ErrorValue UnbufferedMemBlockFileAccessor::fileGetBlock(void*& block, int offset, int size)
{
    // The block only grows here: after a get of 4096 bytes, a get of 512 reuses the same memory.
    if (m_block.m_capacity < size)
        m_block.allocBlock(size);
    if (!m_block.m_memory || m_block.m_capacity < size || !m_fileSystem)
    {
        block = nullptr;
        ErrorValue ev("Cannot allocate memory of %d bytes size.", size);
        logError("fileGetBlock: %s", ev.getMsg().c_str());
        return ev;
    }
    // These are set after allocBlock, which resets both through freeBlock.
    m_block.m_offset = offset;
    m_block.m_length = size;
    // Other modes read nothing, so there the caller fills the block before the release writes it.
    if (m_fileSystem->getAccessMode() == FileSystem::ReadMode)
    {
        ErrorValue ev = m_fileSystem->fileRead(m_block.m_memory, offset, size);
        if (ev.isError())
        {
            block = nullptr;
            logError("fileGetBlock: %s", ev.getMsg().c_str());
            return ev;
        }
    }
    block = m_block.m_memory;
    return ErrorValue();
}

ErrorValue UnbufferedMemBlockFileAccessor::fileReleaseBlock()
{
    if (!m_block.m_memory)
    {
        ErrorValue ev("No previous call to fileGetBlock.");
        logError("fileReleaseBlock: %s", ev.getMsg().c_str());
        return ev;
    }
    if (!m_fileSystem)
        return ErrorValue("No FileSystem.");
    FileSystem::AccessMode mode = m_fileSystem->getAccessMode();
    if (mode == FileSystem::WriteMode || mode == FileSystem::ReadWriteMode)
    {
        ErrorValue ev = m_fileSystem->fileWrite(m_block.m_memory, m_block.m_offset, m_block.m_length);
        if (ev.isError())
        {
            logError("fileReleaseBlock: %s", ev.getMsg().c_str());
            return ev;
        }
    }
    return ErrorValue();
}

ErrorValue UnbufferedMemBlockFileAccessor::close()
{
    ErrorValue ev;
    if (m_fileSystem)
        ev = m_fileSystem->fileClose();
    // The block goes even when fileClose reports an error, which is still returned.
    m_block.freeBlock();
    return ev;
}
