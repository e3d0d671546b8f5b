// Kernel manager: start state, selection table, size-query routing and the temporary-buffer pool.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "KernelTestUtil.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPAltivec/OstraIPLibAltivec_ds83_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_Flt88_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds43_24.h"
#include "OstraIP/OstraIPIfc/OstraIPSSE/OstraIPLibSSE_ds83_24.h"
#include "OstraIP/OstraMatrix.h"
#include "OstraIP/OstraMatrixLibManager.h"
#include "foundation/KivoMem/StandardMemAllocator.h"

using Ravell::LibManager;
using ::testing::HasSubstr;
using ::testing::Not;

namespace
{
// Drives two pieces of process-wide state: LibManager's static library selection and the
// DownSampleBuffers pool of temporary memory. The selection cases call setLib, take a snapshot of
// the installed function pointers, compare it with constant tables, and then call entry points
// whose return codes and log lines show how far a call got. Because the state outlives a test,
// cases that pick a library go back to LibPureC at the end, and the pool fixture empties the slots
// before each case. The pool cases cover slot choice, reuse, refusal, failed allocation and
// contention between threads.
size_t count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (size_t p = text.find(what); p != std::string::npos; p = text.find(what, p + 1))
        ++n;
    return n;
}

// A copy of the manager's eight function pointers and its SIMD flag, taken at one moment. The
// tables below fill it by position, and several fields share a type, so two swapped entries would
// still compile; keep the field order, current() and the tables in step.
struct Installed
{
    OstraIPGetInputSizeFn s0808, s0403_16, s0403_24, s0803;
    OstraIPFilter24Fn f0808;
    OstraIPFilter16Fn d0403_16;
    OstraIPFilter24Fn d0403_24, d0803;
    bool simd;
    // Compares field by field. A pointer added to the struct must be added here as well, or a
    // wrong kernel in that field would go unnoticed.
    bool operator==(const Installed& o) const
    {
        return s0808 == o.s0808 && s0403_16 == o.s0403_16 && s0403_24 == o.s0403_24 && s0803 == o.s0803 &&
               f0808 == o.f0808 && d0403_16 == o.d0403_16 && d0403_24 == o.d0403_24 && d0803 == o.d0803 &&
               simd == o.simd;
    }
};

Installed current()
{
    return {LibManager::m_GetInputSize0808_24, LibManager::m_GetInputSize0403_16, LibManager::m_GetInputSize0403_24,
            LibManager::m_GetInputSize0803_24, LibManager::m_Filter0808_24,       LibManager::m_Downsample0403_16,
            LibManager::m_Downsample0403_24,   LibManager::m_Downsample0803_24,   LibManager::m_useSIMD};
}

// Expected both for LibPureC and for an id that setLib does not know: no kernels and the flag off.
const Installed kNone = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false};
// Serves the LibAltivec and the LibAltivecInC rows of the selection table; the flag is true here
// and is cleared in the copy used for LibAltivecInC.
const Installed kAltivec = {
    LibAltivec_GetInputSize0808_24, LibAltivec_GetInputSize0403_16, LibAltivec_GetInputSize0403_24,
    LibAltivec_GetInputSize0803_24, LibAltivec_Filter0808_24,       LibAltivec_Downsample0403_16,
    LibAltivec_Downsample0403_24,   LibAltivec_Downsample0803_24,   true};
const Installed kSSE = {LibSSE_GetInputSize0808_24, LibSSE_GetInputSize0403_16, LibSSE_GetInputSize0403_24,
                        LibSSE_GetInputSize0803_24, LibSSE_Filter0808_24,       LibSSE_Downsample0403_16,
                        LibSSE_Downsample0403_24,   LibSSE_Downsample0803_24,   true};

// Does not call setLib first, so it relies on earlier cases in the same process having put back
// LibPureC and debug level 0.
TEST(LibManagerSelection, StartsAtPlainLibraryWithNothingInstalled)
{
    kt::LogSink log;
    EXPECT_EQ(LibManager::m_LibID, LibManager::LibPureC);
    EXPECT_TRUE(current() == kNone);
    EXPECT_EQ(LibManager::m_DbgLvl, 0);
    // Null images and zero sizes are enough here, because the call has to end at the missing
    // function pointer, before any pixel is read.
    double a[8][24] = {}, b[8][24] = {};
    EXPECT_EQ(LibManager::Filter0808_24(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a, b), -1);
    // The message from Filter0808_24 carries the name downsample0808_24, so that is the text to
    // search for.
    EXPECT_TRUE(log.contains("LibManager::downsample0808_24() : library function is NULL for LibID 0"));
    double c[3][16] = {}, d[3][16] = {};
    EXPECT_EQ(LibManager::downsample0403_16(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, c, d),
              -1);
    EXPECT_TRUE(log.contains("LibManager::downsample0403_16() : library function is NULL for LibID 0"));
    // Left unset on purpose of the check: the query fails, and just its return code and log line
    // are looked at.
    UInt v[7];
    EXPECT_EQ(LibManager::GetInputSize0808(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 24), -1);
    EXPECT_TRUE(log.contains("LibManager::GetInputSize0808(): not implemented for LibID 0 and kernel size 24"));
}

