// The main window's reactions after start-up outside the look workflow: camera raw files dropped
// or handed over by the system, the job tree selection, a queued render job edited in place, the
// editor's sections written back, the top panel's title and a few small window functions.
#include "gui/app/ZrApplicationWindow.h"

#include "ImageInput/SequenceListRetriever.h"
#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrNodeMatrixProcessingPanel.h"
#include "gui/engine/ZrProcessingFavoritesPanel.h"
#include "gui/engine/ZrRenderQueueModel.h"
#include "gui/engine/ZrRenderingPanel.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorTreeView.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNode.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodePort.h"
#include "gui/toolkit/KivoApplication.h"
#include "gui/toolkit/KivoGroupBoxTabbed.h"
#include "gui/toolkit/KivoMessageBox.h"
#include "gui/toolkit/KivoPushButton.h"
#include "gui/toolkit/KivoSplitter.h"
#include "gui/toolkit/ZrInfoDialog.h"
#include "gui/viewer/timeline/NorvaTimeline.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/widget/ZrViewer.h"
#include "gui/app/ZrAreaWidget.h"

#include <QCloseEvent>
#include <QDebug>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMimeData>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTransform>
#include <QUrl>

#include <boost/filesystem.hpp>

#include <string>
#include <vector>

namespace Zr
{
namespace
{
// Whether the file belongs to the sequence: same directory, stem, digit count and extension,
// and its frame inside the sequence's range.
bool containsFile(const ImageBrowserOutput& sequence, const std::string& file)
{
    std::string parent, stem, number, extension;
    Kivo::SequenceListRetriever::getPathStemExt(file, parent, stem, number, extension);
    if (number.empty() || !Kivo::SequenceListRetriever::isNumberOnly(number))
        return false;
    std::string sequenceParent, sequenceStem, sequenceNumber, sequenceExtension;
    // The sequence's pattern with one digit per frame digit names a file of the sequence.
    Kivo::SequenceListRetriever::getPathStemExt(sequence.getFullPath("0"), sequenceParent, sequenceStem, sequenceNumber,
                                                sequenceExtension);
    if (boost::filesystem::path(parent).lexically_normal() !=
            boost::filesystem::path(sequenceParent).lexically_normal() ||
        stem != sequenceStem || extension != sequenceExtension ||
        static_cast<int>(number.size()) != sequence.getDigitsCount())
        return false;
    const long frame = std::atol(number.c_str());
    return frame >= sequence.getFirstFrame() && frame <= sequence.getLastFrame();
}

int treeDepth(const QModelIndex& index)
{
    int depth = 0;
    for (QModelIndex parent = index.parent(); parent.isValid(); parent = parent.parent())
        ++depth;
    return depth;
}
} // namespace

bool ZrApplicationWindow::kivoFileToSequenceString(const QString& file, QString& sequence, QString& firstFrame,
                                                   QString& lastFrame, QString& gotoFrame)
{
    if (file.isEmpty())
    {
        qWarning("%s",
                 (QStringLiteral("File '") + file + QStringLiteral("' does not exist.")).toLocal8Bit().constData());
        return false;
    }
    bool held = false;
    const std::string path = file.toLocal8Bit().toStdString();
    const std::string directory = boost::filesystem::path(path).parent_path().string();
    try
    {
        std::vector<ImageBrowserOutput> found;
        const ErrorValue scanned = Kivo::SequenceListRetriever::addToSequenceList(directory, found, ".kvo");
        if (scanned.isError())
            qWarning("%s", (".kvo sequence retrieving failed: " + scanned.getMsg()).c_str());
        if (found.empty())
        {
            qWarning("%s", ("No sequence retrieved in given path " + directory).c_str());
            return false;
        }
        // The sequence that holds the file; the scan's first only when none does.
        const ImageBrowserOutput* chosen = &found.front();
        for (const ImageBrowserOutput& candidate : found)
        {
            if (containsFile(candidate, path))
            {
                chosen = &candidate;
                held = true;
                break;
            }
        }
        sequence = QString::fromLocal8Bit(chosen->getSequenceParserFriendlyFullPath("#").c_str());
        // Only a sequence that is opened is named as the start-up one.
        if (held)
            qWarning("%s", ("startup sequence  = " + sequence.toLocal8Bit().toStdString()).c_str());
        std::string parent, stem, number, extension;
        Kivo::SequenceListRetriever::getPathStemExt(path, parent, stem, number, extension);
        bool isNumber = false;
        long frame = QString::fromStdString(number).toLong(&isNumber, 10);
        if (!isNumber)
            frame = 0;
        gotoFrame = QString::number(frame - chosen->getFirstFrame());
        firstFrame = QString::number(chosen->getFirstFrame());
        lastFrame = QString::number(chosen->getLastFrame());
    }
    catch (const boost::filesystem::filesystem_error& error)
    {
        qWarning("%s", (std::string("Catched boost filesystem exception, quitting '") + error.what() + "'").c_str());
    }
    return held;
}

void ZrApplicationWindow::loadSequence(const QString& file, bool render)
{
    // A missing file must not open some other sequence of its folder.
    if (!QFileInfo(file).isFile())
    {
        qWarning("%s",
                 (QStringLiteral("File '") + file + QStringLiteral("' does not exist.")).toLocal8Bit().constData());
        return;
    }
    QString sequence, firstFrame, lastFrame, gotoFrame;
    // Only a frame of a camera raw sequence opens this way; any other file (a DPX, say) would go
    // into the input beside some other sequence found, or silently nowhere.
    if (!kivoFileToSequenceString(file, sequence, firstFrame, lastFrame, gotoFrame))
    {
        qWarning("%s", (QStringLiteral("File '") + file +
                        QStringLiteral("' is not opened: it is no frame of a camera raw .kvo sequence. Load it "
                                       "with File > Load Image instead."))
                           .toLocal8Bit()
                           .constData());
        return;
    }
    if (m_nodeMatrixEditor)
        m_nodeMatrixEditor->dispatchContext(QStringLiteral("StartupSequence"), QVariant(sequence), render);
    if (m_viewer && m_viewer->timelinePanel())
        m_viewer->timelinePanel()->timeline()->playhead()->setPosition(gotoFrame.toLong(), false, false);
    // A graph whose input reads single files (the default processing) shows the named frame of the
    // sequence; panels bound to the sequence have had it above.
    if (!sequence.isEmpty())
        setImageInputFile(file, render);
}

bool ZrApplicationWindow::event(QEvent* event)
{
    // Event numbers overlap between receivers: the class tells the system's open-file request.
    if (event->type() == StartupEvent::StartupEventType)
    {
        if (const StartupEvent* request = dynamic_cast<const StartupEvent*>(event))
        {
            if (!request->path().isEmpty() && QFileInfo::exists(request->path()))
                loadSequence(request->path());
            return true;
        }
    }
    return HalvaronApplicationWindow::event(event);
}

void ZrApplicationWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData())
        qDebug() << "ZrApplicationWindow: drag offers" << event->mimeData()->formats();
    event->acceptProposedAction();
}

