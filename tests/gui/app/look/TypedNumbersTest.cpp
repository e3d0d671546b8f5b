// Single numbers typed into the real window's panels on a fresh profile: a field shows what was
// typed, and Return, Tab, a click away (on the side view's empty area too) or the quit stores it
// only as a number the field takes. Anything else stores nothing: the field shows the stored value again
// and the job database's row stays byte for byte.
#include "gui/nodematrix/ZrNodeMatrixParameterWidget.h"
#include "tests/gui/app/support/ProfileAtWork.h"

#include <QRegularExpressionMatch>

#include <ostream>

namespace typednumbers
{
using namespace profiletest;

// As the shipped scripts declare them: doubles with six decimals, an integer.
const PanelField Speed{"ToneMapCurveV3", "ToneMapCurve", "nominalSpeed"};
const PanelField Knee{"ToneMapCurveV3", "ToneMapCurve", "knee"};
const PanelField Set00{"SaturationMatrix", "Saturation", "set00"};
const PanelField Asa{"ToneMapCurveV3", "ToneMapCurve", "Asa"};

// A point of the side view where nothing would take the keyboard on a click: a panel's frame
// outside its scroll area and controls. The widget there is returned with the point.
QWidget* emptyPlaceOfTheSideView(QPoint* at)
{
    QWidget* side = window().sideView();
    for (int y = 0; y < side->height(); y += 3)
    {
        for (int x = 0; x < side->width(); x += 3)
        {
            QWidget* there = side->childAt(x, y);
            if (!qobject_cast<Zr::ZrNodeMatrixParameterWidget*>(there))
                continue;
            bool takesFocus = false;
            for (QWidget* w = there; w && !w->isWindow(); w = w->parentWidget())
                takesFocus = takesFocus || (w->focusPolicy() & Qt::ClickFocus);
            if (takesFocus)
                continue;
            *at = there->mapFrom(side, QPoint(x, y));
            return there;
        }
    }
    return nullptr;
}

enum class Finish
{
    Return,
    Tab,
    ClickOnTheSideView,
    Quit
};

struct Typing
{
    PanelField field;
    const char* text;
    Finish finish;
    // The number stored, as the field then shows it; null: nothing is stored.
    const char* stored;
    const char* name;
};

void PrintTo(const Typing& typing, std::ostream* out)
{
    *out << typing.name;
}

class TypedNumbersTest : public ProfileTest, public ::testing::WithParamInterface<Typing>
{
};

TEST_P(TypedNumbersTest, AreStoredAsTypedOrNotAtAll)
{
    const Typing& typing = GetParam();
    const int key = window().imagePump()->currentProcessingId();
    window().jobEditor()->processingModel()->saveProcessing(key);
    const std::string row = storedRow(key);
    // A field may show a value the row does not hold yet (knee): a refused text must not add it.
    if (typing.stored)
        ASSERT_TRUE(storedParameter(row, typing.field).hasMatch()) << row;
    QLineEdit* field = parameterField(typing.field);
    ASSERT_TRUE(field) << typing.field.parameter;
    const QString before = field->text();
    const QVariant heldBefore = heldValue(typing.field);
    ASSERT_TRUE(heldBefore.isValid());

    const QString text = QString::fromLatin1(typing.text);
    windowtest::typeOverField(window(), field, text);
    EXPECT_EQ(text, field->text()) << "no keystroke is dropped";
    if (typing.finish == Finish::Return)
    {
        QTest::keyClick(field, Qt::Key_Return);
    }
    else if (typing.finish == Finish::Tab)
    {
        QTest::keyClick(field, Qt::Key_Tab);
    }
    else if (typing.finish == Finish::ClickOnTheSideView)
    {
        QPoint at;
        QWidget* empty = emptyPlaceOfTheSideView(&at);
        ASSERT_TRUE(empty) << "the side view has no empty place";
        QTest::mouseClick(empty, Qt::LeftButton, Qt::NoModifier, at);
    }
    const QString shown = typing.stored ? QString::fromLatin1(typing.stored) : before;
    if (typing.finish != Finish::Quit)
    {
        if (typing.finish != Finish::Return)
            EXPECT_TRUE(QTest::qWaitFor([field] { return !field->hasFocus(); }, 10000)) << "the edit did not end";
        EXPECT_TRUE(QTest::qWaitFor([&] { return field->text() == shown; }, 10000))
            << "shows '" << field->text().toStdString() << "'";
        if (typing.stored)
        {
            EXPECT_TRUE(QTest::qWaitFor([&] { return heldValue(typing.field).toDouble() == shown.toDouble(); }, 10000))
                << "the engine holds " << heldValue(typing.field).toString().toStdString();
        }
        else
        {
            EXPECT_EQ(heldBefore, heldValue(typing.field));
        }
    }

    quit(Quit::Close);
    const std::string after = storedRow(key);
    if (!typing.stored)
    {
        EXPECT_EQ(row, after);
        return;
    }
    const QRegularExpressionMatch now = storedParameter(after, typing.field);
    ASSERT_TRUE(now.hasMatch()) << after;
    EXPECT_EQ(shown.toDouble(), now.captured(1).toDouble()) << now.captured(1).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, TypedNumbersTest,
    ::testing::Values(Typing{Speed, "0.123456789012345678", Finish::Return, "0.123457", "DoubleRoundedToItsDecimals"},
                      Typing{Speed, "+1.5", Finish::ClickOnTheSideView, "+1.5", "DoubleWithASignThenAClickAside"},
                      Typing{Speed, "1 2", Finish::Tab, nullptr, "DoubleOfTwoNumbersThenTab"},
                      Typing{Speed, "", Finish::Tab, nullptr, "EmptyDoubleThenTab"},
                      Typing{Knee, "2 5", Finish::Return, nullptr, "KneeOfTwoNumbers"},
                      Typing{Set00, "2 5", Finish::Return, nullptr, "MatrixEntryOfTwoNumbers"},
                      Typing{Set00, "1e400", Finish::Return, nullptr, "MatrixEntryBeyondAnyDouble"},
                      Typing{Asa, "0.5", Finish::Return, nullptr, "IntegerWithAFraction"},
                      Typing{Asa, "+1.5", Finish::Tab, nullptr, "IntegerWithASignAndAFractionThenTab"},
                      Typing{Asa, "0.123456789012345678", Finish::Return, nullptr, "IntegerOfManyDecimals"},
                      Typing{Asa, "-", Finish::ClickOnTheSideView, nullptr, "IntegerOfASignThenAClickAside"},
                      Typing{Asa, "+800", Finish::ClickOnTheSideView, "+800", "IntegerWithASignThenAClickAside"},
                      // A quit ends an edit still open as a click away does.
                      Typing{Speed, "0.5", Finish::Quit, "0.5", "DoubleThenTheQuit"},
                      Typing{Asa, "1 2", Finish::Quit, nullptr, "IntegerOfTwoNumbersThenTheQuit"}),
    [](const ::testing::TestParamInfo<Typing>& info) { return std::string(info.param.name); });
} // namespace typednumbers