TEST(LibManagerSelection, SelectionTable)
{
    // Every row must be a change, also when another case left a library selected.
    LibManager::setLib(LibManager::LibPureC);
    // Created after the reset above. Otherwise the reset's own "Using LibPureC functions." could
    // satisfy the check of the last row before that row had run.
    kt::LogSink log;
    struct
    {
        LibManager::library_t id;
        Installed expected;
        const char* line;
    } rows[] = {
        {LibManager::LibAltivec, kAltivec, "Using LibAltivec functions."},
        {LibManager::LibAltivecInC, kAltivec, "Using LibAltivecInC functions."},
        {LibManager::LibSSE, kSSE, "Using LibSSE functions."},
        {LibManager::LibPureC, kNone, "Using LibPureC functions."},
    };
    // The order of the rows matters: setLib ignores a repeated id, so each row must differ from
    // the one before it to produce its log line.
    for (const auto& r : rows)
    {
        LibManager::setLib(r.id);
        // LibAltivecInC installs the same pointers as LibAltivec and differs just in the flag, so
        // a copy of the shared table is adjusted instead of keeping a fourth one.
        Installed want = r.expected;
        if (r.id == LibManager::LibAltivecInC)
            want.simd = false;
        EXPECT_EQ(LibManager::m_LibID, r.id);
        // The comparison yields a plain bool, which prints nothing useful on failure; the appended
        // line tells which row broke.
        EXPECT_TRUE(current() == want) << r.line;
        EXPECT_TRUE(log.contains(r.line));
    }
    // Same id again: nothing happens, nothing is logged.
    LibManager::setLib(LibManager::LibSSE);
    LibManager::setLib(LibManager::LibSSE);
    // Two lines are expected from three selections: one from the table row, one from the change
    // back from LibPureC, and none from the repeat.
    EXPECT_EQ(count(log.text(), "Using LibSSE functions."), 2u);

    // An unknown id is still stored and clears the pointers. Storing it is what makes the second
    // call with 7 a repeat, so the error is logged once and not twice.
    LibManager::setLib(LibManager::library_t(7));
    EXPECT_EQ(int(LibManager::m_LibID), 7);
    EXPECT_TRUE(current() == kNone);
    EXPECT_TRUE(log.contains("LibManager::setLib(): internal error: invalid library ID 7"));
    LibManager::setLib(LibManager::library_t(7));
    EXPECT_EQ(count(log.text(), "invalid library ID 7"), 1u);
    // The pointers are null again, so the call fails as under LibPureC, but the message now names
    // id 7.
    double a[3][24] = {}, b[3][24] = {};
    EXPECT_EQ(LibManager::downsample0803_24(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a, b),
              -1);
    EXPECT_TRUE(log.contains("LibManager::downsample0803_24() : library function is NULL for LibID 7"));
    // Leaves the state that StartsAtPlainLibraryWithNothingInstalled expects.
    LibManager::setLib(LibManager::LibPureC);
}

