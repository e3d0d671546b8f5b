/*
 * Renders queued jobs one after another in this process. start() looks for the first ready job,
 * processCurrentJob() sets up the engine from the job's XML, and Runner::run() renders the frames
 * on its own thread. A posted end-of-job event brings control back to the queue object, where
 * customEvent() releases the outputs and nextJob() moves on. Stop and pause are flags under
 * m_flagMutex that the runner polls between frames. makeJob() turns a processing document into a
 * job record with a checked frame range, and the job list is kept in QSettings between program
 * runs.
 */
#include "gui/engine/ZrLocalRenderQueue.h"

#include "DataSourcePlugins/PluginFileCheck.h"
#include "FileIo/Cin/OstraImgWriteOpCineon.h"
#include "FileIo/Dpx/OstraImgWriteOpDpx.h"
#include "FileIo/Jpeg/OstraImgWriteOpJpeg.h"
#include "FileIo/Tiff/OstraImgWriteOpTiff.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/FileOutputManager.h"
#include "ImageOutput/OutImageFileName.h"
#include "ImageOutput/OutImageSequenceSingleFiles.h"
#include "ImagePump/RenderManager.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/XmlInput.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrOutputSection.h"
#include "gui/toolkit/ZrCredentials.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>
#include <QSettings>

#include <tinyxml.h>

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <limits>

