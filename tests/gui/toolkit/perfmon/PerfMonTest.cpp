/*
 * Follows measured values from PerformanceSensor objects, registered with a PerformanceMonitor, to
 * the graphs of PerfMonWidget and the check boxes of PerfMonDialog. A sensor made with true as its
 * last argument notifies its graph through posted events; one made with false is polled, by the
 * dialog's timer or by a direct sensorUpdate(). A sensor records values only while a graph has
 * activated it. Sensors may be set, made and destroyed in other threads, so the tests join the
 * thread and then call deliver() before they look at the widgets. A graph's history holds 120
 * values, the newest at index 119.
 */
#include "foundation/PerformanceSensor/PerformanceMonitor.h"
#include "foundation/PerformanceSensor/PerformanceSensor.h"
#include "gui/toolkit/PerfMonDialog.h"
#include "gui/toolkit/PerfMonWidget.h"
#include "tests/gui/toolkit/ToolkitTestApp.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

TOOLKIT_TEST_ENVIRONMENT();

namespace
{
// Runs the event loop while it waits, so timers fire and the dialog can poll its sensors.
bool waitFor(const std::function<bool()>& predicate, int ms = 5000)
{
    return QTest::qWaitFor(predicate, ms);
}

// Widgets learn of sensor changes only when the posted events are handled, so this must run
// between a change and the check of its effect.
void deliver()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Puts the text together from the graph's accessors in the order minimum, newest value, maximum;
// it does not read what the widget paints.
QString readout(Zr::PerfMonWidget& graph)
{
    return QStringLiteral("min/cur/max: %1/%2/%3")
        .arg(graph.minimum(), 0, 'f', 2)
        .arg(graph.history().at(119), 0, 'f', 2)
        .arg(graph.maximum(), 0, 'f', 2);
}

class PerfMonTest : public ::testing::Test
{
protected:
    void SetUp() override { toolkittest::clearSettings(); }
    // Belongs to the fixture, so each test has a fresh monitor that outlives the sensors and
    // widgets local to the test body.
    PerformanceMonitor monitor;
};
} // namespace

TEST_F(PerfMonTest, NewGraphIsFlatAndActivatesItsSensor)
{
    PerformanceSensor sensor("frames", &monitor, true);
    sensor.setValue(5); // not activated: not recorded
    EXPECT_EQ(sensor.value(), 0.0);
    Zr::PerfMonWidget graph(&sensor);
    EXPECT_EQ(graph.name(), QStringLiteral("frames"));
    EXPECT_EQ(graph.windowTitle(), QStringLiteral("frames"));
    EXPECT_EQ(graph.minimumSize(), QSize(250, 150));
    EXPECT_TRUE(graph.hasMouseTracking());
    EXPECT_FALSE(graph.timedUpdate());
    EXPECT_EQ(graph.history(), QVector<double>(120, 0.0));
    EXPECT_EQ(readout(graph), QStringLiteral("min/cur/max: 0.00/0.00/0.00"));
    sensor.setValue(7);
    EXPECT_EQ(sensor.value(), 7.0);
    // Releasing ends the recording, so the 9 set next is dropped and the sensor keeps its 7.
    graph.releaseSensor();
    sensor.setValue(9);
    EXPECT_EQ(sensor.value(), 7.0);
}

TEST_F(PerfMonTest, SignallingSensorUpdatesThroughPostedEvents)
{
    PerformanceSensor sensor("rate", &monitor, true);
    Zr::PerfMonWidget graph(&sensor);
    std::thread worker(
        [&sensor]()
        {
            for (double v : {3.0, 5.0, 4.0})
                sensor.setValue(v);
        });
    // All three values are set before any event is handled. The graph thus takes in 4 three times,
    // at indexes 117 to 119, and never sees 3 or 5, so the maximum is 4.
    worker.join();
    deliver();
    // Each event reads the current value; all three events came after the last set.
    EXPECT_EQ(graph.history().at(119), 4.0);
    EXPECT_EQ(graph.history().at(118), 4.0);
    EXPECT_EQ(graph.history().at(116), 0.0);
    EXPECT_EQ(graph.maximum(), 4.0);
}

