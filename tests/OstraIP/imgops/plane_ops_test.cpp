/*
 * Checks the arithmetic, lookup table, byte order and column operations of image classes made of
 * several planes, each plane being a matrix. The tests fill the planes with known values, call one
 * member of the image and read the planes back, often through the surrounding frame to see that
 * pixels outside the view kept their values. Typed tests repeat this over element types and image
 * classes, using the Planes helper to list the matrices of a class. Other tests compare the text
 * of thrown exceptions and check which planes had changed by then.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "ImgOpsTestUtil.h"
#include "OstraIP/OstraMatrixIP.h"
#include "OstraIP/OstraVec.h"
#include "tests/OstraIP/support/OstraTestSupport.h"

using Ravell::Alignment;
using Ravell::AOI;
using Ravell::matrix;
using Ravell::vec;

// Takes a callable and gives back the text of the exception it throws, which the tests compare
// with the expected message.
constexpr auto thrownText = &ostratest::messageOf;
using ostratest::endsWith;

namespace
{
// Fills the frames of all three planes, including pixels outside a view, so that a write past the
// view shows up.
template <class T>
void fillPlanes(OstraRGBImg<T>& im, T v)
{
    for (int p = 0; p < 3; ++p)
        io::fillFrame(im[p], v);
}

} // namespace

// -- every element type of the RGB image: the operation reaches the view of every plane only ------

template <class T>
class RGBPlaneOps : public ::testing::Test
{
};
typedef ::testing::Types<unsigned char, unsigned short, int, unsigned int, float, double> RGBTypes;
TYPED_TEST_SUITE(RGBPlaneOps, RGBTypes);

TYPED_TEST(RGBPlaneOps, ScalarOpsChangeOnlyTheViews)
{
    typedef TypeParam T;
    struct Case
    {
        const char* name;
        std::function<void(OstraRGBImg<T>&)> op;
        T before, after;
    };
    // The values fit every type in the list, down to unsigned char, so no case wraps here.
    // Division is where the types differ: 6 / 4 is 1 for integers and 1.5 for floating point. A
    // shift by 1 halves floating point values as well.
    const std::vector<Case> cases = {
        {"add", [](OstraRGBImg<T>& im) { im.add(T(10)); }, T(6), T(16)},
        {"sub", [](OstraRGBImg<T>& im) { im.sub(T(2)); }, T(6), T(4)},
        {"mul", [](OstraRGBImg<T>& im) { im.mul(T(3)); }, T(6), T(18)},
        {"div", [](OstraRGBImg<T>& im) { im.div(T(4)); }, T(6), std::is_integral<T>::value ? T(1) : T(1.5)},
        {"invertAt", [](OstraRGBImg<T>& im) { im.invertAt(T(100)); }, T(6), T(94)},
        {"rshift", [](OstraRGBImg<T>& im) { im.rshift(1); }, T(6), T(3)},
        {"set", [](OstraRGBImg<T>& im) { im.set(T(9)); }, T(6), T(9)},
        {"set0", [](OstraRGBImg<T>& im) { im.set(T(0)); }, T(6), T(0)},
    };
    for (const Case& c : cases)
    {
        OstraRGBImg<T> full(6, 8, Alignment());
        fillPlanes(full, c.before);
        // Start row 1 with 3 rows, start column 2 with 4 columns: the view covers rows 1 to 3 and
        // columns 2 to 5. It shares the memory of full, so the result can be read there.
        OstraRGBImg<T> view = full.aoi(1, 3, 2, 4);
        c.op(view);
        for (int p = 0; p < 3; ++p)
            for (SInt y = 0; y < 6; ++y)
                for (SInt x = 0; x < 8; ++x)
                {
                    const bool inside = y >= 1 && y < 4 && x >= 2 && x < 6;
                    ASSERT_EQ(full[p][y][x], inside ? c.after : c.before)
                        << c.name << " plane " << p << " " << y << "," << x;
                }
    }
}

TYPED_TEST(RGBPlaneOps, SelftestTexts)
{
    typedef TypeParam T;
    OstraRGBImg<T> im(4, 5, Alignment());
    EXPECT_TRUE(im.selftest("reader"));
    EXPECT_TRUE(im.selftest(nullptr));

    OstraRGBImg<T> narrow(4, 5, Alignment());
    // Narrows the view of one plane to 4 of its 5 columns, which makes the plane sizes differ
    // while the memory stays as it was.
    ASSERT_TRUE(narrow.m_blue.setAOI(AOI(0, 4, 0, 4)));
    const std::string withLabel = thrownText([&] { narrow.selftest("reader"); });
    EXPECT_TRUE(endsWith(withLabel, "image sizes are inconsistent  : reader")) << withLabel;
    EXPECT_NE(withLabel.find("OstraRGBImg<T>::selftest: <InternErr>"), std::string::npos) << withLabel;
    // With a null label the text ends after "inconsistent " and the " : " part is left out.
    const std::string noLabel = thrownText([&] { narrow.selftest(nullptr); });
    EXPECT_TRUE(endsWith(noLabel, "are inconsistent ")) << noLabel;

    OstraRGBImg<T> other(4, 5, Alignment());
    // The foreign plane has the same size, so the size check would pass and the pointer check has
    // to find it.
    im.planes[1] = &other.m_green;
    const std::string invalid = thrownText([&] { im.selftest(nullptr); });
    EXPECT_TRUE(endsWith(invalid, "internal pointers are invalid ")) << invalid;
    im.planes[1] = &im.m_green;
}

// -- RGB image: set, self-test, three values, centroid ---------------------------------------------

TEST(RGBPlaneOps, SetRunsTheSelftestFirst)
{
    OstraRGBImg<unsigned short> im(4, 6, Alignment());
    fillPlanes<unsigned short>(im, 5);
    // Green now has 5 columns where red and blue have 6, so the self-test inside set must fail.
    ASSERT_TRUE(im.m_green.setAOI(AOI(0, 4, 0, 5)));
    const std::string text = thrownText([&] { im.set(7); });
    EXPECT_TRUE(endsWith(text, "image sizes are inconsistent  : set")) << text;
    // Pixels still hold 5: the check comes before the first write, so a refused set leaves no
    // half-changed image.
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(im[p][0][0], 5);
    // Assigning a single value takes the same path, as the label "set" in the text shows.
    const std::string assigned = thrownText([&] { im = (unsigned short)7; });
    EXPECT_TRUE(endsWith(assigned, " : set")) << assigned;

    // the three-value set and the arithmetic work on each plane at its own size
    im.set(1, 2, 3);
    EXPECT_EQ(im.m_red[3][5], 1);
    EXPECT_EQ(im.m_green[3][4], 2);
    // Element 5 of the frame is row 0, column 5, just right of the narrowed view.
    EXPECT_EQ(im.m_green.m_full_memstart[5], 5); // outside the narrowed view
    EXPECT_EQ(im.m_blue[3][5], 3);
    // add runs although the sizes differ, so unlike the one-value set it does not depend on the
    // self-test.
    im.add(10);
    EXPECT_EQ(im.m_red[0][0], 11);
    EXPECT_EQ(im.m_green[0][4], 12);
    EXPECT_EQ(im.m_blue[0][5], 13);

    OstraRGBImg<unsigned short> good(2, 2, Alignment());
    OstraRGBImg<unsigned short> stranger(2, 2, Alignment());
    good.planes[2] = &stranger.m_blue;
    const std::string invalid = thrownText([&] { good.set(1); });
    EXPECT_TRUE(endsWith(invalid, "internal pointers are invalid  : set")) << invalid;
    good.planes[2] = &good.m_blue;
}

TEST(RGBPlaneOps, FloatSetZeroAndNaN)
{
    OstraRGBImg<float> im(3, 3, Alignment());
    im.set(1.0f);
    // Negative zero compares equal to zero and is stored as positive zero. The 1.0 written before
    // ensures that the zero really comes from this call.
    im.set(-0.0f);
    for (int p = 0; p < 3; ++p)
        EXPECT_FALSE(std::signbit(im[p][2][2]));
    // NaN equals nothing, itself included, so it must not be taken for the zero case.
    im.set(std::numeric_limits<float>::quiet_NaN());
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(std::isnan(im[p][1][2]));
}

TEST(RGBPlaneOps, Centroid)
{
    OstraRGBImg<unsigned short> im(6, 10, Alignment());
    im.set(0);
    im.m_red[3][7] = 500;
    im.m_green[3][7] = 1;
    // The result holds a row and a column for each plane: red in 0 and 1, green in 2 and 3, blue
    // in 4 and 5. With one lit pixel the centroid is that pixel, whether its value is 500 or 1.
    // Blue is all zero and has no weight to divide by, which gives NaN.
    const OstraRGBImg<unsigned short>::Centroids c = im.Centroid();
    EXPECT_DOUBLE_EQ(c[0], 3.0);
    EXPECT_DOUBLE_EQ(c[1], 7.0);
    EXPECT_DOUBLE_EQ(c[2], 3.0);
    EXPECT_DOUBLE_EQ(c[3], 7.0);
    EXPECT_TRUE(std::isnan(c[4]));
    EXPECT_TRUE(std::isnan(c[5]));

    // An image without pixels gives NaN throughout instead of throwing.
    OstraRGBImg<float> empty;
    const OstraRGBImg<float>::Centroids e = empty.Centroid();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(std::isnan(e[i]));
}

// -- element rules through the image members --------------------------------------------------------

TEST(PlaneOpsElements, UnsignedShortWrapsAndShifts)
{
    struct Case
    {
        const char* name;
        std::function<void(OstraTriImg<unsigned short>&)> op;
        unsigned short before, after;
    };
    // Results are taken modulo 65536. Doubling 40000 gives 80000, and 80000 - 65536 = 14464;
    // inverting 1 at 0 gives -1, which becomes 65535. Shifting by all 16 bits leaves 0.
    const std::vector<Case> cases = {
        {"add 1", [](OstraTriImg<unsigned short>& im) { im.add(1); }, 65535, 0},
        {"sub 1", [](OstraTriImg<unsigned short>& im) { im.sub(1); }, 0, 65535},
        {"mul 2", [](OstraTriImg<unsigned short>& im) { im.mul(2); }, 40000, 14464},
        {"invertAt 0", [](OstraTriImg<unsigned short>& im) { im.invertAt(0); }, 1, 65535},
        {"invertAt 4095", [](OstraTriImg<unsigned short>& im) { im.invertAt(4095); }, 100, 3995},
        {"div 3", [](OstraTriImg<unsigned short>& im) { im.div(3); }, 100, 33},
        {"rshift 4", [](OstraTriImg<unsigned short>& im) { im.rshift(4); }, 4096, 256},
        {"rshift 16", [](OstraTriImg<unsigned short>& im) { im.rshift(16); }, 65535, 0},
        {"swapBytes", [](OstraTriImg<unsigned short>& im) { im.swapBytes(); }, 0x1234, 0x3412},
    };
    for (const Case& c : cases)
    {
        OstraTriImg<unsigned short> im(2, 3, Alignment());
        im.set(c.before);
        c.op(im);
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(im[p][1][2], c.after) << c.name << " plane " << p;
    }
}

TEST(PlaneOpsElements, SignedAndFloatRules)
{
    OstraTriImg<int> ti(1, 2, Alignment());
    ti.set(-7);
    // Division cuts toward zero, so -7 / 2 is -3, while the shift below rounds down and gives -4.
    // For negative values the two cannot replace each other.
    ti.div(2);
    EXPECT_EQ(ti[2][0][1], -3);
    ti.set(-7);
    ti.rshift(1);
    EXPECT_EQ(ti[1][0][0], -4);

    OstraRGBImg<unsigned int> ui(1, 1, Alignment());
    ui.set(4294967295u);
    // The unsigned shift brings in a zero at the top: 4294967295 becomes 2147483647. An arithmetic
    // shift would leave all bits set.
    ui.rshift(1);
    EXPECT_EQ(ui[0][0][0], 2147483647u);

    OstraRGBIrImg<float> f(1, 2, Alignment());
    f.set(10.0f);
    f.m_ir[0][1] = -8.0f;
    // For floating point a shift by n divides by 2 to the power n: 10 / 8 = 1.25 and -8 / 8 = -1.
    f.rshift(3);
    EXPECT_FLOAT_EQ(f[0][0][0], 1.25f);
    EXPECT_FLOAT_EQ(f[3][0][0], 1.25f);
    EXPECT_FLOAT_EQ(f[3][0][1], -1.0f);
    f.m_blue[0][1] = 0.0f;
    // A zero divisor is not refused for floats: 1.25 / 0 gives infinity and 0 / 0 gives NaN.
    f.div(0.0f);
    EXPECT_TRUE(std::isinf(f[0][0][0]));
    EXPECT_TRUE(std::isnan(f[2][0][1]));
}

// -- the other classes: all planes, in order --------------------------------------------------------

TEST(PlaneOpsClasses, RGBIrInvertsAllFourPlanes)
{
    OstraRGBIrImg<unsigned char> im(2, 2, Alignment());
    im.set(5);
    im.m_ir[1][1] = 200;
    // Each value v becomes 255 - v: 5 turns into 250, and the one infrared pixel of 200 into 55.
    im.invertAt(255);
    for (int p = 0; p < 4; ++p)
        EXPECT_EQ(im[p][0][0], 250) << p;
    EXPECT_EQ(im.m_ir[1][1], 55);
    // The rgb member must show the same change as the image's own index.
    EXPECT_EQ(im.rgb[1][0][0], 250);
    im.swapBytes(); // nothing for bytes
    EXPECT_EQ(im.m_ir[1][1], 55);
    // 55 / 2 is cut to 27.
    im.rshift(1);
    EXPECT_EQ(im.m_ir[1][1], 27);
}

TEST(PlaneOpsClasses, TriRGBAndSequenceReachEveryPlane)
{
    OstraTriRGBImg<unsigned short> tri(2, 3);
    // 10 * 3 - 5 = 25 in all nine matrices, three images of three planes.
    tri.set(10);
    tri.mul(3);
    tri.sub(5);
    for (int i = 0; i < 3; ++i)
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(tri[i][p][1][2], 25) << i << "/" << p;

    OstraTriImgSeq<unsigned short> seq(3, 2, 2);
    // 0x0102 swapped is 0x0201, and adding 1 gives 0x0202. Adding before the swap would end at
    // 0x0301, so the result also shows that the calls took effect in order.
    seq.set(0x0102);
    seq.swapBytes();
    seq.add(1);
    for (SInt i = 0; i < seq.dN(); ++i)
        for (int p = 0; p < 3; ++p)
            EXPECT_EQ(seq[i][p][1][1], 0x0202) << i << "/" << p;
}

TEST(PlaneOpsClasses, SwapBytesRefusals)
{
    OstraRGBImg<float> f(1, 1, Alignment());
    EXPECT_EQ(thrownText([&] { f.swapBytes(); }), "matrix<T>::swapBytes() : not implemented for that data type");
    // The refusal comes from the matrix. A sequence of length 0 has no matrix to ask, so the same
    // call passes even for int.
    OstraTriImgSeq<int> none(0, 2, 2);
    EXPECT_NO_THROW(none.swapBytes());
    OstraTriImgSeq<int> one(1, 2, 2);
    EXPECT_EQ(thrownText([&] { one.swapBytes(); }), "matrix<T>::swapBytes() : not implemented for that data type");
}

TEST(PlaneOpsClasses, SetOutsideOfAOI)
{
    struct Case
    {
        AOI area;
        const char* expected; // 6 rows of 5 columns: 'x' set, '.' kept
    };
    // The area is given in view coordinates as start row, rows, start column, columns, and is cut
    // to the view. The first case keeps rows 2 to 4 and columns 1 to 2. The second reaches past
    // three edges and keeps columns 3 and 4 of every row. The third has no rows and the fourth
    // lies wholly above the view, so nothing is kept and every pixel is set.
    const std::vector<Case> cases = {
        {AOI(2, 3, 1, 2), "xxxxx"
                          "xxxxx"
                          "x..xx"
                          "x..xx"
                          "x..xx"
                          "xxxxx"},
        {AOI(-2, 100, 3, 100), "xxx.."
                               "xxx.."
                               "xxx.."
                               "xxx.."
                               "xxx.."
                               "xxx.."},
        {AOI(1, 0, 1, 2), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
        {AOI(-5, 2, 0, 5), "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxx"},
    };
    for (const Case& c : cases)
    {
        OstraRGBIrImg<unsigned short> full(8, 7, Alignment());
        for (int p = 0; p < 4; ++p)
            io::fillFrame<unsigned short>(full[p], 1);
        // The view of 6 rows and 5 columns sits inside a larger frame with a border on each side,
        // which must keep its 1.
        OstraRGBIrImg<unsigned short> im = full.aoi(1, 6, 1, 5);
        im.setOutsideOfAOI(c.area, 9);
        for (int p = 0; p < 4; ++p)
            for (SInt y = 0; y < 8; ++y)
                for (SInt x = 0; x < 7; ++x)
                {
                    const bool inView = y >= 1 && y < 7 && x >= 1 && x < 6;
                    // Converts frame to view coordinates. Frame pixel (3, 2) is view pixel (2, 1),
                    // index 2 * 5 + 1 = 11, which is '.' in the first case and so keeps its 1.
                    const bool set = inView && c.expected[(y - 1) * 5 + (x - 1)] == 'x';
                    ASSERT_EQ(full[p][y][x], set ? 9 : 1) << c.area.y << " plane " << p << " " << y << "," << x;
                }
    }
    OstraRGBImg<unsigned char> rgb(3, 3, Alignment());
    rgb.set(0);
    rgb.setOutsideOfAOI(AOI(1, 1, 1, 1), 4);
    EXPECT_EQ(rgb.m_blue[0][0], 4);
    EXPECT_EQ(rgb.m_blue[1][1], 0);
}

TEST(PlaneOpsClasses, LookUpTables)
{
    // One entry for each possible unsigned short value. The table maps 100 to 65535 - 100 = 65435.
    vec<unsigned short> inv(65536);
    for (SInt i = 0; i < 65536; ++i)
        inv[i] = (unsigned short)(65535 - i);
    OstraTriImgSeq<unsigned short> seq(2, 2, 40);
    seq.set(100);
    seq.applyLUT(inv);
    EXPECT_EQ(seq[1][2][1][39], 65435);

    // One entry short: pixel value 65535 would read past its end, so the table is refused and the
    // pixels keep their 3.
    vec<unsigned short> shortTable(65535);
    seq.set(3);
    EXPECT_EQ(thrownText([&] { seq.applyLUT(shortTable); }),
              "matrix<T>::applyLUT : lut has length 65535 , must have 65536");
    EXPECT_EQ(seq[0][0][0][0], 3);

    std::vector<vec<unsigned short>> tables(32);
    for (int t = 0; t < 32; ++t)
    {
        tables[t].adjust(65536);
        // A constant table makes the pixel value irrelevant, and the result names the table that
        // was used.
        tables[t].set((unsigned short)(1000 + t));
    }
    OstraTriImg<unsigned short> im(1, 40, Alignment());
    im.set(0);
    im.applyLUTs32(tables.data());
    for (int p = 0; p < 3; ++p)
    {
        EXPECT_EQ(im[p][0][0], 1000);
        // The tables repeat after 32 columns: column 33 uses table 33 - 32 = 1, hence 1001.
        EXPECT_EQ(im[p][0][33], 1001);
    }
    // every table is checked before anything changes
    tables[31].adjust(10);
    im.set(0);
    EXPECT_NE(thrownText([&] { im.applyLUTs32(tables.data()); }).find("lut has length 10 , must have 65536"),
              std::string::npos);
    // Column 5 belongs to table 5, which still has its full length, yet it stays 0 because the
    // short table 31 stopped the whole call.
    EXPECT_EQ(im[0][0][5], 0);

    OstraTriImg<int> signedImg(1, 1, Alignment());
    // The length is right, so the refusal below can be due to the signed element type alone.
    vec<int> it(65536);
    EXPECT_EQ(thrownText([&] { signedImg.applyLUT(it); }), "matrix<T>::applyLUT : not implemented for signed types");
    // There is one table behind this pointer instead of 32, so the type has to be refused before a
    // second table is read.
    EXPECT_EQ(thrownText([&] { signedImg.applyLUTs32(&it); }),
              "matrix<T>::applyLUTs32 : not implemented for signed types");
    OstraTriImgSeq<int> emptySeq(0, 1, 1);
    EXPECT_NO_THROW(emptySeq.applyLUT(it));
}

TEST(PlaneOpsClasses, ResortColumns)
{
    OstraTriImg<int> im(1, 6, Alignment());
    // Plane 0 starts as 0 100 1 101 2 102. The offset of 10 per plane reveals a value that ends up
    // in the wrong plane.
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < 6; ++x)
            im[p][0][x] = (x % 2 ? 100 : 0) + x / 2 + 10 * p; // a0 b0 a1 b1 a2 b2
    // Columns with the same remainder modulo 2 are gathered in their old order: first columns 0, 2
    // and 4, then 1, 3 and 5.
    EXPECT_TRUE(im.resortColumns(2));
    const int expected[6] = {0, 1, 2, 100, 101, 102};
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(im[p][0][x], expected[x] + 10 * p);

    OstraTriImgSeq<unsigned short> seq(2, 1, 6);
    // 6 columns cannot be split into 4 equal groups. The empty sequence below has the same width
    // but no plane to check, so it returns true.
    EXPECT_NE(thrownText([&] { seq.resortColumns(4); }).find("is not a multiple of 4"), std::string::npos);
    OstraTriImgSeq<unsigned short> none(0, 1, 6);
    EXPECT_TRUE(none.resortColumns(4));
}

// -- every class and element type: each member reaches every plane -----------------------------------

namespace
{
// Tells the typed tests how to build an image class and list its matrices. The general template
// has no body, so a class without a specialization below does not compile in them.
template <class I>
struct Planes;

template <class T>
struct Planes<OstraRGBIrImg<T>>
{
    typedef T Elem;
    // The typed tests loop over 2 rows and 3 columns, so every make has to build planes of that
    // size.
    static std::unique_ptr<OstraRGBIrImg<T>> make() { return std::make_unique<OstraRGBIrImg<T>>(2, 3, Alignment()); }
    static std::vector<matrix<T>*> all(OstraRGBIrImg<T>& im) { return {&im.m_red, &im.m_green, &im.m_blue, &im.m_ir}; }
};

template <class T>
struct Planes<OstraTriImg<T>>
{
    typedef T Elem;
    static std::unique_ptr<OstraTriImg<T>> make() { return std::make_unique<OstraTriImg<T>>(2, 3, Alignment()); }
    static std::vector<matrix<T>*> all(OstraTriImg<T>& im) { return {&im.m_plane0, &im.m_plane1, &im.m_plane2}; }
};

template <class T>
struct Planes<OstraTriImgSeq<T>>
{
    typedef T Elem;
    static std::unique_ptr<OstraTriImgSeq<T>> make() { return std::make_unique<OstraTriImgSeq<T>>(3, 2, 3); }
    static std::vector<matrix<T>*> all(OstraTriImgSeq<T>& s)
    {
        // Three images of three planes give nine entries in the order 3 * i + p, so a failure at
        // plane 5 means image 1, plane 2.
        std::vector<matrix<T>*> v;
        for (SInt i = 0; i < s.dN(); ++i)
            for (int p = 0; p < 3; ++p)
                v.push_back(&s[i][p]);
        return v;
    }
};

template <class T>
struct Planes<OstraTriRGBImg<T>>
{
    typedef T Elem;
    static std::unique_ptr<OstraTriRGBImg<T>> make() { return std::make_unique<OstraTriRGBImg<T>>(2, 3); }
    static std::vector<matrix<T>*> all(OstraTriRGBImg<T>& im)
    {
        std::vector<matrix<T>*> v;
        for (int i = 0; i < 3; ++i)
            for (int p = 0; p < 3; ++p)
                v.push_back(&im[i][p]);
        return v;
    }
};
} // namespace

template <class I>
class EveryClassPlaneOps : public ::testing::Test
{
};
typedef ::testing::Types<OstraRGBIrImg<unsigned char>, OstraRGBIrImg<unsigned short>, OstraRGBIrImg<int>,
                         OstraRGBIrImg<float>, OstraRGBIrImg<double>, OstraTriImg<unsigned short>, OstraTriImg<int>,
                         OstraTriImgSeq<unsigned short>, OstraTriImgSeq<int>, OstraTriRGBImg<unsigned short>>
    ImageClasses;
TYPED_TEST_SUITE(EveryClassPlaneOps, ImageClasses);

TYPED_TEST(EveryClassPlaneOps, EveryPlaneInOrder)
{
    typedef typename Planes<TypeParam>::Elem T;
    struct Case
    {
        const char* name;
        std::function<void(TypeParam&)> op;
        T after; // from 12 everywhere
    };
    // Starting from 12, all results fit unsigned char, the smallest type listed: 12 * 2 = 24, 20 -
    // 12 = 8, 12 / 4 = 3 for the shift by 2. Again 12 / 8 differs, 1 for integers and 1.5
    // otherwise.
    const std::vector<Case> cases = {
        {"set", [](TypeParam& im) { im.set(T(7)); }, T(7)},
        {"add", [](TypeParam& im) { im.add(T(3)); }, T(15)},
        {"sub", [](TypeParam& im) { im.sub(T(5)); }, T(7)},
        {"mul", [](TypeParam& im) { im.mul(T(2)); }, T(24)},
        {"div", [](TypeParam& im) { im.div(T(8)); }, std::is_integral<T>::value ? T(1) : T(1.5)},
        {"invertAt", [](TypeParam& im) { im.invertAt(T(20)); }, T(8)},
        {"rshift", [](TypeParam& im) { im.rshift(2); }, T(3)},
    };
    for (const Case& c : cases)
    {
        auto im = Planes<TypeParam>::make();
        // These pointers lead into the image, so im must live as long as they are used. A new
        // image per case keeps one result from feeding the next.
        const std::vector<matrix<T>*> planes = Planes<TypeParam>::all(*im);
        for (matrix<T>* p : planes)
            io::fillView(*p, [](SInt, SInt) { return 12; });
        c.op(*im);
        for (size_t k = 0; k < planes.size(); ++k)
            for (SInt y = 0; y < 2; ++y)
                for (SInt x = 0; x < 3; ++x)
                    ASSERT_EQ((*planes[k])[y][x], c.after) << c.name << " plane " << k;
    }
}

TYPED_TEST(EveryClassPlaneOps, SwapBytesByElementSize)
{
    typedef typename Planes<TypeParam>::Elem T;
    auto im = Planes<TypeParam>::make();
    const std::vector<matrix<T>*> planes = Planes<TypeParam>::all(*im);
    for (matrix<T>* p : planes)
        io::fillView(*p, [](SInt, SInt) { return 0x12; });
    // An ordinary if, so all branches are compiled for every T, which is why the expected values
    // are cast. Two-byte elements turn 0x0012 into 0x1200, single bytes stay as they are, and
    // wider types are refused.
    if (sizeof(T) == 2)
    {
        im->swapBytes();
        for (matrix<T>* p : planes)
            ASSERT_EQ((*p)[1][2], T(0x1200));
    }
    else if (sizeof(T) == 1)
    {
        im->swapBytes();
        for (matrix<T>* p : planes)
            ASSERT_EQ((*p)[1][2], T(0x12));
    }
    else
        EXPECT_EQ(thrownText([&] { im->swapBytes(); }), "matrix<T>::swapBytes() : not implemented for that data type");
}

TEST(PlaneOpsClasses, AFailingPlaneKeepsTheEarlierOnesChanged)
{
    OstraTriImg<unsigned short> im(1, 6, Alignment());
    for (int p = 0; p < 3; ++p)
        for (int x = 0; x < 6; ++x)
            im[p][0][x] = (unsigned short)x; // 0 1 2 3 4 5
    // Five columns are not a multiple of 2, so the middle plane fails after plane 0 is done and
    // before plane 2 is reached. Nothing is rolled back, so a caller that catches the exception
    // holds a partly resorted image.
    ASSERT_TRUE(im.m_plane1.setAOI(AOI(0, 1, 0, 5)));
    EXPECT_NE(thrownText([&] { im.resortColumns(2); }).find("width of matrix of size [1][5] is not a multiple of 2"),
              std::string::npos);
    const unsigned short resorted[6] = {0, 2, 4, 1, 3, 5};
    for (int x = 0; x < 6; ++x)
    {
        EXPECT_EQ(im.m_plane0[0][x], resorted[x]);
        // Read from the frame, because the narrowed view no longer reaches column 5.
        EXPECT_EQ(im.m_plane1.m_full_memstart[x], x);
        EXPECT_EQ(im.m_plane2[0][x], x);
    }
}
