/*
 * Exercises the local render queue and its log entries, events and status texts through their
 * public calls, with googletest. The fixture gives each of its tests a fresh queue on cleared
 * settings and a scratch directory for output paths, and most of its tests build valid jobs with
 * one helper that returns a processing document. Jobs are followed from creation and frame-range
 * checks through position changes to XML export, import and loading from QSettings. Statuses
 * travel as plain numbers in logs and settings, so several tests feed numbers outside the known
 * range and check what is kept, dropped or replaced.
 */
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QSettings>

#include <tinyxml.h>

#include <memory>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrLocalRenderQueue;
using Zr::ZrRenderQueue;
using Zr::ZrRenderQueueEvent;

namespace
{
// The settings and the queue belong together here: constructing a ZrLocalRenderQueue loads the
// jobs stored in QSettings, so a test that expects an empty queue depends on the settings being
// cleared first.
class RenderQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // Must come before the queue is constructed. A job left in the settings by an earlier run
        // would be loaded and shift every position the tests use.
        rqtest::clearSettings();
        queue.reset(new ZrLocalRenderQueue(QStringLiteral("local"), nullptr, rqtest::window()));
    }
    void TearDown() override
    {
        // The queue is destroyed before the settings are cleared, so anything it might still write
        // while going away cannot reach the next test.
        queue.reset();
        rqtest::clearSettings();
    }

    // Builds a document with a single port that writes into the scratch directory. The same frame
    // count gives the same text on every call within a test, which lets a test compare a stored
    // document with a second call. Ten frames become the range 0 to 9.
    QString job(int frames = 10)
    {
        rqtest::Port port;
        port.dir = out.path();
        return QString::fromStdString(rqtest::processingXml(out.file("clip_####.dpx"), out.path(), {port}, frames));
    }

    // Adds a job with the default ten frames and hands back the queue's own error value, so the
    // caller decides whether a failure ends the test.
    ErrorValue add(const QString& name, const QString& project = QStringLiteral("proj"))
    {
        return queue->addJob(project, name, job());
    }

    // Declared before the queue, so it is destroyed after it and the directory exists for as long
    // as the queue can refer to it.
    testsupport::ScratchDir out{"renderqueue-jobs"};
    std::unique_ptr<ZrLocalRenderQueue> queue;
};

// Stream printing leaves out indentation and line breaks, so a test can search for a run of
// adjacent elements as one string. The result is copied into a std::string because CStr() points
// into the printer, which ends with this function.
std::string elementText(TiXmlElement* element)
{
    TiXmlPrinter printer;
    printer.SetStreamPrinting();
    element->Accept(&printer);
    return printer.CStr();
}
} // namespace

// The text form is time, status number and message joined by '#'. Only the first two separators
// count: in "2026-03-04T05:06:07#4#a#b # c\nline" everything after "#4#" is the message, with its
// own '#' characters and line feed.
TEST(LogEntry, TextFormRoundTripsAndRejectsBadTexts)
{
    const QDateTime time(QDate(2026, 3, 4), QTime(5, 6, 7));
    ZrRenderQueue::LogEntry entry(time, ZrRenderQueueEvent::JobError, QStringLiteral("a#b # c\nline"));
    EXPECT_EQ(QStringLiteral("2026-03-04T05:06:07#4#a#b # c\nline"), entry.toString());
    ZrRenderQueue::LogEntry back;
    EXPECT_EQ(ZrRenderQueueEvent::JobNoStatus, back.status());
    ASSERT_TRUE(back.fromString(entry.toString()));
    EXPECT_EQ(time, back.time());
    EXPECT_EQ(ZrRenderQueueEvent::JobError, back.status());
    EXPECT_EQ(QStringLiteral("a#b # c\nline"), back.message());

    // Each text breaks one part: nothing at all, no separator, a single separator, a time that is
    // no date, a status in words, and month 13.
    for (const char* bad : {"", "2026-03-04T05:06:07", "2026-03-04T05:06:07#4", "yesterday#4#x",
                            "2026-03-04T05:06:07#four#x", "2026-13-04T05:06:07#1#x"})
    {
        ZrRenderQueue::LogEntry e;
        EXPECT_FALSE(e.fromString(QString::fromLatin1(bad))) << bad;
    }
    ZrRenderQueue::LogEntry empty;
    // An empty message is valid as long as the second separator is there; without it the same text
    // is refused, as in the list above.
    ASSERT_TRUE(empty.fromString(QStringLiteral("2026-03-04T05:06:07#0#")));
    EXPECT_EQ(QString(), empty.message());
}

