#ifndef FOUNDATION_KIVOMEM_MEMORYMANAGER_H
#define FOUNDATION_KIVOMEM_MEMORYMANAGER_H

#include <boost/thread/mutex.hpp>

#include <cstdint>
#include <map>
#include <string>

#include "foundation/ErrorObject.h"
#include "foundation/ErrorValue.h"

namespace Kivo
{
namespace Memory
{
// Pool of reusable blocks, keyed by NUMA node (-1: no node) and exact byte size, so that
// steady processing of equal-sized frames stops allocating after the first frames.
class MemoryManager : public ErrorObject
{
public:
    typedef std::map<char*, bool> BlockList; // address -> used
    typedef std::map<uint64_t, BlockList*> SizeMap;
    typedef std::map<int32_t, SizeMap> Pool;

    MemoryManager();
    ~MemoryManager() override;

    // The process-wide manager, created on first use.
    static MemoryManager& instance();

    ErrorValue requestMemory(char*& block, unsigned long size, int node);
    ErrorValue releaseMemory(char*& block, unsigned long size, int node);
    void freeMemory(bool all);
    uint32_t allocatedBlocks();
    std::string print();

private:
    MemoryManager(const MemoryManager&) = delete;
    MemoryManager& operator=(const MemoryManager&) = delete;

    char* allocMemory(unsigned long size);

    Pool m_pool;
    uint64_t m_total;
    boost::mutex m_mutex;
};
} // namespace Memory
} // namespace Kivo

#endif
