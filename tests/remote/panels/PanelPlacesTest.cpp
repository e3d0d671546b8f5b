// The fields of the side view's panels stand where they stood for one size of the window: after an
// image is loaded, after a client activates a processing (requests over real sockets on
// 127.0.0.1) and after the pages are switched; when the X server resizes the window they follow it,
// and at the first size they are back in their places. Double-clicks aimed at a field while a
// client activates processings land in the field, and the viewer stays on the look.
#include "tests/remote/support/ServiceAtWork.h"

#include "gui/app/ZrcExposureConfirmationDialog.h"
#include "tests/gui/app/support/PanelPlaces.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>

#include <atomic>
#include <utility>

#include <xcb/xcb.h>

using namespace servicetest;
using panelplaces::Places;

namespace
{
::testing::Environment* const serviceEnvironment = ::testing::AddGlobalTestEnvironment(new ServiceEnvironment);

const char* const copyName = "panels/first-start copy";

QWidget& shownWindow()
{
    return window();
}

bool lookPanelsExported()
{
    return panelsOnPages() == lookPanels();
}

int activate(const std::string& name)
{
    const Answer answer = setActiveProcessing(name);
    EXPECT_EQ(SOAP_OK, answer.code) << name << ": " << unescaped(answer.detail);
    EXPECT_TRUE(QTest::qWaitFor(lookPanelsExported, 20000)) << text(panelsOnPages());
    return answer.code;
}

// Loads the image as the colourist does, taking the exposure the question offers.
void loadImage(const QString& path)
{
    windowtest::ModalScript script;
    script.then(
        [](QWidget* modal)
        {
            if (auto* question = windowtest::expectModal<ZrcExposureConfirmationDialog>(modal, "the exposure question"))
                question->yesButton()->click();
        });
    window().loadImageFile(path);
    EXPECT_EQ(0u, script.pending());
    EXPECT_TRUE(script.boxes.isEmpty()) << script.boxes.value(0).detail.toStdString();
}

// The X server gives the window another size, as it does for a client of no window manager.
void resizeByServer(const QSize& size)
{
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const uint32_t values[] = {uint32_t(size.width()), uint32_t(size.height())};
    xcb_configure_window(connection, uint32_t(window().winId()), XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
    xcb_disconnect(connection);
    EXPECT_TRUE(QTest::qWaitFor([size] { return shownWindow().size() == size; }, 20000))
        << shownWindow().width() << "x" << shownWindow().height();
    panelplaces::settle();
}

class PanelPlaces : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_GT(selectFirstJob(), 0);
        ASSERT_EQ(SOAP_OK, activate(firstStartProcessing()));
        ASSERT_EQ(SOAP_OK, setProcessingXml(copyName, ZrFirstStart::processingXml).code);
        if (shownWindow().size() != firstSize)
            resizeByServer(firstSize);
        // As the program lays out a window that has no stored layout.
        window().setInitialZRCLayout();
        panelplaces::settle();
        reference = panelplaces::placesOnPages(window());
        ASSERT_TRUE(reference.contains(QStringLiteral("1:ColorDecisionList.setRgbSlope")));
        ASSERT_TRUE(reference.contains(QStringLiteral("0:PrinterLights.setPrinterPointsRed")));
        ASSERT_TRUE(reference.contains(QStringLiteral("0:Saturation.setSaturationFactor")));
    }

    void TearDown() override
    {
        if (shownWindow().size() != firstSize)
            resizeByServer(firstSize);
        activate(firstStartProcessing());
    }

    const QSize firstSize{1000, 700};
    Places reference;
    testsupport::ScratchDir dir{"remote-panels"};
};

struct Step
{
    const char* name;
    std::function<void(PanelPlaces&)> run;
};

TEST_F(PanelPlaces, FieldsStayInPlaceAfterALoadActivationsAndPageSwitches)
{
    windowtest::writeKivoSequence(dir.path(), "grab_", 100, 101);
    const QString image = QString::fromStdString(dir.file("grab_0100.kvo"));
    const Step steps[] = {
        {"the pages switched", [](PanelPlaces&) {}},
        {"an image loaded", [&](PanelPlaces&) { loadImage(image); }},
        {"another processing activated", [](PanelPlaces&) { activate(copyName); }},
        {"the first processing activated again", [](PanelPlaces&) { activate(firstStartProcessing()); }},
        {"the same processing activated again", [](PanelPlaces&) { activate(firstStartProcessing()); }},
        {"the image loaded again", [&](PanelPlaces&) { loadImage(image); }},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.run(*this);
        panelplaces::settle();
        const Places now = panelplaces::placesOnPages(window());
        EXPECT_TRUE(reference == now) << panelplaces::moved(reference, now);
    }
}

