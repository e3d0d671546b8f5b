/*
 * Checks a pool of memory blocks together with the allocators and the descriptor built on it.
 * requestMemory() hands out a block, releaseMemory() marks it idle for reuse, and freeMemory()
 * gives blocks back to the system. Blocks are matched by node and exact size, so a release must
 * name the same pair as the request; node -1 stands for memory without NUMA placement. The
 * allocators and the pool report failure as an ErrorValue, while the descriptor's constructor
 * throws one. Wrong releases and leaks appear only in the debug log, which the fixture captures.
 */
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/KivoMem/MemDescriptor.h"
#include "foundation/KivoMem/MemoryManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

using Kivo::Memory::ManagedMemAllocator;
using Kivo::Memory::MemAllocator;
using Kivo::Memory::MemDescriptor;
using Kivo::Memory::MemoryManager;
using Kivo::Memory::StandardMemAllocator;

namespace
{
// Builds the same text as the pool does for a pointer, lower case and without padding, because the
// tests compare whole lines. The cast to unsigned long matches %lx.
std::string hex(const char* p)
{
    char buf[32];
    std::snprintf(buf, sizeof(buf), "0x%lx", static_cast<unsigned long>(reinterpret_cast<uintptr_t>(p)));
    return buf;
}

// Refuses every request, to see how holders of blocks deal with failure.
class FailingAllocator : public MemAllocator
{
public:
    ErrorValue allocate(char*& block, unsigned long) override
    {
        // Clears the caller's pointer, so that a failed request cannot leave an old address in it.
        block = nullptr;
        return ErrorValue("no memory here");
    }
    ErrorValue deallocate(char*&, unsigned long) override { return ErrorValue(); }
    MemAllocator* newAllocator() const override { return new FailingAllocator(); }
    std::string name() const override { return "Failing"; }
};

// Fails one step earlier, when the descriptor asks for its own copy of the allocator. Allocation
// would fail as well, so the message tells which of the two steps comes first.
class NoCopyAllocator : public FailingAllocator
{
public:
    MemAllocator* newAllocator() const override { return nullptr; }
};
} // namespace

// Adds nothing to the base fixture and only gives these tests a suite name of their own.
class MemoryManagerTest : public CapturedLogTest
{
};

TEST_F(MemoryManagerTest, StandardAllocator)
{
    StandardMemAllocator alloc;
    char* block = nullptr;
    EXPECT_FALSE(alloc.allocate(block, 100).isError());
    ASSERT_NE(nullptr, block);
    EXPECT_FALSE(alloc.deallocate(block, 100).isError());
    EXPECT_EQ(nullptr, block);
    // The first call has set the pointer to null, and releasing null again is no error.
    EXPECT_FALSE(alloc.deallocate(block, 100).isError());
    EXPECT_EQ("KivoMem::StandardMemAllocator", alloc.name());
    // newAllocator() passes ownership to the caller, hence the unique_ptr.
    std::unique_ptr<MemAllocator> copy(alloc.newAllocator());
    ASSERT_NE(nullptr, dynamic_cast<StandardMemAllocator*>(copy.get()));

    // Starts as a non-null value to show that a failed request writes null.
    char* huge = reinterpret_cast<char*>(1);
    // This is the largest value of a signed long, far more than a process can obtain.
    ErrorValue ev = alloc.allocate(huge, ~0ul >> 1);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ(nullptr, huge);
    EXPECT_EQ("Failed to allocate memory of " + std::to_string(~0ul >> 1) + " bytes", ev.getMsg());
}

TEST_F(MemoryManagerTest, DescriptorOwnsItsBlockAndAllocatorCopy)
{
    // The statistics are shared by the whole process, so the test compares against the values
    // found at the start instead of zero.
    uint64_t bytes = MemDescriptor::msMemStatistics.totalBytes;
    uint64_t blocks = MemDescriptor::msMemStatistics.numBlocks;
    {
        StandardMemAllocator alloc;
        MemDescriptor d(4096, alloc);
        EXPECT_NE(nullptr, d.m_block);
        EXPECT_EQ(4096u, d.m_size);
        ASSERT_NE(nullptr, d.m_allocator);
        // The descriptor keeps a copy, not the address of the argument, so the allocator passed in
        // may go away first, like the temporaries in the next test.
        EXPECT_NE(static_cast<MemAllocator*>(&alloc), d.m_allocator);
        EXPECT_EQ(bytes + 4096, MemDescriptor::msMemStatistics.totalBytes);
        EXPECT_EQ(blocks + 1, MemDescriptor::msMemStatistics.numBlocks);
    }
    EXPECT_EQ(bytes, MemDescriptor::msMemStatistics.totalBytes);
    EXPECT_EQ(blocks, MemDescriptor::msMemStatistics.numBlocks);
}