void ZrApplicationWindow::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data)
        return;
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1)
        return;
    const QString file = urls.first().toLocalFile();
    if (!file.isEmpty() && QFileInfo::exists(file))
        loadSequence(file);
}

void ZrApplicationWindow::closeEvent(QCloseEvent* event)
{
    // The saving below works on what the user left, and may ask questions.
    emit quitStarted();
    // A field still being edited ends its edit as a click away would, so that a number it shows
    // is stored, or shown as stored, before the processing is saved.
    if (QWidget* focused = focusWidget())
        focused->clearFocus();
    if (m_editingRenderJob)
        slotCancelRenderJobUpdate();
    if (checkUnsavedChanges())
        HalvaronApplicationWindow::closeEvent(event);
    else
        event->ignore();
    emit closeHandled();
}

bool ZrApplicationWindow::checkUnsavedChanges()
{
    ZrProcessingDataModel* library = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    if (!library)
        return true;
    // Edits to any processing, the one current now or one current before, would be lost with the
    // window; a processing nobody changed keeps its row. The first-start processing goes first,
    // and each is saved (and asked about) once.
    QList<int> changed = library->changedProcessings();
    if (changed.removeAll(1) > 0)
        changed.prepend(1);
    for (int key : changed)
    {
        // Neither overwritten nor reloaded: the user keeps the changes, and so the window.
        if (library->saveProcessing(key, true) == ZrProcessingDataModel::SaveResult::KeptByUser)
            return false;
    }
    return true;
}

