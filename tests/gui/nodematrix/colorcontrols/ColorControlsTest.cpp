// Colour sphere and lift control: triplets, rows, ball, temperature and tint.

#include "gui/nodematrix/ZrColorBallControl.h"
#include "gui/nodematrix/ZrDoubleLineEdit.h"
#include "gui/nodematrix/ZrNodeMatrixColorSphere.h"
#include "gui/nodematrix/ZrNodeMatrixLiftControl.h"
#include "gui/nodematrix/ZrQwtSliderWrapper.h"
#include "gui/nodematrix/ZrRgbTriplet.h"
#include "gui/nodematrix/ZrSliderEditCombiWidget.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

// Tests the two composite colour controls, whose value travels as a text of three numbers. A
// preset is parsed, split into slider rows and shown on the ball; a move of the ball or a row goes
// the other way and is sent as a message. The lift control adds temperature and tint rows, which
// are further views of the same ball handle. The tests therefore change one part and read the
// others, counting messages to tell display from sending.
PANEL_TEST_ENVIRONMENT();

namespace
{
std::unique_ptr<QSignalSpy> messages(QObject* o)
{
    return std::unique_ptr<QSignalSpy>(new QSignalSpy(o, SIGNAL(nodeMessage(QString, QVariant, bool))));
}

// Returns the text as displayed, with four decimals, so comparisons through it see rounded values.
QString rowText(Zr::ZrSliderEditCombiWidget* row)
{
    return row->edit()->text();
}
} // namespace

// The parser wants exactly three tokens. A run of blanks and tabs between them counts as one
// separator, but white space at either end makes the text fail.
TEST(RgbTriplet, ParseAndFormat)
{
    double r = 0, g = 0, b = 0;
    EXPECT_TRUE(Zr::parseRgbTriplet(QStringLiteral("1.2 1.0\t 0.8"), r, g, b));
    EXPECT_DOUBLE_EQ(r, 1.2);
    EXPECT_DOUBLE_EQ(b, 0.8);
    for (const char* bad : {" 1 2 3", "1 2 3 ", "1 2", "1 2 3 4", ""})
        EXPECT_FALSE(Zr::parseRgbTriplet(QString::fromLatin1(bad), r, g, b)) << bad;
    // A token that is not a number still counts as one of the three and yields 0, so the result is
    // true here.
    EXPECT_TRUE(Zr::parseRgbTriplet(QStringLiteral("x 2 3"), r, g, b));
    EXPECT_DOUBLE_EQ(r, 0.0);
    EXPECT_EQ(Zr::formatRgbTriplet(1.2, 1, -0.25), QStringLiteral("1.200000 1.000000 -0.250000"));
}

// The rows hold each channel less the luminance: with Lum 1.0, the triplet 1.2 1.0 0.8 becomes
// 0.2, 0.0 and -0.2. currentSetting() adds them up again.
TEST(ColorSphere, PresetSplitsIntoRowsAndLuminance)
{
    Zr::ZrNodeMatrixColorSphere sphere(QStringLiteral("gain"));
    auto spy = messages(&sphere);
    sphere.preset(QVariant(QStringLiteral("1.2 1.0 0.8")));
    ASSERT_EQ(spy->count(), 4);
    // One preset produces four messages; the last is the one checked for the complete triplet and
    // the flag.
    EXPECT_EQ(spy->last().at(0).toString(), QStringLiteral("gain"));
    EXPECT_EQ(spy->last().at(1), QVariant(QStringLiteral("1.200000 1.000000 0.800000")));
    EXPECT_TRUE(spy->last().at(2).toBool());
    EXPECT_EQ(rowText(sphere.row("R")), QStringLiteral("0.2000"));
    EXPECT_EQ(rowText(sphere.row("G")), QStringLiteral("0.0000"));
    EXPECT_EQ(rowText(sphere.row("B")), QStringLiteral("-0.2000"));
    EXPECT_EQ(rowText(sphere.row("Lum")), QStringLiteral("1.0000"));
    EXPECT_EQ(sphere.currentSetting(), QVariant(QStringLiteral("1.200000 1.000000 0.800000")));
    // B -0.2 clamps the ball's blue channel at 0.
    EXPECT_EQ(sphere.ball()->color().blueF(), 0.0);

    // None of these parses as a triplet, including the plain numbers, whose text has a single
    // token. They must change neither the setting nor the message count.
    for (const QVariant& bad : {QVariant(QStringLiteral(" 1 2 3")), QVariant(QStringLiteral("1 2 3 ")),
                                QVariant(QStringLiteral("1 2")), QVariant(3), QVariant(1.5)})
        sphere.preset(bad);
    EXPECT_EQ(spy->count(), 4);
    EXPECT_EQ(sphere.currentSetting(), QVariant(QStringLiteral("1.200000 1.000000 0.800000")));

    // display() replaces the value just as preset() does, but the count stays at 4.
    sphere.display(QVariant(QStringLiteral("0.5 0.5 0.5")));
    EXPECT_EQ(spy->count(), 4);
    EXPECT_EQ(sphere.currentSetting(), QVariant(QStringLiteral("0.500000 0.500000 0.500000")));
}

