#ifndef FOUNDATION_FILESYSTEM_SINGLEREADFILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_SINGLEREADFILEACCESSOR_H

#include "foundation/FileSystem/FileAccessor.h"
#include "foundation/FileSystem/FileSystem.h"

#include <cstdint>

namespace Kivo
{
namespace Memory
{
class MemAllocator;
}
} // namespace Kivo

namespace Ravell
{
class DirectIoMemDescriptor;
}

// Reads a whole file into memory at open, then serves reads and seeks from it.
class SingleReadFileAccessor : public FileAccessor
{
public:
    SingleReadFileAccessor(FileSystem* fileSystem, const Kivo::Memory::MemAllocator& allocator);
    ~SingleReadFileAccessor() override;

    ErrorValue close() override;

    ErrorValue open(char const* path, FileSystem::AccessMode mode, int permissions);
    ErrorValue read(void* destination, int offset, int length);
    // As read, but hands out where the bytes lie in the file's buffer instead of copying them;
    // they stay there until the next open or close.
    ErrorValue readInPlace(const void*& data, int offset, int length);
    ErrorValue tryRead(void* destination, int offset, int length, int* count);
    ErrorValue seek(int offset, int whence);
    ErrorValue write(void const* data, int offset, int length);
    int getFileSize() const;

    int position() const { return m_position; }

private:
    void releaseData();

    Kivo::Memory::MemAllocator* m_allocator;
    Ravell::DirectIoMemDescriptor* m_buffer;
    uint32_t m_fileSize;
    char* m_data;
    int32_t m_position;
};

#endif
