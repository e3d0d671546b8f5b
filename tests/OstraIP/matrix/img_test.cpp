// The multi-plane image: construction, adjust keeping its planes, sharing and mapping.

#include <gtest/gtest.h>

#include <functional>

#include "CountingAllocator.h"
#include "OstraIP/OstraImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::img;
using Ravell::matrix;

using ostratest::messageOf;

namespace
{
using ostratest::gAlloc;

template <class T>
void expectBase(const img<T>& im)
{
    EXPECT_EQ(im.m_dc, 0);
    EXPECT_EQ(im.m_area, AOI());
    EXPECT_FALSE(im.m_forceRealloc);
    EXPECT_EQ(im.m_alignment.asText(), "(1,1,0,1,0)");
}
} // namespace

TEST(Img, Construction)
{
    img<unsigned short> empty;
    expectBase(empty);
    EXPECT_TRUE(empty.m_planes.empty());

    img<unsigned short> im(3, 1080, 1920, Alignment(), gAlloc);
    ASSERT_EQ(im.m_planes.size(), 3u);
    EXPECT_EQ(im.m_dc, 3);
    EXPECT_EQ(im.m_area, AOI(0, 1080, 0, 1920));
    EXPECT_EQ(im.m_alignment.asText(), "(64,16,0,8,1)");
    for (const auto& p : im.m_planes)
    {
        EXPECT_EQ(p.DY(), 1080);
        EXPECT_EQ(p.DX(), 1920);
        EXPECT_EQ(p.Pitch(), 3840);
    }
    EXPECT_NE(im.m_planes[0].m_memdesc.get(), im.m_planes[1].m_memdesc.get()) << "one block per plane";

    img<unsigned int> none(2, 0, 5, Alignment(), gAlloc);
    expectBase(none);
}

TEST(Img, AdjustKeepsOrRebuildsPlanes)
{
    AllocStats stats;
    CountingAllocator alloc(&stats);
    img<unsigned short> im;
    im.adjust(3, 4, 6, Alignment(), alloc);
    EXPECT_EQ(stats.allocs.load(), 3);
    const void* block0 = im.m_planes[0].m_memdesc.get();
    im.m_planes[2][3][5] = 77;

    im.adjust(3, 4, 6, Alignment(), gAlloc); // allocator not compared
    EXPECT_EQ(im.m_planes[0].m_memdesc.get(), block0);
    EXPECT_EQ(im.m_planes[2][3][5], 77);
    EXPECT_EQ(stats.allocs.load(), 3);

    im.adjust(3, 4, 6, Alignment(32, 16, 0, 8, 1), alloc); // another alignment rebuilds
    EXPECT_EQ(stats.allocs.load(), 6);
    EXPECT_EQ(stats.deallocs.load(), 3);
    EXPECT_EQ(im.m_alignment.asText(), "(32,16,0,8,1)");

    im.m_forceRealloc = true;
    im.adjust(3, 4, 6, Alignment(32, 16, 0, 8, 1), alloc);
    EXPECT_EQ(stats.allocs.load(), 9);
    EXPECT_FALSE(im.m_forceRealloc);

    im.adjust(0, 0, 0, Alignment(), alloc);
    expectBase(im);
    EXPECT_TRUE(im.m_planes.empty());
    EXPECT_EQ(stats.deallocs.load(), 9);
}

TEST(Img, AdjustFailures)
{
    AllocStats stats;
    CountingAllocator failing(&stats, true);
    img<unsigned short> im(2, 2, 2, Alignment(), gAlloc);
    const ErrorValue ev = im.adjustEv(3, 4, 5, Alignment(), failing);
    EXPECT_TRUE(ev.isError());
    EXPECT_EQ(ev.getCode(), 0);
    EXPECT_EQ(ev.getMsg().rfind("Failed to adjust image to 5x4x3 (alignment=(64,16,0,8,1) allocator="
                                "CountingAllocator)\n  - Failed to initialize 5x4x3x image\n  - called by ",
                                0),
              0u)
        << ev.getMsg();
    EXPECT_EQ(im.m_dc, 0);
    EXPECT_TRUE(im.m_planes.empty());

    Alignment bad;
    bad.scanlinestart = 0;
    img<unsigned short> other;
    const std::string msg = messageOf([&] { other.initialize(1, 2, 2, bad, gAlloc); });
    EXPECT_EQ(msg, "invalid alignment ((64,0,0,8,1)): scanlinestart shall _not_ be < 1!")
        << "an alignment that cannot be copied is refused where it is passed";
    // one that reaches initialize without a copy (returned in place) is refused there
    const auto unchecked = []
    {
        Alignment a;
        a.scanlinestart = 0;
        return a;
    };
    EXPECT_EQ(messageOf([&] { other.initialize(1, 2, 2, unchecked(), gAlloc); }),
              "Failed to initialize 2x2x1x image\n  - invalid alignment ((64,0,0,8,1)): scanlinestart shall _not_ be "
              "< 1!");
    EXPECT_TRUE(other.m_planes.empty());

    // a plane count no vector can hold is refused before any plane is made
    img<unsigned short> huge;
    const std::string hmsg = messageOf([&] { huge.initialize(0x7fffffffffffffffL, 1, 1, Alignment(), gAlloc); });
    EXPECT_EQ(hmsg.rfind("Failed to initialize 1x1x9223372036854775807x image\n  - bad alloc: ", 0), 0u) << hmsg;
    EXPECT_TRUE(huge.m_planes.empty());
    EXPECT_EQ(huge.m_dc, 0);

    // a capacity left from a larger image is reported, not shrunk
    img<unsigned short> big(4, 2, 2, Alignment(), gAlloc);
    big.adjust(3, 2, 2, Alignment(), gAlloc);
    EXPECT_EQ(big.m_planes.capacity(), 4u);
    EXPECT_EQ(big.m_dc, 3);
}

