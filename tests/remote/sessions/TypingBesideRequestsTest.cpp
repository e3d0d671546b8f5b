// A value typed into a panel's field is stored as typed while a client's requests arrive between
// the keystrokes: a request that would refresh the panels or raise a box waits until the edit has
// ended, and a client's box is answered by no key pressed as it came up. Keys go to the real
// window as the window system hands them over, requests over real sockets on 127.0.0.1, and the
// rows are read back from the SQLite file. Escape takes a typed value back and a drop is stored or
// refused at once: neither leaves an edit holding the requests.
#include "tests/remote/support/ServiceAtWork.h"

#include "gui/nodematrix/ZrNodeMatrixLineEdit.h"
#include "gui/toolkit/KivoFieldEdit.h"
#include "tests/support/TextDrop.h"

#include <QGuiApplication>
#include <QWindow>

using namespace servicetest;

namespace typing
{
const char* const current = "typing/current";

// A parameter of a node of the look graph, and its field.
struct Parameter
{
    const char* type;
    const char* node;
    const char* name;
};

QLineEdit* panelField(const Parameter& parameter)
{
    Zr::ZrNode* node = window().nodeMatrixEditor()->scene()->node(QString::fromLatin1(parameter.node));
    if (!node || !node->parameterWidget())
        return nullptr;
    return dynamic_cast<QLineEdit*>(node->parameterWidget()->childWidget(QString::fromLatin1(parameter.name)));
}

QLineEdit* printerLightsField(const char* parameter)
{
    return panelField(Parameter{"PrinterLights", "PrinterLights", parameter});
}

QString heldValue(const Parameter& parameter)
{
    return window()
        .imagePump()
        ->getNodeParameter(QString::fromLatin1(parameter.type), QString::fromLatin1(parameter.node),
                           QString::fromLatin1(parameter.name))
        .toString();
}

double engineValue(const char* parameter)
{
    return window()
        .imagePump()
        ->getNodeParameter(QStringLiteral("PrinterLights"), QStringLiteral("PrinterLights"),
                           QString::fromLatin1(parameter))
        .toDouble();
}

std::string storedValue(int key, const std::string& nodeAndParameter)
{
    return graphValues(storedProcessing(key))[nodeAndParameter];
}

// Keys as the window system hands them over: to the window that has the keyboard.
QWindow* keyboardWindow()
{
    QWindow* focus = QGuiApplication::focusWindow();
    return focus ? focus : window().windowHandle();
}

void type(const char* keys)
{
    for (const char* key = keys; *key; ++key)
        QTest::keyClick(keyboardWindow(), *key);
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(keyboardWindow(), key, modifiers);
}

// Clicks into the field of the active window, as before typing into it.
void clickInto(QLineEdit* field)
{
    ASSERT_TRUE(field);
    ASSERT_TRUE(windowtest::activateForTyping(window()));
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([field] { return field->hasFocus(); }, 10000));
    QApplication::processEvents();
}

std::function<int(soap*, Answer&)> clientBox()
{
    return [](soap* c, Answer& a)
    {
        ns__showMessageBoxResponse r;
        r.buttonPressed = -1;
        const int code =
            soap_call_ns__showMessageBox(c, endpoint().c_str(), nullptr, "t", "Overwrite the reel?", "Yes", "No", r);
        a.value = r.buttonPressed;
        return code;
    };
}

// Answers the client's box with No once it takes answers, from inside the box's own loop.
class AnswersNo
{
public:
    AnswersNo()
        : m_answerer(
              [this](QMessageBox* box)
              {
                  if (box->windowTitle() != QStringLiteral("t"))
                      return false;
                  QAbstractButton* no = buttonOf(box, QMessageBox::RejectRole);
                  if (no && !answered)
                  {
                      answered = true;
                      no->click();
                  }
                  return true;
              })
    {
    }
    bool answered = false;

private:
    BoxAnswerer m_answerer;
};

// What the field sent when the user ended the edit, whether the client's request was still waiting
// then, and whether a box was on the screen.
struct Commit
{
    double value;
    int waitingRequests;
    bool boxShown;
};

