/*
 * Tests the two measuring effects of the viewer, the histogram with its dialog and the profile
 * bands, through real widgets and a real GL context. Textures with known samples are shown, the
 * view is read back, and labels, icons or curve pixels are compared with values worked out from
 * those samples. The effects belong to the view, so a test reaches them through ShownViewer and
 * switches them on before looking at their output. Dialog position, profile positions and band
 * sizes are also checked for surviving a disable or a new viewer.
 */
#include "../gl/ViewerGlFixture.h"

#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/SfxHistogram.h"
#include "gui/viewer/SfxHistogramDialog.h"
#include "gui/viewer/SfxHistogramDisplay.h"
#include "gui/viewer/SfxProfileDisplay.h"
#include "gui/viewer/SfxProfiles.h"

#include <QLabel>

using namespace viewertest;
using Kivo::Viewer::SfxHistogram;
using Kivo::Viewer::SfxHistogramDialog;
using Kivo::Viewer::SfxProfileDisplay;
using Kivo::Viewer::SfxProfiles;

TEST(Histogram, LabelShowsMinimumAverageMaximum)
{
    // The arguments come as minimum, maximum, average, while the text puts the average in the
    // middle. Fractions are cut off, not rounded: 30000.7 becomes 30000.
    EXPECT_EQ(SfxHistogramDialog::labelText(4096.9f, 61440.2f, 30000.7f), "  4096 / 30000 / 61440  ");
    // The dialog lines up with the right edge and top of the main window: 100 + 1200 - 500 = 800,
    // where 500 is the dialog's width.
    EXPECT_EQ(SfxHistogram::defaultPosition(QRect(100, 50, 1200, 800)), QPoint(800, 50));
}

TEST(Histogram, LabelsOfAKnownTextureAndButtons)
{
    ShownViewer shown(320, 240);
    std::vector<uint16_t> samples;
    // The sum is 120000 over four pixels, so the average is exactly 30000, a value that no single
    // pixel has.
    const uint16_t reds[] = {4096, 61440, 27232, 27232};
    for (uint16_t r : reds)
    {
        samples.push_back(r);
        samples.push_back(1000);
        samples.push_back(0);
    }
    velora::Texture texture = makeTexture(2, 2, 3, samples);
    shown.view().setImage(texture);
    SfxHistogram& histogram = shown.view().histogram();
    histogram.enable();
    ASSERT_TRUE(histogram.enabled());
    // The view is drawn before the labels are read, so that they are compared after the texture
    // has gone through the effect.
    readView(shown.view());
    SfxHistogramDialog& dialog = histogram.dialog();
    EXPECT_EQ(dialog.label(0)->text(), "  4096 / 30000 / 61440  ");
    EXPECT_EQ(dialog.label(1)->text(), "  1000 / 1000 / 1000  ");
    EXPECT_EQ(dialog.label(2)->text(), "  0 / 0 / 0  ");
    EXPECT_EQ(dialog.title(), "Histogram");
    EXPECT_GE(dialog.minimumWidth(), 500);

    ASSERT_NE(dialog.button(0), nullptr);
    EXPECT_EQ(dialog.iconOf(0), ":/icoRGBRed");
    EXPECT_EQ(dialog.iconOf(3), ":/icoHistogramArea");
    // Each click flips one display setting and its icon together. Button 0 hides the red curve and
    // button 3 changes from area to line style.
    QTest::mouseClick(dialog.button(0), Qt::LeftButton);
    EXPECT_EQ(dialog.iconOf(0), ":/icoRGBRedGray");
    EXPECT_FALSE(dialog.display().red());
    QTest::mouseClick(dialog.button(3), Qt::LeftButton);
    EXPECT_EQ(dialog.iconOf(3), ":/icoHistogramLine");
    EXPECT_TRUE(dialog.display().lineStyle());
    QTest::mouseClick(dialog.button(4), Qt::LeftButton);
    EXPECT_EQ(dialog.iconOf(4), ":/icoHistogramMid");
    readView(shown.view());
    // Hiding the red curve affects only the drawing. The red statistics must still be shown after
    // another redraw.
    EXPECT_EQ(dialog.label(0)->text(), "  4096 / 30000 / 61440  ");

    // Closing the dialog has to switch off the effect as well, or the histogram would stay enabled
    // with no window to show it.
    dialog.reject();
    EXPECT_FALSE(histogram.enabled());
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Histogram, DialogBesideTheMainWindowAndRememberedPosition)
{
    KivoApplication* app = KivoApplication::get();
    ASSERT_TRUE(app);
    ASSERT_TRUE(app->mainWindow());
    QWidget* main = app->mainWindow();
    // The main window is placed before the histogram is enabled because the dialog's first
    // position is taken from this geometry.
    main->setGeometry(200, 100, 1000, 700);
    ShownViewer shown(320, 240);
    SfxHistogram& histogram = shown.view().histogram();
    histogram.enable();
    SfxHistogramDialog& dialog = histogram.dialog();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.pos(), SfxHistogram::defaultPosition(main->geometry()));
    dialog.move(300, 320);
    histogram.disable();
    EXPECT_FALSE(dialog.isVisible());
    // Enabling again must bring back the place the dialog was moved to, not the default beside the
    // main window.
    histogram.enable();
    EXPECT_EQ(dialog.pos(), QPoint(300, 320));
}