TEST(Img, CopyAndMapShareThePlanes)
{
    img<unsigned short> src(3, 4, 5, Alignment(), gAlloc);
    img<unsigned short> copy(src);
    ASSERT_EQ(copy.m_dc, 3);
    EXPECT_EQ(copy.m_alignment.asText(), "(1,1,0,1,0)");
    EXPECT_EQ(copy.m_area, AOI(0, 4, 0, 5));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(copy.m_planes[i].m_memdesc.get(), src.m_planes[i].m_memdesc.get());
    copy.m_planes[1][2][3] = 123;
    EXPECT_EQ(src.m_planes[1][2][3], 123);
    src.m_planes[0][0][0] = 9;
    EXPECT_EQ(copy.m_planes[0][0][0], 9);

    // a plane view smaller than its frame becomes the mapped plane's full frame
    ASSERT_TRUE(src.m_planes[0].setAOI(AOI(1, 2, 1, 3)));
    ASSERT_TRUE(src.m_planes[1].setAOI(AOI(0, 2, 0, 3)));
    ASSERT_TRUE(src.m_planes[2].setAOI(AOI(2, 2, 2, 3)));
    img<unsigned short> mapped;
    mapped.map(src);
    EXPECT_EQ(mapped.m_planes[0].getFullDX(), 3);
    EXPECT_EQ(mapped.m_planes[0].getFullDY(), 2);
    EXPECT_EQ(mapped.m_area, src.m_area);

    img<unsigned short> none;
    mapped.map(none);
    expectBase(mapped);
    EXPECT_TRUE(mapped.m_planes.empty());
}

TEST(Img, MapRefusesUnequalPlanes)
{
    img<unsigned short> src(3, 4, 5, Alignment(), gAlloc);
    ASSERT_TRUE(src.m_planes[1].setAOI(AOI(0, 4, 0, 4)));
    img<unsigned short> target(1, 2, 2, Alignment(), gAlloc);
    EXPECT_EQ(messageOf([&] { target.map(src); }),
              "Failed to map img on  img of dimensions [3][5][4]\n  - img<T>::map(img) : inconsistent image sizes");
    expectBase(target);
    EXPECT_TRUE(target.m_planes.empty());
}

TEST(Img, MapOnMatrices)
{
    matrix<unsigned short> r(4, 6, Alignment(), gAlloc);
    matrix<unsigned short> g(4, 6, Alignment(), gAlloc);
    matrix<unsigned short> b(4, 6, Alignment(), gAlloc);
    img<unsigned short> rgb(r, g, b);
    EXPECT_EQ(rgb.m_dc, 3);
    EXPECT_EQ(rgb.m_area, AOI(0, 4, 0, 6));
    EXPECT_EQ(rgb.m_alignment.asText(), "(1,1,0,1,0)");
    EXPECT_EQ(rgb.m_planes[2].m_memdesc.get(), b.m_memdesc.get());

    const matrix<unsigned short>* withNull[3] = {&r, nullptr, &b};
    EXPECT_EQ(messageOf([&] { rgb.map(withNull, 3); }),
              "img<T>::map(matrix<T>**): failed to map img on array of matrices\n  - matrix 1 is NULL");
    expectBase(rgb);
    EXPECT_TRUE(rgb.m_planes.empty());

    matrix<unsigned short> small(3, 6, Alignment(), gAlloc);
    const matrix<unsigned short>* uneven[3] = {&r, &g, &small};
    EXPECT_EQ(messageOf([&] { rgb.map(uneven, 3); }),
              "img<T>::map(matrix<T>**): failed to map img on array of matrices\n  - matrices differ in size");

    rgb.map(nullptr, 3);
    expectBase(rgb);
}
