// Construction, mapping and plane views of the RGB, RGB-plus-infrared, three-plane,
// three-image and sequence classes.

#include "tests/support/TintwerkTestPaths.h"
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "OstraIP/OstraRGBImg.h"
#include "OstraIP/OstraRGBIrImg.h"
#include "OstraIP/OstraTriImg.h"
#include "OstraIP/OstraTriRGBImg.h"
#include "foundation/KivoMem/StandardMemAllocator.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::LinBuf;
using Ravell::matrix;

using ostratest::endsWith;
using ostratest::messageOf;

namespace
{
using ostratest::gAlloc;

// Address of the first pixel of the current area as a byte pointer, so that planes can be compared
// with byte offsets in a buffer.
template <class T>
const char* bytesOf(const matrix<T>& m)
{
    return reinterpret_cast<const char*>(m.m_aoi_memstart);
}
} // namespace

TEST(RGBImg, ConstructionAndPlaneTable)
{
    OstraRGBImg<float> empty;
    EXPECT_EQ(empty.DX(), 0);
    EXPECT_EQ(empty.DC(), 3);
    EXPECT_TRUE(empty.selftest(nullptr));
    // Assigning a value to an image without pixels must do nothing and not throw.
    empty = 2.0f;

    // One zero dimension makes the planes empty instead of failing, and a later adjust can still
    // allocate them.
    OstraRGBImg<unsigned short> zero(0, 7, Alignment());
    EXPECT_FALSE(zero.m_red.m_memdesc);
    EXPECT_TRUE(zero.adjust(2, 7, Alignment()));
    EXPECT_EQ(zero.DX(), 7);
    EXPECT_TRUE(zero.m_blue.m_memdesc);

    OstraRGBImg<int> im(3, 4, Alignment());
    EXPECT_EQ(&im[1], &im.m_green);
    EXPECT_NE(im[0].m_memdesc.get(), im[2].m_memdesc.get()) << "three separate blocks";
    im = 5;
    EXPECT_EQ(im[2][2][3], 5);

    // With blue emptied the plane sizes no longer agree. The assignment runs the self test before
    // it writes, so red and green keep their 5.
    im.m_blue.deinitialize();
    const std::string msg = messageOf([&] { im = 1; });
    EXPECT_NE(msg.find("OstraRGBImg<T>::selftest: <InternErr>  internal error: OstraRGBImg<T> "), std::string::npos)
        << msg;
    EXPECT_TRUE(endsWith(msg, " image sizes are inconsistent  : set")) << msg;
    EXPECT_EQ(im[0][0][0], 5) << "a failed self test writes nothing";
}

TEST(RGBImg, OneBufferThreePlanes)
{
    // A line is 3 * 2 + 2 = 8 bytes, so a plane P is 16 bytes and the planes start at 0, 16 and
    // 32. The 2 surplus bytes at the end of the buffer are accepted.
    const long h = 2, w = 3, pad = 2, P = h * (w * 2 + pad);
    std::vector<char> buf(3 * P + 2);
    OstraRGBImg<unsigned short> im(
        h, w, LinBuf<unsigned short>(reinterpret_cast<unsigned short*>(buf.data()), buf.size(), pad));
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(bytesOf(im[k]), buf.data() + k * P);
        EXPECT_EQ(im[k].m_memdesc->m_size, (unsigned long)P);
    }
    OstraRGBImg<unsigned short> other;
    // With 47 bytes the third plane finds 47 - 32 = 15 where it needs 16. The first two would fit,
    // but after the failure not even red is mapped.
    const std::string msg = messageOf(
        [&]
        { other.map(h, w, LinBuf<unsigned short>(reinterpret_cast<unsigned short*>(buf.data()), 3 * P - 1, pad)); });
    EXPECT_EQ(msg, "Ravell::matrix<T>::map : failed, since buffer is to small (imgsize=16,bufsize=15)");
    EXPECT_FALSE(other.m_red.m_memdesc);

    // two images on one buffer see each other's writes
    OstraRGBImg<unsigned short> twin(
        h, w, LinBuf<unsigned short>(reinterpret_cast<unsigned short*>(buf.data()), buf.size(), pad));
    twin[2][1][2] = 4711;
    EXPECT_EQ(im[2][1][2], 4711);
}