// A status number is one of the known statuses or the entry does not parse.
TEST(LogEntry, StatusesThatAreNoKnownStatusAreRefused)
{
    // These parse as integers, so they are refused for their value and not their form. 8 is the
    // first number past the known ones, -1 lies just below them, and 2147483647 is the largest
    // 32-bit int.
    for (const char* bad : {"2026-03-04T05:06:07#8#x", "2026-03-04T05:06:07#24#x", "2026-03-04T05:06:07#-1#x",
                            "2026-03-04T05:06:07#2147483647#x"})
    {
        ZrRenderQueue::LogEntry e;
        EXPECT_FALSE(e.fromString(QString::fromLatin1(bad))) << bad;
        // A refused text leaves the entry in its default state, with no half-read status or
        // message.
        EXPECT_EQ(ZrRenderQueueEvent::JobNoStatus, e.status()) << bad;
        EXPECT_EQ(QString(), e.message()) << bad;
    }
    // 0 to 7 are all accepted, including 7, which is the "no status" value a default entry also
    // holds. The check here therefore needs the return value and not only the status.
    for (int s = 0; s < 8; ++s)
    {
        ZrRenderQueue::LogEntry e;
        ASSERT_TRUE(e.fromString(QStringLiteral("2026-03-04T05:06:07#%1#x").arg(s))) << s;
        EXPECT_EQ(s, static_cast<int>(e.status()));
    }
}

TEST(StatusTexts, EveryStatusNumber)
{
    // The array index is the status number, so the order must follow the enum. Log texts and
    // stored jobs hold the same numbers, which means renumbering the enum would also change the
    // meaning of data already written.
    const char* texts[] = {"ready", "running", "finished", "stopped", "error", "skip", "skipped", "no status"};
    for (int s = 0; s < 8; ++s)
        EXPECT_EQ(QString::fromLatin1(texts[s]),
                  Zr::ZrRenderQueueModel::jobStatus(static_cast<ZrRenderQueueEvent::JobStatus>(s)));
    // 8 and -1 are the nearest numbers outside the known range on either side; both get a fallback
    // text instead of reading past a table.
    EXPECT_EQ(QStringLiteral("unknown"),
              Zr::ZrRenderQueueModel::jobStatus(static_cast<ZrRenderQueueEvent::JobStatus>(8)));
    EXPECT_EQ(QStringLiteral("unknown"),
              Zr::ZrRenderQueueModel::jobStatus(static_cast<ZrRenderQueueEvent::JobStatus>(-1)));
}

TEST_F(RenderQueueTest, NewJobsAreReadyWithTheirRangeAndCreationEntry)
{
    EXPECT_EQ(QStringLiteral("local"), queue->name());
    EXPECT_EQ(QStringLiteral("00:00:00"), queue->etc());
    // The clock is read on both sides of the add so the entry's time can be bracketed. The
    // comparison includes milliseconds, so a stamp cut to whole seconds would usually fall before
    // this value and fail.
    const QDateTime before = QDateTime::currentDateTime();
    ASSERT_FALSE(add(QStringLiteral("first")).isError());
    const QDateTime after = QDateTime::currentDateTime();
    ASSERT_EQ(1, queue->size());
    const ZrRenderQueue::RenderJob j = queue->jobAt(0);
    EXPECT_EQ(0, j.position);
    EXPECT_EQ(0, j.pkey);
    EXPECT_EQ(QStringLiteral("first"), j.name);
    EXPECT_EQ(QStringLiteral("proj"), j.project);
    EXPECT_EQ(0, j.status);
    EXPECT_EQ(0, j.startFrame);
    // The end frame is inclusive: ten frames starting at 0 end at 9, while the total stays 10.
    EXPECT_EQ(9, j.endFrame);
    EXPECT_EQ(0, j.currentFrames);
    EXPECT_EQ(10, j.totalFrames);
    EXPECT_EQ(QStringLiteral("local"), j.renderHost);
    EXPECT_EQ(job(), j.processingXml);
    // Creation writes exactly one log entry of its own. Later tests count on it when they expect
    // one entry more than they added or imported.
    ASSERT_EQ(1, j.log.size());
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, j.log[0].status());
    EXPECT_EQ(QStringLiteral("Job with 10 frames added"), j.log[0].message());
    // Stamped when the job was added.
    EXPECT_LE(before, j.log[0].time());
    EXPECT_LE(j.log[0].time(), after);
}

