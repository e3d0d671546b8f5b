// Log lines of matrices and images: the capacity warnings, the centred-area debug line and the
// failure messages, each written once per operation that reports it.

#include <gtest/gtest.h>

#include "OstraIP/OstraImg.h"
#include "OstraIP/OstraMatrix.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::img;
using Ravell::matrix;

using ostratest::LogSink;
using ostratest::messageOf;

namespace
{
using ostratest::gAlloc;
} // namespace

TEST(ImgLog, CapacityWarningsNameCountAndCapacity)
{
    img<unsigned short> im(4, 2, 2, Alignment(), gAlloc);
    ASSERT_EQ(im.m_planes.capacity(), 4u);
    {
        LogSink log;
        im.adjust(3, 2, 2, Alignment(), gAlloc);
        EXPECT_EQ(log.count("performance warning in map(dc,dy,dx,align,alloc): img(3) capacity = 4"), 1u) << log.text();
    }
    img<unsigned short> two(2, 2, 2, Alignment(), gAlloc);
    {
        LogSink log;
        im.map(two);
        EXPECT_EQ(log.count("performance warning in map(img): img(2) capacity = 4"), 1u) << log.text();
    }
    {
        LogSink log;
        const matrix<unsigned short>* planes[3] = {&two.m_planes[0], &two.m_planes[1], &two.m_planes[0]};
        im.map(planes, 3);
        EXPECT_EQ(log.count("performance warning in map(const matrix<T>* m[],SInt N): img(3) capacity = 4"), 1u)
            << log.text();
    }
    {
        // Exact capacity and an empty source: nothing to report.
        LogSink log;
        img<unsigned short> fresh(3, 2, 2, Alignment(), gAlloc);
        img<unsigned short> empty;
        im.map(empty);
        EXPECT_EQ(im.m_dc, 0);
        EXPECT_FALSE(log.contains("performance warning")) << log.text();
    }
}

TEST(ImgLog, FailuresAreLoggedOncePerReportingOperation)
{
    img<unsigned int> im;
    LogSink log;
    EXPECT_NE(messageOf([&] { im.adjust(2, 0x7fffffffffffL, 0x7fffffffffffL, Alignment(), gAlloc); }), "<no error>");
    // Logged by the matrix, by initialize and once more, longer, by adjust.
    EXPECT_EQ(log.count("OstraIP::matrix<T>::initialize() : Failed to initialize matrix of size "), 1u) << log.text();
    EXPECT_EQ(log.count("Failed to initialize 140737488355327x140737488355327x2x image"), 2u) << log.text();
    EXPECT_EQ(log.count("Failed to adjust image to 140737488355327x140737488355327x2 (alignment=(64,16,0,8,1) "
                        "allocator=KivoMem::StandardMemAllocator)"),
              1u)
        << log.text();
}

TEST(MatrixLog, CentredAreaLineComesBeforeTheView)
{
    matrix<short> m(5, 5, Alignment(), gAlloc);
    LogSink log;
    (void)m.caoi(2, 2);
    EXPECT_TRUE(log.contains("matrix<T>::caoi(2,2) on image size 5x5 -> AOI [1:2][1:2]")) << log.text();
    EXPECT_EQ(messageOf([&] { m.caoi(6, 5); }), "map: AOI [0:6][0:5] is empty or outside of matrix of size 5x5");
    EXPECT_TRUE(log.contains("matrix<T>::caoi(6,5) on image size 5x5 -> AOI [0:6][0:5]")) << log.text();
}

TEST(MatrixLog, InitializeLogsItsFailureAdjustEvItsOwnRefusalNot)
{
    matrix<float> m;
    {
        LogSink log;
        EXPECT_NE(messageOf([&] { m.initialize(0, 5, Alignment(), gAlloc); }), "<no error>");
        EXPECT_EQ(log.count("OstraIP::matrix<T>::initialize() : Failed to initialize matrix of size 5x0 "
                            "(alignment=(64,16,0,8,1),allocator=KivoMem::StandardMemAllocator)\n  - called with "
                            "invalid image size 5x0"),
                  1u)
            << log.text();
    }
    matrix<float> v(4, 4, Alignment(), gAlloc);
    ASSERT_TRUE(v.setAOI(AOI(0, 2, 0, 2)));
    LogSink log;
    EXPECT_TRUE(v.adjustEv(8, 8, Alignment(), gAlloc).isError());
    EXPECT_FALSE(log.contains("can't adjust")) << log.text();
}