// Checks that the ratio and the tap count together pick the size query. The values in v come from
// the kernels' own queries, so a wrong route shows up as a wrong number even though the return
// code is 0.
TEST(LibManagerSelection, SizeQueriesRouteByKernelSize)
{
    kt::LogSink log;
    LibManager::setLib(LibManager::LibSSE);
    UInt v[7] = {};
    // With a SIMD library selected, a length of 20 gives "no SIMD implementation"; under LibPureC
    // the same kind of query reports "not implemented for LibID" instead.
    EXPECT_EQ(LibManager::GetInputSize0403(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 20), -1);
    EXPECT_TRUE(log.contains("LibManager::GetInputSize0403(): no SIMD implementation for kernel size 20"));
    EXPECT_EQ(LibManager::GetInputSize0N03(5, 1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 24), -1);
    EXPECT_TRUE(log.contains("LibManager::GetInputSize0N03() : no implementation of 5:3 downsampling"));
    // 16 taps are refused for 8x8 filtering but accepted for 4:3 below, so the set of valid
    // lengths depends on the ratio.
    EXPECT_EQ(LibManager::GetInputSize0808(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 16), -1);
    EXPECT_TRUE(log.contains("LibManager::GetInputSize0808(): no SIMD implementation for kernel size 16"));

    EXPECT_EQ(LibManager::GetInputSize0N03(4, 1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 16), 0);
    EXPECT_EQ(v[5], 64u); // SSE2 4:3 16-tap InMinX
    // v is reused between queries. The values checked at v[2] run 1024, 256, 384, so a query that
    // left the previous checked result in place would fail.
    EXPECT_EQ(LibManager::GetInputSize0N03(4, 1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 24), 0);
    EXPECT_EQ(v[2], 1024u);
    EXPECT_EQ(LibManager::GetInputSize0N03(8, 1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 24), 0);
    EXPECT_EQ(v[2], 256u);

    LibManager::setLib(LibManager::LibAltivec);
    // The same 8:3 query with 24 taps gave 256 under LibSSE and must give 384 here, which shows
    // that it follows the selected library.
    EXPECT_EQ(LibManager::GetInputSize0803(1, 1, v[0], v[1], v[2], v[3], v[4], v[5], v[6], 24), 0);
    EXPECT_EQ(v[2], 384u);
    LibManager::setLib(LibManager::LibPureC);
}

// Shows that the manager hands its SIMD flag and debug level on to the kernel. A refused call is
// enough for that, since the dump of the arguments comes before the alignment check.
TEST(LibManagerSelection, KernelGetsTheFlagAndTheDebugLevel)
{
    LibManager::setLib(LibManager::LibAltivec);
    LibManager::setDbgLvl(1);
    kt::Plane in(64, 64), out(64, 64);
    double a[3][24] = {}, b[3][24] = {};
    // The kernel prints to standard output and not to the log, so a LogSink would not see this
    // text.
    testing::internal::CaptureStdout();
    // Misaligned input: the kernel prints its dump, then refuses.
    EXPECT_EQ(LibManager::downsample0403_24(in.data() + 1, in.size(), in.pitch, 30, 30, 64, 64, out.data(), out.size(),
                                            out.pitch, 64, 64, 1, 1, nullptr, 0, a, b),
              -1);
    const std::string text = testing::internal::GetCapturedStdout();
    EXPECT_THAT(text, HasSubstr("AltiCode = 1"));
    EXPECT_THAT(text, HasSubstr("Downsample0403_24: InBuffer not aligned\n"));
    // The debug level is static as well; left at 1 it would break the start-state case in a
    // repeated run.
    LibManager::setDbgLvl(0);
    LibManager::setLib(LibManager::LibPureC);
}

