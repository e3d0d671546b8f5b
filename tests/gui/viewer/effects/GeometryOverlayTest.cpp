/*
 * Renders the film geometry overlay on top of an all-black image and checks it by reading pixels
 * back. FilmView supplies a shown viewer with a 2048 x 1556 image and the overlay already switched
 * on. A drawing test hands over a geometry, fixes the zoom, reads the view into rows and then
 * looks up points by their content position. As the image is black, any light found inside it
 * comes from the overlay. The remaining tests cover the content size, the error for a geometry
 * that was never set, and very small images.
 */
#include "../gl/ViewerGlFixture.h"

#include "gui/viewer/KivoFilmPerforation.h"
#include "gui/viewer/KivoViewSfxGeometry.h"

using namespace viewertest;

namespace
{
// The pitch is not set here, so it has to be derived from the image width: 24.576 mm over 2048
// pixels is 0.012 mm, or 12 microns.
LaserGeometry fullap4Perf()
{
    LaserGeometry g;
    g.name = "fa4";
    g.perfsPerFrame = 4;
    g.perfPitch = 4.74;
    g.vcenter = 14.085;
    g.filmImageWidth = 24.576;
    return g;
}

struct FilmView
{
    // Members are initialised in declaration order, so the viewer exists before makeTexture runs
    // and is destroyed after the texture. Keep shown declared first.
    FilmView() : shown(600, 500), texture(makeTexture(2048, 1556, 3, std::vector<uint16_t>(2048 * 1556 * 3, 0)))
    {
        ErrorValue e = shown.view().setImage(texture);
        EXPECT_FALSE(e.isError()) << e.getMsg();
        shown.view().geometry().enable();
    }
    // Screen pixel of a content position at the current zoom and scroll position.
    const uint8_t* at(const std::vector<uint8_t>& rows, double cx, double cy)
    {
        KivoView& v = shown.view();
        const float zx = shown.viewer->getZoomX(), zy = shown.viewer->getZoomY();
        const int sx = (int)(zx * (cx - shown.viewer->getPosX() + v.getContentXOffset()));
        const int sy = (int)(zy * (cy - shown.viewer->getPosY() + v.getContentYOffset()));
        // A position outside the view is reported here, and the clamping below then keeps the
        // lookup inside rows, so a wrong offset fails the test instead of reading out of bounds.
        EXPECT_TRUE(sx >= 0 && sx < v.width() && sy >= 0 && sy < v.height()) << sx << "," << sy;
        return pixelAt(rows, v.width(), std::min(std::max(sx, 0), v.width() - 1),
                       std::min(std::max(sy, 0), v.height() - 1));
    }
    ShownViewer shown;
    velora::Texture texture;
};
} // namespace

TEST(GeometryOverlay, ContentSizeOfTheWorkedExample)
{
    FilmView film;
    LaserGeometry g = fullap4Perf();
    film.shown.view().geometry().setGeometry(g, false);
    KivoViewSfxGeometry& sfx = film.shown.view().geometry();
    EXPECT_NEAR(sfx.pixelsPerMm(), 2048 / 24.576, 1e-9);
    // At 83.33 pixels per mm, 28.17 mm gives 2347.5 and five perforation pitches of 4.74 mm give
    // 1975. The expected sizes are one above the truncated values.
    EXPECT_EQ(film.shown.view().getContentWidth(), 2348);
    EXPECT_EQ(film.shown.view().getContentHeight(), 1976);
    EXPECT_EQ(sfx.getMaskList().size(), ProjectorMaskList::getDebugMasksOn() ? 8u : 6u);
}

TEST(GeometryOverlay, FilmBasePerforationsAndSoundBar)
{
    FilmView film;
    LaserGeometry g = fullap4Perf();
    film.shown.view().geometry().setGeometry(g, false);
    film.shown.viewer->setZoom(0.2f, 0.2f, false);
    std::vector<uint8_t> rows = readView(film.shown.view());
    ASSERT_FALSE(film.shown.view().error().isError()) << film.shown.view().error().getMsg();

    // Column 2560 lies to the right of the content, which is 2348 wide, and must still show the
    // grey film base.
    const uint8_t* base = film.at(rows, 2560, 1000);
    EXPECT_NEAR(base[0], 31, 2);
    EXPECT_NEAR(base[1], 31, 2);
    EXPECT_NEAR(base[2], 31, 2);
    // Perforations are centred on the left and right content edges. The row is one perforation
    // pitch down, 4.74 * 83.33 = 395.
    for (double x : {0.0, 2348.0})
    {
        const uint8_t* perforation = film.at(rows, x, 4.74 * 2048 / 24.576);
        EXPECT_LT(perforation[0] + perforation[1] + perforation[2], 6) << x;
    }
    // Columns 260 and 2090 lie near opposite edges of the image, which spans about 150 to 2198.
    // The blue bar is on the left here and moves to the right once setGeometry gets true.
    const uint8_t* bar = film.at(rows, 260, 1000);
    EXPECT_LT(bar[0], 10);
    EXPECT_NEAR(bar[2], 128, 3);
    const uint8_t* right = film.at(rows, 2090, 1000);
    EXPECT_LT(right[2], 10);

    LaserGeometry again = fullap4Perf();
    film.shown.view().geometry().setGeometry(again, true);
    EXPECT_TRUE(film.shown.view().geometry().positions().intermedPositive);
    rows = readView(film.shown.view());
    ASSERT_FALSE(film.shown.view().error().isError()) << film.shown.view().error().getMsg();
    bar = film.at(rows, 260, 1000);
    EXPECT_LT(bar[2], 10);
    right = film.at(rows, 2090, 1000);
    EXPECT_NEAR(right[2], 128, 3);

    film.shown.view().geometry().setShowAudioTrack(false);
    rows = readView(film.shown.view());
    right = film.at(rows, 2090, 1000);
    EXPECT_LT(right[2], 10);
}

