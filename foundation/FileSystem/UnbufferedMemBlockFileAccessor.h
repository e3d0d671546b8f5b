/*
 * Declares a file accessor that keeps a single block of memory and passes it to the caller between
 * fileGetBlock and fileReleaseBlock.
 */
#ifndef FOUNDATION_FILESYSTEM_UNBUFFEREDMEMBLOCKFILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_UNBUFFEREDMEMBLOCKFILEACCESSOR_H

#include "foundation/ErrorObject.h"
#include "foundation/FileSystem/MemBlockFileAccessor.h"

// Reads each block from the file when it is handed out and writes it back
// when it is released.
class UnbufferedMemBlockFileAccessor : public MemBlockFileAccessor, public ErrorObject
{
public:
    // Owns its malloc memory: copies are deep, and the destructor frees it.
    class FileBlock
    {
    public:
        FileBlock();
        FileBlock(const FileBlock& other);
        FileBlock& operator=(const FileBlock& other);
        ~FileBlock();

        void allocBlock(int n);
        void freeBlock();

        void* m_memory;
        // Bytes allocated, which may exceed m_length when a larger block is reused.
        int m_capacity;
        // File position and byte count of the latest get, which the release uses for writing back.
        int m_offset;
        int m_length;

    private:
        void copyFrom(const FileBlock& other);
    };

    explicit UnbufferedMemBlockFileAccessor(FileSystem* fileSystem);
    ~UnbufferedMemBlockFileAccessor() override;

    ErrorValue close() override;
    ErrorValue open(char const* path, int size, bool autoGrow, FileSystem::AccessMode mode, int permissions) override;
    ErrorValue reserveBuffer(int size) override;
    ErrorValue fileGetBlock(void*& block, int offset, int size) override;
    ErrorValue fileReleaseBlock() override;

    const FileBlock& block() const { return m_block; }

private:
    FileBlock m_block;
};

#endif
