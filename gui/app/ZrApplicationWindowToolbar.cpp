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
#include "gui/nodematrix/ZrNodeMatrixZoomPanel.h"
#include "gui/toolkit/KivoMainWindow.h"

#include <QBoxLayout>
#include <QDebug>

namespace Zr
{
namespace
{
// Components that do not offer the signal or slot yet are left unconnected, with a note.
void connectChecked(QObject* sender, const char* signal, QObject* receiver, const char* method)
{
    if (!sender || !receiver)
        return;
    const QByteArray signalName = QMetaObject::normalizedSignature(signal + 1);
    const QByteArray methodName = QMetaObject::normalizedSignature(method + 1);
    if (sender->metaObject()->indexOfSignal(signalName.constData()) < 0 ||
        receiver->metaObject()->indexOfMethod(methodName.constData()) < 0)
    {
        qDebug() << "ZrApplicationWindow: not connected yet:" << signalName << "->" << methodName;
        return;
    }
    QObject::connect(sender, signal, receiver, method, Qt::AutoConnection);
}
} // namespace

void ZrApplicationWindow::mountToolbarPanels(QWidget* container, QWidget* leftColumn, QWidget* rightColumn)
{
    KivoApplication& application = *getApplication();
    QBoxLayout* left = qobject_cast<QBoxLayout*>(leftColumn->layout());
    QBoxLayout* right = qobject_cast<QBoxLayout*>(rightColumn->layout());

    m_processingPanel = new ZrNodeMatrixProcessingPanel(application, *m_credentials, m_jobEditor.data());
    m_processingPanel->setImagePump(m_imagePump);
    m_favoritesPanel = new ZrProcessingFavoritesPanel(*this, m_processingPanel);
    if (left)
    {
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

void ZrApplicationWindow::connectToolbarPanels()
{
    QObject* jobModel = m_jobEditor ? m_jobEditor->model() : nullptr;
    QObject* processingModel = m_jobEditor ? m_jobEditor->processingModel() : nullptr;
    connectChecked(jobModel, SIGNAL(dataChanged(QModelIndex, QModelIndex)), m_processingPanel,
                   SLOT(jobDataChanged(QModelIndex, QModelIndex)));
    connectChecked(m_jobEditor, SIGNAL(currentJob(QModelIndex)), m_processingPanel, SLOT(jobChanged(QModelIndex)));
    ZrNodeMatrixControlPanel* controlPanel = findChild<ZrNodeMatrixControlPanel*>();
    connectChecked(processingModel, SIGNAL(dataChanged(QModelIndex, QModelIndex)), controlPanel,
                   SLOT(slotProcessingDataModelChanges(QModelIndex, QModelIndex)));
    connectChecked(processingModel, SIGNAL(processingReloaded()), controlPanel, SLOT(slotProcessingReloaded()));
    connectChecked(m_nodeMatrixEditor, SIGNAL(nodeNamesModified()), m_processingPanel,
                   SLOT(slotSaveProcessingAfterNodeNameChanges()));
    connectChecked(m_renderingPanel, SIGNAL(renderToDisk()), m_imagePump, SLOT(renderToDisk()));
    connectChecked(m_renderingPanel, SIGNAL(saveRenderTargetsOutput()), m_imagePump, SLOT(saveRenderTargetsOutput()));
    connectChecked(m_renderingPanel, SIGNAL(saveUpdate()), this, SLOT(slotSaveRenderJobUpdate()));
    connectChecked(m_renderingPanel, SIGNAL(cancelUpdate()), this, SLOT(slotCancelRenderJobUpdate()));
    connectChecked(graphView(), SIGNAL(shortCutSaveProcessing()), m_processingPanel, SLOT(slotSilentSaveProcessing()));
}
} // namespace Zr
