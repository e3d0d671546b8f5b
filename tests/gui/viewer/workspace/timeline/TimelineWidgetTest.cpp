// The timeline widget family under the test display: playhead, timescale, sequence bars and
// sequences, driven with QTest and checked through signals and grabbed images.

#include "gui/viewer/timeline/Sequence.h"
#include "gui/viewer/timeline/SequenceBar.h"
#include "gui/viewer/timeline/Timeline.h"

#include "tests/gui/viewer/workspace/support/WorkspaceTestEnvironment.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Kivo::Timeline;

namespace
{
// A shown timeline of the given width with one bar above the scale.
struct ShownTimeline
{
    // The frame count is set last, once the fixed width is in force and pending events have run.
    // The two give the scale the tests count on: 40 frames over 400 pixels are 10 pixels per
    // frame.
    explicit ShownTimeline(int width, long frames)
        : timeline(new Timeline(workspacetest::app())), bar(new SequenceBar(timeline.get()))
    {
        timeline->create();
        bar->create();
        timeline->boxLayout()->insertWidget(0, bar);
        timeline->setFixedWidth(width);
        timeline->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(timeline.get()));
        QApplication::processEvents();
        timeline->aspect()->setFrameCount(frames);
    }
    // Emptying the bar here, before the members are destroyed, lets the sequences go while the
    // timeline and its aspect still exist. Removing a sequence updates the aspect's frame count,
    // so the order matters.
    ~ShownTimeline() { bar->clear(); }
    Aspect& aspect() { return *timeline->aspect(); }
    Playhead& playhead() { return *timeline->playhead(); }
    Timescale& scale() { return *timeline->timescale(); }
    std::unique_ptr<Timeline> timeline;
    // Not owned here: the bar is a child widget in the timeline's layout and goes with it. It is
    // declared after the timeline because its initializer uses that pointer.
    SequenceBar* bar;
};

void sendMouse(QWidget* widget, QEvent::Type type, QPoint position, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event, so a release leaves its own out. Moves are sent
    // with NoButton, and the drag test therefore relies on the press the scale has seen.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, position, widget->mapToGlobal(position), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

bool sameColor(QRgb pixel, const QColor& color)
{
    return qRed(pixel) == color.red() && qGreen(pixel) == color.green() && qBlue(pixel) == color.blue();
}
} // namespace

// The second argument of setPosition moves the playhead silently, the third reports a position
// even if it has not changed. With 100 frames the range is 0 to 99, so 150 is stored as 99, and
// the signal carries the stored value.
TEST(TimelinePlayhead, SetPositionClampsAndSignals)
{
    ShownTimeline shown(400, 100);
    QSignalSpy moved(&shown.playhead(), &Playhead::positionChanged);
    const struct
    {
        long frame;
        long stored;
    } cases[] = {{150, 99}, {-20, 0}, {42, 42}};
    for (const auto& c : cases)
    {
        shown.playhead().setPosition(c.frame, false, false);
        EXPECT_EQ(shown.playhead().position(), c.stored);
        ASSERT_FALSE(moved.isEmpty());
        // takeLast removes one report. If a move emitted twice, the extra one would stay in the
        // spy and fail the emptiness check after the loop.
        EXPECT_EQ(moved.takeLast().at(0).value<long>(), c.stored);
    }
    shown.playhead().setPosition(42, false, false);
    EXPECT_TRUE(moved.isEmpty());
    shown.playhead().setPosition(42, false, true);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).value<long>(), 42);

    shown.playhead().setPosition(50, true, false);
    EXPECT_EQ(shown.playhead().position(), 50);
    EXPECT_TRUE(moved.isEmpty());

    // While signals are off, moves are stored but not reported. Enabling them compares the
    // position with the one passed in and reports once if they differ: 60 and 61 collapse into one
    // signal for 61, and passing 61 gives none.
    shown.playhead().disableSignals();
    EXPECT_TRUE(shown.playhead().signalsDisabled());
    shown.playhead().setPosition(60, false, false);
    shown.playhead().setPosition(61, false, false);
    EXPECT_TRUE(moved.isEmpty());
    shown.playhead().enableSignals(50);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).value<long>(), 61);
    shown.playhead().disableSignals();
    shown.playhead().enableSignals(61);
    EXPECT_TRUE(moved.isEmpty());
}

