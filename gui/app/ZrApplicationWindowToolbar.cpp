// The toolbar panels around the editor: processing, favourites and rendering panels, and their
// connections to the job editor, the engine facade, the editor and the window.
#include "gui/app/ZrApplicationWindow.h"

#include "gui/engine/ZrImagePump.h"
#include "gui/engine/ZrNodeMatrixProcessingPanel.h"
#include "gui/engine/ZrProcessingFavoritesPanel.h"
#include "gui/engine/ZrRenderingPanel.h"
#include "gui/jobs/ZrJobEditor.h"
#include "gui/jobs/ZrJobEditorDataModel.h"
#include "gui/jobs/ZrProcessingDataModel.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsView.h"
#include "gui/nodematrix/ZrNodeMatrixZoomPanel.h"
#include "gui/toolkit/KivoMainWindow.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
// Builds the panels in the order they need each other: the favourites and control panels take the
// processing panel as an argument, so it is created first. Both columns must be non-null, and
// m_credentials must be set, since they are dereferenced unchecked. Runs before
// connectToolbarPanels, which skips the connections of panels that do not exist yet.
void ZrApplicationWindow::mountToolbarPanels(QWidget* container, QWidget* leftColumn, QWidget* rightColumn)
{
    KivoApplication& application = *getApplication();
    // The cast gives null when a column has no layout or one that is not a QBoxLayout; the panels
    // are then only parented to the column, and nothing arranges them there.
    QBoxLayout* left = qobject_cast<QBoxLayout*>(leftColumn->layout());
    QBoxLayout* right = qobject_cast<QBoxLayout*>(rightColumn->layout());

    m_processingPanel = new ZrNodeMatrixProcessingPanel(application, *m_credentials, m_jobEditor.data());
    m_processingPanel->setImagePump(m_imagePump);
    m_favoritesPanel = new ZrProcessingFavoritesPanel(*this, m_processingPanel);
    if (left)
    {
        // Adding to the layout also makes the column the parent once the layout is installed on
        // it, so the column deletes the panels with itself.
        left->addWidget(m_processingPanel);
        left->addWidget(m_favoritesPanel);
    }
    else
    {
        m_processingPanel->setParent(leftColumn);
        m_favoritesPanel->setParent(leftColumn);
    }

    // The right column: the editor's zoom panel, then its control panel.
    if (m_nodeMatrixEditor)
    {
        m_zoomPanel = new ZrNodeMatrixZoomPanel(application, *m_nodeMatrixEditor);
        // Kept in no member: connectToolbarPanels finds this panel again by its type among the
        // window's children.
        ZrNodeMatrixControlPanel* controlPanel =
            new ZrNodeMatrixControlPanel(application, m_processingPanel, m_nodeMatrixEditor);
        if (right)
        {
            right->addWidget(m_zoomPanel);
            right->addWidget(controlPanel);
        }
        else
        {
            m_zoomPanel->setParent(rightColumn);
            controlPanel->setParent(rightColumn);
        }
    }

    // Not laid out: the panel lives in the hidden container, out of sight.
    m_renderingPanel = new ZrRenderingPanel(application, m_jobEditor.data());
    m_renderingPanel->setParent(container);
    m_renderingPanel->setImagePump(m_imagePump);
}

// Each connection is made only when both of its ends exist, so a window without a job editor, pump
// or graph view still gets the others. Call it once: connect() does not merge duplicates, and a
// second call would run every slot twice per signal.
void ZrApplicationWindow::connectToolbarPanels()
{
    Zr::ZrJobEditorDataModel* jobModel = m_jobEditor ? m_jobEditor->model() : nullptr;
    Zr::ZrProcessingDataModel* processingModel = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    using Panel = ZrNodeMatrixProcessingPanel;
    if (m_processingPanel)
    {
        if (jobModel)
            connect(jobModel, &QAbstractItemModel::dataChanged, m_processingPanel, &Panel::jobDataChanged);
        if (m_jobEditor)
            connect(m_jobEditor.data(), &ZrJobEditor::currentJob, m_processingPanel, &Panel::jobChanged);
    }
    // The search is recursive but starts at this window, so the right column must already sit
    // below it. The result is null when there was no editor to build the panel for.
    ZrNodeMatrixControlPanel* controlPanel = findChild<ZrNodeMatrixControlPanel*>();
    if (controlPanel && processingModel)
    {
        connect(processingModel, &QAbstractItemModel::dataChanged, controlPanel,
                &ZrNodeMatrixControlPanel::slotProcessingDataModelChanges);
        connect(processingModel, &ZrProcessingDataModel::processingReloaded, controlPanel,
                &ZrNodeMatrixControlPanel::slotProcessingReloaded);
    }
    if (m_nodeMatrixEditor && m_processingPanel)
        connect(m_nodeMatrixEditor, &ZrNodeMatrixEditor::nodeNamesModified, m_processingPanel,
                &Panel::slotSaveProcessingAfterNodeNameChanges);
    if (m_renderingPanel)
    {
        if (m_imagePump)
        {
            connect(m_renderingPanel, &ZrRenderingPanel::renderToDisk, m_imagePump, &ZrImagePump::renderToDisk);
            connect(m_renderingPanel, &ZrRenderingPanel::saveRenderTargetsOutput, m_imagePump,
                    &ZrImagePump::saveRenderTargetsOutput);
        }
        // Saving writes the pump's graph and the timeline's in and out points back to the queued
        // job; cancelling restores the graph held before the edit and shows the hidden panels
        // again. Both go to the window and not to the pump, so they stand outside the pump check.
        connect(m_renderingPanel, &ZrRenderingPanel::saveUpdate, this, &ZrApplicationWindow::slotSaveRenderJobUpdate);
        connect(m_renderingPanel, &ZrRenderingPanel::cancelUpdate, this,
                &ZrApplicationWindow::slotCancelRenderJobUpdate);
    }
    auto* view = qobject_cast<ZrNodeMatrixGraphicsView*>(graphView());
    if (view && m_processingPanel)
        connect(view, &ZrNodeMatrixGraphicsView::shortCutSaveProcessing, m_processingPanel,
                &Panel::slotSilentSaveProcessing);
}
} // namespace Zr
