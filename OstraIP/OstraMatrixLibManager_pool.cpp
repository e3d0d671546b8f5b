/*
 * Manages reusable, aligned temporary buffers for down-sampling. A request scans a fixed table for
 * an unlocked buffer of exactly the wanted size, and otherwise replaces the contents of an
 * unlocked entry. The caller owns the buffer until it hands the same pointer back to the release
 * function, which unlocks the entry but keeps its memory for reuse. One mutex covers each lookup
 * and release. GetDownSampleTemp stands apart: it keeps a single buffer of its own outside the
 * table and takes no lock.
 */
#include <cstring>
#include <mutex>

#include "OstraIP/OstraMatrixLibManager.h"
#include "foundation/KivoLog.h"
#include "foundation/Util.h"

namespace Ravell
{
// Zero at start: every entry is unlocked, with size 0 and null pointers, so the first request
// finds no match and allocates.
DownSampleBuffers::Entry DownSampleBuffers::bufs[DownSampleBuffers::NumBufs];

namespace
{
// Guards the table only; never held across a kernel call.
std::mutex gsDownSampleTemMutex;

const unsigned long kAlign = 4096;

void dumpTable(const char* prefix)
{
    Kivo::logDbg("%sDownSampleBuffers:", prefix);
    for (SInt i = 0; i < DownSampleBuffers::NumBufs; ++i)
    {
        const DownSampleBuffers::Entry& e = DownSampleBuffers::bufs[i];
        Kivo::logDbg("  buf[%ld]: locked=%ld MemSize=%zu MemPtr=%p BlkPtr=%p", i, long(e.locked), e.MemSize, e.MemPtr,
                     e.BlkPtr);
    }
}

// Frees what the entry holds and allocates size bytes, zero-filled; false when memory is short.
bool reallocate(void*& blk, void*& mem, size_t& memSize, UInt size)
{
    // The old block is released before the new one is requested, so its contents are gone even if
    // the allocation then fails. It is blk that must be freed; mem is only the aligned address to
    // use.
    if (blk)
    {
        free(blk);
        blk = nullptr;
        mem = nullptr;
        memSize = 0;
    }
    void* raw = nullptr;
    void* aligned = nullptr;
    if (Util::AllocateAlignedMem(raw, aligned, size, kAlign) != 0 || !aligned)
    {
        free(raw);
        blk = nullptr;
        mem = nullptr;
        memSize = 0;
        return false;
    }
    blk = raw;
    mem = aligned;
    // Only fresh memory is cleared. A buffer that is reused still holds what its last user wrote.
    memset(mem, 0, size);
    memSize = size;
    return true;
}
} // namespace

void* GetAndLockDownSampleTemp(UInt size, SInt dbg)
{
    // Held through the allocation and the zero fill as well, so other callers wait during a large
    // request.
    std::lock_guard<std::mutex> lock(gsDownSampleTemMutex);
    const bool trace = dbg >= DownSampleBuffers::MinDbgLvl;
    if (trace)
        dumpTable("GetAndLockDownSampleTemp() - before : ");

    DownSampleBuffers::Entry* bufs = DownSampleBuffers::bufs;
    for (SInt i = 0; i < DownSampleBuffers::NumBufs; ++i)
    {
        // The pointer test matters for a size of 0, which would otherwise match an empty entry and
        // lock it while returning null.
        if (!bufs[i].locked && bufs[i].MemSize == size && bufs[i].MemPtr)
        {
            bufs[i].locked = true;
            if (trace)
                Kivo::logDbg("GetAndLockDownSampleTemp() : reusing buffer %ld", i);
            return bufs[i].MemPtr;
        }
    }

    SInt chosen = -1;
    for (SInt i = 0; i < DownSampleBuffers::NumBufs; ++i)
    {
        if (bufs[i].locked)
            continue;
        // Picks the largest unlocked entry, and the first one on a tie. With unlocked sizes 0,
        // 4096 and 1024 it takes the 4096 one, so the new buffer replaces the biggest idle block
        // and the empty entry stays empty.
        if (chosen < 0 || bufs[i].MemSize > bufs[chosen].MemSize)
            chosen = i;
    }
    if (chosen < 0)
    {
        Kivo::logErr("GetAndLockDownSampleTemp(): cannot allocate more than %ld buffers", DownSampleBuffers::NumBufs);
        return nullptr;
    }

    DownSampleBuffers::Entry& e = bufs[chosen];
    e.locked = true;
    if (trace)
        Kivo::logDbg("GetAndLockDownSampleTemp() : reallocating buffer %ld from %zu -> %zu", chosen, e.MemSize,
                     size_t(size));
    if (!reallocate(e.BlkPtr, e.MemPtr, e.MemSize, size))
    {
        // Give the slot back: a failed allocation must not cost the pool one of its entries.
        e.locked = false;
        return nullptr;
    }
    if (trace)
        dumpTable("GetAndLockDownSampleTemp() - after : ");
    return e.MemPtr;
}

bool ReleaseLockedDownSampleTemp(void* buffer, SInt dbg)
{
    std::lock_guard<std::mutex> lock(gsDownSampleTemMutex);
    const bool trace = dbg >= DownSampleBuffers::MinDbgLvl;
    if (trace)
    {
        Kivo::logDbg("ReleaseLockedDownSampleTemp() releasing buffer at %p", buffer);
        dumpTable("ReleaseLockedDownSampleTemp() - before : ");
    }
    bool result = false;
    SInt found = -1;
    for (SInt i = 0; i < DownSampleBuffers::NumBufs; ++i)
    {
        // Compares with the aligned address that was handed out, so an offset pointer into the
        // buffer is not found.
        if (DownSampleBuffers::bufs[i].MemPtr == buffer)
        {
            found = i;
            break;
        }
    }
    // A null buffer matches any empty entry in the search above, hence the separate test.
    // Releasing the same buffer twice ends in the next branch and returns false.
    if (found < 0 || !buffer)
        Kivo::logErr("internal error: failed to unlock downsample temp %p since it does not exist", buffer);
    else if (!DownSampleBuffers::bufs[found].locked)
        Kivo::logErr("internal error: failed to unlock downsample temp %p since it is not locked", buffer);
    else
    {
        if (trace)
            Kivo::logDbg("ReleaseLockedDownSampleTemp() unlocking buffer %ld", found);
        DownSampleBuffers::bufs[found].locked = false;
        result = true;
    }
    if (trace)
        dumpTable("ReleaseLockedDownSampleTemp - after : ");
    return result;
}

void* GetDownSampleTemp(UInt size, SInt dbg)
{
    static void* BlkPtr = nullptr;
    static void* MemPtr = nullptr;
    static size_t MemSize = 0;
    // The comparison is exact, so a smaller size also reallocates and invalidates the earlier
    // pointer. After a failed allocation MemSize is 0, and the next non-zero request tries again.
    if (size == MemSize)
        return MemPtr;
    if (dbg > 0)
        Kivo::logDbg("LibManager::GetDownSampleTemp(%zu): MemSize=%zu, allocate new temp buffer", size_t(size),
                     MemSize);
    if (!reallocate(BlkPtr, MemPtr, MemSize, size))
        return nullptr;
    return MemPtr;
}
} // namespace Ravell
