/*
 * Checks the film arithmetic without any window: constants, pitch limits, completion of a
 * geometry, placement of an image on the film, and projector masks. Lengths on film are in
 * millimetres, pitch is in microns and masks are in microns too. A geometry may leave either the
 * pitch or the image width at zero, and completion derives it from the pixel width, after which
 * the placement can be computed. Errors are returned, stored in the result or thrown depending on
 * the method, and their texts are compared literally. The last two tests need environment
 * variables and are skipped without them.
 */
#include "gui/viewer/LaserFilmConstants.h"
#include "gui/viewer/LaserGeometry.h"
#include "gui/viewer/ProjectorMaskList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
typedef LaserFilmConstants C;

LaserGeometry fullap4Perf(double pitch, double width)
{
    LaserGeometry g;
    g.name = "fa4";
    g.perfsPerFrame = 4;
    g.perfPitch = 4.74;
    g.vcenter = 14.085;
    g.filmImageWidth = width;
    g.pitch = pitch;
    return g;
}

bool contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}
} // namespace

TEST(FilmConstants, DerivedValuesAndLookups)
{
    // The centre of the full image is its left edge plus half its width: 1.797 + 24.576 / 2 =
    // 14.085.
    EXPECT_DOUBLE_EQ(C::dxRefPinCenterToVCenterFullapMm, 14.085);
    // EXPECT_EQ wants the identical double, while EXPECT_DOUBLE_EQ accepts a few units in the last
    // place. The two centres lie 1.27 mm to either side of 14.085.
    EXPECT_EQ(C::dxRefPinCenterToVCenterAcadLeftMm, 1.797 + 24.576 / 2 - 1.27);
    EXPECT_DOUBLE_EQ(C::dxRefPinCenterToVCenterAcadRightMm, 15.355);
    EXPECT_EQ(C::dyLimitOfFilmImageStartPosFromRefPinCenterMm, 11.85 - 9.8);
    // The image limits reach 9.8 mm above and below the four-perf centre at 11.85, giving 2.05 and
    // 21.65.
    EXPECT_DOUBLE_EQ(C::dyLimitOfFilmImageEndPosFromRefPinCenterMm, 21.65);
    // The horizontal limits allow 0.5 mm beyond the image on both sides: 1.797 - 0.5 and 1.797 +
    // 24.576 + 0.5.
    EXPECT_DOUBLE_EQ(C::dxLimitOfFilmLeftStartPosFromRefPinCenterMm, 1.297);
    EXPECT_DOUBLE_EQ(C::dxLimitOfFilmRightEndPosFromRefPinCenterMm, 26.873);

    struct Row
    {
        int perfs;
        double top, height, centre, line;
    };
    // The centre is (perfs + 1) / 2 * 4.74 and the top is the centre minus half the height. For
    // three perfs that is 9.48 and 9.48 - 7.002 = 2.478. Counts other than 2, 3 and 4 give zero
    // throughout, so callers must treat zero as unsupported.
    const Row rows[] = {{2, 2.442, 9.336, 7.11, 0.216},
                        {3, 2.478, 14.004, 9.48, 0.216},
                        {4, 2.514, 18.672, 11.85, 0.288},
                        {1, 0, 0, 0, 0},
                        {5, 0, 0, 0, 0},
                        {0, 0, 0, 0, 0}};
    for (const Row& r : rows)
    {
        EXPECT_EQ(C::dyRefPinCenterToNPerfFullapTopMm(r.perfs), r.top) << r.perfs;
        EXPECT_EQ(C::dyFilmImageHeightNPerfFullapMm(r.perfs), r.height) << r.perfs;
        EXPECT_EQ(C::dyRefPinCenterToHCenterLineNPerfMm(r.perfs), r.centre) << r.perfs;
        EXPECT_EQ(C::dyFrameLineNPerfHeightMm(r.perfs), r.line) << r.perfs;
    }
}

