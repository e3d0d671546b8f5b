// The colour ball: geometry, colour and handle both ways, temperature and tint, the mouse.

#include "gui/nodematrix/ZrColorBallControl.h"
#include "gui/nodematrix/ZrColorBallGeometry.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

// Checks the colour ball on two levels: the pure conversion between a point and a colour, then the
// control that applies it to a handle, a picture and the mouse. Points use a disc of radius 1 with
// y upwards, while the handle uses pixels with y downwards, and the fixture converts between them.
// Colour, temperature and tint all act on the same handle position, so setting one is checked by
// reading another.
PANEL_TEST_ENVIRONMENT();

namespace
{
// One step of a 16-bit QColor channel. Colours passing through QColor are rounded to such steps,
// 0.5 * 65535 = 32767.5 for example not being a whole one, so comparisons allow one or two of
// them.
const double Channel = 1.0 / 65535.0;

struct Ball
{
    Zr::ZrColorBallControl control{nullptr, QString()};
    Ball() { control.createBall(150, QColor(QStringLiteral("#28282A")), 0.32, 0.0, true, 8); }
    // Maps pixels of the 150 pixel ball to the unit disc: centre and radius are both 75 and y is
    // flipped. A handle at (75, 25) gives (0, 2/3).
    QPointF normalised() const
    {
        const QPointF h = control.label()->handlePos();
        return QPointF((h.x() - 75.0) / 75.0, -(h.y() - 75.0) / 75.0);
    }
};
} // namespace

// The expected values fit channel = 0.5 + 0.5 * (projection + level), the three channel axes being
// 120 degrees apart with red pointing up. At (0, 1) red projects to 1 and gives 1.0, while green
// and blue project to -0.5 and give 0.25.
TEST(ColorBallGeometry, PositionAndColourAgree)
{
    using namespace Zr::colorBall;
    const Rgb grey = positionToColour(Point{0, 0}, 0);
    EXPECT_DOUBLE_EQ(grey.red, 0.5);
    EXPECT_DOUBLE_EQ(grey.green, 0.5);
    const Rgb top = positionToColour(Point{0, 1}, 0);
    EXPECT_DOUBLE_EQ(top.red, 1.0);
    EXPECT_DOUBLE_EQ(top.green, 0.25);
    EXPECT_DOUBLE_EQ(top.blue, 0.25);
    double level = 0;
    const Point p = colourToPosition(Rgb{1, 0.5, 0.5}, 0.0, level);
    // The mean of 1, 0.5 and 0.5 is 2/3, and 2 * 2/3 - 1 gives the level 1/3. Red then needs the
    // projection 2/3, as 0.5 + 0.5 * (2/3 + 1/3) = 1.
    EXPECT_NEAR(level, 1.0 / 3.0, 1e-12);
    EXPECT_NEAR(p.x, 0.0, 1e-12);
    EXPECT_NEAR(p.y, 2.0 / 3.0, 1e-12);
    const Rgb back = positionToColour(p, level);
    EXPECT_NEAR(back.red, 1.0, 1e-12);
    EXPECT_NEAR(back.green, 0.5, 1e-12);
    EXPECT_NEAR(back.blue, 0.5, 1e-12);
    // Far outside the disc every channel stays in [0, 1].
    const Rgb far = positionToColour(Point{5, -7}, 0);
    for (double c : {far.red, far.green, far.blue})
    {
        EXPECT_GE(c, 0.0);
        EXPECT_LE(c, 1.0);
    }
}

TEST(ColorBall, PictureHandleAndButton)
{
    Ball b;
    const QImage image = b.control.ball().toImage();
    ASSERT_EQ(image.size(), QSize(150, 150));
    // The corner is about 105 pixels from the centre, outside the radius of 75, so it must show
    // the background passed to createBall().
    EXPECT_EQ(image.pixelColor(1, 1), QColor(QStringLiteral("#28282A")));
    // The ring outside the cover keeps full colour: red at the top, blue at the lower right.
    const QColor top = image.pixelColor(75, 3);
    EXPECT_GT(top.red(), 200);
    EXPECT_LT(top.blue(), 60);
    EXPECT_EQ(b.control.label()->handlePos(), QPointF(75, 75));
    EXPECT_EQ(b.control.label()->maximumSize(), QSize(150, 150));
    // The handle rests at the centre from the start, yet the colour stays invalid until one has
    // been set.
    EXPECT_FALSE(b.control.color().isValid());
    auto* button = b.control.findChild<QPushButton*>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral(" Reset "));
    QSignalSpy reset(&b.control, SIGNAL(reset()));
    button->click();
    EXPECT_EQ(reset.count(), 1);
}