// Each document lacks or spoils one thing, and the exact message shows which check stopped it. The
// reusable pieces below are valid by themselves, so a case fails only through the part it leaves
// out or replaces.
TEST_F(RenderQueueTest, JobCreationRefusesIncompleteDocuments)
{
    const std::string output =
        "<output><target id=\"g\" type=\"Gain\"><port id=\"out\" type=\"Image\"/></target></output>";
    const std::string seq = "<input id=\"s\" type=\"SequenceInput\"><sequence id=\"q\"><start>0</start><end>9</end>"
                            "<posOnTimeline>0</posOnTimeline></sequence></input>";
    // The timeline is left open on purpose: each case appends its inputs and then the closing tag.
    // The value -1 for in and out means that neither is set.
    const std::string head = "<timeline version=\"1.1\"><start>0</start><frames>10</frames><in>-1</in><out>-1</out>";
    struct Case
    {
        std::string xml;
        std::string error;
    };
    // Sections must be direct children of the root, so a timeline inside <x> counts as absent. A
    // target without a port is no render target, and a timeline without a version attribute reads
    // as 0.0. In the out-of-range case, position -100 moves the sequence up by 100, so its end
    // would be 2147483647 + 100, more than an int holds.
    const Case cases[] = {
        {"<ip><output>", "Error reading Element value."},
        {"<ip>" + std::string("<timeline version=\"1.1\"/>") + "</ip>", "No <output> section"},
        {"<ip><output/>" + head + seq + "</timeline></ip>", "No render targets specified"},
        {"<ip><output><target id=\"g\"/></output>" + head + seq + "</timeline></ip>", "No render targets specified"},
        {"<ip>" + output + "</ip>", "No <timeline> section"},
        {"<ip>" + output + "<x><timeline version=\"1.1\"/></x></ip>", "No <timeline> section"},
        {"<ip>" + output + "<timeline version=\"1.0\"/></ip>", "Unsupported timeline version 1.0"},
        {"<ip>" + output + "<timeline/></ip>", "Unsupported timeline version 0.0"},
        {"<ip>" + output + "<timeline version=\"1.1\"><start>0</start><frames>10</frames><in>-1</in></timeline></ip>",
         "Invalid XML"},
        {"<ip>" + output +
             "<timeline version=\"1.1\"><start>0</start><frames/><in>-1</in><out>-1</out></timeline></ip>",
         "Invalid XML"},
        {"<ip>" + output + head +
             "<input><sequence><start>0</start><posOnTimeline>0</posOnTimeline></sequence></input></timeline></ip>",
         "end or start missing"},
        {"<ip>" + output + head + "<input><sequence><start>0</start><end>9</end></sequence></input></timeline></ip>",
         "position on timeline missing"},
        // Numbers beyond the frame type are refused instead of wrapping around.
        {"<ip>" + output +
             "<timeline version=\"1.1\"><start>5</start><frames>2147483647</frames><in>-1</in><out>-1</out>"
             "<input><sequence><start>0</start><end>2147483647</end><posOnTimeline>-100</posOnTimeline></sequence>"
             "</input></timeline></ip>",
         "Frame range of the <timeline> section out of range"},
        // Without input sequences the range is empty: nothing to render.
        {"<ip>" + output + head + "</timeline></ip>", "No input sequence in <timeline> section"},
    };
    for (const Case& c : cases)
    {
        ErrorValue e = queue->addJob(QStringLiteral("p"), QStringLiteral("n"), QString::fromStdString(c.xml));
        EXPECT_EQ(c.error, e.getMsg()) << c.xml;
    }
    // A refused document leaves nothing behind in the queue, whichever check refused it.
    EXPECT_EQ(0, queue->size());
}

