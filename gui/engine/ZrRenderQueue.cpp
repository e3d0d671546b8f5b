#include "gui/engine/ZrRenderQueue.h"

#include "gui/engine/ZrRenderQueueModel.h"

#include <QCoreApplication>
#include <QDebug>
#include <QMutexLocker>

#include <tinyxml.h>

namespace Zr
{
namespace
{
const char* statusText(int status)
{
    switch (status)
    {
        case 0:
            return "ready";
        case 1:
            return "running";
        case 2:
            return "finished";
        case 3:
            return "stopped";
        case 4:
            return "error";
        case 5:
            return "skip";
        case 6:
            return "skipped";
        case 7:
            return "no status";
        default:
            return "unknown";
    }
}

void appendTextChild(TiXmlElement& parent, const char* name, const QString& text)
{
    TiXmlElement child(name);
    TiXmlText value(text.toStdString().c_str());
    child.InsertEndChild(value);
    parent.InsertEndChild(child);
}
} // namespace

ZrRenderQueue::LogEntry::LogEntry() : m_status(ZrRenderQueueEvent::JobNoStatus) {}

ZrRenderQueue::LogEntry::LogEntry(const QDateTime& time, ZrRenderQueueEvent::JobStatus status, const QString& message)
    : m_time(time), m_status(status), m_message(message)
{
}

QString ZrRenderQueue::LogEntry::toString() const
{
    return m_time.toString(Qt::ISODate) + QLatin1Char('#') + QString::number(static_cast<int>(m_status)) +
           QLatin1Char('#') + m_message;
}

bool ZrRenderQueue::LogEntry::fromString(const QString& text)
{
    const int first = text.indexOf(QLatin1Char('#'));
    if (first < 0)
        return false;
    const int second = text.indexOf(QLatin1Char('#'), first + 1);
    if (second < 0)
        return false;
    const QDateTime time = QDateTime::fromString(text.left(first), Qt::ISODate);
    if (!time.isValid())
        return false;
    bool ok = false;
    const int status = text.mid(first + 1, second - first - 1).toInt(&ok, 10);
    if (!ok || !ZrRenderQueueEvent::isJobStatus(status))
        return false;
    m_time = time;
    m_status = static_cast<ZrRenderQueueEvent::JobStatus>(status);
    m_message = text.mid(second + 1);
    return true;
}

ZrRenderQueue::RenderJob::RenderJob()
    : position(0), pkey(0), status(ZrRenderQueueEvent::JobReady), startFrame(0), endFrame(0), currentFrames(0),
      totalFrames(0)
{
}

ZrRenderQueue::ZrRenderQueue(const QString& name, ZrRenderQueueModel* model)
    : m_name(name), m_etc(QStringLiteral("00:00:00")), m_model(model)
{
}

ZrRenderQueue::~ZrRenderQueue() {}

bool ZrRenderQueue::validPosition(int position) const
{
    return position >= 0 && position < m_jobs.size();
}

void ZrRenderQueue::removeJob(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return;
    m_jobs.removeAt(position);
    for (int i = position; i < m_jobs.size(); ++i)
        m_jobs[i].position = i;
}

void ZrRenderQueue::resetJob(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return;
    m_jobs[position].status = ZrRenderQueueEvent::JobReady;
    m_jobs[position].currentFrames = 0;
}

void ZrRenderQueue::clear()
{
    QMutexLocker lock(&m_jobsMutex);
    m_jobs.clear();
}

void ZrRenderQueue::reset(bool)
{
    QMutexLocker lock(&m_jobsMutex);
    for (int i = 0; i < m_jobs.size(); ++i)
        resetJob(i);
}

bool ZrRenderQueue::switchSkipState(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return false;
    int& status = m_jobs[position].status;
    if (status == ZrRenderQueueEvent::JobReady)
        status = ZrRenderQueueEvent::JobSkip;
    else if (status == ZrRenderQueueEvent::JobSkip)
        status = ZrRenderQueueEvent::JobReady;
    return true;
}

QString ZrRenderQueue::getProcessingXml(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].processingXml : QString();
}

void ZrRenderQueue::setProcessingXml(const QString& xml, int& position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return;
    qDebug() << xml;
    m_jobs[position].processingXml = xml;
}

int ZrRenderQueue::size()
{
    QMutexLocker lock(&m_jobsMutex);
    return m_jobs.size();
}

ZrRenderQueueEvent::JobStatus ZrRenderQueue::jobStatus(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? static_cast<ZrRenderQueueEvent::JobStatus>(m_jobs[position].status)
                                   : ZrRenderQueueEvent::JobNoStatus;
}

QString ZrRenderQueue::jobName(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].name : QString();
}

bool ZrRenderQueue::setJobName(const QString& name, int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return false;
    m_jobs[position].name = name;
    return true;
}

int ZrRenderQueue::pkey(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].pkey : 0;
}

QString ZrRenderQueue::projectName(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].project : QString();
}

bool ZrRenderQueue::setJobProject(const QString& project, int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return false;
    m_jobs[position].project = project;
    return true;
}

int ZrRenderQueue::currentFrames(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].currentFrames : 0;
}

int ZrRenderQueue::totalFrames(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].totalFrames : 0;
}

int ZrRenderQueue::startFrame(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].startFrame : 0;
}

void ZrRenderQueue::setStartFrame(int frame, int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (validPosition(position))
        m_jobs[position].startFrame = frame;
}

int ZrRenderQueue::endFrame(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].endFrame : 0;
}

void ZrRenderQueue::setEndFrame(int frame, int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (validPosition(position))
        m_jobs[position].endFrame = frame;
}

