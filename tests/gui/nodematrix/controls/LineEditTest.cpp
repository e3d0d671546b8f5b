// The line edit: right-button dragging, presets, focus loss, unit label and wheel.

#include "gui/nodematrix/ZrNodeMatrixDoubleValidator.h"
#include "gui/nodematrix/ZrNodeMatrixGlobalWheelEventFilter.h"
#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "tests/gui/nodematrix/support/PanelHarness.h"
#include "tests/gui/nodematrix/support/PanelTestApp.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TextDrop.h"

#include <QIntValidator>
#include <QLabel>
#include <QProgressBar>
#include <QRegExpValidator>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <climits>
#include <cmath>
#include <limits>

PANEL_TEST_ENVIRONMENT();

using Zr::ZrNodeMatrixLineEdit;

namespace
{
struct Field
{
    QWidget parent;
    ZrNodeMatrixLineEdit* edit;
    std::unique_ptr<QSignalSpy> spy;

    Field()
    {
        parent.resize(300, 120);
        edit = new ZrNodeMatrixLineEdit(QStringLiteral("gain"), &parent);
        edit->setGeometry(10, 10, 200, 24);
        parent.show();
        QApplication::setActiveWindow(&parent);
        parent.activateWindow();
        QTest::qWaitForWindowActive(&parent);
        spy.reset(new QSignalSpy(edit, SIGNAL(nodeMessage(QString, QVariant, bool))));
    }
    void intRange(int bottom, int top, const QString& text)
    {
        edit->setValidator(new QIntValidator(bottom, top, edit));
        edit->setReturnType(QVariant::Int);
        edit->setText(text);
    }
    void doubleRange(double bottom, double top, const QString& text)
    {
        edit->setValidator(new Zr::ZrNodeMatrixDoubleValidator(bottom, top, 3, edit));
        edit->setReturnType(QVariant::Double);
        edit->setText(text);
    }
    void press(QPoint at, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QTest::mousePress(edit, Qt::RightButton, mods, at);
    }
    // A move with the right button held, as the window system delivers it.
    void move(QPoint to)
    {
        QMouseEvent ev(QEvent::MouseMove, to, edit->mapToGlobal(to), Qt::NoButton, Qt::RightButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &ev);
    }
    void release(QPoint at) { QTest::mouseRelease(edit, Qt::RightButton, Qt::NoModifier, at); }
};

struct DragCase
{
    double step;
    QPoint delta;
    QString expected;
};
} // namespace

TEST(LineEditDrag, IntegerFieldMovesByPercentSidewaysAndByStepUpward)
{
    const DragCase cases[] = {
        {0, QPoint(0, -8), "52"}, {0, QPoint(8, 0), "52"}, {5, QPoint(0, -8), "60"},
        {5, QPoint(8, 0), "50"},  {0, QPoint(0, 8), "48"}, {0, QPoint(-8, 0), "48"},
    };
    for (const DragCase& c : cases)
    {
        Field f;
        f.intRange(0, 100, "50");
        f.edit->setSliderStep(c.step);
        const QPoint start(50, 12);
        f.press(start);
        ASSERT_NE(f.edit->dragBar(), nullptr);
        EXPECT_EQ(f.edit->dragBar()->value(), 50);
        f.move(start + c.delta);
        EXPECT_EQ(f.edit->text(), c.expected) << "step " << c.step << " delta " << c.delta.x() << "," << c.delta.y();
        ASSERT_EQ(f.spy->count(), 1);
        EXPECT_EQ(f.spy->at(0).at(0).toString(), QStringLiteral("gain"));
        EXPECT_EQ(f.spy->at(0).at(1), QVariant(c.expected.toInt()));
        EXPECT_EQ(f.spy->at(0).at(2).toBool(), true);
        f.release(start + c.delta);
        EXPECT_EQ(f.edit->dragBar(), nullptr);
        EXPECT_EQ(f.spy->count(), 1) << "a release sends nothing";
    }
}

