// The camera timeline panel with the real engine facade reading a 20-frame DPX sequence through
// the reader plug-in: bars from root-sequence events, positioning, playback, record, live view,
// in and out points, metadata and the timeline XML.

#include "tests/gui/engine/support/FacadeFixture.h"
#include "tests/support/TestFiles.h"
#include "tests/support/ToolProcess.h"

#include "FileIo/ImageMetaData.h"
#include "ImageInput/InputManager.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Sequence.h"
#include "gui/viewer/timeline/SequenceBar.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMutex>
#include <QMutexLocker>
#include <QTest>
#include <QVBoxLayout>

#include <tinyxml.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

FACADE_WINDOW_ENVIRONMENT();

namespace
{
// Must match the type and id of the input node in the fixture's graph XML; the panel's records are
// looked up by this pair and the sequence id.
const ElementIdHashedString kInput("SequenceInput", "seq");

// Polls the condition every 5 milliseconds and runs the event loop in between, so queued signals
// reach the panel while the test waits. The condition is tried first, so one that already holds
// costs no time. A constantly false condition turns the call into a pause with event processing,
// which several tests use to let late reports arrive.
bool waitFor(const std::function<bool()>& condition, int milliseconds = 10000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition())
    {
        if (clock.elapsed() > milliseconds)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Stream printing leaves out indentation and line breaks, so the whole element can be compared
// with one string literal.
std::string xmlText(TiXmlElement* element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element->Accept(&printer);
    return printer.CStr();
}

// Each test gets its own frames, viewer and panel. A progress callback collects the numbers of the
// frames the engine reads, and the tests compare them with the positions they asked for.
class TimelinePanelTest : public facadetest::FacadeTest
{
protected:
    void SetUp() override
    {
        FacadeTest::SetUp();
        // The # in the output name becomes a four-digit frame number, clip_0000.dpx to
        // clip_0019.dpx, which the pattern below names as a range with four # signs.
        ASSERT_EQ(testsupport::runTool({"oiiotool", "--frames", "0-19", "--pattern", "constant:color=0.2,0.4,0.6", "8x4",
                                        "3", "-d", "uint10", "-o", frames.path() + "/clip_#.dpx"}),
                  0);
        pattern = frames.path() + "/clip_0-19####.dpx";

        viewer.reset(new Zr::ZrViewer(facadetest::window()));
        // Taking the viewer out of the window's children leaves the unique_ptr as its single
        // owner; otherwise the window could delete it as well.
        viewer->setParent(nullptr);
        viewer->create(true, true);
        facadetest::window().viewerWidget = viewer.get();
        pump->setViewer(viewer.get());
        panel = viewer->timelinePanel();
        connection = pump->renderManager()->getInputManager()->onRenderProgress(
            [this](const ElementIdHashedString&, const std::string&, uint32_t frame, uint32_t, uint32_t, bool)
            {
                QMutexLocker lock(&readLock);
                read.push_back(frame);
            });

        const QString xml = QString::fromStdString(
            "<ip><ipgraph version=\"1.0\"><node id=\"seq\" type=\"SequenceInput\"><param name=\"filename\" value=\"" +
            pattern + "\"/></node></ipgraph></ip>");
        ErrorValue e = pump->setIpConfigXml(xml, 0);
        ASSERT_FALSE(e.isError()) << e.getMsg();
        // the reader gets its file name with the first render; its output is the render target
        ASSERT_TRUE(waitFor([this] { return panel->getSequence(kInput, "sequence") != nullptr; }));
        e = pump->renderManager()->setRenderTargets({"seq.out"});
        ASSERT_FALSE(e.isError()) << e.getMsg();
        // The input's record exists once the graph is set, but its length becomes known through a
        // render, so this first request comes before the wait for 20 frames.
        panel->gotoPosition(0, true);
        ASSERT_TRUE(waitFor([this] { return panel->sequenceFrameCount(kInput, "sequence") == 20; }))
            << panel->sequences().size() << " " << panel->sequenceFrameCount(kInput, "sequence");
        // The pause lets reads caused by the setup come in before the list is cleared, so a test
        // starts with its own reads.
        waitFor([] { return false; }, 100);
        clearRead();
    }
    void TearDown() override
    {
        // TearDown runs even when an ASSERT has ended SetUp early, and panel may then still be
        // null.
        if (panel)
            panel->stop();
        // The callback captures this and uses readLock and read. Those members are declared after
        // the connection and so are destroyed before it, which would make its automatic disconnect
        // too late; hence the explicit one.
        connection.disconnect();
        // The pump and the window were both given a raw pointer to the viewer, so they are dealt
        // with before the viewer is deleted.
        dropPump();
        facadetest::window().viewerWidget = nullptr;
        viewer.reset();
        FacadeTest::TearDown();
    }
    // Returns a copy taken under the lock, so callers can walk it while the callback goes on
    // appending.
    std::vector<uint32_t> readFrames()
    {
        QMutexLocker lock(&readLock);
        return read;
    }
    void clearRead()
    {
        QMutexLocker lock(&readLock);
        read.clear();
    }
    // Searches everything since the last clearRead, in whatever order it came. The local frames
    // hides the fixture's scratch directory of the same name.
    bool wasRead(uint32_t frame)
    {
        const std::vector<uint32_t> frames = readFrames();
        return std::find(frames.begin(), frames.end(), frame) != frames.end();
    }
    Kivo::Timeline::Playhead& playhead() { return *panel->timeline()->playhead(); }
    Kivo::Timeline::Timescale& scale() { return *panel->timeline()->timescale(); }

    testsupport::ScratchDir frames{"viewer3-timeline"};
    std::string pattern;
    std::unique_ptr<Zr::ZrViewer> viewer;
    NorvaTimelinePanel* panel = nullptr;
    boost::signals2::scoped_connection connection;
    QMutex readLock;
    std::vector<uint32_t> read;
};
} // namespace

TEST_F(TimelinePanelTest, RootSequenceEventsMakeBars)
{
    ASSERT_EQ(panel->sequences().size(), 1u);
    NorvaTimelinePanel::Sequence* record = panel->getSequence(kInput, "sequence");
    ASSERT_NE(record, nullptr);
    ASSERT_NE(record->bar, nullptr);
    ASSERT_NE(record->sequence, nullptr);
    EXPECT_EQ(panel->sequenceStartFrame(kInput, "sequence"), 0);
    EXPECT_EQ(panel->sequenceEndFrame(kInput, "sequence"), 19);
    EXPECT_EQ(panel->positionOnTimeline(kInput, "sequence"), 0);
    EXPECT_EQ(panel->timeline()->aspect()->getFrameCount(), 20);
    EXPECT_EQ(record->sequence->id(), "ElementID(SequenceInput:seq)_sequence");
    EXPECT_EQ(record->sequence->name(), "sequence");
    EXPECT_EQ(record->sequence->title(), QString::fromStdString(pattern));
    EXPECT_EQ(panel->timeline()->boxLayout()->indexOf(record->bar), 0);
    EXPECT_EQ(panel->getSequence(ElementIdHashedString("SequenceInput", "other"), "sequence"), nullptr);
    EXPECT_EQ(panel->sequenceFrameCount(ElementIdHashedString("SequenceInput", "other"), "sequence"), 0);

    // activation selects the input's sequence on its bar
    panel->changeSequenceActivation(kInput, "sequence", true);
    EXPECT_TRUE(record->sequence->selected());
    panel->changeSequenceActivation(kInput, "sequence", false);
    EXPECT_FALSE(record->sequence->selected());

    // getXml hands the element over to the caller, hence the unique_ptr and the reset before each
    // new text is taken.
    std::unique_ptr<TiXmlElement> xml(panel->getXml());
    EXPECT_EQ(xmlText(xml.get()), "<timeline version=\"1.1\"><start>0</start><frames>20</frames><in>-1</in>"
                                  "<out>-1</out><input id=\"seq\" type=\"SequenceInput\"><sequence id=\"sequence\">"
                                  "<start>0</start><end>19</end><posOnTimeline>0</posOnTimeline></sequence></input>"
                                  "</timeline>");
    scale().setIn(4);
    scale().setOut(12);
    xml.reset(panel->getXml());
    EXPECT_NE(xmlText(xml.get()).find("<in>4</in><out>12</out>"), std::string::npos);

    // a new graph without the input removes its bar
    ErrorValue e =
        pump->setIpConfigXml("<ip><ipgraph version=\"1.0\"><node id=\"p\" type=\"filein\"/></ipgraph></ip>", 0);
    // Removal reaches the panel with a delay, so it is waited for. Without sequences the timeline
    // keeps 1 frame, and the in and out points stay at 4 and 12 in the XML although they lie
    // outside it.
    EXPECT_TRUE(waitFor([this] { return panel->sequences().empty(); }));
    EXPECT_EQ(panel->timeline()->aspect()->getFrameCount(), 1);
    xml.reset(panel->getXml());
    EXPECT_EQ(xmlText(xml.get()),
              "<timeline version=\"1.1\"><start>0</start><frames>1</frames><in>4</in><out>12</out></timeline>");
}

TEST_F(TimelinePanelTest, PositioningRendersTheFrame)
{
    // Both flags are false, so the move is signalled; the panel answers by entering positioning
    // mode and having the frame rendered. Other tests pass true as the second argument to move the
    // playhead without that.
    playhead().setPosition(7, false, false);
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModePositioning);
    ASSERT_TRUE(waitFor([this] { return wasRead(7); }));
    EXPECT_EQ(playhead().position(), 7);
    playhead().setPosition(12, false, false);
    ASSERT_TRUE(waitFor([this] { return wasRead(12); }));
    // the engine's report moves the playhead without a new render request
    waitFor([] { return false; }, 100);
    EXPECT_EQ(playhead().position(), 12);
    EXPECT_EQ(readFrames().back(), 12u);
    // the rendered frame's metadata record comes back through the display queue (this reader
    // leaves its position in the sequence at 0)
    Kivo::Timeline::Sequence* sequence = panel->getSequence(kInput, "sequence")->sequence;
    EXPECT_TRUE(waitFor([sequence] { return sequence->metaDataPosition() == 0; }, 3000))
        << sequence->metaDataPosition();
}