TEST(FilmGeometry, PitchBands)
{
    // The expected rows hold only for the built-in bands, which these variables can replace.
    if (std::getenv("KIVOBEAM_PITCHBAND_2K") || std::getenv("KIVOBEAM_PITCHBAND_4K"))
        GTEST_SKIP() << "bands changed by the environment";
    struct Row
    {
        double pitch;
        bool allowed;
    };
    // Both bands include their end points: 7.0 is allowed and 7.0001 is not. The gap between 7 and
    // 10 is rejected just like values outside both bands.
    const Row rows[] = {{14.0, true},   {5.0, true},   {10.0, true},   {7.0, true}, {7.0001, false},
                        {9.999, false}, {4.99, false}, {14.01, false}, {0.0, false}};
    for (const Row& r : rows)
        EXPECT_EQ(LaserGeometry::checkPitchRange(r.pitch), r.allowed) << r.pitch;
    // Comparisons with NaN are false, so the check must be written so that NaN ends up as not
    // allowed.
    EXPECT_FALSE(LaserGeometry::checkPitchRange(std::nan("")));
    EXPECT_FALSE(LaserGeometry::validatePitchRange(12.0).isError());
    EXPECT_EQ(LaserGeometry::validatePitchRange(8.0).getMsg(),
              "pitch 8.000 is outside the allowed range of 5.000 .. 7.000 and 10.000 .. 14.000 microns");
}

TEST(FilmGeometry, OverlappingBandsAreAnInternalError)
{
    const double saved = LaserGeometry::msPitchMax4k;
    // The 4k band now ends just 0.5 below the start of the 2k band at 10.0, and that is already
    // reported as overlapping.
    LaserGeometry::msPitchMax4k = 9.5;
    ErrorValue e = LaserGeometry::validatePitchRange(12.0);
    // The limit is a static shared by the whole process. It is restored before the first ASSERT,
    // which would leave the function and pass the changed band on to later tests.
    LaserGeometry::msPitchMax4k = saved;
    ASSERT_TRUE(e.isError());
    EXPECT_TRUE(contains(e.getMsg(), "internal error: overlapping pitch range  5.000 .. 9.500 and")) << e.getMsg();
}

TEST(FilmGeometry, ValidationOrder)
{
    struct Row
    {
        int perfs;
        double pitch, vcenter, width;
        const char* message;
    };
    // Checks run in the order perfs, pitch, vcenter, width, and the first failure is the one
    // reported. The first row is wrong in each field but names only the perfs. In the last row a
    // zero width is valid because the pitch is known.
    const Row rows[] = {
        {1, -1, -1, -1, "invalid number of perfs per frame 1"},
        {5, 12, 14, 24, "invalid number of perfs per frame 5"},
        {4, -1, -1, -1, "pitch -1.000000 is negative"},
        {4, 12, -2, -1, "vcenter -2.000000 is negative"},
        {4, 12, 14, -3, "filmImageWidth -3.000000 is negative"},
        {4, 0, 14, 0, "both pitch and filmImageWidth are zero"},
        {4, 12, 14, 0, nullptr},
    };
    for (const Row& r : rows)
    {
        LaserGeometry g;
        g.name = "g1";
        g.perfsPerFrame = r.perfs;
        g.pitch = r.pitch;
        g.vcenter = r.vcenter;
        g.filmImageWidth = r.width;
        ErrorValue e = g.isValid();
        if (!r.message)
        {
            EXPECT_FALSE(e.isError());
            continue;
        }
        // Each level of an error adds its text on a line of its own, with the outer context first
        // and the cause last.
        EXPECT_EQ(e.getMsg(), std::string("invalid laser film geometry 'g1'\n  - ") + r.message);
    }
}