TEST(LineEditDrag, DoubleFieldFineStepsAndPercent)
{
    {
        Field f;
        f.doubleRange(0, 2, "1");
        f.press(QPoint(50, 12));
        f.move(QPoint(50, 8));
        EXPECT_EQ(f.edit->text(), QStringLiteral("1.1"));
        EXPECT_NEAR(f.spy->last().at(1).toDouble(), 1.1, 1e-9);
        EXPECT_EQ(f.spy->last().at(1).type(), QVariant::Double);
    }
    {
        Field f;
        f.doubleRange(0, 2, "1");
        f.press(QPoint(50, 12));
        f.move(QPoint(54, 12));
        EXPECT_EQ(f.edit->text(), QStringLiteral("1.02"));
        EXPECT_EQ(f.edit->dragBar()->value(), 51);
    }
}

TEST(LineEditDrag, SmallMovesAccumulateAndStillSend)
{
    Field f;
    f.intRange(0, 100, "50");
    f.press(QPoint(50, 12));
    f.move(QPoint(50, 9));
    EXPECT_EQ(f.edit->text(), QStringLiteral("50"));
    ASSERT_EQ(f.spy->count(), 1);
    EXPECT_EQ(f.spy->at(0).at(1), QVariant(50));
    f.move(QPoint(50, 8));
    EXPECT_EQ(f.edit->text(), QStringLiteral("51"));
    EXPECT_EQ(f.spy->count(), 2);
}

TEST(LineEditDrag, ValueStaysInsideRangeAndKeepsSendingTheLimit)
{
    Field f;
    f.intRange(0, 100, "99");
    f.press(QPoint(50, 12));
    f.move(QPoint(50, 0));
    EXPECT_EQ(f.edit->text(), QStringLiteral("100"));
    f.move(QPoint(50, -40));
    EXPECT_EQ(f.edit->text(), QStringLiteral("100"));
    ASSERT_EQ(f.spy->count(), 2);
    EXPECT_EQ(f.spy->at(1).at(1), QVariant(100));
    EXPECT_EQ(f.edit->dragBar()->value(), 100);
}

TEST(LineEditDrag, ShiftRightPressIsAnOrdinaryPress)
{
    Field f;
    f.intRange(0, 100, "50");
    f.press(QPoint(50, 12), Qt::ShiftModifier);
    EXPECT_EQ(f.edit->dragBar(), nullptr);
    f.move(QPoint(50, 0));
    EXPECT_EQ(f.edit->text(), QStringLiteral("50"));
    EXPECT_EQ(f.spy->count(), 0);
}

TEST(LineEditDrag, UnusableRangesShowNoBarAndSendNothing)
{
    {
        Field f;
        f.intRange(7, 7, "7");
        f.press(QPoint(50, 12));
        EXPECT_EQ(f.edit->dragBar(), nullptr);
        f.move(QPoint(50, 0));
        EXPECT_EQ(f.spy->count(), 0);
    }
    {
        Field f;
        f.edit->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[a-z]*")), f.edit));
        f.edit->setText(QStringLiteral("abc"));
        f.press(QPoint(50, 12));
        EXPECT_EQ(f.edit->dragBar(), nullptr);
        f.move(QPoint(50, 0));
        EXPECT_EQ(f.spy->count(), 0);
    }
    {
        // A double validator without a range has infinite bounds.
        Field f;
        f.edit->setValidator(new QDoubleValidator(f.edit));
        f.edit->setText(QStringLiteral("3"));
        f.press(QPoint(50, 12));
        EXPECT_EQ(f.edit->dragBar(), nullptr);
        f.move(QPoint(50, 0));
        EXPECT_EQ(f.spy->count(), 0);
    }
}