TEST_F(TimelinePanelTest, InputBehindTheTargetReceivesFrameZero)
{
    // Moved to 10, the 20-frame sequence covers timeline frames 10 to 29, which makes 30 in all.
    // The input receives the target minus 10: 17 gives 7 and 12 gives 2. Targets 5 and 40 lie
    // outside and give 0; the detours over 7 and 2 make 0 a change, so it is read again.
    panel->getSequence(kInput, "sequence")->sequence->setPositionOnTimeline(10);
    panel->adjustTimelineSize();
    EXPECT_EQ(panel->timeline()->aspect()->getFrameCount(), 30);
    // the reader reads only frames that differ from its current one
    panel->gotoPosition(17, true);
    ASSERT_TRUE(waitFor([this] { return wasRead(7); }));
    clearRead();
    panel->gotoPosition(5, true);
    ASSERT_TRUE(waitFor([this] { return !readFrames().empty(); }));
    EXPECT_EQ(readFrames().front(), 0u);
    // past the sequence's last frame: frame 0 as well
    panel->gotoPosition(12, true);
    ASSERT_TRUE(waitFor([this] { return wasRead(2); }));
    clearRead();
    panel->gotoPosition(40, true);
    ASSERT_TRUE(waitFor([this] { return !readFrames().empty(); }));
    EXPECT_EQ(readFrames().front(), 0u);
}

