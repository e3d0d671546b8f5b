#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"

#include "gui/engine/ZrProcessingInfo.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QBoxLayout>
#include <QHBoxLayout>

namespace Zr
{
ZrNodeMatrixControlPanel::ZrNodeMatrixControlPanel(KivoApplication& application, Zr::ZrProcessingInfo* processingInfo,
                                                   Zr::ZrNodeMatrixEditor* editor)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("GRAPH")), m_editor(editor),
      m_processingInfo(processingInfo)
{
    create();
}

ZrNodeMatrixControlPanel::~ZrNodeMatrixControlPanel() = default;

namespace
{
KivoPushButton* makeButton(QWidget* parent, KivoPushButton::eType type, const QString& icon, int dx, int dy,
                           const QString& text, const QString& tip)
{
    auto* button = new KivoPushButton(parent);
    button->setEnabled(false);
    // A missing picture leaves a plain button; nothing to report.
    (void)button->create(type, icon, dx, dy);
    button->setText(text, tip);
    return button;
}
} // namespace

void ZrNodeMatrixControlPanel::create()
{
    setAcceptDrops(false);
    using B = KivoPushButton;
    m_copyNode =
        makeButton(this, B::Bt30x30, QStringLiteral(":/Node_Copy_Panel"), -1, 0, tr("Copy"), tr("Copy Node(s)"));
    m_removeNode =
        makeButton(this, B::Bt30x30, QStringLiteral(":/Node_Remove_Panel"), -1, 0, tr("Remove"), tr("Remove Node(s)"));
    m_removeWire =
        makeButton(this, B::Bt30x30, QStringLiteral(":/Wire_Remove_Panel"), -1, 0, tr("Remove"), tr("Remove Wire"));
    m_addWire = makeButton(this, B::Bt30x30, QStringLiteral(":/Wire_Add_Panel"), -1, 0, tr("Add"), tr("Add Wire"));
    m_renameNode =
        makeButton(this, B::Bt30x30, QStringLiteral(":/Node_Rename_Panel"), -1, 0, tr("Rename"), tr("Rename Node(s)"));
    m_syncNode = makeButton(this, B::Bt30x30, QStringLiteral(":/Node_SyncStates_Panel"), -1, 0, tr("Sync"),
                            tr("Synchronize node data. The most recent selection is the master node!"));
    m_nodeExport = makeButton(this, B::Bt30x30, QStringLiteral(":/Node_Switch_Panel"), -1, 0, tr("Switch"),
                              tr("Switch exported nodes in/out"));
    m_store = makeButton(this, B::Bt15x17Left, QStringLiteral(":/CopyGraphInfo"), 1, 0, tr("Store"),
                         tr("Store node selection"));
    m_insert = makeButton(this, B::Bt15x17Right, QStringLiteral(":/CreateFromGraphInfo"), 0, 0, tr("Insert"),
                          tr("Insert node selection from store"));

    for (KivoPushButton* button :
         {m_copyNode, m_removeNode, m_removeWire, m_addWire, m_renameNode, m_syncNode, m_nodeExport})
        mainLayout()->addWidget(button);
    auto* storeRow = new QHBoxLayout();
    storeRow->setSpacing(0);
    storeRow->setContentsMargins(0, 0, 0, 0);
    storeRow->addWidget(m_store);
    storeRow->addWidget(m_insert);
    mainLayout()->addLayout(storeRow);

    if (m_editor)
    {
        ZrNodeMatrixEditor* editor = m_editor;
        connect(editor, &ZrNodeMatrixEditor::allowCopyNode, this, &ZrNodeMatrixControlPanel::allowCopyNode);
        connect(m_copyNode, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteCopyNode(); });
        connect(editor, &ZrNodeMatrixEditor::allowRemoveNode, this, &ZrNodeMatrixControlPanel::allowRemoveNode);
        connect(m_removeNode, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteRemoveNode(); });
        connect(editor, &ZrNodeMatrixEditor::allowRemoveWire, this, &ZrNodeMatrixControlPanel::allowRemoveWire);
        connect(m_removeWire, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteRemoveWire(); });
        connect(editor, &ZrNodeMatrixEditor::allowAddWire, this, &ZrNodeMatrixControlPanel::allowAddWire);
        connect(m_addWire, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteAddWire(); });
        connect(editor, &ZrNodeMatrixEditor::allowRenameNode, this, &ZrNodeMatrixControlPanel::allowRenameNode);
        connect(m_renameNode, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteRenameNode(); });
        connect(editor, &ZrNodeMatrixEditor::allowSyncNode, this, &ZrNodeMatrixControlPanel::allowSyncNode);
        connect(m_syncNode, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteSyncNode(); });
        connect(editor, &ZrNodeMatrixEditor::nodeExportUpdate, this, &ZrNodeMatrixControlPanel::slotNodeExportUpdate);
        connect(m_nodeExport, &QPushButton::clicked, this, &ZrNodeMatrixControlPanel::slotNodeExportAction);
        connect(editor, &ZrNodeMatrixEditor::allowCopyNode, this, &ZrNodeMatrixControlPanel::allowSelectionToGraphInfo);
        connect(m_store, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteSelectionToGraphInfo(); });
        connect(editor, &ZrNodeMatrixEditor::allowCreateFromGraphInfo, this,
                &ZrNodeMatrixControlPanel::allowCreateFromGraphInfo);
        connect(m_insert, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteCreateFromGraphInfo(); });
    }
    m_renameNode->setVisible(m_editor && m_editor->isNodeRenamingFeatureEnabled());
    m_nodeExport->hide();
}

bool ZrNodeMatrixControlPanel::currentProcessingChanged() const
{
    return m_processingInfo && m_processingInfo->isProcessingChanged(m_processingInfo->currentProcessingId());
}

void ZrNodeMatrixControlPanel::allowCopyNode(bool allow)
{
    m_copyNode->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowRemoveNode(bool allow)
{
    m_removeNode->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowRenameNode(bool allow)
{
    // Renaming saves and reloads the processing; unsaved changes would be lost.
    m_renameNode->setEnabled(currentProcessingChanged() ? false : allow);
}

void ZrNodeMatrixControlPanel::allowSyncNode(bool allow)
{
    m_syncNode->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowRemoveWire(bool allow)
{
    m_removeWire->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowAddWire(bool allow)
{
    m_addWire->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowSelectionToGraphInfo(bool allow)
{
    m_store->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowCreateFromGraphInfo(bool allow)
{
    m_insert->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::slotProcessingDataModelChanges(const QModelIndex& topLeft,
                                                              const QModelIndex& bottomRight)
{
    Q_UNUSED(topLeft);
    Q_UNUSED(bottomRight);
    if (!m_processingInfo)
        return;
    if (currentProcessingChanged())
        m_renameNode->setEnabled(false);
    else if (m_editor)
        m_editor->slotItemSelectionChanged();
}

void ZrNodeMatrixControlPanel::slotProcessingReloaded()
{
    if (m_editor && m_editor->scene())
        m_editor->scene()->resetSelection();
}

void ZrNodeMatrixControlPanel::slotNodeExportUpdate()
{
    const bool show = m_editor && !m_editor->exportedNodes().isEmpty() && m_editor->isNodeExportFeatureEnabled();
    m_nodeExport->setVisible(show);
    m_nodeExport->setEnabled(show);
}

void ZrNodeMatrixControlPanel::slotNodeExportAction()
{
    if (m_editor)
        m_editor->swapExportedNodes();
}
} // namespace Zr