TEST(LineEditDrag, IntegerRangeAtTheIntLimitsStaysFinite)
{
    Zr::ZrNodeMatrixDragRange range;
    ASSERT_TRUE(range.start(INT_MIN, INT_MAX, 0, true));
    EXPECT_GT(range.scale(), 0.0);
    EXPECT_EQ(range.barPosition(true), 50);
    range.move(0, 8, 0);
    EXPECT_EQ(range.text(), QStringLiteral("2"));
    EXPECT_FALSE(range.start(0, std::numeric_limits<double>::infinity(), 0, false));
    EXPECT_FALSE(range.start(-std::numeric_limits<double>::infinity(), 1, 0, false));
}

TEST(LineEditPreset, EmptyNumberlessAndAcceptedTexts)
{
    paneltest::BoxCatcher boxes;
    Field f;
    f.intRange(0, 100, "40");
    f.edit->preset(QVariant(QString()));
    EXPECT_EQ(f.edit->text(), QStringLiteral("40"));
    f.edit->preset(QVariant(QStringLiteral("abc")));
    EXPECT_EQ(f.edit->text(), QStringLiteral("40"));
    ASSERT_EQ(boxes.boxes().size(), 1);
    EXPECT_EQ(boxes.boxes()[0].title, QStringLiteral("ZrNodeMatrixLineEdit"));
    EXPECT_EQ(
        boxes.boxes()[0].text,
        QStringLiteral("Setting parameter gain to value abc is rejected. Parameter value invalid (not accepted)."));
    f.edit->preset(QVariant(70));
    EXPECT_EQ(f.edit->text(), QStringLiteral("70"));
    EXPECT_EQ(f.spy->count(), 0) << "a preset sends nothing";
    EXPECT_EQ(f.edit->focusPolicy(), Qt::StrongFocus) << "the focus policy comes back";

    // The engine's number is shown in plain decimals, however many it has; one out of the range is
    // refused.
    Field d;
    d.doubleRange(-1, 1, "0.5");
    d.edit->preset(QVariant(4e-7));
    EXPECT_EQ(d.edit->text(), QStringLiteral("0.0000004"));
    d.edit->preset(QVariant(1.5));
    EXPECT_EQ(d.edit->text(), QStringLiteral("0.0000004"));
    ASSERT_EQ(boxes.boxes().size(), 2);
    EXPECT_EQ(
        boxes.boxes()[1].text,
        QStringLiteral("Setting parameter gain to value 1.5 is rejected. Parameter value invalid (not accepted)."));

    ZrNodeMatrixLineEdit bare(QStringLiteral("x"));
    bare.preset(QVariant(QStringLiteral("12")));
    EXPECT_TRUE(bare.text().isEmpty()) << "without a validator nothing is shown";
}

// The engine's values are shown as they are, even those a user could not type; a preset of the
// same values is still refused.
TEST(LineEditDisplay, EngineValuesTheValidatorRefusesAreShownWithoutABox)
{
    struct Case
    {
        bool integer;
        QString value;
    };
    const Case cases[] = {
        {false, QStringLiteral("0.1234567")}, // more decimals than the field declares
        {false, QStringLiteral("5.5")},       // above the range
        {false, QStringLiteral("-0.25")},     // below the range
        {true, QStringLiteral("250")},        // above an integer range
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.value.toStdString());
        paneltest::BoxCatcher boxes;
        Field f;
        if (c.integer)
            f.intRange(0, 100, "40");
        else
            f.doubleRange(0.0, 2.0, "0.5");
        const QString before = f.edit->text();

        f.edit->display(QVariant(c.value));
        EXPECT_EQ(f.edit->text(), c.value);
        EXPECT_TRUE(boxes.boxes().isEmpty());
        EXPECT_EQ(f.spy->count(), 0) << "a displayed value is never sent back";
        EXPECT_EQ(f.edit->focusPolicy(), Qt::StrongFocus);

        f.edit->display(QVariant(QString()));
        EXPECT_EQ(f.edit->text(), c.value) << "an empty value changes nothing";

        // Clicked into and left untouched, the field keeps showing the value, neither blank nor
        // rounded, and sends nothing.
        QLineEdit other(&f.parent);
        other.setGeometry(10, 60, 100, 20);
        other.show();
        f.edit->setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.edit->hasFocus(); }, 5000));
        other.setFocus();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !f.edit->hasFocus(); }, 5000));
        EXPECT_EQ(f.edit->text(), c.value);
        EXPECT_EQ(f.spy->count(), 0);

        f.edit->setText(before);
        f.edit->preset(QVariant(c.value));
        EXPECT_EQ(f.edit->text(), before) << "what is preset still passes the validator";
        ASSERT_EQ(boxes.boxes().size(), 1);
        EXPECT_EQ(boxes.boxes()[0].text, QStringLiteral("Setting parameter gain to value %1 is rejected. Parameter "
                                                        "value invalid (not accepted).")
                                             .arg(c.value));
    }
}