TEST_F(TimelinePanelTest, InAndOutPointsChooseTheRenderedFrame)
{
    scale().setIn(10);
    scale().setOut(15);
    // A target outside the points goes to the in point, not to the nearer one: 17 is rendered as
    // 10, not 15. The points themselves belong to the range. With ignore set, 3 is rendered as it
    // is. Neighbouring cases render different frames because the reader skips one it already
    // holds.
    const struct
    {
        long frame;
        bool ignore;
        uint32_t rendered;
    } cases[] = {{17, false, 10}, {12, false, 12}, {5, false, 10}, {15, false, 15}, {3, true, 3}};
    for (const auto& c : cases)
    {
        clearRead();
        panel->gotoPosition(c.frame, c.ignore);
        ASSERT_TRUE(waitFor([this] { return !readFrames().empty(); })) << c.frame;
        EXPECT_EQ(readFrames().front(), c.rendered) << c.frame << " " << c.ignore;
        waitFor([] { return false; }, 50);
    }
}

TEST_F(TimelinePanelTest, PlaybackWithLimitAndRepeatLoopsOutToIn)
{
    scale().setIn(3);
    scale().setOut(6);
    panel->frameRateBox()->setCurrentIndex(2);
    ASSERT_EQ(panel->frameRateBox()->currentText(), "25");
    ASSERT_TRUE(panel->repeatButton()->selected());
    playhead().setPosition(3, true, false);
    panel->playback();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModePlayback);
    ASSERT_TRUE(waitFor(
        [this]
        {
            const std::vector<uint32_t> f = readFrames();
            // A loop shows as a 6 directly followed by a 3. Starting at 1 keeps f[i - 1] valid,
            // and an empty list yields false until reads arrive.
            for (size_t i = 1; i < f.size(); ++i)
                if (f[i - 1] == 6 && f[i] == 3)
                    return true;
            return false;
        }));
    // a second click on play stops
    QTest::mouseClick(panel->playButton(), Qt::LeftButton);
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeStop);
    for (uint32_t frame : readFrames())
    {
        EXPECT_GE(frame, 3u);
        EXPECT_LE(frame, 6u);
    }
}