QList<QWidget*> ZrApplicationWindow::editorPartWidgets() const
{
    QList<QWidget*> widgets;
    if (QWidget* view = graphView())
        widgets << view;
    // The editor's zoom and control panels are found by class name in the hidden container.
    if (m_hiddenContainer)
    {
        for (const char* name : {"Zr::ZrNodeMatrixZoomPanel", "Zr::ZrNodeMatrixControlPanel"})
        {
            for (QWidget* widget : m_hiddenContainer->findChildren<QWidget*>())
            {
                if (qstrcmp(widget->metaObject()->className(), name) == 0)
                {
                    widgets << widget;
                    break;
                }
            }
        }
    }
    if (m_processingPanel)
        widgets << m_processingPanel;
    if (m_favoritesPanel)
        widgets << m_favoritesPanel;
    return widgets;
}

void ZrApplicationWindow::slotCurrentItemChanged(const QModelIndex& current, const QModelIndex&)
{
    if (!m_jobEditor || !m_jobEditor->treeView() || !m_jobEditor->treeView()->model())
        return;
    const int depth = treeDepth(current);
    if (depth > 2)
        return;
    if (depth == 1 && m_imagePump)
        m_imagePump->enablePreview(false);
    for (QWidget* widget : editorPartWidgets())
        widget->setVisible(depth == 2);
}

void ZrApplicationWindow::slotJobChanged(const QModelIndex&)
{
    if (m_nodeMatrixEditor && m_jobEditor)
        m_nodeMatrixEditor->setEditingAllowed(!m_jobEditor->isEditingLocked());
}

void ZrApplicationWindow::setQuickSaveEnabled(bool enabled)
{
    if (m_nodeMatrixEditor && m_nodeMatrixEditor->view())
        m_nodeMatrixEditor->view()->enableQuickSave(enabled);
}

void ZrApplicationWindow::slotEditRenderJob(QModelIndex index)
{
    ZrRenderQueueModel* model = m_jobControl ? m_jobControl->renderQueueModel() : nullptr;
    QString xml;
    if (model)
    {
        int position = -1;
        xml = model->getProcessingXml(index, position);
        m_editedRenderJobId = position;
    }
    if (xml.isEmpty() || !m_imagePump)
    {
        KivoMessageBox::critical(nullptr, QStringLiteral("ZrApplicationWindow"), QStringLiteral("Error !"),
                                 QStringLiteral("Could not retrieve processing xml."));
        return;
    }

    setQuickSaveEnabled(false);
    m_editingRenderJob = true;
    m_renderJobXmlBeforeEdit = m_imagePump->getIpXml();
    m_imagePump->setProcessingXml(xml);
    if (m_nodeMatrixEditor)
        m_nodeMatrixEditor->selectForViewing(QStringLiteral("KivoRawSDK"), true);

    if (m_renderingPanel)
        m_renderingPanel->updateMode(true);
    if (m_bottomPanel)
    {
        m_bottomPanel->setCurrentIndex(0);
        m_bottomPanel->tabWidget()->hide();
    }
    if (m_processingPanel)
        m_processingPanel->hide();
    if (m_favoritesPanel)
        m_favoritesPanel->hide();

    if (m_viewer && m_viewer->timelinePanel())
    {
        NorvaTimelinePanel* panel = m_viewer->timelinePanel();
        Kivo::Timeline::Timescale* timescale = panel->timeline()->timescale();
        timescale->setIn(model->getStartFrame(index));
        timescale->setOut(model->getEndFrame(index));
        panel->gotoPosition(timescale->getIn(), false);
    }
}

void ZrApplicationWindow::slotSaveRenderJobUpdate()
{
    ZrRenderQueueModel* model = m_jobControl ? m_jobControl->renderQueueModel() : nullptr;
    if (!model || m_editedRenderJobId == -1 || !m_imagePump)
        return;
    model->setProcessingXml(m_imagePump->getIpXml(), m_editedRenderJobId);
    if (m_viewer && m_viewer->timelinePanel())
    {
        Kivo::Timeline::Timescale* timescale = m_viewer->timelinePanel()->timeline()->timescale();
        model->setStartFrame(static_cast<int>(timescale->getIn()), m_editedRenderJobId);
        model->setEndFrame(static_cast<int>(timescale->getOut()), m_editedRenderJobId);
    }
    m_editedRenderJobId = -1;
}