TEST(TimelinePlayhead, PagingAndLockToCenterExcludeEachOther)
{
    ShownTimeline shown(100, 1000);
    Playhead& head = shown.playhead();
    head.enableLockToCenter(true);
    EXPECT_TRUE(head.lockedToCenter());
    head.enablePaging(true);
    EXPECT_TRUE(head.isPaging());
    EXPECT_FALSE(head.lockedToCenter());
    head.enableLockToCenter(true);
    EXPECT_FALSE(head.isPaging());
    head.enableLockToCenter(false);

    // 1 frame per pixel: 100 visible frames; paging keeps the playhead in view
    shown.aspect().setViewZoom(1.0);
    head.enablePaging(true);
    head.setPagingOffset(5);
    // Frame 150 is right of the view 0 to 99, so the page turns until the playhead stands 5 frames
    // from the left edge: 150 - 5 = 145.
    head.setPosition(150, false, false);
    EXPECT_EQ(shown.aspect().getViewFrameOffset(), 145);
    // Frame 100 is left of the view that starts at 145. Paging backwards puts the playhead 5
    // frames from the right edge: the view becomes 6 to 105, which also holds frame 50, so the
    // next move leaves it alone.
    head.setPosition(100, false, false);
    EXPECT_EQ(shown.aspect().getViewFrameOffset(), 6);
    head.setPosition(50, false, false);
    EXPECT_EQ(shown.aspect().getViewFrameOffset(), 6);
    head.enablePaging(false);
    head.setPosition(900, false, false);
    EXPECT_EQ(shown.aspect().getViewFrameOffset(), 6);
}

// A point of -1 means unset. Passing true asks for the point relative to the start frame 10: out
// point 30 gives 20, while in point 5 lies before the start and gives -1 although it is stored. A
// negative value clears the point.
TEST(TimelineTimescale, InAndOutPoints)
{
    ShownTimeline shown(400, 100);
    Timescale& scale = shown.scale();
    EXPECT_EQ(scale.getIn(), -1);
    EXPECT_EQ(scale.getOut(), -1);
    shown.aspect().setStartFrame(10);
    scale.setIn(5);
    EXPECT_EQ(scale.getIn(false), 5);
    EXPECT_EQ(scale.getIn(true), -1);
    scale.setOut(30);
    EXPECT_EQ(scale.getOut(true), 20);
    scale.setIn(-4);
    EXPECT_EQ(scale.getIn(), -1);
}

TEST(TimelineTimescale, DragMovesThePlayhead)
{
    ShownTimeline shown(400, 40);
    Timescale& scale = shown.scale();
    QSignalSpy moved(&shown.playhead(), &Playhead::positionChanged);
    QSignalSpy pressed(&scale, &Timescale::mousePressed);
    QSignalSpy released(&scale, &Timescale::mouseReleased);

    // 10 pixels per frame: x 125 is frame 12
    sendMouse(&scale, QEvent::MouseButtonPress, QPoint(125, 10), Qt::RightButton);
    EXPECT_TRUE(moved.isEmpty());
    EXPECT_TRUE(pressed.isEmpty());
    EXPECT_FALSE(scale.dragging());
    sendMouse(&scale, QEvent::MouseButtonRelease, QPoint(125, 10), Qt::RightButton);

    // A press maps x to a frame by truncation, 125 / 10 = 12. The move to 128 is still frame 12
    // and reports nothing; 395 is frame 39, the last one.
    sendMouse(&scale, QEvent::MouseButtonPress, QPoint(125, 10), Qt::LeftButton);
    EXPECT_TRUE(scale.dragging());
    EXPECT_EQ(pressed.count(), 1);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).value<long>(), 12);
    sendMouse(&scale, QEvent::MouseMove, QPoint(128, 10), Qt::NoButton);
    EXPECT_TRUE(moved.isEmpty());
    sendMouse(&scale, QEvent::MouseMove, QPoint(395, 10), Qt::NoButton);
    ASSERT_EQ(moved.count(), 1);
    EXPECT_EQ(moved.takeFirst().at(0).value<long>(), 39);
    sendMouse(&scale, QEvent::MouseButtonRelease, QPoint(395, 10), Qt::LeftButton);
    EXPECT_FALSE(scale.dragging());
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(shown.playhead().position(), 39);

    scale.setPlayheadMovingEnabled(false);
    EXPECT_FALSE(scale.playheadMovingEnabled());
    sendMouse(&scale, QEvent::MouseButtonPress, QPoint(25, 10), Qt::LeftButton);
    EXPECT_TRUE(moved.isEmpty());
    sendMouse(&scale, QEvent::MouseButtonRelease, QPoint(25, 10), Qt::LeftButton);
}