// A number the engine holds is shown as the field would show it typed: plain decimals, all of them,
// no exponent and no sign on a zero.
TEST(LineEditDisplay, EngineNumbersAreShownInPlainDecimals)
{
    const std::pair<double, const char*> cases[] = {
        {1e-6, "0.000001"}, {1e6, "1000000"},     {-0.0, "0"},  {0.123457, "0.123457"},
        {1e-7, "0.0000001"}, {-2.5, "-2.5"}, {1e20, "100000000000000000000"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.second);
        Field f;
        f.doubleRange(-1e30, 1e30, "0.5");
        f.edit->display(QVariant(c.first));
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.second));
        EXPECT_EQ(f.spy->count(), 0);
    }
    Field f;
    f.intRange(-10, 10, "1");
    f.edit->display(QVariant(-7));
    EXPECT_EQ(f.edit->text(), QStringLiteral("-7"));
}

TEST(LineEditMessages, ReturnTypeDecidesTheSentValueAndRenderFlagLastsOneMessage)
{
    Field f;
    f.edit->setText(QStringLiteral("12.5"));
    f.edit->setReturnType(QVariant::Double);
    f.edit->sendMessage(false);
    // 12.5 is no integer: an integer field sends nothing rather than another number.
    f.edit->setReturnType(QVariant::Int);
    f.edit->sendMessage(true);
    f.edit->setReturnType(QVariant::String);
    f.edit->slotEditingFinished();
    ASSERT_EQ(f.spy->count(), 2);
    EXPECT_EQ(f.spy->at(0).at(1), QVariant(12.5));
    EXPECT_FALSE(f.spy->at(0).at(2).toBool());
    EXPECT_EQ(f.spy->at(1).at(1), QVariant(QStringLiteral("12.5")));
    EXPECT_TRUE(f.spy->at(1).at(2).toBool());
    EXPECT_EQ(f.edit->currentSetting(), QVariant(QStringLiteral("12.5")));

    f.edit->display(QVariant(QStringLiteral("13")));
    EXPECT_EQ(f.spy->count(), 2);
}