TEST(ColorSphere, RenderFlagAndBallDrag)
{
    Zr::ZrNodeMatrixColorSphere sphere(QStringLiteral("gain"));
    sphere.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sphere));
    auto spy = messages(&sphere);
    sphere.sendMessage(false);
    ASSERT_EQ(spy->count(), 1);
    EXPECT_FALSE(spy->at(0).at(2).toBool());
    sphere.setEditable(false);
    EXPECT_TRUE(sphere.row("R")->edit()->isReadOnly());
    // The ball stays usable: a drag to its top sends red 1, green and blue 0.25.
    Zr::ColorBallLabel* label = sphere.ball()->label();
    // The ball measures 150 pixels, so this drags from the centre to the top edge. Only the
    // release sends, which brings the count from 1 to 2.
    QTest::mousePress(label, Qt::LeftButton, Qt::NoModifier, QPoint(75, 75));
    QTest::mouseRelease(label, Qt::LeftButton, Qt::NoModifier, QPoint(75, 0));
    ASSERT_EQ(spy->count(), 2);
    EXPECT_TRUE(spy->at(1).at(2).toBool());
    EXPECT_EQ(spy->at(1).at(1), QVariant(QStringLiteral("1.000000 0.250000 0.250000")));
}

TEST(ColorSphere, HideControlByRowNameAndLabelText)
{
    Zr::ZrNodeMatrixColorSphere sphere(QStringLiteral("gain"));
    sphere.hideControl(QStringLiteral("Lum"));
    // Lum is not among the rows this control lets the caller hide, so the request has no effect.
    EXPECT_FALSE(sphere.row("Lum")->isHidden());
    sphere.hideControl(QStringLiteral("G"));
    EXPECT_TRUE(sphere.row("G")->isHidden());
    EXPECT_TRUE(sphere.label("G")->isHidden());
    // Shows row and label again, so that the checks after relabelling start from a visible state.
    sphere.hideControl(QStringLiteral("G"), false);
    // The label texts are trimmed. From here the name "G" still finds the row, but the label is
    // looked up by its displayed text, now "Green", and therefore stays visible.
    sphere.setRgbLabels(QStringLiteral(" Red "), QStringLiteral(" Green"), QStringLiteral("Blue "));
    EXPECT_EQ(sphere.label("G")->text(), QStringLiteral("Green"));
    sphere.hideControl(QStringLiteral("G"));
    EXPECT_TRUE(sphere.row("G")->isHidden());
    EXPECT_FALSE(sphere.label("G")->isHidden());
}

// The colour rows exist from the start but are hidden with their labels, and hideControl() with
// false brings them back.
TEST(LiftControl, StartsWithBallTempTintAndLum)
{
    Zr::ZrNodeMatrixLiftControl lift(QStringLiteral("lift"));
    for (const char* hidden : {"R", "G", "B"})
    {
        EXPECT_TRUE(lift.row(hidden)->isHidden()) << hidden;
        EXPECT_TRUE(lift.label(hidden)->isHidden()) << hidden;
    }
    for (const char* shown : {"Temp", "Tint", "Lum"})
        EXPECT_FALSE(lift.row(shown)->isHidden()) << shown;
    EXPECT_DOUBLE_EQ(lift.row("Temp")->slider()->minimum(), -1.0);
    lift.hideControl(QStringLiteral("R"), false);
    EXPECT_FALSE(lift.row("R")->isHidden());
    EXPECT_FALSE(lift.label("R")->isHidden());
    lift.hideControl(QStringLiteral("Temp"));
    EXPECT_TRUE(lift.row("Temp")->isHidden());
}

// Editing the row drives the ball, whereas setTempTint() only writes into the rows; the second
// half checks that it neither moves the handle nor sends.
TEST(LiftControl, TemperatureMovesTheBallFromNeutral)
{
    Zr::ZrNodeMatrixLiftControl lift(QStringLiteral("lift"));
    auto spy = messages(&lift);
    lift.row("Temp")->edit()->setValue(0.5);
    EXPECT_NEAR(lift.ball()->getTemp(), 0.5, 1e-9);
    EXPECT_NEAR(lift.ball()->getTint(), 0.0, 1e-9);
    const QColor c = lift.ball()->color();
    // Temperature 0.5 from neutral adds 0.5 * 0.5 * cos(30) = 0.2165 to red, takes the same from
    // blue and leaves green alone.
    EXPECT_NEAR(c.redF(), 0.5 + 0.2165, 1e-3);
    EXPECT_NEAR(c.greenF(), 0.5, 1.0 / 65535.0);
    EXPECT_NEAR(c.blueF(), 0.5 - 0.2165, 1e-3);
    ASSERT_GE(spy->count(), 1);
    EXPECT_NEAR(lift.row("Tint")->edit()->value(), 0.0, 1e-4);

    const QPointF before = lift.ball()->label()->handlePos();
    const int sent = spy->count();
    lift.setTempTint(0.2, -0.1);
    EXPECT_EQ(rowText(lift.row("Temp")), QStringLiteral("0.2000"));
    EXPECT_EQ(rowText(lift.row("Tint")), QStringLiteral("-0.1000"));
    EXPECT_EQ(lift.ball()->label()->handlePos(), before);
    EXPECT_EQ(spy->count(), sent);

    // 1.5 is beyond the end of the scale at 1, and the ball ignores it instead of moving to the
    // limit.
    lift.row("Temp")->edit()->setValue(1.5);
    EXPECT_EQ(lift.ball()->label()->handlePos(), before);
}

TEST(LiftControl, PresetShowsTheHandleProjections)
{
    Zr::ZrNodeMatrixLiftControl lift(QStringLiteral("lift"));
    auto spy = messages(&lift);
    lift.preset(QVariant(QStringLiteral("0.6 0.5 0.4")));
    EXPECT_EQ(spy->count(), 4);
    EXPECT_EQ(lift.currentSetting(), QVariant(QStringLiteral("0.600000 0.500000 0.400000")));
    // The expected text is computed from the ball itself, so the check is that rows and handle
    // agree, to the four decimals shown.
    EXPECT_EQ(rowText(lift.row("Temp")), QString::number(lift.ball()->getTemp(), 'f', 4));
    EXPECT_EQ(rowText(lift.row("Tint")), QString::number(lift.ball()->getTint(), 'f', 4));
}