TEST(FilmGeometry, CompletionDerivesPitchOrWidth)
{
    LaserGeometry g = fullap4Perf(0, 24.576);
    EXPECT_FALSE(g.completeForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance).isError());
    // Pitch in microns is the width in mm times 1000 over the pixel count: 24576 / 2048 = 12, and
    // 4096 pixels give 6.
    EXPECT_DOUBLE_EQ(g.pitch, 12.0);

    g = fullap4Perf(0, 24.576);
    EXPECT_FALSE(g.completeForDigitalImageWidth(4096, LaserGeometry::msDefaultTolerance).isError());
    EXPECT_DOUBLE_EQ(g.pitch, 6.0);

    g = fullap4Perf(0, 24.576);
    ErrorValue e = g.completeForDigitalImageWidth(3072, LaserGeometry::msDefaultTolerance);
    EXPECT_EQ(e.getMsg(), "failed to complete film geometry 'fa4' for a digital image of 3072 pixel width\n  - "
                          "geometry 'fa4' is not suitable for a digital image of 3072 pixels width since this "
                          "would require a pitch of 8.000 microns");
    // The derived pitch is written to the geometry even though completion fails, so a geometry
    // must not be reused as if untouched after an error.
    EXPECT_DOUBLE_EQ(g.pitch, 8.0);

    g = fullap4Perf(12.0, 0);
    EXPECT_FALSE(g.completeForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance).isError());
    // In the other direction, 2048 pixels of 12 microns make 24.576 mm.
    EXPECT_DOUBLE_EQ(g.filmImageWidth, 24.576);

    // With both values given nothing is derived, and they must agree with the pixel width within
    // the tolerance.
    g = fullap4Perf(10.0, 24.576);
    e = g.completeForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance);
    EXPECT_TRUE(contains(e.getMsg(), "geometry 'fa4' is not suitable for a digital image of 2048 pixels width since "
                                     "2048 * 10.000 micron = 20.480 mm != 24.576 mm"))
        << e.getMsg();

    // Here 3072 * 8 microns does equal 24.576 mm, so the sizes agree and it is the pitch band that
    // rejects the geometry.
    g = fullap4Perf(8.0, 24.576);
    e = g.completeForDigitalImageWidth(3072, LaserGeometry::msDefaultTolerance);
    EXPECT_TRUE(contains(e.getMsg(), "geometry 'fa4' has invalid pitch 8.000 microns")) << e.getMsg();

    LaserGeometry empty;
    e = empty.completeForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance);
    EXPECT_EQ(e.getMsg(), "failed to complete film geometry '' for a digital image of 2048 pixel width\n  - "
                          "invalid laser film geometry ''\n  - invalid number of perfs per frame 0");
}

TEST(FilmGeometry, ValidForWidthLeavesGeometryAlone)
{
    LaserGeometry g = fullap4Perf(0, 24.576);
    EXPECT_FALSE(g.isValidForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance).isError());
    // The trial completion runs on a copy, which appears as 'fa4.geocheck' in the error below, so
    // the pitch of the original stays zero.
    EXPECT_EQ(g.pitch, 0.0);
    ErrorValue e = g.isValidForDigitalImageWidth(3072, LaserGeometry::msDefaultTolerance);
    EXPECT_TRUE(contains(e.getMsg(), "invalid laser film geometry 'fa4' is not valid for an image of 3072 pixel "
                                     "width\n  - failed to complete film geometry 'fa4.geocheck'"))
        << e.getMsg();
    LaserGeometry bad;
    bad.name = "b";
    // A geometry that is invalid by itself fails before the width is considered, so the message
    // does not mention the pixel width.
    EXPECT_EQ(bad.isValidForDigitalImageWidth(2048, LaserGeometry::msDefaultTolerance).getMsg(),
              "invalid laser film geometry 'b'\n  - invalid number of perfs per frame 0");
}

