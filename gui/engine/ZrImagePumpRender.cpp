/*
 * Keeps the engine and the viewer in step with the active job and its processing. A change in the
 * job model resets the engine, copies the job's cells into members, loads the processing XML and
 * renders the current frame; smaller edits run only the steps they need. Render errors are shown
 * in the viewer and also sent as an image to each render target. A processing key of 0 stands for
 * no usable processing, and a held load keeps rendering off until showHeldLoad lifts it. Custom
 * events are passed on as a signal or as timeline panel calls.
 */
#include "gui/engine/ZrImagePump.h"

#include "ImagePump/RenderManager.h"
#include "SequenceParser/SequenceParser.h"
#include "foundation/StringAsList.h"
#include "foundation/XmlInput.h"
#include "gui/engine/ImagePumpEvents.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QApplication>
#include <QDebug>
#include <QFontMetrics>
#include <QPainter>

#include <tinyxml.h>

namespace Zr
{
// Renders m_currentFrame to the targets last set. An empty ErrorValue means either success or that
// nothing was rendered, because the preview is off, a load is held or no targets exist; callers
// can't tell these apart by the result.
ErrorValue ZrImagePump::renderCurrentImage()
{
    std::string frameName = m_sequence.toStdString();
    if (!m_preview || loadHeldForCaller())
        return ErrorValue();
    if (m_renderTargets.empty())
    {
        qDebug() << "ZrImagePump::renderCurrentImage: Ignoring, no render targets set";
        clearViewer();
        return ErrorValue();
    }
    ErrorValue error;
    try
    {
        qDebug() << "ZrImagePump::renderCurrentImage: Starting to render frame" << m_currentFrame;
        m_renderManager->resetGlobalError();
        // Until this succeeds frameName still holds the unresolved sequence, so an error thrown by
        // the parser is reported with that name.
        frameName = SequenceParser::parse(m_sequence.toStdString(), m_currentFrame, true);
        error = m_renderManager->singleRun(frameName, m_currentFrame, false);
    }
    catch (ErrorValue& thrown)
    {
        // A thrown error and a returned one are treated alike from here on.
        error = thrown;
    }
    if (error.isError())
    {
        showErrorInViewer(error);
        QImage image = createErrorImage(error);
        for (const std::string& target : m_renderTargets)
        {
            // Targets have the form node.port, so "Blur.out" gives node "Blur" and port "out". A
            // missing part is sent as a null string.
            Kivo::StringAsList items(target, '.');
            QString node = items.size() > 0 ? QString::fromStdString(items.getItem(0)) : QString();
            QString port = items.size() > 1 ? QString::fromStdString(items.getItem(1)) : QString();
            emit viewerImageReady(node, port, image);
        }
    }
    return error.propagate("Error rendering image %s", frameName.c_str());
}

// Shows the outcome of a load whose error is being held for a caller. It does nothing when no load
// is held, and it leaves the sink pointer as it found it.
void ZrImagePump::showHeldLoad()
{
    if (!loadHeldForCaller())
        return;
    ErrorValue* const sink = m_graphErrorSink;
    // With no frame to render (none loaded yet), no failing render tells the viewer why it
    // stays empty: the held error does.
    if (!m_preview || m_renderTargets.empty())
    {
        showErrorInViewer(*sink);
        return;
    }
    // renderCurrentImage returns at once while a load is held, so the sink is taken away for this
    // one render and put back right after it.
    m_graphErrorSink = nullptr;
    const ErrorValue error = renderCurrentImage();
    m_graphErrorSink = sink;
    if (error.isError())
        showErrorInViewer(error);
}

// Switching off only records the flag, which makes renderCurrentImage return early. Switching on
// also starts a run, unless there is no engine yet or a load is held; the flag is set in those
// cases too.
void ZrImagePump::enablePreview(bool on)
{
    m_preview = on;
    qDebug() << "ZrImagePump::enablePreview" << (on ? "true" : "false");
    if (on && m_renderManager && !loadHeldForCaller())
    {
        m_renderManager->resetGlobalError();
        m_renderManager->singleRun(std::string(), m_currentFrame, false);
    }
}

std::string ZrImagePump::goneProcessingText(int key)
{
    return "The job's processing (pkey " + std::to_string(key) + ") no longer exists in the job database.";
}

// Loads the XML of newKey into the engine. On success m_currentProcessingKey is newKey, on failure
// 0. Both keys are passed by value, so a caller may hand in m_currentProcessingKey as previousKey
// although the first line overwrites that member. With show false the error is cleared before
// returning, after it was kept or logged.
void ZrImagePump::loadProcessing(int newKey, int previousKey, bool show, ErrorValue& error)
{
    m_currentProcessingKey = newKey;
    m_goneProcessingKey = 0;
    ZrProcessingDataModel* model = m_jobEditor->processingModel();
    QString xml = model ? model->getIpXml(newKey) : QString();
    error = setIpConfigXml(xml, previousKey);
    if (error.isError())
    {
        // Another program may have deleted the row the job names: that is what failed, not the
        // empty text the library gives for a key it does not hold.
        if (newKey > 0 && model && !model->holdsProcessing(newKey))
        {
            m_goneProcessingKey = newKey;
            error = ErrorValue("%s Nothing is shown until another processing is activated.",
                               goneProcessingText(newKey).c_str());
        }
        // The log line is written only if keepGraphError did not take the error.
        if (!keepGraphError(error))
            qCritical() << "Cannot use IP XML for processing pkey " << newKey << ":" << error.getMsg().c_str();
        // The message for a gone processing already names its pkey, so propagate is called just
        // for the other failures.
        if (m_goneProcessingKey == 0)
            error.propagate("Cannot use IP XML for processing pkey %d", newKey);
        // Reset before the signal goes out, so a directly connected slot that looks at the key
        // finds 0 along with the empty graph.
        m_currentProcessingKey = 0;
        emit graphCreated(GraphInfo());
        if (!show)
            error = ErrorValue();
    }
}

void ZrImagePump::jobChanged(QModelIndex index)
{
    if (!m_jobEditor)
        return;
    const KivoOperation operation(QStringLiteral("Job Change"));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qDebug() << "ZrImagePump::jobChanged: called";
    // The engine is reset before any job member changes. If that fails, sequence, keys and frames
    // stay those of the previous job.
    ErrorValue error = resetImagePump();
    if (!error.isError())
    {
        QAbstractItemModel* jobs = m_jobEditor->model();
        // Reads another column of the activated row, so the index may point at any cell of the
        // job. The column numbers are the ones jobDataChanged switches on.
        auto cell = [&](int column) { return jobs->index(index.row(), column, index.parent()).data(Qt::DisplayRole); };
        m_sequence = cell(4).toString();
        m_currentJobKey = cell(0).toInt();
        qDebug() << "ZrImagePump::jobChanged: job pkey" << m_currentJobKey << "sequence" << m_sequence;
        int newKey = cell(11).toInt();
        m_startFrame = cell(7).toInt();
        m_endFrame = cell(8).toInt();
        m_currentFrame = m_startFrame;
        m_jobName = cell(1).toString();
        // Needs m_sequence and m_startFrame, so it has to come after both are read.
        getImageInfo();
        // With show set to true a failed load leaves its error in place, which skips the render
        // and reaches the viewer below.
        loadProcessing(newKey, m_currentProcessingKey, true, error);
        if (!error.isError())
        {
            clearViewer();
            renderCurrentImage();
        }
    }
    if (error.isError())
        showErrorInViewer(error);
    QApplication::restoreOverrideCursor();
}

// The cell at bottomRight decides what happens: its row must be that of the current job, and its
// column tells which member to update. Columns without a case leave the engine alone.
void ZrImagePump::jobDataChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    Q_UNUSED(topLeft);
    if (!m_jobEditor)
        return;
    QAbstractItemModel* jobs = m_jobEditor->model();
    // Editing another job must not re-target the engine.
    QModelIndex keyIndex = jobs->index(bottomRight.row(), 0, bottomRight.parent());
    if (keyIndex.data(Qt::DisplayRole).toInt() != m_currentJobKey)
        return;
    QVariant value = bottomRight.data(Qt::DisplayRole);
    bool render = true;
    switch (bottomRight.column())
    {
        case 7:
            m_startFrame = value.toInt();
            // A new start frame also moves the current frame there, so the render below shows it.
            m_currentFrame = m_startFrame;
            qDebug() << "ZrImagePump::jobDataChanged: new STARTFRAME " << m_startFrame;
            getImageInfo();
            break;
        case 8:
            m_endFrame = value.toInt();
            qDebug() << "ZrImagePump::jobDataChanged: new ENDFRAME " << m_endFrame;
            // The end frame matters to the picture only if it is the one on show: with frame 10
            // current, a new end of 10 renders and a new end of 15 does not.
            render = m_currentFrame == m_endFrame;
            break;
        case 4:
            m_sequence = value.toString();
            qDebug() << "ZrImagePump::jobDataChanged: new SEQUENCE " << m_sequence;
            getImageInfo();
            break;
        case 1:
            m_jobName = value.toString();
            qDebug() << "ZrImagePump::jobDataChanged: new JOBNAME " << m_jobName;
            getImageInfo();
            break;
        case 11:
        {
            const KivoOperation operation(QStringLiteral("Processing Change"));
            int newKey = value.toInt();
            qDebug() << "ZrImagePump::jobDataChanged: new PROCESSING " << newKey;
            ErrorValue error = resetImagePump();
            if (error.isError())
            {
                showErrorInViewer(error);
                return;
            }
            // With show set to false a failed load comes back without an error, so control goes on
            // to the render below.
            loadProcessing(newKey, m_currentProcessingKey, false, error);
            break;
        }
        default:
            return;
    }
    if (!render)
        return;
    ErrorValue error = renderCurrentImage();
    if (error.isError())
        showErrorInViewer(error);
}