// The range comes from the timeline's start and length, its in and out points, and the placement
// of the input sequences. Both ends are inclusive.
TEST_F(RenderQueueTest, FrameRangeFromTheTimeline)
{
    const std::string output =
        "<output><target id=\"g\" type=\"Gain\"><port id=\"out\" type=\"Image\"/></target></output>";
    auto sequence = [](int s, int e, int p)
    {
        return "<input><sequence><start>" + std::to_string(s) + "</start><end>" + std::to_string(e) +
               "</end><posOnTimeline>" + std::to_string(p) + "</posOnTimeline></sequence></input>";
    };
    auto timeline = [&](int start, int frames, int in, int out, const std::string& inputs)
    {
        return "<ip>" + output + "<timeline version=\"1.1\"><start>" + std::to_string(start) + "</start><frames>" +
               std::to_string(frames) + "</frames><in>" + std::to_string(in) + "</in><out>" + std::to_string(out) +
               "</out>" + inputs + "</timeline></ip>";
    };
    struct Case
    {
        std::string xml;
        int start;
        int end;
    };
    // In and out points narrow the range to 2 to 6. In the third case the start is 5 + 0 - 2 = 3,
    // and the end is the timeline's last frame, 5 + 10 - 1 = 14, as the sequence runs further. In
    // the fourth the two sequences cover 0 to 9 and 0 - 4 = -4 to 15 - 4 = 11, so together -4 to
    // 11.
    const Case cases[] = {
        {timeline(0, 10, -1, -1, sequence(0, 9, 0)), 0, 9},
        {timeline(0, 10, 2, 6, sequence(0, 9, 0)), 2, 6},
        {timeline(5, 10, -1, -1, sequence(0, 30, 2)), 3, 14},
        {timeline(0, 20, -1, -1, sequence(0, 9, 0) + sequence(0, 15, 4)), -4, 11},
    };
    for (const Case& c : cases)
    {
        ASSERT_FALSE(queue->addJob(QStringLiteral("p"), QStringLiteral("n"), QString::fromStdString(c.xml)).isError())
            << c.xml;
        // The queue keeps the jobs of earlier cases, so the new one is the last. This holds only
        // because the add above is asserted; after a failed add the index would point at the
        // previous case's job.
        const int last = queue->size() - 1;
        EXPECT_EQ(c.start, queue->startFrame(last)) << c.xml;
        EXPECT_EQ(c.end, queue->endFrame(last)) << c.xml;
        // The fourth case gives 11 - (-4) + 1 = 16 frames, fewer than the 20 its timeline
        // declares.
        EXPECT_EQ(c.end - c.start + 1, queue->totalFrames(last)) << c.xml;
    }
}