TEST_F(PanelPlaces, FieldsFollowTheWindowThatTheServerResizes)
{
    const QString slope = QStringLiteral("1:ColorDecisionList.setRgbSlope");
    resizeByServer(QSize(1400, 1000));
    const Places larger = panelplaces::placesOnPages(window());
    ASSERT_TRUE(larger.contains(slope));
    // The colour decision panel fills the taller page: its fields stand lower.
    EXPECT_GT(larger.value(slope).y(), reference.value(slope).y());
    EXPECT_FALSE(reference == larger);

    activate(copyName);
    panelplaces::settle();
    const Places activated = panelplaces::placesOnPages(window());
    EXPECT_TRUE(larger == activated) << panelplaces::moved(larger, activated);

    resizeByServer(firstSize);
    const Places back = panelplaces::placesOnPages(window());
    EXPECT_TRUE(reference == back) << panelplaces::moved(reference, back);
}
} // namespace

namespace
{
// The widgets that the presses and double-clicks of the pointer reach first, in order.
class ClickTargets : public QObject
{
public:
    ClickTargets() { qApp->installEventFilter(this); }
    ~ClickTargets() override { qApp->removeEventFilter(this); }

    // An event travels up from the widget under the pointer: the first widget is that one. Each
    // that is not the red field of the moment, by its class and name.
    std::vector<std::string> missed;
    int reached = 0;
    int doubleClicks = 0;

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) && receiver->isWidgetType() &&
            !static_cast<QWidget*>(receiver)->isWindow() &&
            std::make_pair(type, static_cast<QMouseEvent*>(event)->timestamp()) != m_last)
        {
            m_last = std::make_pair(type, static_cast<QMouseEvent*>(event)->timestamp());
            ++reached;
            if (receiver != dynamic_cast<QObject*>(redField()))
                missed.push_back(receiver->metaObject()->className() + (" " + receiver->objectName().toStdString()));
            if (type == QEvent::MouseButtonDblClick)
                ++doubleClicks;
        }
        return false;
    }

private:
    std::pair<QEvent::Type, ulong> m_last{QEvent::None, 0};
};

QString viewedNode()
{
    Zr::ZrNodePort* port = window().viewer()->nodePort();
    return port && port->node() ? port->node()->nodeName() : QString();
}

// A client alternates activations of two processings and stores a row beside them, while the
// colourist double-clicks into the red field, where it stood at first, and types a value: every
// double-click lands in the field, whose panel the activations make anew, and the viewer shows the
// look throughout and at the end. A double-click on the panel behind a field not shown yet would
// show the printer lights' output instead.
TEST_F(PanelPlaces, DoubleClicksAimedAtTheRedFieldLandInItWhileAClientActivates)
{
    windowtest::writeKivoSequence(dir.path(), "grab_", 100, 101);
    loadImage(QString::fromStdString(dir.file("grab_0100.kvo")));
    const QString look = QStringLiteral("ColorDecisionList");
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewedNode() == look; }, 20000)) << viewedNode().toStdString();
    const QRect red = reference.value(QStringLiteral("0:PrinterLights.setPrinterPointsRed"));
    ASSERT_FALSE(red.isEmpty());
    const QPoint aim = red.center();

    QStringList viewed;
    const QMetaObject::Connection watching =
        QObject::connect(window().viewer(), &Zr::ZrViewer::sigNodeConnectionChanged,
                         [&](Zr::ZrNodePort* port)
                         {
                             if (port && port->node())
                                 viewed << port->node()->nodeName();
                         });
    std::atomic<bool> done{false};
    auto client = std::async(std::launch::async,
                             [&]
                             {
                                 for (int round = 0; round < 6; ++round)
                                 {
                                     callService(activating(copyName));
                                     callService(storing("panels/side", ZrFirstStart::processingXml));
                                     callService(activating(firstStartProcessing()));
                                     callService(storing("panels/side", ZrFirstStart::processingXml));
                                 }
                                 done = true;
                             });
    std::vector<std::string> missed;
    int clicks = 0;
    int doubleClicks = 0;
    {
        ClickTargets targets;
        while (!done)
        {
            EXPECT_TRUE(windowtest::activateForTyping(window()));
            QTest::mouseDClick(window().windowHandle(), Qt::LeftButton, Qt::NoModifier, aim);
            QTest::keyClick(window().windowHandle(), char('1' + clicks % 9));
            QTest::keyClick(window().windowHandle(), Qt::Key_Return);
            ++clicks;
            // About as often as a person types a value.
            QTest::qWait(100);
        }
        doubleClicks = targets.doubleClicks;
        missed = targets.missed;
    }
    client.get();
    panelplaces::settle();
    QObject::disconnect(watching);

    EXPECT_GT(doubleClicks, 0) << clicks << " double-clicks";
    std::string missedText;
    for (const std::string& each : missed)
        missedText += each + "; ";
    EXPECT_TRUE(missed.empty()) << missed.size() << " presses of " << clicks << " double-clicks reached " << missedText;
    EXPECT_EQ(look, viewedNode());
    EXPECT_EQ(QStringList(), viewed.filter(QRegularExpression(QStringLiteral("^(?!ColorDecisionList$)"))))
        << viewed.join(QLatin1Char(' ')).toStdString();
    // No printer points for what follows.
    if (QLineEdit* field = redField())
        windowtest::typeIntoField(window(), field, QStringLiteral("0"));
}
} // namespace