class Commits
{
public:
    explicit Commits(QLineEdit* field)
    {
        auto* edit = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(field);
        EXPECT_TRUE(edit);
        if (edit)
            m_connection = QObject::connect(
                edit, &Zr::ZrNodeMatrixLineEdit::nodeMessage,
                [this](const QString&, const QVariant& value, bool) {
                    sent.push_back(Commit{value.toDouble(), service().waitingRequests(), !openBoxes().isEmpty()});
                });
    }
    ~Commits() { QObject::disconnect(m_connection); }
    std::string text() const
    {
        std::string out;
        for (const Commit& commit : sent)
            out += QString::number(commit.value).toStdString() + (commit.waitingRequests ? " (request waiting)" : "") +
                   (commit.boxShown ? " (box shown)" : "") + "; ";
        return out;
    }
    std::vector<Commit> sent;

private:
    QMetaObject::Connection m_connection;
};

// A copy of first-start is current, so that what the tests type stays out of first-start.
class TypingBesideRequests : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(selectFirstJob(), 0);
        ASSERT_EQ(SOAP_OK, setProcessingXml(current, ZrFirstStart::processingXml).code);
        const Answer active = setActiveProcessing(current);
        ASSERT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
        key = processingKey(std::string("/") + current);
        ASSERT_GT(key, 0);
        ASSERT_EQ(key, window().imagePump()->currentProcessingId());
        ASSERT_TRUE(QTest::qWaitFor([] { return printerLightsField("setPrinterPointsRed") != nullptr; }, 10000));
    }

    void TearDown() override
    {
        // Whatever a failed test left typed ends here, and first-start is current again.
        window().nodeMatrixEditor()->setFocus();
        const Answer active = setActiveProcessing(firstStartProcessing());
        EXPECT_EQ(SOAP_OK, active.code) << unescaped(active.detail);
    }

    int key = 0;
};

struct BetweenKeystrokes
{
    const char* name;
    std::function<int(soap*, Answer&)> (*request)();
    // The red printer points the field, the engine and the row hold at the end.
    double red;
    const char* asa;
};

void PrintTo(const BetweenKeystrokes& c, std::ostream* out)
{
    *out << c.name;
}

std::function<int(soap*, Answer&)> activatingCurrent()
{
    return activating(current);
}

std::function<int(soap*, Answer&)> replacingCurrent()
{
    std::string xml = ZrFirstStart::processingXml;
    const std::string asa = "name=\"Asa\" value=\"1600\"";
    xml.replace(xml.find(asa), asa.size(), "name=\"Asa\" value=\"800\"");
    return storing(current, xml);
}

class TypingBetweenKeystrokes : public TypingBesideRequests, public ::testing::WithParamInterface<BetweenKeystrokes>
{
};

// Ctrl+A, "1", the client's request, ".25", Return: 1.25 leaves the field as typed, the request
// runs after it. An activation then shows the stored 1.25; a replacement shows the client's values.
TEST_P(TypingBetweenKeystrokes, TheRequestWaitsUntilTheTypedValueIsStored)
{
    const BetweenKeystrokes& c = GetParam();
    QPointer<QLineEdit> red = printerLightsField("setPrinterPointsRed");
    clickInto(red);
    ASSERT_FALSE(HasFatalFailure());
    Commits commits(red);
    press(Qt::Key_A, Qt::ControlModifier);
    type("1");
    ASSERT_EQ("1", red->text().toStdString());

    HeldRequest request;
    request.send(c.request());
    EXPECT_TRUE(request.waited);
    EXPECT_FALSE(request.answered);
    type(".25");
    EXPECT_TRUE(red && red->text() == QStringLiteral("1.25")) << (red ? red->text().toStdString() : "(gone)");
    EXPECT_TRUE(red && red->hasFocus());
    EXPECT_FALSE(ready(request.answer));
    press(Qt::Key_Return);

    const Answer answer = request.take();
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    // Sent once as typed while the request waited; a focus lost afterwards may send it again.
    ASSERT_FALSE(commits.sent.empty());
    EXPECT_EQ(1, commits.sent[0].waitingRequests) << commits.text();
    for (const Commit& commit : commits.sent)
        EXPECT_DOUBLE_EQ(1.25, commit.value) << commits.text();

    QLineEdit* after = printerLightsField("setPrinterPointsRed");
    ASSERT_TRUE(after);
    EXPECT_DOUBLE_EQ(c.red, after->text().toDouble()) << after->text().toStdString();
    EXPECT_DOUBLE_EQ(c.red, engineValue("setPrinterPointsRed"));
    closeAskingNothing();
    EXPECT_EQ(QString::number(c.red, 'f', 6).toStdString(), storedValue(key, "PrinterLights/setPrinterPointsRed"));
    EXPECT_EQ(c.asa, storedValue(key, "ToneMapCurve/Asa"));
}