TEST_F(TimelinePanelTest, PlaybackWithoutRepeatStopsAtTheLastFrame)
{
    QTest::mouseClick(panel->repeatButton(), Qt::LeftButton);
    ASSERT_FALSE(panel->repeatButton()->selected());
    // The rate text is not a number, and playback must still run from 15 to the end and stop by
    // itself with the playhead on 19.
    panel->frameRateBox()->setEditText("abc");
    playhead().setPosition(15, true, false);
    panel->playback();
    ASSERT_TRUE(waitFor([this] { return panel->mode() == NorvaTimelinePanel::ModeStop; }));
    EXPECT_EQ(playhead().position(), 19);
    EXPECT_TRUE(wasRead(19));
    EXPECT_FALSE(wasRead(14));
}

TEST_F(TimelinePanelTest, RecordNeedsBothPoints)
{
    panel->updateButtons();
    EXPECT_FALSE(panel->recordButton()->isEnabled());
    scale().setIn(2);
    panel->updateButtons();
    EXPECT_FALSE(panel->recordButton()->isEnabled());
    // With the in point alone, record() leaves the mode at stop, also when called directly and not
    // through the disabled button.
    panel->record();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeStop);

    scale().setOut(5);
    panel->updateButtons();
    EXPECT_TRUE(panel->recordButton()->isEnabled());
    panel->record();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeRecord);
    EXPECT_EQ(playhead().backgroundColor(), QColor("#BF1616"));
    EXPECT_EQ(playhead().textColor(), QColor("#dddddd"));
    EXPECT_EQ(playhead().lineColor(), QColor("#111111"));
    // moving the playhead by hand while recording changes nothing but the playhead
    playhead().setPosition(9, false, false);
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeRecord);
    // record() is a toggle: called again it stops, and the playhead changes back from its
    // recording colours.
    panel->record();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeStop);
    EXPECT_EQ(playhead().backgroundColor(), QColor("#28282A"));
    EXPECT_EQ(playhead().textColor(), QColor("#C2BE15"));
    EXPECT_EQ(playhead().lineColor(), QColor("#505050"));
}

TEST_F(TimelinePanelTest, LiveViewAndPlayToggle)
{
    // Setup leaves the reader on frame 0, and it reads only a frame that differs. Going to 5 first
    // makes the later read of 0 visible in the list.
    panel->gotoPosition(5, true);
    ASSERT_TRUE(waitFor([this] { return wasRead(5); }));
    clearRead();
    // Moves the playhead back without asking for a render, so the read of 0 comes from live view.
    playhead().setPosition(0, true, false);
    panel->liveView();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeLiveView);
    // every shown frame asks for the next counter value; a file sequence stays on frame 0
    ASSERT_TRUE(waitFor([this] { return panel->liveCounter() >= 1; }));
    EXPECT_TRUE(wasRead(0));
    EXPECT_EQ(playhead().position(), 0);
    // play while live-viewing: live view ends, playback starts
    panel->playback();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModePlayback);
    panel->playback();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeStop);
    panel->liveView();
    panel->liveView();
    EXPECT_EQ(panel->mode(), NorvaTimelinePanel::ModeStop);
}

TEST_F(TimelinePanelTest, MetaDataGivesTheTimeCode)
{
    Kivo::Timeline::Sequence* sequence = panel->getSequence(kInput, "sequence")->sequence;
    boost::shared_ptr<ImageMetaData> record(new ImageMetaData("SequenceInput", "seq", "out", "sequence"));
    // Position 4 of 20 frames. The record names its own input and sequence, and these decide where
    // it goes; the two strings passed to metaDataReady do not matter.
    record->setSequenceInfo(4, 20);
    record->setTimeCodeBCD(0x10203040u);
    MetaDataMap data;
    data.add(new MetaDatum("ImageMetaData", record));
    panel->metaDataReady("ignored", "ignored", data);
    EXPECT_EQ(sequence->metaDataPosition(), 4);
    EXPECT_EQ(sequence->timeCode(), 0x10203040u);
    playhead().setPosition(4, true, false);
    EXPECT_EQ(sequence->timeCodeText(), "10:20:30:40");

    // another type under the key: a warning, nothing else
    MetaDataMap wrong;
    wrong.add(new MetaDatum("ImageMetaData", std::string("text")));
    panel->metaDataReady("n", "p", wrong);
    EXPECT_EQ(sequence->metaDataPosition(), 4);
    // an input without a record is ignored
    boost::shared_ptr<ImageMetaData> other(new ImageMetaData("SequenceInput", "nobody", "out", "sequence"));
    // Position 9 differs from the stored 4, so a record applied to the wrong sequence would show.
    other->setSequenceInfo(9, 20);
    MetaDataMap unknown;
    unknown.add(new MetaDatum("ImageMetaData", other));
    panel->metaDataReady("n", "p", unknown);
    EXPECT_EQ(sequence->metaDataPosition(), 4);
}