TEST(LineEditMessages, ReturnKeySendsTheTypedValue)
{
    Field f;
    f.intRange(0, 100, "");
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("42"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    ASSERT_EQ(f.spy->count(), 1);
    EXPECT_EQ(f.spy->at(0).at(1), QVariant(42));
}

// Return on a text the field does not take, a number with a comma above all, sends nothing and
// shows the field's value again: the comma is not dropped, nor read as a group separator.
TEST(LineEditMessages, ReturnOnATextTheFieldDoesNotTakeShowsItsValueAgain)
{
    struct Case
    {
        bool integer;
        double bottom, top;
        const char* shown;
        const char* typed;
    };
    const Case cases[] = {
        {false, -9999, 9999, "0.5", "3,5"}, {false, -9999, 9999, "0.5", "1,000"}, {true, 0, 100000, "40", "3,5"},
        {true, 0, 100000, "40", "1,000"},   {false, 10, 20, "15", "5"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.typed);
        Field f;
        if (c.integer)
            f.intRange(int(c.bottom), int(c.top), "");
        else
            f.doubleRange(c.bottom, c.top, "");
        f.edit->display(QVariant(QString::fromLatin1(c.shown)));
        f.edit->setFocus();
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QString::fromLatin1(c.typed));
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.typed)) << "every key is kept as typed";
        QTest::keyClick(f.edit, Qt::Key_Return);
        EXPECT_EQ(f.edit->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(f.spy->count(), 0);
        EXPECT_TRUE(f.edit->hasFocus());
    }

    // What is taken next is sent as before, and becomes the value shown again after a refusal.
    Field f;
    f.doubleRange(-9999, 9999, "");
    f.edit->setFocus();
    QTest::keyClicks(f.edit, QStringLiteral("3.5"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    ASSERT_EQ(f.spy->count(), 1);
    EXPECT_EQ(f.spy->at(0).at(1), QVariant(3.5));
    f.edit->selectAll();
    QTest::keyClicks(f.edit, QStringLiteral("3,5"));
    QTest::keyClick(f.edit, Qt::Key_Return);
    EXPECT_EQ(f.edit->text(), QStringLiteral("3.5"));
    EXPECT_EQ(f.spy->count(), 1);
    // Sent by a script, a number with a comma is refused too.
    f.edit->setText(QStringLiteral("1,5"));
    f.edit->sendMessage(true);
    EXPECT_EQ(f.spy->count(), 1);
    EXPECT_EQ(f.edit->text(), QStringLiteral("3.5"));
}

namespace
{
// A double field and an integer field as the shipped node scripts declare them (knee: six decimals,
// Asa: an integer), taken out of their panel into a window with a plain field to click on.
struct ScriptedFields
{
    QWidget window;
    paneltest::PanelHarness harness;
    ZrNodeMatrixLineEdit* knee = nullptr;
    ZrNodeMatrixLineEdit* asa = nullptr;
    QLineEdit* elsewhere = nullptr;

    ScriptedFields()
    {
        Zr::ZrNodeMatrixParameterWidget* panel = harness.panel(QStringLiteral("curve"), QStringLiteral("Curve"));
        panel->addDouble(QStringLiteral("knee"), 6, -1000000.0, 1000000.0, QString(), 0);
        panel->addInteger(QStringLiteral("Asa"), -2147483647, 2147483647, QString(), 0);
        knee = paneltest::edit(panel, QStringLiteral("knee"));
        asa = paneltest::edit(panel, QStringLiteral("Asa"));
        window.resize(300, 140);
        int y = 10;
        for (ZrNodeMatrixLineEdit* field : {knee, asa})
        {
            field->setParent(&window);
            field->setGeometry(10, y, 200, 24);
            y += 40;
        }
        elsewhere = new QLineEdit(&window);
        elsewhere->setGeometry(10, y, 200, 24);
        knee->display(QVariant(QStringLiteral("0.25")));
        asa->display(QVariant(QStringLiteral("1600")));
        window.show();
        QApplication::setActiveWindow(&window);
        window.activateWindow();
        QTest::qWaitForWindowActive(&window);
    }
};

enum class Finish
{
    Return,
    Tab,
    ClickAway
};

const char* finishName(Finish finish)
{
    return finish == Finish::Return ? "Return" : finish == Finish::Tab ? "Tab" : "a click away";
}

struct TypedNumber
{
    const char* typed;
    // What the double and the integer field store and show afterwards; null: nothing is stored
    // and the field shows its value again.
    const char* doubleStored;
    const char* integerStored;
    // What both fields show when that is neither the typed text nor the rounded number.
    const char* shownInstead = nullptr;
};
} // namespace

// What is typed is shown as typed and stored only as a number the field takes: a double rounded to
// the field's decimals, an integer only when it is one. Anything else stores nothing, and the
// field shows its value again, whether the edit ends with Return, Tab or a click away.
TEST(LineEditTyping, StoresTheTypedNumberOrNothing)
{
    const TypedNumber cases[] = {
        {"1 2", nullptr, nullptr},
        {"1 2 3 4", nullptr, nullptr},
        {"1e400", nullptr, nullptr},
        {"+1.5", "1.5", nullptr},
        {"0.5", "0.5", nullptr},
        {"0.123456789012345678", "0.123457", nullptr},
        {"0.1234565", "0.123457", nullptr}, // half up on the digits typed
        {"-0.9999996", "-1", nullptr},
        {"+15", "15", "15"},
        {"-7", "-7", "-7"},
        {"1e3", "1000", nullptr},
        {"5e-7", "0.000001", nullptr},
        {"0.0000005", "0.000001", nullptr},
        {"999999.9999999", "1000000", nullptr},
        {"-0.0000001", "0", nullptr},
        {"-0", "0", "0", "0"}, // a zero has no sign
        {"1000001", nullptr, "1000001"},  // beyond the double field's range
        {"2147483648", nullptr, nullptr}, // beyond both ranges
        {"-", nullptr, nullptr},
        {"", nullptr, nullptr},
        {".", nullptr, nullptr},
        {"1e", nullptr, nullptr},
        {"3,5", nullptr, nullptr},
    };
    for (Finish finish : {Finish::Return, Finish::Tab, Finish::ClickAway})
    {
        for (const TypedNumber& c : cases)
        {
            for (bool integer : {false, true})
            {
                SCOPED_TRACE(std::string(integer ? "Asa" : "knee") + " '" + c.typed + "' then " + finishName(finish));
                ScriptedFields f;
                ZrNodeMatrixLineEdit* field = integer ? f.asa : f.knee;
                const QString before = field->text();
                QSignalSpy sent(field, SIGNAL(nodeMessage(QString, QVariant, bool)));
                field->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 5000));
                field->selectAll();
                const QString typed = QString::fromLatin1(c.typed);
                if (typed.isEmpty())
                    QTest::keyClick(field, Qt::Key_Backspace);
                else
                    QTest::keyClicks(field, typed);
                EXPECT_EQ(field->text(), typed) << "no key is dropped";

                if (finish == Finish::Return)
                    QTest::keyClick(field, Qt::Key_Return);
                else if (finish == Finish::Tab)
                    QTest::keyClick(field, Qt::Key_Tab);
                else
                    QTest::mouseClick(f.elsewhere, Qt::LeftButton);
                if (finish != Finish::Return)
                    EXPECT_TRUE(QTest::qWaitFor([field] { return !field->hasFocus(); }, 5000));

                const char* stored = integer ? c.integerStored : c.doubleStored;
                if (!stored)
                {
                    EXPECT_EQ(sent.count(), 0);
                    EXPECT_EQ(field->text(), before);
                    continue;
                }
                ASSERT_EQ(sent.count(), 1);
                const QVariant value = sent.at(0).at(1);
                if (integer)
                    EXPECT_EQ(value, QVariant(QString::fromLatin1(stored).toInt()));
                else
                    EXPECT_EQ(value, QVariant(QString::fromLatin1(stored).toDouble()));
                // The field shows the typed text, or the number it rounded that to.
                const bool rounded = !integer && QString::fromLatin1(stored).toDouble() != typed.toDouble();
                const QString shown =
                    c.shownInstead ? QString::fromLatin1(c.shownInstead) : rounded ? QString::fromLatin1(stored) : typed;
                EXPECT_EQ(field->text(), shown);
                if (!integer && value.toDouble() == 0.0)
                    EXPECT_FALSE(std::signbit(value.toDouble())) << "a zero has no sign";
            }
        }
    }
}