INSTANTIATE_TEST_SUITE_P(Requests, TypingBetweenKeystrokes,
                         ::testing::Values(BetweenKeystrokes{"Activation", &activatingCurrent, 1.25, "1600"},
                                           BetweenKeystrokes{"Replacement", &replacingCurrent, 0.0, "800"}),
                         [](const ::testing::TestParamInfo<BetweenKeystrokes>& info)
                         { return std::string(info.param.name); });

// "3", the client's box, "4", Return: 34 is stored, and the box comes up only then, answered by
// the user's choice, not by that Return.
TEST_F(TypingBesideRequests, AClientsBoxWaitsUntilTheTypedValueIsStored)
{
    LingeringModals lingering;
    AnswersNo no;
    QPointer<QLineEdit> green = printerLightsField("setPrinterPointsGreen");
    clickInto(green);
    ASSERT_FALSE(HasFatalFailure());
    Commits commits(green);
    press(Qt::Key_A, Qt::ControlModifier);
    type("3");

    HeldRequest box;
    box.send(clientBox());
    EXPECT_TRUE(box.waited);
    EXPECT_FALSE(box.answered);
    EXPECT_TRUE(openBoxes().isEmpty());
    type("4");
    press(Qt::Key_Return);
    EXPECT_TRUE(green && green->text() == QStringLiteral("34")) << (green ? green->text().toStdString() : "(gone)");
    // Sent once as typed while the box waited; the box taking the keyboard may send it again.
    EXPECT_FALSE(commits.sent.empty());
    if (!commits.sent.empty())
    {
        EXPECT_EQ(1, commits.sent[0].waitingRequests) << commits.text();
        EXPECT_FALSE(commits.sent[0].boxShown) << commits.text();
    }
    for (const Commit& commit : commits.sent)
        EXPECT_DOUBLE_EQ(34, commit.value) << commits.text();

    const Answer answer = box.take();
    EXPECT_TRUE(no.answered) << "the box never came up";
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_EQ(1, answer.value);
    EXPECT_DOUBLE_EQ(34, engineValue("setPrinterPointsGreen"));
    closeAskingNothing();
    EXPECT_EQ("34.000000", storedValue(key, "PrinterLights/setPrinterPointsGreen"));
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
}

// Presses a key into a client's box right after it has come up, before anyone could read it.
class KeyAsTheBoxComesUp : public QObject
{
public:
    KeyAsTheBoxComesUp() { QCoreApplication::instance()->installEventFilter(this); }
    ~KeyAsTheBoxComesUp() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (event->type() != QEvent::Show || !box || box->windowTitle() != QStringLiteral("t") || pressed)
            return false;
        pressed = true;
        QPointer<QMessageBox> shown = box;
        QTimer::singleShot(0, this,
                           [this, shown]
                           {
                               if (!shown)
                                   return;
                               QAbstractButton* no = buttonOf(shown, QMessageBox::RejectRole);
                               buttonsAliveThen = no && no->isEnabled();
                               QTest::keyClick(shown->windowHandle(), Qt::Key_Return);
                               QTest::keyClick(shown->windowHandle(), Qt::Key_4);
                               upAfterwards = shown && shown->isVisible();
                               done = true;
                           });
        return false;
    }

    bool pressed = false;
    bool done = false;
    bool buttonsAliveThen = true;
    bool upAfterwards = false;
};

// A Return pressed as the box comes up, meant for a field, answers nothing; once the box's buttons
// are alive, the user's choice answers it.
TEST_F(TypingBesideRequests, AKeyPressedAsTheBoxComesUpAnswersNothing)
{
    LingeringModals lingering;
    KeyAsTheBoxComesUp key;
    AnswersNo no;
    std::future<Answer> asked = askLater(clientBox());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ready(asked); }, 60000));
    const Answer answer = asked.get();
    EXPECT_TRUE(key.done) << "the box never came up";
    EXPECT_FALSE(key.buttonsAliveThen) << "the buttons took clicks at once";
    EXPECT_TRUE(key.upAfterwards) << "the key answered the box";
    EXPECT_TRUE(no.answered);
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_EQ(1, answer.value);
    EXPECT_TRUE(lingering.closed.isEmpty()) << lingering.closed.join(' ').toStdString();
}