TEST(Histogram, CompactDialogHasNoButtons)
{
    std::unique_ptr<KivoViewer> viewer(new KivoViewer(window(), true));
    ASSERT_FALSE(viewer->create().isError());
    SfxHistogramDialog& dialog = viewer->view().histogram().dialog();
    EXPECT_TRUE(dialog.compact());
    // In compact mode button() returns null, so callers must check it before use. With no buttons
    // to change them, the display settings checked below are the ones in force.
    EXPECT_EQ(dialog.button(0), nullptr);
    EXPECT_TRUE(dialog.display().red() && dialog.display().green() && dialog.display().blue());
    EXPECT_FALSE(dialog.display().lineStyle());
    EXPECT_TRUE(dialog.display().scaleToPeak());
}

TEST(Profiles, ShadersCompileOnThisDriver)
{
    ShownViewer shown(200, 150);
    SfxProfiles& profiles = shown.view().profiles();
    EXPECT_TRUE(profiles.created());
    // An additional display is built so that createShader can be called directly and the driver's
    // error text ends up in the failure message.
    SfxProfileDisplay display(profiles, SfxProfileDisplay::Vertical);
    window().gpuContextManager().useContext(nullptr);
    ErrorValue e = display.createShader();
    EXPECT_FALSE(e.isError()) << e.getMsg();
    EXPECT_NE(SfxProfileDisplay::vertexShaderText(SfxProfileDisplay::Horizontal).find("#version 120"),
              std::string::npos);
}

TEST(Profiles, ContentSizeClampsAndBandLimits)
{
    ShownViewer shown(320, 240);
    velora::Texture tall = makeTexture(8, 1080, 1, std::vector<uint16_t>(8 * 1080, 0));
    shown.view().setImage(tall);
    SfxProfiles& profiles = shown.view().profiles();
    shown.viewer->setZoom(0.5f, 0.5f, false);
    EXPECT_EQ(shown.view().getContentHeight(), 1080);
    profiles.enableProfiles(SfxProfiles::Horizontal, true);
    EXPECT_TRUE(profiles.enabled());
    // The band has a fixed size on screen, so its share of the content grows as the zoom shrinks.
    // At zoom 0.5 a band of 120 screen pixels adds 240 to the height, giving 1320.
    EXPECT_EQ(shown.view().getContentHeight(),
              1080 + (int)(profiles.displaySize(SfxProfiles::Horizontal) / 0.5f + 0.5f));
    EXPECT_EQ(shown.view().getContentWidth(), 8);
    // Positions are clamped to the image, here rows 0 to 1079 and columns 0 to 7, so a profile
    // line cannot leave the texture.
    profiles.setPosition(SfxProfiles::Horizontal, -3);
    EXPECT_EQ(profiles.position(SfxProfiles::Horizontal), 0);
    profiles.setPosition(SfxProfiles::Horizontal, 5000);
    EXPECT_EQ(profiles.position(SfxProfiles::Horizontal), 1079);
    profiles.setPosition(SfxProfiles::Vertical, 50);
    EXPECT_EQ(profiles.position(SfxProfiles::Vertical), 7);
    profiles.enableProfiles(SfxProfiles::Horizontal, false);
    EXPECT_FALSE(profiles.enabled());
    EXPECT_EQ(shown.view().getContentHeight(), 1080);
    // In a view of 600 pixels a dragged band stays between 20 and 400.
    EXPECT_EQ(SfxProfiles::draggedSize(10, 600), 20.0f);
    EXPECT_EQ(SfxProfiles::draggedSize(500, 600), 400.0f);
    EXPECT_EQ(SfxProfiles::draggedSize(450, 600), 400.0f);
}

