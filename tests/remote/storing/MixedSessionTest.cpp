// A client keeps replacing and activating processings while a colourist types into the printer
// lights: every stored row agrees with itself (a channel and its triplet alike), and after the
// last activation the viewer shows that processing's frame in its view mode. Over real sockets on
// 127.0.0.1 against the real main window and its SQLite file.
#include "tests/remote/support/ServiceAtWork.h"

#include "gui/engine/ZrTripletParameters.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QElapsedTimer>
#include <QStyleHints>
#include <QWindow>

#include <algorithm>

using namespace servicetest;

namespace
{
// What a row says of the printer lights, and whether its channels and its triplet agree.
struct PrinterLightsRow
{
    std::string red, green, blue, triplet;
    bool agrees() const
    {
        double values[3];
        if (!Zr::ZrTripletParameters::parse(QString::fromStdString(triplet), values))
            return red.empty() && green.empty() && blue.empty();
        const std::string channels[3] = {red, green, blue};
        for (int i = 0; i < 3; ++i)
        {
            if (channels[i].empty() || QString::number(values[i], 'f', 6).toStdString() != channels[i])
                return false;
        }
        return true;
    }
    std::string text() const { return "red " + red + " green " + green + " blue " + blue + " triplet '" + triplet + "'"; }
};

PrinterLightsRow printerLightsOf(const QString& xml)
{
    std::map<std::string, std::string> values = graphValues(xml);
    return PrinterLightsRow{values["PrinterLights/setPrinterPointsRed"], values["PrinterLights/setPrinterPointsGreen"],
                            values["PrinterLights/setPrinterPointsBlue"],
                            values["PrinterLights/setPrinterPointsTriplet"]};
}

// Presses and releases the left button at the window's point as the window system does, stamped
// with the time: two clicks close in time and place make a double click, wherever each lands.
void clickAt(const QPoint& local, int afterMs = 0)
{
    static QElapsedTimer clock;
    static ulong last = 0;
    if (!clock.isValid())
        clock.start();
    // Far beyond the stamps of the test library's own clicks, and never going back.
    last = std::max(last + afterMs, static_cast<ulong>(clock.elapsed()) + 100000000ul);
    QWindow* handle = window().windowHandle();
    const QPointF global = handle->mapToGlobal(local);
    qt_handleMouseEvent(handle, local, global, Qt::LeftButton, Qt::LeftButton, QEvent::MouseButtonPress,
                        Qt::NoModifier, static_cast<int>(last));
    qt_handleMouseEvent(handle, local, global, Qt::NoButton, Qt::LeftButton, QEvent::MouseButtonRelease,
                        Qt::NoModifier, static_cast<int>(last + 1));
    QApplication::processEvents();
}

void clickAt(QWidget* widget, int afterMs = 0)
{
    clickAt(widget->mapTo(&window(), widget->rect().center()), afterMs);
}

// Types a digit and Return into the red field of the panel shown now, as a person does between
// the client's calls.
void typeIntoRed(int digit)
{
    QLineEdit* red = redField();
    if (!red || !red->isVisible())
        return;
    QApplication::setActiveWindow(&window());
    clickAt(red);
    red = redField();
    if (!red)
        return;
    red->setFocus(Qt::MouseFocusReason);
    red->selectAll();
    QTest::keyClick(window().windowHandle(), static_cast<char>('0' + digit));
    QTest::keyClick(window().windowHandle(), Qt::Key_Return);
}
} // namespace

