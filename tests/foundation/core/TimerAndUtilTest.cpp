/*
 * Checks the timer, the start-up time stamp and the Util helpers for filling, aligned allocation,
 * memory dumps and time differences. Helpers that print are run between CaptureStdout and
 * GetCapturedStdout, and their output is mostly compared to the character, including addresses
 * taken from the test's own buffers. Timing checks use lower bounds and ordering, since a sleep
 * may last longer than asked.
 */
#include "foundation/HighPerfTimer.h"
#include "foundation/KivoLog.h"
#include "foundation/LoggerSingleton.h"
#include "foundation/TimeInit.h"
#include "foundation/Util.h"
#include "foundation/kivoutil.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <sstream>

TEST(HighPerfTimer, NotStartedAndRestart)
{
    Kivo::HighPerfTimer t;
    EXPECT_EQ(-1, t.diff_sec());
    EXPECT_EQ(-1, t.diff_msec());
    EXPECT_EQ(-1, t.diff_usec());
    // Returns -1 like the others because there was no start, but it also starts the timer, so the
    // next call measures the sleep.
    EXPECT_EQ(-1, t.diff_usec_restart());
    Kivo::sleepMs(3);
    double first = t.diff_usec_restart();
    EXPECT_GE(first, 3000);
    EXPECT_GE(t.diff_usec(), 0);
}

TEST(HighPerfTimer, UnitsAndReadsShareTheStart)
{
    Kivo::HighPerfTimer t;
    // Starts the timer. The reads below leave that start alone, so each later reading is at least
    // as large as the one before.
    t.cleartime();
    Kivo::sleepMs(3);
    double us1 = t.diff_usec();
    double ms = t.diff_msec();
    double s = t.diff_sec();
    double us2 = t.diff_usec();
    EXPECT_GE(us1, 3000);
    EXPECT_EQ(us1, std::floor(us1));
    // Each unit is a whole count of microseconds divided down; compared as those counts, since
    // 4004 us read as 4.004 ms times 1000 can come out just below 4004.
    const long long msAsUs = std::llround(ms * 1000);
    const long long sAsUs = std::llround(s * 1e6);
    EXPECT_GE(msAsUs, static_cast<long long>(us1));
    EXPECT_GE(sAsUs, msAsUs);
    EXPECT_GE(static_cast<long long>(us2), sAsUs);
}

TEST(TimeInit, FilledAtStartUp)
{
    time_t now = std::time(nullptr);
    EXPECT_LE(sTimeInit.time, now);
    // Filled before the tests run; the hour leaves room for a slow test run.
    EXPECT_GT(sTimeInit.time, now - 3600);
    EXPECT_LT(sTimeInit.millitm, 1000);
}

TEST(Util, FillTstPatWraps)
{
    unsigned char b[4];
    // Four elements from 250 in steps of 3: 250, 253, then 256 wraps to 0 in a byte, then 3. The
    // final 0 keeps it silent.
    Util::FillTstPat<unsigned char>(b, 4, 3, 250, 0);
    EXPECT_EQ(250, b[0]);
    EXPECT_EQ(253, b[1]);
    EXPECT_EQ(0, b[2]);
    EXPECT_EQ(3, b[3]);

    unsigned short w[3] = {9, 9, 9};
    testing::internal::CaptureStdout();
    // The size counts elements, not bytes, so w[2] keeps its 9. 0x8000 + 0x8000 wraps to 0 in 16
    // bits, and the final 1 prints the summary line.
    Util::FillTstPat<unsigned short>(w, 2, 0x8000, 0x8000, 1);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(0x8000, w[0]);
    EXPECT_EQ(0, w[1]);
    EXPECT_EQ(9, w[2]);
    std::ostringstream expected;
    expected << "FillTstPatB:  Buff = " << static_cast<void*>(w) << ",  Size = 2,  Inc = 32768,  Start = 32768\n";
    EXPECT_EQ(expected.str(), out);

    unsigned int u = 5;
    // With size 0 not even the start value is written.
    Util::FillTstPat<unsigned int>(&u, 0, 1, 1, 0);
    EXPECT_EQ(5u, u);
}

