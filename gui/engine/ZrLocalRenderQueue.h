#ifndef GUI_ENGINE_ZRLOCALRENDERQUEUE_H
#define GUI_ENGINE_ZRLOCALRENDERQUEUE_H

#include "FileIo/OstraImgWriteOp.h"
#include "foundation/FileSystem/FileAccessHandler.h"
#include "gui/engine/ZrRenderQueue.h"

#include <QMutex>
#include <QThread>

#include <boost/shared_ptr.hpp>

#include <memory>
#include <string>
#include <vector>

class MemBlockFileAccessor;
class OutImageSequence;
class RenderManager;
class TiXmlDocument;

namespace Kivo
{
namespace HalvaronLib
{
class HalvaronApplicationWindow;
}
} // namespace Kivo

namespace Zr
{
// The render queue that renders its jobs in this process, one at a time, with a private engine
// on a thread of its own. Jobs survive program runs in the settings group "RenderQueue".
class ZrLocalRenderQueue : public ZrRenderQueue
{
    Q_OBJECT

public:
    typedef std::vector<std::unique_ptr<UrlFileAccessHandler>> HandlerList;
    typedef std::vector<boost::shared_ptr<OutImageSequence>> SequenceList;

    // Renders the job handed to it; hands control back through a posted event of type 1000.
    class Runner : public QThread
    {
    public:
        Runner();
        void setup(RenderManager* engine, ZrLocalRenderQueue* queue);
        void setJob(int position);
        int position() const { return m_position; }

    protected:
        void run() override;

    private:
        // Ends the job as failed with the error in its log.
        void failJob(const ErrorValue& error);

        RenderManager* m_engine;
        ZrLocalRenderQueue* m_queue;
        int m_position;
    };

    // Throws the engine's ErrorValue when the engine cannot be initialised or started.
    ZrLocalRenderQueue(const QString& name, ZrRenderQueueModel* model,
                       Kivo::HalvaronLib::HalvaronApplicationWindow& window);
    // Stops a running job and waits for it before the engine goes.
    ~ZrLocalRenderQueue() override;

    void start() override;
    void stop() override;
    void pause() override;
    using ZrRenderQueue::addJob;
    ErrorValue addJob(const QString& project, const QString& name, const QString& processingXml) override;
    bool isRendering() const override;

    ErrorValue createJob(RenderJob& job, const QString& project, const QString& name, const QString& processingXml);
    // The job record of a processing document for a queue of that name, at that position; needs
    // no engine.
    static ErrorValue makeJob(RenderJob& job, const QString& host, int position, const QString& project,
                              const QString& name, const QString& processingXml);

    // target.port of every port of every target of the <output> section, in document order.
    static ErrorValue getRenderTargets(TiXmlDocument& document, std::vector<std::string>& targets);
    // One output sequence per image port; handlers and sequences made before a failure stay.
    static ErrorValue createOutputSequences(TiXmlDocument& document, const std::string& suffix, RenderManager* engine,
                                            HandlerList& handlers, SequenceList& sequences);
    // The write operation for a format text, owned by the caller; null for an unknown text.
    static ErrorValue createWriteOp(Ravell::OstraImgWriteOp<unsigned short>*& op, MemBlockFileAccessor* accessor,
                                    const std::string& format);
    // The node plug-in directory: $HALVARON_NODE_PLUGINS, else "plugins" beside the program.
    static std::string getPluginPath();
    // HALVARON_NO_OPENGL counts as set with any value, the empty one included.
    static bool openGLDisabledByEnvironment();

    void processCurrentJob();
    void loadQueue();
    bool shouldStop();
    bool shouldPause();

    RenderManager* engine() const { return m_engine.get(); }
    int currentJob() const { return m_currentJob; }

public slots:
    void nextJob();
    void saveQueue();

protected:
    void customEvent(QEvent* event) override;

private:
    // Logs the error on the job, sets it "error" and reports it.
    void failJob(int position, const ErrorValue& error);

    Runner m_runner;
    QMutex m_flagMutex;
    bool m_stop;
    bool m_pause;
    Kivo::HalvaronLib::HalvaronApplicationWindow& m_window;
    std::unique_ptr<RenderManager> m_engine;
    HandlerList m_handlers;
    int m_currentJob;
    bool m_rendering;
};
} // namespace Zr

#endif
