/*
 * Gives tests an allocator that records what a matrix requests and gives back. The numbers live in
 * an AllocStats owned by the caller; copies made by newAllocator point to the same one, so it has
 * to outlive every matrix that holds such a copy. In failing mode each request is refused with an
 * error.
 */
#ifndef TESTS_OSTRAIP_MATRIX_COUNTINGALLOCATOR_H
#define TESTS_OSTRAIP_MATRIX_COUNTINGALLOCATOR_H

#include <atomic>
#include <string>

#include "foundation/KivoMem/MemAllocator.h"

// Counts the blocks that matrices allocate and give back through their allocator copies.
struct AllocStats
{
    std::atomic<int> allocs{0};
    std::atomic<int> deallocs{0};
    std::atomic<unsigned long> lastSize{0};
};

class CountingAllocator : public Kivo::Memory::MemAllocator
{
public:
    explicit CountingAllocator(AllocStats* stats, bool failing = false) : m_stats(stats), m_failing(failing) {}

    ErrorValue allocate(char*& block, unsigned long size) override
    {
        // Stored before the failure exit, so a refused request shows its size too, while allocs
        // counts blocks really handed out.
        m_stats->lastSize = size;
        if (m_failing)
        {
            block = nullptr;
            return ErrorValue("no memory for %lu bytes", size);
        }
        block = new char[size];
        ++m_stats->allocs;
        return ErrorValue();
    }

    ErrorValue deallocate(char*& block, unsigned long) override
    {
        // A null block is accepted and not counted, and clearing the pointer makes a second call
        // harmless.
        if (block)
        {
            delete[] block;
            block = nullptr;
            ++m_stats->deallocs;
        }
        return ErrorValue();
    }

    MemAllocator* newAllocator() const override { return new CountingAllocator(m_stats, m_failing); }
    std::string name() const override { return "CountingAllocator"; }

private:
    AllocStats* m_stats;
    bool m_failing;
};

#endif
