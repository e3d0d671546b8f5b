/*
 * Takes the current processing or picture out of the interactive session: it renders the marked
 * frame range to files, writes the picture in the viewer to one file, or queues the processing as
 * a job. Rendering and queueing both start from the stored processing XML with the viewer's
 * timeline appended. Rendering runs each frame in a pool thread while the interface thread handles
 * events and waits, so frames never overlap. Saving a picture copies the texture to memory and
 * writes it in the interface thread.
 */
#include "gui/engine/ZrImagePump.h"

#include "FileIo/OstraImgWriteOp.h"
#include "GpuNodes/TransitionNode.h"
#include "ImageInput/InputManager.h"
#include "ImageOutput/FileOutputManager.h"
#include "ImageOutput/OutImageSequence.h"
#include "ImageOutput/SaveCoordinator.h"
#include "ImagePump/RenderManager.h"
#include "foundation/FileSystem/FileSystemFileStream.h"
#include "foundation/FileSystem/UnbufferedMemBlockFileAccessor.h"
#include "foundation/KivoMem/ManagedMemAllocator.h"
#include "foundation/XmlInput.h"
#include "gpu/src/Gpu.h"
#include "gui/viewer/HalvaronApplicationWindow.h"
#include "gui/engine/ZrJobControlMonitorWidget.h"
#include "gui/engine/ZrLocalRenderQueue.h"
#include "gui/toolkit/KivoOperation.h"
#include "gui/toolkit/ZrSaveViewerImageDialog.h"
#include "gui/viewer/KivoGPUContextManager.h"
#include "gui/viewer/KivoView.h"
#include "gui/viewer/KivoViewer.h"
#include "gui/viewer/timeline/NorvaTimelinePanel.h"
#include "gui/viewer/timeline/Playhead.h"
#include "gui/viewer/timeline/Timescale.h"
#include "gui/viewer/widget/ZrViewer.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QOpenGLContext>
#include <QProgressDialog>
#include <QtConcurrent/QtConcurrentRun>

#include <tinyxml.h>

#include <algorithm>
#include <memory>

