#ifndef FOUNDATION_FILESYSTEM_MANAGEDBUFFEREDMEMBLOCKFILEACCESSOR_H
#define FOUNDATION_FILESYSTEM_MANAGEDBUFFEREDMEMBLOCKFILEACCESSOR_H

#include "foundation/FileSystem/BufferedMemBlockFileAccessor.h"

// Buffered accessor whose buffer comes from the process-wide memory pool, so a
// sequence of equal frames allocates no new buffer after the first.
class ManagedBufferedMemBlockFileAccessor : public BufferedMemBlockFileAccessor
{
public:
    explicit ManagedBufferedMemBlockFileAccessor(FileSystem* fileSystem);
    ~ManagedBufferedMemBlockFileAccessor() override;
};

#endif
