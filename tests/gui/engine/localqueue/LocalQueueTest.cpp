#include "ImagePump/RenderManager.h"
#include "RenderOutput/RenderOutputSet.h"
#include "RenderOutput/RenderOutputSignal.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "tests/gui/engine/support/RenderQueueTest.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <filesystem>
#include <memory>
#include <sstream>
#include <stdexcept>

RENDERQUEUE_TEST_ENVIRONMENT();

using Zr::ZrLocalRenderQueue;
using Zr::ZrRenderQueue;
using Zr::ZrRenderQueueEvent;
using Zr::ZrRenderQueueModel;

namespace
{
// The 10-frame input sequence, written once per program.
const std::string& inputPattern()
{
    static testsupport::ScratchDir dir("renderqueue-input");
    static const std::string pattern = rqtest::writeDpxSequence(dir.path(), 10);
    return pattern;
}

bool exists(const std::string& path)
{
    return std::filesystem::exists(path) && std::filesystem::file_size(path) > 0;
}

// Minimum and maximum per channel that OpenImageIO reports for a file.
struct Stats
{
    std::vector<double> min;
    std::vector<double> max;
    std::string text;
};

std::vector<double> numbers(const std::string& text, const std::string& label)
{
    std::vector<double> out;
    const size_t at = text.find(label);
    if (at == std::string::npos)
        return out;
    std::string line = text.substr(at + label.size(), text.find('\n', at) - at - label.size());
    const size_t paren = line.find('(');
    if (paren != std::string::npos)
        line = line.substr(0, paren);
    std::istringstream in(line);
    double v;
    while (in >> v)
        out.push_back(v);
    return out;
}

// The stats of each file, read by one oiiotool.
std::vector<Stats> stats(const std::vector<std::string>& files)
{
    std::vector<Stats> all;
    for (const std::string& text : rqtest::printStats(files))
    {
        Stats s;
        s.text = text;
        s.min = numbers(s.text, "Stats Min:");
        s.max = numbers(s.text, "Stats Max:");
        all.push_back(s);
    }
    return all;
}

class LocalQueueTest : public testing::Test
{
protected:
    void SetUp() override
    {
        inputPattern();
        rqtest::clearSettings();
    }
    void TearDown() override
    {
        model.reset();
        unsetenv("HALVARON_NO_OPENGL");
        rqtest::clearSettings();
    }

    void makeModel(bool cpu)
    {
        if (cpu)
            setenv("HALVARON_NO_OPENGL", "", 1);
        else
            unsetenv("HALVARON_NO_OPENGL");
        model.reset(new ZrRenderQueueModel(rqtest::window()));
        unsetenv("HALVARON_NO_OPENGL");
        queue = model->localRenderQueue();
    }

    rqtest::Port dpxPort(const std::string& sub = "dpx")
    {
        rqtest::Port p;
        p.dir = "$globaldir/" + sub;
        return p;
    }

    QString job(const std::vector<rqtest::Port>& ports, const std::string& pattern = std::string(), int frames = 10)
    {
        return QString::fromStdString(
            rqtest::processingXml(pattern.empty() ? inputPattern() : pattern, out.path(), ports, frames));
    }

    bool waitIdle(int ms = 60000)
    {
        return rqtest::waitFor(
            [this] { return model->state() == ZrRenderQueueEvent::QueueIdle && !queue->isRendering(); }, ms);
    }

    QStringList messages(int position)
    {
        QStringList list;
        for (const ZrRenderQueue::LogEntry& e : queue->jobLog(position))
            list << QString::number(e.status()) + QLatin1Char(':') + e.message();
        return list;
    }

    testsupport::ScratchDir out{"renderqueue-out"};
    std::unique_ptr<ZrRenderQueueModel> model;
    ZrLocalRenderQueue* queue = nullptr;
};
} // namespace