QVector<ZrRenderQueue::LogEntry> ZrRenderQueue::jobLog(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    return validPosition(position) ? m_jobs[position].log : QVector<LogEntry>();
}

TiXmlElement* ZrRenderQueue::generateXml(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
        return nullptr;
    const RenderJob& job = m_jobs[position];
    TiXmlElement* element = new TiXmlElement("job");
    element->SetAttribute("name", job.name.toStdString().c_str());
    element->SetAttribute("project", job.project.toStdString().c_str());
    appendTextChild(*element, "status", QString::fromLatin1(statusText(job.status)));
    appendTextChild(*element, "current", QString::number(job.currentFrames));
    appendTextChild(*element, "host", job.renderHost);
    appendTextChild(*element, "processing", job.processingXml);
    TiXmlElement log("log");
    for (const LogEntry& entry : job.log)
    {
        TiXmlText text(entry.toString().toStdString().c_str());
        text.SetCDATA(true);
        log.InsertEndChild(text);
    }
    element->InsertEndChild(log);
    return element;
}

QString ZrRenderQueue::etc()
{
    return m_etc;
}

ZrRenderQueue::RenderJob ZrRenderQueue::takeJob(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (!validPosition(position))
    {
        RenderJob error;
        error.name = QStringLiteral("error");
        error.project = QStringLiteral("error");
        error.status = ZrRenderQueueEvent::JobError;
        return error;
    }
    RenderJob job = m_jobs.takeAt(position);
    for (int i = position; i < m_jobs.size(); ++i)
        m_jobs[i].position = i;
    return job;
}

void ZrRenderQueue::addJob(const RenderJob& job)
{
    appendJob(job);
}

bool ZrRenderQueue::isRendering() const
{
    return false;
}

int ZrRenderQueue::appendJob(const RenderJob& job)
{
    QMutexLocker lock(&m_jobsMutex);
    m_jobs.append(job);
    return m_jobs.size() - 1;
}

void ZrRenderQueue::updateJobStatus(int position, ZrRenderQueueEvent::JobStatus status)
{
    {
        QMutexLocker lock(&m_jobsMutex);
        if (!validPosition(position))
            return;
        m_jobs[position].status = status;
    }
    sendJobStatusUpdate(position);
}

void ZrRenderQueue::updateJobProgress(int position, int currentFrames)
{
    {
        QMutexLocker lock(&m_jobsMutex);
        if (!validPosition(position))
            return;
        m_jobs[position].currentFrames = currentFrames;
    }
    sendJobStatusUpdate(position);
}

void ZrRenderQueue::appendLog(int position, const LogEntry& entry)
{
    QMutexLocker lock(&m_jobsMutex);
    if (validPosition(position))
        m_jobs[position].log.append(entry);
}

void ZrRenderQueue::sendQueueStatusUpdate(ZrRenderQueueEvent::RenderQueueStatus status)
{
    if (m_model)
        QCoreApplication::postEvent(m_model, new ZrRenderQueueEvent(this, status));
}

void ZrRenderQueue::sendJobStatusUpdate(int position)
{
    ZrRenderQueueEvent* event = nullptr;
    {
        QMutexLocker lock(&m_jobsMutex);
        if (!validPosition(position))
            return;
        const RenderJob& job = m_jobs[position];
        event = new ZrRenderQueueEvent(this, position, static_cast<ZrRenderQueueEvent::JobStatus>(job.status),
                                       job.currentFrames, job.totalFrames);
    }
    if (m_model)
        QCoreApplication::postEvent(m_model, event);
    else
        delete event;
}

void ZrRenderQueue::takeJob(ZrRenderQueue* other, int position)
{
    if (!other)
        return;
    addJob(other->takeJob(position));
}

ErrorValue ZrRenderQueue::importJob(TiXmlElement* job)
{
    if (!job)
        return ErrorValue("Missing job element");
    const int line = job->Row();
    const char* name = job->Attribute("name");
    if (!name || !*name)
        return ErrorValue("Missing job name at line %d", line);
    const char* project = job->Attribute("project");
    if (!project || !*project)
        return ErrorValue("Missing project name at line %d", line);
    TiXmlElement* processing = job->FirstChildElement("processing");
    if (!processing)
        return ErrorValue("Missing processing XML at line %d", line);
    QString xml;
    if (TiXmlNode* first = processing->FirstChild())
    {
        if (first->ToText())
            xml = QString::fromStdString(first->ValueStr());
    }

    ErrorValue added = addJob(QString::fromStdString(project), QString::fromStdString(name), xml);
    if (added.isError())
        return added;

    // Every text of every log element: the export writes one CDATA section per entry.
    QMutexLocker lock(&m_jobsMutex);
    const int last = m_jobs.size() - 1;
    for (TiXmlElement* log = job->FirstChildElement("log"); log; log = log->NextSiblingElement("log"))
    {
        for (TiXmlNode* child = log->FirstChild(); child; child = child->NextSibling())
        {
            TiXmlText* text = child->ToText();
            if (!text)
                continue;
            LogEntry entry;
            if (entry.fromString(QString::fromStdString(text->ValueStr())))
                appendLog(last, entry);
        }
    }
    return ErrorValue();
}

ZrRenderQueue::RenderJob ZrRenderQueue::jobAt(int position)
{
    QMutexLocker lock(&m_jobsMutex);
    if (validPosition(position))
        return m_jobs[position];
    RenderJob none;
    none.status = ZrRenderQueueEvent::JobNoStatus;
    return none;
}

QList<ZrRenderQueue::RenderJob> ZrRenderQueue::jobs()
{
    QMutexLocker lock(&m_jobsMutex);
    return m_jobs;
}
} // namespace Zr