TEST(MixedSession, RowsAgreeWithThemselvesAndTheViewerKeepsTheLook)
{
    ASSERT_GT(selectFirstJob(), 0);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    const int firstStart = window().imagePump()->currentProcessingId();
    ASSERT_GT(firstStart, 0);
    testsupport::ScratchDir dir("mixed-session");
    loadImage(writeClip(dir, "mixed.dpx", "0.5,0.25,0.125", 8));
    const std::string xml = storedBytes(firstStart);
    ASSERT_EQ(SOAP_OK, setProcessingXml("mixed/copy", xml).code);
    ASSERT_EQ(SOAP_OK, setProcessingXml("mixed/third", xml).code);
    const int copy = processingKey("/mixed/copy");
    const int third = processingKey("/mixed/third");
    ASSERT_GT(copy, 0);
    ASSERT_GT(third, 0);

    std::atomic<bool> stop{false};
    std::atomic<int> failed{0};
    const std::string first = firstStartProcessing();
    auto client = std::async(std::launch::async,
                             [&]
                             {
                                 for (int round = 0; round < 100 && !stop; ++round)
                                 {
                                     for (const auto& call : {activating("mixed/copy"), storing("mixed/third", xml),
                                                              activating(first), storing("mixed/third", xml)})
                                     {
                                         if (callService(call).code != SOAP_OK)
                                             ++failed;
                                     }
                                 }
                             });
    int digit = 1;
    auto next = Clock::now();
    while (client.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
    {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (Clock::now() >= next)
        {
            typeIntoRed(digit);
            digit = digit % 9 + 1;
            // A person clicking at this pace now and then makes two clicks a double click.
            next = Clock::now() + std::chrono::milliseconds(digit % 3 == 0 ? 250 : 400);
        }
    }
    client.get();
    EXPECT_EQ(0, failed.load());
    QTest::qWait(500);

    // The last call activated first-start, a processing with a frame: it shows with look.
    EXPECT_EQ(firstStart, window().imagePump()->currentProcessingId());
    EXPECT_EQ("Look", window().viewModeText().toStdString());
    Zr::ZrNodePort* viewed = window().viewer()->nodePort();
    ASSERT_TRUE(viewed);
    EXPECT_EQ("ColorDecisionListZRC", viewed->node()->nodeType().toStdString());

    // What the field shows is what the engine renders and the library holds.
    QLineEdit* red = redField();
    ASSERT_TRUE(red);
    const double engineRed = window()
                                 .imagePump()
                                 ->getNodeParameter(QStringLiteral("PrinterLights"), QStringLiteral("PrinterLights"),
                                                    QStringLiteral("setPrinterPointsRed"))
                                 .toDouble();
    const PrinterLightsRow held = printerLightsOf(window().jobEditor()->processingModel()->getIpXml(firstStart));
    EXPECT_DOUBLE_EQ(red->text().toDouble(), engineRed);
    EXPECT_EQ(QString::number(engineRed, 'f', 6).toStdString(), held.red);

    closeAskingNothing();
    for (int key : {firstStart, copy, third})
    {
        const PrinterLightsRow row = printerLightsOf(storedProcessing(key));
        EXPECT_TRUE(row.agrees()) << "processing " << key << ": " << row.text();
    }
}

// Two quick clicks, the first into a field and the second just beside it on its panel, are no
// double click on the panel: the viewer keeps the look. Two on the panel itself view its node.
TEST(MixedSession, AClickIntoAFieldAndOneBesideItLeaveTheViewerOnTheLook)
{
    ASSERT_GT(selectFirstJob(), 0);
    ASSERT_EQ(SOAP_OK, setActiveProcessing(firstStartProcessing()).code);
    testsupport::ScratchDir dir("field-and-panel");
    loadImage(writeClip(dir, "beside.dpx", "0.5,0.25,0.125", 8));
    QApplication::setActiveWindow(&window());
    auto viewedType = []
    {
        Zr::ZrNodePort* viewed = window().viewer()->nodePort();
        return viewed ? viewed->node()->nodeType().toStdString() : std::string("(none)");
    };
    ASSERT_EQ("ColorDecisionListZRC", viewedType());
    const std::string title = window().topPanel()->title().toStdString();

    QLineEdit* red = redField();
    ASSERT_TRUE(red);
    const QPoint onField = red->mapTo(&window(), QPoint(red->width() / 2, red->height() - 1));
    QPoint beside;
    for (int dy = 1; dy < QGuiApplication::styleHints()->mouseDoubleClickDistance() && beside.isNull(); ++dy)
    {
        const QPoint candidate = onField + QPoint(0, dy);
        if (!qobject_cast<QLineEdit*>(window().childAt(candidate)))
            beside = candidate;
    }
    ASSERT_FALSE(beside.isNull()) << "no panel point within a double click's reach below the field";

    clickAt(onField);
    clickAt(beside, 100);
    QTest::qWait(200);
    EXPECT_EQ("ColorDecisionListZRC", viewedType());
    EXPECT_EQ("Look", window().viewModeText().toStdString());
    EXPECT_EQ(title, window().topPanel()->title().toStdString());

    // A double click on the panel toggles its node's viewing, as before.
    clickAt(beside, 1000);
    clickAt(beside, 100);
    QTest::qWait(200);
    EXPECT_EQ("PrinterLights", viewedType());
    window().slotPreviewEndNode();
    EXPECT_EQ("ColorDecisionListZRC", viewedType());
    // The loaded image is stored now, not by the next test's close.
    closeAskingNothing();
}