TEST_F(RenderQueueTest, PositionsSkipStatesAndBadPositions)
{
    for (const char* n : {"a", "b", "c"})
        ASSERT_FALSE(add(QString::fromLatin1(n)).isError());
    // The switch toggles between ready and skip, so two calls bring the job back to ready.
    EXPECT_TRUE(queue->switchSkipState(1));
    EXPECT_EQ(ZrRenderQueueEvent::JobSkip, queue->jobStatus(1));
    EXPECT_TRUE(queue->switchSkipState(1));
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue->jobStatus(1));
    queue->updateJobStatus(2, ZrRenderQueueEvent::JobFinished);
    // True only says that the position exists. A finished job is left as it is, while position 3,
    // one past the last job, gives false.
    EXPECT_TRUE(queue->switchSkipState(2));
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(2));
    EXPECT_FALSE(queue->switchSkipState(3));

    queue->updateJobProgress(2, 7);
    // Reset takes a finished job back to ready and its progress from 7 to 0. The log still holds a
    // single entry afterwards.
    queue->resetJob(2);
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, queue->jobStatus(2));
    EXPECT_EQ(0, queue->currentFrames(2));
    EXPECT_EQ(1, queue->jobLog(2).size());

    // Removing "a" renumbers the rest: "b" moves from 1 to 0 and "c" from 2 to 1. Positions noted
    // before a removal are stale after it.
    queue->removeJob(0);
    ASSERT_EQ(2, queue->size());
    EXPECT_EQ(0, queue->jobAt(0).position);
    EXPECT_EQ(1, queue->jobAt(1).position);
    EXPECT_EQ(QStringLiteral("b"), queue->jobName(0));

    // Taking from a position outside the queue returns a stand-alone error record with status 4
    // (JobError) and an empty log, and removes nothing.
    const ZrRenderQueue::RenderJob bad = queue->takeJob(5);
    EXPECT_EQ(QStringLiteral("error"), bad.name);
    EXPECT_EQ(QStringLiteral("error"), bad.project);
    EXPECT_EQ(4, bad.status);
    EXPECT_EQ(0, bad.totalFrames);
    EXPECT_TRUE(bad.log.isEmpty());
    EXPECT_EQ(2, queue->size());

    // Neutral answers outside the queue.
    EXPECT_EQ(ZrRenderQueueEvent::JobNoStatus, queue->jobStatus(-1));
    EXPECT_EQ(QString(), queue->jobName(9));
    // The setters take the new value first and the position last, the other way round from
    // updateJobStatus and updateJobProgress. Both are often plain ints, so the compiler would not
    // notice a swap.
    EXPECT_FALSE(queue->setJobName(QStringLiteral("x"), 9));
    EXPECT_FALSE(queue->setJobProject(QStringLiteral("x"), -1));
    EXPECT_EQ(0, queue->totalFrames(9));
    EXPECT_TRUE(queue->jobLog(9).isEmpty());
    // The only answer here that is a null pointer, so callers must check it before using the
    // element.
    EXPECT_EQ(nullptr, queue->generateXml(9));
    int position = 9;
    queue->setProcessingXml(QStringLiteral("<x/>"), position);
    queue->setStartFrame(3, 9);
    EXPECT_EQ(QString(), queue->getProcessingXml(9));

    EXPECT_TRUE(queue->setJobName(QStringLiteral("renamed"), 1));
    EXPECT_TRUE(queue->setJobProject(QStringLiteral("other"), 1));
    queue->setStartFrame(2, 1);
    queue->setEndFrame(4, 1);
    EXPECT_EQ(QStringLiteral("renamed"), queue->jobName(1));
    EXPECT_EQ(QStringLiteral("other"), queue->projectName(1));
    EXPECT_EQ(2, queue->startFrame(1));
    EXPECT_EQ(4, queue->endFrame(1));

    // Taken into another queue with its fields, its position included.
    ZrLocalRenderQueue other(QStringLiteral("other"), nullptr, rqtest::window());
    // The job becomes index 0 of the other queue, but its record still says position 1 and host
    // "local": moving does not renumber the record or rename the host. The source queue loses it.
    other.takeJob(queue.get(), 1);
    EXPECT_EQ(1, queue->size());
    ASSERT_EQ(1, other.size());
    EXPECT_EQ(1, other.jobAt(0).position);
    EXPECT_EQ(QStringLiteral("renamed"), other.jobName(0));
    EXPECT_EQ(QStringLiteral("local"), other.jobAt(0).renderHost);
    // A null source queue is accepted and changes nothing.
    other.takeJob(nullptr, 0);
    EXPECT_EQ(1, other.size());

    queue->clear();
    EXPECT_EQ(0, queue->size());
}