// An edit runs from the user's first change of the text to its end: stored, refused or left.
TEST(LineEditTyping, AnEditRunsFromTheFirstChangeOfTheTextToItsEnd)
{
    ScriptedFields f;
    ZrNodeMatrixLineEdit* field = f.asa;
    field->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 5000));
    field->display(QVariant(QStringLiteral("800")));
    field->preset(QVariant(QStringLiteral("900")));
    QTest::keyClick(field, Qt::Key_Home);
    EXPECT_FALSE(field->isEditing()) << "shown values and keys that change nothing begin no edit";

    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, QStringLiteral("1"));
    EXPECT_TRUE(field->isEditing());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isEditing()) << "stored";

    QTest::keyClicks(field, QStringLiteral(".5"));
    EXPECT_TRUE(field->isEditing());
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isEditing()) << "refused";
    EXPECT_EQ(field->text(), QStringLiteral("9001"));

    QTest::keyClick(field, Qt::Key_Backspace);
    EXPECT_TRUE(field->isEditing());
    QTest::mouseClick(f.elsewhere, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([field] { return !field->hasFocus(); }, 5000));
    EXPECT_FALSE(field->isEditing()) << "left";
    EXPECT_EQ(field->text(), QStringLiteral("900"));
}

TEST(LineEditFocus, LosingFocusWithATextTheFieldDoesNotTakeShowsItsValueAgain)
{
    Field f;
    f.doubleRange(10, 20, "");
    f.edit->display(QVariant(QStringLiteral("15")));
    QLineEdit other(&f.parent);
    other.setGeometry(10, 60, 100, 20);
    other.show();
    f.edit->setFocus();
    f.edit->selectAll();
    QTest::keyClicks(f.edit, QStringLiteral("5"));
    EXPECT_EQ(f.edit->text(), QStringLiteral("5"));
    other.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(f.edit->text(), QStringLiteral("15"));
    EXPECT_EQ(f.spy->count(), 0);
}