TEST(RGBImg, MapViewsAndAreas)
{
    OstraRGBImg<double> src(5, 5, Alignment());
    src = 1.0;
    // The order is first row, rows, first column, columns. The last pixel of the view, [1][2], is
    // therefore [2][3] in src, and [0][0] lies outside.
    OstraRGBImg<double> view = src.aoi(1, 2, 1, 3);
    view[1] = 8.0;
    EXPECT_EQ(src[1][2][3], 8.0);
    EXPECT_EQ(src[1][0][0], 1.0);
    // The centred area starts at (5 - 2) / 2 = 1 in both directions, one line and one 8-byte pixel
    // into the plane.
    EXPECT_EQ(bytesOf(src.caoi(2, 2)[0]), bytesOf(src[0]) + src[0].Pitch() + 8);
    // Integer division rounds towards zero: (5 - 6) / 2 is 0 and (5 - 7) / 2 is -1, which gives
    // the two different starts in the messages.
    EXPECT_EQ(messageOf([&] { src.caoi(6, 6); }), "map: AOI [0:6][0:6] is empty or outside of matrix of size 5x5");
    EXPECT_EQ(messageOf([&] { src.caoi(7, 7); }), "map: AOI [-1:7][-1:7] is empty or outside of matrix of size 5x5");

    matrix<double> a(1080, 1920, Alignment(), gAlloc);
    matrix<double> c(1079, 1920, Alignment(), gAlloc);
    OstraRGBImg<double> target(2, 2, Alignment());
    // Blue is one row short. The sizes are compared before the first plane is changed, so target
    // keeps its 2x2 planes.
    const std::string msg = messageOf([&] { target.map(a, a, c); });
    EXPECT_TRUE(endsWith(msg, "OstraRGBImg<T>::map: <InternErr>  OstraRGBImg::map() failed: different image sizes"))
        << msg;
    EXPECT_EQ(target.DX(), 2) << "planes unchanged";

    OstraRGBImg<double> mapped;
    EXPECT_TRUE(mapped.map(src));
    mapped[0][4][4] = -3.0;
    EXPECT_EQ(src[0][4][4], -3.0);

    // a copy duplicates the planes with their areas and outlives its source
    auto* owner = new OstraRGBImg<double>(4, 4, Alignment());
    ASSERT_TRUE(owner->setAOI(AOI(1, 2, 1, 2)));
    (*owner)[2][0][0] = 6.5;
    OstraRGBImg<double> copy(*owner);
    EXPECT_EQ(copy[2].getAOI(), AOI(1, 2, 1, 2));
    // The plane table of the copy has to point to the members of the copy; pointers taken over
    // from the source would dangle once owner is deleted.
    EXPECT_EQ(&copy[2], &copy.m_blue);
    delete owner;
    EXPECT_EQ(copy[2][0][0], 6.5);
}

