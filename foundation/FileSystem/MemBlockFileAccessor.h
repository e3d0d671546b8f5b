#ifndef FOUNDATION_FILESYSTEM_MEMBLOCKFILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_MEMBLOCKFILEACCESSOR_H

#include "foundation/FileSystem/FileAccessor.h"
#include "foundation/FileSystem/FileSystem.h"

// Block interface: callers get a pointer to a region of the file, fill or
// read it in place and release it.
class MemBlockFileAccessor : public FileAccessor
{
public:
    explicit MemBlockFileAccessor(FileSystem* fileSystem) : FileAccessor(fileSystem) {}
    ~MemBlockFileAccessor() override {}

    ErrorValue close() override = 0;
    virtual ErrorValue open(char const* path, int size, bool autoGrow, FileSystem::AccessMode mode,
                            int permissions) = 0;
    virtual ErrorValue reserveBuffer(int size) = 0;
    virtual ErrorValue fileGetBlock(void*& block, int offset, int size) = 0;
    virtual ErrorValue fileReleaseBlock() = 0;
};

#endif
