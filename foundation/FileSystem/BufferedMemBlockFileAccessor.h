#ifndef FOUNDATION_FILESYSTEM_BUFFEREDMEMBLOCKFILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_BUFFEREDMEMBLOCKFILEACCESSOR_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"

#include <string>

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

// Keeps the whole file in one 512-byte-aligned buffer: read at open (read
// modes), written back in one fileWrite at close (write modes).
class BufferedMemBlockFileAccessor : public MemBlockFileAccessor, public ErrorObject
{
public:
    class MemBlockDescriptor
    {
    public:
        MemBlockDescriptor() : m_size(0), m_offset(0) {}
        void reset()
        {
            m_size = 0;
            m_offset = 0;
        }
        int m_size;
        int m_offset;
    };

    BufferedMemBlockFileAccessor(FileSystem* fileSystem, const Kivo::Memory::MemAllocator& allocator);
    ~BufferedMemBlockFileAccessor() override;

    ErrorValue close() override;
    ErrorValue open(char const* path, int size, bool autoGrow, FileSystem::AccessMode mode, int permissions) override;
    ErrorValue reserveBuffer(int size) override;
    ErrorValue fileGetBlock(void*& block, int offset, int size) override;
    ErrorValue fileReleaseBlock() override;

    // Inspection for owners and tests.
    bool isOpen() const { return m_open; }
    int usedLength() const { return m_usedLength; }
    int capacity() const { return m_capacity; }
    const Ravell::DirectIoMemDescriptor* buffer() const { return m_buffer; }

private:
    // A new buffer of n + 1024 bytes through a fresh copy of the allocator.
    Ravell::DirectIoMemDescriptor* createBuffer(int n);

    Kivo::Memory::MemAllocator* m_allocator;
    Ravell::DirectIoMemDescriptor* m_buffer;
    bool m_autoGrow;
    int m_usedLength;
    int m_capacity;
    MemBlockDescriptor m_currentBlock;
    FileSystem::AccessMode m_accessMode;
    std::string m_path;
    int m_permissions;
    bool m_open;
};

#endif