TEST(RGBImg, AreasAndAdjust)
{
    OstraRGBImg<unsigned char> im(4, 4, Alignment());
    EXPECT_TRUE(im.setAOI(AOI(1, 2, 1, 2)));
    EXPECT_EQ(messageOf([&] { im.setAOI(AOI(0, 1, 0, 1)); }), "Ravell::matrix::setAOI() aoi already set");
    // adjust and adjustEv refuse for the same reason, but the first throws and the second returns
    // the error with the place of the call appended.
    const std::string thrown = messageOf([&] { im.adjust(8, 8, Alignment()); });
    EXPECT_TRUE(endsWith(thrown, "can't adjust matrix size while AOI is set")) << thrown;
    const ErrorValue ev = im.adjustEv(8, 8, Alignment());
    // rfind with position 0 tests for a prefix. It ends before the line number, which moves with
    // edits to the source file.
    EXPECT_EQ(ev.getMsg().rfind("can't adjust matrix size while AOI is set\n  (called by OstraRGBImg.cpp:", 0), 0u)
        << ev.getMsg();
    EXPECT_TRUE(endsWith(ev.getMsg(), " OstraRGBImg<T>::adjustEv)")) << ev.getMsg();
    im.resetAOI();
    EXPECT_EQ(im.DX(), 4);

    const void* block = im[1].m_memdesc.get();
    // The size is unchanged, so the block is kept even though the new alignment differs.
    EXPECT_TRUE(im.adjust(4, 4, Alignment(1, 1, 0, 1, 0)));
    EXPECT_EQ(im[1].m_memdesc.get(), block);

    // green with an area: red is resized, blue keeps its old size
    OstraRGBImg<int> part(3, 3, Alignment());
    ASSERT_TRUE(part[1].setAOI(AOI(0, 1, 0, 1)));
    // The planes are resized in order and the first failure stops the loop, so a failed adjustEv
    // can leave an image whose planes differ in size.
    const ErrorValue pev = part.adjustEv(5, 6, Alignment());
    EXPECT_TRUE(pev.isError());
    EXPECT_EQ(part[0].DX(), 6);
    EXPECT_EQ(part[2].DX(), 3);
}