// A click into a field alone holds no request; a value typed and left there holds them until the
// request limit answers busy naming the field, and the field keeps what was typed.
TEST_F(TypingBesideRequests, AnEditLeftUnfinishedIsNamedInTheBusyAnswer)
{
    RequestLimit limit(2);
    clickInto(printerLightsField("setPrinterPointsRed"));
    ASSERT_FALSE(HasFatalFailure());
    const Answer focused = setActiveProcessing(current);
    EXPECT_EQ(SOAP_OK, focused.code) << unescaped(focused.detail);

    QPointer<QLineEdit> red = printerLightsField("setPrinterPointsRed");
    ASSERT_TRUE(red);
    ASSERT_TRUE(QTest::qWaitFor([&] { return red->hasFocus(); }, 10000));
    press(Qt::Key_A, Qt::ControlModifier);
    type("7");
    const Answer held = setActiveProcessing(current);
    EXPECT_EQ(SOAP_SVR_FAULT, held.code);
    EXPECT_EQ("busy: field 'setPrinterPointsRed' is being edited.", unescaped(held.detail));
    ASSERT_TRUE(red);
    EXPECT_EQ("7", red->text().toStdString());
    EXPECT_TRUE(red->hasFocus());

    press(Qt::Key_Return);
    EXPECT_DOUBLE_EQ(7, engineValue("setPrinterPointsRed"));
    const Answer later = setActiveProcessing(current);
    EXPECT_EQ(SOAP_OK, later.code) << unescaped(later.detail);
    EXPECT_EQ(0, service().waitingRequests());
    closeAskingNothing();
    EXPECT_EQ("7.000000", storedValue(key, "PrinterLights/setPrinterPointsRed"));
}
// A double, an integer and a triplet field, and a text typed into it that its node would take.
struct TypedAndTakenBack
{
    const char* name;
    Parameter parameter;
    const char* typed;
};

void PrintTo(const TypedAndTakenBack& c, std::ostream* out)
{
    *out << c.name;
}

class EscapeInAField : public TypingBesideRequests, public ::testing::WithParamInterface<TypedAndTakenBack>
{
};

// Every value a field sends, as text.
class SentTexts
{
public:
    explicit SentTexts(QLineEdit* field)
    {
        if (auto* edit = dynamic_cast<Zr::ZrNodeMatrixLineEdit*>(field))
            m_connection = QObject::connect(edit, &Zr::ZrNodeMatrixLineEdit::nodeMessage,
                                            [this](const QString&, const QVariant& value, bool)
                                            { texts << value.toString(); });
    }
    ~SentTexts() { QObject::disconnect(m_connection); }
    QStringList texts;

private:
    QMetaObject::Connection m_connection;
};

// Typed, a client's request waiting, then Escape: the field shows the stored value again, the edit
// has ended so the request runs, and nothing typed is stored, not by the next click either.
TEST_P(EscapeInAField, TakesTheTypedValueBackAndEndsTheEdit)
{
    const TypedAndTakenBack& c = GetParam();
    const std::string storedName = std::string(c.parameter.node) + "/" + c.parameter.name;
    const std::string storedBefore = storedValue(key, storedName);
    const QString heldBefore = heldValue(c.parameter);
    QPointer<QLineEdit> field = panelField(c.parameter);
    ASSERT_TRUE(field);
    const QString shown = field->text();
    clickInto(field);
    ASSERT_FALSE(HasFatalFailure());
    SentTexts sent(field);
    press(Qt::Key_A, Qt::ControlModifier);
    type(c.typed);
    ASSERT_EQ(c.typed, field->text().toStdString());

    HeldRequest request;
    request.send(activatingCurrent());
    EXPECT_TRUE(request.waited);
    EXPECT_FALSE(request.answered);
    press(Qt::Key_Escape);
    EXPECT_FALSE(KivoFieldEdit::anyInProgress()) << KivoFieldEdit::fieldName().toStdString();
    // The activation that ran then may have built the panel anew.
    if (field)
        EXPECT_EQ(shown, field->text());

    const Answer answer = request.take();
    EXPECT_EQ(SOAP_OK, answer.code) << unescaped(answer.detail);
    EXPECT_EQ(0, service().waitingRequests());

    // The next click goes into another field.
    clickInto(printerLightsField(c.parameter.name == std::string("setPrinterPointsBlue") ? "setPrinterPointsRed"
                                                                                         : "setPrinterPointsBlue"));
    ASSERT_FALSE(HasFatalFailure());
    window().nodeMatrixEditor()->setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(sent.texts.contains(QString::fromLatin1(c.typed))) << sent.texts.join('|').toStdString();
    EXPECT_EQ(heldBefore, heldValue(c.parameter));
    QLineEdit* after = panelField(c.parameter);
    ASSERT_TRUE(after);
    EXPECT_EQ(shown, after->text());
    closeAskingNothing();
    EXPECT_EQ(storedBefore, storedValue(key, storedName));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, EscapeInAField,
    ::testing::Values(
        TypedAndTakenBack{"Double", {"PrinterLights", "PrinterLights", "setPrinterPointsRed"}, "3.25"},
        TypedAndTakenBack{"Integer", {"ToneMapCurveV3", "ToneMapCurve", "Asa"}, "6250"},
        TypedAndTakenBack{"Triplet", {"PrinterLights", "PrinterLights", "setPrinterPointsTriplet"}, "0.5 0.5 0.5"}),
    [](const ::testing::TestParamInfo<TypedAndTakenBack>& info) { return std::string(info.param.name); });