// The entry points that take the banks as matrices check them before any kernel is looked up.
TEST(LibManagerSelection, MatrixEntryPointsCheckTheBanks)
{
    Kivo::Memory::StandardMemAllocator alloc;
    // Builds a rows x taps bank with equal coefficients of 1/taps, so each row sums to 1. The
    // matrices use alloc, which is declared first and therefore outlives them.
    auto bank = [&](long rows, long taps)
    {
        Ravell::matrix<double> m(rows, taps, Ravell::Alignment(), alloc);
        for (long r = 0; r < rows; ++r)
            for (long t = 0; t < taps; ++t)
                m[r][t] = 1.0 / taps;
        return m;
    };
    enum Entry
    {
        D43,
        D83,
        F88,
        N5
    };
    // Each row breaks one rule or none. Banks of 3x24 and 2x24 give the 3xN message, so "mismatch"
    // is about the tap counts and not the rows. 4:3 takes 16 or 24 taps, 8:3 and 8x8 take 24. Rows
    // with valid banks end at the NULL function message, which proves that the checks let them
    // through. The last row has a bank that suits 4:3 and 8:3, so its refusal comes from the ratio
    // 5.
    struct
    {
        Entry entry;
        long rowsA, tapsA, rowsB, tapsB;
        const char* text;
    } cases[] = {
        {D43, 3, 16, 3, 24, "LibManager::downsample0403(): kernel size mismatch"},
        {D43, 4, 24, 4, 24, "LibManager::downsample0403(): kernel size must be 3xN"},
        {D43, 3, 12, 3, 12, "LibManager::downsample0403(): unsupported filter length 12"},
        {D43, 3, 16, 3, 16, "LibManager::downsample0403_16() : library function is NULL for LibID 0"},
        {D43, 3, 24, 3, 24, "LibManager::downsample0403_24() : library function is NULL for LibID 0"},
        {D83, 3, 24, 3, 16, "LibManager::downsample0803(): kernel size mismatch"},
        {D83, 3, 24, 2, 24, "LibManager::downsample0803(): kernel size must be 3xN"},
        {D83, 3, 16, 3, 16, "LibManager::downsample0803(): unsupported filter length 16"},
        {D83, 3, 24, 3, 24, "LibManager::downsample0803_24() : library function is NULL for LibID 0"},
        {F88, 8, 24, 8, 16, "LibManager::downsample0808(): kernel size mismatch"},
        {F88, 3, 24, 3, 24, "LibManager::downsample0808(): kernel size must be 8xN"},
        {F88, 8, 16, 8, 16, "LibManager::downsample0808(): unsupported filter length 16"},
        {F88, 8, 24, 8, 24, "LibManager::downsample0808_24() : library function is NULL for LibID 0"},
        {N5, 3, 24, 3, 24, "LibManager::downsample0N03() : no implementation of 5:3 downsampling"},
    };
    // Without installed kernels a valid bank stops at the NULL message; with a library selected
    // the kernel would be called with null images.
    LibManager::setLib(LibManager::LibPureC);
    for (const auto& c : cases)
    {
        // A new sink for each case, so that the count below sees the output of a single call.
        kt::LogSink log;
        Ravell::matrix<double> a = bank(c.rowsA, c.tapsA), b = bank(c.rowsB, c.tapsB);
        // Starts at 0 so that an entry without a branch in the switch fails the check for -1.
        SInt rc = 0;
        switch (c.entry)
        {
            case D43:
                rc = LibManager::downsample0403(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a, b);
                break;
            case D83:
                rc = LibManager::downsample0803(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a, b);
                break;
            case F88:
                rc = LibManager::Filter0808(nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a, b);
                break;
            case N5:
                rc = LibManager::downsample0N03(5, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0, 0, 0, nullptr, 0, a,
                                                b);
                break;
        }
        EXPECT_EQ(rc, -1) << c.text;
        EXPECT_THAT(log.text(), HasSubstr(c.text));
        // Exactly one message means that the first failed check ended the call.
        EXPECT_EQ(count(log.text(), "LibManager::"), 1u) << log.text();
    }
}

// With an unknown library id the shading and offset entry points have no kernel either.
TEST(LibManagerSelection, ShadingAndOffsetWithAnUnknownLibrary)
{
    // Declared before the vector, so it is destroyed after the matrices that were built with it.
    Kivo::Memory::StandardMemAllocator alloc;
    std::vector<Ravell::matrix<unsigned short>> p;
    for (int i = 0; i < 9; ++i)
        p.emplace_back(4, 8, Ravell::Alignment(), alloc);
    for (auto& m : p)
        for (long y = 0; y < 4; ++y)
            for (long x = 0; x < 8; ++x)
                m[y][x] = 77;
    double M[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    double offs[3] = {1, 2, 3};
    kt::LogSink log;
    LibManager::setLib(LibManager::library_t(9));
    EXPECT_EQ(LibManager::MatShade(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], M), -1);
    EXPECT_EQ(LibManager::MatOffs(p[0], p[1], p[2], p[3], p[4], p[5], M, offs), -1);
    // Put back before the log is read; the recorded messages already hold id 9.
    LibManager::setLib(LibManager::LibPureC);
    EXPECT_TRUE(log.contains("LibManager::MatShade() : library function is NULL for LibID 9"));
    EXPECT_TRUE(log.contains("LibManager::MatOffs() : library function is NULL for LibID 9"));
    EXPECT_EQ(p[0][3][7], 77);
}

// ---------------------------------------------------------------- pool

// Each case starts from an empty pool, also when the cases share one process.
class DownSamplePool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The pointer freed is BlkPtr, so it must come from the malloc family; for a slot that was
        // not used it is null and free does nothing. This must not run while a thread still holds
        // a buffer. The single buffer behind GetDownSampleTemp is not reset here.
        for (auto& e : Ravell::DownSampleBuffers::bufs)
        {
            free(e.BlkPtr);
            e = Ravell::DownSampleBuffers::Entry{0, nullptr, nullptr, false};
        }
    }
};

