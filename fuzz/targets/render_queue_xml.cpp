// Render-queue documents and the processing documents of their jobs: the input is a render-queue
// export (each job imported into a queue and written back) and, at the same time, a processing
// document whose timeline and output sections make a job and its output sequences.

#include "foundation/XmlInput.h"
#include "fuzz/FuzzSupport.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/engine/ZrRenderQueue.h"

#include <QByteArray>
#include <QString>

#include <tinyxml.h>

#include <cstdint>
#include <memory>

namespace
{
// A queue that makes its jobs like the local queue, without an engine.
class FuzzQueue : public Zr::ZrRenderQueue
{
public:
    FuzzQueue() : ZrRenderQueue(QStringLiteral("fuzz"), nullptr) {}
    void start() override {}
    void stop() override {}
    void pause() override {}
    using ZrRenderQueue::addJob;
    ErrorValue addJob(const QString& project, const QString& name, const QString& xml) override
    {
        RenderJob job;
        ErrorValue e = Zr::ZrLocalRenderQueue::makeJob(job, this->name(), size(), project, name, xml);
        if (!e.isError())
            appendJob(job);
        return e;
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::quietLogs();
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));

    TiXmlDocument queueDocument;
    QString detail;
    if (Zr::ZrJobControlMonitorWidget::readRenderQueueDocument(bytes, queueDocument, detail))
    {
        FuzzQueue queue;
        for (TiXmlElement* job = queueDocument.RootElement()->FirstChildElement("job"); job;
             job = job->NextSiblingElement("job"))
            (void)queue.importJob(job);
        for (int i = 0; i < queue.size(); ++i)
        {
            std::unique_ptr<TiXmlElement> element(queue.generateXml(i));
            (void)queue.jobLog(i);
        }
        while (queue.size() > 0)
            queue.takeJob(0);
    }

    Zr::ZrRenderQueue::RenderJob job;
    const QString text = QString::fromUtf8(bytes);
    (void)Zr::ZrLocalRenderQueue::makeJob(job, QStringLiteral("fuzz"), 0, QStringLiteral("p"), QStringLiteral("n"),
                                          text);
    Zr::ZrRenderQueue::LogEntry entry;
    (void)entry.fromString(text);

    TiXmlDocument processing;
    XmlInput::parse(processing, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!processing.Error())
    {
        std::vector<std::string> targets;
        (void)Zr::ZrLocalRenderQueue::getRenderTargets(processing, targets);
        Zr::ZrLocalRenderQueue::HandlerList handlers;
        Zr::ZrLocalRenderQueue::SequenceList sequences;
        (void)Zr::ZrLocalRenderQueue::createOutputSequences(processing, ".x", nullptr, handlers, sequences);
        sequences.clear();
        handlers.clear();
    }
    return 0;
}