// Without notification each setValue() needs a sensorUpdate() to reach the graph. The maximum is 0
// although all three values are negative.
TEST_F(PerfMonTest, MinimumAndMaximumCoverTheOlderValuesAndZero)
{
    PerformanceSensor sensor("neg", &monitor, false);
    Zr::PerfMonWidget graph(&sensor);
    EXPECT_TRUE(graph.timedUpdate());
    EXPECT_FALSE(graph.hasMouseTracking());
    for (double v : {-2.0, -5.0, -1.0})
    {
        sensor.setValue(v);
        graph.sensorUpdate();
    }
    EXPECT_EQ(graph.maximum(), 0.0);
    EXPECT_EQ(graph.minimum(), -5.0);
    EXPECT_EQ(readout(graph), QStringLiteral("min/cur/max: -5.00/-1.00/0.00"));

    sensor.setValue(100);
    graph.sensorUpdate();
    EXPECT_EQ(graph.history().at(119), 100.0);
    // The newest value does not count for the scale yet: 100 sits at index 119 and the maximum is
    // still 0. The next update moves it to index 118, and only then does the maximum become 100.
    EXPECT_EQ(graph.maximum(), 0.0);
    sensor.setValue(1);
    graph.sensorUpdate();
    EXPECT_EQ(graph.maximum(), 100.0);

    // Painting with these values (including one above the scale) works.
    graph.resize(300, 200);
    // Grabbing renders the widget without showing it, so the paint code runs here.
    EXPECT_FALSE(graph.grab().isNull());
}

TEST_F(PerfMonTest, ToolTipShowsTheValueUnderTheMouseWithinTheGraph)
{
    PerformanceSensor sensor("tips", &monitor, true);
    Zr::PerfMonWidget graph(&sensor);
    graph.resize(250, 150);
    graph.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&graph));
    sensor.setValue(12.345);
    deliver();
    // Five pixels are left free on each side; at a width of 250 each of the 120 values gets (250 -
    // 10) / 120 = 2 pixels.
    const double step = (graph.width() - 10) / 120.0;

    auto moveTo = [&graph](int x)
    {
        // A tip from the previous position must be gone first, or it would be taken for the answer
        // to this move.
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([]() { return !QToolTip::isVisible(); }, 2000));
        // Sent straight to the widget, so the test does not depend on where the real pointer is.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, 50), graph.mapToGlobal(QPoint(x, 50)), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&graph, &move);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    // At a step of 2 this is x = 243, the place of the newest value, shown with two decimals.
    // Index 10 below still holds a starting zero.
    EXPECT_EQ(moveTo(5 + static_cast<int>(119 * step)), QStringLiteral("12.35"));
    EXPECT_EQ(moveTo(5 + static_cast<int>(10 * step)), QStringLiteral("0.00"));
    EXPECT_EQ(moveTo(graph.width() - 1), QString()); // rounds to index 120
    EXPECT_EQ(moveTo(0), QString());                 // left of the graph area
    graph.hide();
}

TEST_F(PerfMonTest, DialogChecksAddAndRemoveGraphs)
{
    PerformanceSensor a("alpha", &monitor, true);
    PerformanceSensor b("beta", &monitor, false);
    Zr::PerfMonDialog dialog(&monitor);
    EXPECT_TRUE(dialog.title().endsWith(QStringLiteral(" (Performance Monitor)")));
    ASSERT_EQ(dialog.checkBoxes()->buttons().size(), 2);
    // Button ids are the positions of the sensors, and graphs() uses the same positions, with null
    // where no graph is shown.
    EXPECT_EQ(dialog.checkBoxes()->button(1)->text(), QStringLiteral("beta"));
    EXPECT_FALSE(dialog.checkBoxes()->exclusive());
    EXPECT_EQ(dialog.graphs(), (QVector<Zr::PerfMonWidget*>{nullptr, nullptr}));

    dialog.checkBoxes()->button(1)->click();
    ASSERT_NE(dialog.graphs().at(1), nullptr);
    EXPECT_EQ(dialog.graphLayout()->count(), 1);
    b.setValue(6);
    // The dialog's timer polls the polled sensor.
    Zr::PerfMonWidget* graph = dialog.graphs().at(1);
    ASSERT_TRUE(waitFor([graph]() { return graph->history().at(119) == 6.0; }, 3000));

    dialog.checkBoxes()->button(1)->click();
    EXPECT_EQ(dialog.graphs().at(1), nullptr);
    EXPECT_EQ(dialog.graphLayout()->count(), 0);
    b.setValue(8); // released: not recorded any more
    EXPECT_EQ(b.value(), 6.0);

    // Checking the box again makes a new graph with a flat history; the 6 seen earlier does not
    // come back.
    dialog.checkBoxes()->button(1)->click();
    ASSERT_NE(dialog.graphs().at(1), nullptr);
    EXPECT_EQ(dialog.graphs().at(1)->history(), QVector<double>(120, 0.0));
}

