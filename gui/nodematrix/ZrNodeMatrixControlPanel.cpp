/*
 * Builds the column of graph editing buttons and links it to the node matrix editor in both
 * directions. The constructor runs create(), which makes the buttons disabled, lays them out and
 * connects them; afterwards the editor's allow signals switch them on and off, and clicks call the
 * editor's execute slots. Renaming has a second condition, since it also depends on the current
 * processing having no unsaved changes. The export button is shown and hidden as a whole instead
 * of merely being disabled.
 */
#include "gui/nodematrix/ZrNodeMatrixControlPanel.h"

#include "gui/engine/ZrProcessingInfo.h"
#include "gui/nodematrix/ZrNodeMatrixEditor.h"
#include "gui/nodematrix/ZrNodeMatrixGraphicsScene.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QBoxLayout>
#include <QDebug>
#include <QHBoxLayout>
#include <QPixmap>

namespace Zr
{
// Both pointers may be null. Without an editor nothing is connected, so the buttons stay disabled
// and the rename button is hidden.
ZrNodeMatrixControlPanel::ZrNodeMatrixControlPanel(KivoApplication& application, Zr::ZrProcessingInfo* processingInfo,
                                                   Zr::ZrNodeMatrixEditor* editor)
    : KivoPanel(application, KivoPanel::eVertical, QStringLiteral("GRAPH")), m_editor(editor),
      m_processingInfo(processingInfo)
{
    create();
}

ZrNodeMatrixControlPanel::~ZrNodeMatrixControlPanel() = default;

// Returns a button in every case and reports trouble through error, so a caller has to look there
// and not at the pointer. The parent owns the button.
KivoPushButton* ZrNodeMatrixControlPanel::makeButton(QWidget* parent, KivoPushButton::eType type,
                                                     const QString& picture, int dx, int dy, const QString& text,
                                                     const QString& tip, ErrorValue& error)
{
    auto* button = new KivoPushButton(parent);
    // Stays off until an allow signal or slotNodeExportUpdate() turns it on.
    button->setEnabled(false);
    error = button->create(type, picture, dx, dy);
    // The picture is tested only if create() succeeded, so that its own error message is not
    // overwritten.
    if (!error.isError() && QPixmap(picture).isNull())
        error.setError("Picture '%s' of the control-panel button '%s' cannot be loaded.", picture.toUtf8().constData(),
                       text.toUtf8().constData());
    if (error.isError())
        qWarning().noquote() << QString::fromStdString(error.getMsg());
    button->setText(text, tip);
    return button;
}

void ZrNodeMatrixControlPanel::create()
{
    setAcceptDrops(false);
    using B = KivoPushButton;
    // A missing picture leaves a plain button; it is logged and kept for whoever asks.
    auto addButton = [this](B::eType type, const char* picture, int dx, int dy, const QString& text, const QString& tip)
    {
        ErrorValue error;
        KivoPushButton* button =
            ZrNodeMatrixControlPanel::makeButton(this, type, QString::fromLatin1(picture), dx, dy, text, tip, error);
        // Messages are collected one per line: when two pictures fail, m_pictureError holds the
        // first message, a line break and the second.
        if (error.isError())
            m_pictureError.setError(m_pictureError.isError() ? m_pictureError.getMsg() + "\n" + error.getMsg()
                                                             : error.getMsg());
        return button;
    };
    m_copyNode = addButton(B::Bt30x30, ":/Node_Copy_Panel", -1, 0, tr("Copy"), tr("Copy Node(s)"));
    m_removeNode = addButton(B::Bt30x30, ":/Node_Remove_Panel", -1, 0, tr("Remove"), tr("Remove Node(s)"));
    m_removeWire = addButton(B::Bt30x30, ":/Wire_Remove_Panel", -1, 0, tr("Remove"), tr("Remove Wire"));
    m_addWire = addButton(B::Bt30x30, ":/Wire_Add_Panel", -1, 0, tr("Add"), tr("Add Wire"));
    m_renameNode = addButton(B::Bt30x30, ":/Node_Rename_Panel", -1, 0, tr("Rename"), tr("Rename Node(s)"));
    m_syncNode = addButton(B::Bt30x30, ":/Node_SyncStates_Panel", -1, 0, tr("Sync"),
                           tr("Synchronize node data. The most recent selection is the master node!"));
    m_nodeExport =
        addButton(B::Bt30x30, ":/Node_Switch_Panel", -1, 0, tr("Switch"), tr("Switch exported nodes in/out"));
    m_store = addButton(B::Bt15x17Left, ":/CopyGraphInfo", 1, 0, tr("Store"), tr("Store node selection"));
    m_insert =
        addButton(B::Bt15x17Right, ":/CreateFromGraphInfo", 0, 0, tr("Insert"), tr("Insert node selection from store"));

    // The order of this list is the order on the panel, top to bottom; store and insert are left
    // out because they share the row added below.
    for (KivoPushButton* button :
         {m_copyNode, m_removeNode, m_removeWire, m_addWire, m_renameNode, m_syncNode, m_nodeExport})
        mainLayout()->addWidget(button);
    auto* storeRow = new QHBoxLayout();
    // No spacing and no margins, so that the left and right half buttons touch.
    storeRow->setSpacing(0);
    storeRow->setContentsMargins(0, 0, 0, 0);
    storeRow->addWidget(m_store);
    storeRow->addWidget(m_insert);
    mainLayout()->addLayout(storeRow);

    if (m_editor)
    {
        ZrNodeMatrixEditor* editor = m_editor;
        connect(editor, &ZrNodeMatrixEditor::allowCopyNode, this, &ZrNodeMatrixControlPanel::allowCopyNode);
        // The lambda keeps the checked flag of clicked() away from the editor's slot. With the
        // editor as context object, Qt drops the connection when the editor is destroyed.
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
        // Storing a selection follows the same signal as copying, so the two buttons are enabled
        // and disabled together.
        connect(editor, &ZrNodeMatrixEditor::allowCopyNode, this, &ZrNodeMatrixControlPanel::allowSelectionToGraphInfo);
        connect(m_store, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteSelectionToGraphInfo(); });
        connect(editor, &ZrNodeMatrixEditor::allowCreateFromGraphInfo, this,
                &ZrNodeMatrixControlPanel::allowCreateFromGraphInfo);
        connect(m_insert, &QPushButton::clicked, editor, [editor]() { editor->slotExecuteCreateFromGraphInfo(); });
    }
    // Visibility of the rename button is decided once, here; the slots below only enable or
    // disable it.
    m_renameNode->setVisible(m_editor && m_editor->isNodeRenamingFeatureEnabled());
    // Hidden until slotNodeExportUpdate() finds exported nodes.
    m_nodeExport->hide();
}