TEST(LineEditUnit, UnitSitsAtTheRightEnd)
{
    Field f;
    f.edit->setUnit(QStringLiteral("  K "));
    EXPECT_TRUE(f.edit->unitLabel()->isHidden());
    f.edit->enableUnit(true);
    QLabel* unit = f.edit->unitLabel();
    EXPECT_EQ(unit->text(), QStringLiteral("K"));
    const int w = QFontMetrics(unit->font()).horizontalAdvance(QStringLiteral("K"));
    EXPECT_EQ(unit->geometry(), QRect(200 - w - 10, 0, w + 10, 24));
    f.edit->resize(300, 30);
    EXPECT_EQ(unit->geometry(), QRect(300 - w - 10, 0, w + 10, 30));
    f.edit->enableUnit(false);
    EXPECT_TRUE(unit->isHidden());
}

TEST(LineEditWheel, FilteredFieldIgnoresTheWheel)
{
    Field f;
    f.intRange(0, 100, "50");
    f.edit->installEventFilter(new Zr::ZrNodeMatrixGlobalWheelEventFilter(f.edit));
    QWheelEvent wheel(QPointF(20, 12), f.edit->mapToGlobal(QPoint(20, 12)), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    EXPECT_TRUE(QApplication::sendEvent(f.edit, &wheel) || true);
    EXPECT_EQ(f.edit->text(), QStringLiteral("50"));
    EXPECT_EQ(f.spy->count(), 0);
    Zr::ZrNodeMatrixGlobalWheelEventFilter filter;
    EXPECT_TRUE(filter.eventFilter(f.edit, &wheel));
    QEvent other(QEvent::Show);
    EXPECT_FALSE(filter.eventFilter(f.edit, &other));
}

// A field whose typed text the program takes in its own way: the taker may show a box, which takes
// the keyboard, and the field's focus-out then finishes the edit once more while the taker runs.
// That finish sends nothing: what the taker sends through the field is all that goes, and a text it
// refuses leaves the field showing its stored value.
TEST(LineEditTaker, WhileTheTakerRunsOnlyWhatItSendsGoes)
{
    for (bool takes : {false, true})
    {
        SCOPED_TRACE(takes ? "taken" : "refused");
        Field f;
        QLineEdit box(&f.parent);
        box.setGeometry(10, 60, 100, 20);
        box.show();
        int calls = 0;
        f.edit->setTypedTextTaker(
            [&](ZrNodeMatrixLineEdit& field, const QString& typed)
            {
                ++calls;
                EXPECT_EQ(typed, QStringLiteral("/typed/table.lut"));
                if (takes)
                {
                    field.preset(QVariant(QStringLiteral("/kept/copy.xml")));
                    field.sendMessage(false);
                }
                box.setFocus();
                QApplication::processEvents();
                EXPECT_FALSE(field.hasFocus());
                return takes;
            });
        f.edit->display(QVariant(QStringLiteral("/kept/table.xml")));
        f.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.edit->hasFocus(); }, 5000));
        f.edit->selectAll();
        QTest::keyClicks(f.edit, QStringLiteral("/typed/table.lut"));
        QTest::keyClick(f.edit, Qt::Key_Return);

        EXPECT_EQ(1, calls);
        EXPECT_FALSE(f.edit->isEditing());
        const QString shown = takes ? QStringLiteral("/kept/copy.xml") : QStringLiteral("/kept/table.xml");
        EXPECT_EQ(f.edit->text(), shown);
        ASSERT_EQ(f.spy->count(), takes ? 1 : 0);
        if (takes)
            EXPECT_EQ(f.spy->at(0).at(1), QVariant(shown));
        // Nothing typed is left over for a later focus loss to send.
        f.spy->clear();
        f.edit->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.edit->hasFocus(); }, 5000));
        box.setFocus();
        QApplication::processEvents();
        for (const QList<QVariant>& sent : *f.spy)
            EXPECT_EQ(sent.at(1), QVariant(shown));
    }
}