TEST(FilmGeometry, DistancesAndIncompleteGeometries)
{
    LaserGeometry g = fullap4Perf(12.0, 24.576);
    g.htrim = 10;
    g.vtrim = -5;
    // Trims count pixels and are scaled by the pitch: 10 * 0.012 = 0.12 mm across and -5 * 0.012 =
    // -0.06 mm down. The factor 2.5 is (4 + 1) / 2 perforation pitches.
    EXPECT_DOUBLE_EQ(g.dyVerticalCenterToRefPinMm(), 2.5 * 4.74 - 0.06);
    EXPECT_DOUBLE_EQ(g.dxHorizontalCenterToRefPinMm(), 14.085 + 0.12);
    EXPECT_DOUBLE_EQ(g.dxRefPinCenterToLeftMm(), 14.085 - 12.288 + 0.12);
    // The shift compares the left edge with the full image's 1.797 mm. As this image has full
    // width, only the horizontal trim of 0.12 mm is left.
    EXPECT_DOUBLE_EQ(g.leftPosShiftToFullapMm(), 14.085 - 12.288 + 0.12 - 1.797);
    // Half of 1556 rows at 0.012 mm is 9.336 mm, which is taken off the vertical centre to reach
    // the top edge.
    EXPECT_DOUBLE_EQ(g.dyRefPinCenterToTopMmForDigitalImageOfHeight(1556), 2.5 * 4.74 - 0.06 - 9.336);
    EXPECT_DOUBLE_EQ(g.heightMmForDigitalImageOfHeight(1556), 18.672);
    EXPECT_DOUBLE_EQ(g.widthMm(), 24.576);

    LaserGeometry z = fullap4Perf(0, 0);
    z.name = "zz";
    // These getters return plain numbers, so an incomplete geometry is signalled by throwing an
    // ErrorValue. The helper turns it into its text, and a call that throws nothing yields "no
    // throw" and fails the comparison.
    auto message = [](auto f)
    {
        try
        {
            f();
        }
        catch (ErrorValue& e)
        {
            return e.getMsg();
        }
        return std::string("no throw");
    };
    EXPECT_EQ(message([&] { z.dyVerticalCenterToRefPinMm(); }),
              "LaserGeometry::dyVerticalCenterToRefPinMm - incomplete geometry : pitch is zero");
    EXPECT_EQ(message([&] { z.dxHorizontalCenterToRefPinMm(); }),
              "LaserGeometry::dxHorizontalCenterToRefPinMm - incomplete geometry : pitch is zero");
    EXPECT_EQ(message([&] { z.dxRefPinCenterToLeftMm(); }),
              "LaserGeometry::dxRefPinCenterToLeftMm: incomplete geometry 'zz'");
    EXPECT_EQ(message([&] { z.leftPosShiftToFullapMm(); }),
              "LaserGeometry::leftPosShiftToFullapMm: incomplete geometry 'zz'");
    EXPECT_EQ(message([&] { z.dyRefPinCenterToTopMmForDigitalImageOfHeight(10); }),
              "LaserGeometry::dyRefPinCenterToTopMmForDigitalImageOfHeight - incomplete geometry : pitch is zero");
    EXPECT_EQ(message([&] { z.heightMmForDigitalImageOfHeight(10); }),
              "LaserGeometry::ForDigitalImageOfHeight - incomplete geometry : pitch is zero");
    EXPECT_EQ(message([&] { z.widthMm(); }), "LaserGeometry::widthtMm - incomplete geometry : filmImageWidth is zero");

    LaserGeometry open = fullap4Perf(0, 24.576);
    // Unlike the getters above, this one accepts a zero pitch because it completes the geometry
    // for the given width: 14.085 - 12.288 = 1.797. If completion fails it throws that error.
    EXPECT_DOUBLE_EQ(open.dxRefPinCenterToLeftMmForDigitalImageOfWidth(2048), 1.797);
    EXPECT_TRUE(contains(message([&] { open.dxRefPinCenterToLeftMmForDigitalImageOfWidth(3072); }),
                         "failed to complete film geometry 'fa4' for a digital image of 3072 pixel width"));
}