// Checks the written layout itself, which the round-trip test cannot: two matching mistakes in
// export and import would cancel out there.
TEST_F(RenderQueueTest, JobElementInItsOrderWithOneCdataPerLogEntry)
{
    ASSERT_FALSE(add(QStringLiteral("two words"), QStringLiteral("p & q")).isError());
    const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The appended entry carries JobError, yet the job is still written as "ready" below: log
    // entries do not change the job's status. The angle brackets in the message show that CDATA
    // keeps them unescaped.
    queue->appendLog(0, ZrRenderQueue::LogEntry(t, ZrRenderQueueEvent::JobError, QStringLiteral("bad <thing>")));
    queue->updateJobProgress(0, 3);
    // generateXml hands over ownership of the element, so it is held in a smart pointer here;
    // elsewhere a document takes it over.
    std::unique_ptr<TiXmlElement> element(queue->generateXml(0));
    ASSERT_TRUE(element);
    // The creation entry holds the current time, so its expected text has to be read back from the
    // queue.
    const QString created = queue->jobLog(0)[0].toString();
    std::string text = elementText(element.get());
    // TinyXML writes quotes and apostrophes as entities and line feeds as character references.
    EXPECT_NE(std::string::npos, text.find("<job name=\"two words\" project=\"p &amp; q\"><status>ready</status>"
                                           "<current>3</current><host>local</host><processing>&lt;?xml"))
        << text;
    EXPECT_NE(std::string::npos, text.find("</processing><log><![CDATA[" + created.toStdString() +
                                           "]]><![CDATA[2026-01-02T03:04:05#4#bad <thing>]]></log></job>"))
        << text;
}

TEST_F(RenderQueueTest, ExportedJobImportsAgainWithEveryLogEntry)
{
    ASSERT_FALSE(add(QStringLiteral("two words")).isError());
    const QDateTime t(QDate(2026, 1, 2), QTime(3, 4, 5));
    // Both entries share one time stamp, so only the order of the elements can bring them back in
    // sequence.
    queue->appendLog(0, ZrRenderQueue::LogEntry(t, ZrRenderQueueEvent::JobRunning, QStringLiteral("Job started")));
    queue->appendLog(0, ZrRenderQueue::LogEntry(t, ZrRenderQueueEvent::JobError, QStringLiteral("x#y\nz")));
    queue->updateJobStatus(0, ZrRenderQueueEvent::JobError);
    queue->updateJobProgress(0, 4);

    TiXmlDocument document;
    // LinkEndChild takes ownership of the element, so it must not be deleted separately.
    document.LinkEndChild(queue->generateXml(0));
    TiXmlPrinter printer;
    document.Accept(&printer);
    TiXmlDocument parsed;
    // Going through printed text, and not handing the element over directly, also tests the
    // escaping and the CDATA sections.
    parsed.Parse(printer.CStr());
    ASSERT_FALSE(parsed.Error()) << parsed.ErrorDesc();

    ZrLocalRenderQueue importing(QStringLiteral("importer"), nullptr, rqtest::window());
    // Import creates a new job: status and progress start again at ready and 0 although the
    // exported job had failed at 4, and the host becomes the importing queue's name.
    ErrorValue e = importing.importJob(parsed.RootElement());
    ASSERT_FALSE(e.isError()) << e.getMsg();
    ASSERT_EQ(1, importing.size());
    const ZrRenderQueue::RenderJob j = importing.jobAt(0);
    EXPECT_EQ(QStringLiteral("two words"), j.name);
    EXPECT_EQ(ZrRenderQueueEvent::JobReady, j.status);
    EXPECT_EQ(0, j.currentFrames);
    EXPECT_EQ(QStringLiteral("importer"), j.renderHost);
    // One entry for the creation in the importing queue, followed by the three exported ones,
    // hence the shift by one in the loop below. The first entry is thus newer than those after it.
    ASSERT_EQ(4, j.log.size());
    EXPECT_EQ(QStringLiteral("Job with 10 frames added"), j.log[0].message());
    EXPECT_GE(j.log[0].time(), queue->jobLog(0)[0].time());
    const QVector<ZrRenderQueue::LogEntry> original = queue->jobLog(0);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(original[i].toString(), j.log[i + 1].toString()) << i;
    }
    EXPECT_EQ(QStringLiteral("x#y\nz"), j.log[3].message());
    // The processing document survives as text.
    TiXmlDocument processing;
    processing.Parse(j.processingXml.toStdString().c_str());
    ASSERT_FALSE(processing.Error());
    EXPECT_NE(nullptr, processing.RootElement()->FirstChildElement("timeline"));
}