// A text dropped onto the end of a field that shows "2" and does not have the keyboard: it replaces
// the "2".
struct Dropped
{
    const char* name;
    Parameter parameter;
    const char* text;
    // What the engine then holds; refused when false.
    bool stored;
    double value;
};

void PrintTo(const Dropped& c, std::ostream* out)
{
    *out << c.name;
}

class DropOnAField : public TypingBesideRequests, public ::testing::WithParamInterface<Dropped>
{
};

// The drop is stored or refused at once, as Return would do it: no edit is left going on, so the
// next activation runs at once, and the field shows the value its node holds.
TEST_P(DropOnAField, IsStoredOrRefusedAtOnce)
{
    const Dropped& c = GetParam();
    const std::string storedName = std::string(c.parameter.node) + "/" + c.parameter.name;
    QPointer<QLineEdit> field = panelField(c.parameter);
    clickInto(field);
    ASSERT_FALSE(HasFatalFailure());
    press(Qt::Key_A, Qt::ControlModifier);
    type("2");
    press(Qt::Key_Return);
    // The keyboard goes to another field, with nothing typed there.
    clickInto(printerLightsField("setPrinterPointsBlue"));
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(field);
    ASSERT_EQ("2", field->text().toStdString());
    ASSERT_FALSE(field->hasFocus());
    ASSERT_DOUBLE_EQ(2, heldValue(c.parameter).toDouble());
    SentTexts sent(field);

    testsupport::dropText(field, QString::fromLatin1(c.text));
    EXPECT_FALSE(KivoFieldEdit::anyInProgress()) << KivoFieldEdit::fieldName().toStdString();
    EXPECT_FALSE(field->hasFocus());
    const double held = c.stored ? c.value : 2;
    EXPECT_EQ(c.stored ? 1 : 0, sent.texts.size()) << sent.texts.join('|').toStdString();
    EXPECT_DOUBLE_EQ(held, heldValue(c.parameter).toDouble());
    EXPECT_DOUBLE_EQ(held, field->text().toDouble()) << field->text().toStdString();

    const Answer activated = setActiveProcessing(current);
    EXPECT_EQ(SOAP_OK, activated.code) << unescaped(activated.detail);
    EXPECT_EQ(0, service().waitingRequests());
    closeAskingNothing();
    EXPECT_DOUBLE_EQ(held, QString::fromStdString(storedValue(key, storedName)).toDouble())
        << storedValue(key, storedName);
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropOnAField,
    ::testing::Values(Dropped{"ANumber", {"PrinterLights", "PrinterLights", "setPrinterPointsRed"}, "5", true, 5},
                      Dropped{"AFileName",
                              {"PrinterLights", "PrinterLights", "setPrinterPointsRed"},
                              "file:///tmp/frame.0001.dpx",
                              false,
                              0},
                      Dropped{"AFractionOntoAnInteger", {"ToneMapCurveV3", "ToneMapCurve", "Asa"}, ".5", false, 0},
                      Dropped{"DigitsOfAnInteger", {"ToneMapCurveV3", "ToneMapCurve", "Asa"}, "50", true, 50}),
    [](const ::testing::TestParamInfo<Dropped>& info) { return std::string(info.param.name); });
} // namespace typing