// CPU engine: ten frames of a 10-bit DPX sequence through a gain of one stop into DPX files that
// OpenImageIO reads with the doubled codes.
TEST_F(LocalQueueTest, RendersTenDpxFramesOnTheCpu)
{
    makeModel(true);
    EXPECT_EQ(nullptr, queue->engine()->getGPUWindow());
    QSignalSpy states(model.get(), &ZrRenderQueueModel::stateChanged);
    model->addJob(QStringLiteral("proj"), QStringLiteral("shot"), job({dpxPort()}));
    ASSERT_EQ(1, model->rowCount());
    model->start();
    EXPECT_EQ(ZrRenderQueueEvent::QueueRunning, model->state());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(2, states.count()); // running, then idle once the queue reported it
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(0));
    EXPECT_EQ(10, queue->currentFrames(0));
    EXPECT_EQ((QStringList{"0:Job with 10 frames added", "1:Job started", "2:Job finished"}), messages(0));
    std::vector<std::string> names;
    std::vector<std::string> files;
    for (int k = 0; k < 10; ++k)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "dpx/frame_%04d.dpx", k);
        ASSERT_TRUE(exists(out.file(name))) << name;
        names.push_back(name);
        files.push_back(out.file(name));
    }
    const std::vector<Stats> read = stats(files);
    for (int k = 0; k < 10; ++k)
    {
        const Stats& s = read[k];
        const std::string& name = names[k];
        EXPECT_NE(std::string::npos, s.text.find("16 x    8, 3 channel")) << s.text;
        EXPECT_EQ((std::vector<double>{2.0 * (100 + 10 * k), 400.0, 2.0 * (300 + k)}), s.min) << name << s.text;
        EXPECT_EQ(s.min, s.max) << name;
    }
    EXPECT_FALSE(exists(out.file("dpx/frame_0010.dpx")));
    // Saved at the end of the job.
    QSettings settings;
    EXPECT_EQ(1, settings.beginReadArray(QStringLiteral("RenderQueue/LocalJobs")));
    settings.setArrayIndex(0);
    EXPECT_EQ(2, settings.value(QStringLiteral("status")).toInt());
    settings.endArray();
}

// GPU engine on Mesa: the four formats of the output section, numbered from the given offsets.
TEST_F(LocalQueueTest, WritesTheFourFormatsOnTheGpu)
{
    if (!rqtest::window().hasOpenGLSupport())
        GTEST_SKIP() << "no OpenGL display";
    makeModel(false);
    EXPECT_NE(nullptr, queue->engine()->getGPUWindow());
    rqtest::Port dpx = dpxPort("$format");
    rqtest::Port tiff = dpxPort("$format");
    tiff.format = "TIFF 16bit";
    tiff.id = "out";
    tiff.startframe = "100";
    rqtest::Port cineon = dpxPort("$format");
    cineon.format = "Cineon 10bit";
    cineon.startframe = "-1";
    rqtest::Port jpeg = dpxPort("jpg");
    jpeg.format = "JPEG";
    jpeg.filename = "still_##";
    model->addJob(QStringLiteral("proj"), QStringLiteral("formats"), job({dpx, tiff, cineon, jpeg}));
    model->start();
    ASSERT_TRUE(waitIdle());
    ASSERT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(0)) << messages(0).join("\n").toStdString();

    // One oiiotool reads the four files.
    const std::vector<Stats> read = stats({out.file("dpx_10bit/frame_0002.dpx"), out.file("tiff_16bit/frame_0102.tif"),
                                           out.file("cineon/frame_0002.cin"), out.file("jpg/still_02.jpg")});
    const Stats& d = read[0];
    EXPECT_EQ((std::vector<double>{240, 400, 604}), d.min) << d.text;
    const Stats& t = read[1];
    std::string info;
    EXPECT_EQ(0, rqtest::runTool({"oiiotool", "--info", "-v", out.file("tiff_16bit/frame_0102.tif")}, info));
    EXPECT_NE(std::string::npos, info.find("uint16")) << info;
    // The GPU reader scales the 10-bit codes to full range instead of shifting them.
    ASSERT_EQ(3u, t.min.size()) << t.text;
    const double codes[] = {240, 400, 604};
    for (int ch = 0; ch < 3; ++ch)
    {
        EXPECT_GE(t.min[ch], codes[ch] * 64) << t.text;
        EXPECT_LE(t.min[ch], codes[ch] * 65535.0 / 1023.0 + 1) << t.text;
    }
    // "as source": the source's frame numbers, which start at 0 here.
    const Stats& c = read[2];
    EXPECT_EQ((std::vector<double>{240, 400, 604}), c.min) << c.text;
    const Stats& j = read[3];
    ASSERT_EQ(3u, j.min.size()) << j.text;
    const double expected[] = {240 * 255 / 1023.0, 400 * 255 / 1023.0, 604 * 255 / 1023.0};
    for (int ch = 0; ch < 3; ++ch)
        EXPECT_NEAR(expected[ch], j.min[ch], 1.5) << j.text;
    for (int k = 0; k < 10; ++k)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "jpg/still_%02d.jpg", k);
        EXPECT_TRUE(exists(out.file(name))) << name;
    }
}