TEST(TimelineTimescale, TicksAtTenPixelsPerFrame)
{
    ShownTimeline shown(400, 40);
    ASSERT_DOUBLE_EQ(shown.aspect().getFramesPerPixel(), 0.1);
    std::vector<Timescale::Tick> ticks;
    std::vector<Timescale::Label> labels;
    Timescale::layoutTicks(shown.aspect(), 400, QFontMetrics(shown.timeline->getPixelFont()), ticks, labels);
    ASSERT_EQ(ticks.size(), 41u);
    for (size_t i = 0; i < 40; ++i)
    {
        // Each tick sits in the middle of its frame's 10 pixels: frame 0 at 5, frame 20 at 205,
        // frame 39 at 395. The 41st tick closes the scale at the right edge.
        EXPECT_EQ(ticks[i].x, 5 + 10 * static_cast<int>(i)) << i;
        EXPECT_EQ(ticks[i].major, i % 20 == 0) << i;
    }
    EXPECT_EQ(ticks[40].x, 399);
    EXPECT_TRUE(ticks[40].major);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].text, "0");
    EXPECT_EQ(labels[1].text, "20");
    // the last tick's label is the frame at the right edge
    EXPECT_EQ(labels[2].text, "40");

    // the scale as drawn: major ticks 7 pixels high, minor ones 4, nothing between them
    shown.scale().resize(400, 24);
    const QImage image = workspacetest::grabImage(shown.scale());
    const QColor line = shown.scale().lineColor();
    const QColor background = shown.scale().backgroundColor();
    // x 205 is the major tick of frame 20, x 215 the minor tick of frame 21. Row 5 is still inside
    // a major tick but below a minor one; x 210 and 220 fall between ticks.
    EXPECT_TRUE(sameColor(image.pixel(205, 5), line));
    EXPECT_TRUE(sameColor(image.pixel(215, 2), line));
    EXPECT_TRUE(sameColor(image.pixel(215, 5), background));
    EXPECT_TRUE(sameColor(image.pixel(210, 2), background));
    EXPECT_TRUE(sameColor(image.pixel(220, 1), background));
}

TEST(TimelineTimescale, OverlappingLabelsAreLeftOut)
{
    // 410 pixels for 41 frames keep 10 pixels per frame, but now frame 40 exists and is major at x
    // 405. The closing tick at 409 is 4 pixels further, too close for a label of its own.
    ShownTimeline shown(410, 41);
    std::vector<Timescale::Tick> ticks;
    std::vector<Timescale::Label> labels;
    Timescale::layoutTicks(shown.aspect(), 410, QFontMetrics(shown.timeline->getPixelFont()), ticks, labels);
    // majors at 5, 205 and 405, the last tick at the right edge: its label would overlap "40"
    ASSERT_EQ(ticks.size(), 42u);
    EXPECT_EQ(ticks[41].x, 409);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[2].text, "40");

    // 2 pixels per frame or fewer: a tick every 2 pixels
    ShownTimeline dense(400, 1000);
    // 1000 frames over 400 pixels are 2.5 frames per pixel. The vectors still hold the previous
    // layout with its 10-pixel spacing, so finding 2 also shows that layoutTicks replaces their
    // content.
    Timescale::layoutTicks(dense.aspect(), 400, QFontMetrics(dense.timeline->getPixelFont()), ticks, labels);
    ASSERT_GE(ticks.size(), 3u);
    EXPECT_EQ(ticks[1].x - ticks[0].x, 2);
    EXPECT_EQ(ticks[2].x - ticks[1].x, 2);
}

