/*
 * Checks what the view really draws and which state it keeps. The pixel tests upload a gradient,
 * let the view paint it, read the frame back and compare it with the same calculation done on the
 * CPU; the comparison leaves room for rounding in the driver. Further tests compile the display
 * program's variants and check display range, image size, channels and effect order. The last ones
 * make painting fail on purpose and check that the error is reported and that the view recovers
 * with the next good image.
 */
#include "ViewerGlFixture.h"

#include "gpu/src/shader/Shader.h"
#include "gui/viewer/KivoDisplayShader.h"

#include <QWindow>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace viewertest;

namespace
{
const int TW = 64, TH = 32;

// Red rises with x, green with y and blue with their sum, each from 0 to 65535, so a swapped axis
// or channel changes the colours. With one plane only the x ramp is written. Integer division
// rounds down: x = 1 gives 65535 / 63 = 1040.
std::vector<uint16_t> gradient(int planes)
{
    std::vector<uint16_t> s;
    for (int y = 0; y < TH; ++y)
        for (int x = 0; x < TW; ++x)
        {
            s.push_back(static_cast<uint16_t>(x * 65535 / (TW - 1)));
            if (planes == 3)
            {
                s.push_back(static_cast<uint16_t>(y * 65535 / (TH - 1)));
                s.push_back(static_cast<uint16_t>((x + y) * 65535 / (TW + TH - 2)));
            }
        }
    return s;
}

struct Display
{
    int planes = 3;
    double minimum = 0.0, maximum = 1.0;
    // 0, 1 and 2 select red, green or blue alone; 3 shows the colours together.
    int channel = 3;
    bool zebra = false;
    bool upperOn = true;
    // The limits are given on the 16-bit scale of the samples and converted before they are
    // compared.
    int upper = 65535;
    bool lowerOn = true;
    int lower = 0;
};

// What the display program makes of one texel, on the CPU; fx, fy are the fragment's window
// coordinates (pixel centres, y from the bottom) and the animator stands at 0.
void expected(const Display& d, const uint16_t* texel, double fx, double fy, double out[3])
{
    // The steps have to keep this order: planes, display range, channel, zebra and clamping at the
    // end. Each works on the result of the one before, so swapping two of them gives other
    // colours.
    double c[4] = {texel[0] / 65535.0, d.planes == 3 ? texel[1] / 65535.0 : 0.0,
                   d.planes == 3 ? texel[2] / 65535.0 : 0.0, 1.0};
    if (d.planes == 1)
        c[1] = c[2] = c[0];
    if (!(d.minimum == 0.0 && d.maximum == 1.0))
    {
        // Maps minimum to 0 and maximum to 1. For 0.25 to 0.75 that is s = 2 and o = -0.5, so 0.5
        // stays 0.5 and 0.8 becomes 1.1; values outside 0 to 1 are kept until the final clamp.
        const double s = 1.0 / (d.maximum - d.minimum), o = -s * d.minimum;
        for (double& v : c)
            v = v * s + o;
    }
    if (d.channel < 3)
    {
        const double v = c[d.channel];
        c[0] = c[1] = c[2] = v;
    }
    if (d.zebra)
    {
        const double upper = KivoDisplayShader::upperLimitUniform(d.upperOn, d.upper);
        const double lower = KivoDisplayShader::lowerLimitUniform(d.lowerOn, d.lower);
        // The stripes run diagonally and repeat every 8 pixels. fmod() keeps the sign of its first
        // argument, so a difference of -3 is lifted to 5. Both coordinates end in .5, which makes
        // the difference whole: z is 0 to 7, and the stripe covers the two values 0 and 1.
        double z = std::fmod(fx - fy, 8.0);
        if (z < 0)
            z += 8.0;
        // The upper limit is tested first, so a texel with one channel at the upper and another at
        // the lower limit is striped red, not green. One channel at a limit is enough.
        if (c[0] >= upper || c[1] >= upper || c[2] >= upper)
        {
            if (z <= 1.0)
                c[0] = 1, c[1] = 0, c[2] = 0;
        }
        else if (c[0] <= lower || c[1] <= lower || c[2] <= lower)
        {
            if (z <= 1.0)
                c[0] = 0, c[1] = 1, c[2] = 0;
        }
    }
    for (int i = 0; i < 3; ++i)
        out[i] = std::max(0.0, std::min(1.0, c[i])) * 255.0;
}

// Paints the texture at zoom 1 with the settings and compares every image pixel with the CPU.
// With a squeezed size the view is laid out that small while the image arrives, then restored.
void comparePixels(const Display& d, const QSize& squeezed = QSize())
{
    ShownViewer shown(320, 240);
    KivoView& view = shown.view();
    const std::vector<uint16_t> samples = gradient(d.planes);
    velora::Texture texture = makeTexture(TW, TH, d.planes, samples);
    // Kept so that the squeezed view can get back the size the viewer's layout gave it.
    const QSize laidOut = view.size();
    if (squeezed.isValid())
    {
        // The size is reduced before setImage(), so that the image arrives while the view has no
        // area.
        view.resize(squeezed);
        QApplication::processEvents();
    }
    const ErrorValue set = shown.viewer->setImage(texture);
    ASSERT_FALSE(set.isError()) << set.getMsg();
    if (squeezed.isValid())
    {
        view.resize(laidOut);
        // Without area the view's own window was unmapped: it is mapped again after the resize, and
        // on a loaded machine that can take longer than one pass of the event loop.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.windowHandle() && view.windowHandle()->isExposed(); }));
        QApplication::processEvents();
    }
    shown.viewer->zoomMatch();
    view.setDisplayRange(d.minimum, d.maximum);
    // Channel 3 calls none of these and leaves all three channels on, as they are in a new view.
    if (d.channel < 3)
        (d.channel == 0   ? view.enableRedChannel(true)
         : d.channel == 1 ? view.enableGreenChannel(true)
                          : view.enableBlueChannel(true));
    view.setZebraUpperLimit(d.upperOn, d.upper);
    view.setZebraLowerLimit(d.lowerOn, d.lower);
    view.enableZebra(d.zebra);
    // A stopped animator stands at its minimum, 0.
    view.zebraAnimator().stop();
    const std::vector<uint8_t> rows = readView(view);
    // Zebra is switched off before the check below, which may leave the function early.
    view.enableZebra(false);
    ASSERT_FALSE(view.error().isError()) << view.error().getMsg();

    const int w = view.width(), h = view.height();
    const float ox = view.getContentXOffset(), oy = view.getContentYOffset();
    int compared = 0, worst = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Takes the pixel's centre, subtracts the offset and rounds down to get the texel.
            // With an offset of 128, x = 130 gives 2.5 and so texel 2.
            const double tx = std::floor(x + 0.5 - ox), ty = std::floor(y + 0.5 - oy);
            // Pixels on the image's border may fall either way; only inner ones are compared.
            if (tx < 1 || ty < 1 || tx > TW - 2 || ty > TH - 2)
                continue;
            // Rows follow each other without padding: texel (2, 1) with three planes starts at (1
            // * 64 + 2) * 3 = 198.
            const uint16_t* texel = &samples[(static_cast<size_t>(ty) * TW + static_cast<size_t>(tx)) * d.planes];
            double e[3];
            // The rows read back count from the top, but the fragment coordinate counts from the
            // bottom. In a view 240 high, row 0 has fy = 239.5.
            expected(d, texel, x + 0.5, (h - 1 - y) + 0.5, e);
            const uint8_t* p = pixelAt(rows, w, x, y);
            // The byte read back is whole and the expected value is not, so half a step is
            // forgiven first: a difference of 0.5 counts as 0, 1.2 as 1 and 1.6 as 2.
            for (int i = 0; i < 3; ++i)
                worst = std::max(worst, static_cast<int>(std::ceil(std::fabs(p[i] - e[i]) - 0.5)));
            ++compared;
        }
    // All 62 x 30 = 1860 inner pixels must have been compared; otherwise an image outside the view
    // would pass with nothing checked.
    EXPECT_EQ(compared, (TW - 2) * (TH - 2));
    EXPECT_LE(worst, 1);
}
} // namespace