// Pause holds the runner between frames, start continues, stop during a pause ends the job.
TEST_F(LocalQueueTest, PauseContinueAndStop)
{
    makeModel(true);
    model->addJob(QStringLiteral("p"), QStringLiteral("first"), job({dpxPort()}));
    model->start();
    model->pause();
    // The runner looks at the pause before each frame: once pause() has returned, only the frame
    // it was rendering then may still be finished.
    const int atPause = queue->currentFrames(0);
    EXPECT_EQ(ZrRenderQueueEvent::QueuePaused, model->state());
    ASSERT_TRUE(rqtest::waitFor([this] { return queue->jobLog(0).size() == 2; }));
    EXPECT_EQ(QStringLiteral("1:Job started"), messages(0).last());
    // Time in which a running job renders its frames; a paused one renders none of them.
    QTest::qWait(1500);
    EXPECT_LE(queue->currentFrames(0), atPause + 1);
    EXPECT_LT(queue->currentFrames(0), 10);
    EXPECT_EQ(ZrRenderQueueEvent::JobRunning, queue->jobStatus(0));
    EXPECT_TRUE(queue->isRendering());

    model->start();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(0));
    EXPECT_EQ(10, queue->currentFrames(0));

    // A new start passes the finished job; the second one is paused at once, then stopped.
    model->addJob(QStringLiteral("p"), QStringLiteral("second"), job({dpxPort("two")}));
    model->start();
    model->pause();
    const int secondAtPause = queue->currentFrames(1);
    ASSERT_TRUE(rqtest::waitFor([this] { return queue->jobLog(1).size() == 2; }));
    EXPECT_EQ(ZrRenderQueueEvent::JobRunning, queue->jobStatus(1));
    model->stop();
    EXPECT_EQ(ZrRenderQueueEvent::QueueStoppedByUser, model->state());
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ZrRenderQueueEvent::JobStopped, queue->jobStatus(1));
    EXPECT_LE(queue->currentFrames(1), secondAtPause + 1);
    EXPECT_LT(queue->currentFrames(1), 10);
    EXPECT_EQ(QStringLiteral("3:Job stopped"), messages(1).last());
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(0));
}

// A frame that cannot be read ends the job with the error after four frames; the frames before it
// are written, and the next ready job renders.
TEST_F(LocalQueueTest, RenderErrorOnTheFifthFrameThenTheNextJob)
{
    testsupport::ScratchDir broken("renderqueue-broken");
    for (int k = 0; k < 10; ++k)
    {
        if (k == 4)
            continue;
        char name[32];
        std::snprintf(name, sizeof(name), "/clip_%04d.dpx", k);
        std::filesystem::copy_file(std::filesystem::path(inputPattern()).parent_path().string() + name,
                                   broken.path() + name);
    }
    makeModel(true);
    model->addJob(QStringLiteral("p"), QStringLiteral("broken"),
                  job({dpxPort("bad")}, broken.path() + "/clip_####.dpx"));
    model->addJob(QStringLiteral("p"), QStringLiteral("skipped"), job({dpxPort("skip")}));
    model->switchSkipState(model->index(1, 0));
    model->addJob(QStringLiteral("p"), QStringLiteral("good"), job({dpxPort("good")}));
    model->start();
    ASSERT_TRUE(waitIdle());

    EXPECT_EQ(ZrRenderQueueEvent::JobError, queue->jobStatus(0));
    EXPECT_EQ(4, queue->currentFrames(0));
    const QVector<ZrRenderQueue::LogEntry> log = queue->jobLog(0);
    ASSERT_EQ(3, log.size());
    EXPECT_EQ(ZrRenderQueueEvent::JobError, log[2].status());
    EXPECT_TRUE(log[2].message().startsWith(QStringLiteral("Error after 4 of 10 frames:\n")))
        << log[2].message().toStdString();
    EXPECT_TRUE(log[2].message().contains(QStringLiteral("clip_0004.dpx"))) << log[2].message().toStdString();
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(exists(out.file("bad/frame_000" + std::to_string(k) + ".dpx"))) << k;
    EXPECT_FALSE(exists(out.file("bad/frame_0004.dpx")));

    EXPECT_EQ(ZrRenderQueueEvent::JobSkip, queue->jobStatus(1));
    EXPECT_FALSE(exists(out.file("skip/frame_0000.dpx")));
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(2));
    EXPECT_TRUE(exists(out.file("good/frame_0009.dpx")));
}