// Reloads the engine when the XML column changed. For other columns it only renews the stored copy
// of the graph section and renders nothing.
void ZrImagePump::processingDataChanged(QModelIndex topLeft, QModelIndex bottomRight)
{
    // True when the changed range includes column 1: columns 0 to 3 do, columns 2 to 3 do not.
    if (topLeft.column() <= 1 && bottomRight.column() >= 1)
    {
        const KivoOperation operation(QStringLiteral("Processing XML Change"));
        qDebug() << "ZrImagePump::processingDataChanged: DATA ";
        ErrorValue error = resetImagePump();
        if (error.isError())
            return;
        // The previous key is passed as 0, unlike in the job handlers, since the same processing
        // is loaded again.
        error = setIpConfigXml(getIpXml(), 0);
        if (error.isError())
        {
            if (!keepGraphError(error))
                qCritical() << "Cannot use IP XML for processing pkey " << m_currentProcessingKey << ":"
                            << error.getMsg().c_str();
            m_currentProcessingKey = 0;
            emit graphCreated(GraphInfo());
        }
        renderCurrentImage();
        return;
    }
    TiXmlDocument document;
    XmlInput::parse(document, getIpXml().toStdString());
    if (document.Error())
    {
        qCritical() << "Error parsing IP XML for processing pkey " << m_currentProcessingKey << ":"
                    << document.ErrorDesc();
        return;
    }
    TiXmlElement* root = document.RootElement();
    // A text without a root or without this section leaves the old copy in m_graphXml.
    TiXmlElement* graph = root ? root->FirstChildElement("ipgraph") : nullptr;
    if (graph)
    {
        delete m_graphXml;
        // The copy includes the child elements and must be made here, because the parsed document
        // and its nodes are gone when the method returns.
        m_graphXml = new TiXmlElement(*graph);
    }
}