TEST(ViewPixels, PlainImage)
{
    comparePixels(Display());
}

// A view without width or height, as in a main window not yet laid out, still builds its display
// program when the first image arrives, and draws the image through it once it has a size again.
TEST(ViewPixels, ImageArrivingWhileTheViewHasNoAreaIsDrawnThroughTheShader)
{
    // Covers a missing height, a missing width and both.
    for (const QSize& size : {QSize(320, 0), QSize(0, 240), QSize(0, 0)})
    {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        comparePixels(Display(), size);
    }
}

TEST(ViewPixels, DisplayRangeAndEachChannel)
{
    // The last round, channel 3, checks the range with all channels shown.
    for (int channel = 0; channel < 4; ++channel)
    {
        Display d;
        d.minimum = 0.25;
        d.maximum = 0.75;
        d.channel = channel;
        SCOPED_TRACE(channel);
        comparePixels(d);
    }
}

TEST(ViewPixels, OnePlaneIsGreyAlsoInTheGreenView)
{
    Display d;
    d.planes = 1;
    comparePixels(d);
    // The single plane is spread to all three channels before one is selected, so the green view
    // shows the same grey and not black.
    d.channel = 1;
    comparePixels(d);
}

TEST(ViewPixels, ZebraAtAFixedAnimatorValue)
{
    Display d;
    d.zebra = true;
    d.upper = 52428; // 0.8
    d.lower = 6553;  // 0.1
    comparePixels(d);
    d.upperOn = false;
    d.lowerOn = false;
    comparePixels(d);
    // The limits apply to the stretched colours: a texel of 0.8 is compared as 1.1 and one of 0.2
    // as -0.1, so the stripes cover both ends that the range cuts off.
    d.minimum = 0.25;
    d.maximum = 0.75;
    d.upperOn = true;
    d.upper = 65535;
    d.lowerOn = true;
    d.lower = 0;
    comparePixels(d);
}