TEST(FilmGeometry, WorkedExampleOnTheIntermediatePositive)
{
    LaserGeometry g = fullap4Perf(0, 24.576);
    // Height comes before width in this call, whereas the error texts print width x height.
    LaserImagePositions p = g.getLaserImagePositionsForDigitalImageOfSize(1556, 2048, true);
    ASSERT_FALSE(p.error.isError()) << p.error.getMsg();
    EXPECT_DOUBLE_EQ(p.pixelPitchMm, 0.012);
    EXPECT_DOUBLE_EQ(p.centerX, 14.085);
    EXPECT_DOUBLE_EQ(p.centerY, 11.85);
    // The frame reaches two perforation pitches, 9.48 mm, above and below the centre at 11.85.
    EXPECT_NEAR(p.frameLineTopMm, 2.37, 1e-12);
    EXPECT_NEAR(p.frameLineBottomMm, 21.33, 1e-12);
    EXPECT_DOUBLE_EQ(p.frameLineHeightMm, 0.288);
    EXPECT_EQ(p.ipDy, 1582);
    EXPECT_EQ(p.ipDx, 2048);
    EXPECT_EQ(p.ipOffsX, 0);
    // The positive frame has 1582 rows for 1556 image rows. The 26 spare rows are split evenly,
    // which puts the image 13 rows down.
    EXPECT_EQ(p.ipOffsY, 13);
    EXPECT_DOUBLE_EQ(p.ipWidth, 24.576);
    EXPECT_DOUBLE_EQ(p.ipLeft, 1.797);
    EXPECT_TRUE(p.intermedPositive);
    EXPECT_EQ(p.dx, 2048);
    EXPECT_EQ(p.dy, 1556);

    LaserGeometry shifted = fullap4Perf(0, 24.576);
    shifted.vcenter = 13.0;
    LaserImagePositions q = shifted.getLaserImagePositionsForDigitalImageOfSize(1556, 2048, true);
    EXPECT_DOUBLE_EQ(q.ipWidth, 24.576);
    // The positive frame keeps its place when the image centre moves. Its left edge remains 1.797,
    // although an image centred at 13.0 would start at 13.0 - 12.288 = 0.712.
    EXPECT_DOUBLE_EQ(q.ipLeft, 1.797);

    LaserGeometry ip;
    int h = -1, w = -1, oy = -1, ox = -1;
    EXPECT_FALSE(g.getCorrespondingIntermedPositiveGeometry(&ip, &h, &w, &oy, &ox, 1556, 2048).isError());
    EXPECT_EQ(ip.name, "fa4.ip");
    EXPECT_EQ(h, 1582);
    // Each output pointer is optional, so a caller can pass nulls and use only the returned error.
    EXPECT_FALSE(
        g.getCorrespondingIntermedPositiveGeometry(nullptr, nullptr, nullptr, nullptr, nullptr, 1556, 2048).isError());
    h = -1;
    ErrorValue e = g.getCorrespondingIntermedPositiveGeometry(&ip, &h, &w, &oy, &ox, 1556, 3072);
    EXPECT_TRUE(contains(e.getMsg(), "LaserGeometry::getCorrespondingIntermedPositiveGeometry\n  - failed"));
    // On failure the outputs are left as they were, which the -1 set beforehand shows.
    EXPECT_EQ(h, -1);
}

TEST(FilmGeometry, PlacementFailures)
{
    LaserGeometry g = fullap4Perf(0, 24.576);
    LaserImagePositions p = g.getLaserImagePositionsForDigitalImageOfSize(0, 2048, false);
    EXPECT_EQ(p.error.getMsg(), "input image of invalid size 2048 x 0");
    EXPECT_EQ(p.dx, 0);
    EXPECT_EQ(p.dy, 0);

    // The positive frame has 1582 rows, too few for an image of 1600.
    LaserImagePositions tall = g.getLaserImagePositionsForDigitalImageOfSize(1600, 2048, true);
    EXPECT_EQ(tall.error.getMsg(), "image of size 2048x1600 pixels is to high to fit into the intermed positive frame");
    EXPECT_TRUE(tall.intermedPositive);

    // The width follows from the pitch as 24.576 mm. Centred at 10.0, its left half of 12.288 mm
    // would reach past the reference pin centre, so the frame cannot hold it.
    LaserGeometry narrow = fullap4Perf(12.0, 0);
    narrow.vcenter = 10.0;
    LaserImagePositions wide = narrow.getLaserImagePositionsForDigitalImageOfSize(1556, 2048, true);
    EXPECT_EQ(wide.error.getMsg(), "image of size 2048x1556 pixels is to wide to fit into the intermed positive frame");

    LaserGeometry empty;
    LaserImagePositions none = empty.getLaserImagePositionsForDigitalImageOfSize(1556, 2048, false);
    EXPECT_TRUE(none.error.isError());
    // The pixel size is filled in although the geometry is invalid, while the film measures stay
    // zero. Check error before using the result.
    EXPECT_EQ(none.dx, 2048);
    EXPECT_EQ(none.filmImageWidthMm, 0.0);
    EXPECT_EQ(none.perfsPerFrame, 0);
}