TEST(TimelineTimescale, PlayheadLabelOutsideTheView)
{
    ShownTimeline shown(400, 1000);
    // One frame per pixel from offset 500 shows frames 500 to 899, so frame 10 lies left of the
    // view, 999 right of it and 700 at about x 200.
    shown.aspect().setViewZoom(1.0);
    shown.aspect().setViewFrameOffset(500);
    shown.scale().resize(400, 24);
    shown.playhead().setBackgroundColor(QColor("#BF1616"));
    shown.playhead().setPosition(10, true, false);
    QImage image = workspacetest::grabImage(shown.scale());
    // alpha 150 over the scale: a reddish box at the left edge, not the full colour
    const QRgb left = image.pixel(2, 12);
    // The blend is checked by its tint, not by an exact value. At alpha 150 of 255, the box
    // colour's red-green difference of 191 - 22 = 169 shrinks to about 99 over a grey, still well
    // above 40.
    EXPECT_GT(qRed(left), qGreen(left) + 40);
    EXPECT_FALSE(sameColor(left, QColor("#BF1616")));

    shown.playhead().setPosition(999, true, false);
    image = workspacetest::grabImage(shown.scale());
    const QRgb right = image.pixel(390, 12);
    EXPECT_GT(qRed(right), qGreen(right) + 40);
    // inside the view the box has the full colour
    shown.playhead().setPosition(700, true, false);
    image = workspacetest::grabImage(shown.scale());
    EXPECT_TRUE(sameColor(image.pixel(158, 12), QColor("#BF1616")));
}

TEST(TimelineSequence, CreateOrdersTheRange)
{
    ShownTimeline shown(400, 100);
    Sequence* sequence = new Sequence(shown.bar);
    // The range arrives reversed and create swaps it to 10 to 20. Both ends count, hence 11
    // frames.
    sequence->create("id1", "Title", "name", "seq", 20, 10);
    EXPECT_TRUE(sequence->valid());
    EXPECT_EQ(sequence->startFrame(), 10);
    EXPECT_EQ(sequence->endFrame(), 20);
    EXPECT_EQ(sequence->getFrameCount(), 11);
    EXPECT_TRUE(sequence->dirty());
    // Timeline positions depend on where the sequence stands, not on its start frame 10: at
    // position 7, timeline frame 9 is relative frame 2.
    EXPECT_EQ(sequence->getAbsoluteFramePosOnTimeline(3), 3);
    sequence->setPositionOnTimeline(7);
    EXPECT_EQ(sequence->getRelativeFramePosOnSequence(9), 2);
    sequence->setTitle("Title");
    sequence->setTitle("Other");
    EXPECT_EQ(sequence->title(), "Other");
    Sequence* other = new Sequence(shown.bar);
    // The id decides equality: title, name and range differ here, and the two still compare equal
    // until the id changes.
    other->create("id1", "x", "y", "z", 0, 1);
    EXPECT_TRUE(*sequence == *other);
    other->create("id2", "x", "y", "z", 0, 1);
    EXPECT_TRUE(*sequence != *other);
    shown.bar->clear();
}

TEST(TimelineSequence, BarPlacesSequencesOneAfterAnother)
{
    ShownTimeline shown(400, 100);
    Sequence* first = new Sequence(shown.bar);
    first->create("a", "A", "a", "", 0, 9);
    Sequence* second = new Sequence(shown.bar);
    second->create("b", "B", "b", "", 100, 119);
    // create() puts a sequence at 0; the bar places it at the end of the list when added
    second->setPositionOnTimeline(10);
    // The first sequence covers frames 0 to 9 and the second, 20 frames long, 10 to 29, whatever
    // its own numbering of 100 to 119; frame 30 belongs to neither. The L suffix picks the lookup
    // by frame, the QString the lookup by text.
    EXPECT_EQ(shown.bar->getSequence(5L), first);
    EXPECT_EQ(shown.bar->getSequence(15L), second);
    EXPECT_EQ(shown.bar->getSequence(30L), nullptr);
    EXPECT_EQ(shown.bar->getSequence(QString("b")), second);
    EXPECT_EQ(shown.bar->getFirstSequence(), first);
    EXPECT_EQ(shown.bar->getLastSequence(), second);
    EXPECT_EQ(shown.bar->getNextSequence(first), second);
    EXPECT_EQ(shown.bar->getPreviousSequence(second), first);
    EXPECT_EQ(shown.bar->getPreviousSequence(first), nullptr);

    // A new sequence takes the position after the last one as soon as it is constructed, 10 + 20 =
    // 30, before create is called.
    Sequence* third = new Sequence(shown.bar);
    EXPECT_EQ(third->getPositionOnTimeline(), 30);
    delete third;
    EXPECT_EQ(shown.aspect().getFrameCount(), 30);
    // Deleting a sequence takes it off the bar and shortens the timeline to what is left, here 10
    // frames. An empty bar leaves 1 frame, not 0.
    delete second;
    EXPECT_EQ(shown.aspect().getFrameCount(), 10);
    shown.bar->clear();
    EXPECT_TRUE(shown.bar->sequences().empty());
    EXPECT_EQ(shown.aspect().getFrameCount(), 1);
}