TEST(DisplayShader, EveryVariantCompilesOnThisDriver)
{
    // Compiling needs a current context, and no view is shown in this test that would provide one.
    window().gpuContextManager().useContext(nullptr);
    velora::Shader shader(window().gpu());
    // Runs 2 plane counts x 2 ranges x 4 channel settings x 2 zebra states = 32 variants through
    // the same shader object. A failure prints the generated text, so the variant can be
    // recognised.
    for (int planes : {1, 3})
        for (int range = 0; range < 2; ++range)
            for (int channel = 0; channel < 4; ++channel)
                for (bool zebra : {false, true})
                {
                    KivoDisplayShader::Settings s;
                    s.planes = planes;
                    s.minimum = range ? 0.1 : 0.0;
                    s.maximum = range ? 0.9 : 1.0;
                    s.channelView = channel;
                    s.zebra = zebra;
                    ErrorValue e =
                        shader.apply("", KivoDisplayShader::vertexText(), KivoDisplayShader::fragmentText(s));
                    EXPECT_FALSE(e.isError()) << e.getMsg() << "\n" << KivoDisplayShader::fragmentText(s);
                }
}

TEST(ViewState, DisplayRangeRuleKeepsThePreviousRange)
{
    ShownViewer shown;
    KivoView& view = shown.view();
    view.setDisplayRange(0.25, 0.75);
    const std::string text = view.fragmentShaderText();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // An empty range would divide by zero and a reversed one would invert the image. Comparisons
    // with NaN are false, so a plain test for maximum <= minimum would let it through; it is tried
    // at both ends.
    view.setDisplayRange(0.5, 0.5);
    view.setDisplayRange(0.75, 0.25);
    view.setDisplayRange(nan, 1.0);
    view.setDisplayRange(0.0, nan);
    EXPECT_EQ(view.displayMinimum(), 0.25);
    EXPECT_EQ(view.displayMaximum(), 0.75);
    EXPECT_EQ(view.fragmentShaderText(), text);
    shown.viewer->setDisplayRange(0.0, 1.0);
    // The full range needs no scaling, so the term must be missing from the generated program
    // text.
    EXPECT_EQ(view.fragmentShaderText().find("inColor * "), std::string::npos);
}