TEST(GeometryOverlay, MaskOutlineAndIndexBeyondTheList)
{
    FilmView film;
    LaserGeometry g = fullap4Perf();
    KivoViewSfxGeometry& sfx = film.shown.view().geometry();
    sfx.setGeometry(g, false);
    // The frame line and the sound bar are switched off so that the mask outline is the only thing
    // that can brighten the sampled pixels.
    sfx.setShowFrameLine(false);
    sfx.setShowAudioTrack(false);
    film.shown.viewer->setZoom(0.2f, 0.2f, false);
    const double s = 2048 / 24.576;
    // Left edge of the "fullap" mask's outline, half way down the frame.
    const double x = (int)(1797.0 / 1000 * s), y = (int)((2514.0 + 18672.0 / 2) / 1000 * s);
    sfx.setActiveMaskListIndex(5);
    std::vector<uint8_t> rows = readView(film.shown.view());
    KivoView& v = film.shown.view();
    const int sx = (int)(0.2f * ((float)x + v.getContentXOffset()));
    const int sy = (int)(0.2f * ((float)y + v.getContentYOffset()));
    int brightest = 0;
    // Three neighbouring columns are searched because truncation at zoom 0.2 can put the thin
    // outline one pixel to either side.
    for (int dx = -1; dx <= 1; ++dx)
        brightest = std::max(brightest, (int)pixelAt(rows, v.width(), sx + dx, sy)[0]);
    EXPECT_GT(brightest, 100);

    // An index past the end of the list is kept as given and simply draws no outline.
    sfx.setActiveMaskListIndex(40);
    rows = readView(film.shown.view());
    brightest = 0;
    for (int dx = -1; dx <= 1; ++dx)
        brightest = std::max(brightest, (int)pixelAt(rows, v.width(), sx + dx, sy)[0]);
    EXPECT_LT(brightest, 40);
    EXPECT_EQ(sfx.activeMaskListIndex(), 40);
}

TEST(GeometryOverlay, EmptyGeometryShowsTheCompletionError)
{
    FilmView film;
    film.shown.view().setImage(film.texture);
    readView(film.shown.view());
    const std::string message = film.shown.view().error().getMsg();
    // rfind with start 0 compares only at the beginning of the text, so the message may continue
    // after this prefix.
    EXPECT_EQ(message.rfind("failed to complete film geometry '' for a digital image of 2048 pixel width\n  - "
                            "invalid laser film geometry ''\n  - invalid number of perfs per frame 0",
                            0),
              0u)
        << message;
    EXPECT_TRUE(film.shown.view().geometry().getMaskList().empty());
}

TEST(GeometryOverlay, SmallImagesStillGiveTwoPerforationSegments)
{
    // The values match twice the argument cut to an integer, but at least 2: 116.4 gives 232,
    // while 0.3 would give 0.
    EXPECT_EQ(KivoFilmPerforation::segments(0.3), 2);
    EXPECT_EQ(KivoFilmPerforation::segments(0.0), 2);
    EXPECT_EQ(KivoFilmPerforation::segments(116.4), 232);
    const std::vector<std::pair<float, float>> fan = KivoFilmPerforation::fan(0.3);
    ASSERT_EQ(fan.size(), 6u);
    for (const auto& p : fan)
    {
        EXPECT_TRUE(std::isfinite(p.first));
        EXPECT_TRUE(std::isfinite(p.second));
    }
    EXPECT_FLOAT_EQ(fan[0].first, -0.5f);
    EXPECT_FLOAT_EQ(fan[2].first, 0.5f);
    // Cut to the perforation's height in the middle.
    EXPECT_FLOAT_EQ(fan[4].second, (float)(0.5 * 1.854 / 2.794));

    ShownViewer shown(200, 150);
    velora::Texture tiny = makeTexture(4, 3, 3, std::vector<uint16_t>(4 * 3 * 3, 0));
    shown.view().setImage(tiny);
    shown.view().geometry().enable();
    LaserGeometry g = fullap4Perf();
    g.pitch = 12.0;
    // Four pixels of 12 microns are 0.048 mm, so pitch and width agree. The test only asks that
    // drawing such a tiny frame completes.
    g.filmImageWidth = 0.048;
    shown.view().geometry().setGeometry(g, false);
    readView(shown.view());
    SUCCEED();
}

VIEWER_GL_ENVIRONMENT();