TEST_F(MemoryManagerTest, DescriptorFailuresThrow)
{
    try
    {
        // A constructor has no return value to report through, so the allocator's message arrives
        // in a thrown ErrorValue with a prefix.
        MemDescriptor d(10, FailingAllocator());
        FAIL() << "no exception";
    }
    catch (ErrorValue& ev)
    {
        EXPECT_EQ("failed to allocate memory: no memory here", ev.getMsg());
    }
    try
    {
        MemDescriptor d(10, NoCopyAllocator());
        FAIL() << "no exception";
    }
    catch (ErrorValue& ev)
    {
        EXPECT_EQ("failed to create allocator", ev.getMsg());
    }
}

TEST_F(MemoryManagerTest, ReleasedBlocksAreReusedByNodeAndExactSize)
{
    MemoryManager mm;
    char *a = nullptr, *b = nullptr, *c = nullptr;
    ASSERT_FALSE(mm.requestMemory(a, 1000, -1).isError());
    ASSERT_FALSE(mm.requestMemory(b, 1000, -1).isError());
    ASSERT_NE(a, b);
    // releaseMemory() sets the caller's pointer to null, so the address is saved for the
    // comparison.
    char* aAddr = a;
    EXPECT_FALSE(mm.releaseMemory(a, 1000, -1).isError());
    EXPECT_EQ(nullptr, a);
    ASSERT_FALSE(mm.requestMemory(c, 1000, -1).isError());
    EXPECT_EQ(aAddr, c);

    // Two idle blocks: the lower address comes first.
    char* low = std::min(b, c);
    mm.releaseMemory(b, 1000, -1);
    mm.releaseMemory(c, 1000, -1);
    char* d = nullptr;
    mm.requestMemory(d, 1000, -1);
    EXPECT_EQ(low, d);

    // A free block of another size or node is never handed out.
    char* big = nullptr;
    mm.requestMemory(big, 2000, -1);
    char* bigAddr = big;
    mm.releaseMemory(big, 2000, -1);
    char *small = nullptr, *other = nullptr;
    mm.requestMemory(small, 1000, -1);
    // Matches the idle 2000-byte block in size but not in node, so a new block is made. Together
    // with two of 1000 bytes and the idle one, that gives four.
    mm.requestMemory(other, 2000, 0);
    EXPECT_NE(bigAddr, small);
    EXPECT_NE(bigAddr, other);
    EXPECT_EQ(4u, mm.allocatedBlocks());
    // With true, blocks still in use are freed too, so the destructor finds nothing to report.
    mm.freeMemory(true);
}

TEST_F(MemoryManagerTest, ReleaseMismatchesAreLoggedOnly)
{
    MemoryManager mm;
    char* p = reinterpret_cast<char*>(0x1234);
    // Nothing has been requested on this node so far, and such a release passes without a log
    // line. The pointer is left alone, since the pool did not take the block.
    EXPECT_FALSE(mm.releaseMemory(p, 777, -1).isError());
    EXPECT_EQ(reinterpret_cast<char*>(0x1234), p);
    EXPECT_TRUE(capture.lines().empty());

    char* a = nullptr;
    mm.requestMemory(a, 64, -1);
    // An address on the stack cannot come from the pool. Size 64 is known by now, so the log says
    // that the block was not found.
    char stray[4];
    char* s = stray;
    EXPECT_FALSE(mm.releaseMemory(s, 64, -1).isError());
    EXPECT_EQ(stray, s);
    // Keeps the address, because the next call clears a.
    char* a2 = a;
    mm.releaseMemory(a, 64, -1);
    // Frees the idle block, the only one of size 64. The late release below therefore gets the
    // "unmanaged" message and not "not found".
    mm.freeMemory(false);
    mm.releaseMemory(a2, 64, -1);

    std::vector<std::string> expected = {
        " DBG: MemoryManager::releaseMemory: memory block " + hex(stray) + " of size 64 not found",
        " DBG: MemoryManager::releaseMemory: cannot release unmanaged memory " + hex(a2) + " of size 64 on node -1",
    };
    EXPECT_EQ(expected, capture.lines());
}