TEST(TimelineSequence, TimeCodeOnlyOnTheReportedFrame)
{
    ShownTimeline shown(400, 100);
    Sequence* sequence = new Sequence(shown.bar);
    sequence->create("a", "A", "a", "", 0, 49);
    sequence->setPositionOnTimeline(10);
    // Metadata frames count from the sequence's start: frame 5 at position 10 is timeline frame
    // 15. The time code is packed two digits per byte, highest byte first, so 0x01020304 reads
    // 01:02:03:04.
    sequence->setMetaData(5, 0x01020304u);
    shown.playhead().setPosition(15, true, false);
    EXPECT_EQ(sequence->timeCodeText(), "01:02:03:04");
    shown.playhead().setPosition(16, true, false);
    EXPECT_EQ(sequence->timeCodeText(), "--:--:--:--");
    sequence->setMetaData(6, 0x23595924u);
    EXPECT_EQ(sequence->timeCodeText(), "23:59:59:24");
}

TEST(TimelineSequence, NarrowSequencesAreCached)
{
    ShownTimeline shown(400, 100);
    shown.bar->resize(400, 50);
    Sequence* sequence = new Sequence(shown.bar);
    sequence->create("a", "A", "a", "", 0, 49);
    QPixmap target(400, 50);
    {
        QPainter painter(&target);
        sequence->drawSequence(painter, 400, 50);
    }
    EXPECT_FALSE(sequence->dirty());
    EXPECT_EQ(sequence->cache().size(), QSize(200, 50));
    // A pixmap's cache key changes when it is painted or replaced, so an equal key after the
    // second draw shows that the cached image was reused.
    const qint64 key = sequence->cache().cacheKey();
    {
        QPainter painter(&target);
        sequence->drawSequence(painter, 400, 50);
    }
    EXPECT_EQ(sequence->cache().cacheKey(), key);
    sequence->setSelected(true);
    EXPECT_TRUE(sequence->dirty());

    // wider than the bar: drawn directly, without a cache
    sequence->setEndFrame(199);
    // At 0.1 frames per pixel the 200 frames would need 2000 pixels, against the bar's 400. The
    // cache shrinks to a 1 by 1 pixmap, so no old image is kept.
    shown.aspect().setViewZoom(0.1);
    {
        QPainter painter(&target);
        sequence->drawSequence(painter, 400, 50);
    }
    EXPECT_EQ(sequence->cache().size(), QSize(1, 1));
}

TEST(TimelineSequence, TwoTitleLinesAreCentredAsABlock)
{
    ShownTimeline shown(400, 100);
    Sequence* sequence = new Sequence(shown.bar);
    sequence->create("a", "FIRST\nSECOND", "a", "", 0, 49);
    shown.playhead().setPosition(80, true, false);
    QImage image(400, 80, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        sequence->drawSequenceContent(painter, 400, 80);
    }
    // rows holding text pixels form two bands, one under the other, around the middle
    std::vector<int> rows;
    // Each row is recorded once, at its first pixel bright enough to be text, in ascending order.
    // Neighbouring entries more than 1 apart then have an empty row between them, which separates
    // the two lines.
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 400; ++x)
            if (qRed(image.pixel(x, y)) > 60)
            {
                rows.push_back(y);
                break;
            }
    ASSERT_FALSE(rows.empty());
    int gaps = 0;
    for (size_t i = 1; i < rows.size(); ++i)
        gaps += rows[i] - rows[i - 1] > 1;
    EXPECT_GE(gaps, 1);
    // (80 - 3) / 2 is 38 in integers, so a centre from 34 to 42 passes, which leaves room for the
    // shapes of the letters.
    const int middle = (rows.front() + rows.back()) / 2;
    EXPECT_NEAR(middle, (80 - 3) / 2, 4);
}