TEST_F(DownSamplePool, SixteenBuffersThenFullThenReuse)
{
    kt::LogSink log;
    std::vector<void*> held;
    for (int i = 0; i < 16; ++i)
    {
        // 5000 bytes is more than one 4096-byte page, so the checks below cover a block that
        // crosses a page boundary.
        void* p = Ravell::GetAndLockDownSampleTemp(5000, 0);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
        const unsigned char* bytes = static_cast<unsigned char*>(p);
        for (int k = 0; k < 5000; ++k)
            ASSERT_EQ(bytes[k], 0);
        held.push_back(p);
    }
    EXPECT_EQ(std::set<void*>(held.begin(), held.end()).size(), 16u);
    // All sixteen slots are locked, so a seventeenth request gets null and a log line instead of
    // waiting.
    EXPECT_EQ(Ravell::GetAndLockDownSampleTemp(5000, 0), nullptr);
    EXPECT_TRUE(log.contains("GetAndLockDownSampleTemp(): cannot allocate more than 16 buffers"));

    // The pattern tells reuse from a new block: a newly allocated one reads as zero, while a slot
    // of the same size is handed out without clearing. Callers must not count on zeroed memory.
    memset(held[5], 0xAB, 5000);
    EXPECT_TRUE(Ravell::ReleaseLockedDownSampleTemp(held[5], 0));
    void* again = Ravell::GetAndLockDownSampleTemp(5000, 2);
    // The other fifteen slots are locked, so slot 5 is the single candidate. held follows the slot
    // order because the pool started empty.
    EXPECT_EQ(again, held[5]);
    EXPECT_EQ(static_cast<unsigned char*>(again)[0], 0xAB); // reused as it was left
    EXPECT_TRUE(log.contains("GetAndLockDownSampleTemp() : reusing buffer 5"));
    // again is the same pointer as held[5], so this loop releases it too, and once only.
    for (void* p : held)
        EXPECT_TRUE(Ravell::ReleaseLockedDownSampleTemp(p, 0));
}