TEST_F(MemoryManagerTest, FreeMemoryAndPrint)
{
    MemoryManager mm;
    EXPECT_EQ("\n====================  managed memory =====================\n"
              "Total number of allocated blocks: 0\n"
              "Total allocated bytes: 0 (0 MB)\n\n"
              "================== end of managed memory ==================\n",
              mm.print());

    char *a = nullptr, *b = nullptr, *c = nullptr;
    mm.requestMemory(a, 3 * 1048576, -1);
    mm.requestMemory(b, 3 * 1048576, -1);
    mm.requestMemory(c, 100, 1);
    char* x = nullptr;
    mm.releaseMemory(x, 5, 4); // unknown node: an empty entry appears
    // Blocks are listed by address, and the system may return them in either order. The expected
    // order and the used flags are therefore worked out here; only b was released.
    char *lo = std::min(a, b), *hi = std::max(a, b);
    mm.releaseMemory(b, 3 * 1048576, -1);
    std::string usedLo = lo == a ? "1" : "0", usedHi = hi == a ? "1" : "0";
    EXPECT_EQ("\n====================  managed memory =====================\n"
              "Total number of allocated blocks: 3\n"
              "Total allocated bytes: 6291556 (6 MB)\n\n"
              "Not NUMA allocated memory:\n"
              "memory blocks of size 3145728 bytes (3 MB)\n"
              "0\tPointer " +
                  hex(lo) + ", used " + usedLo +
                  "\n"
                  "1\tPointer " +
                  hex(hi) + ", used " + usedHi +
                  "\n"
                  "NUMA node 1:\n"
                  "memory blocks of size 100 bytes (0 MB)\n"
                  "0\tPointer " +
                  hex(c) +
                  ", used 1\n"
                  "NUMA node 4:\n"
                  "================== end of managed memory ==================\n",
              mm.print());

    // With false only the idle block b goes, leaving a and c with 3145728 + 100 bytes.
    mm.freeMemory(false);
    EXPECT_EQ(2u, mm.allocatedBlocks());
    EXPECT_NE(std::string::npos, mm.print().find("Total allocated bytes: 3145828 (3 MB)"));
    mm.freeMemory(true);
    EXPECT_EQ(0u, mm.allocatedBlocks());
    EXPECT_NE(std::string::npos, mm.print().find("Total allocated bytes: 0 (0 MB)"));
}

TEST_F(MemoryManagerTest, DestructorReportsBlocksStillInUse)
{
    {
        MemoryManager mm;
        char *a = nullptr, *b = nullptr, *c = nullptr;
        mm.requestMemory(a, 10, -1);
        mm.requestMemory(b, 10, -1);
        mm.requestMemory(c, 20, 0);
    }
    std::vector<std::string> expected = {
        " DBG: MemoryManager::~MemoryManager: 40 bytes still in use",
        " DBG: MemoryManager::~MemoryManager: found unreleased memory block",
        " DBG: MemoryManager::~MemoryManager: found unreleased memory block",
    };
    EXPECT_EQ(expected, capture.lines());
}

TEST_F(MemoryManagerTest, ManagedAllocatorUsesTheProcessPool)
{
    ManagedMemAllocator alloc;
    EXPECT_EQ("OstraIP::ManagedMemAllocator", alloc.name());
    char* first = nullptr;
    {
        // When this descriptor ends, its block goes back to the shared pool as idle, and the next
        // request of the same size gets the same address.
        MemDescriptor d(12345, alloc);
        first = d.m_block;
        EXPECT_EQ("OstraIP::ManagedMemAllocator", d.m_allocator->name());
    }
    MemDescriptor again(12345, alloc);
    EXPECT_EQ(first, again.m_block);
    EXPECT_EQ(&MemoryManager::instance(), &MemoryManager::instance());
    // The pool belongs to the whole process, so the count of 1 holds only if no other test has
    // left blocks in it.
    EXPECT_EQ(1u, MemoryManager::instance().allocatedBlocks());
}

TEST_F(MemoryManagerTest, ExhaustedMemoryLeavesThePoolUnchanged)
{
    MemoryManager mm;
    const unsigned long huge = ~0ul >> 1;
    char* p = reinterpret_cast<char*>(1);
    ErrorValue ev = mm.requestMemory(p, huge, -1);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ("Could not request memory.", ev.getMsg());
    EXPECT_EQ(nullptr, p);
    EXPECT_EQ(0u, mm.allocatedBlocks());
    // The failed request must not leave an empty list for its size in the printout.
    EXPECT_EQ(std::string::npos, mm.print().find("memory blocks of size"));
    // The caller sees only a general message; the reason is found in the log.
    EXPECT_EQ(std::vector<std::string>{" ERR: MemoryManager::allocMemory: out of memory"}, capture.lines());
}