// Without processing info the answer is false, so renaming then depends on the editor's signal
// alone.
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

// Unsaved changes win over the editor's permission: allow = true still leaves the button disabled
// while the processing is changed. The refused permission is not remembered.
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

// Driven by the editor's allowCopyNode signal, not by one of its own.
void ZrNodeMatrixControlPanel::allowSelectionToGraphInfo(bool allow)
{
    m_store->setEnabled(allow);
}

void ZrNodeMatrixControlPanel::allowCreateFromGraphInfo(bool allow)
{
    m_insert->setEnabled(allow);
}

// The changed range does not matter, because the state of the whole current processing is asked
// for each time.
void ZrNodeMatrixControlPanel::slotProcessingDataModelChanges(const QModelIndex& topLeft,
                                                              const QModelIndex& bottomRight)
{
    Q_UNUSED(topLeft);
    Q_UNUSED(bottomRight);
    if (!m_processingInfo)
        return;
    // Changes can switch renaming off directly, but the panel has no record of the last
    // permission. For switching it on again it therefore calls the editor's selection handler
    // instead of enabling the button itself.
    if (currentProcessingChanged())
        m_renameNode->setEnabled(false);
    else if (m_editor)
        m_editor->slotItemSelectionChanged();
}

// Clears the scene's selection after a reload; without an editor or a scene there is nothing to
// reset.
void ZrNodeMatrixControlPanel::slotProcessingReloaded()
{
    if (m_editor && m_editor->scene())
        m_editor->scene()->resetSelection();
}

void ZrNodeMatrixControlPanel::slotNodeExportUpdate()
{
    // All three conditions must hold: an editor, at least one exported node and the enabled
    // feature. With two exported nodes but the feature off, the button stays hidden.
    const bool show = m_editor && !m_editor->exportedNodes().isEmpty() && m_editor->isNodeExportFeatureEnabled();
    m_nodeExport->setVisible(show);
    // The button was created disabled and has no allow signal, so showing it alone would leave it
    // dead.
    m_nodeExport->setEnabled(show);
}

// Goes through the panel and not straight to the editor like the other clicks; the swap itself is
// done by the editor.
void ZrNodeMatrixControlPanel::slotNodeExportAction()
{
    if (m_editor)
        m_editor->swapExportedNodes();
}
} // namespace Zr
