// Camera raw files become image sequences: the split of a file into its sequence pattern and
// frames, and the real main window opening the sequence of a dropped file, of the system's
// open-file request and of the start-up option.
#include "gui/app/ZrLookNodes.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixParameterCommInterface.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "tests/gui/app/support/WindowAtWork.h"

#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QUrl>

// Checks how the name of one .kvo file leads to the whole sequence around it, first through the
// split alone and then through the main window. The window tests hand a file over by drop, by
// StartupEvent or by loadSequence(), then read back the StartupSequence context value, the
// playhead and, in some tests, the file name at the image input. Playhead positions count from the
// sequence's first frame, so frame 150 of 100-199 is position 50. SequenceTest::SetUp puts the
// window into a known state first, which is how the tests tell "nothing changed" from "opened".
APP_TEST_ENVIRONMENT();

using windowtest::window;

namespace
{
// Warnings written through Qt's message channel while it lives, passed on as well.
class WarningLog
{
public:
    // Qt takes a plain function pointer, so the state sits in static functions instead of members.
    // Only one log may live at a time: a second would store handler() as its own predecessor, and
    // the forwarding call would then recurse without end.
    WarningLog() { previous() = qInstallMessageHandler(&WarningLog::handler); }
    ~WarningLog()
    {
        // The collected lines go with the object, so a test has to read them while its log is
        // still alive.
        qInstallMessageHandler(previous());
        lines().clear();
    }
    static QStringList& lines()
    {
        static QStringList seen;
        return seen;
    }

private:
    static QtMessageHandler& previous()
    {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void handler(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        // Only warnings are collected, but messages of every type are forwarded to the earlier
        // handler.
        if (type == QtWarningMsg)
            lines() << message;
        previous()(type, context, message);
    }
};

// The preset text marks an output the split did not write, which an empty string could not tell
// from one that was written empty.
struct Split
{
    QString sequence = QStringLiteral("unchanged");
    QString first = QStringLiteral("unchanged");
    QString last = QStringLiteral("unchanged");
    QString gotoFrame = QStringLiteral("unchanged");
};

Split split(const std::string& file)
{
    Split s;
    Zr::ZrApplicationWindow::kivoFileToSequenceString(QString::fromStdString(file), s.sequence, s.first, s.last,
                                                      s.gotoFrame);
    return s;
}

// Four # signs stand for four-digit frame numbers: "clip_" with "100-199" gives
// clip_100-199####.kvo in the directory. A sequence with another number width needs its pattern
// written out.
QString pattern(const std::string& directory, const std::string& stem, const char* range)
{
    return QString::fromStdString(directory + "/" + stem + range + "####.kvo");
}

long playhead()
{
    return window().viewer()->timelinePanel()->timeline()->playhead()->position();
}

// An invalid QVariant means that no sequence is set; SetUp stores exactly that.
QVariant startupSequence()
{
    return window().nodeMatrixEditor()->applicationContext().value(QStringLiteral("StartupSequence"));
}

// Plays a drag and drop onto the middle of the window. sendEvent() delivers both events before it
// returns, so callers can check the result at once, and the mime data on the stack outlives its
// use. The drag must be accepted for any list of URLs, even an empty one; whether something opens
// is decided by the drop.
void drop(const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint centre = window().rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Cleared first, so that the acceptance checked below can only come from the window's handling
    // of the event.
    enter.setAccepted(false);
    QApplication::sendEvent(&window(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent event(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window(), &event);
}

class SequenceTest : public windowtest::WindowTest
{
protected:
    void SetUp() override
    {
        windowtest::WindowTest::SetUp();
        // Forgets the sequence an earlier test may have opened. This happens before a test sets up
        // its QSignalSpy, so it does not count among the dispatches the test expects.
        window().nodeMatrixEditor()->dispatchContext(QStringLiteral("StartupSequence"), QVariant(), false);
        // The range the input sequences would give the timeline.
        Kivo::Timeline::Timeline* timeline = window().viewer()->timelinePanel()->timeline();
        timeline->aspect()->setStartFrame(0);
        // A thousand frames leave room for each position these tests expect; the highest is 60.
        timeline->aspect()->setFrameCount(1000);
        // None of the tests opens a sequence at position 7, so finding it afterwards means the
        // playhead was not moved.
        timeline->playhead()->setPosition(7, true, true);
    }

    testsupport::ScratchDir dir{"app-sequences"};
};

// The split alone needs no window.
class SequenceSplitTest : public ::testing::Test
{
protected:
    testsupport::ScratchDir dir{"app-sequences"};
};
} // namespace

TEST_F(SequenceSplitTest, FileSplitsIntoItsSequencePatternFirstLastAndGotoFrame)
{
    // Writes the frames 100 to 199 as files with four-digit numbers, clip_0100.kvo to
    // clip_0199.kvo.
    windowtest::writeKivoSequence(dir.path(), "clip_", 100, 199);
    WarningLog log;
    const Split s = split(dir.file("clip_0150.kvo"));
    EXPECT_EQ(pattern(dir.path(), "clip_", "100-199"), s.sequence);
    EXPECT_EQ(QStringLiteral("100"), s.first);
    EXPECT_EQ(QStringLiteral("199"), s.last);
    // The goto frame is an offset, not a frame number: 150 - 100 = 50.
    EXPECT_EQ(QStringLiteral("50"), s.gotoFrame);
    EXPECT_TRUE(WarningLog::lines().contains(QStringLiteral("startup sequence  = ") + s.sequence))
        << WarningLog::lines().join(QLatin1Char('|')).toStdString();
}

TEST_F(SequenceSplitTest, FileOpensTheSequenceThatHoldsIt)
{
    windowtest::writeKivoSequence(dir.path(), "a_", 1, 5);
    windowtest::writeKivoSequence(dir.path(), "b_", 10, 12);
    // Two sequences share the directory, so the stem and the number must pick the right one. The
    // goto frame is the file's number less the first frame of the chosen sequence and is not
    // limited to its length: b_0030.kvo falls back to a_ with 1-5 and yields 30 - 1 = 29. The
    // split does not refuse such a file; the window tests below show that loadSequence() does.
    struct Case
    {
        const char* file;
        const char* stem;
        const char* range;
        const char* first;
        const char* last;
        const char* gotoFrame;
    } cases[] = {
        {"a_0003.kvo", "a_", "1-5", "1", "5", "2"},
        {"b_0011.kvo", "b_", "10-12", "10", "12", "1"},
        {"b_0010.kvo", "b_", "10-12", "10", "12", "0"},
        // No sequence holds a missing frame: the scan's first is taken, as before.
        {"b_0030.kvo", "a_", "1-5", "1", "5", "29"},
        {"c_0004.kvo", "a_", "1-5", "1", "5", "3"},
    };
    for (const Case& c : cases)
    {
        const Split s = split(dir.file(c.file));
        EXPECT_EQ(pattern(dir.path(), c.stem, c.range), s.sequence) << c.file;
        EXPECT_EQ(QString::fromLatin1(c.first), s.first) << c.file;
        EXPECT_EQ(QString::fromLatin1(c.last), s.last) << c.file;
        EXPECT_EQ(QString::fromLatin1(c.gotoFrame), s.gotoFrame) << c.file;
    }
}

TEST_F(SequenceSplitTest, EmptyPathOrDirectoryWithoutSequenceLeavesTheOutputs)
{
    // A directory whose only file is a DPX counts as one without a sequence.
    testsupport::writeFile(dir.file("still_0001.dpx"), "not a kivoraw file");
    WarningLog log;
    Split s = split("");
    EXPECT_EQ(QStringLiteral("unchanged"), s.sequence);
    EXPECT_EQ(QStringLiteral("unchanged"), s.gotoFrame);
    s = split(dir.file("still_0001.dpx"));
    EXPECT_EQ(QStringLiteral("unchanged"), s.sequence);
    EXPECT_EQ(QStringLiteral("unchanged"), s.first);
    EXPECT_EQ(QStringLiteral("unchanged"), s.last);
    EXPECT_EQ(QStringLiteral("unchanged"), s.gotoFrame);
    // The whole list is compared, so the two calls must give exactly these two warnings, in this
    // order. The first quotes the empty path, the second names the directory and not the file.
    EXPECT_EQ(
        (QStringList{QStringLiteral("File '' does not exist."),
                     QStringLiteral("No sequence retrieved in given path ") + QString::fromStdString(dir.path())}),
        WarningLog::lines());
}

TEST_F(SequenceTest, DroppedFileOpensItsSequenceAtItsFrame)
{
    windowtest::writeKivoSequence(dir.path(), "clip_", 100, 199);
    // Counts the context changes the drop sets off; exactly one is expected, even though the
    // playhead moves too.
    QSignalSpy dispatched(window().nodeMatrixEditor(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    drop({QUrl::fromLocalFile(dir.file("clip_0150.kvo").c_str())});
    EXPECT_EQ(QVariant(pattern(dir.path(), "clip_", "100-199")), startupSequence());
    EXPECT_EQ(50, playhead());
    ASSERT_EQ(1, dispatched.count());
    EXPECT_EQ(QStringLiteral("StartupSequence"), dispatched[0][0].toString());
    // The third signal argument is the render flag: false for a drop, true when loadSequence() is
    // called with true.
    EXPECT_FALSE(dispatched[0][2].toBool());
}

TEST_F(SequenceTest, DroppedFileOfTheSecondSequenceOpensThatSequence)
{
    windowtest::writeKivoSequence(dir.path(), "a_", 1, 5);
    windowtest::writeKivoSequence(dir.path(), "b_", 10, 40);
    drop({QUrl::fromLocalFile(dir.file("b_0035.kvo").c_str())});
    EXPECT_EQ(QVariant(pattern(dir.path(), "b_", "10-40")), startupSequence());
    // Frame 35 of a sequence that starts at 10 is position 25.
    EXPECT_EQ(25, playhead());
}

TEST_F(SequenceTest, TwoFilesOrAMissingFileChangeNothing)
{
    windowtest::writeKivoSequence(dir.path(), "clip_", 100, 199);
    QSignalSpy dispatched(window().nodeMatrixEditor(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    // Both files exist and belong to the same sequence, yet a drop of more than one file opens
    // nothing. The next two drops, a frame outside the sequence and an empty list, add no dispatch
    // either.
    drop({QUrl::fromLocalFile(dir.file("clip_0150.kvo").c_str()),
          QUrl::fromLocalFile(dir.file("clip_0151.kvo").c_str())});
    drop({QUrl::fromLocalFile(dir.file("clip_0300.kvo").c_str())});
    drop({});
    EXPECT_EQ(0, dispatched.count());
    EXPECT_FALSE(startupSequence().isValid());
    EXPECT_EQ(7, playhead());
}

TEST_F(SequenceTest, SystemOpenFileRequestOpensTheSequenceAndSwallowsAMissingFile)
{
    windowtest::writeKivoSequence(dir.path(), "take_", 1, 90);
    windowtest::ModalScript boxes;
    // The event queue takes ownership of a posted event and deletes it, hence the new.
    // sendPostedEvents() delivers it now, without waiting for the event loop.
    QCoreApplication::postEvent(&window(), new StartupEvent(QString::fromStdString(dir.file("take_0061.kvo"))));
    QCoreApplication::sendPostedEvents(&window());
    EXPECT_EQ(QVariant(pattern(dir.path(), "take_", "1-90")), startupSequence());
    EXPECT_EQ(60, playhead());

    // Clears the sequence again, so that the check below shows whether the missing file set one.
    // The playhead is not reset and must therefore still be at 60 from the first request.
    window().nodeMatrixEditor()->dispatchContext(QStringLiteral("StartupSequence"), QVariant(), false);
    StartupEvent missing(QString::fromStdString(dir.file("take_0500.kvo")));
    // The event counts as handled although its file does not exist; a true result means the window
    // consumed it.
    EXPECT_TRUE(QApplication::sendEvent(&window(), &missing));
    // Lets the event loop run for a moment, so that a message box opened with a delay would still
    // be noticed.
    QTest::qWait(50);
    EXPECT_FALSE(startupSequence().isValid());
    EXPECT_EQ(60, playhead());
    EXPECT_TRUE(boxes.boxes.isEmpty());
    EXPECT_TRUE(boxes.unexpected.isEmpty());
}

TEST_F(SequenceTest, StartupFileOpensItsSequenceWithARender)
{
    // Six-digit frame numbers: the pattern must carry six # signs, so the expected text is written
    // out and not taken from pattern(). Frame 24 of 20-29 is position 4.
    windowtest::writeKivoSequence(dir.path(), "roll_", 20, 29, 6);
    QSignalSpy dispatched(window().nodeMatrixEditor(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    window().loadSequence(QString::fromStdString(dir.file("roll_000024.kvo")), true);
    EXPECT_EQ(QVariant(QString::fromStdString(dir.path() + "/roll_20-29######.kvo")), startupSequence());
    EXPECT_EQ(4, playhead());
    ASSERT_EQ(1, dispatched.count());
    EXPECT_TRUE(dispatched[0][2].toBool());
}

namespace
{
// The file name the default processing's single image input shows and the engine holds (its
// text field takes no presets, so the engine's value is what counts).
struct InputFile
{
    QString shown;
    QString stored;
};

// Returns marker texts instead of failing, so that a caller can compare them. Unless there is
// exactly one SingleFileIn node, both fields read "<no input>". Without a filename control only
// the shown field is marked, and the stored one still comes from the image pump.
InputFile inputFile()
{
    const QList<Zr::ZrNode*> inputs =
        Zr::ZrLookNodes::nodes(window().nodeMatrixEditor(), QStringLiteral("SingleFileIn"));
    if (inputs.size() != 1)
        return {QStringLiteral("<no input>"), QStringLiteral("<no input>")};
    Zr::ZrNodeMatrixParameterCommInterface* control =
        Zr::ZrLookNodes::control(inputs.first(), QStringLiteral("filename"));
    return {control ? control->currentSetting().toString() : QStringLiteral("<no control>"),
            window()
                .imagePump()
                ->getNodeParameter(QStringLiteral("SingleFileIn"), inputs.first()->nodeName(), QStringLiteral("filename"))
                .toString()};
}
} // namespace

// The default processing reads single files: the named frame of the sequence reaches its input,
// for the start-up option (with a render) as for a drop.
TEST_F(SequenceTest, OpenedSequenceFrameReachesTheImageInput)
{
    windowtest::writeKivoSequence(dir.path(), "roll_", 1, 24);
    windowtest::ModalScript boxes;
    const InputFile before = inputFile();
    // Rules out both markers, so that a later mismatch concerns the file name and not a missing
    // node or control.
    ASSERT_NE(QStringLiteral("<no input>"), before.shown);
    ASSERT_NE(QStringLiteral("<no control>"), before.shown);

    const QString startup = QString::fromStdString(dir.file("roll_0012.kvo"));
    window().loadSequence(startup, true);
    EXPECT_EQ(QVariant(pattern(dir.path(), "roll_", "1-24")), startupSequence());
    // Frame 12 of a sequence that starts at 1 is position 11; the drop of frame 20 below gives 19.
    EXPECT_EQ(11, playhead());
    EXPECT_EQ(startup, inputFile().stored);
    EXPECT_EQ(startup, window().currentImagePath());

    const QString dropped = QString::fromStdString(dir.file("roll_0020.kvo"));
    // A drop after a start-up file replaces the sequence position and the input's file name,
    // without a reset in between.
    drop({QUrl::fromLocalFile(dropped)});
    EXPECT_EQ(19, playhead());
    EXPECT_EQ(dropped, inputFile().stored);
    EXPECT_TRUE(boxes.unexpected.isEmpty()) << boxes.unexpected.join(", ").toStdString();
}

// A start-up file that does not exist opens nothing, though its folder holds another sequence.
TEST_F(SequenceTest, MissingStartupFileWarnsAndOpensNothing)
{
    windowtest::writeKivoSequence(dir.path(), "roll_", 1, 24);
    const InputFile before = inputFile();
    QSignalSpy dispatched(window().nodeMatrixEditor(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
    // The split alone would fall back to the roll_ sequence here and give a goto frame of 300 - 1
    // = 299. The window has to stop before that.
    const QString missing = QString::fromStdString(dir.file("roll_0300.kvo"));
    {
        WarningLog log;
        window().loadSequence(missing, true);
        EXPECT_TRUE(WarningLog::lines().contains(QStringLiteral("File '") + missing + QStringLiteral("' does not exist.")))
            << WarningLog::lines().join(QLatin1Char('|')).toStdString();
        // The split logs a line with this beginning when it has found a sequence, so its absence
        // shows that none was taken.
        for (const QString& line : WarningLog::lines())
            EXPECT_FALSE(line.startsWith(QStringLiteral("startup sequence"))) << line.toStdString();
    }
    EXPECT_EQ(0, dispatched.count());
    EXPECT_FALSE(startupSequence().isValid());
    EXPECT_EQ(7, playhead());
    EXPECT_EQ(before.shown, inputFile().shown);
    EXPECT_EQ(before.stored, inputFile().stored);
}

// Only a frame of a camera raw sequence opens this way: a DPX (with a sequence in a folder below it
// or none at all) or a camera raw file that no sequence holds is named in the log as not opened,
// and nothing changes.
TEST_F(SequenceTest, AFileNoSequenceHoldsIsSaidNotToOpen)
{
    // The third folder gets no sequence, so the DPX written there later has none beside it or
    // below it.
    for (const char* folder : {"below", "beside", "lonely"})
        ASSERT_TRUE(QDir().mkpath(QString::fromStdString(dir.file(folder))));
    windowtest::writeKivoSequence(dir.path() + "/below", "roll_", 1, 4);
    windowtest::writeKivoSequence(dir.path() + "/beside", "roll_", 1, 4);
    struct Case
    {
        const char* file;
        // Serves as the trace text, so a failed check names its case.
        const char* why;
    } cases[] = {
        {"scan_0001.dpx", "a DPX above a folder with a sequence"},
        {"lonely/still.dpx", "a DPX without any sequence"},
        {"beside/loose.kvo", "a camera raw file without frame number beside a sequence"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.why);
        // The file really exists, so the refusal can only come from its not belonging to a
        // sequence and not from the check for missing files.
        testsupport::writeFile(dir.file(c.file), "a frame no sequence holds");
        // Taken anew for each case, as are the spy and the log, so a change made by one file is
        // not blamed on the next.
        const InputFile before = inputFile();
        QSignalSpy dispatched(window().nodeMatrixEditor(), &Zr::ZrNodeMatrixEditor::dispatchApplicationContext);
        const QString file = QString::fromStdString(dir.file(c.file));
        {
            WarningLog log;
            window().loadSequence(file, true);
            // The full text is checked because it tells the user what to do instead: load the file
            // as a single image.
            EXPECT_TRUE(WarningLog::lines().contains(QStringLiteral("File '") + file +
                                                     QStringLiteral("' is not opened: it is no frame of a camera raw "
                                                                    ".kvo sequence. Load it with File > Load Image "
                                                                    "instead.")))
                << WarningLog::lines().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(0, dispatched.count());
        EXPECT_FALSE(startupSequence().isValid());
        EXPECT_EQ(7, playhead());
        EXPECT_EQ(before.stored, inputFile().stored);
        EXPECT_EQ(QString(), window().currentImagePath());
    }
}