// setColor() moves the handle and also emits colorChanged, once per call, so the second entry
// belongs to the second colour.
TEST(ColorBall, ColourPlacesTheHandle)
{
    Ball b;
    QSignalSpy spy(&b.control, SIGNAL(colorChanged(QColor)));
    b.control.setColor(QColor::fromRgbF(0.5, 0.5, 0.5));
    EXPECT_NEAR(b.control.level(), 0.0, Channel);
    EXPECT_NEAR(b.normalised().x(), 0.0, 1e-4);
    EXPECT_NEAR(b.normalised().y(), 0.0, 1e-4);

    b.control.setColor(QColor::fromRgbF(1.0, 0.5, 0.5));
    EXPECT_NEAR(b.control.level(), 1.0 / 3.0, 2 * Channel);
    EXPECT_NEAR(b.normalised().x(), 0.0, 1e-4);
    EXPECT_NEAR(b.normalised().y(), 2.0 / 3.0, 1e-4);
    ASSERT_EQ(spy.count(), 2);
    const QColor emitted = spy.at(1).at(0).value<QColor>();
    EXPECT_NEAR(emitted.redF(), 1.0, 2 * Channel);
    EXPECT_NEAR(emitted.greenF(), 0.5, 2 * Channel);
    EXPECT_NEAR(emitted.blueF(), 0.5, 2 * Channel);
}

TEST(ColorBall, TemperatureAndTintFromTheCentre)
{
    Ball b;
    QSignalSpy spy(&b.control, SIGNAL(colorChanged(QColor)));
    b.control.slotSetTemp(0.5);
    EXPECT_NEAR(b.control.getTemp(), 0.5, 1e-9);
    EXPECT_NEAR(b.control.getTint(), 0.0, 1e-9);
    ASSERT_EQ(spy.count(), 1);
    const QColor warm = spy.at(0).at(0).value<QColor>();
    // The temperature axis is at right angles to green's, so green stays at 0.5. It is 30 degrees
    // from red's, which gives 0.5 * 0.5 * cos(30) = 0.2165, added to red and taken from blue.
    EXPECT_NEAR(warm.redF(), 0.5 + 0.2165, 1e-3);
    EXPECT_NEAR(warm.greenF(), 0.5, 2 * Channel);
    EXPECT_NEAR(warm.blueF(), 0.5 - 0.2165, 1e-3);

    const QPointF before = b.control.label()->handlePos();
    // Values beyond the range are ignored, not clamped: the handle stays put and no signal
    // follows.
    for (double x : {1.5, -1.5})
    {
        b.control.slotSetTemp(x);
        b.control.slotSetTint(x);
    }
    EXPECT_EQ(b.control.label()->handlePos(), before);
    EXPECT_EQ(spy.count(), 1);

    // With the base taken at temperature 0.5, a tint of 0.4 must leave that temperature unchanged.
    b.control.slotSetTempTintBase();
    b.control.slotSetTint(0.4);
    EXPECT_NEAR(b.control.getTemp(), 0.5, 1e-9);
    EXPECT_NEAR(b.control.getTint(), 0.4, 1e-9);
}

TEST(ColorBall, ClickMovesAtOnceReportsOnRelease)
{
    Ball b;
    b.control.show();
    // The window has to be on screen before mouse events are sent to the label at fixed pixel
    // positions.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b.control));
    QSignalSpy spy(&b.control, SIGNAL(colorChanged(QColor)));
    QTest::mousePress(b.control.label(), Qt::LeftButton, Qt::NoModifier, QPoint(75, 0));
    EXPECT_EQ(b.control.label()->handlePos(), QPointF(75, 0));
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseRelease(b.control.label(), Qt::LeftButton, Qt::NoModifier, QPoint(75, 0));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_NEAR(spy.at(0).at(0).value<QColor>().redF(), 1.0, Channel);

    b.control.setHandleMovementDivisor(2.0);
    QTest::mousePress(b.control.label(), Qt::LeftButton, Qt::NoModifier, QPoint(75, 75));
    QTest::mouseRelease(b.control.label(), Qt::LeftButton, Qt::NoModifier, QPoint(75, 0));
    ASSERT_EQ(spy.count(), 2);
    // With divisor 2 the drag of 75 pixels from the centre counts as 37.5, half the radius, and
    // red becomes 0.5 + 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(spy.at(1).at(0).value<QColor>().redF(), 0.75, Channel);
}