namespace
{
struct NotAStandardException
{
};
} // namespace

// Whatever the third frame of a job throws fails that job with the thrown text in its log; the
// program and the run go on.
TEST_F(LocalQueueTest, AnyExceptionOfAFrameFailsItsJobOnly)
{
    makeModel(true);
    // Thrown by the frame's render output, in the runner thread: a standard exception for the
    // first job, anything else for the second, nothing for the third.
    std::atomic<int> thrown{0};
    RenderOutputSignal outputs;
    outputs.connect(
        [&thrown](const RenderOutputSet& set)
        {
            if (set.frameNumber() != 2)
                return;
            const int which = thrown++;
            if (which == 0)
                throw std::length_error("frame too large");
            if (which == 1)
                throw NotAStandardException();
        });
    ASSERT_FALSE(queue->engine()->setRenderOutputGenerator({&outputs}).isError());
    model->addJob(QStringLiteral("p"), QStringLiteral("standard"), job({dpxPort("standard")}));
    model->addJob(QStringLiteral("p"), QStringLiteral("other"), job({dpxPort("other")}));
    model->addJob(QStringLiteral("p"), QStringLiteral("good"), job({dpxPort("good")}));
    model->start();
    ASSERT_TRUE(waitIdle());

    const char* texts[] = {"frame too large", "Unknown exception"};
    for (int position = 0; position < 2; ++position)
    {
        EXPECT_EQ(ZrRenderQueueEvent::JobError, queue->jobStatus(position)) << position;
        const QVector<ZrRenderQueue::LogEntry> log = queue->jobLog(position);
        ASSERT_EQ(3, log.size()) << position;
        EXPECT_EQ(ZrRenderQueueEvent::JobError, log[2].status());
        EXPECT_TRUE(log[2].message().startsWith(QStringLiteral("Error after 2 of 10 frames:\n")))
            << log[2].message().toStdString();
        EXPECT_TRUE(log[2].message().contains(QLatin1String(texts[position]))) << log[2].message().toStdString();
    }
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(2));
    EXPECT_TRUE(exists(out.file("good/frame_0009.dpx")));
    EXPECT_EQ(3, thrown.load());
    // The engine keeps the signal's address: the engine goes first.
    model.reset();
}

// Errors while a job is prepared: the job fails with the message, the run goes on.
TEST_F(LocalQueueTest, PreparationErrorsFailTheJobOnly)
{
    makeModel(true);
    rqtest::Port slash = dpxPort("slash");
    slash.filename = "../escape_####";
    rqtest::Port unknown = dpxPort("unknown");
    unknown.format = "PNG";
    model->addJob(QStringLiteral("p"), QStringLiteral("slash"), job({slash}));
    model->addJob(QStringLiteral("p"), QStringLiteral("unknown"), job({unknown}));
    model->addJob(QStringLiteral("p"), QStringLiteral("good"), job({dpxPort("good")}));
    model->start();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ZrRenderQueueEvent::JobError, queue->jobStatus(0));
    EXPECT_EQ(QStringLiteral("4:Error after 0 of 10 frames:\nInvalid filename for render target 'Gain', port 'out'"),
              messages(0).last());
    EXPECT_FALSE(exists(out.file("escape_0000.dpx")));
    EXPECT_EQ(QStringLiteral("4:Error after 0 of 10 frames:\nUnknown output format PNG"), messages(1).last());
    EXPECT_EQ(ZrRenderQueueEvent::JobFinished, queue->jobStatus(2)) << messages(2).join("\n").toStdString();
}

// Starting an empty or finished queue only reports running, then idle; a pause without a job
// prepares nothing.
TEST_F(LocalQueueTest, StartWithoutReadyJobs)
{
    makeModel(true);
    QSignalSpy states(model.get(), &ZrRenderQueueModel::stateChanged);
    model->start();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(2, states.count());

    model->addJob(QStringLiteral("p"), QStringLiteral("done"), job({dpxPort()}));
    queue->updateJobStatus(0, ZrRenderQueueEvent::JobFinished);
    model->pause();
    model->start();
    QTest::qWait(200);
    EXPECT_FALSE(queue->isRendering());
    EXPECT_EQ(ZrRenderQueueEvent::QueueRunning, model->state());
    model->start();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(1, queue->jobLog(0).size());
}

