// A remote activation rebuilds the panels while a colourist types into one of them: the keyboard
// stays with the field of the same node and parameter, or, when the new processing has none, goes
// where typed letters switch nothing. Keys are typed into the window as the window system hands
// them over, right after the request's answer.
#include "tests/remote/support/ServiceAtWork.h"

#include <QPointer>
#include <QSignalSpy>

#include <vector>

using namespace servicetest;

namespace
{
const char* const saturationOnlyXml =
    "<ip><ipgraph version=\"1.0\"><node id=\"Saturation\" type=\"SaturationMatrix\" version=\"1.0.0.0\"/>"
    "</ipgraph><ipgui version=\"1.0\"><Node name=\"Saturation\" type=\"SaturationMatrix\" col=\"0\" "
    "row=\"0\" col_extent=\"1\" row_extent=\"1\"><Export view=\"default\" row=\"0\" col=\"0\"/></Node>"
    "</ipgui></ip>";

QLineEdit* printerLightsRed()
{
    Zr::ZrNode* node = window().nodeMatrixEditor()->scene()->node(QStringLiteral("PrinterLights"));
    if (!node || !node->parameterWidget())
        return nullptr;
    return dynamic_cast<QLineEdit*>(node->parameterWidget()->childWidget(QStringLiteral("setPrinterPointsRed")));
}

double engineRed()
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("PrinterLights"), QStringLiteral("PrinterLights"),
                           QStringLiteral("setPrinterPointsRed"))
        .toDouble();
}

// Clicks into the field of the active window and selects its text, as before typing a new value,
// or puts the cursor at its end.
void clickInto(QLineEdit* field, bool selected = true)
{
    QApplication::setActiveWindow(&window());
    window().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window(), 10000));
    QTest::mouseClick(field, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 10000));
    // The click is handled whole before the text is selected.
    QApplication::processEvents();
    if (selected)
        field->selectAll();
    else
        field->end(false);
    QApplication::processEvents();
    ASSERT_EQ(selected ? field->text() : QString(), field->selectedText());
}

// Typed into the window: the window system's way, through the focus and the shortcuts.
void type(const QString& keys)
{
    for (const QChar key : keys)
        QTest::keyClick(window().windowHandle(), key.toLatin1());
}

void pressReturn()
{
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
}

std::string focusName()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? std::string(focus->metaObject()->className()) + " " + focus->objectName().toStdString()
                 : std::string("(none)");
}

int activate(const std::string& name)
{
    const Answer answer = setActiveProcessing(name);
    EXPECT_EQ(SOAP_OK, answer.code) << name << ": " << unescaped(answer.detail);
    return answer.code;
}

struct SameFieldCase
{
    const char* name;
    const char* activate; // nullptr: the first-start processing again
    bool selected;        // the field's text selected, else the cursor at its end
    const char* typed;
    const char* text; // the field's text then
    double red;
};