namespace
{
struct DroppedText
{
    const char* field;
    const char* dropped;
    // What the field then sends and shows; null: nothing is sent and it shows its value again.
    const char* stored;
};
} // namespace

// A text dropped onto a field that shows a value and does not have the keyboard replaces that value:
// it is stored, or refused, as if it had been typed over the whole field and Return pressed.
TEST(LineEditDrop, ADroppedTextReplacesTheValueShown)
{
    const DroppedText cases[] = {
        {"Asa", "800", "800"},
        {"Asa", "0.5", nullptr},
        {"knee", "0.5", "0.5"},
        {"knee", "2 5", nullptr},
        {"lookLut", "/tables/other.lut", "/tables/other.lut"},
    };
    for (const DroppedText& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " '" + c.dropped + "'");
        ScriptedFields f;
        Zr::ZrNodeMatrixParameterWidget* panel = f.harness.panel(QStringLiteral("tables"), QStringLiteral("Tables"));
        panel->addString(QStringLiteral("lookLut"), QVariant(QRegExp(QStringLiteral(".*"))), 0);
        ZrNodeMatrixLineEdit* path = paneltest::edit(panel, QStringLiteral("lookLut"));
        path->setParent(&f.window);
        path->setGeometry(10, 110, 200, 24);
        path->show();
        path->display(QVariant(QStringLiteral("/tables/stored.lut")));
        const QString name = QString::fromLatin1(c.field);
        ZrNodeMatrixLineEdit* field = name == QLatin1String("Asa")    ? f.asa
                                      : name == QLatin1String("knee") ? f.knee
                                                                      : path;
        const QString before = field->text();
        ASSERT_FALSE(before.isEmpty());
        f.elsewhere->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.elsewhere->hasFocus(); }, 5000));
        QSignalSpy sent(field, SIGNAL(nodeMessage(QString, QVariant, bool)));

        testsupport::dropText(field, QString::fromLatin1(c.dropped));
        EXPECT_FALSE(field->isEditing());
        if (!c.stored)
        {
            EXPECT_EQ(sent.count(), 0);
            EXPECT_EQ(field->text(), before);
            continue;
        }
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.at(0).at(1).toString(), QString::fromLatin1(c.stored));
        EXPECT_EQ(field->text(), QString::fromLatin1(c.stored));
    }
}