// The queue survives restarts: a running job comes back stopped; records of another version stay out.
TEST_F(LocalQueueTest, SettingsKeepTheQueueAcrossRestarts)
{
    makeModel(true);
    model->addJob(QStringLiteral("proj"), QStringLiteral("a"), job({dpxPort()}));
    model->addJob(QStringLiteral("proj"), QStringLiteral("b"), job({dpxPort("b")}));
    model->start();
    model->pause();
    ASSERT_TRUE(rqtest::waitFor([this] { return queue->jobLog(0).size() == 2; }));
    queue->saveQueue();
    const QVector<ZrRenderQueue::LogEntry> log = queue->jobLog(0);
    {
        ZrLocalRenderQueue reloaded(QStringLiteral("again"), nullptr, rqtest::window());
        ASSERT_EQ(2, reloaded.size());
        EXPECT_EQ(ZrRenderQueueEvent::JobStopped, reloaded.jobStatus(0));
        EXPECT_EQ(ZrRenderQueueEvent::JobReady, reloaded.jobStatus(1));
        const ZrRenderQueue::RenderJob a = reloaded.jobAt(0);
        EXPECT_EQ(QStringLiteral("a"), a.name);
        EXPECT_EQ(QStringLiteral("proj"), a.project);
        EXPECT_EQ(QStringLiteral("again"), a.renderHost);
        EXPECT_EQ(0, a.startFrame);
        EXPECT_EQ(9, a.endFrame);
        EXPECT_EQ(10, a.totalFrames);
        EXPECT_EQ(job({dpxPort()}), a.processingXml);
        ASSERT_EQ(log.size(), a.log.size());
        for (int i = 0; i < log.size(); ++i)
            EXPECT_EQ(log[i].toString(), a.log[i].toString());
        EXPECT_EQ(1, reloaded.jobAt(1).position);
    }
    // Closing the program during a render: the queue stops the runner before the engine goes.
    model.reset();
    {
        QSettings settings;
        settings.beginGroup(QStringLiteral("RenderQueue"));
        ASSERT_EQ(2, settings.beginReadArray(QStringLiteral("LocalJobs")));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("version"), 1.1);
        settings.setArrayIndex(0);
        settings.remove(QStringLiteral("log"));
        settings.beginWriteArray(QStringLiteral("log"));
        settings.setArrayIndex(0);
        settings.setValue(QStringLiteral("entry"), QStringLiteral("not a log entry"));
        settings.setArrayIndex(1);
        settings.setValue(QStringLiteral("entry"), QStringLiteral("2026-01-01T00:00:00#1#kept"));
        settings.endArray();
        settings.endArray();
    }
    makeModel(true);
    ASSERT_EQ(1, model->rowCount());
    EXPECT_TRUE(model->isLocked());
    EXPECT_EQ(ZrRenderQueueEvent::QueueIdle, model->state());
    EXPECT_EQ(QStringLiteral("stopped"), model->jobStatus(0));
    EXPECT_EQ((QStringList{"1:kept"}), messages(0));
}

// The database password goes to the engine's data sources unchanged but never into a log.
TEST_F(LocalQueueTest, PasswordReachesTheDataSourcesButNoLog)
{
    testsupport::LogLines engineLog;
    makeModel(true);
    for (const char* source : {"kivobeamluts", "kivobeamfilters"})
    {
        const auto entries = queue->engine()->getDataSourceParameterStore()->getParametersForDataSource(source);
        std::vector<std::string> names;
        for (const auto& e : entries)
            names.push_back(e.first);
        EXPECT_EQ((std::vector<std::string>{"host", "database", "user", "port", "pwd", "dbtype"}), names) << source;
        EXPECT_EQ("s3cret-pw", queue->engine()->getDataSourceParameterStore()->get(source, "pwd"));
        EXPECT_EQ("3306", queue->engine()->getDataSourceParameterStore()->get(source, "port"));
    }
    // A node parameter served by a data source that no plug-in provides.
    QString xml = job({dpxPort()});
    xml.replace(QStringLiteral("type=\"double\"/>"), QStringLiteral("type=\"double\" datasource=\"kivobeamluts\"/>"));
    model->addJob(QStringLiteral("p"), QStringLiteral("ds"), xml);
    model->start();
    ASSERT_TRUE(waitIdle());
    EXPECT_EQ(ZrRenderQueueEvent::JobError, queue->jobStatus(0));
    EXPECT_TRUE(messages(0).last().contains(QStringLiteral("'pwd' '***'"))) << messages(0).last().toStdString();
    EXPECT_FALSE(messages(0).join(QString()).contains(QStringLiteral("s3cret")));
    EXPECT_EQ(0, engineLog.countContaining("s3cret"));
}
