// The main window's reactions to the user and the components. The look workflow, image and
// tone-map loading and render-job editing are still to come; their slots are in place so that
// buttons, menus and components are wired already.
#include "gui/app/ZrApplicationWindow.h"

#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>

namespace Zr
{
bool ZrApplicationWindow::event(QEvent* event)
{
    return HalvaronApplicationWindow::event(event);
}

void ZrApplicationWindow::closeEvent(QCloseEvent* event)
{
    // Closing is never refused; the base stores the settings.
    HalvaronApplicationWindow::closeEvent(event);
    event->accept();
}

void ZrApplicationWindow::dragEnterEvent(QDragEnterEvent* event)
{
    HalvaronApplicationWindow::dragEnterEvent(event);
}

void ZrApplicationWindow::dropEvent(QDropEvent* event)
{
    HalvaronApplicationWindow::dropEvent(event);
}

// Still to come with the sequence opening of dropped files; until then no sequence is found.
void ZrApplicationWindow::kivoFileToSequenceString(const QString&, QString& sequence, QString& firstFrame,
                                                   QString& lastFrame, QString& gotoFrame)
{
    sequence.clear();
    firstFrame.clear();
    lastFrame.clear();
    gotoFrame.clear();
}

void ZrApplicationWindow::slotToggleEditing() {}
void ZrApplicationWindow::slotUpdateIpGuiSection() {}
void ZrApplicationWindow::slotUpdateIpMasterControlSection() {}
void ZrApplicationWindow::slotEditRenderJob(QModelIndex) {}
void ZrApplicationWindow::slotTimelineMarkersChanged() {}
void ZrApplicationWindow::slotSaveImageFile() {}
void ZrApplicationWindow::changeTopPanelTitle(int) {}
void ZrApplicationWindow::changeTopPanelTitle() {}
void ZrApplicationWindow::changeBottomPanelTitle(int) {}
void ZrApplicationWindow::slotRotateKivoLogo(Qt::Orientation) {}
void ZrApplicationWindow::slotJobChanged(const QModelIndex&) {}
void ZrApplicationWindow::slotCurrentItemChanged(const QModelIndex&, const QModelIndex&) {}
void ZrApplicationWindow::changeDatabase() {}
// What maximising the viewer should do is still open; the action exists for its shortcut.
void ZrApplicationWindow::manageViewerWidget() {}
void ZrApplicationWindow::manageToolSpace() {}
void ZrApplicationWindow::slotSaveRenderJobUpdate() {}
void ZrApplicationWindow::slotCancelRenderJobUpdate() {}
void ZrApplicationWindow::slotLoadLookFile() {}
void ZrApplicationWindow::slotSaveLookFile() {}
void ZrApplicationWindow::slotSaveAsLookFile() {}
void ZrApplicationWindow::slotResetLookParameters() {}
void ZrApplicationWindow::slotLoadImageFile() {}
void ZrApplicationWindow::slotLoadToneMapFile() {}
void ZrApplicationWindow::slotPreviewStartNode() {}
void ZrApplicationWindow::slotPreviewEndNode() {}
void ZrApplicationWindow::slotPreviewEndNodeNoLook() {}
} // namespace Zr
