// One block shared by copies and views is freed exactly once; caller buffers never; adjust
// keeps the block when the size is unchanged.

#include <gtest/gtest.h>

#include <functional>
#include <thread>
#include <vector>

#include "CountingAllocator.h"
#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::matrix;

using ostratest::messageOf;

TEST(MatrixSharing, LastHolderFreesOnce)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    auto* first = new matrix<unsigned short>(4, 6, Alignment(), alloc);
    (*first)[3][5] = 4242;
    auto* second = new matrix<unsigned short>(first->aoi(2, 2, 3, 3));
    delete first;
    EXPECT_EQ(stats.deallocs.load(), 0);
    EXPECT_EQ((*second)[1][2], 4242) << "data stays readable through the remaining view";
    delete second;
    EXPECT_EQ(stats.allocs.load(), 1);
    EXPECT_EQ(stats.deallocs.load(), 1);
}

TEST(MatrixSharing, ThousandViewsAcrossEightThreads)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    {
        matrix<float> src(64, 64, Alignment(), alloc);
        src = 1.5f;
        std::vector<std::thread> threads;
        for (int t = 0; t < 8; ++t)
            threads.emplace_back(
                [&src, t]
                {
                    std::vector<matrix<float>> kept;
                    for (int i = 0; i < 1000; ++i)
                    {
                        matrix<float> copy(src);
                        matrix<float> view = copy.aoi(i % 60, 4, t, 4);
                        matrix<float> dup;
                        dup.shallow_copy(view);
                        matrix<float> mapped;
                        mapped.map(dup, AOI(1, 2, 1, 2));
                        if (i % 10 == 0)
                            kept.push_back(mapped);
                        if (mapped[1][1] != 1.5f)
                            ADD_FAILURE() << "view lost its data";
                    }
                });
        for (auto& th : threads)
            th.join();
        EXPECT_EQ(src.m_memdesc.use_count(), 1);
        EXPECT_EQ(stats.deallocs.load(), 0);
    }
    EXPECT_EQ(stats.allocs.load(), 1);
    EXPECT_EQ(stats.deallocs.load(), 1);
}

// The owner goes first; the last of the threads' views frees each block, once.
TEST(MatrixSharing, LastReleaseInAWorkerThread)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    auto* owner = new Ravell::img<unsigned int>(3, 32, 32, Alignment(), alloc);
    for (int p = 0; p < 3; ++p)
        owner->m_planes[p] = (unsigned int)(p + 1);
    std::vector<Ravell::img<unsigned int>> handed(8, *owner);
    delete owner;
    EXPECT_EQ(stats.deallocs.load(), 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
        threads.emplace_back(
            [&handed, t]
            {
                Ravell::img<unsigned int> mine(handed[t]);
                handed[t].deinitialize();
                for (int i = 0; i < 1000; ++i)
                {
                    Ravell::img<unsigned int> again;
                    again.map(mine);
                    const int p = i % 3;
                    matrix<unsigned int> view = again.m_planes[p].aoi(i % 30, 2, t, 2);
                    if (view[1][1] != (unsigned int)(p + 1))
                        ADD_FAILURE() << "view lost its data";
                }
            });
    for (auto& th : threads)
        th.join();
    EXPECT_EQ(stats.allocs.load(), 3);
    EXPECT_EQ(stats.deallocs.load(), 3);
}

TEST(MatrixSharing, BufferIsNeverFreed)
{
    const uint64_t blocksBefore = Kivo::Memory::MemDescriptor::msMemStatistics.numBlocks.load();
    std::vector<unsigned short> buffer(40, 7);
    {
        matrix<unsigned short> m(5, 8, LinBuf<unsigned short>(buffer.data(), buffer.size() * 2, 0));
        matrix<unsigned short> copy(m);
        matrix<unsigned short> view = m.aoi(1, 2, 1, 2);
        view[0][0] = 99;
        EXPECT_EQ(Kivo::Memory::MemDescriptor::msMemStatistics.numBlocks.load(), blocksBefore);
        m.deinitialize();
    }
    EXPECT_EQ(buffer[9], 99);
    EXPECT_EQ(buffer[39], 7);
    EXPECT_EQ(Kivo::Memory::MemDescriptor::msMemStatistics.numBlocks.load(), blocksBefore);
}