TEST(TimelineSequenceBar, HoverAndPressSelect)
{
    ShownTimeline shown(400, 100);
    Sequence* first = new Sequence(shown.bar);
    first->create("a", "A", "a", "", 0, 49);
    Sequence* second = new Sequence(shown.bar);
    // At 4 pixels per frame the sequences split the bar at x 200: x 100 is frame 25 in the first,
    // x 300 frame 75 in the second.
    second->create("b", "B", "b", "", 0, 49);
    second->setPositionOnTimeline(50);
    QApplication::processEvents();
    int selected = 0;
    int deselected = 0;
    QObject::connect(shown.bar, &SequenceBar::sigSequenceSelected, [&](Sequence&) { ++selected; });
    QObject::connect(shown.bar, &SequenceBar::sigSequenceDeselected, [&](Sequence&) { ++deselected; });

    sendMouse(shown.bar, QEvent::MouseMove, QPoint(100, 20), Qt::NoButton);
    EXPECT_EQ(shown.bar->getSequenceUnderMouse(), first);
    EXPECT_TRUE(first->underMouse());
    sendMouse(shown.bar, QEvent::MouseMove, QPoint(300, 20), Qt::NoButton);
    EXPECT_EQ(shown.bar->getSequenceUnderMouse(), second);
    EXPECT_FALSE(first->underMouse());
    EXPECT_TRUE(second->underMouse());

    sendMouse(shown.bar, QEvent::MouseButtonPress, QPoint(300, 20), Qt::LeftButton);
    EXPECT_TRUE(second->selected());
    EXPECT_EQ(selected, 1);
    sendMouse(shown.bar, QEvent::MouseButtonRelease, QPoint(300, 20), Qt::LeftButton);
    sendMouse(shown.bar, QEvent::MouseButtonPress, QPoint(300, 20), Qt::LeftButton);
    EXPECT_FALSE(second->selected());
    EXPECT_EQ(deselected, 1);
    sendMouse(shown.bar, QEvent::MouseButtonRelease, QPoint(300, 20), Qt::LeftButton);

    // leaving the bar ends the hover
    sendMouse(shown.bar, QEvent::MouseMove, QPoint(300, 20), Qt::NoButton);
    // This move goes to the timeline widget instead of the bar, with a global point 400 pixels
    // below the bar's top edge, as when the mouse has moved off the bar.
    QMouseEvent outside(QEvent::MouseMove, QPoint(0, 0), shown.bar->mapToGlobal(QPoint(200, 400)), Qt::NoButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(shown.timeline.get(), &outside);
    EXPECT_EQ(shown.bar->getSequenceUnderMouse(), nullptr);
    EXPECT_FALSE(second->underMouse());

    shown.bar->selectSequence(first);
    shown.bar->selectSequence(second);
    EXPECT_FALSE(first->selected());
    EXPECT_TRUE(second->selected());
    shown.bar->deselectAllSequences();
    EXPECT_FALSE(second->selected());
}

TEST(TimelineSequenceBar, DropIsReportedAndNothingElse)
{
    ShownTimeline shown(400, 100);
    Sequence* sequence = new Sequence(shown.bar);
    // The sequence covers the whole bar, so the drop at x 130 lands on it at frame 32. That gives
    // the last two checks their meaning: it is neither selected nor moved.
    sequence->create("a", "A", "a", "", 0, 99);
    std::vector<const QDropEvent*> dropped;
    int selected = 0;
    QObject::connect(shown.bar, &SequenceBar::sigSequenceDropped, [&](const QDropEvent* e) { dropped.push_back(e); });
    QObject::connect(shown.bar, &SequenceBar::sigSequenceSelected, [&](Sequence&) { ++selected; });
    // Drag events keep a pointer to the mime data without owning it, so it is declared before them
    // and outlives them.
    QMimeData data;
    data.setText("some sequence");
    QDragEnterEvent enter(QPoint(120, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.bar, &enter);
    EXPECT_TRUE(enter.isAccepted());
    EXPECT_TRUE(shown.bar->dragHover());
    QDragMoveEvent move(QPoint(130, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.bar, &move);
    EXPECT_TRUE(move.isAccepted());
    // the drop marker is drawn while hovering
    const QImage image = workspacetest::grabImage(*shown.bar);
    EXPECT_EQ(image.pixel(4, 10), qRgb(255, 255, 255));
    QDropEvent drop(QPointF(130, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(shown.bar, &drop);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0], &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_FALSE(shown.bar->dragHover());
    EXPECT_EQ(selected, 0);
    EXPECT_EQ(sequence->getPositionOnTimeline(), 0);
}