// rgb is a three-plane view on the colour planes of the same image: it shares their pixels and has
// to be set up again whenever a plane gets another block.
TEST(RGBIrImg, ViewFollowsThePlanes)
{
    OstraRGBIrImg<unsigned short> empty;
    EXPECT_EQ(empty.DC(), 4);
    EXPECT_EQ(empty.rgb.DX(), 0);
    EXPECT_TRUE(empty.mapRGB());

    OstraRGBIrImg<unsigned short> im(3, 4, Alignment());
    EXPECT_EQ(im.rgb.DX(), 4);
    EXPECT_EQ(im.rgb.DY(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(im.rgb[k].m_aoi_memstart, im[k].m_aoi_memstart);
    im.rgb[1][2][3] = 31;
    EXPECT_EQ(im.m_green[2][3], 31);

    OstraRGBIrImg<unsigned short> grown;
    // adjust allocates new blocks, so the view has to follow before anyone writes through it.
    EXPECT_TRUE(grown.adjust(480, 640, Alignment()));
    grown.m_green[100][200] = 5;
    EXPECT_EQ(grown.rgb.m_green[100][200], 5);
    EXPECT_TRUE(grown.adjust(0, 0, Alignment()));
    EXPECT_EQ(grown.rgb.DX(), 0);
    // Shrinking to nothing must drop the blocks from the view as well, or it would keep them
    // alive.
    EXPECT_FALSE(grown.rgb.m_red.m_memdesc);
}

TEST(RGBIrImg, OneBufferFourPlanes)
{
    std::vector<char> buf(64);
    auto* p = reinterpret_cast<unsigned short*>(buf.data());
    // Four planes of 2 * (3 * 2 + 2) = 16 bytes fill the 64 bytes exactly. With 63 the infrared
    // plane, the last one, finds 15.
    OstraRGBIrImg<unsigned short> im(2, 3, LinBuf<unsigned short>(p, 64, 2));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(bytesOf(im[k]), buf.data() + 16 * k);
    EXPECT_EQ(bytesOf(im.rgb[2]), buf.data() + 32);
    EXPECT_EQ(messageOf([&] { OstraRGBIrImg<unsigned short> bad(2, 3, LinBuf<unsigned short>(p, 63, 2)); }),
              "Ravell::matrix<T>::map : failed, since buffer is to small (imgsize=16,bufsize=15)");
}

TEST(RGBIrImg, EveryMapRebuildsTheView)
{
    OstraRGBIrImg<float> im(4, 4, Alignment());
    // Kept for comparison and not read through, since the block behind it is released by the map
    // below. The new matrices are allocated while the old block still exists, so their addresses
    // must differ.
    const float* oldRed = im.m_red.m_aoi_memstart;

    matrix<float> r(4, 4, Alignment(), gAlloc), g(4, 4, Alignment(), gAlloc);
    matrix<float> b(4, 4, Alignment(), gAlloc), ir(4, 4, Alignment(), gAlloc);
    r = 0.f;
    EXPECT_TRUE(im.map(r, g, b, ir));
    // the old red block is gone; the view must describe the new one
    EXPECT_EQ(im.rgb.m_red.m_aoi_memstart, r.m_aoi_memstart);
    EXPECT_NE(im.rgb.m_red.m_aoi_memstart, oldRed);
    im.rgb[0][1][1] = 2.5f;
    EXPECT_EQ(r[1][1], 2.5f);

    matrix<float> shortIr(3, 4, Alignment(), gAlloc);
    // The infrared plane has 3 rows instead of 4. All four sizes are compared first, so the planes
    // from the earlier map stay.
    EXPECT_NE(messageOf([&] { im.map(r, g, b, shortIr); }).find("plane sizes differ"), std::string::npos);
    EXPECT_EQ(im.m_ir.m_memdesc.get(), ir.m_memdesc.get()) << "refused before any plane changes";

    OstraRGBImg<float> rgbSrc(4, 4, Alignment());
    EXPECT_TRUE(im.map(rgbSrc, ir));
    EXPECT_EQ(im.rgb.m_blue.m_aoi_memstart, rgbSrc.m_blue.m_aoi_memstart);

    OstraRGBImg<float> wide(640, 480, Alignment(1, 1, 0, 1, 0));
    matrix<float> lowIr(640, 479, Alignment(1, 1, 0, 1, 0), gAlloc);
    // rows first: 640 rows, 480 columns vs 479 columns
    const std::string msg = messageOf([&] { im.map(wide, lowIr); });
    EXPECT_TRUE(endsWith(msg, "OstraRGBIrImg::map(RGB,IR) failed - RGB/IR sizes differ RGB=480x640,IR=479x640")) << msg;

    // an area view of another image
    OstraRGBIrImg<float> src(5, 5, Alignment());
    // The area starts at row 1 and column 1, which is the address src.m_green[1] + 1.
    EXPECT_TRUE(im.map(src, AOI(1, 2, 1, 2)));
    EXPECT_EQ(im.rgb.DX(), 2);
    EXPECT_EQ(im.rgb.m_green.m_aoi_memstart, src.m_green[1] + 1);

    // a failed area map leaves no view on released memory
    OstraRGBIrImg<float> victim(4, 4, Alignment());
    OstraRGBIrImg<float> other(4, 4, Alignment());
    // With its area set the infrared plane of other is 1x1, so a 2x2 area fits the three colour
    // planes and fails at the last one. Whatever the colour planes of victim are by then, the view
    // has to match them.
    ASSERT_TRUE(other.m_ir.setAOI(AOI(0, 1, 0, 1)));
    EXPECT_NE(messageOf([&] { victim.map(other, AOI(0, 2, 0, 2)); }).find("map: AOI [0:2][0:2]"), std::string::npos);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(victim.rgb[k].m_aoi_memstart, victim[k].m_aoi_memstart);
}

TEST(RGBIrImg, AreasCopiesAndAdjust)
{
    OstraRGBIrImg<int> im(4, 4, Alignment());
    // Setting the area on the image has to reach both the planes and the view, so that rgb shows
    // the same 2x2 pixels.
    EXPECT_TRUE(im.setAOI(AOI(1, 2, 1, 2)));
    EXPECT_EQ(im.DX(), 2);
    EXPECT_EQ(im.rgb.DX(), 2);
    EXPECT_EQ(im.rgb.m_red.m_aoi_memstart, im.m_red.m_aoi_memstart);
    im.resetAOI();
    EXPECT_EQ(im.rgb.DY(), 4);

    // The area is set on the red plane directly. Red is resized first and fails, so green must
    // still have its old block.
    ASSERT_TRUE(im.m_red.setAOI(AOI(0, 1, 0, 1)));
    const void* greenBlock = im.m_green.m_memdesc.get();
    EXPECT_NE(messageOf([&] { im.adjust(8, 8, Alignment()); }).find("can't adjust matrix size while AOI is set"),
              std::string::npos);
    const ErrorValue ev = im.adjustEv(8, 8, Alignment());
    EXPECT_NE(ev.getMsg().find("\n  (called by OstraRGBIrImg.cpp:"), std::string::npos) << ev.getMsg();
    EXPECT_TRUE(endsWith(ev.getMsg(), " OstraRGBIrImg<T>::adjustEv)"));
    EXPECT_EQ(im.m_green.m_memdesc.get(), greenBlock);
    // Clears the area on the plane where it was set.
    im.m_red.resetAOI();

    auto* owner = new OstraRGBIrImg<int>(3, 3, Alignment());
    (*owner)[0][2][2] = 17;
    // The view of the copy must refer to the planes of the copy, which the address comparison
    // below checks after the source is gone.
    OstraRGBIrImg<int> copy(*owner);
    delete owner;
    EXPECT_EQ(copy.rgb[0][2][2], 17);
    EXPECT_EQ(copy.rgb.m_red.m_aoi_memstart, copy.m_red.m_aoi_memstart);

    OstraRGBIrImg<int> five(5, 5, Alignment());
    // The start (5 - 2) / 2 = 1 applies to the view as well. The temporary image lives to the end
    // of the statement, so its pointer can be compared here.
    EXPECT_EQ(five.caoi(2, 2).rgb.m_red.m_aoi_memstart, five.m_red[1] + 1);
    EXPECT_EQ(messageOf([&] { five.caoi(6, 6); }), "map: AOI [0:6][0:6] is empty or outside of matrix of size 5x5");
}

TEST(TriImg, BuffersAndAreas)
{
    const long h = 2, w = 5, P = h * w * 4;
    // P is 2 * 5 * 4 = 40 bytes and the mapping is told of 122. The vector gets 122 / 4 + 1 = 31
    // elements, 124 bytes, so the stated size stays inside it.
    std::vector<int> buf((3 * P + 2) / 4 + 1);
    OstraTriImg<int> im(h, w, LinBuf<int>(buf.data(), 3 * P + 2, 0));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(bytesOf(im[k]), reinterpret_cast<const char*>(buf.data()) + k * P);
    OstraTriImg<int> other;
    // 119 bytes leave 119 - 80 = 39 for the third plane, one too few.
    EXPECT_EQ(messageOf([&] { other.map(h, w, LinBuf<int>(buf.data(), 3 * P - 1, 0)); }),
              "Ravell::matrix<T>::map : failed, since buffer is to small (imgsize=40,bufsize=39)");

    OstraTriImg<unsigned short> zero(0, 4, Alignment());
    EXPECT_EQ(zero.DX(), 0);
    OstraTriImg<unsigned short> tri(3, 4, Alignment());
    // One row from row 1 and two columns from column 1.
    EXPECT_TRUE(tri.setAOI(AOI(1, 1, 1, 2)));
    EXPECT_EQ(tri[2].DX(), 2);
    tri.resetAOI();
    EXPECT_EQ(tri.DX(), 4);
}

// Three images of three planes lie one after another: plane [i][k] starts at (3 * i + k) * P, with
// P = 12 bytes here. [1][1] is thus at 4 * P and [2][2] at 8 * P.
TEST(TriRGBImg, NinePlanes)
{
    const long h = 2, w = 3, P = h * w * 2;
    std::vector<unsigned short> buf((9 * P + 8) / 2);
    OstraTriRGBImg<unsigned short> im(h, w, LinBuf<unsigned short>(buf.data(), 9 * P + 8, 0));
    EXPECT_EQ(bytesOf(im[1][1]), reinterpret_cast<const char*>(buf.data()) + 4 * P);
    EXPECT_EQ(im[2][2].m_memdesc->m_size, (unsigned long)P);
    // The index operator and the planes table must lead to the same object.
    EXPECT_EQ(&im[2][0], im[2].planes[0]);

    OstraTriRGBImg<unsigned short> alloc(4, 4);
    EXPECT_TRUE(alloc.setAOI(AOI(0, 1, 0, 1)));
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(alloc[i].DX(), 1);
        EXPECT_EQ(alloc[i].DY(), 1);
    }
    alloc.resetAOI();
    EXPECT_EQ(alloc.DX(), 4);

    OstraTriRGBImg<unsigned short> empty;
    EXPECT_EQ(empty.DX(), 0);
    EXPECT_EQ(&empty[2][1], &empty.m_img2.m_green);
    OstraTriRGBImg<unsigned short> zero(0, 0);
    EXPECT_EQ(zero.DY(), 0);

    OstraTriRGBImg<unsigned short> mapped;
    // The exact size of nine planes is enough; the 8 bytes more in the first mapping are spare.
    EXPECT_TRUE(mapped.map(h, w, LinBuf<unsigned short>(buf.data(), 9 * P, 0)));
    EXPECT_EQ(bytesOf(mapped[2][2]), reinterpret_cast<const char*>(buf.data()) + 8 * P);
}

TEST(TriImgSeq, Sequence)
{
    // A sequence of no images is valid: setting an area succeeds because there is nothing to
    // refuse it, and the width is 0.
    OstraTriImgSeq<int> none(0, 2, 5);
    EXPECT_EQ(none.dN(), 0);
    EXPECT_TRUE(none.setAOI(AOI(0, 1, 0, 1)));
    none.resetAOI();
    EXPECT_EQ(none.DX(), 0);

    // The arguments are the number of images, rows and columns.
    OstraTriImgSeq<unsigned short> seq(3, 2, 5);
    EXPECT_EQ(seq.dN(), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(seq[i].DX(), 5);
        EXPECT_EQ(seq[i].DY(), 2);
    }
    // Clears the first plane of two images, so that the write to image 0 below can be seen not to
    // reach image 1.
    seq[0][0] = (unsigned short)0;
    seq[1][0] = (unsigned short)0;
    seq[0][0][1][4] = 9;
    EXPECT_EQ(seq[1][0][1][4], 0);
    EXPECT_NE(seq[0][2].m_memdesc.get(), seq[1][2].m_memdesc.get());

    EXPECT_TRUE(seq.setAOI(AOI(1, 1, 2, 3)));
    EXPECT_EQ(seq.DX(), 3);
    EXPECT_EQ(seq[2].DY(), 1);
    seq.resetAOI();
    EXPECT_EQ(seq.DX(), 5);

    OstraTriImgSeq<unsigned short> bad(2, 2, 5);
    // The area asks for 3 rows of 2. The refusal must leave the size of the images as it was.
    EXPECT_EQ(messageOf([&] { bad.setAOI(AOI(0, 3, 0, 1)); }),
              "Ravell::matrix::setAOI() : AOI [0:3][0:1] is empty or outside of matrix of size 5x2");
    EXPECT_EQ(bad.DY(), 2);

    // A negative count has to be refused; the test accepts whatever text is thrown.
    EXPECT_NE(messageOf([] { OstraTriImgSeq<int> neg(-1, 2, 2); }), "<no error>");
}

TEST(RGBImg, MapOntoItself)
{
    OstraRGBImg<unsigned short> im(5, 6, Alignment());
    im[1][3][4] = 77;
    const void* block = im[1].m_memdesc.get();
    // a crop in place: the area is taken from the image's own current views
    EXPECT_TRUE(im.map(im, AOI(2, 3, 1, 4)));
    EXPECT_EQ(im.DY(), 3);
    EXPECT_EQ(im.DX(), 4);
    EXPECT_EQ(im[1].m_memdesc.get(), block);
    EXPECT_EQ(im[1][1][3], 77);
    EXPECT_TRUE(im.selftest("crop"));

    // Mapping without an area keeps the current crop and does not go back to the full 5x6 image.
    EXPECT_TRUE(im.map(im));
    EXPECT_EQ(im.DX(), 4);
    EXPECT_EQ(im[1][1][3], 77);
    im[0][0][0] = 1;
    im[2][0][0] = 3;
    // The sources are the planes being replaced. All three have to be taken before the first is
    // overwritten; otherwise blue would be mapped from the new red, and [2][0][0] would read 3
    // instead of 1.
    EXPECT_TRUE(im.map(im.m_blue, im.m_green, im.m_red));
    EXPECT_EQ(im[0][0][0], 3) << "planes given in another order";
    EXPECT_EQ(im[2][0][0], 1);
    EXPECT_EQ(im[1][1][3], 77);
    EXPECT_EQ(im[1].m_memdesc.get(), block);
}

TEST(RGBIrImg, SizeErrorsOfTheColourSource)
{
    OstraRGBImg<unsigned char> rgb(480, 640, Alignment());
    matrix<unsigned char> ir(479, 640, Alignment(), gAlloc);
    OstraRGBIrImg<unsigned char> im(2, 2, Alignment());
    const void* red = im.m_red.m_memdesc.get();
    EXPECT_TRUE(endsWith(messageOf([&] { im.map(rgb, ir); }),
                         "OstraRGBIrImg<T>::map: <InternErr>  OstraRGBIrImg::map(RGB,IR) failed - RGB/IR sizes differ "
                         "RGB=640x480,IR=640x479"));

    // green narrower than red: refused before any plane changes, the view stays on live planes
    matrix<unsigned char> fullIr(480, 640, Alignment(), gAlloc);
    OstraRGBImg<unsigned char> uneven;
    matrix<unsigned char> narrow(480, 600, Alignment(), gAlloc);
    // The planes are mapped one by one because mapping three planes through the image refuses
    // unequal sizes.
    uneven.m_red.map(rgb.m_red);
    uneven.m_green.map(narrow);
    uneven.m_blue.map(rgb.m_blue);
    const std::string msg = messageOf([&] { im.map(uneven, fullIr); });
    EXPECT_TRUE(endsWith(msg, "RGB plane sizes differ R=640x480,G=600x480,B=640x480")) << msg;
    EXPECT_EQ(im.m_red.m_memdesc.get(), red);
    EXPECT_EQ(im.rgb.m_red.m_aoi_memstart, im.m_red.m_aoi_memstart);
    EXPECT_EQ(im.DX(), 2);
}

TEST(TriImgSeq, TableThatCannotBeMade)
{
    // 2^61 images of more than 8 bytes each exceed what a 64-bit size can express. The failure has
    // to come out as an ErrorValue naming the count.
    const std::string msg = messageOf([] { OstraTriImgSeq<unsigned short> huge(1L << 61, 1, 1); });
    EXPECT_EQ(msg, "OstraTriImgSeq: failed to allocate the table of 2305843009213693952 images");
}

TEST(RGBIrImg, ViewOfACopyWithAnAreaFollowsResetAndSet)
{
    OstraRGBIrImg<double> src(6, 8, Alignment());
    // The marked pixel lies outside the area set next, so it shows later that the copy holds the
    // full planes and not just the area.
    src.m_blue[5][7] = 2.5;
    ASSERT_TRUE(src.setAOI(AOI(1, 2, 2, 3)));
    OstraRGBIrImg<double> copy(src);
    EXPECT_EQ(copy.DX(), 3);
    EXPECT_EQ(copy.rgb.DX(), 3);
    EXPECT_EQ(copy.rgb[2].m_aoi_memstart, copy.m_blue.m_aoi_memstart);

    // The reset has to bring back the full 6 rows of 8 columns in the view too, not just in the
    // planes.
    copy.resetAOI();
    EXPECT_EQ(copy.DX(), 8);
    EXPECT_EQ(copy.rgb.DX(), 8);
    EXPECT_EQ(copy.rgb.DY(), 6);
    EXPECT_EQ(copy.rgb[2][5][7], 2.5);

    // Rows 4 and 5 and columns 6 and 7, so the marked pixel [5][7] is [1][1] in the area.
    ASSERT_TRUE(copy.setAOI(AOI(4, 2, 6, 2)));
    EXPECT_EQ(copy.rgb.DX(), 2);
    EXPECT_EQ(copy.rgb[2][1][1], 2.5);
    copy.resetAOI();
    EXPECT_EQ(copy.rgb.DY(), 6);
}

namespace
{
// Line "file:N" of a "called by" place, read back from the named source file.
std::string sourceLineOfPlace(const std::string& msg, const std::string& file)
{
    const size_t at = msg.find(file + ":");
    if (at == std::string::npos)
        return std::string();
    // stol stops at the first character that is not a digit, so the function name behind the
    // number does no harm.
    const long n = std::stol(msg.substr(at + file.size() + 1));
    // Reads the source as it is on disk now. The line matches only while the tests are built from
    // the same state of that file.
    const std::string text = ostratest::slurp(std::string(TINTWERK_SOURCE_DIR) + "/OstraIP/" + file);
    size_t pos = 0;
    for (long i = 1; i < n && pos != std::string::npos; ++i)
        pos = text.find('\n', pos) == std::string::npos ? std::string::npos : text.find('\n', pos) + 1;
    if (pos == std::string::npos)
        return std::string();
    return text.substr(pos, text.find('\n', pos) - pos);
}
} // namespace

// The place a failed resize names is the statement that met the failure: the plane's own
// adjustEv call in the image classes, the throw in the matrix.
TEST(ImageClasses, FailurePlacesNameTheFailingCall)
{
    OstraRGBImg<float> rgb(4, 4, Alignment());
    // Green is the second plane and infrared, below, the last, so the named place must hold
    // wherever in the loop the failure occurs.
    ASSERT_TRUE(rgb.m_green.setAOI(AOI(0, 1, 0, 1)));
    const std::string rgbMsg = rgb.adjustEv(8, 8, Alignment()).getMsg();

    OstraRGBIrImg<unsigned short> rgbir(4, 4, Alignment());
    ASSERT_TRUE(rgbir.m_ir.setAOI(AOI(0, 1, 0, 1)));
    const std::string rgbirMsg = rgbir.adjustEv(8, 8, Alignment()).getMsg();

    matrix<int> m(4, 4, Alignment(), gAlloc);
    ASSERT_TRUE(m.setAOI(AOI(0, 1, 0, 1)));
    const std::string mMsg = messageOf([&] { m.adjust(8, 8, Alignment(), gAlloc); });

    // statement is a piece of text expected on the named line. For the matrix it is the format
    // string of the message itself, so number and text have to stand on the same line there.
    const struct
    {
        std::string msg;
        const char* file;
        const char* statement;
    } cases[] = {
        {rgbMsg, "OstraRGBImg.cpp", "planes[k]->adjustEv("},
        {rgbirMsg, "OstraRGBIrImg.cpp", "planes[k]->adjustEv("},
        {mMsg, "OstraMatrixIP_alloc.cpp", "called by %s:%d %s"},
    };
    for (const auto& c : cases)
    {
        const std::string line = sourceLineOfPlace(c.msg, c.file);
        // An empty line, returned when no place was found, fails here as well, and the output
        // shows the message next to the line that was read.
        EXPECT_NE(line.find(c.statement), std::string::npos) << c.msg << "\nline: " << line;
    }
}
