/*
 * Checks how a buffer of frame slots moves its position under the modes Once, Loop and Rotate, how
 * the in and out marks bound that movement, and what happens when memory runs out. peek() names
 * the slot to fill next, step() makes that slot the current one and get() returns it, so a writer
 * peeks, fills and then steps. The tests follow this cycle by comparing element pointers instead
 * of pixel contents.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "ImageInput/Buffer.h"

namespace
{
// Takes a snapshot of the element pointers in slot order. Comparing two snapshots shows whether a
// step reordered the slots, since rotation moves pointers and leaves the elements themselves in
// place.
std::vector<BufferElement*> slots(const Buffer& b)
{
    std::vector<BufferElement*> out;
    for (uint32_t i = 0; i < b.size(); ++i)
        out.push_back(b.get(i));
    return out;
}
} // namespace

TEST(Buffer, NewBufferHasNothing)
{
    Buffer b;
    EXPECT_EQ(b.peek(), nullptr);
    EXPECT_EQ(b.get(), nullptr);
    // With no slots there is nothing to step to, so the position stays at -1.
    b.step();
    EXPECT_EQ(b.position(), -1);
    EXPECT_EQ(b.mode(), Buffer::Once);
    EXPECT_EQ(b.getIn(), -1);
    EXPECT_EQ(b.getOut(), -1);
}

TEST(Buffer, ElementDefaultsAndClear)
{
    // The size is deliberately not a multiple of 4096, so the alignment check below covers a block
    // that ends inside a page.
    BufferElement e(4096 * 3 + 10, true);
    EXPECT_EQ(e.name(), "undefined");
    EXPECT_EQ(e.device(), "undefined");
    EXPECT_EQ(e.type(), "undefined");
    EXPECT_EQ(e.width(), 0);
    EXPECT_EQ(e.channels(), 1);
    EXPECT_FALSE(e.error().isError());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(e.data()) % static_cast<uintptr_t>(sysconf(_SC_PAGESIZE)), 0u);
    // size() counts bytes while data() is indexed in 16-bit pixels, hence the division by two.
    for (uint64_t i = 0; i < e.size() / 2; ++i)
        ASSERT_EQ(e.data()[i], 0);
    e.data()[5] = 77;
    e.clear();
    EXPECT_EQ(e.data()[5], 0);
}

TEST(Buffer, RotateKeepsNewestAtEnd)
{
    Buffer b;
    ASSERT_EQ(b.allocate(5, 64, true), 5u);
    b.setMode(Buffer::Rotate);
    std::vector<BufferElement*> original = slots(b);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(b.peek(), original[i]);
        b.step();
    }
    EXPECT_EQ(b.position(), 4);
    EXPECT_EQ(b.get(), original[4]);
    EXPECT_EQ(b.peek(), original[0]);
    b.step();
    EXPECT_EQ(b.position(), 4);
    // Stepping from the last slot keeps the position at 4 and moves the oldest element there
    // instead: 0,1,2,3,4 becomes 1,2,3,4,0.
    EXPECT_EQ(slots(b), (std::vector<BufferElement*>{original[1], original[2], original[3], original[4], original[0]}));
    EXPECT_EQ(b.get(), original[0]);
    // The slot being refilled is never the one at the position.
    EXPECT_NE(b.peek(), b.get());
}

TEST(Buffer, OnceStopsAfterOutMark)
{
    Buffer b;
    b.allocate(6, 16, false);
    b.setIn(2);
    b.setOut(4);
    b.setPosition(1);
    std::vector<BufferElement*> s = slots(b);
    for (int i = 2; i <= 4; ++i)
    {
        EXPECT_EQ(b.peek(), s[i]);
        b.step();
    }
    // At the out mark there is no next slot. A further step still moves to 5, where get() returns
    // null although slot 5 exists, because it lies beyond the mark.
    EXPECT_EQ(b.peek(), nullptr);
    EXPECT_EQ(b.position(), 4);
    b.step();
    EXPECT_EQ(b.position(), 5);
    EXPECT_EQ(b.get(), nullptr);
}

TEST(Buffer, LoopReturnsToInMark)
{
    Buffer b;
    b.allocate(6, 16, false);
    b.setMode(Buffer::Loop);
    b.setIn(2);
    b.setOut(4);
    b.setPosition(4);
    EXPECT_EQ(b.peek(), b.get(2));
    b.step();
    EXPECT_EQ(b.position(), 2);
    // Position 0 lies before the in mark, so get() gives nothing and the next step jumps to 2, not
    // to 1.
    b.setPosition(0);
    EXPECT_EQ(b.get(), nullptr);
    b.step();
    EXPECT_EQ(b.position(), 2);
}

TEST(Buffer, MarksAndPositionLimits)
{
    Buffer b;
    b.allocate(5, 16, false);
    // A negative mark is stored as given, while one past the end is clamped to the last slot, here
    // 4. In an empty buffer that clamp yields -1.
    b.setIn(-5);
    EXPECT_EQ(b.getIn(), -5);
    b.setIn(10);
    EXPECT_EQ(b.getIn(), 4);
    b.setOut(7);
    EXPECT_EQ(b.getOut(), 4);
    b.setPosition(3);
    // A negative position is ignored and leaves 3 in place; one that is too large is clamped.
    b.setPosition(-2);
    EXPECT_EQ(b.position(), 3);
    b.setPosition(9);
    EXPECT_EQ(b.position(), 4);
    EXPECT_EQ(b.get(5), nullptr);

    Buffer empty;
    empty.setIn(3);
    EXPECT_EQ(empty.getIn(), -1);
}

TEST(Buffer, RotationOfOneSlotRangeIsHarmless)
{
    Buffer b;
    b.allocate(3, 16, false);
    b.setMode(Buffer::Rotate);
    b.setIn(1);
    b.setOut(1);
    std::vector<BufferElement*> s = slots(b);
    b.step();
    b.step();
    b.step();
    EXPECT_EQ(b.position(), 1);
    EXPECT_EQ(slots(b), s);
}

TEST(Buffer, DeallocateKeepsMarksAndMode)
{
    Buffer b;
    b.allocate(4, 32, true);
    b.setMode(Buffer::Loop);
    b.setIn(1);
    b.setOut(2);
    b.setPosition(2);
    b.deallocate();
    EXPECT_EQ(b.size(), 0u);
    EXPECT_EQ(b.elementSize(), 0u);
    EXPECT_EQ(b.position(), -1);
    EXPECT_EQ(b.getIn(), 1);
    EXPECT_EQ(b.mode(), Buffer::Loop);
}

// The address space limit makes the third of five 1 GiB blocks fail; the buffer keeps two.
TEST(Buffer, AllocationStopsWhereMemoryRunsOut)
{
    long pages = 0;
    {
        std::ifstream statm("/proc/self/statm");
        statm >> pages;
    }
    const rlim_t used = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_AS, &saved), 0);
    struct rlimit limited = saved;
    // 5 << 29 bytes are 2.5 GiB above current use: room for two 1 GiB blocks and half a GiB for
    // other allocations.
    limited.rlim_cur = used + (5ull << 29);
    // A soft limit may not exceed the hard one, so setrlimit would fail here.
    if (saved.rlim_max != RLIM_INFINITY && saved.rlim_max < limited.rlim_cur)
        GTEST_SKIP() << "address space already limited";
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    uint32_t made;
    {
        Buffer b;
        made = b.allocate(5, 1u << 30, false);
        EXPECT_EQ(b.size(), made);
    }
    // The old limit comes back before the result is checked, so that the rest of the process is
    // not left short of memory.
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_EQ(made, 2u);

    bool thrown = false;
    ASSERT_EQ(setrlimit(RLIMIT_AS, &limited), 0);
    try
    {
        BufferElement huge(8ull << 30, false);
    }
    catch (const ErrorValue& e)
    {
        thrown = true;
        EXPECT_EQ(e.getMsg(), "Failed allocating 8589934592 bytes for buffer element: Cannot allocate memory");
    }
    setrlimit(RLIMIT_AS, &saved);
    EXPECT_TRUE(thrown);
}
