/*
 * Keeps the blocks it allocates in maps by node, exact size and address, each with a used flag,
 * and hands an unused one out again before it allocates another. Requesting sets the flag and
 * releasing only clears it; memory goes back to the heap through freeMemory or the destructor. One
 * non-recursive mutex guards the pool, so a method that holds it must not call another that locks
 * it. m_total counts the bytes of used and unused blocks alike.
 */
#include "foundation/KivoMem/MemoryManager.h"

#include <cstdio>
#include <new>
#include <sstream>

namespace Kivo
{
namespace Memory
{
MemoryManager::MemoryManager() : ErrorObject(ErrorObject::Plain, "MemoryManager"), m_total(0) {}

// Frees the unused blocks first, so that what m_total still shows belongs to blocks that were not
// released. Those are then deleted as well, along with the lists that freeMemory leaves in place.
MemoryManager::~MemoryManager()
{
    freeMemory(false);
    if (m_total != 0)
        logDebug("~MemoryManager: %llu bytes still in use", static_cast<unsigned long long>(m_total));
    for (auto& node : m_pool)
    {
        for (auto& sizeEntry : node.second)
        {
            BlockList* list = sizeEntry.second;
            if (!list)
                continue;
            if (!list->empty())
            {
                logDebug("~MemoryManager: found unreleased memory block");
                for (auto& b : *list)
                    delete[] b.first;
            }
            delete list;
        }
    }
    m_pool.clear();
}

MemoryManager& MemoryManager::instance()
{
    // Thread-safe one-time construction; destroyed at process exit.
    static MemoryManager manager;
    return manager;
}

// Expects the caller to hold m_mutex, because m_total is a plain counter. Returns null instead of
// throwing when the heap is exhausted, and then leaves m_total alone.
char* MemoryManager::allocMemory(unsigned long size)
{
    char* block = new (std::nothrow) char[size];
    if (!block)
    {
        logError("allocMemory: out of memory");
        return nullptr;
    }
    m_total += size;
    return block;
}

// Only an exact size matches. From an empty pool, two requests for 1000 bytes with no release
// between them create two blocks and m_total 2000. After one is released, the next request for
// 1000 gets that block back and m_total stays 2000, while a request for 999 allocates anew. A
// reused block is not cleared.
ErrorValue MemoryManager::requestMemory(char*& block, unsigned long size, int node)
{
    boost::mutex::scoped_lock lock(m_mutex);
    ErrorValue result;
    BlockList* list = nullptr;
    auto nodeIt = m_pool.find(node);
    if (nodeIt != m_pool.end())
    {
        auto sizeIt = nodeIt->second.find(size);
        if (sizeIt != nodeIt->second.end())
            list = sizeIt->second;
    }
    if (list)
    {
        for (auto& b : *list)
        {
            if (!b.second)
            {
                b.second = true;
                block = b.first;
                return result;
            }
        }
        block = allocMemory(size);
        if (block)
            (*list)[block] = true;
        else
            result.setError("Could not request memory.");
        return result;
    }
    block = allocMemory(size);
    if (!block)
        return result.setError("Could not request memory.");
    BlockList* newList = new BlockList();
    (*newList)[block] = true;
    m_pool[node][size] = newList;
    return result;
}

// Needs the size and node of the request, since they select the list to search. An address not
// found there is left unchanged and still yields a result without an error; a found one is set to
// null in the caller's variable.
ErrorValue MemoryManager::releaseMemory(char*& block, unsigned long size, int node)
{
    boost::mutex::scoped_lock lock(m_mutex);
    SizeMap& sizes = m_pool[node];
    auto sizeIt = sizes.find(size);
    if (sizeIt == sizes.end() || !sizeIt->second)
        return ErrorValue();
    BlockList* list = sizeIt->second;
    if (list->empty())
    {
        logDebug("releaseMemory: cannot release unmanaged memory %p of size %lu on node %d", static_cast<void*>(block),
                 size, node);
        return ErrorValue();
    }
    auto it = list->find(block);
    if (it == list->end())
    {
        logDebug("releaseMemory: memory block %p of size %lu not found", static_cast<void*>(block), size);
        return ErrorValue();
    }
    it->second = false;
    block = nullptr;
    return ErrorValue();
}

// With all set, blocks still marked used go too, so their holders must not touch them afterwards.
// The emptied lists stay in the pool, and a later release against one takes the empty-list branch
// of releaseMemory.
void MemoryManager::freeMemory(bool all)
{
    boost::mutex::scoped_lock lock(m_mutex);
    for (auto& node : m_pool)
    {
        for (auto& sizeEntry : node.second)
        {
            BlockList* list = sizeEntry.second;
            if (!list)
                continue;
            for (auto it = list->begin(); it != list->end();)
            {
                if (!it->second || all)
                {
                    delete[] it->first;
                    m_total -= sizeEntry.first;
                    it = list->erase(it);
                }
                else
                {
                    ++it;
                }
            }
        }
    }
}

uint32_t MemoryManager::allocatedBlocks()
{
    boost::mutex::scoped_lock lock(m_mutex);
    uint32_t n = 0;
    for (auto& node : m_pool)
        for (auto& sizeEntry : node.second)
            if (sizeEntry.second)
                n += static_cast<uint32_t>(sizeEntry.second->size());
    return n;
}

std::string MemoryManager::print()
{
    // Integer division rounds down: 3000000 bytes print as 2 MB.
    const uint64_t MB = 1048576;
    // Counted before the listing lock: allocatedBlocks locks the (non-recursive) mutex itself.
    uint32_t blocks = allocatedBlocks();
    std::ostringstream out;
    out << "\n====================  managed memory =====================\n";
    out << "Total number of allocated blocks: " << blocks << "\n";
    {
        boost::mutex::scoped_lock lock(m_mutex);
        out << "Total allocated bytes: " << m_total << " (" << m_total / MB << " MB)\n\n";
        for (auto& node : m_pool)
        {
            if (node.first == -1)
                out << "Not NUMA allocated memory:\n";
            else
                out << "NUMA node " << node.first << ":\n";
            for (auto& sizeEntry : node.second)
            {
                out << "memory blocks of size " << sizeEntry.first << " bytes (" << sizeEntry.first / MB << " MB)\n";
                if (!sizeEntry.second)
                    continue;
                unsigned index = 0;
                for (auto& b : *sizeEntry.second)
                {
                    char addr[32];
                    std::snprintf(addr, sizeof(addr), "0x%lx",
                                  static_cast<unsigned long>(reinterpret_cast<uintptr_t>(b.first)));
                    out << index++ << "\tPointer " << addr << ", used " << (b.second ? 1 : 0) << "\n";
                }
            }
        }
    }
    out << "================== end of managed memory ==================\n";
    return out.str();
}
} // namespace Memory
} // namespace Kivo