TEST(ViewState, SizesEffectsAndNames)
{
    ShownViewer shown;
    KivoView& view = shown.view();
    // Without an image the size is 1 x 1, not 0, and clear() at the end brings it back to that.
    EXPECT_EQ(view.getImageWidth(), 1);
    EXPECT_EQ(view.getImageHeight(), 1);
    EXPECT_EQ(view.objectName(), "KivoView");
    EXPECT_EQ(shown.viewer->objectName(), "KivoViewer");
    EXPECT_EQ(view.crop().objectName(), "KivoViewSfxCrop");
    EXPECT_EQ(view.pan().objectName(), "KivoViewSfxPan");

    // The vectors are compared element by element, so the order of the effects matters here as
    // well as their number.
    const std::vector<KivoViewSfx*> order = {&view.crop(), &view.geometry(),  &view.profiles(),
                                             &view.pan(),  &view.deadPixel(), &view.histogram()};
    EXPECT_EQ(view.effects(), order);
    EXPECT_TRUE(view.pan().enabled());
    for (KivoViewSfx* sfx : order)
        if (sfx != &view.pan())
            EXPECT_FALSE(sfx->enabled()) << sfx->objectName().toStdString();
    EXPECT_EQ(view.enabledSfx(), &view.pan());

    EXPECT_EQ(shown.viewer->fullscreenAction()->shortcut(), QKeySequence(Qt::Key_F11));
    EXPECT_EQ(shown.viewer->fullscreenAction()->text(), "Fullscreen Viewer");

    // The type must be known to Qt under both spellings, since Qt looks up signal argument types
    // by name.
    EXPECT_NE(QMetaType::type("Tuple4i"), 0);
    EXPECT_NE(QMetaType::type("Tuple4<int>"), 0);

    std::vector<uint16_t> samples(static_cast<size_t>(1920) * 1080, 1000);
    velora::Texture texture = makeTexture(1920, 1080, 1, samples);
    ASSERT_FALSE(shown.viewer->setImage(texture).isError());
    EXPECT_NE(view.fragmentShaderText().find("inColor = vec4(inColor.rrr, 1.0);"), std::string::npos);
    // Stretching doubles the width (2 x 1920 = 3840) and compressing halves the height (1080 / 2 =
    // 540). The second call replaces the first and does not add to it, so the width is 1920 again.
    view.setAnamorphHorizontalStretched();
    EXPECT_EQ(view.getImageWidth(), 3840);
    EXPECT_EQ(view.getImageHeight(), 1080);
    view.setAnamorphVerticalCompressed();
    EXPECT_EQ(view.getImageWidth(), 1920);
    EXPECT_EQ(view.getImageHeight(), 540);
    view.setAnamorphOff();
    EXPECT_EQ(view.getImageHeight(), 1080);

    EXPECT_TRUE(view.redChannelEnabled() && view.greenChannelEnabled() && view.blueChannelEnabled());
    // Enabling one channel shows it alone; disabling it again brings the others back.
    view.enableGreenChannel(true);
    EXPECT_FALSE(view.redChannelEnabled());
    EXPECT_TRUE(view.greenChannelEnabled());
    view.enableGreenChannel(false);
    EXPECT_TRUE(view.redChannelEnabled());

    ASSERT_FALSE(shown.viewer->clear().isError());
    EXPECT_FALSE(shown.viewer->getImage().isValid());
    EXPECT_EQ(view.getImageWidth(), 1);
}