namespace Zr
{
namespace
{
// 1000 is QEvent::User, the first number Qt leaves to applications. customEvent() recognises the
// end of a job by this type alone, so no other event of type 1000 may be posted to the queue.
const QEvent::Type EndOfJobEvent = static_cast<QEvent::Type>(1000);

QString errorText(const ErrorValue& error)
{
    return QString::fromStdString(error.getMsg());
}

ZrRenderQueue::LogEntry logEntry(ZrRenderQueueEvent::JobStatus status, const QString& message)
{
    return ZrRenderQueue::LogEntry(QDateTime::currentDateTime(), status, message);
}

// The error text is inserted last, so a "%1" inside it is not taken for a placeholder. A job of
// 100 frames that fails on its fifth gives "Error after 4 of 100 frames:" and then the error.
QString errorAfterFrames(int current, int total, const ErrorValue& error)
{
    return QStringLiteral("Error after %1 of %2 frames:\n%3").arg(current).arg(total).arg(errorText(error));
}

// An empty placeholder: every output sequence attaches the image it writes before each write.
Ravell::img<unsigned short>& placeholderImage()
{
    // Static, so that the reference handed to a write operation stays valid after createWriteOp()
    // has returned.
    static Ravell::img<unsigned short> image;
    return image;
}
} // namespace

ZrLocalRenderQueue::Runner::Runner() : m_engine(nullptr), m_queue(nullptr), m_position(-1) {}

// Neither pointer is owned. The queue holds both the engine and this runner, and its destructor
// waits for the thread before it deletes the engine.
void ZrLocalRenderQueue::Runner::setup(RenderManager* engine, ZrLocalRenderQueue* queue)
{
    m_engine = engine;
    m_queue = queue;
}

// Call this only while the thread is not running: run() reads the position without a lock. The
// queue keeps to that by waiting for the old thread in customEvent() before it sets up the next
// job.
void ZrLocalRenderQueue::Runner::setJob(int position)
{
    m_position = position;
}

// Runs on the runner's thread. Whatever the outcome, the job's log and status are settled first
// and the end-of-job event is posted last, because the queue starts its cleanup on that event.
void ZrLocalRenderQueue::Runner::run()
{
    ZrLocalRenderQueue* queue = m_queue;
    const int position = m_position;
    if (queue->shouldStop())
    {
        queue->appendLog(position, logEntry(ZrRenderQueueEvent::JobStopped, QStringLiteral("Job stopped")));
        // A stopped job does not go back to JobReady, so the scan in processCurrentJob() passes
        // over it on a later start().
        queue->updateJobStatus(position, ZrRenderQueueEvent::JobStopped);
        // The queue learns of the end of the job here too, so that the run ends and the job is
        // no longer counted as rendering.
        QCoreApplication::postEvent(queue, new QEvent(EndOfJobEvent));
        return;
    }
    queue->appendLog(position, logEntry(ZrRenderQueueEvent::JobRunning, QStringLiteral("Job started")));

    // A local copy, so the frame limits of the loop stay fixed for the whole run.
    const RenderJob job = queue->jobAt(position);
    SaveCoordinator* saver = m_engine->getFileOutputManager()->saveCoordinator();
    try
    {
        // n counts the frames done, while i is the frame on the timeline. For a job from 10 to 19
        // the first pass has i = 10 and n = 0, and the last reported progress is 10.
        int n = 0;
        for (int i = job.startFrame; i <= job.endFrame; ++i)
        {
            // The flag is polled once a second, so a resume can take that long to show. stop() and
            // the destructor clear m_pause as well, otherwise this loop would never reach the stop
            // check below.
            while (queue->shouldPause())
                QThread::sleep(1);
            if (queue->shouldStop())
            {
                queue->appendLog(position, logEntry(ZrRenderQueueEvent::JobStopped, QStringLiteral("Job stopped")));
                queue->updateJobStatus(position, ZrRenderQueueEvent::JobStopped);
                // This leaves the frame loop only. The flush below still runs, so frames rendered
                // before the stop are written.
                break;
            }
            m_engine->getInputManager()->setCurrentFrame(static_cast<uint32_t>(i), InputManager::ModeNone);
            ErrorValue rendered = m_engine->singleRun(std::string(), n, true);
            if (rendered.isError())
                throw rendered;
            // The engine can hold an error that singleRun() did not return, so both are checked
            // before the frame counts as done.
            ErrorValue global = m_engine->getGlobalError();
            if (global.isError())
                throw global;
            ++n;
            queue->updateJobProgress(position, n);
        }
        // Saving runs behind rendering. The queue must be written out before the error check
        // below, or a failure on the last frames would go unseen.
        saver->flushQueue();
        // A frame that could not be written must not leave the job "finished".
        ErrorValue saved = m_engine->getGlobalError();
        if (saved.isError())
            throw saved;
        // After a stop the status is already JobStopped and must not be overwritten with
        // JobFinished.
        if (queue->jobStatus(position) == ZrRenderQueueEvent::JobRunning)
        {
            queue->appendLog(position, logEntry(ZrRenderQueueEvent::JobFinished, QStringLiteral("Job finished")));
            queue->updateJobStatus(position, ZrRenderQueueEvent::JobFinished);
        }
    }
    catch (const ErrorValue& error)
    {
        failJob(error);
    }
    catch (abi::__forced_unwind&)
    {
        // A cancelled thread must unwind to its end.
        throw;
    }
    // Any other exception fails the job, not the program.
    catch (const std::exception& e)
    {
        // The message goes in as an argument and not as the format, so percent signs in it do no
        // harm.
        failJob(ErrorValue("std::exception: %s", e.what()));
    }
    catch (...)
    {
        // This handler has to stay behind the one for forced unwinding: a catch-all that swallowed
        // a thread cancellation would make the runtime abort the program.
        failJob(ErrorValue("Unknown exception"));
    }
    // Posted, not called, so that the queue handles it in its own thread. Without this event
    // m_rendering would stay true and start() would refuse to begin another run.
    QCoreApplication::postEvent(queue, new QEvent(EndOfJobEvent));
}

// Used for errors during rendering. The pending saves are settled before the log and status
// change, while the output sequences and their handlers still exist.
void ZrLocalRenderQueue::Runner::failJob(const ErrorValue& error)
{
    ZrLocalRenderQueue* queue = m_queue;
    const int position = m_position;
    // Nothing may stay queued for saving once the end-of-job event deletes the file handlers:
    // what was rendered is written, unless the saving itself failed.
    if (m_engine->getGlobalError().isError())
        m_engine->getFileOutputManager()->purgeQueue();
    else
        m_engine->getFileOutputManager()->saveCoordinator()->flushQueue();
    queue->appendLog(position,
                     logEntry(ZrRenderQueueEvent::JobError,
                              errorAfterFrames(queue->currentFrames(position), queue->totalFrames(position), error)));
    queue->updateJobStatus(position, ZrRenderQueueEvent::JobError);
}

// Begins in the stopped state, so loading the saved jobs renders nothing until start() is called.
// A plug-in failure is only logged, while a failure to initialise the engine or start its threads
// is thrown.
ZrLocalRenderQueue::ZrLocalRenderQueue(const QString& name, ZrRenderQueueModel* model,
                                       Kivo::HalvaronLib::HalvaronApplicationWindow& window)
    : ZrRenderQueue(name, model), m_stop(true), m_pause(false), m_window(window), m_engine(new RenderManager()),
      m_currentJob(0), m_rendering(false)
{
    // The GPU is used only if the window supports OpenGL and the environment does not forbid it.
    if (window.hasOpenGLSupport() && !openGLDisabledByEnvironment())
        m_engine->setGPUWindow(static_cast<veloraWindow*>(&window));
    else
        m_engine->disableGpuSupport();

    ErrorValue result = m_engine->initPlugins(getPluginPath(), std::string());
    if (result.isError())
        qCritical() << "ZrLocalRenderQueue ctor: " + errorText(result);
    else
        qDebug() << "ZrLocalRenderQueue successfully loaded plugins.";

    m_engine->thumbnailMaxPixels = 0;
    m_engine->threadPool.stopOnError(true);

    result = m_engine->initialize(1, Kivo::Memory::ManagedMemAllocator());
    if (result.isError())
        throw result;
    result = m_engine->startThreadPool();
    if (result.isError())
        throw ErrorValue("%s", result.getMsg().c_str());

    m_engine->setCopyOnlyMode(false);
    m_engine->setMemoryUsageMode(Graph::MemoryReleaseEarly);

    if (ZrCredentials* credentials = window.credentials())
    {
        // keys and names are matched by index, for example index 4 pairs Password with "pwd". Both
        // arrays and the loop limit of 6 must change together. Each entry is stored twice, once
        // for each of the two data sources.
        const ZrCredentials::CredentialType keys[] = {ZrCredentials::Host,     ZrCredentials::DatabaseName,
                                                      ZrCredentials::User,     ZrCredentials::Port,
                                                      ZrCredentials::Password, ZrCredentials::DatabaseType};
        const char* names[] = {"host", "database", "user", "port", "pwd", "dbtype"};
        for (const char* source : {"kivobeamluts", "kivobeamfilters"})
            for (int k = 0; k < 6; ++k)
                m_engine->getDataSourceParameterStore()->add(
                    source,
                    std::make_pair(std::string(names[k]), credentials->getEntry(keys[k]).toString().toStdString()));
    }

    m_runner.setup(m_engine.get(), this);
    loadQueue();
}

ZrLocalRenderQueue::~ZrLocalRenderQueue()
{
    {
        // The lock must be released before the wait below: the runner takes the same mutex to read
        // the flags, and both threads would hang.
        QMutexLocker lock(&m_flagMutex);
        m_stop = true;
        m_pause = false;
    }
    // A running job ends after its current frame and the flush of its saves. If no job was ever
    // started, this returns at once.
    m_runner.wait();
    // Saved after the wait, so that the last status and log lines of a job stopped here are
    // included.
    saveQueue();
    // The engine's saving side may still use the handlers until it is gone.
    m_engine.reset();
    m_handlers.clear();
}

bool ZrLocalRenderQueue::openGLDisabledByEnvironment()
{
    return std::getenv("HALVARON_NO_OPENGL") != nullptr;
}

std::string ZrLocalRenderQueue::getPluginPath()
{
    const char* env = std::getenv("HALVARON_NODE_PLUGINS");
    if (env && std::string(env) == "./plugins")
    {
        // Inside a macOS bundle the working directory says nothing about where the plug-ins are,
        // so the path is built from the program's directory: Contents/MacOS/../Frameworks is
        // Contents/Frameworks.
        const QString appDir = QCoreApplication::applicationDirPath();
        if (appDir.contains(QStringLiteral("Contents/MacOS")))
            return (appDir + QStringLiteral("/../Frameworks")).toStdString();
        return env;
    }
    return PluginFileCheck::defaultPluginDirectory();
}

bool ZrLocalRenderQueue::isRendering() const
{
    // m_rendering also covers the setup before the thread starts and the gap between the thread's
    // end and the handling of its event. Checking the thread alone would let start() begin a
    // second job in that gap.
    return m_rendering || m_runner.isRunning();
}

// Read by the runner's thread while the queue's side writes the flag, hence the lock.
bool ZrLocalRenderQueue::shouldStop()
{
    QMutexLocker lock(&m_flagMutex);
    return m_stop;
}

bool ZrLocalRenderQueue::shouldPause()
{
    QMutexLocker lock(&m_flagMutex);
    return m_pause;
}

void ZrLocalRenderQueue::start()
{
    {
        // The lock ends with this block. processCurrentJob() can reach nextJob() and shouldStop(),
        // which lock the same non-recursive mutex, so holding it longer could deadlock.
        QMutexLocker lock(&m_flagMutex);
        m_stop = false;
        sendQueueStatusUpdate(ZrRenderQueueEvent::QueueRunning);
        if (m_pause)
        {
            // A runner waiting in its pause loop goes on with its next frame once this is cleared.
            // Its job is still in progress, so the list is not scanned again.
            m_pause = false;
            return;
        }
    }
    // One job at a time: a run in progress goes on.
    if (isRendering())
        return;
    // Each new run scans from the top. Finished, failed and stopped jobs are skipped because they
    // are no longer JobReady.
    m_currentJob = 0;
    processCurrentJob();
}

void ZrLocalRenderQueue::stop()
{
    // Returns without waiting for the runner. If a frame is still being rendered, the idle status
    // comes later from nextJob(), after the end-of-job event.
    QMutexLocker lock(&m_flagMutex);
    m_stop = true;
    m_pause = false;
    if (m_runner.isFinished())
        sendQueueStatusUpdate(ZrRenderQueueEvent::QueueIdle);
}

void ZrLocalRenderQueue::pause()
{
    QMutexLocker lock(&m_flagMutex);
    m_stop = false;
    m_pause = true;
}

ErrorValue ZrLocalRenderQueue::addJob(const QString& project, const QString& name, const QString& processingXml)
{
    RenderJob job;
    ErrorValue result = createJob(job, project, name, processingXml);
    if (result.isError())
        return result;
    appendJob(job);
    return ErrorValue();
}

// Builds the record but does not add it to the queue. The position is the one the job gets when
// appended: with three jobs queued it is 3.
ErrorValue ZrLocalRenderQueue::createJob(RenderJob& job, const QString& project, const QString& name,
                                         const QString& processingXml)
{
    return makeJob(job, m_name, size(), project, name, processingXml);
}

// The record is written only after all checks have passed, so on an error the caller's job is
// unchanged.
ErrorValue ZrLocalRenderQueue::makeJob(RenderJob& job, const QString& host, int position, const QString& project,
                                       const QString& name, const QString& processingXml)
{
    TiXmlDocument document;
    XmlInput::parse(document, processingXml.toStdString());
    if (document.Error())
        return ErrorValue("%s", document.ErrorDesc());

    // Needed here only to reject a document without targets. The list is built again from the
    // stored XML when the job is rendered.
    std::vector<std::string> targets;
    ErrorValue result = getRenderTargets(document, targets);
    if (result.isError())
        return result;
    if (targets.empty())
        return ErrorValue("No render targets specified");

    TiXmlElement* root = document.RootElement();
    TiXmlElement* timeline = root ? root->FirstChildElement("timeline") : nullptr;
    if (!timeline)
        return ErrorValue("No <timeline> section");
    // A missing version stays 0.0 and is refused below like any other unsupported one.
    double version = 0.0;
    if (!timeline->Attribute("version", &version))
        version = 0.0;
    if (version != 1.1)
        return ErrorValue("Unsupported timeline version %.1f", version);

    for (const char* name : {"in", "out", "start", "frames"})
        if (!ZrOutputSection::hasChildText(timeline, name))
            return ErrorValue("Invalid XML");
    // The numbers are the file's: the range arithmetic runs in 64 bits and must end within int.
    typedef long long Frame;
    const Frame in = std::atoi(ZrOutputSection::childText(timeline, "in").c_str());
    const Frame out = std::atoi(ZrOutputSection::childText(timeline, "out").c_str());
    const Frame start = std::atoi(ZrOutputSection::childText(timeline, "start").c_str());
    const Frame frames = std::atoi(ZrOutputSection::childText(timeline, "frames").c_str());
    // -1 means that no in or out point is set, and the whole timeline is used: start 0 and frames
    // 100 give 0 to 99.
    const Frame first = in == -1 ? start : in;
    const Frame last = out == -1 ? start + frames - 1 : out;

    // The range starts inverted and is widened by the sequences found. For a timeline from 0 to 99
    // without any sequence, total becomes 0 - 99 + 1 = -98 and the job is refused.
    Frame low = last;
    Frame high = first;
    for (TiXmlElement* input = timeline->FirstChildElement("input"); input; input = input->NextSiblingElement("input"))
    {
        for (TiXmlElement* sequence = input->FirstChildElement("sequence"); sequence;
             sequence = sequence->NextSiblingElement("sequence"))
        {
            if (!ZrOutputSection::hasChildText(sequence, "start") || !ZrOutputSection::hasChildText(sequence, "end"))
                return ErrorValue("end or start missing");
            if (!ZrOutputSection::hasChildText(sequence, "posOnTimeline"))
                return ErrorValue("position on timeline missing");
            const Frame s = std::atoi(ZrOutputSection::childText(sequence, "start").c_str());
            const Frame e = std::atoi(ZrOutputSection::childText(sequence, "end").c_str());
            const Frame p = std::atoi(ZrOutputSection::childText(sequence, "posOnTimeline").c_str());
            // With in 10, out 19 and a sequence from 1001 to 1100 at position 0, low is min(19,
            // 10) = 10 and high is max(10, min(99, 19)) = 19, so the job has 10 frames.
            low = first > 0 ? std::min(low, first - p) : std::min(low, -p);
            high = std::max(high, std::min(e - s - p, last));
        }
    }

    const Frame total = high - low + 1;
    // A job without frames would render nothing and still be reported finished.
    if (total < 1)
        return ErrorValue("No input sequence in <timeline> section");
    // high must stay below the largest int, because the loop in Runner::run() increments its
    // counter once past endFrame.
    if (low < std::numeric_limits<int>::min() || high >= std::numeric_limits<int>::max() ||
        total > std::numeric_limits<int>::max())
        return ErrorValue("Frame range of the <timeline> section out of range");

    job = RenderJob();
    job.position = position;
    job.pkey = 0;
    job.name = name;
    job.project = project;
    job.status = ZrRenderQueueEvent::JobReady;
    job.processingXml = processingXml;
    job.renderHost = host;
    job.startFrame = static_cast<int>(low);
    job.endFrame = static_cast<int>(high);
    job.currentFrames = 0;
    job.totalFrames = static_cast<int>(total);
    job.log.clear();
    job.log.append(logEntry(ZrRenderQueueEvent::JobReady, QStringLiteral("Job with %1 frames added").arg(total)));
    return ErrorValue();
}

// Names are appended and the list is not cleared first. A target "a" with port "b" gives "a.b",
// the same name createOutputSequences() gives to the sequence of that port, so the two must be
// formed alike.
ErrorValue ZrLocalRenderQueue::getRenderTargets(TiXmlDocument& document, std::vector<std::string>& targets)
{
    TiXmlElement* output = ZrOutputSection::findOutput(&document);
    if (!output)
        return ErrorValue("No <output> section");
    for (TiXmlElement* target = output->FirstChildElement(ZrOutputSection::TargetElement); target;
         target = target->NextSiblingElement(ZrOutputSection::TargetElement))
        for (TiXmlElement* port = target->FirstChildElement(ZrOutputSection::PortElement); port;
             port = port->NextSiblingElement(ZrOutputSection::PortElement))
            targets.push_back(ZrOutputSection::attribute(target, "id") + "." + ZrOutputSection::attribute(port, "id"));
    return ErrorValue();
}

// Works port by port and returns at the first invalid one. The caller must keep the handlers alive
// as long as the sequences, which write through them.
ErrorValue ZrLocalRenderQueue::createOutputSequences(TiXmlDocument& document, const std::string& suffix, RenderManager*,
                                                     HandlerList& handlers, SequenceList& sequences)
{
    TiXmlElement* output = ZrOutputSection::findOutput(&document);
    if (!output)
        return ErrorValue("No <output> section");
    const std::string globalDirectory = ZrOutputSection::childText(output, ZrOutputSection::GlobalDirElement);

    for (TiXmlElement* target = output->FirstChildElement(ZrOutputSection::TargetElement); target;
         target = target->NextSiblingElement(ZrOutputSection::TargetElement))
    {
        const std::string targetId = ZrOutputSection::attribute(target, "id");
        const std::string targetType = ZrOutputSection::attribute(target, "type");
        for (TiXmlElement* port = target->FirstChildElement(ZrOutputSection::PortElement); port;
             port = port->NextSiblingElement(ZrOutputSection::PortElement))
        {
            const std::string portId = ZrOutputSection::attribute(port, "id");
            if (!ZrOutputSection::hasChildText(port, ZrOutputSection::FileNameElement))
                return ErrorValue("No filename specified for render target '%s', port '%s'", targetType.c_str(),
                                  portId.c_str());
            const std::string fileName = ZrOutputSection::childText(port, ZrOutputSection::FileNameElement);
            // The name is a file name only: it must not reach outside the port's directory.
            if (!ZrOutputSection::isValidFileName(QString::fromStdString(fileName)))
                return ErrorValue("Invalid filename for render target '%s', port '%s'", targetType.c_str(),
                                  portId.c_str());
            if (!ZrOutputSection::hasChildText(port, ZrOutputSection::FormatElement))
                return ErrorValue("No output format specified for render target '%s', port '%s'", targetType.c_str(),
                                  portId.c_str());
            const std::string format = ZrOutputSection::childText(port, ZrOutputSection::FormatElement);
            // atoi() turns text that does not begin with a number into 0.
            const int offset = std::atoi(ZrOutputSection::childText(port, ZrOutputSection::StartFrameElement).c_str());
            std::string directory = ZrOutputSection::childText(port, ZrOutputSection::DirElement);
            if (directory.empty())
                return ErrorValue("No output directory has been set for target '%s', port '%s'", targetType.c_str(),
                                  portId.c_str());
            // The empty case has been refused above, so back() is valid. "/out" becomes "/out/",
            // and the file name can be joined to it directly.
            if (directory.back() != '/')
                directory += "/";

            // A port that is not an image port gets a handler but no sequence, so the two lists
            // can differ in length and must not be matched by index.
            handlers.emplace_back(new UrlFileAccessHandler);
            UrlFileAccessHandler* handler = handlers.back().get();
            if (!ZrOutputSection::isImagePortType(ZrOutputSection::attribute(port, "type")))
                continue;

            Ravell::OstraImgWriteOp<unsigned short>* op = nullptr;
            ErrorValue result = createWriteOp(op, handler->m_accessor, format);
            if (result.isError())
                return result;

            boost::shared_ptr<OutImageSequenceSingleFiles> sequence(new OutImageSequenceSingleFiles);
            sequence->setFramerateBenchmarkOn(true);
            OutImageFileName pattern;
            pattern.setup(directory + fileName + suffix, globalDirectory);
            result = sequence->init(offset, pattern, op, targetId + "." + portId);
            if (result.isError())
                return result;
            sequences.push_back(sequence);
        }
    }
    return ErrorValue();
}

ErrorValue ZrLocalRenderQueue::createWriteOp(Ravell::OstraImgWriteOp<unsigned short>*& op,
                                             MemBlockFileAccessor* accessor, const std::string& format)
{
    // Cleared first, so that an unknown format leaves null and no stale pointer. The texts must
    // match exactly, including case: "dpx 10bit" is an error.
    op = nullptr;
    Ravell::img<unsigned short>& image = placeholderImage();
    if (format == "DPX 10bit")
    {
        auto* dpx = new Ravell::OstraImgWriteOpDpx<unsigned short>(image, accessor);
        dpx->setBitDepth(10);
        dpx->setConversion(6, nullptr, nullptr, nullptr, nullptr);
        op = dpx;
    }
    else if (format == "TIFF 16bit")
    {
        auto* tiff = new Ravell::OstraImgWriteOpTiff<unsigned short>(image, accessor);
        tiff->setBitDepth(16);
        op = tiff;
    }
    else if (format == "Cineon 10bit")
    {
        auto* cineon = new Ravell::OstraImgWriteOpCineon<unsigned short>(image, accessor);
        cineon->setConversion(6, nullptr, nullptr, nullptr, nullptr);
        op = cineon;
    }
    else if (format == "JPEG")
        op = new Ravell::OstraImgWriteOpJpeg<unsigned short>(image, accessor);
    else
        return ErrorValue("Unknown output format %s", format.c_str());
    return ErrorValue();
}

// For errors while a job is being set up, before its thread starts. No frames have been rendered
// for it, so unlike the runner's version it has no saves to settle.
void ZrLocalRenderQueue::failJob(int position, const ErrorValue& error)
{
    qCritical() << errorText(error);
    appendLog(position, logEntry(ZrRenderQueueEvent::JobError,
                                 errorAfterFrames(currentFrames(position), totalFrames(position), error)));
    updateJobStatus(position, ZrRenderQueueEvent::JobError);
}

// Finds the next ready job from m_currentJob on and sets the engine up for it. Any error here
// fails that job alone, and the queue moves on without an end-of-job event.
void ZrLocalRenderQueue::processCurrentJob()
{
    const int count = size();
    while (m_currentJob < count && jobStatus(m_currentJob) != ZrRenderQueueEvent::JobReady)
        ++m_currentJob;
    if (m_currentJob >= count)
    {
        sendQueueStatusUpdate(ZrRenderQueueEvent::QueueIdle);
        return;
    }

    const int position = m_currentJob;
    m_rendering = true;
    ErrorValue result;
    try
    {
        // Pending saves and the old sequences go first, so that nothing of an earlier job is
        // carried into this one.
        m_engine->getFileOutputManager()->purgeQueue();
        m_engine->setOutImageSequence(SequenceList());
        result = m_engine->clearParametersAndRenderTargets();
        if (result.isError())
            throw result;

        // The runner marks a job finished only if it still finds this status at the end.
        updateJobStatus(position, ZrRenderQueueEvent::JobRunning);

        const std::string xml = getProcessingXml(position).toStdString();
        TiXmlDocument document;
        XmlInput::parse(document, xml);
        if (document.Error())
            throw ErrorValue("%s", document.ErrorDesc());

        std::vector<std::string> targets;
        result = getRenderTargets(document, targets);
        if (result.isError())
            throw result;

        // An error left by an earlier job would otherwise fail this one on its first frame, where
        // the runner checks the global error.
        m_engine->resetGlobalError();
        result = m_engine->setXmlData(xml.c_str());
        if (result.isError())
            throw result;

        SequenceList sequences;
        // The handlers go into the member list because they must outlive this call: the thread
        // writes through them until customEvent() clears them.
        result = createOutputSequences(document, std::string(), m_engine.get(), m_handlers, sequences);
        if (result.isError())
            throw result;

        result = m_engine->setRenderTargets(targets);
        if (result.isError())
            throw result;
        result = m_engine->setOutImageSequence(sequences);
        if (result.isError())
            throw result;
    }
    catch (const ErrorValue& error)
    {
        // Cleared before nextJob(), which may set up another job and set the flag again. Several
        // failing jobs in a row are handled by nested calls.
        m_rendering = false;
        failJob(position, error);
        nextJob();
        return;
    }

    m_runner.setJob(position);
    m_runner.start();
}

// The size is read anew each time, so jobs added during a run are still rendered. With three jobs,
// index 1 goes on to 2, and after index 2 the queue reports idle.
void ZrLocalRenderQueue::nextJob()
{
    if (!shouldStop() && m_currentJob < size() - 1)
    {
        ++m_currentJob;
        processCurrentJob();
    }
    else
        sendQueueStatusUpdate(ZrRenderQueueEvent::QueueIdle);
}

void ZrLocalRenderQueue::customEvent(QEvent* event)
{
    if (event->type() != EndOfJobEvent)
    {
        ZrRenderQueue::customEvent(event);
        return;
    }
    // The event is posted from inside run(), so the thread may not have ended yet.
    // QThread::start() does nothing on a running thread, and the next job would never begin.
    m_runner.wait();
    // Saving after every rendered job keeps its result even if the program ends abnormally later.
    saveQueue();
    // The old sequences write through the handlers; they go first.
    m_engine->setOutImageSequence(SequenceList());
    m_handlers.clear();
    m_rendering = false;
    nextJob();
}

void ZrLocalRenderQueue::saveQueue()
{
    const QList<RenderJob> all = jobs();
    QSettings settings;
    settings.beginGroup(QStringLiteral("RenderQueue"));
    // The old array is removed first. Otherwise, after five saved jobs shrink to three, the keys
    // of the last two would remain in the settings.
    settings.remove(QStringLiteral("LocalJobs"));
    settings.beginWriteArray(QStringLiteral("LocalJobs"), all.size());
    for (int i = 0; i < all.size(); ++i)
    {
        const RenderJob& job = all[i];
        settings.setArrayIndex(i);
        // loadQueue() accepts this number only, so both places must change together when the
        // stored fields change.
        settings.setValue(QStringLiteral("version"), 1.0);
        settings.setValue(QStringLiteral("id"), job.position);
        settings.setValue(QStringLiteral("pkey"), job.pkey);
        settings.setValue(QStringLiteral("name"), job.name);
        settings.setValue(QStringLiteral("status"), job.status);
        settings.setValue(QStringLiteral("project"), job.project);
        settings.setValue(QStringLiteral("start"), job.startFrame);
        settings.setValue(QStringLiteral("end"), job.endFrame);
        settings.setValue(QStringLiteral("cur"), job.currentFrames);
        settings.setValue(QStringLiteral("tot"), job.totalFrames);
        settings.setValue(QStringLiteral("proc"), job.processingXml);
        settings.beginWriteArray(QStringLiteral("log"), job.log.size());
        for (int l = 0; l < job.log.size(); ++l)
        {
            settings.setArrayIndex(l);
            settings.setValue(QStringLiteral("entry"), job.log[l].toString());
        }
        settings.endArray();
    }
    settings.endArray();
    settings.endGroup();
    // Writes to permanent storage now and does not wait for Qt to do it later.
    settings.sync();
}

void ZrLocalRenderQueue::loadQueue()
{
    QSettings settings;
    settings.beginGroup(QStringLiteral("RenderQueue"));
    const int count = settings.beginReadArray(QStringLiteral("LocalJobs"));
    for (int i = 0; i < count; ++i)
    {
        settings.setArrayIndex(i);
        // An entry without a version reads as 0 and is skipped too. Skipped entries are not in the
        // job list, so the next saveQueue() drops them for good.
        if (settings.value(QStringLiteral("version")).toDouble() != 1.0)
            continue;
        RenderJob job;
        job.position = settings.value(QStringLiteral("id")).toInt();
        job.pkey = settings.value(QStringLiteral("pkey")).toInt();
        job.name = settings.value(QStringLiteral("name")).toString();
        job.status = settings.value(QStringLiteral("status")).toInt();
        // A job cut off while running, or with a status this program does not know, waits for the user.
        if (job.status == ZrRenderQueueEvent::JobRunning || !ZrRenderQueueEvent::isJobStatus(job.status))
            job.status = ZrRenderQueueEvent::JobStopped;
        job.project = settings.value(QStringLiteral("project")).toString();
        job.startFrame = settings.value(QStringLiteral("start")).toInt();
        job.endFrame = settings.value(QStringLiteral("end")).toInt();
        job.currentFrames = settings.value(QStringLiteral("cur")).toInt();
        job.totalFrames = settings.value(QStringLiteral("tot")).toInt();
        job.processingXml = settings.value(QStringLiteral("proc")).toString();
        // The host is not stored: loaded jobs belong to the queue that loads them.
        job.renderHost = m_name;
        const int entries = settings.beginReadArray(QStringLiteral("log"));
        for (int l = 0; l < entries; ++l)
        {
            settings.setArrayIndex(l);
            LogEntry entry;
            // A log line that cannot be parsed is left out, and the job itself is kept.
            if (entry.fromString(settings.value(QStringLiteral("entry")).toString()))
                job.log.append(entry);
        }
        settings.endArray();
        appendJob(job);
    }
    settings.endArray();
    settings.endGroup();
}
} // namespace Zr