TEST(FilmGeometry, TextForms)
{
    LaserGeometry g = fullap4Perf(12.0, 24.576);
    g.htrim = 3;
    EXPECT_EQ(g.asText(),
              "LaserGeometry='fa4' perfsPerFrame=4 perfPitch=4.74 vcenter=14.085 fiw=24.576 htrim=3 vtrim=0 pitch=12");
    LaserImagePositions p = fullap4Perf(0, 24.576).getLaserImagePositionsForDigitalImageOfSize(1556, 2048, false);
    // The ip values stay zero because the positive placement was not requested. The image height
    // of 18.672 mm is 1556 * 0.012.
    EXPECT_EQ(p.asText(), "LaserImagePositions  perfsPerFrame=4 perfPitch=4.74 pixelPitchMm=0.012 centerX=14.085 "
                          "centerY=11.85 dx=2048 dy=1556 intermedPositive=0 ipLeft=0 ipTop=0 ipWidth=0 ipHeight=0 "
                          "ipDx=0 ipOffsX=0 ipOffsY=0 error=no filmImageWidthMm=24.576 filmImageHeightMm=18.672");
    LaserImagePositions bad = g.getLaserImagePositionsForDigitalImageOfSize(0, 0, false);
    EXPECT_TRUE(
        contains(bad.asText(), "error=yes: filmImageWidthMm=0 filmImageHeightMm=0input image of invalid size 0 x 0"));
}

TEST(ProjectorMasks, BuiltinFourPerfList)
{
    ProjectorMaskList list(4);
    const bool debug = ProjectorMaskList::getDebugMasksOn();
    std::vector<ProjectorMaskListEntry> e = list.entries();
    // The later lines index the list directly, so a wrong size must end the test here. The two
    // debug masks come last, which lets one name table serve both sizes.
    ASSERT_EQ(e.size(), debug ? 8u : 6u);
    const char* names[] = {"1 : 1.37", "1 : 1.66", "1 : 1.78", "1 : 1.85", "CS", "fullap", "MaxRec", "P2P"};
    for (size_t i = 0; i < e.size(); ++i)
        EXPECT_EQ(e[i].name, names[i]);
    EXPECT_EQ(e[0].negativeMask.outer.left, 4924.18);
    EXPECT_DOUBLE_EQ(e[0].positiveMask.outer.left, 2285.82);
    EXPECT_EQ(e[0].positiveMask.outer.top, 4203.23);
    // The positive mask is the negative one mirrored across a width of 28170 microns, so its left
    // is 28170 - (left + width), here 3302.38. The full image is centred, so mirroring leaves it
    // at 1797.
    EXPECT_DOUBLE_EQ(e[0].positiveMask.inner.left, 28170 - (5940.74 + 18926.88));
    EXPECT_EQ(e[4].negativeMask.inner.top, 5157.76375);
    EXPECT_DOUBLE_EQ(e[5].negativeMask.outer.top, 2514);
    EXPECT_DOUBLE_EQ(e[5].negativeMask.inner.height, 18672);
    EXPECT_DOUBLE_EQ(e[5].positiveMask.outer.left, 28170 - 1797 - 24576);
    EXPECT_TRUE(e[5].negativeMask.flag);
    EXPECT_TRUE(e[5].positiveMask.flag);

    // Only some perf counts have built-in masks. Changing the count replaces the list, so going
    // back to 4 gives the same number of entries and no duplicates.
    list.setPerfsPerFrame(3);
    EXPECT_TRUE(list.entries().empty());
    list.setPerfsPerFrame(0);
    EXPECT_TRUE(list.entries().empty());
    list.setPerfsPerFrame(4);
    EXPECT_EQ(list.entries().size(), e.size());
    list.setBuiltin(4, debug);
    EXPECT_EQ(list.entries().size(), e.size());
}