// Hands each known event on and accepts it, even when there is no timeline panel to tell. A type
// number whose object fails the dynamic_cast leaves the switch and is ignored, like an unknown
// type.
void ZrImagePump::customEvent(QEvent* event)
{
    NorvaTimelinePanel* panel = m_viewer ? m_viewer->timelinePanel() : nullptr;
    switch (static_cast<int>(event->type()))
    {
        case ImagePumpValueEvent::mType:
            if (ImagePumpValueEvent* e = dynamic_cast<ImagePumpValueEvent*>(event))
            {
                emit viewerValueReady(e->nodeName, e->portName, e->value);
                event->accept();
                return;
            }
            break;
        case RootSequenceAddedEvent::mType:
            if (RootSequenceAddedEvent* e = dynamic_cast<RootSequenceAddedEvent*>(event))
            {
                if (panel)
                    panel->addSequence(e->nodeId, e->sequenceName);
                event->accept();
                return;
            }
            break;
        case RootSequenceRemovedEvent::mType:
            if (RootSequenceRemovedEvent* e = dynamic_cast<RootSequenceRemovedEvent*>(event))
            {
                if (panel)
                    panel->removeSequence(e->nodeId, e->sequenceName);
                event->accept();
                return;
            }
            break;
        case RootSequenceChangedEvent::mType:
            if (RootSequenceChangedEvent* e = dynamic_cast<RootSequenceChangedEvent*>(event))
            {
                if (panel)
                    panel->adjustSequence(e->nodeId, e->sequenceName, e->value1, e->value2, e->text);
                event->accept();
                return;
            }
            break;
        case ImagePumpRenderProgressEvent::mType:
            if (ImagePumpRenderProgressEvent* e = dynamic_cast<ImagePumpRenderProgressEvent*>(event))
            {
                if (panel)
                    panel->positionOccupied(e->nodeId, e->sequenceName, e->frame);
                event->accept();
                return;
            }
            break;
        case RootSequenceActivationChangedEvent::mType:
            if (RootSequenceActivationChangedEvent* e = dynamic_cast<RootSequenceActivationChangedEvent*>(event))
            {
                if (panel)
                    panel->changeSequenceActivation(e->nodeId, e->sequenceName, e->active);
                qDebug() << "Root sequence " << e->nodeId.asText().c_str() << "has been "
                         << (e->active ? "activated" : "deactivated");
                event->accept();
                return;
            }
            break;
        default:
            break;
    }
    event->ignore();
}