TEST_F(DownSamplePool, LargestFreeEntryIsReallocatedLowestIndexFirst)
{
    kt::LogSink log;
    void* a = Ravell::GetAndLockDownSampleTemp(1000, 0);
    void* b = Ravell::GetAndLockDownSampleTemp(4000, 0);
    void* c = Ravell::GetAndLockDownSampleTemp(4000, 0);
    ASSERT_TRUE(a && b && c);
    for (void* p : {a, b, c})
        Ravell::ReleaseLockedDownSampleTemp(p, 0);
    // No free slot holds exactly 2000 bytes, so the largest free one is resized. Slots 1 and 2 tie
    // at 4000 and the lower index wins: slot 1 shrinks to 2000, slot 0 keeps 1000, slot 2 keeps
    // 4000, and slot 3 stays empty although it was available.
    void* d = Ravell::GetAndLockDownSampleTemp(2000, 2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(Ravell::DownSampleBuffers::bufs[0].MemSize, 1000u);
    EXPECT_EQ(Ravell::DownSampleBuffers::bufs[1].MemSize, 2000u);
    EXPECT_EQ(Ravell::DownSampleBuffers::bufs[2].MemSize, 4000u);
    EXPECT_EQ(Ravell::DownSampleBuffers::bufs[3].MemSize, 0u);
    EXPECT_TRUE(log.contains("GetAndLockDownSampleTemp() : reallocating buffer 1 from 4000 -> 2000"));
    EXPECT_TRUE(log.contains("GetAndLockDownSampleTemp() - before : DownSampleBuffers:"));
    // Slot 1 is locked at 2000 only after the reallocation, so this line must come from a dump
    // made after the change, not from the "before" one.
    EXPECT_TRUE(log.contains("  buf[1]: locked=1 MemSize=2000 MemPtr="));
    // An exact match in size wins over resizing: slot 0 comes back at its old address.
    EXPECT_EQ(Ravell::GetAndLockDownSampleTemp(1000, 0), a);
    Ravell::ReleaseLockedDownSampleTemp(a, 0);
    Ravell::ReleaseLockedDownSampleTemp(d, 0);
}

TEST_F(DownSamplePool, ReleasingTwiceOrUnknownIsRefused)
{
    kt::LogSink log;
    void* p = Ravell::GetAndLockDownSampleTemp(100, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(Ravell::ReleaseLockedDownSampleTemp(p, 0));
    EXPECT_FALSE(Ravell::ReleaseLockedDownSampleTemp(p, 0));
    EXPECT_TRUE(log.contains("since it is not locked"));
    int local = 0;
    EXPECT_FALSE(Ravell::ReleaseLockedDownSampleTemp(&local, 0));
    EXPECT_TRUE(log.contains("since it does not exist"));
}

TEST_F(DownSamplePool, FailedAllocationGivesTheSlotBack)
{
    kt::LogSink log;
    // 1UL << 52 is 4 PiB, which the allocation cannot supply. Twenty failures exceed the sixteen
    // slots, so if a failed request kept its slot locked, none would be left for the loop below.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Ravell::GetAndLockDownSampleTemp(1UL << 52, 0), nullptr);
    EXPECT_TRUE(log.contains("Failed to allocate aligned mem"));
    std::vector<void*> held;
    for (int i = 0; i < 16; ++i)
    {
        void* p = Ravell::GetAndLockDownSampleTemp(64, 0);
        ASSERT_NE(p, nullptr) << "slot " << i << " was lost";
        held.push_back(p);
    }
    for (void* p : held)
        Ravell::ReleaseLockedDownSampleTemp(p, 0);
}

// Thirty-two threads compete for sixteen slots, so a refusal is a normal outcome and is counted,
// not failed. shared collects each sign of trouble: a pointer held twice, an overwritten mark, or
// a refused release.
TEST_F(DownSamplePool, ManyThreadsNeverShareABuffer)
{
    std::mutex heldMutex;
    std::set<void*> holders;
    std::atomic<long> shared{0}, served{0}, refused{0};
    auto worker = [&](int id)
    {
        for (int it = 0; it < 300; ++it)
        {
            // Mixes 4096, 8192 and 12288 bytes so that slots are resized as well as reused under
            // contention; id 1 in round 1 asks for 4096 * 3 = 12288.
            const UInt size = 4096 * (1 + (id + it) % 3);
            void* p = Ravell::GetAndLockDownSampleTemp(size, 0);
            if (!p)
            {
                ++refused;
                continue;
            }
            {
                std::lock_guard<std::mutex> lock(heldMutex);
                if (!holders.insert(p).second)
                    ++shared;
            }
            // volatile forces a real second read after the yield; otherwise the compiler could
            // assume that the value is still id.
            volatile int* mark = static_cast<int*>(p);
            *mark = id;
            std::this_thread::yield();
            if (*mark != id)
                ++shared;
            {
                // The pointer must leave the set before the buffer is released. In the other order
                // another thread could be given the buffer and insert it while the old entry was
                // still there, which would count as sharing.
                std::lock_guard<std::mutex> lock(heldMutex);
                holders.erase(p);
            }
            if (!Ravell::ReleaseLockedDownSampleTemp(p, 0))
                ++shared;
            ++served;
        }
    };
    std::vector<std::thread> threads;
    for (int i = 0; i < 32; ++i)
        threads.emplace_back(worker, i);
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(shared.load(), 0);
    // Each round ends as served or refused, so the total is 32 * 300 = 9600 and no round got lost.
    EXPECT_EQ(served + refused, 32 * 300);
    EXPECT_GT(served.load(), 0);
    // The slots are read here directly, which relies on the joins above having ended the workers.
    for (const auto& e : Ravell::DownSampleBuffers::bufs)
        EXPECT_FALSE(e.locked);
}

TEST_F(DownSamplePool, SingleUnlockedBuffer)
{
    // Only a fresh process has no buffer yet; a repeated run finds the one the last run left.
    static bool firstRun = true;
    // exchange returns the old value and stores false, so the null check runs in the first pass
    // alone. It also needs this to be the first case in the process that calls GetDownSampleTemp.
    if (std::exchange(firstRun, false))
        EXPECT_EQ(Ravell::GetDownSampleTemp(0, 0), nullptr);
    void* p = Ravell::GetDownSampleTemp(8192, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 4096, 0u);
    EXPECT_EQ(Ravell::GetDownSampleTemp(8192, 0), p);
    kt::LogSink log;
    // A smaller request also replaces the buffer instead of reusing the larger one; MemSize=8192
    // in the message is the old size. p is not used after this call.
    EXPECT_NE(Ravell::GetDownSampleTemp(100, 1), nullptr);
    EXPECT_TRUE(log.contains("LibManager::GetDownSampleTemp(100): MemSize=8192, allocate new temp buffer"));
}
} // namespace