namespace Zr
{
namespace
{
// One synchronous frame in a pool thread. The processor makes its context current here and
// releases it again; the toolkit's record of the thread's current context is dropped too, so a
// pool thread never keeps a pointer to a context that an engine reset deletes (the toolkit
// releases that record when the thread ends).
ErrorValue runFrameInPoolThread(RenderManager* engine, int frame)
{
    ErrorValue result = engine->singleRun(std::string(), frame, true);
    if (QOpenGLContext* current = QOpenGLContext::currentContext())
        current->doneCurrent();
    return result;
}

// Parses the processing XML and appends the timeline section at the end of its
// root.
bool documentWithTimeline(const QString& xml, NorvaTimelinePanel* panel, TiXmlDocument& document)
{
    // False for malformed or empty text. Without a panel, or with one that gives no XML, the
    // document is still good and just has no timeline.
    XmlInput::parse(document, xml.toStdString());
    if (document.Error() || !document.RootElement())
        return false;
    if (panel)
    {
        // InsertEndChild adds a copy, so the element from the panel stays owned here and is freed
        // at the end of the block.
        std::unique_ptr<TiXmlElement> timeline(panel->getXml());
        if (timeline)
            document.RootElement()->InsertEndChild(*timeline);
    }
    return true;
}

// True when nothing is at the path yet or the user agrees to replace it.
bool overwriteAgreed(QWidget* parent, const QString& path)
{
    if (!QFileInfo::exists(path))
        return true;
    return QMessageBox::question(parent, QStringLiteral("ZRC"),
                                 QStringLiteral("Really overwrite image file %1?").arg(path),
                                 QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}
} // namespace

void ZrImagePump::renderToDisk()
{
    if (!m_viewer)
        return;
    // The frames are rendered while the event loop runs: the graph must stay as it is.
    const KivoOperation operation(QStringLiteral("Render to Disk"));
    InputManager* inputs = m_renderManager->getInputManager();
    inputs->stopAll();
    NorvaTimelinePanel* panel = m_viewer->timelinePanel();
    if (!panel)
        return;
    Kivo::Timeline::Timescale* timescale = panel->timeline()->timescale();
    const long in = timescale->getIn(true);
    const long out = timescale->getOut(true);
    // A value of -1 stands for a point that is not set; both are needed to know the range.
    if (in == -1 || out == -1)
    {
        KivoMessageBox::information(nullptr, "Render to Disk", "Please set in and out point");
        return;
    }
    TiXmlDocument document;
    if (!documentWithTimeline(getIpXml(), panel, document))
        return;

    // Declared in this order so that the sequences are destroyed before the handlers, the same
    // order as in the explicit clean-up below.
    ZrLocalRenderQueue::HandlerList handlers;
    ZrLocalRenderQueue::SequenceList sequences;
    ErrorValue error;
    try
    {
        error =
            ZrLocalRenderQueue::createOutputSequences(document, std::string(), m_renderManager, handlers, sequences);
        if (!error.isError())
            error = m_renderManager->setOutImageSequence(sequences);
        if (!error.isError())
        {
            // The global error is read after each frame, so one left over from earlier work would
            // end the loop at the first frame.
            m_renderManager->resetGlobalError();
            QProgressDialog progress("Rendering to Disk ...", "Cancel", 0, static_cast<int>(out - in), &m_window);
            progress.setWindowModality(Qt::WindowModal);
            // Both ends are rendered. With in 10 and out 14, i runs from 0 to 4, which gives five
            // frames: the playhead and the inputs get 10 to 14, the engine gets 0 to 4.
            for (long i = 0; in + i <= out; ++i)
            {
                panel->timeline()->playhead()->setPosition(in + i, true, false);
                progress.setValue(static_cast<int>(i));
                inputs->setCurrentFrame(static_cast<uint32_t>(in + i), InputManager::ModeNone);
                RenderManager* engine = m_renderManager;
                const int frame = static_cast<int>(i);
                QFuture<ErrorValue> run = QtConcurrent::run(runFrameInPoolThread, engine, frame);
                bool cancelled = false;
                // Handling events here lets a click on Cancel reach the dialog. It does not
                // interrupt the frame: the wish is remembered, the loop waits until the pool
                // thread is done, and only then is the range left.
                while (!run.isFinished())
                {
                    cancelled = cancelled || progress.wasCanceled();
                    QCoreApplication::sendPostedEvents();
                    QCoreApplication::processEvents();
                }
                // Catches a click handled in the last round of events, after which the loop
                // condition ended the wait.
                cancelled = cancelled || progress.wasCanceled();
                error = run.result();
                if (!error.isError())
                {
                    // A frame can return without an error although the engine has recorded one
                    // elsewhere; the frame's own error takes precedence.
                    ErrorValue global = m_renderManager->getGlobalError();
                    if (global.isError())
                        error = global;
                }
                if (error.isError() || cancelled)
                    break;
            }
            // After a break the bar is still short of its maximum; reaching it makes the dialog
            // reset and close.
            progress.setValue(static_cast<int>(out - in));
        }
    }
    catch (ErrorValue& thrown)
    {
        error = thrown;
    }
    if (error.isError())
        qCritical() << error.getMsg().c_str();
    // Reached after success, error, cancel or throw alike. The save queue is flushed while
    // sequences and handlers still exist; then the engine gets an empty list before the local
    // sequences and, last, their handlers are released.
    m_renderManager->getFileOutputManager()->saveCoordinator()->flushQueue();
    m_renderManager->setOutImageSequence(ZrLocalRenderQueue::SequenceList());
    sequences.clear();
    handlers.clear();
    m_renderManager->getFileOutputManager()->purgeQueue();
}

void ZrImagePump::useMainContext()
{
    // Null stands for the main window's context in both calls. Without a context manager nothing
    // happens.
    velora::Gpu& gpu = m_window.gpu();
    if (gpu.contextManager())
    {
        gpu.contextManager()->requestContext(nullptr);
        gpu.contextManager()->useContext(nullptr);
    }
}

void ZrImagePump::saveCurrentImageToDisk()
{
    // The picture written is the one the dialog was opened on.
    const KivoOperation operation(QStringLiteral("Save Image"));
    if (!m_viewer || !m_viewer->control())
        return;
    m_renderManager->getInputManager()->stopAll();
    velora::Texture texture = m_viewer->control()->getImage();
    // A picture under an error is not what the viewer shows; either way the user is told why
    // nothing can be saved.
    const ErrorValue shown = m_viewer->control()->view().error();
    if (!texture.isValid() || shown.isError())
    {
        KivoMessageBox::warning(nullptr, "Save Viewer Image", "The viewer shows no image to save.",
                                QString::fromLocal8Bit(shown.getMsg().c_str()));
        return;
    }
    useMainContext();
    ZrSaveViewerImageDialog dialog;
    if (dialog.exec() != QDialog::Accepted)
        return;

    ErrorValue error;
    try
    {
        // A chosen single channel gives one plane; otherwise at most three are written, so a
        // texture of four planes loses its fourth.
        const int planes = dialog.colorChannels() != 0 ? 1 : std::min(texture.planes(), 3);
        Kivo::Memory::ManagedMemAllocator allocator;
        Ravell::img<unsigned short> image(planes, texture.height(), texture.width(), Ravell::Alignment(), allocator);
        error = TransitionNode::transitionGpuCpu(texture, image);
        FileSystemFileStream fileSystem;
        auto accessor = std::make_unique<UnbufferedMemBlockFileAccessor>(&fileSystem);
        Ravell::OstraImgWriteOp<unsigned short>* op = nullptr;
        if (!error.isError())
            error = ZrLocalRenderQueue::createWriteOp(op, accessor.get(), dialog.outputFormat().toStdString());
        // Takes ownership of what createWriteOp made, or of null after an error, which is why each
        // use of writer below is guarded by the error check. Declared after image and accessor, it
        // is destroyed before both.
        std::unique_ptr<Ravell::OstraImgWriteOp<unsigned short>> writer(op);
        // The file is named once, here: the question, the writer and the box all use this path.
        QString target;
        if (!error.isError())
            error = dialog.outputFilePath(QString::fromLatin1(writer->getFileExtension()), target);
        // Refusing is not an error: the method ends without a message, before the output directory
        // is opened or anything is written.
        if (!error.isError() && !overwriteAgreed(&m_window, target))
            return;
        if (!error.isError())
            error = fileSystem.openUrl(dialog.outputDirectory().toStdString(), true, 0777);
        if (!error.isError())
        {
            writer->setMetaData(currentImageMetaData());
            writer->image = &image;
            // The extension already went into target through outputFilePath, so the writer must
            // not add it again. The directory was opened above, and write gets the bare file name.
            writer->appendExtension = false;
            error = writer->write(QFileInfo(target).fileName().toStdString());
        }
        if (!error.isError())
            KivoMessageBox::information(nullptr, "Save Viewer Image", "Successfully wrote image to file:", target);
    }
    catch (ErrorValue& thrown)
    {
        error = thrown;
    }
    if (error.isError())
    {
        qCritical() << error.getMsg().c_str();
        KivoMessageBox::warning(nullptr, "Save Viewer Image", "Error writing image file:",
                                QString::fromLocal8Bit(error.getMsg().c_str()));
    }
}

// Needs a job control but no viewer: without one the job is queued without a timeline section.
void ZrImagePump::addToRenderQueue()
{
    if (!m_jobControl)
        return;
    TiXmlDocument document;
    if (!documentWithTimeline(getIpXml(), m_viewer ? m_viewer->timelinePanel() : nullptr, document))
        return;
    TiXmlPrinter printer;
    document.Accept(&printer);
    // Printed anew from the document, because the text of getIpXml lacks the timeline.
    QString text = QString::fromStdString(printer.CStr());
    qDebug().noquote() << text;
    m_jobControl->addJob(m_renderQueueProject, m_jobName, text);
}
} // namespace Zr
