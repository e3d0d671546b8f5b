#ifndef GUI_NODEMATRIX_ZRNODEMATRIXCONTROLPANEL_H
#define GUI_NODEMATRIX_ZRNODEMATRIXCONTROLPANEL_H

#include "foundation/ErrorValue.h"
#include "gui/toolkit/KivoPanel.h"
#include "gui/toolkit/KivoPushButton.h"

#include <QModelIndex>

class KivoApplication;

namespace Zr
{
class ZrNodeMatrixEditor;
class ZrProcessingInfo;

// The "GRAPH" button column beside the node matrix: each button runs one editing operation of the
// editor, which tells the panel through its signals what the current selection allows.
class ZrNodeMatrixControlPanel : public KivoPanel
{
    Q_OBJECT

public:
    // Neither the processing information (may be null) nor the editor is owned.
    ZrNodeMatrixControlPanel(KivoApplication& application, Zr::ZrProcessingInfo* processingInfo,
                             Zr::ZrNodeMatrixEditor* editor);
    ~ZrNodeMatrixControlPanel() override;

    KivoPushButton* copyNodeButton() const { return m_copyNode; }
    KivoPushButton* removeNodeButton() const { return m_removeNode; }
    KivoPushButton* renameNodeButton() const { return m_renameNode; }
    KivoPushButton* syncNodeButton() const { return m_syncNode; }
    KivoPushButton* removeWireButton() const { return m_removeWire; }
    KivoPushButton* addWireButton() const { return m_addWire; }
    KivoPushButton* nodeExportButton() const { return m_nodeExport; }
    KivoPushButton* storeButton() const { return m_store; }
    KivoPushButton* insertButton() const { return m_insert; }
    // Clear when every button has its picture; otherwise names each one that is missing.
    const ErrorValue& pictureError() const { return m_pictureError; }

    // A disabled button of the panel with its picture, text and tool tip. A picture that cannot be
    // loaded is logged and returned in error; the button then stays plain.
    static KivoPushButton* makeButton(QWidget* parent, KivoPushButton::eType type, const QString& picture, int dx,
                                      int dy, const QString& text, const QString& tip, ErrorValue& error);

public slots:
    void allowCopyNode(bool allow);
    void allowRemoveNode(bool allow);
    void allowRenameNode(bool allow);
    void allowSyncNode(bool allow);
    void allowRemoveWire(bool allow);
    void allowAddWire(bool allow);
    void allowSelectionToGraphInfo(bool allow);
    void allowCreateFromGraphInfo(bool allow);
    void slotProcessingDataModelChanges(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void slotProcessingReloaded();
    void slotNodeExportUpdate();
    void slotNodeExportAction();

private:
    void create();
    bool currentProcessingChanged() const;

    Zr::ZrNodeMatrixEditor* m_editor;
    Zr::ZrProcessingInfo* m_processingInfo;
    KivoPushButton* m_copyNode = nullptr;
    KivoPushButton* m_removeNode = nullptr;
    KivoPushButton* m_removeWire = nullptr;
    KivoPushButton* m_addWire = nullptr;
    KivoPushButton* m_renameNode = nullptr;
    KivoPushButton* m_syncNode = nullptr;
    KivoPushButton* m_nodeExport = nullptr;
    KivoPushButton* m_store = nullptr;
    KivoPushButton* m_insert = nullptr;
    ErrorValue m_pictureError;
};
} // namespace Zr

#endif