TEST_F(RenderQueueTest, ImportErrorsNameTheLine)
{
    // The processing document is kept as escaped text inside <processing>, not as child elements,
    // so it has to be escaped before it is pasted into the job.
    const std::string processing = "<processing>" + job().toHtmlEscaped().toStdString() + "</processing>";
    struct Case
    {
        std::string xml;
        std::string error;
    };
    const Case cases[] = {
        {"<renderqueue>\n<job project=\"p\">" + processing + "</job></renderqueue>", "Missing job name at line 2"},
        {"<renderqueue>\n\n<job name=\"\" project=\"p\">" + processing + "</job></renderqueue>",
         "Missing job name at line 3"},
        {"<renderqueue>\n<job name=\"n\">" + processing + "</job></renderqueue>", "Missing project name at line 2"},
        {"<renderqueue>\n<job name=\"n\" project=\"p\"><log/></job></renderqueue>", "Missing processing XML at line 2"},
        {"<renderqueue><job name=\"n\" project=\"p\"><processing/></job></renderqueue>", "Error document empty."},
        {"<renderqueue><job name=\"n\" project=\"p\"><processing>&lt;ip&gt;&lt;output&gt;&lt;target id=\"g\"&gt;"
         "&lt;port id=\"o\"/&gt;&lt;/target&gt;&lt;/output&gt;&lt;/ip&gt;</processing></job></renderqueue>",
         "No <timeline> section"},
    };
    for (const Case& c : cases)
    {
        TiXmlDocument document;
        document.Parse(c.xml.c_str());
        // The outer document must parse, so that the error compared below can only come from
        // importJob.
        ASSERT_FALSE(document.Error()) << c.xml;
        ErrorValue e = queue->importJob(document.RootElement()->FirstChildElement("job"));
        EXPECT_EQ(c.error, e.getMsg()) << c.xml;
    }
    EXPECT_EQ(0, queue->size());

    // Log texts that do not parse are dropped; the import goes on.
    TiXmlDocument document;
    document.Parse(("<job name=\"n\" project=\"p\">" + processing +
                    "<log><![CDATA[garbage]]><![CDATA[2026-01-02T03:04:05#2#kept]]></log><log/>"
                    "<log>2026-01-02T03:04:06#3#plain text</log></job>")
                       .c_str());
    ASSERT_FALSE(queue->importJob(document.RootElement()).isError());
    const QVector<ZrRenderQueue::LogEntry> log = queue->jobLog(0);
    // The creation entry, "kept" and "plain text". Entries are gathered from each <log> element,
    // as CDATA or as ordinary text, and an empty <log/> adds nothing.
    ASSERT_EQ(3, log.size());
    EXPECT_EQ(QStringLiteral("kept"), log[1].message());
    EXPECT_EQ(QStringLiteral("plain text"), log[2].message());
}