TEST(Profiles, RampCurveAndSettingsRoundTrip)
{
    std::vector<uint16_t> ramp;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x)
        {
            // Red rises evenly from 0 in the first column to 65535 in the last, and each row is
            // the same, so the row chosen for the profile does not change the curve.
            ramp.push_back((uint16_t)(x * 65535 / 63));
            ramp.push_back(0);
            ramp.push_back(0);
        }
    {
        ShownViewer shown(400, 300);
        velora::Texture texture = makeTexture(64, 32, 3, ramp);
        shown.view().setImage(texture);
        SfxProfiles& profiles = shown.view().profiles();
        shown.viewer->setZoom(4.0f, 4.0f, false);
        profiles.enableProfiles(SfxProfiles::Horizontal, true);
        profiles.setPosition(SfxProfiles::Horizontal, 10);
        std::vector<uint8_t> rows = readView(shown.view());
        ASSERT_FALSE(shown.view().error().isError()) << shown.view().error().getMsg();
        KivoView& v = shown.view();
        const int size = (int)profiles.displaySize(SfxProfiles::Horizontal);
        for (int i : {8, 32, 56})
        {
            const int sx = (int)(4.0f * (i - shown.viewer->getPosX() + v.getContentXOffset()));
            // The value -1 means that no red pixel was found. It also fails the comparison below,
            // since even texel 56 is expected near row 13 in a band of 120.
            int found = -1;
            for (int y = 0; y < size - 3 && found < 0; ++y)
            {
                const uint8_t* p = pixelAt(rows, v.width(), sx, y);
                if (p[0] > 200 && p[1] < 120 && p[2] < 120)
                    found = y;
            }
            const double value = (double)(i * 65535 / 63) / 65535.0;
            // Full scale is at the top row of the band. Texel 32 has the value 0.508, so with a
            // size of 120 the curve is expected near row 58.6.
            EXPECT_NEAR(found, (1.0 - value) * (size - 1), 4.0) << "texel " << i;
        }

        // Drag the band's border from its size down by 30 pixels.
        const QPoint border(200, size);
        QTest::mousePress(&v, Qt::LeftButton, Qt::NoModifier, border);
        // The move event is built by hand so that it reports the left button as held, which makes
        // it part of a drag.
        QMouseEvent move(QEvent::MouseMove, QPoint(200, size + 30), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&v, &move);
        QTest::mouseRelease(&v, Qt::LeftButton, Qt::NoModifier, QPoint(200, size + 30));
        EXPECT_EQ(profiles.displaySize(SfxProfiles::Horizontal), (float)(size + 30));
        profiles.setPosition(SfxProfiles::Vertical, 17);
    }
    // The first viewer is destroyed at the end of the block above, so these values can only come
    // from saved settings. No image is set here, and the positions must come back without being
    // clamped to an empty one.
    ShownViewer again(400, 300);
    SfxProfiles& restored = again.view().profiles();
    EXPECT_EQ(restored.position(SfxProfiles::Horizontal), 10);
    EXPECT_EQ(restored.position(SfxProfiles::Vertical), 17);
    EXPECT_EQ(restored.displaySize(SfxProfiles::Vertical), 120.0f);
    EXPECT_GT(restored.displaySize(SfxProfiles::Horizontal), 120.0f);
}

VIEWER_GL_ENVIRONMENT();
