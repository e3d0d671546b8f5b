// The interface side of the remote operations: customEvent executes each posted request in the
// interface thread and hands its outcome to the request's record.
#include "ImageInput/InputManager.h"
#include "ImageInput/ReadManager.h"
#include "ImagePump/RenderManager.h"
#include "foundation/ElementId.h"
#include "gui/app/ZrApplicationWindow.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/ZrCredentials.h"
#include "gui/viewer/timeline/Aspect.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "kivodb/db/Condition.h"
#include "kivodb/db/ResultSet.h"
#include "kivodb/db/Select.h"
#include "remote/RemoteControl.h"
#include "remote/RemoteControlResult.h"
#include "zrdb/db/zrjob.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace Halvaron
{
namespace
{
const char* const maxRecordingBufferKey = "RemoteControl/maxRecordingBufferMiB";
const int defaultMaxRecordingBufferMiB = 32768;

// Restores the cursor on every way out.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
};

QString buttonText(QString text)
{
    // The text is shown as given, never as a mnemonic.
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

template <class Event>
Event& eventAs(QEvent& event)
{
    Event* typed = dynamic_cast<Event*>(&event);
    if (!typed)
        throw ErrorValue("Internal Error. Event type is wrong.");
    return *typed;
}

Zr::ZrNode* findNode(Zr::ZrNodeMatrixEditor* editor, const QString& name)
{
    Zr::ZrNode* node = editor && editor->scene() ? editor->scene()->node(name) : nullptr;
    if (!node)
        throw ErrorValue("Node '%s' not found.", name.toStdString().c_str());
    return node;
}

NorvaTimelinePanel* timelinePanelOf(Zr::ZrApplicationWindow& window)
{
    return window.viewer() ? window.viewer()->timelinePanel() : nullptr;
}
} // namespace

void RemoteControl::customEvent(QEvent* event)
{
    // After the event loop nothing may reach the window any more.
    if (shuttingDown())
        return;
    switch (static_cast<int>(event->type()))
    {
        case StartEventType:
            if (StartEvent* start = dynamic_cast<StartEvent*>(event))
            {
                if (m_statusLabel)
                {
                    m_statusLabel->setText(QStringLiteral("<font color=red>Remote Controlled by ") +
                                           start->clientAddress + QStringLiteral("</font>"));
                    m_statusLabel->show();
                }
                event->accept();
            }
            return;
        case StopEventType:
            if (dynamic_cast<StopEvent*>(event))
            {
                if (m_statusLabel)
                    m_statusLabel->hide();
                event->accept();
            }
            return;
        case ShowMessageBoxEventType:
        case SetProcessingXmlEventType:
        case SetActiveProcessingEventType:
        case SetRenderTargetEventType:
        case AdjustRecordingBufferEventType:
        case StartRecordingEventType:
        case IsRecordingEventType:
            if (RequestEvent* request = dynamic_cast<RequestEvent*>(event))
            {
                executeRequest(*request);
                event->accept();
            }
            return;
        default:
            QObject::customEvent(event);
    }
}

void RemoteControl::executeRequest(RequestEvent& event)
{
    // A request that gave up meanwhile is not executed any more.
    if (!event.result || event.result->abandoned())
        return;
    ErrorValue error;
    int result = 0;
    try
    {
        if (!m_mainWindow)
            throw ErrorValue("Application is shutting down.");
        switch (static_cast<int>(event.type()))
        {
            case ShowMessageBoxEventType:
                result = showMessageBox(eventAs<ShowMessageBoxEvent>(event));
                break;
            case SetProcessingXmlEventType:
                result = setProcessingXml(eventAs<SetProcessingXmlEvent>(event));
                break;
            case SetActiveProcessingEventType:
                result = setActiveProcessing(eventAs<SetActiveProcessingEvent>(event));
                break;
            case SetRenderTargetEventType:
                result = setRenderTarget(eventAs<SetRenderTargetEvent>(event));
                break;
            case AdjustRecordingBufferEventType:
                result = adjustRecordingBuffer(eventAs<AdjustRecordingBufferEvent>(event));
                break;
            case StartRecordingEventType:
                eventAs<StartRecordingEvent>(event);
                result = startRecording();
                break;
            case IsRecordingEventType:
                eventAs<IsRecordingEvent>(event);
                result = isRecording();
                break;
            default:
                throw ErrorValue("Internal Error. Event type is wrong.");
        }
    }
    catch (ErrorValue& e)
    {
        error = e;
        result = 0;
    }
    catch (std::exception& e)
    {
        error = ErrorValue("Internal error: %s", e.what());
        result = 0;
    }
    catch (...)
    {
        error = ErrorValue("Internal error: %s", "unknown exception");
        result = 0;
    }
    event.result->finish(error, result);
}

int RemoteControl::showMessageBox(ShowMessageBoxEvent& event)
{
    QMessageBox box;
    box.setModal(true);
    box.setTextFormat(Qt::PlainText);
    box.setWindowTitle(event.title);
    box.setText(event.message);
    box.addButton(buttonText(event.button0), QMessageBox::AcceptRole);
    QPushButton* second = nullptr;
    if (!event.button1.isEmpty())
        second = box.addButton(buttonText(event.button1), QMessageBox::RejectRole);
    // The box closes when its request gives up waiting.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &box, &QDialog::reject);
    deadline.start(static_cast<int>(std::min<long>(event.result->remainingMs(), 0x7fffffffL)));
    box.exec();
    return second && box.clickedButton() == second ? 1 : 0;
}

int RemoteControl::setProcessingXml(SetProcessingXmlEvent& event)
{
    Zr::ZrJobEditor* editor = m_mainWindow->jobEditor();
    if (!editor || !editor->processingModel())
        throw ErrorValue("Processing '%s' not found.", event.name.toStdString().c_str());
    int key = 0;
    const ErrorValue error = editor->processingModel()->addOrReplaceProcessing(event.name, event.xml, key);
    if (error.isError())
        throw error;
    return key;
}

int RemoteControl::setActiveProcessing(SetActiveProcessingEvent& event)
{
    const std::string name = event.name.toStdString();
    Zr::ZrCredentials* credentials = m_mainWindow->credentials();
    if (!credentials)
        throw ErrorValue("Processing '%s' not found.", name.c_str());
    int key = 0;
    {
        db::zrjob database(*credentials->getDBConnection());
        db::Condition named(database.processing.name);
        // The name travels as a bound parameter, never as part of the statement's text.
        named.equalsParameter(event.name.toLatin1().toStdString());
        db::Select select(database.processing.pkey);
        select.where(named);
        db::ResultSet* rows = database.execute(select);
        if (rows && rows->rowCount() > 0)
            key = rows->getRow(0)->getData(database.processing.pkey);
    }
    if (key < 1)
        throw ErrorValue("Processing '%s' not found.", name.c_str());

    // The job editor takes the change of the current job's processing cell from here.
    bool changed = false;
    Zr::ZrJobEditor* editor = m_mainWindow->jobEditor();
    Zr::ZrImagePump* pump = m_mainWindow->imagePump();
    if (editor && editor->model() && pump)
    {
        Zr::ZrJobEditorDataModel* model = editor->model();
        const QList<QModelIndex> jobs = model->matchingIndexes(QModelIndex(), pump->currentJobId(), 0);
        if (jobs.size() == 1)
        {
            const QList<QModelIndex> cells = model->matchingIndexes(jobs.first(), pump->currentProcessingId(), 11);
            if (cells.size() == 1)
                changed = model->setData(cells.first(), key, Qt::EditRole);
        }
    }
    if (!changed)
        throw ErrorValue("No current job to set processing '%s' on.", name.c_str());
    return key;
}

int RemoteControl::setRenderTarget(SetRenderTargetEvent& event)
{
    Zr::ZrNodeMatrixEditor* editor = m_mainWindow->nodeMatrixEditor();
    Zr::ZrNode* node = findNode(editor, event.node);
    node->selectForViewing(true);
    Zr::ZrNodePort* port = node->inputPort(event.port, Zr::NormalPort);
    if (!port)
        port = node->outputPort(event.port, Zr::NormalPort);
    if (!port)
        throw ErrorValue("Port '%s' not found.", event.port.toStdString().c_str());
    port->enablePreview(true);
    node->update();
    const QList<QGraphicsView*> views = editor->scene()->views();
    for (QGraphicsView* view : views)
    {
        if (qstrcmp(view->metaObject()->className(), "Zr::ZrNodeMatrixGraphicsView") == 0 || views.size() == 1)
        {
            view->centerOn(node->pos());
            break;
        }
    }
    return 0;
}

int RemoteControl::adjustRecordingBuffer(AdjustRecordingBufferEvent& event)
{
    Zr::ZrNode* node = findNode(m_mainWindow->nodeMatrixEditor(), event.node);
    Zr::ZrImagePump* pump = m_mainWindow->imagePump();
    RenderManager* renderManager = pump ? pump->renderManager() : nullptr;
    InputManager* input = renderManager ? renderManager->getInputManager() : nullptr;
    std::vector<ReadManager*> readers;
    if (input)
        readers = input->getReadManager(
            ElementIdHashedString(node->nodeType().toStdString(), node->nodeName().toStdString()));
    if (readers.size() != 1 || !readers.front())
        throw ErrorValue("Node '%s' has no read manager attached.", event.node.toStdString().c_str());
    ReadManager* reader = readers.front();
    int width = 0, height = 0, aux1 = 0, aux2 = 0;
    reader->getInputImageSize(width, height, aux1, aux2);
    qDebug("RemoteControl - [Server] Image size is %d x %d.", width, height);
    const long long imageBytes = std::max<long long>(0, reader->getImageSizeInBytes(width, height));
    const long long bytes = static_cast<long long>(event.imageCount) * imageBytes;
    const long long mebibytes = (bytes + 1048575LL) / 1048576LL;
    const int limit = QSettings().value(QLatin1String(maxRecordingBufferKey), defaultMaxRecordingBufferMiB).toInt();
    if (mebibytes > limit)
        throw ErrorValue("Recording buffer of %lld MiB exceeds the limit of %d MiB.", mebibytes, limit);
    WaitCursor cursor;
    reader->createRecordingBuffer(static_cast<int>(mebibytes), true);
    return 0;
}

int RemoteControl::startRecording()
{
    NorvaTimelinePanel* panel = timelinePanelOf(*m_mainWindow);
    if (!panel)
        throw ErrorValue("No timeline to record on.");
    NorvaTimeline* timeline = panel->timeline();
    Kivo::Timeline::Aspect* aspect = timeline->aspect();
    timeline->timescale()->setIn(aspect->getStartFrame());
    timeline->timescale()->setOut(aspect->getStartFrame() + aspect->getFrameCount() - 1);
    panel->stop();
    timeline->playhead()->setPosition(0, true, false);
    panel->record();
    return 0;
}

int RemoteControl::isRecording()
{
    NorvaTimelinePanel* panel = timelinePanelOf(*m_mainWindow);
    if (!panel || !panel->isRecording())
        return 0;
    return static_cast<int>(std::max<long>(1, panel->timeline()->playhead()->position()));
}
} // namespace Halvaron