TEST(Util, AllocateAlignedMem)
{
    for (unsigned long align : {16ul, 64ul, 512ul})
    {
        void *raw = nullptr, *aligned = nullptr;
        ASSERT_EQ(0, Util::AllocateAlignedMem(raw, aligned, 1000, align));
        uintptr_t r = reinterpret_cast<uintptr_t>(raw), a = reinterpret_cast<uintptr_t>(aligned);
        EXPECT_EQ(0u, a % align);
        // The aligned address lies strictly above raw, by at most align. With align 64, a raw
        // address ending in 0x10 moves up to 0x40, while one ending in 0x40 moves a full 64 bytes
        // to 0x80.
        EXPECT_GT(a, r);
        EXPECT_LE(a, r + align);
        if (r % align == 0)
        {
            EXPECT_EQ(r + align, a);
        }
        // Free raw, not aligned: only raw came from the allocator.
        std::free(raw);
    }
}

TEST(Util, AllocateAlignedMemFailureIsLogged)
{
    // Starts as a non-null value so the check below proves that failure resets it.
    void *raw = nullptr, *aligned = reinterpret_cast<void*>(1);
    // Earlier tests may have left the logger without its console.
    LoggerSingleton::removeOutputModules();
    LoggerSingleton::enableConsole(true);
    testing::internal::CaptureStdout();
    // Size plus align wraps round to 53 in unsigned long, so an unchecked sum would request a tiny
    // block and succeed.
    EXPECT_EQ(-1, Util::AllocateAlignedMem(raw, aligned, ~0ul - 10, 64));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(nullptr, aligned);
    EXPECT_NE(std::string::npos, out.find("ERR: Failed to allocate aligned mem ((size = " + std::to_string(~0ul - 10) +
                                          ") + (align = 64))."))
        << out;
}

TEST(Util, DumpWindow)
{
    unsigned char buf[1024];
    for (int i = 0; i < 1024; ++i)
        buf[i] = static_cast<unsigned char>(i);
    unsigned long base = reinterpret_cast<unsigned long>(buf);

    testing::internal::CaptureStdout();
    // Arguments are base, buffer size, window size and the address to centre on: 32 bytes around
    // offset 512 give the lines at 496 (0x1f0) and 512 (0x200).
    Util::DumpSelectB(base, 1024, 32, base + 512);
    std::string out = testing::internal::GetCapturedStdout();
    std::ostringstream expected;
    expected << static_cast<void*>(buf + 496) << " [+01f0]:   f0 f1 f2 f3  f4 f5 f6 f7  f8 f9 fa fb  fc fd fe ff\n"
             << static_cast<void*>(buf + 512) << " [+0200]:   00 01 02 03  04 05 06 07  08 09 0a 0b  0c 0d 0e 0f\n";
    EXPECT_EQ(expected.str(), out);

    testing::internal::CaptureStdout();
    // Near either end the window stays inside the buffer: centring on 1020 shows the last line, at
    // 1008, and centring on base shows the first. Wider groups keep the bytes in memory order.
    Util::DumpSelectL(base, 1024, 16, base + 1020);
    Util::DumpSelectW(base, 1024, 16, base);
    out = testing::internal::GetCapturedStdout();
    std::ostringstream expected2;
    expected2 << static_cast<void*>(buf + 1008) << " [+03f0]:   f0f1f2f3  f4f5f6f7  f8f9fafb  fcfdfeff\n"
              << static_cast<void*>(buf) << " [+0000]:   0001 0203  0405 0607  0809 0a0b  0c0d 0e0f\n";
    EXPECT_EQ(expected2.str(), out);

    testing::internal::CaptureStdout();
    // A short last line is padded to the end of its group of four, and a size of 0 prints nothing.
    Util::DumpSelectB(base, 6, 32, base);
    Util::DumpSelectB(base, 0, 32, base);
    out = testing::internal::GetCapturedStdout();
    std::ostringstream expected3;
    expected3 << static_cast<void*>(buf) << " [+0000]:   00 01 02 03  04 05      \n";
    EXPECT_EQ(expected3.str(), out);
}

TEST(Util, TimeDiff)
{
    // Sets TimeMult, which TimeDiff multiplies by, so it has to run first.
    Util::InitTime();
    EXPECT_GT(Util::TimeMult, 0.0f);
    Util::tms later = {}, earlier = {};
    later.tms_utime = 200;
    earlier.tms_utime = 100;
    // A cycle count of 0 yields 0 instead of a division by zero.
    Util::TimeAnzCyc = 0;
    EXPECT_EQ(0.0f, Util::TimeDiff(later, earlier));
    Util::TimeAnzCyc = 10;
    // 100 ticks times TimeMult times 1000, spread over 10 cycles.
    EXPECT_FLOAT_EQ(100 * Util::TimeMult * 1000 / 10, Util::TimeDiff(later, earlier));
    Util::NOP();
    Util::InitAltivecJavaMode();
}