// Log entries of an imported job whose status is no known status are dropped with the other malformed
// ones, so the job written out again carries only known statuses.
TEST_F(RenderQueueTest, ImportDropsLogEntriesWithAnUnknownStatus)
{
    // Of the four entries only the one with status 2 is known; 24, -3 and 8 are dropped from CDATA
    // and plain text alike. With the creation entry that leaves two.
    const std::string xml = "<job name=\"n\" project=\"p\"><processing>" + job().toHtmlEscaped().toStdString() +
                            "</processing><log><![CDATA[2026-01-02T03:04:05#24#beyond]]>"
                            "<![CDATA[2026-01-02T03:04:05#2#kept]]><![CDATA[2026-01-02T03:04:05#-3#beyond]]></log>"
                            "<log>2026-01-02T03:04:06#8#beyond</log></job>";
    TiXmlDocument document;
    document.Parse(xml.c_str());
    ASSERT_FALSE(document.Error()) << document.ErrorDesc();
    ASSERT_FALSE(queue->importJob(document.RootElement()).isError());
    const QVector<ZrRenderQueue::LogEntry> log = queue->jobLog(0);
    ASSERT_EQ(2, log.size());
    EXPECT_EQ(QStringLiteral("kept"), log[1].message());
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, log[1].status());
    std::unique_ptr<TiXmlElement> element(queue->generateXml(0));
    ASSERT_TRUE(element);
    EXPECT_EQ(std::string::npos, elementText(element.get()).find("beyond"));
}

// A stored job whose status is no known status comes back stopped, as one cut off while running;
// its log keeps the entries with known statuses.
TEST_F(RenderQueueTest, StoredJobWithAnUnknownStatusComesBackStopped)
{
    {
        // The block ends the QSettings object, which writes its changes, before the queue that
        // reads them is constructed.
        QSettings settings;
        settings.beginGroup(QStringLiteral("RenderQueue"));
        // The layout the queue loads: an array of jobs in the group, and in each job a nested
        // "log" array. Once the inner array is open, setArrayIndex selects a log entry, so the
        // job's own values must be written before it.
        settings.beginWriteArray(QStringLiteral("LocalJobs"), 1);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("version"), 1.0);
        settings.setValue(QStringLiteral("name"), QStringLiteral("odd"));
        settings.setValue(QStringLiteral("status"), 24);
        settings.setValue(QStringLiteral("proc"), job());
        settings.beginWriteArray(QStringLiteral("log"), 2);
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("entry"), QStringLiteral("2026-01-01T00:00:00#24#dropped"));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("entry"), QStringLiteral("2026-01-01T00:00:00#4#kept"));
        settings.endArray();
        settings.endArray();
        settings.endGroup();
    }
    ZrLocalRenderQueue reloaded(QStringLiteral("again"), nullptr, rqtest::window());
    ASSERT_EQ(1, reloaded.size());
    EXPECT_EQ(QStringLiteral("odd"), reloaded.jobName(0));
    EXPECT_EQ(ZrRenderQueueEvent::JobStopped, reloaded.jobStatus(0));
    EXPECT_EQ(static_cast<int>(ZrRenderQueueEvent::JobStopped), reloaded.jobAt(0).status);
    const QVector<ZrRenderQueue::LogEntry> log = reloaded.jobLog(0);
    // Loading adds no creation entry, unlike import, so the log holds just the stored entry that
    // parsed.
    ASSERT_EQ(1, log.size());
    EXPECT_EQ(QStringLiteral("kept"), log[0].message());
}

TEST_F(RenderQueueTest, EventsCarryTheJobsNumbersWhenSent)
{
    Zr::ZrRenderQueueEvent queued(queue.get(), ZrRenderQueueEvent::QueuePaused);
    // The type number tells receivers which kind of event arrived: 1002 for the queue and 1003 for
    // a job. Both lie above QEvent::User (1000), where Qt leaves room for an application's own
    // events.
    EXPECT_EQ(1002, static_cast<int>(queued.type()));
    EXPECT_EQ(ZrRenderQueueEvent::QueuePaused, queued.queueStatus());
    // The queue has no jobs at this point, so position 2 and the counts 3 and 10 can only come
    // from the arguments. A receiver sees the numbers as they were when the event was made.
    Zr::ZrRenderQueueEvent job(queue.get(), 2, ZrRenderQueueEvent::JobRunning, 3, 10);
    EXPECT_EQ(1003, static_cast<int>(job.type()));
    EXPECT_EQ(queue.get(), job.queue());
    EXPECT_EQ(2, job.position());
    EXPECT_EQ(3, job.currentFrames());
    EXPECT_EQ(10, job.totalFrames());
}