TEST_F(PerfMonTest, SensorsComingAndGoing)
{
    // Held by pointers so that each sensor can be destroyed at a chosen moment while the dialog is
    // open.
    auto first = std::make_unique<PerformanceSensor>("first", &monitor, true);
    auto second = std::make_unique<PerformanceSensor>("second", &monitor, true);
    Zr::PerfMonDialog dialog(&monitor);
    dialog.checkBoxes()->button(0)->click();
    dialog.checkBoxes()->button(1)->click();
    ASSERT_NE(dialog.graphs().at(0), nullptr);

    // A sensor made in a worker thread shows up as a new box.
    std::unique_ptr<PerformanceSensor> third;
    // The thread is finished when this line ends, but the dialog gets its new box only through
    // deliver().
    std::thread([&]() { third.reset(new PerformanceSensor("third", &monitor, true)); }).join();
    deliver();
    ASSERT_EQ(dialog.checkBoxes()->buttons().size(), 3);
    EXPECT_EQ(dialog.checkBoxes()->button(2)->text(), QStringLiteral("third"));
    EXPECT_FALSE(dialog.checkBoxes()->button(2)->isChecked());

    // The first sensor goes: index 0 is now "second", whose graph went with the rename; the box
    // keeps its check mark.
    first->setValue(1); // pending event to a graph whose sensor is about to go
    std::thread([&]() { first.reset(); }).join();
    deliver();
    ASSERT_EQ(dialog.checkBoxes()->buttons().size(), 2);
    EXPECT_EQ(dialog.checkBoxes()->button(0)->text(), QStringLiteral("second"));
    EXPECT_TRUE(dialog.checkBoxes()->button(0)->isChecked());
    EXPECT_EQ(dialog.graphs().at(0), nullptr);
    EXPECT_EQ(dialog.checkBoxLayout()->count(), 2);
    // Mark and graph are out of step here: the click clears the mark and yet adds a graph, since
    // position 0 had none.
    dialog.checkBoxes()->button(0)->click();
    EXPECT_FALSE(dialog.checkBoxes()->button(0)->isChecked());
    ASSERT_NE(dialog.graphs().at(0), nullptr);
    EXPECT_EQ(dialog.graphs().at(0)->name(), QStringLiteral("second"));

    std::thread(
        [&]()
        {
            second.reset();
            third.reset();
        })
        .join();
    // Both sensors left before any event was handled, so the dialog has to catch up with two
    // removals in one go.
    deliver();
    EXPECT_TRUE(dialog.checkBoxes()->buttons().isEmpty());
    EXPECT_TRUE(dialog.graphs().isEmpty());
    EXPECT_EQ(dialog.graphLayout()->count(), 0);
}

// Three threads set values while graphs, dialogs and short-lived sensors come and go. No values
// are compared; the test passes if it reaches its end without a crash or hang.
TEST_F(PerfMonTest, WorkersSettingValuesWhileGraphsComeAndGo)
{
    PerformanceSensor busy("busy", &monitor, true);
    PerformanceSensor polled("polled", &monitor, false);
    std::atomic<bool> stop{false};
    std::vector<std::thread> workers;
    // t is captured by value because the loop changes it while the threads are already running;
    // the rest is shared by reference and has to outlive the join below.
    for (int t = 0; t < 3; ++t)
        workers.emplace_back(
            [&, t]()
            {
                double v = t;
                // Measuring threads set values at a rate the interface can take (every event is
                // delivered on its own), not in a tight loop.
                while (!stop)
                {
                    std::this_thread::sleep_for(std::chrono::microseconds(300));
                    busy.setValue(v += 1);
                    polled.setValue(v);
                    if (t == 0)
                    {
                        // Sensors registering and leaving while the dialog watches.
                        PerformanceSensor transient("transient", &monitor, true);
                        // The sensor is destroyed right after this, so its notifications may still
                        // be waiting when it is gone.
                        transient.setValue(v);
                    }
                }
            });
    auto dialog = std::make_unique<Zr::PerfMonDialog>(&monitor);
    for (int round = 0; round < 40; ++round)
    {
        auto graph = std::make_unique<Zr::PerfMonWidget>(&busy);
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Destroys the graph while the workers go on setting the sensor it was watching.
        graph.reset();
        // button() returns null for an id that does not exist, so the click is skipped if there is
        // no such box.
        if (QAbstractButton* box = dialog->checkBoxes()->button(round % 2))
            box->click();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Happens in rounds 9, 19, 29 and 39. The new dialog is built before reset() deletes the
        // old one, so for a moment two watch the same monitor.
        if (round % 10 == 9)
            dialog.reset(new Zr::PerfMonDialog(&monitor));
    }
    // The last dialog goes while the workers are still running, which covers closing it under
    // load.
    dialog.reset();
    // Must come before the joins, because the workers loop until they see it.
    stop = true;
    for (std::thread& w : workers)
        w.join();
    // Handles events still queued from the workers, after the widgets they were meant for are
    // gone.
    deliver();
    SUCCEED();
}