TEST(ProjectorMasks, DebugRows)
{
    ProjectorMaskList list(2);
    EXPECT_TRUE(list.entries().empty());
    list.setBuiltin(4, true);
    std::vector<ProjectorMaskListEntry> e = list.entries();
    ASSERT_EQ(e.size(), 8u);
    EXPECT_TRUE(list.debugMasks());
    const ProjectorMask& maxRec = e[6].negativeMask;
    // The outer rectangle is the largest recordable area, 2 * 9.8 mm high and 0.5 mm wider than
    // the image on each side. The inner height is four perforation pitches of 4740 microns.
    EXPECT_EQ(maxRec.outer.top, 1000 * (11.85 - 9.8));
    EXPECT_DOUBLE_EQ(maxRec.outer.left, 1297);
    EXPECT_DOUBLE_EQ(maxRec.outer.width, 25576);
    EXPECT_DOUBLE_EQ(maxRec.outer.height, 19600);
    EXPECT_DOUBLE_EQ(maxRec.inner.top, 2370);
    EXPECT_DOUBLE_EQ(maxRec.inner.left, 1797);
    EXPECT_DOUBLE_EQ(maxRec.inner.width, 24576);
    EXPECT_DOUBLE_EQ(maxRec.inner.height, 18960);
    const ProjectorMask& p2p = e[7].negativeMask;
    // The outer rectangle joins perforation centres: 28170 across and 5 * 4740 = 23700 down. The
    // inner one is smaller by half a perforation on each side, 1397 and 927, giving 28170 - 2794 =
    // 25376 and 23700 - 1854 = 21846.
    EXPECT_DOUBLE_EQ(p2p.outer.width, 28170);
    EXPECT_DOUBLE_EQ(p2p.outer.height, 23700);
    EXPECT_DOUBLE_EQ(p2p.inner.top, 927);
    EXPECT_DOUBLE_EQ(p2p.inner.left, 1397);
    EXPECT_DOUBLE_EQ(p2p.inner.width, 25376);
    EXPECT_DOUBLE_EQ(p2p.inner.height, 21846);
    list.setBuiltin(4, false);
    EXPECT_EQ(list.entries().size(), 6u);
}

// Run in processes of their own with the variables set (see CMakeLists.txt).
TEST(FilmEnvironment, PitchBandFromEnvironment)
{
    const char* expected = std::getenv("TEST_EXPECTED_BANDS");
    if (!expected)
        GTEST_SKIP() << "only with TEST_EXPECTED_BANDS";
    // The result is not needed. The call is made first so that the environment has been applied to
    // the band limits before they are printed below.
    LaserGeometry::checkPitchRange(12.0);
    char text[128];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", LaserGeometry::msPitchMin4k, LaserGeometry::msPitchMax4k,
                  LaserGeometry::msPitchMin2k, LaserGeometry::msPitchMax2k);
    EXPECT_EQ(std::string(text), expected);
}

TEST(FilmEnvironment, DebugMasksFromEnvironment)
{
    const char* expected = std::getenv("TEST_EXPECTED_MASKS");
    if (!expected)
        GTEST_SKIP() << "only with TEST_EXPECTED_MASKS";
    ProjectorMaskList list(4);
    EXPECT_EQ(list.entries().size(), (size_t)std::atoi(expected));
    // Read once: a later change has no effect.
    setenv("DEBUG_PROJECTOR_MASKS", std::atoi(expected) == 8 ? "0" : "1", 1);
    ProjectorMaskList again(4);
    EXPECT_EQ(again.entries().size(), (size_t)std::atoi(expected));
}