void ZrApplicationWindow::slotCancelRenderJobUpdate()
{
    m_editingRenderJob = false;
    setQuickSaveEnabled(true);
    if (m_bottomPanel)
    {
        m_bottomPanel->setCurrentIndex(0);
        m_bottomPanel->tabWidget()->show();
    }
    if (m_processingPanel)
        m_processingPanel->show();
    if (m_favoritesPanel)
        m_favoritesPanel->show();
    if (m_renderingPanel)
        m_renderingPanel->updateMode(false);
    if (m_imagePump)
        m_imagePump->setProcessingXml(m_renderJobXmlBeforeEdit);
    if (m_nodeMatrixEditor)
        m_nodeMatrixEditor->selectForViewing(QStringLiteral("KivoRawSDK"), true);
}

void ZrApplicationWindow::slotTimelineMarkersChanged()
{
    if (m_editingRenderJob && m_renderingPanel && m_renderingPanel->saveButton())
        m_renderingPanel->saveButton()->setEnabled(true);
}

// The editor also announces what it does to its sections while a graph is rebuilt: the facade
// stores only a change after the load.
void ZrApplicationWindow::slotUpdateIpGuiSection()
{
    if (m_imagePump)
        m_imagePump->storeGuiSection();
}

void ZrApplicationWindow::slotUpdateIpMasterControlSection()
{
    if (m_imagePump)
        m_imagePump->storeMasterControlSection();
}

void ZrApplicationWindow::changeTopPanelTitle(int index)
{
    if (!m_topPanel)
        return;
    QString title = m_topPanel->tabText(index).toUpper();
    if (title.contains(QStringLiteral("viewer"), Qt::CaseInsensitive))
    {
        ZrNodePort* port = m_viewer ? m_viewer->nodePort() : nullptr;
        if (!port)
            title += QStringLiteral(" - Off");
        else
            title += QStringLiteral(" - ") + port->node()->nodeType();
    }
    m_topPanel->setTitle(title);
    if (m_topStack && index >= 0 && index < m_topStack->count())
        m_topStack->setCurrentIndex(index);
    if (m_jobEditor && m_jobEditor->treeView())
    {
        const QModelIndex current = m_jobEditor->treeView()->currentIndex();
        if (current.isValid())
            slotCurrentItemChanged(current, QModelIndex());
    }
}

void ZrApplicationWindow::changeTopPanelTitle()
{
    if (m_topPanel)
        changeTopPanelTitle(m_topPanel->tabSelected());
}

void ZrApplicationWindow::changeBottomPanelTitle(int) {}

void ZrApplicationWindow::manageToolSpace()
{
    if (!m_mainSplitter || m_mainSplitter->count() < 2)
        return;
    const QList<int> sizes = m_mainSplitter->sizes();
    if (sizes.value(1) < 1)
    {
        m_mainSplitter->moveHandle(m_toolSpaceSplitterPosition, 1);
    }
    else
    {
        m_toolSpaceSplitterPosition = m_eastContinentNorthLand ? m_eastContinentNorthLand->width() : sizes.value(0);
        m_mainSplitter->moveHandle(QWidget::width(), 1);
    }
}

void ZrApplicationWindow::showHelp()
{
    if (m_infoDialog)
        m_infoDialog->show();
}

void ZrApplicationWindow::slotSaveImageFile()
{
    if (m_renderingPanel)
        m_renderingPanel->slotSaveViewerImage();
}

void ZrApplicationWindow::slotRotateKivoLogo(Qt::Orientation orientation)
{
    if (!m_logoLabel)
        return;
    QPixmap logo(QStringLiteral(":/kivorawlogo"));
    if (orientation == Qt::Vertical)
        logo = logo.transformed(QTransform().rotate(-90));
    m_logoLabel->setPixmap(logo);
}

void ZrApplicationWindow::slotToggleEditing() {}
void ZrApplicationWindow::changeDatabase() {}
// What maximising the viewer should do is still open; the action exists for its shortcut.
void ZrApplicationWindow::manageViewerWidget() {}
} // namespace Zr
