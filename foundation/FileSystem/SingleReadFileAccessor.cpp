#include "foundation/FileSystem/SingleReadFileAccessor.h"

#include "foundation/FileSystem/DirectIoMemDescriptor.h"
#include "foundation/KivoMem/MemAllocator.h"

#include <cstring>
#include <memory>

namespace
{
// The buffer of the file this thread read last, kept for its next file: a worker reads the frames
// of a sequence one after another, and a new buffer would have its pages faulted in (and, above
// the C library's mapping threshold, mapped and unmapped) for every frame. One per thread, so
// workers never share one; the memory kept is that of one file.
thread_local std::unique_ptr<Ravell::DirectIoMemDescriptor> t_spareBuffer;
} // namespace

SingleReadFileAccessor::SingleReadFileAccessor(FileSystem* fileSystem, const Kivo::Memory::MemAllocator& allocator)
    : FileAccessor(fileSystem), m_allocator(allocator.newAllocator()), m_buffer(nullptr), m_fileSize(0),
      m_data(nullptr), m_position(0)
{
}

SingleReadFileAccessor::~SingleReadFileAccessor()
{
    close();
    delete m_allocator;
    m_allocator = nullptr;
}

void SingleReadFileAccessor::releaseData()
{
    if (m_buffer)
        t_spareBuffer.reset(m_buffer);
    m_buffer = nullptr;
    m_fileSize = 0;
    m_data = nullptr;
    m_position = 0;
}

ErrorValue SingleReadFileAccessor::open(char const* path, FileSystem::AccessMode mode, int permissions)
{
    if (!m_fileSystem)
        return ErrorValue("No FileSystem.");
    ErrorValue ev = m_fileSystem->fileOpen(path, mode, permissions);
    if (ev.isError())
        return ev;

    unsigned int size = 0;
    try
    {
        ev = m_fileSystem->fileGetFileSize(path ? path : "", &size);
    }
    catch (const ErrorValue& e)
    {
        ev = e;
    }
    if (!ev.isError())
    {
        try
        {
            releaseData();
            if (!m_allocator)
                throw ErrorValue("failed to create allocator");
            // The spare serves when it holds what a new buffer would (the file and the alignment
            // slack), comes from the same kind of allocator and is not more than twice as large:
            // a thread keeps no more than about its last file.
            const int64_t needed = static_cast<int64_t>(size) + 512;
            const Ravell::DirectIoMemDescriptor* spare = t_spareBuffer.get();
            if (spare && spare->m_alignedStart && spare->usableSize() >= needed &&
                spare->usableSize() <= 2 * needed + 65536 && spare->m_allocator &&
                spare->m_allocator->name() == m_allocator->name())
                m_buffer = t_spareBuffer.release();
            else
            {
                t_spareBuffer.reset();
                m_buffer = new Ravell::DirectIoMemDescriptor(static_cast<unsigned long>(size) + 1024, *m_allocator);
            }
            m_data = m_buffer->m_alignedStart;
            if (!m_data)
                throw ErrorValue("Could not allocate memory for file buffer (internal mem desc is NULL).");
            m_fileSize = size;
            m_position = 0;
            ev = m_fileSystem->fileRead(m_data, 0, static_cast<int>(size));
        }
        catch (const ErrorValue& e)
        {
            ev = e;
        }
    }
    m_fileSystem->fileClose();
    return ev;
}

ErrorValue SingleReadFileAccessor::seek(int offset, int whence)
{
    int64_t pos = m_position;
    if (whence == 0)
        pos = offset;
    else if (whence == 1)
        pos = static_cast<int64_t>(m_position) + offset;
    else if (whence == 2)
        pos = static_cast<int64_t>(m_fileSize) - offset;
    else
        return ErrorValue();
    // A negative position would let a read copy from before the data.
    if (pos < 0)
        return ErrorValue("Illegal seek offset.");
    m_position = static_cast<int32_t>(pos);
    if (static_cast<uint64_t>(pos) > m_fileSize)
        return ErrorValue("Illegal seek offset.");
    return ErrorValue();
}

ErrorValue SingleReadFileAccessor::read(void* destination, int offset, int length)
{
    const void* data = nullptr;
    ErrorValue ev = readInPlace(data, offset, length);
    if (!ev.isError() && length > 0)
        memcpy(destination, data, length);
    return ev;
}

ErrorValue SingleReadFileAccessor::readInPlace(const void*& data, int offset, int length)
{
    data = nullptr;
    if (offset != -1)
    {
        if (offset < 0)
            return ErrorValue("Read over end of file.");
        seek(offset, 0);
    }
    if (length < 0 || m_position < 0 || static_cast<int64_t>(m_position) + length > static_cast<int64_t>(m_fileSize))
        return ErrorValue("Read over end of file.");
    data = m_data + m_position;
    m_position += length;
    return ErrorValue();
}

ErrorValue SingleReadFileAccessor::tryRead(void* destination, int offset, int length, int* count)
{
    ErrorValue ev = read(destination, offset, length);
    if (ev.isError())
        return ev.setError("SingleReadFileAccessor::tryRead failed.");
    if (count)
        *count = length;
    return ev;
}

ErrorValue SingleReadFileAccessor::write(void const*, int, int)
{
    return ErrorValue("Operation not supported.");
}

int SingleReadFileAccessor::getFileSize() const
{
    return static_cast<int>(m_fileSize);
}

ErrorValue SingleReadFileAccessor::close()
{
    releaseData();
    if (!m_fileSystem)
        return ErrorValue();
    return m_fileSystem->closeUrl();
}