void PrintTo(const SameFieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyboardAfterActivation : public ::testing::TestWithParam<SameFieldCase>
{
protected:
    void SetUp() override
    {
        ASSERT_GT(selectFirstJob(), 0);
        ASSERT_EQ(SOAP_OK, activate(firstStartProcessing()));
        ASSERT_TRUE(QTest::qWaitFor([] { return printerLightsRed() != nullptr; }, 10000));
        windowtest::typeIntoField(window(), printerLightsRed(), QStringLiteral("1"));
    }

    void TearDown() override
    {
        // No printer points and the first-start processing for the tests that follow.
        activate(firstStartProcessing());
        if (QLineEdit* red = printerLightsRed())
            windowtest::typeIntoField(window(), red, QStringLiteral("0"));
        window().nodeMatrixEditor()->setFocus();
    }
};

TEST_P(KeyboardAfterActivation, TheFieldOfTheSameNodeAndParameterKeepsTheKeyboard)
{
    const SameFieldCase& c = GetParam();
    if (c.activate)
        ASSERT_EQ(SOAP_OK, setProcessingXml(c.activate, ZrFirstStart::processingXml).code);
    QLineEdit* before = printerLightsRed();
    ASSERT_EQ("1", before->text().toStdString());
    clickInto(before, c.selected);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(SOAP_OK, activate(c.activate ? c.activate : firstStartProcessing()));
    type(QString::fromLatin1(c.typed));
    pressReturn();

    QLineEdit* after = printerLightsRed();
    ASSERT_TRUE(after);
    EXPECT_TRUE(after->hasFocus()) << "the keyboard is with " << focusName();
    EXPECT_EQ(c.text, after->text().toStdString());
    EXPECT_DOUBLE_EQ(c.red, engineRed());
}

INSTANTIATE_TEST_SUITE_P(Activations, KeyboardAfterActivation,
                         ::testing::Values(SameFieldCase{"SameProcessing", nullptr, true, "5", "5", 5},
                                           SameFieldCase{"SameProcessingCursorAtTheEnd", nullptr, false, "2", "12", 12},
                                           SameFieldCase{"AnotherWithThePanel", "remote/keys first-start copy", true,
                                                         "6", "6", 6}),
                         [](const ::testing::TestParamInfo<SameFieldCase>& info)
                         { return std::string(info.param.name); });

using KeyboardAfterActivationWithoutThePanel = KeyboardAfterActivation;

TEST_F(KeyboardAfterActivationWithoutThePanel, TypedLettersSwitchNothing)
{
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/keys saturation only", saturationOnlyXml).code);
    QSignalSpy vexil(window().previewStartButton(), &KivoPushButton::clicked);
    QSignalSpy rec709(window().previewEndNoLookButton(), &KivoPushButton::clicked);
    QSignalSpy look(window().previewEndButton(), &KivoPushButton::clicked);
    const QString mode = window().viewModeText();
    clickInto(printerLightsRed());
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_EQ(SOAP_OK, activate("remote/keys saturation only"));
    type(QStringLiteral("d"));
    type(QStringLiteral("s"));
    type(QStringLiteral("f"));
    pressReturn();
    QApplication::processEvents();

    EXPECT_EQ(0, vexil.count()) << "the keyboard is with " << focusName();
    EXPECT_EQ(0, rec709.count());
    EXPECT_EQ(0, look.count());
    EXPECT_EQ(mode, window().viewModeText());
    QWidget* focus = QApplication::focusWidget();
    EXPECT_FALSE(qobject_cast<QAbstractButton*>(focus)) << "the keyboard is with " << focusName();

    // A click elsewhere gives the keys their shortcuts back.
    QTest::mouseClick(window().viewer(), Qt::LeftButton);
    window().viewer()->setFocus(Qt::MouseFocusReason);
    type(QStringLiteral("d"));
    EXPECT_EQ(1, rec709.count()) << "the keyboard is with " << focusName();
}

// Tab and Shift+Tab lead the keyboard out of that place, as out of any field: each to a widget of
// its own, without a click.
TEST_F(KeyboardAfterActivationWithoutThePanel, TabAndShiftTabLeadTheKeyboardOn)
{
    ASSERT_EQ(SOAP_OK, setProcessingXml("remote/keys saturation only", saturationOnlyXml).code);
    struct Case
    {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    std::vector<QPointer<QWidget>> reached;
    for (const Case& c :
         {Case{"Tab", Qt::Key_Tab, Qt::NoModifier}, Case{"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier}})
    {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(SOAP_OK, activate(firstStartProcessing()));
        ASSERT_TRUE(QTest::qWaitFor([] { return printerLightsRed() != nullptr; }, 10000));
        clickInto(printerLightsRed());
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(SOAP_OK, activate("remote/keys saturation only"));
        QPointer<QWidget> parked = QApplication::focusWidget();
        ASSERT_TRUE(parked);
        ASSERT_EQ(QStringLiteral("ZrNodeMatrixKeyboardParking"), parked->objectName());

        QTest::keyClick(window().windowHandle(), c.key, c.modifiers);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        EXPECT_NE(parked.data(), focus) << "the keyboard is with " << focusName();
        EXPECT_TRUE(focus->focusPolicy() & Qt::TabFocus) << "the keyboard is with " << focusName();
        reached.push_back(focus);
    }
    EXPECT_NE(reached[0].data(), reached[1].data()) << "both lead to " << focusName();
}
} // namespace
