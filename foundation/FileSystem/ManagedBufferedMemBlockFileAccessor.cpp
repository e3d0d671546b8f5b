#include "foundation/FileSystem/ManagedBufferedMemBlockFileAccessor.h"

#include "foundation/KivoMem/ManagedMemAllocator.h"

namespace
{
const Kivo::Memory::ManagedMemAllocator& managedAllocator()
{
    static const Kivo::Memory::ManagedMemAllocator allocator;
    return allocator;
}
} // namespace

ManagedBufferedMemBlockFileAccessor::ManagedBufferedMemBlockFileAccessor(FileSystem* fileSystem)
    : BufferedMemBlockFileAccessor(fileSystem, managedAllocator())
{
    setObjId("ManagedBufferedMemBlockFileAccessor");
}

ManagedBufferedMemBlockFileAccessor::~ManagedBufferedMemBlockFileAccessor()
{
    close();
}