TEST_F(TimelinePanelTest, SlotsTakeQueuedCalls)
{
    // A queued call copies its arguments by type name, so each type must be registered under the
    // name used in Q_ARG. type() returns 0 for an unknown name, and invokeMethod would then fail.
    EXPECT_NE(QMetaType::type("ElementIdHashedString"), 0);
    EXPECT_NE(QMetaType::type("std::string"), 0);
    EXPECT_NE(QMetaType::type("MetaDataMap"), 0);
    ASSERT_TRUE(QMetaObject::invokeMethod(panel, "positionOccupied", Qt::QueuedConnection,
                                          Q_ARG(ElementIdHashedString, kInput), Q_ARG(std::string, "sequence"),
                                          Q_ARG(long, 9)));
    EXPECT_TRUE(waitFor([this] { return playhead().position() == 9; }, 3000));
}

TEST_F(TimelinePanelTest, InAndOutActions)
{
    NorvaTimeline* timeline = panel->timeline();
    playhead().setPosition(5, true, false);
    // With no points set, the action puts both on the playhead's frame, 5 here; onOut does the
    // same at 12 further down. Once both exist, onOut at 9 moves just the out point.
    timeline->onIn();
    EXPECT_EQ(scale().getIn(), 5);
    EXPECT_EQ(scale().getOut(), 5);
    playhead().setPosition(9, true, false);
    timeline->onOut();
    EXPECT_EQ(scale().getOut(), 9);
    EXPECT_EQ(scale().getIn(), 5);
    EXPECT_TRUE(panel->recordButton()->isEnabled());
    // on the out point again: both points cleared
    timeline->onOut();
    EXPECT_EQ(scale().getIn(), -1);
    EXPECT_EQ(scale().getOut(), -1);
    EXPECT_FALSE(panel->recordButton()->isEnabled());
    playhead().setPosition(12, true, false);
    timeline->onOut();
    EXPECT_EQ(scale().getIn(), 12);
    EXPECT_EQ(scale().getOut(), 12);
    EXPECT_EQ(timeline->inAction()->text(), "Set In Point");
    EXPECT_EQ(timeline->outAction()->shortcuts().size(), 4);
}

TEST_F(TimelinePanelTest, ControlsAndTheirTexts)
{
    EXPECT_EQ(panel->captureLabel()->text(), "CAPTURE");
    QStringList rates;
    for (int i = 0; i < panel->frameRateBox()->count(); ++i)
    {
        rates << panel->frameRateBox()->itemText(i);
        EXPECT_EQ(panel->frameRateBox()->itemData(i).toInt(), i);
    }
    EXPECT_EQ(rates, QStringList({"OFF", "30", "25", "24", "10", "5", "1"}));
    EXPECT_EQ(panel->frameRateBox()->property("kivouistyle").toString(), "1");
    EXPECT_EQ(panel->playButton()->getAction()->shortcuts().value(0), QKeySequence(Qt::Key_Space));
    EXPECT_EQ(panel->recordButton()->getAction()->shortcuts().value(0), QKeySequence(Qt::CTRL + Qt::Key_Space));
    EXPECT_EQ(panel->playButton()->toolTip().left(19), "Start/Stop Playback");
    EXPECT_FALSE(panel->isRecording());
    // isVisible is false for a widget whose window is not shown. Without show() the checks for
    // hidden controls would pass for the wrong reason and the one for the play button would fail.
    viewer->show();
    QApplication::processEvents();
    panel->setRecordingEnabled(false);
    panel->setLiveViewEnabled(false);
    EXPECT_FALSE(panel->recordButton()->isVisible());
    EXPECT_FALSE(panel->captureLabel()->isVisible());
    EXPECT_FALSE(panel->liveViewButton()->isVisible());
    EXPECT_TRUE(panel->playButton()->isVisible());
}
