#ifndef GUI_ENGINE_ZRRENDERQUEUE_H
#define GUI_ENGINE_ZRRENDERQUEUE_H

#include "foundation/ErrorValue.h"
#include "gui/engine/ZrRenderQueueEvent.h"

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QVector>

class TiXmlElement;

namespace Zr
{
class ZrRenderQueueModel;

// A named, ordered list of render jobs with their logs. Subclasses create and render the jobs.
// The job list is guarded by one queue mutex: the runner thread of a subclass writes the record
// of the job it renders while the interface thread reads and edits the list.
class ZrRenderQueue : public QObject
{
    Q_OBJECT

public:
    class LogEntry
    {
    public:
        LogEntry();
        LogEntry(const QDateTime& time, ZrRenderQueueEvent::JobStatus status, const QString& message);

        // Time in ISO 8601, "#", the status number, "#", the message.
        QString toString() const;
        // False when the text has no valid time or status; the entry then stays unchanged.
        bool fromString(const QString& text);

        const QDateTime& time() const { return m_time; }
        ZrRenderQueueEvent::JobStatus status() const { return m_status; }
        const QString& message() const { return m_message; }

    private:
        QDateTime m_time;
        ZrRenderQueueEvent::JobStatus m_status;
        QString m_message;
    };

    struct RenderJob
    {
        RenderJob();

        int position;
        int pkey;
        QString name;
        int status;
        QString project;
        int startFrame;
        int endFrame;
        int currentFrames;
        int totalFrames;
        QString processingXml;
        QString renderHost;
        QVector<LogEntry> log;
    };

    ZrRenderQueue(const QString& name, ZrRenderQueueModel* model);
    ~ZrRenderQueue() override;

    virtual void start() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual ErrorValue addJob(const QString& project, const QString& name, const QString& processingXml) = 0;
    virtual void removeJob(int position);
    virtual void resetJob(int position);
    virtual void clear();
    virtual void reset(bool synchronize);
    virtual bool switchSkipState(int position);
    virtual QString getProcessingXml(int position);
    virtual void setProcessingXml(const QString& xml, int& position);
    virtual int size();
    virtual ZrRenderQueueEvent::JobStatus jobStatus(int position);
    virtual QString jobName(int position);
    virtual bool setJobName(const QString& name, int position);
    virtual int pkey(int position);
    virtual QString projectName(int position);
    virtual bool setJobProject(const QString& project, int position);
    virtual int currentFrames(int position);
    virtual int totalFrames(int position);
    virtual int startFrame(int position);
    virtual void setStartFrame(int frame, int position);
    virtual int endFrame(int position);
    virtual void setEndFrame(int frame, int position);
    virtual QVector<LogEntry> jobLog(int position);
    // A new <job> element owned by the caller; null for a position outside the queue.
    virtual TiXmlElement* generateXml(int position);
    virtual QString etc();
    virtual RenderJob takeJob(int position);
    virtual void addJob(const RenderJob& job);

    // True while a job of this queue is being prepared or rendered.
    virtual bool isRendering() const;

    QString name() const { return m_name; }
    void updateJobStatus(int position, ZrRenderQueueEvent::JobStatus status);
    void updateJobProgress(int position, int currentFrames);
    // Appends an entry to the job's log; ignored for a position outside the queue.
    void appendLog(int position, const LogEntry& entry);
    void sendQueueStatusUpdate(ZrRenderQueueEvent::RenderQueueStatus status);
    void sendJobStatusUpdate(int position);
    void takeJob(ZrRenderQueue* other, int position);
    ErrorValue importJob(TiXmlElement* job);

    // A copy of the job record; the "error" job for a position outside the queue.
    RenderJob jobAt(int position);
    // Every job record, in queue order.
    QList<RenderJob> jobs();

protected:
    // Appends the job to the list and returns its index.
    int appendJob(const RenderJob& job);
    bool validPosition(int position) const;

    QString m_name;
    QString m_etc;
    QList<RenderJob> m_jobs;
    ZrRenderQueueModel* m_model;
    mutable QRecursiveMutex m_jobsMutex;
};
} // namespace Zr

#endif