TEST(MatrixAdjust, KeepsBlockWhenSizeUnchanged)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    Kivo::Memory::StandardMemAllocator other;
    matrix<int> m(10, 20, Alignment(), alloc);
    const void* block = m.m_memdesc.get();
    const int* start = m.m_full_memstart;
    m[9][19] = 5;

    EXPECT_TRUE(m.adjust(10, 20, Alignment(1, 1, 0, 1, 0), other)); // alignment and allocator not compared
    EXPECT_EQ(m.m_memdesc.get(), block);
    EXPECT_EQ(m.m_full_memstart, start);
    EXPECT_EQ(m[9][19], 5);
    EXPECT_EQ(stats.allocs.load(), 1);

    // a smaller size reallocates like any other; a copy keeps the old block and contents
    matrix<int> copy(m);
    EXPECT_TRUE(m.adjust(5, 20, Alignment(), alloc));
    EXPECT_EQ(stats.allocs.load(), 2);
    EXPECT_EQ(stats.deallocs.load(), 0);
    EXPECT_EQ(copy[9][19], 5);
    copy.deinitialize();
    EXPECT_EQ(stats.deallocs.load(), 1);

    // zero size empties and gives the block back
    EXPECT_FALSE(m.adjustEv(0, 0, Alignment(), alloc).isError());
    EXPECT_EQ(m.DX(), 0);
    EXPECT_FALSE(m.m_memdesc);
    EXPECT_EQ(stats.deallocs.load(), 2);
}

TEST(MatrixAdjust, RefusedWhileAreaIsSet)
{
    Kivo::Memory::StandardMemAllocator std;
    matrix<unsigned char> m(4, 4, Alignment(), std);
    ASSERT_TRUE(m.setAOI(AOI(1, 2, 1, 2)));
    const ErrorValue ev = m.adjustEv(8, 8, Alignment(), std);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ(ev.getMsg(), "can't adjust matrix size while AOI is set");
    EXPECT_EQ(m.getAOI(), AOI(1, 2, 1, 2));
    const std::string thrown = messageOf([&] { m.adjust(8, 8, Alignment(), std); });
    EXPECT_EQ(thrown.rfind("called by OstraMatrixIP_alloc.cpp:", 0), 0u) << thrown;
    EXPECT_NE(thrown.find(" Ravell::matrix<T>::adjust\n  - can't adjust matrix size while AOI is set"),
              std::string::npos)
        << thrown;
    m.resetAOI();
    EXPECT_TRUE(m.adjust(8, 8, Alignment(), std));
    EXPECT_EQ(m.DX(), 8);
}

TEST(MatrixAdjust, FailedAllocationLeavesEmptyMatrix)
{
    AllocStats stats;
    CountingAllocator failing(&stats, true);
    Kivo::Memory::StandardMemAllocator std;
    matrix<unsigned short> m(2, 2, Alignment(), std);
    const std::string msg = messageOf([&] { m.adjust(3, 4, Alignment(), failing); });
    EXPECT_EQ(msg.rfind("called by OstraMatrixIP_alloc.cpp:", 0), 0u) << msg;
    EXPECT_NE(msg.find("Ravell::matrix<T>::adjust\n  - Failed to initialize matrix of size 4x3 "
                       "(alignment=(64,16,0,8,1),allocator=CountingAllocator)\n  - failed to allocate memory: "
                       "no memory for 207 bytes"),
              std::string::npos)
        << msg;
    EXPECT_EQ(m.DX(), 0);
    EXPECT_FALSE(m.m_memdesc);
}