// Draws the message in yellow on black, in an image just large enough for the wrapped text.
QImage ZrImagePump::createErrorImage(ErrorValue error)
{
    QString text = QString::fromStdString(error.getMsg());
    KivoApplication* application = KivoApplication::get();
    QFont font = application ? application->getTitleFontCopy() : QApplication::font();
    font.setPixelSize(12);
    // A QRect built from two corner points includes both, so the text wraps within 1024 x 1024
    // pixels.
    QRect layout(QPoint(0, 0), QPoint(1023, 1023));
    int flags = Qt::AlignLeft | Qt::TextWordWrap;
    QRect bounds = QFontMetrics(font).boundingRect(layout, flags, text);
    qDebug() << "ZrImagePump::createErrorImage: image size" << bounds << ",error" << text;
    // An empty message may measure 0 pixels. A QImage without an area is null and can't be painted
    // on, hence at least 1 x 1.
    QImage image(std::max(1, bounds.width()), std::max(1, bounds.height()), QImage::Format_ARGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setBackground(QBrush(Qt::black));
    // A new QImage has uninitialized pixels, so the whole area is filled before the text is drawn.
    painter.fillRect(image.rect(), Qt::black);
    painter.setFont(font);
    painter.setPen(Qt::yellow);
    painter.drawText(QRect(0, 0, bounds.width(), bounds.height()), flags, text);
    painter.end();
    return image;
}

// Looks at the start frame, not the current one, and announces width, height and depth. Any
// failure is announced as -1 for all three.
void ZrImagePump::getImageInfo()
{
    try
    {
        std::string file = SequenceParser::parse(m_sequence.toStdString(), m_startFrame, true);
        int width = 0;
        int height = 0;
        int depth = 0;
        std::string type;
        ErrorValue error = m_renderManager->imageInfo(file, width, height, depth, type, 0);
        // Thrown to the handler below, so a returned error and a thrown one end in the same
        // signal.
        if (error.isError())
            throw error;
        emit inputImageInfo(width, height, depth);
    }
    catch (ErrorValue& error)
    {
        qDebug() << "ZrImagePump::getImageInfo: " << error.getMsg().c_str();
        emit inputImageInfo(-1, -1, -1);
    }
}

std::vector<std::string> ZrImagePump::currentInputSequences()
{
    std::vector<std::string> names;
    for (const ElementIdHashedString& id : m_renderManager->getInputNodes())
        names.push_back(id.name());
    return names;
}

MetaDataMap ZrImagePump::currentImageMetaData()
{
    return m_displayQueue.metaData();
}
} // namespace Zr