TEST(ViewState, StereoIsRefusedWithoutStereoBuffers)
{
    ShownViewer shown;
    KivoView& view = shown.view();
    std::vector<uint16_t> samples(static_cast<size_t>(TW) * TH * 3, 30000);
    velora::Texture mono = makeTexture(TW, TH, 3, samples);
    velora::Texture left = makeTexture(TW, TH, 3, samples);
    velora::Texture right = makeTexture(TW, TH, 3, samples);
    ASSERT_FALSE(view.setImage(mono).isError());
    ErrorValue e = shown.viewer->setStereoImage(left, right);
    ASSERT_TRUE(e.isError());
    // The viewer puts its own line before the reason, while the view keeps the bare reason.
    EXPECT_EQ(e.getMsg(), "Error setting image.\n  - Stereo is not supported on this system.");
    EXPECT_EQ(view.error().getMsg(), "Stereo is not supported on this system.");

    // The message is drawn instead of the image: yellow text on black.
    const std::vector<uint8_t> rows = readView(view);
    bool yellow = false;
    // Goes through the RGBA pixels four bytes at a time and stops at the first yellow one. The
    // thresholds leave room for smoothed glyph edges.
    for (size_t i = 0; i + 3 < rows.size() && !yellow; i += 4)
        yellow = rows[i] > 180 && rows[i + 1] > 180 && rows[i + 2] < 80;
    EXPECT_TRUE(yellow);
    EXPECT_EQ(rows[0], 0);

    // The next image clears the error.
    ASSERT_FALSE(view.setImage(mono).isError());
    EXPECT_FALSE(view.error().isError());
}

TEST(ViewState, FailingEffectPaintsLeaveTheStacksAndTheMutexFree)
{
    ShownViewer shown;
    KivoView& view = shown.view();
    std::vector<uint16_t> samples(static_cast<size_t>(TW) * TH * 3, 30000);
    velora::Texture texture = makeTexture(TW, TH, 3, samples);
    view.crop().enable();

    // A full attribute stack makes the crop overlay fail on every paint.
    view.makeCurrent();
    GLint depth = 0, maxDepth = 0, pushed = 0;
    glGetIntegerv(GL_MAX_ATTRIB_STACK_DEPTH, &maxDepth);
    // Fills the stack to its limit and reads the depth again after each push. The stack may not be
    // empty at the start, so the pushes are counted and exactly as many are popped later.
    for (glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth); depth < maxDepth; glGetIntegerv(GL_ATTRIB_STACK_DEPTH, &depth))
    {
        glPushAttrib(GL_CURRENT_BIT);
        ++pushed;
    }
    GLint modelview = 0, projection = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &projection);

    // GL guarantees only 32 modelview entries, so 40 failing paints that each left one matrix
    // behind could overflow the stack as well as change its depth.
    for (int i = 0; i < 40; ++i)
    {
        ASSERT_FALSE(view.setImage(texture).isError());
        readView(view);
        ASSERT_TRUE(view.error().isError()) << i;
    }
    EXPECT_EQ(view.error().getMsg(), "Error rendering sfx crop.\n  - The attribute stack is full.");
    // Stack depths belong to a context, so the view's own is made current again before they are
    // compared with the first reading.
    view.makeCurrent();
    GLint after = 0;
    glGetIntegerv(GL_MODELVIEW_STACK_DEPTH, &after);
    EXPECT_EQ(after, modelview);
    glGetIntegerv(GL_PROJECTION_STACK_DEPTH, &after);
    EXPECT_EQ(after, projection);
    boost::mutex& mutex = window().gpuContextManager().mutex();
    // Succeeds only if no failed paint still holds the mutex. It is unlocked at once because the
    // paints below may need it.
    ASSERT_TRUE(mutex.try_lock());
    mutex.unlock();

    for (int i = 0; i < pushed; ++i)
        glPopAttrib();
    ASSERT_FALSE(view.setImage(texture).isError());
    // With room on the attribute stack again, the same image and effect must paint without an
    // error, so the failures left no lasting state.
    readView(view);
    EXPECT_FALSE(view.error().isError()) << view.error().getMsg();
    view.crop().disable();
}

VIEWER_GL_ENVIRONMENT();
